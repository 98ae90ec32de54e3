#include "Application.h"

#include "ApplicationErrors.h"
#include "Dialogs.h"
#include "DisplayPlatform.h"
#include "TerminationSignals.h"

#include "platform/eventloop/FrameLimiter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vcl {
namespace {

TApplication* CurrentApplication = nullptr;

void Raise(const std::function<void()>& event) {
    if (event) DispatchGuarded(event);
}

constexpr const char* PlatformOption = "-platform";

std::string ProgramNameOf(char** argv) {
    if (!argv || !argv[0]) return "program";
    return std::filesystem::path(argv[0]).filename().string();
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
    // The toolkit keeps the arguments it was given for its whole life.
    std::vector<std::string> ArgumentTexts;
    std::vector<char*> Arguments;
    int ArgumentCount = 0;
    std::unique_ptr<QApplication> Qt;
    std::unique_ptr<TTerminationSignalWatch> SignalWatch;
    QMetaObject::Connection StateWatch;
    QMetaObject::Connection SessionWatch;
    QMetaObject::Connection QuitWatch;

    // The program's arguments, with the platform that answered named first
    // (not the toolkit's guess from the session type) where one was probed.
    void TakeArguments(int argc, char** argv, std::string_view platformName) {
        for (int i = 0; i < argc && argv[i]; ++i)
            ArgumentTexts.emplace_back(argv[i]);
        if (!platformName.empty())
            ArgumentTexts.insert(ArgumentTexts.begin() + (ArgumentTexts.empty() ? 0 : 1),
                                 {PlatformOption, std::string(platformName)});
        for (std::string& text : ArgumentTexts)
            Arguments.push_back(text.data());
        Arguments.push_back(nullptr);
        ArgumentCount = static_cast<int>(ArgumentTexts.size());
    }
};

TApplication::TApplication(int& argc, char** argv) : FImpl(std::make_unique<TImpl>()) {
    // The toolkit would abort (a crash code and its own words) where it
    // finds no display; a program that did not check first ends here.
    const TDisplayPlatform platform = FindDisplayPlatform();
    if (platform == TDisplayPlatform::None) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage(ProgramNameOf(argv)).c_str());
        std::exit(NoDisplayExitCode);
    }
    FImpl->TakeArguments(argc, argv, ToolkitPlatformName(platform));
    // Whole scale factors only: the skin is scaled without smoothing.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    CreateWithoutSharedMemoryImages([&] {
        FImpl->Qt = std::make_unique<QApplication>(FImpl->ArgumentCount, FImpl->Arguments.data());
    });
    // A tray program keeps running while its window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // What changes the picture often draws at most once a frame of this screen.
    constexpr double MicrosecondsPerSecond = 1e6;
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->refreshRate() > 1)
        eventloop::SetDisplayFrame(
            std::chrono::microseconds(std::lround(MicrosecondsPerSecond / screen->refreshRate())));
    CurrentApplication = this;
    SetApplicationExceptionHandler([this](const std::string& message) { ShowException(message); });
    FImpl->SignalWatch =
        std::make_unique<TTerminationSignalWatch>([this] { TerminateUnattended(); });
    // The session manager asks the program to end with the session.
    FImpl->SessionWatch = QObject::connect(FImpl->Qt.get(), &QGuiApplication::commitDataRequest,
                                           [this] { FEndingUnattended = true; });
    // A quit that did not come through Terminate came from the desktop.
    FImpl->QuitWatch = QObject::connect(FImpl->Qt.get(), &QCoreApplication::aboutToQuit, [this] {
        if (!FTerminated) TerminateUnattended();
    });
    FImpl->StateWatch =
        QObject::connect(FImpl->Qt.get(), &QGuiApplication::applicationStateChanged,
                         [this](Qt::ApplicationState state) {
                             Raise(state == Qt::ApplicationActive ? OnActivate : OnDeactivate);
                         });
}

TApplication::~TApplication() {
    QObject::disconnect(FImpl->StateWatch);
    QObject::disconnect(FImpl->SessionWatch);
    QObject::disconnect(FImpl->QuitWatch);
    FImpl->SignalWatch.reset();
    SetApplicationExceptionHandler({});
    CurrentApplication = nullptr;
}

TApplication* TApplication::Instance() {
    return CurrentApplication;
}

void TApplication::SetTitle(const std::string& title) {
    // Kept here, not as the toolkit's display name, which it would append
    // to every window's caption ("Options — Korvane").
    FTitle = title;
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
    if (FTerminated) return FExitCode;
    return QApplication::exec();
}

void TApplication::Terminate(int exitCode) {
    FTerminated = true;
    FExitCode = exitCode;
    QCoreApplication::exit(exitCode);
}

void TApplication::TerminateUnattended() {
    FEndingUnattended = true;
    Terminate();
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
