// SPDX-License-Identifier: MIT
#include "forms.h"

#include "comm/comdlg.h"
#include "comm/commstat1.h"
#include "comm/pservdlg.h"
#include "comm/sigdlg.h"
#include "documents/blockdialog.h"
#include "documents/printform.h"
#include "preview/runf.h"
#include "terminal/termast.h"
#include "terminal/termwin.h"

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
    // TBlockDialog
    BlockDialog = new TBlockDialog(mainForm);
    // TPrintForm
    PrintForm = new TPrintForm(mainForm);

    // TComDlg
    ComDlg = new TComDlg(mainForm);
    // TSigdlg
    Sigdlg = new TSigdlg(mainForm);

    // TRunf
    Runf = new TRunf(mainForm);

    // TTermAst
    TermAst = new TTermAst(mainForm);

    // TCommStat1
    CommStat1 = new TCommStat1(mainForm);

    // TPServDlg
    PServDlg = new TPServDlg(mainForm);

    // TTermWin
    TermWin = new TTermWin(mainForm);
}

// In reverse order of creation.
void DestroyForms()
{
    // TTermWin
    delete std::exchange(TermWin, nullptr);

    // TPServDlg
    delete std::exchange(PServDlg, nullptr);

    // TCommStat1
    delete std::exchange(CommStat1, nullptr);
    // TTermAst
    delete std::exchange(TermAst, nullptr);

    // TRunf
    delete Runf;
    Runf = nullptr;

    // TSigdlg
    delete std::exchange(Sigdlg, nullptr);
    // TComDlg
    delete std::exchange(ComDlg, nullptr);

    // TPrintForm
    delete std::exchange(PrintForm, nullptr);
    // TBlockDialog
    delete BlockDialog;
    BlockDialog = nullptr;

}

} // namespace Forms
