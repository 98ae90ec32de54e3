#include "Application.h"

#include "ApplicationErrors.h"
#include "Dialogs.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QGuiApplication>

#include <filesystem>
#include <system_error>

namespace vcl {
namespace {

TApplication* CurrentApplication = nullptr;

void Raise(const std::function<void()>& event) {
    if (event) DispatchGuarded(event);
}

// Our windows are small: sending their pixels over the X connection costs
// less than X11's shared-memory images, whose every update the toolkit
// follows with a wait for the X server's reply (a second wake-up for each
// tick of a scrolling indicator). The toolkit reads the switch once, as it
// connects; programs we start later do not inherit it.
constexpr const char* NoSharedMemoryImages = "QT_XCB_NO_MITSHM";

void CreateWithoutSharedMemoryImages(const std::function<void()>& create) {
    const bool setBefore = qEnvironmentVariableIsSet(NoSharedMemoryImages);
    if (!setBefore) qputenv(NoSharedMemoryImages, "1");
    create();
    if (!setBefore) qunsetenv(NoSharedMemoryImages);
}

} // namespace

struct TApplication::TImpl {
    std::unique_ptr<QApplication> Qt;
    QMetaObject::Connection StateWatch;
};

TApplication::TApplication(int& argc, char** argv) : FImpl(std::make_unique<TImpl>()) {
    // Whole scale factors only: the skin is scaled without smoothing.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    CreateWithoutSharedMemoryImages(
        [&] { FImpl->Qt = std::make_unique<QApplication>(argc, argv); });
    // A tray program keeps running while its window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    CurrentApplication = this;
    SetApplicationExceptionHandler([this](const std::string& message) { ShowException(message); });
    WatchTerminationSignals([this] { Terminate(); });
    FImpl->StateWatch =
        QObject::connect(FImpl->Qt.get(), &QGuiApplication::applicationStateChanged,
                         [this](Qt::ApplicationState state) {
                             Raise(state == Qt::ApplicationActive ? OnActivate : OnDeactivate);
                         });
}

TApplication::~TApplication() {
    QObject::disconnect(FImpl->StateWatch);
    SetApplicationExceptionHandler({});
    CurrentApplication = nullptr;
}

TApplication* TApplication::Instance() {
    return CurrentApplication;
}

void TApplication::SetTitle(const std::string& title) {
    FTitle = title;
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(title));
}

void TApplication::SetHint(const std::string& hint) {
    if (hint == FHint) return;
    FHint = hint;
    Raise(OnHint);
}

bool TApplication::Active() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TApplication::NotifyMinimized() {
    Raise(OnMinimize);
}

bool TApplication::HelpCommand(int command, int data) {
    return OnHelp ? OnHelp(command, data) : false;
}

void TApplication::ShowException(const std::string& message) {
    // Events keep arriving while the box is open (a drag on a mixer that has
    // gone away fails on every move): one box at a time, the rest dropped.
    if (FShowingException) return;
    FShowingException = true;
    MessageBox(message, FTitle, TMessageKind::Error);
    FShowingException = false;
}

int TApplication::Run() {
    if (FTerminated) return 0;
    return QApplication::exec();
}

void TApplication::Terminate() {
    FTerminated = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

std::string TApplication::ExeFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return exe.parent_path().string() + "/";
}

} // namespace vcl
