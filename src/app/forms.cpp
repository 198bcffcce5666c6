// SPDX-License-Identifier: MIT
#include "forms.h"

#include "app/aboutbox.h"
#include "app/dlgstartuptip.h"
#include "app/envdlg.h"
#include "automation/batchs.h"
#include "automation/schedulerdlg.h"
#include "comm/comdlg.h"
#include "comm/commstat1.h"
#include "comm/sigdlg.h"
#include "displays/numericdlg.h"
#include "displays/progratedialog.h"
#include "displays/staticdialog.h"
#include "documents/blockdialog.h"
#include "preview/runf.h"

#include <QWidget>
#include <utility>

namespace Forms {

// In creation order: TAboutBox, TBlockDialog, TPrintForm, TEnvDlg, TComDlg, TSigdlg, TRunf,
// Tbatchs, TTermAst, TScrDlg, TFshdlg, TTimeDlg1, TDateDlg1, TCommStat1, TNumericDlg,
// TConfigDialog, TSchedulerDlg, TPServDlg, TGetPassDlg, TStaticDialog, TPasswordDlg,
// TPassChgDlg, TProgRateDialog, TChangeRefreshDialog, TdlgStartupTip, TTermWin.
// Each line makes one; a dialog that does not exist yet has no line.
void CreateForms(QWidget *mainForm)
{
    // TAboutBox
    AboutBox = new TAboutBox(mainForm);
    // TBlockDialog
    BlockDialog = new TBlockDialog(mainForm);

    // TEnvDlg
    EnvDlg = new TEnvDlg(mainForm);
    // TComDlg
    ComDlg = new TComDlg(mainForm);
    // TSigdlg
    Sigdlg = new TSigdlg(mainForm);

    // TRunf
    Runf = new TRunf(mainForm);
    // Tbatchs
    batchs = new Tbatchs(mainForm);

    // TCommStat1
    CommStat1 = new TCommStat1(mainForm);
    // TNumericDlg
    NumericDlg = new TNumericDlg(mainForm);

    // TStaticDialog
    StaticDialog = new TStaticDialog(mainForm);

    // TProgRateDialog
    ProgRateDialog = new TProgRateDialog(mainForm);

    // TdlgStartupTip
    dlgStartupTip = new TdlgStartupTip(mainForm);

    // TSchedulerDlg
    SchedulerDlg = new TSchedulerDlg(mainForm);
}

// In reverse order of creation.
void DestroyForms()
{
    // TProgRateDialog
    delete std::exchange(ProgRateDialog, nullptr);

    // TStaticDialog
    delete std::exchange(StaticDialog, nullptr);

    // TNumericDlg
    delete std::exchange(NumericDlg, nullptr);
    // TdlgStartupTip
    delete std::exchange(dlgStartupTip, nullptr);
    // TSchedulerDlg
    delete std::exchange(SchedulerDlg, nullptr);

    // TCommStat1
    delete std::exchange(CommStat1, nullptr);
    // Tbatchs
    delete std::exchange(batchs, nullptr);
    // TRunf
    delete Runf;
    Runf = nullptr;

    // TSigdlg
    delete std::exchange(Sigdlg, nullptr);
    // TComDlg
    delete std::exchange(ComDlg, nullptr);
    // TEnvDlg
    delete std::exchange(EnvDlg, nullptr);

    // TBlockDialog
    delete BlockDialog;
    BlockDialog = nullptr;
    // TAboutBox
    delete std::exchange(AboutBox, nullptr);

}

} // namespace Forms
