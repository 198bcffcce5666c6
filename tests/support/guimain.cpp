// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Before the application exists: test discovery runs this binary without the CTest environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::IsolateSettings();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
