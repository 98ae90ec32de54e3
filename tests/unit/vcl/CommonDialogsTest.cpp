// The colour and file dialogs: what they are asked and how answers return,
// and the filter texts as the toolkit's dialog shows them.

#include "platform/vcl/CommonDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vcl;

struct TFilterCase {
    const char* Name;
    std::string Filter;
    std::string Shown;
};

class FileDialogFilterTest : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(FileDialogFilterTest, ShowsEachDescriptionWithItsPatterns) {
    EXPECT_EQ(FileDialogNameFilters(GetParam().Filter), GetParam().Shown);
}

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
        offered = start;
        return std::optional<gfx::TColor>(0x00FF00);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(offered, 0x123456);
    EXPECT_EQ(dialog.Color, 0x00FF00);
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
