// SPDX-License-Identifier: MIT
#include "forms.h"

#include "app/getpassdlg.h"
#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "comm/comdlg.h"
#include "comm/commstat1.h"
#include "comm/sigdlg.h"
#include "commands/changerefreshdialog.h"
#include "commands/configdialog.h"
#include "commands/datedlg1.h"
#include "commands/fshdlg.h"
#include "commands/scrdlg.h"
#include "commands/timedlg1.h"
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
    // TBlockDialog
    BlockDialog = new TBlockDialog(mainForm);

    // TComDlg
    ComDlg = new TComDlg(mainForm);
    // TSigdlg
    Sigdlg = new TSigdlg(mainForm);

    // TRunf
    Runf = new TRunf(mainForm);

    // TScrDlg, TFshdlg, TTimeDlg1, TDateDlg1
    ScrDlg = new TScrDlg(mainForm);
    Fshdlg = new TFshdlg(mainForm);
    TimeDlg1 = new TTimeDlg1(mainForm);
    DateDlg1 = new TDateDlg1(mainForm);
    // TCommStat1
    CommStat1 = new TCommStat1(mainForm);

    // TConfigDialog
    ConfigDialog = new TConfigDialog(mainForm);

    // TGetPassDlg
    GetPassDlg = new TGetPassDlg(mainForm);

    // TPasswordDlg, TPassChgDlg
    PasswordDlg = new TPasswordDlg(mainForm);
    PassChgDlg = new TPassChgDlg(mainForm);

    // TChangeRefreshDialog
    ChangeRefreshDialog = new TChangeRefreshDialog(mainForm);
}

// In reverse order of creation.
void DestroyForms()
{
    // TChangeRefreshDialog
    delete std::exchange(ChangeRefreshDialog, nullptr);

    // TPassChgDlg, TPasswordDlg
    delete std::exchange(PassChgDlg, nullptr);
    delete std::exchange(PasswordDlg, nullptr);

    // TGetPassDlg
    delete std::exchange(GetPassDlg, nullptr);

    // TConfigDialog
    delete std::exchange(ConfigDialog, nullptr);

    // TCommStat1
    delete std::exchange(CommStat1, nullptr);
    // TDateDlg1, TTimeDlg1, TFshdlg, TScrDlg
    delete std::exchange(DateDlg1, nullptr);
    delete std::exchange(TimeDlg1, nullptr);
    delete std::exchange(Fshdlg, nullptr);
    delete std::exchange(ScrDlg, nullptr);
    // TRunf
    delete Runf;
    Runf = nullptr;

    // TSigdlg
    delete std::exchange(Sigdlg, nullptr);
    // TComDlg
    delete std::exchange(ComDlg, nullptr);

    // TBlockDialog
    delete BlockDialog;
    BlockDialog = nullptr;

}

} // namespace Forms
