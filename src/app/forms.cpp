// SPDX-License-Identifier: MIT
#include "forms.h"

#include "documents/blockdialog.h"
#include "preview/runf.h"

#include <QWidget>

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

    // TComDlg

    // TSigdlg

    // TRunf
    Runf = new TRunf(mainForm);

    // TCommStat1

}

// In reverse order of creation.
void DestroyForms()
{
    // TCommStat1

    // TRunf
    delete Runf;
    Runf = nullptr;

    // TSigdlg

    // TComDlg

    // TBlockDialog
    delete BlockDialog;
    BlockDialog = nullptr;

}

} // namespace Forms
