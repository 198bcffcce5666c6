// SPDX-License-Identifier: MIT
#include "scrdlg.h"

// Fits the common address and rate dialog to the scroll speed, where 0 is the fastest, and sends
// the answer through AskAndSend as "scroll-speed".
Forms::Instance<TScrDlg> ScrDlg;

TScrDlg::TScrDlg(QWidget *parent)
    : TAddressRateDialog(parent, "ScrDlg", tr("Select Sign & Scroll Speed"),
                         {tr("Enter Scroll Speed:"), tr("(0=Fastest, 3=Slowest)"), tr("(2 is standard)"),
                          ZarnGlob::ScrollSpeedRange},
                         39)
{
}

void TScrDlg::SetScrollSpeedOnSign(QWidget *parent)
{
    if (ScrDlg)
        ScrDlg->AskAndSend(parent, QStringLiteral("scroll-speed"));
}
