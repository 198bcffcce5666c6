// SPDX-License-Identifier: MIT
#include "fshdlg.h"

// Fits the common address and rate dialog to the flash rate, supplying its texts and range, and
// sends the answer through AskAndSend as "flash-rate".
Forms::Instance<TFshdlg> Fshdlg;

TFshdlg::TFshdlg(QWidget *parent)
    : TAddressRateDialog(parent, "Fshdlg", tr("Enter Sign Address & Flash Rate"),
                         {tr("Enter Flash Rate:"), tr("(0=Slowest, 2=Fastest)"), tr("(0 is standard)"),
                          ZarnGlob::FlashRateRange},
                         41)
{
}

void TFshdlg::SetFlashRateOnSign(QWidget *parent)
{
    if (Fshdlg)
        Fshdlg->AskAndSend(parent, QStringLiteral("flash-rate"));
}
