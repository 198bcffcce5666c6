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
#include "gui/icons.h"
#include "gui/widgetmends.h"
#include "preview/runf.h"
#include "terminal/termast.h"
#include "terminal/termwin.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace Forms {

namespace {

bool made = false;
QPointer<QWidget> due; // the main window whose dialogs are still to be made

// Waits for the main window's first paint, then makes the dialogs once that frame is out.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, &EnsureForms);
            deleteLater();
        }
        return false;
    }
};

} // namespace

// In creation order: TAboutBox, TBlockDialog, TPrintForm, TEnvDlg, TComDlg, TSigdlg, TRunf,
// Tbatchs, TTermAst, TScrDlg, TFshdlg, TTimeDlg1, TDateDlg1, TCommStat1, TNumericDlg,
// TConfigDialog, TSchedulerDlg, TPServDlg, TGetPassDlg, TStaticDialog, TPasswordDlg,
// TPassChgDlg, TProgRateDialog, TChangeRefreshDialog, TdlgStartupTip, TTermWin.
void CreateForms(QWidget *mainForm)
{
    InstallWidgetMends();
    made = true;
    due = nullptr;
    // Our own picture on every window of the program, the frame included; set with the dialogs,
    // as drawing it would hold up the frame's first showing.
    QApplication::setWindowIcon(Icons::Application());
    AboutBox = new TAboutBox(mainForm);
    BlockDialog = new TBlockDialog(mainForm);
    PrintForm = new TPrintForm(mainForm);
    EnvDlg = new TEnvDlg(mainForm);
    ComDlg = new TComDlg(mainForm);
    Sigdlg = new TSigdlg(mainForm);
    Runf = new TRunf(mainForm);
    batchs = new Tbatchs(mainForm);
    TermAst = new TTermAst(mainForm);
    ScrDlg = new TScrDlg(mainForm);
    Fshdlg = new TFshdlg(mainForm);
    TimeDlg1 = new TTimeDlg1(mainForm);
    DateDlg1 = new TDateDlg1(mainForm);
    CommStat1 = new TCommStat1(mainForm);
    NumericDlg = new TNumericDlg(mainForm);
    ConfigDialog = new TConfigDialog(mainForm);
    SchedulerDlg = new TSchedulerDlg(mainForm);
    PServDlg = new TPServDlg(mainForm);
    GetPassDlg = new TGetPassDlg(mainForm);
    StaticDialog = new TStaticDialog(mainForm);
    PasswordDlg = new TPasswordDlg(mainForm);
    PassChgDlg = new TPassChgDlg(mainForm);
    ProgRateDialog = new TProgRateDialog(mainForm);
    ChangeRefreshDialog = new TChangeRefreshDialog(mainForm);
    dlgStartupTip = new TdlgStartupTip(mainForm);
    TermWin = new TTermWin(mainForm);
}

void CreateFormsAfterFirstPaint(QWidget *mainForm)
{
    due = mainForm;
    mainForm->installEventFilter(new FirstPaintWatch(mainForm));
}

void EnsureForms()
{
    if (!made && due)
        CreateForms(due);
}

// In reverse order of creation.
void DestroyForms()
{
    made = false;
    due = nullptr;
    delete std::exchange(TermWin, nullptr);
    delete std::exchange(dlgStartupTip, nullptr);
    delete std::exchange(ChangeRefreshDialog, nullptr);
    delete std::exchange(ProgRateDialog, nullptr);
    delete std::exchange(PassChgDlg, nullptr);
    delete std::exchange(PasswordDlg, nullptr);
    delete std::exchange(StaticDialog, nullptr);
    delete std::exchange(GetPassDlg, nullptr);
    delete std::exchange(PServDlg, nullptr);
    delete std::exchange(SchedulerDlg, nullptr);
    delete std::exchange(ConfigDialog, nullptr);
    delete std::exchange(NumericDlg, nullptr);
    delete std::exchange(CommStat1, nullptr);
    delete std::exchange(DateDlg1, nullptr);
    delete std::exchange(TimeDlg1, nullptr);
    delete std::exchange(Fshdlg, nullptr);
    delete std::exchange(ScrDlg, nullptr);
    delete std::exchange(TermAst, nullptr);
    delete std::exchange(batchs, nullptr);
    delete std::exchange(Runf, nullptr);
    delete std::exchange(Sigdlg, nullptr);
    delete std::exchange(ComDlg, nullptr);
    delete std::exchange(EnvDlg, nullptr);
    delete std::exchange(PrintForm, nullptr);
    delete std::exchange(BlockDialog, nullptr);
    delete std::exchange(AboutBox, nullptr);
}

} // namespace Forms
