// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Runs the linked gtest cases under a QCoreApplication, with settings redirected before it exists.
int main(int argc, char **argv)
{
    testsupport::IsolateSettings();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
