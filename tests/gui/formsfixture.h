// SPDX-License-Identifier: MIT
#pragma once

// A main window with every dialog, clean settings and short transmission waits, for tests that
// send through the dialogs; message boxes are answered and recorded.

#include "app/forms.h"
#include "app/mainform.h"
#include "core/iplist.h"
#include "core/settings.h"
#include "core/transmission.h"
#include "gui/dialogseam.h"
#include "support/testsupport.h"
#include "whenshown.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
        ZarnGlob::IPList.clear();
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        TTransmissionTiming t;
        t.TickMs = 20;
        t.ConnectWaitMs = 100;
        t.PauseMs = 20;
        t.CloseWaitMs = 50;
        t.SerialHoldMs = 50;
        Transmission::DefaultTiming() = t;
        main = std::make_unique<TMainForm>();
        // The startup tip would stand in front of the window these tests drive.
        ZarnGlob::StartTipFlag = false;
        // As the program starts: each dialog is made at its first use.
        Forms::CreateFormsAtFirstUse(main.get());
    }
    void TearDown() override
    {
        Forms::DestroyForms();
        main.reset();
        DialogSeam::SetUnattended(false);
        DialogSeam::Reset();
        Transmission::DefaultTiming() = TTransmissionTiming();
    }
    // The texts of the message boxes shown so far.
    static QStringList boxTexts() { return ShownBoxTexts(); }
    std::unique_ptr<TMainForm> main;
};
