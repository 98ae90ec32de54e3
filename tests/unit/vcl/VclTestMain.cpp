// One application object, on Qt's offscreen platform, serves every test.

#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
