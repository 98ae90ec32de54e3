// The application object, on Qt's offscreen platform, made once in the
// process that runs the tests (below the test main's reaper).

#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        FApplication = std::make_unique<vcl::TApplication>(FArgc, FArgv);
    }
    void TearDown() override { FApplication.reset(); }

private:
    int FArgc = 1;
    char FName[16] = "about_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<vcl::TApplication> FApplication;
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

} // namespace
