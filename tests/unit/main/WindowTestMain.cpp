// One application object, on Qt's offscreen platform, serves every test.

#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No desktop to observe: installing the keyboard hook is refused.
    ::unsetenv("DISPLAY");
    // No session bus either: no shortcuts portal, no notification service.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus", 1);
    ::testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
