// A program that ends on a request from outside (a termination signal, the
// session ending) never waits for a person: every message box after that
// point is written to standard error and returns at once. Exit from the
// menu still shows its box.

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

using namespace vcl;

constexpr int EventRounds = 200;
constexpr std::chrono::milliseconds EventPause{5};
const std::string ShutdownFailure = "Failed to set data for 'X'";

class UnattendedEnd : public ::testing::Test {
protected:
    UnattendedEnd() {
        SetMessageResponder([this](const TMessage&) {
            ++FBoxesShown;
            return TModalResult::mrOk;
        });
    }
    ~UnattendedEnd() override { SetMessageResponder({}); }

    // Handles events until the application has been asked to end.
    void AwaitTermination() {
        for (int round = 0; round < EventRounds && !Application.Terminated(); ++round) {
            Application.ProcessMessages();
            std::this_thread::sleep_for(EventPause);
        }
        ASSERT_TRUE(Application.Terminated());
    }

    // The shutdown's failure box: what it answered and what went to standard error.
    std::pair<TModalResult, std::string> ShowShutdownFailure(TMessageButtons buttons) {
        ::testing::internal::CaptureStderr();
        const TModalResult result =
            MessageBox(ShutdownFailure, "Korvane", TMessageKind::Error, buttons);
        return {result, ::testing::internal::GetCapturedStderr()};
    }

    bool FOffscreen = ::setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0; // before the application
    int FArgc = 1;
    char FName[8] = "korvane";
    char* FArgv[2] = {FName, nullptr};
    TApplication Application{FArgc, FArgv};
    int FBoxesShown = 0;
};

class SignalEnd : public UnattendedEnd, public ::testing::WithParamInterface<int> {};

TEST_P(SignalEnd, WritesMessagesToStandardErrorInsteadOfWaiting) {
    ::raise(GetParam());
    AwaitTermination();
    EXPECT_TRUE(Application.EndingUnattended());

    const auto [answer, written] = ShowShutdownFailure(TMessageButtons::Ok);
    EXPECT_EQ(answer, TModalResult::mrOk);
    EXPECT_EQ(written, "Korvane: " + ShutdownFailure + "\n");
    EXPECT_EQ(FBoxesShown, 0);
    // A question nobody can answer gets the answer that changes nothing.
    EXPECT_EQ(ShowShutdownFailure(TMessageButtons::OkCancel).first, TModalResult::mrCancel);
    EXPECT_EQ(ShowShutdownFailure(TMessageButtons::YesNo).first, TModalResult::mrNo);
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, SignalEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(UnattendedEnd, ExitFromTheMenuStillShowsTheBox) {
    Application.Terminate();
    EXPECT_FALSE(Application.EndingUnattended());
    const auto [answer, written] = ShowShutdownFailure(TMessageButtons::Ok);
    EXPECT_EQ(FBoxesShown, 1);
    EXPECT_EQ(written, "");
}

TEST_F(UnattendedEnd, QuitFromTheDesktopIsUnattended) {
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    Application.Run();
    EXPECT_TRUE(Application.EndingUnattended());
    ShowShutdownFailure(TMessageButtons::Ok);
    EXPECT_EQ(FBoxesShown, 0);
}

// A box on the screen when the signal comes goes away with the program.
TEST_F(UnattendedEnd, SignalWhileABoxIsOpenClosesIt) {
    constexpr int SignalAfterMs = 100;
    SetMessageResponder({}); // a real box, on the offscreen screen
    QTimer::singleShot(SignalAfterMs, [] { ::raise(SIGTERM); });
    MessageBox("A box nobody answers", "Korvane", TMessageKind::Error);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_TRUE(Application.EndingUnattended());
}

TEST_F(UnattendedEnd, BoxesBeforeTheSignalAreShown) {
    ShowShutdownFailure(TMessageButtons::Ok);
    EXPECT_EQ(FBoxesShown, 1);
    EXPECT_FALSE(Application.EndingUnattended());
}

} // namespace
