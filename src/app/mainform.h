// SPDX-License-Identifier: MIT
#pragma once

#include "app/forms.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;
class TMDIChild;
class TimeSendControl;

// The frame window: menus, tool bar, status line, and the message windows inside it.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The one main window of the run (null before it exists and after it is gone).
    static TMainForm *Instance();

    QMdiArea *MDIArea = nullptr;
    QWidget *SpeedPanel = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *StatusLine = nullptr;
    QLabel *Panel2 = nullptr;
    QLabel *RoutePanel = nullptr; // where a send goes now
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    bool CheckedPwd = false;
    // The constant time send behind Timer1, with its tick counter.
    TimeSendControl *TimeSend = nullptr;

    // Message windows in the frame's order (oldest first) and the active one (or null).
    QList<TMDIChild *> MDIChildren() const;
    TMDIChild *ActiveMDIChild() const;
    // The active message window's block lines; none without one.
    std::optional<QStringList> ActiveLines() const;
    int MDIChildCount() const;

    TMDIChild *NewMessageWindow(const QString &caption);
    // Opens each file in a message window of its own, as Open does with a chosen file.
    void OpenFiles(const QStringList &paths);
    // The files of the command line, opened once the start-up check has let the operator in.
    void OpenAtStart(const QStringList &paths) { m_startFiles = paths; }
    QMdiSubWindow *SubWindowOf(TMDIChild *child) const;

    // Sets the status line from a hint (the long part, as the platform passes it).
    void ShowStatusHint(const QString &hint);
    // Menus and buttons in step with the open message windows and the settings.
    void UpdateMenuItems();
    // Panel2, the check item and Timer1 in step with TimeSendOn.
    void ShowTimeSendState();

    // Startup flow on the first activation; later activations do nothing.
    void FormActivate();
    // SIGTERM, SIGHUP or SIGINT: keeps what a close keeps, then ends.
    [[noreturn]] void EndBySignal(int signalNumber);

    // The operator password from ZARN.INI, and the check of it.
    void LoadPassword();
    bool CheckPassword();

public slots:
    void FileNewItemClick();
    void FileOpenItemClick();
    void FileCloseItemClick();
    void FileSaveItemClick();
    void FileSaveAsItemClick();
    void Print1Click();
    void PrinterSetup1Click();
    void FileExitItemClick();

    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void PasteAdd1Click();

    void SpeedButton3Click(); // Add Block
    void SpeedButton4Click(); // Insert Block
    void SpeedButton5Click(); // Edit Block
    void SpeedButton6Click(); // Delete Block(s)

    void SendMessage1Click();
    void ActivateMessage1Click();
    void PreviewMessage1Click();
    void PreCheckMessage1Click();
    void CharacterCount1Click();
    void SetTimeonSign1Click();
    void SetDateonSign1Click();
    void SetScrollSpeedonSign1Click();
    void SetFlashRateonSign1Click();

    void Font1Click();
    void Environment1Click();
    void CommunicationsSetup1Click();
    void SignConfiguration1Click();
    void ChangePassword1Click();
    void ConstantTimeSend1Click();
    void SignRefreshSpeed1Click();

    void Scheduler1Click();
    void TerminalDebug1Click();
    void BatchSendEditor1Click();
    void TerminalWindow1Click();
    void Static1Click();
    void Numeric1Click();
    void ProgrammableRate1Click();

    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();

    void Contents1Click();
    void HelpAboutItemClick();
    void StartupTip1Click();

    void Timer1Timer();
    void Timer2Timer();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Message files dropped on the window open as Open opens them.
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    QStringList m_startFiles;
    bool m_painted = false;
    void buildMenus();
    void buildSpeedPanel();
    void buildStatusPanel();
    QToolButton *addSpeedButton(const char *name, const QString &hint, const char *glyph,
                                void (TMainForm::*handler)());
    void rebuildWindowList();
    QAction *item(const char *name) const;
    // A command may come before the first paint, which sets up what every dialog needs.
    template <typename Sender, typename Signal>
    void connectCommand(Sender *sender, Signal signal, void (TMainForm::*handler)())
    {
        connect(sender, signal, this, [this, handler] {
            Forms::EnsureForms();
            (this->*handler)();
        });
    }
    // Runs a command on the active message window; without one the command does nothing.
    template <typename F> void onActive(F &&command) const
    {
        if (TMDIChild *child = ActiveMDIChild())
            std::invoke(std::forward<F>(command), child);
    }

    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowListActions;
};
