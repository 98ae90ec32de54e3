// The colour and file dialogs: what they are asked and how answers return,
// and the filter texts as the toolkit's dialog shows them.

#include "platform/vcl/CommonDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <string>

namespace {

using namespace vcl;

// Tests the colour and file dialogs at three levels: the conversion of filter texts, Execute with
// a responder that answers in place of a window, and Execute with the real Qt dialog. A real
// dialog blocks its caller, so those tests first call WhenShown, whose timer fires inside the
// dialog's event loop, reads what is shown and ends the dialog. What the callbacks saw is kept in
// local variables and compared after Execute has returned.
struct TFilterCase {
    const char* Name;
    std::string Filter;
    std::string Shown;
};

class FileDialogFilterTest : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(FileDialogFilterTest, ShowsEachDescriptionWithItsPatterns) {
    EXPECT_EQ(FileDialogNameFilters(GetParam().Filter), GetParam().Shown);
}

// A filter is a row of description and pattern parts split by bars. "Pictures|*.xpm;*.png" becomes
// "Pictures (*.xpm *.png)", with the semicolon turned into a space. A description that already
// names its pattern, in either case, gets nothing added, and entries are joined by two semicolons.
// A description with no pattern after it is dropped, which leaves an empty text for "Lonely".
INSTANTIATE_TEST_SUITE_P(
    Filters, FileDialogFilterTest,
    ::testing::Values(
        TFilterCase{"PatternAdded", "Korvane color scheme|*.kvt", "Korvane color scheme (*.kvt)"},
        TFilterCase{"NamedInOtherCase", "Korvane color schemes (*.kvt)|*.KVT",
                    "Korvane color schemes (*.kvt)"},
        TFilterCase{"TwoEntries", "Executable (*.exe)|*.EXE|All files (*.*)|*.*",
                    "Executable (*.exe);;All files (*.*)"},
        TFilterCase{"SeveralPatterns", "Pictures|*.xpm;*.png", "Pictures (*.xpm *.png)"},
        TFilterCase{"DescriptionWithoutPatternIgnored", "Lonely", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

class CommonDialogsTest : public ::testing::Test {
protected:
    // The responders capture locals of a test by reference and are not tied to a dialog object, so
    // they must be removed before another test runs Execute. The ToolkitDialogs tests also need
    // them gone to get a real window.
    ~CommonDialogsTest() override {
        SetColorDialogResponder({});
        SetFileDialogResponder({});
    }
};

TEST_F(CommonDialogsTest, AChosenColourReturnsAndCancelKeepsTheOld) {
    TColorDialog dialog;
    dialog.Color = 0x123456;
    gfx::TColor offered = 0;
    SetColorDialogResponder([&](gfx::TColor start) {
        // Keeps the colour the dialog was opened with, to show that Color is passed in as the
        // starting value.
        offered = start;
        return std::optional<gfx::TColor>(0x00FF00);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(offered, 0x123456);
    EXPECT_EQ(dialog.Color, 0x00FF00);
    // An empty optional stands for cancel: Execute returns false and Color stays at 0x00FF00 from
    // the first run.
    SetColorDialogResponder([](gfx::TColor) { return std::optional<gfx::TColor>(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color, 0x00FF00);
}

TEST_F(CommonDialogsTest, FileDialogsPassTheirTextsAndTakeTheChosenName) {
    TSaveDialog save;
    save.Title = "Save Korvane color scheme file";
    save.Filter = "Korvane color scheme|*.kvt";
    save.DefaultExt = "kvt";
    save.InitialDir = "/tmp/schemes/";
    TFileDialogRequest asked;
    SetFileDialogResponder([&](const TFileDialogRequest& request) {
        // Copies the request, so its fields can be compared once the call is over.
        asked = request;
        return std::optional<std::string>("/tmp/schemes/night.kvt");
    });
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(asked.Kind, TFileDialogKind::fdSave);
    EXPECT_EQ(asked.Title, save.Title);
    EXPECT_EQ(asked.Filter, save.Filter);
    EXPECT_EQ(asked.DefaultExt, "kvt");
    EXPECT_EQ(asked.InitialDir, "/tmp/schemes/");
    EXPECT_EQ(save.FileName, "/tmp/schemes/night.kvt");

    TOpenDialog open;
    // A name set beforehand shows that a cancelled dialog leaves FileName as it was and does not
    // empty it.
    open.FileName = "kept.kvt";
    SetFileDialogResponder([&](const TFileDialogRequest& request) {
        asked = request;
        return std::optional<std::string>();
    });
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(asked.Kind, TFileDialogKind::fdOpen);
    EXPECT_EQ(open.FileName, "kept.kvt");
}

} // namespace

namespace {

using namespace vcl;

// Runs `look` on the toolkit dialog of type T once it is shown.
template <class T> void WhenShown(std::function<void(T&)> look) {
    // The dialog does not exist yet when this is called, so a repeating timer looks for it every
    // 10 ms. The timer lives on the heap because it must outlast this function, and the lambda
    // holds its own copy of look.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(window); dialog && dialog->isVisible()) {
                // Stopping before look runs keeps the callback to one call, even if it handles
                // further events. The timer is still emitting its signal here, so it is deleted
                // later and not at once.
                timer->stop();
                timer->deleteLater();
                look(*dialog);
                return;
            }
    });
    timer->start();
}

TEST(ToolkitDialogs, TheFileDialogIsTheToolkitsOwnWithTheTextsItWasGiven) {
    const std::string folder = ::testing::TempDir();
    TSaveDialog save;
    save.Title = "Save Korvane color scheme file";
    save.Filter = "Korvane color scheme|*.kvt";
    save.DefaultExt = "kvt";
    save.InitialDir = folder;
    QString title, suffix, directory;
    QStringList filters;
    // Both start at the opposite of the expected value, so the test fails if the callback never
    // runs.
    bool native = true, confirms = true;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        suffix = dialog.defaultSuffix();
        directory = dialog.directory().absolutePath();
        filters = dialog.nameFilters();
        native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
        confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        // The name has no extension, so accepting it must append the default suffix: "night" comes
        // back as "night.kvt".
        dialog.selectFile(QString::fromStdString(folder) + "/night");
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(title.toStdString(), save.Title);
    EXPECT_EQ(suffix.toStdString(), "kvt");
    // Passing the folder through QDir drops a trailing slash, so both paths are written the same
    // way.
    EXPECT_EQ(directory.toStdString(),
              QDir(QString::fromStdString(folder)).absolutePath().toStdString());
    EXPECT_EQ(filters, QStringList{"Korvane color scheme (*.kvt)"});
    EXPECT_FALSE(native);
    EXPECT_FALSE(confirms);
    // A name typed without extension gets the default one.
    EXPECT_EQ(QFileInfo(QString::fromStdString(save.FileName)).fileName().toStdString(),
              "night.kvt");
}

TEST(ToolkitDialogs, TheColourDialogStartsAtTheColourAndReturnsTheChoice) {
    TColorDialog dialog;
    dialog.Color = 0x102030; // red 0x30, green 0x20, blue 0x10
    QColor start;
    WhenShown<QColorDialog>([&](QColorDialog& shown) {
        start = shown.currentColor();
        shown.setCurrentColor(QColor(1, 2, 3));
        shown.accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(start, QColor(0x30, 0x20, 0x10));
    // Red sits in the lowest byte, as in the starting colour above, so the choice of 1, 2, 3 is
    // stored as 0x030201.
    EXPECT_EQ(dialog.Color, gfx::RGB(1, 2, 3));
    // The second run is rejected, so Color must keep the choice made in the first.
    WhenShown<QColorDialog>([](QColorDialog& shown) { shown.reject(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color, gfx::RGB(1, 2, 3));
}

TEST(ToolkitDialogs, SaveOffersTheNameItIsGiven) {
    TSaveDialog save;
    save.InitialDir = ::testing::TempDir();
    save.FileName = "Night";
    QString offered;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        // This is the object name of the line edit inside Qt's own file dialog. If it is not
        // found, offered stays empty and the comparison below fails.
        if (auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit")) offered = edit->text();
        QMetaObject::invokeMethod(&dialog, "reject");
    });
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(offered.toStdString(), "Night");
}

// Two folders of one name, told apart in the sidebar by their labels, also
// after the sidebar writes a folder's own name again.
TEST(ToolkitDialogs, TheSidebarNamesEachPlaceByItsLabel) {
    const QString root =
        QDir(QString::fromStdString(::testing::TempDir())).absoluteFilePath("places");
    // Both folders end in "schemes", so their own names could not tell them apart in the sidebar.
    const QString mine = root + "/data/korvane/schemes";
    const QString examples = root + "/share/korvane/schemes";
    ASSERT_TRUE(QDir().mkpath(mine));
    ASSERT_TRUE(QDir().mkpath(examples));
    TOpenDialog open;
    open.InitialDir = mine.toStdString();
    open.Places = {{mine.toStdString(), "My schemes"}, {examples.toStdString(), "Example schemes"}};
    std::map<QString, QString> labels, relabelled;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        auto* sidebar = dialog.findChild<QAbstractItemView*>("sidebar");
        ASSERT_NE(sidebar, nullptr);
        QAbstractItemModel& model = *sidebar->model();
        // Maps each entry's folder to the text shown for it. The sidebar model keeps the folder's
        // URL in the role after Qt::UserRole, and cleanPath puts it in the same form as mine and
        // examples, which serve as keys later.
        const auto read = [&](std::map<QString, QString>& into) {
            for (int row = 0; row < model.rowCount(); ++row) {
                const QModelIndex entry = model.index(row, 0);
                into[QDir::cleanPath(entry.data(Qt::UserRole + 1).toUrl().toLocalFile())] =
                    entry.data().toString();
            }
        };
        read(labels);
        // Overwrites each entry with the plain folder name, as the sidebar does by itself. The
        // second read must still find the labels.
        for (int row = 0; row < model.rowCount(); ++row)
            model.setData(model.index(row, 0), "schemes");
        read(relabelled);
        QMetaObject::invokeMethod(&dialog, "reject");
    });
    EXPECT_FALSE(open.Execute());
    // A place missing from the sidebar yields an empty string here, so it shows up as a mismatch.
    EXPECT_EQ(labels[mine], "My schemes");
    EXPECT_EQ(labels[examples], "Example schemes");
    EXPECT_EQ(relabelled[mine], "My schemes");
    EXPECT_EQ(relabelled[examples], "Example schemes");
    QDir(root).removeRecursively();
}

} // namespace
