// SPDX-License-Identifier: MIT
#include "forms.h"

#include "app/aboutbox.h"
#include "app/dlgstartuptip.h"
#include "app/envdlg.h"
#include "app/getpassdlg.h"
#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "automation/batchs.h"
#include "automation/schedulerdlg.h"
#include "comm/comdlg.h"
#include "comm/commstat1.h"
#include "comm/pservdlg.h"
#include "comm/sigdlg.h"
#include "core/sendtosign.h"
#include "commands/changerefreshdialog.h"
#include "commands/configdialog.h"
#include "commands/datedlg1.h"
#include "commands/fshdlg.h"
#include "commands/scrdlg.h"
#include "commands/timedlg1.h"
#include "displays/numericdlg.h"
#include "displays/progratedialog.h"
#include "displays/staticdialog.h"
#include "documents/blockdialog.h"
#include "documents/printform.h"
#include "gui/forminstance.h"
#include "gui/help.h"
#include "preview/runf.h"
#include "terminal/termast.h"
#include "terminal/termwin.h"

#include <QWidget>

namespace Forms {

void InstallSending()
{
    // Each hook makes its dialog when it is first needed, never the other way round: the first
    // send must look like every later one, whichever dialogs happen to exist yet.
    ZarnGlob::SetTransmissionPresenter([](Transmission &tx) {
        if (TCommStat1 *window = CommStat1)
            window->Present(tx);
        else
            tx.StartHerUp();
    });
    ZarnGlob::SetSendReporter([](const ZarnGlob::TSendReport &report) {
        if (TCommStat1 *window = CommStat1)
            window->ShowReport(report);
    });
    ZarnGlob::SetPrinterRoute([](const QByteArray &frame) {
        TPServDlg *dialog = PServDlg;
        return !dialog || dialog->Route(frame);
    });
}

void UninstallSending()
{
    ZarnGlob::SetTransmissionPresenter({});
    ZarnGlob::SetSendReporter({});
    ZarnGlob::SetPrinterRoute({});
}

// The fixed order: TAboutBox, TBlockDialog, TPrintForm, TEnvDlg, TComDlg, TSigdlg, TRunf,
// Tbatchs, TTermAst, TScrDlg, TFshdlg, TTimeDlg1, TDateDlg1, TCommStat1, TNumericDlg,
// TConfigDialog, TSchedulerDlg, TPServDlg, TGetPassDlg, TStaticDialog, TPasswordDlg,
// TPassChgDlg, TProgRateDialog, TChangeRefreshDialog, TdlgStartupTip, TTermWin.
void CreateForms(QWidget *mainForm)
{
    SetOwner(mainForm);
    InstallSending();
    Help::InstallF1Key();
    PrepareDialogs();
    AboutBox.get();
    BlockDialog.get();
    PrintForm.get();
    EnvDlg.get();
    ComDlg.get();
    Sigdlg.get();
    Runf.get();
    batchs.get();
    TermAst.get();
    ScrDlg.get();
    Fshdlg.get();
    TimeDlg1.get();
    DateDlg1.get();
    CommStat1.get();
    NumericDlg.get();
    ConfigDialog.get();
    SchedulerDlg.get();
    PServDlg.get();
    GetPassDlg.get();
    StaticDialog.get();
    PasswordDlg.get();
    PassChgDlg.get();
    ProgRateDialog.get();
    ChangeRefreshDialog.get();
    dlgStartupTip.get();
    TermWin.get();
}

void CreateFormsAtFirstUse(QWidget *mainForm)
{
    SetOwner(mainForm);
    InstallSending();
    Help::InstallF1Key();
}

void EnsureForms()
{
    if (Owner())
        PrepareDialogs();
}

// In reverse order of making.
void DestroyForms()
{
    UninstallSending();
    DestroyAll();
    SetOwner(nullptr);
}

} // namespace Forms
