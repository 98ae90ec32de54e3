// Starting a program that already runs: the running copy comes to the
// front, shown, and the second one ends at once without touching the
// settings.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <filesystem>

namespace e2e {
namespace {

class SecondStart : public KorvaneOnDesktop, public testing::WithParamInterface<bool> {
protected:
    // The test parameter picks the executable: true runs the free program, false the full one.
    std::string Program() const override {
        return GetParam() ? KORVANE_FREE_PROGRAM : KORVANE_PROGRAM;
    }
};

TEST_P(SecondStart, ShowsTheRunningCopyAndEnds) {
    // Hidden first, so that the window showing later can only follow from the second start.
    Click(MinimizeButton);
    ASSERT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout));
    const std::string settings = Folder.Path() + "/config/korvane/registry.reg";
    // last_write_time throws for a missing file, so the time is read only if the file exists;
    // otherwise the second start must not create it.
    const bool hadSettings = std::filesystem::exists(settings);
    const auto before = hadSettings ? std::filesystem::last_write_time(settings)
                                    : std::filesystem::file_time_type{};

    auto second = StartCopy();
    // Fails both on a nonzero exit code and on a copy still running at the timeout.
    EXPECT_EQ(second->WaitForExit(ShowTimeout), 0) << "the second copy did not end";
    EXPECT_TRUE(support::WaitUntil([&] { return Shown(); }, ReactTimeout))
        << "the running copy did not show itself";
    EXPECT_TRUE(Korvane->IsRunning());
    EXPECT_EQ(std::filesystem::exists(settings), hadSettings);
    if (hadSettings) {
        EXPECT_EQ(std::filesystem::last_write_time(settings), before);
    }
}

// Bool() yields false and true, giving test names that end in /Full and /Free.
INSTANTIATE_TEST_SUITE_P(Editions, SecondStart, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Free" : "Full";
                         });

} // namespace
} // namespace e2e
