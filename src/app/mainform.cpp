// SPDX-License-Identifier: MIT
#include "mainform.h"

#include "app/aboutbox.h"
#include "app/dlgstartuptip.h"
#include "app/envdlg.h"
#include "app/fontdialog.h"
#include "app/getpassdlg.h"
#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "automation/batchs.h"
#include "automation/schedulerdlg.h"
#include "comm/comdlg.h"
#include "comm/sigdlg.h"
#include "commands/changerefreshdialog.h"
#include "commands/configdialog.h"
#include "commands/datedlg1.h"
#include "commands/fshdlg.h"
#include "commands/scrdlg.h"
#include "commands/timedlg1.h"
#include "commands/timesendcontrol.h"
#include "core/endsignals.h"
#include "core/passwords.h"
#include "core/programobjects.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "displays/numericdlg.h"
#include "displays/progratedialog.h"
#include "displays/staticdialog.h"
#include "documents/mdichild.h"
#include "documents/printform.h"
#include "documents/recentfilesmenu.h"
#include "gui/forminstance.h"
#include "gui/dialogseam.h"
#include "gui/guiobjects.h"
#include "gui/help.h"
#include "gui/helptopics.h"
#include "gui/icons.h"
#include "gui/mdiplacement.h"
#include "preview/runf.h"
#include "terminal/termast.h"
#include "terminal/termwin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

using namespace ZarnGlob;

namespace {

// Runs the main window: a static table becomes the menus, a panel of buttons repeats common
// commands, and the handlers pass the work on to the active message window or to a dialog. Widgets
// are built first and settings applied afterwards, because later steps find actions and buttons by
// name. The start-up checks wait until the window is shown or activated; only after the password
// is accepted are recovered documents and start files opened. Closing saves the settings, then
// closes the message windows. The pointer here is what Instance() returns, set by the constructor
// and cleared by the destructor.
TMainForm *theMainForm = nullptr;

// One row of the menu tree. Order counts: buildMenus reads the table once from top to bottom, so a
// menu's row must stand before the rows that name it as parent. A row with no parent and submenu
// false, such as Static1, becomes a command directly on the menu bar.
struct MenuEntry {
    const char *parent;  // component name of the menu it belongs to; null for the menu bar
    const char *name;    // component name, null for a separator
    // This field alone tells buildMenus that a row is a separator; N1 and N2 have names but no
    // caption.
    const char *caption; // null for a separator
    // An empty string means no shortcut. It is never null, since buildMenus reads the first
    // character without a test; the same holds for hint.
    const char *shortcut;
    // Becomes the action's status tip, which event() puts in StatusLine while the item is
    // highlighted.
    const char *hint;
    // Null where choosing the row only opens its menu; buildMenus then connects nothing.
    void (TMainForm::*handler)();
    // True puts a drop-down on the menu bar whatever parent says, so a row cannot open a menu
    // inside another menu.
    bool submenu;
};

// The whole menu tree, in order.
const MenuEntry Menus[] = {
    {nullptr, "File1", QT_TRANSLATE_NOOP("TMainForm", "&File"), "",
     QT_TRANSLATE_NOOP("TMainForm", "File related commands"), nullptr, true},
    {"File1", "FileNewItem", QT_TRANSLATE_NOOP("TMainForm", "&New"), "Ctrl+N",
     QT_TRANSLATE_NOOP("TMainForm", "Create a new file"), &TMainForm::FileNewItemClick, false},
    {"File1", "FileOpenItem", QT_TRANSLATE_NOOP("TMainForm", "&Open"), "Ctrl+O",
     QT_TRANSLATE_NOOP("TMainForm", "Open an existing file"), &TMainForm::FileOpenItemClick, false},
    {"File1", "FileCloseItem", QT_TRANSLATE_NOOP("TMainForm", "&Close"), "Ctrl+C",
     QT_TRANSLATE_NOOP("TMainForm", "Close current file"), &TMainForm::FileCloseItemClick, false},
    {"File1", "FileSaveItem", QT_TRANSLATE_NOOP("TMainForm", "&Save"), "Ctrl+S",
     QT_TRANSLATE_NOOP("TMainForm", "Save current file"), &TMainForm::FileSaveItemClick, false},
    {"File1", "FileSaveAsItem", QT_TRANSLATE_NOOP("TMainForm", "Save &As..."), "Ctrl+A",
     QT_TRANSLATE_NOOP("TMainForm", "Save current file as..."), &TMainForm::FileSaveAsItemClick, false},
    {"File1", "N1", nullptr, "", "", nullptr, false},
    {"File1", "Print1", QT_TRANSLATE_NOOP("TMainForm", "&Print"), "Ctrl+P",
     QT_TRANSLATE_NOOP("TMainForm", "Print the Current Message"), &TMainForm::Print1Click, false},
    {"File1", "PrinterSetup1", QT_TRANSLATE_NOOP("TMainForm", "P&rinter Setup..."), "",
     QT_TRANSLATE_NOOP("TMainForm", "Set up the Printer"), &TMainForm::PrinterSetup1Click, false},
    {"File1", "N2", nullptr, "", "", nullptr, false},
    {"File1", "FileExitItem", QT_TRANSLATE_NOOP("TMainForm", "E&xit"), "F10",
     QT_TRANSLATE_NOOP("TMainForm", "Exit the application"), &TMainForm::FileExitItemClick, false},

    {nullptr, "Edit1", QT_TRANSLATE_NOOP("TMainForm", "&Edit"), "", "", nullptr, true},
    {"Edit1", "CutItem", QT_TRANSLATE_NOOP("TMainForm", "Cu&t"), "Shift+Del",
     QT_TRANSLATE_NOOP("TMainForm", "Cut to clipboard"), &TMainForm::CutItemClick, false},
    {"Edit1", "CopyItem", QT_TRANSLATE_NOOP("TMainForm", "&Copy"), "Shift+Ins",
     QT_TRANSLATE_NOOP("TMainForm", "Copy to clipboard"), &TMainForm::CopyItemClick, false},
    {"Edit1", "PasteItem", QT_TRANSLATE_NOOP("TMainForm", "&Paste"), "Ctrl+Ins",
     QT_TRANSLATE_NOOP("TMainForm", "Paste from clipboard"), &TMainForm::PasteItemClick, false},
    {"Edit1", "PasteAdd1", QT_TRANSLATE_NOOP("TMainForm", "Paste &Add"), "", "", &TMainForm::PasteAdd1Click,
     false},

    {nullptr, "Block1", QT_TRANSLATE_NOOP("TMainForm", "&Block"), "", "", nullptr, true},
    {"Block1", "AddBlock1", QT_TRANSLATE_NOOP("TMainForm", "&Add Block..."), "F5",
     QT_TRANSLATE_NOOP("TMainForm", "Add a block"), &TMainForm::SpeedButton3Click, false},
    {"Block1", "InsertBlock1", QT_TRANSLATE_NOOP("TMainForm", "&Insert Block..."), "Ins",
     QT_TRANSLATE_NOOP("TMainForm", "Insert a Block"), &TMainForm::SpeedButton4Click, false},
    {"Block1", "EditBlock1", QT_TRANSLATE_NOOP("TMainForm", "&Edit Block..."), "F6",
     QT_TRANSLATE_NOOP("TMainForm", "Edit a Block"), &TMainForm::SpeedButton5Click, false},
    {"Block1", "DeleteBlocks1", QT_TRANSLATE_NOOP("TMainForm", "&Delete Block(s)"), "Ctrl+Del",
     QT_TRANSLATE_NOOP("TMainForm", "Delete Selected Block(s)"), &TMainForm::SpeedButton6Click, false},

    {nullptr, "Message1", QT_TRANSLATE_NOOP("TMainForm", "&Message"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Message Menu"), nullptr, true},
    {"Message1", "SendMessage1", QT_TRANSLATE_NOOP("TMainForm", "&Send Message"), "F2",
     QT_TRANSLATE_NOOP("TMainForm", "Sends message to sign"), &TMainForm::SendMessage1Click, false},
    {"Message1", "ActivateMessage1", QT_TRANSLATE_NOOP("TMainForm", "&Activate Message"), "F3",
     QT_TRANSLATE_NOOP("TMainForm", "Activates a message stored in the sign"),
     &TMainForm::ActivateMessage1Click, false},
    {"Message1", "PreviewMessage1", QT_TRANSLATE_NOOP("TMainForm", "Pre&view Message"), "F4", "",
     &TMainForm::PreviewMessage1Click, false},
    {"Message1", "PreCheckMessage1", QT_TRANSLATE_NOOP("TMainForm", "&Pre-Check Message"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Pre-checks the Message for Errors"), &TMainForm::PreCheckMessage1Click,
     false},
    {"Message1", "CharacterCount1", QT_TRANSLATE_NOOP("TMainForm", "&Character Count"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Counts the number of characters required for the sign"),
     &TMainForm::CharacterCount1Click, false},
    {"Message1", "SetTimeonSign1", QT_TRANSLATE_NOOP("TMainForm", "Set &Time on Sign"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Sets the time on the sign"), &TMainForm::SetTimeonSign1Click, false},
    {"Message1", "SetDateonSign1", QT_TRANSLATE_NOOP("TMainForm", "Set &Date on Sign"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Sets the date on sign"), &TMainForm::SetDateonSign1Click, false},
    {"Message1", "SetScrollSpeedonSign1", QT_TRANSLATE_NOOP("TMainForm", "Set Scro&ll Speed on Sign"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Sets the scroll speed on the sign"),
     &TMainForm::SetScrollSpeedonSign1Click, false},
    {"Message1", "SetFlashRateonSign1", QT_TRANSLATE_NOOP("TMainForm", "Set &Flash Rate on Sign"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Sets the flashing rate on the sign"),
     &TMainForm::SetFlashRateonSign1Click, false},

    {nullptr, "Options1", QT_TRANSLATE_NOOP("TMainForm", "&Options"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Options Menu"), nullptr, true},
    {"Options1", "Font1", QT_TRANSLATE_NOOP("TMainForm", "&Font..."), "",
     QT_TRANSLATE_NOOP("TMainForm", "Changes the Font for displaying message"), &TMainForm::Font1Click,
     false},
    {"Options1", "Environment1", QT_TRANSLATE_NOOP("TMainForm", "&Environment..."), "",
     QT_TRANSLATE_NOOP("TMainForm", "Changes some of the environment options"), &TMainForm::Environment1Click,
     false},
    {"Options1", "CommunicationsSetup1", QT_TRANSLATE_NOOP("TMainForm", "&Communications Setup..."), "",
     QT_TRANSLATE_NOOP("TMainForm", "Sets up communications for transmit"),
     &TMainForm::CommunicationsSetup1Click, false},
    {"Options1", "SignConfiguration1", QT_TRANSLATE_NOOP("TMainForm", "&Sign Configuration..."), "", "",
     &TMainForm::SignConfiguration1Click, false},
    {"Options1", "ChangePassword1", QT_TRANSLATE_NOOP("TMainForm", "Change &Password..."), "", "",
     &TMainForm::ChangePassword1Click, false},
    {"Options1", "ConstantTimeSend1", QT_TRANSLATE_NOOP("TMainForm", "Constant Time Send"), "", "",
     &TMainForm::ConstantTimeSend1Click, false},
    {"Options1", "SignRefreshSpeed1", QT_TRANSLATE_NOOP("TMainForm", "Sign &Refresh Speed..."), "", "",
     &TMainForm::SignRefreshSpeed1Click, false},

    {nullptr, "Tools1", QT_TRANSLATE_NOOP("TMainForm", "&Tools"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Tools Menu"), nullptr, true},
    {"Tools1", "Scheduler1", QT_TRANSLATE_NOOP("TMainForm", "&Scheduler"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Runs the scheduler program"), &TMainForm::Scheduler1Click, false},
    {"Tools1", "TerminalDebug1", QT_TRANSLATE_NOOP("TMainForm", "&Terminal Assist"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Runs the terminal debug program"), &TMainForm::TerminalDebug1Click,
     false},
    {"Tools1", "BatchSendEditor1", QT_TRANSLATE_NOOP("TMainForm", "&Batch Send Editor..."), "",
     QT_TRANSLATE_NOOP("TMainForm", "Opens the Batch Send Editor"), &TMainForm::BatchSendEditor1Click, false},
    {"Tools1", "TerminalWindow1", QT_TRANSLATE_NOOP("TMainForm", "Terminal &Window"), "", "",
     &TMainForm::TerminalWindow1Click, false},

    {nullptr, "Static1", QT_TRANSLATE_NOOP("TMainForm", "&Static"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Static Menu"), &TMainForm::Static1Click, false},

    {nullptr, "Numeric1", QT_TRANSLATE_NOOP("TMainForm", "&Numeric"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Numeric Menu"), nullptr, true},
    {"Numeric1", "SerialOnly1", QT_TRANSLATE_NOOP("TMainForm", "&Serial Only..."), "",
     QT_TRANSLATE_NOOP("TMainForm", "Send Numbers to a simple display."), &TMainForm::Numeric1Click, false},
    {"Numeric1", "ProgrammableRate1", QT_TRANSLATE_NOOP("TMainForm", "&Programmable Rate..."), "",
     QT_TRANSLATE_NOOP("TMainForm", "Setup Rate over time counters."), &TMainForm::ProgrammableRate1Click,
     false},

    {nullptr, "Window1", QT_TRANSLATE_NOOP("TMainForm", "&Window"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Window related commands such as Tile and Cascade"), nullptr, true},
    {"Window1", "WindowCascadeItem", QT_TRANSLATE_NOOP("TMainForm", "&Cascade"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Arrange windows to overlap"), &TMainForm::WindowCascadeItemClick, false},
    {"Window1", "WindowTileItem", QT_TRANSLATE_NOOP("TMainForm", "&Tile"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Arrange windows without overlap"), &TMainForm::WindowTileItemClick,
     false},
    {"Window1", "WindowArrangeItem", QT_TRANSLATE_NOOP("TMainForm", "&Arrange Icons"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Arrange window icons at bottom of main window"),
     &TMainForm::WindowArrangeItemClick, false},
    {"Window1", "WindowMinimizeItem", QT_TRANSLATE_NOOP("TMainForm", "&Minimize All"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Minimize all windows"), &TMainForm::WindowMinimizeItemClick, false},

    {nullptr, "Help1", QT_TRANSLATE_NOOP("TMainForm", "&Help"), "",
     QT_TRANSLATE_NOOP("TMainForm", "Help topics"), nullptr, true},
    {"Help1", "Contents1", QT_TRANSLATE_NOOP("TMainForm", "&Contents..."), "", "", &TMainForm::Contents1Click,
     false},
    {"Help1", "HelpAboutItem", QT_TRANSLATE_NOOP("TMainForm", "&About"), "", "",
     &TMainForm::HelpAboutItemClick, false},
    {"Help1", "StartupTip1", QT_TRANSLATE_NOOP("TMainForm", "Startup Tip..."), "", "",
     &TMainForm::StartupTip1Click, false},
};

// Items and buttons that need at least one message window.
const char *const NeedsDocument[] = {
    "FileCloseItem",   "FileSaveItem",      "FileSaveAsItem",     "Print1",
    "CutItem",         "CopyItem",          "PasteItem",          "PasteAdd1",
    "AddBlock1",       "InsertBlock1",      "EditBlock1",         "DeleteBlocks1",
    "PreviewMessage1", "PreCheckMessage1",  "CharacterCount1",    "WindowCascadeItem",
    "WindowTileItem",  "WindowArrangeItem", "WindowMinimizeItem",
};
// The block list's own menu: the block commands, then the clipboard ones (nullptr: a separator).
const char *const BlockListMenu[] = {
    "AddBlock1", "InsertBlock1", "EditBlock1", "DeleteBlocks1", nullptr,
    "CutItem",   "CopyItem",     "PasteItem",  "PasteAdd1",
};

// The names must match those given to addSpeedButton; UpdateMenuItems passes over a name it does
// not find. Open, Exit, Send, Activate and Help are not listed and stay enabled with no document
// open.
const char *const ButtonsNeedingDocument[] = {
    "SaveBtn",      "SpeedButton9", "CutBtn",       "CopyBtn",      "PasteBtn",
    "SpeedButton8", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6",
};

// A tool button hint: the part before "|" is the tooltip, the part after it the status text;
// a hint without "|" is both.
QString shortHint(const QString &hint)
{
    // "Open|" gives "Open", and "Print", having no bar, gives "Print" whole.
    return hint.section(u'|', 0, 0);
}
QString longHint(const QString &hint)
{
    // A bar with nothing after it gives an empty text: "Open|" has a tooltip but leaves the status
    // line blank, while "Print" shows the same word in both places. Further bars stay in the text,
    // since the section runs to the end.
    return hint.contains(u'|') ? hint.section(u'|', 1) : hint;
}

} // namespace

// Null before a window is made and after it is gone, so a caller that may run outside its life has
// to check.
TMainForm *TMainForm::Instance()
{
    return theMainForm;
}

// The order of the steps matters: menus and panels first, then the objects that use them, then the
// settings, and last the updates that show those settings in the finished widgets.
TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    theMainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("Velmar Version 3.00"));
    setAcceptDrops(true);
    QFont frameFont(QStringLiteral("System"));
    frameFont.setBold(true);
    setFont(frameFont);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    buildMenus();
    buildSpeedPanel();
    layout->addWidget(SpeedPanel);
    MDIArea = new QMdiArea(central);
    MDIArea->setObjectName(QStringLiteral("MDIArea"));
    // Closing a window goes back to the one used before it, not to the oldest.
    MDIArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    layout->addWidget(MDIArea, 1);
    buildStatusPanel();
    layout->addWidget(Panel1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    // Takes the menu item and Panel2, so it can only be made after buildMenus and
    // buildStatusPanel. Timer1 is not running yet; ShowTimeSendState starts it if the setting asks
    // for it.
    TimeSend = new TimeSendControl(Timer1, Panel2, item("ConstantTimeSend1"), this);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // A tenth of a second, used for a single shot: FormActivate starts the timer and Timer2Timer
    // stops it at its first tick.
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);

    // FormCreate, in its order.
    connect(MDIArea, &QMdiArea::subWindowActivated, this, [this] { UpdateMenuItems(); });
    // Focus moves when a dialog closes as well, so the time and date items and the route text pick
    // up settings changed there without the dialog having to tell this window.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateMenuItems(); });
    SetProgramDir(QApplication::applicationDirPath());
    LoadSettings();
    // Starts from the window's own font, then takes size and family from the settings, so
    // LoadSettings must have run. A FontSize of 0 or less becomes 10, because setPointSize needs a
    // positive number.
    DisplayFont = font();
    DisplayFont.setPointSize(FontSize > 0 ? FontSize : 10);
    DisplayFont.setFamily(FontName);
    // Sets the tick, the panel text and Timer1 from TimeSendOn together, so the three agree from
    // the start.
    ShowTimeSendState();
    // The glyph pictures are read once the window has first painted (see event()); a missing
    // picture is reported by the preview, not here.
    PreviewLines.clear();

    // Comes last because it uses RoutePanel and two named actions without testing them; they must
    // exist by now.
    UpdateMenuItems();
}

// The child widgets are destroyed by the base classes after this body has run, when the TMainForm
// part is already gone. Signals they send on the way out would otherwise still reach its lambdas,
// so the connections are cut here first.
TMainForm::~TMainForm()
{
    // FormDestroy: no menu update may reach a window that is going away.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(MDIArea, nullptr, this, nullptr);
    // Each subwindow's destroyed signal was connected in NewMessageWindow and would queue a menu
    // update for a window that is ending.
    for (QMdiSubWindow *sub : MDIArea->subWindowList())
        disconnect(sub, nullptr, this, nullptr);
    ForgetGlyphPictures();
    PreviewLines.clear();
    // Clears the pointer only if it is still this window's, so a window made later keeps its own
    // entry.
    if (theMainForm == this)
        theMainForm = nullptr;
}

// Turns the table into menus in one pass, keeping each new menu under its row name so that the
// following rows can be hung into it. What needs finished items, such as the recent files and the
// window list, is set up after the loop.
void TMainForm::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &e : Menus) {
        // Null for a row of the menu bar, but also for a parent not yet met. A separator row uses
        // owner without a test, so it must always have a menu above it in the table.
        QMenu *owner = e.parent ? menus.value(QString::fromLatin1(e.parent)) : nullptr;
        if (!e.caption) {
            QAction *sep = owner->addSeparator();
            sep->setObjectName(QString::fromLatin1(e.name));
            continue;
        }
        // The table holds only the marked source texts and the translation is looked up here,
        // once. That is why main() calls Translations::Install before it makes the window.
        const QString caption = tr(e.caption);
        QAction *action = nullptr;
        if (e.submenu) {
            QMenu *menu = menuBar()->addMenu(caption);
            // The menu is named with "Menu" added because its action takes the plain name below:
            // item("File1") finds the action, while "File1Menu" is the menu itself.
            menu->setObjectName(QString::fromLatin1(e.name) + QStringLiteral("Menu"));
            menus.insert(QString::fromLatin1(e.name), menu);
            action = menu->menuAction();
            if (QString::fromLatin1(e.name) == u"Window1")
                m_windowMenu = menu;
        } else {
            action = owner ? owner->addAction(caption) : menuBar()->addAction(caption);
        }
        action->setObjectName(QString::fromLatin1(e.name));
        // The window becomes the parent of the action. It stays in its menu all the same, as Qt
        // keeps a widget's list of actions apart from parentage.
        action->setParent(this);
        action->setStatusTip(*e.hint ? tr(e.hint) : QString());
        if (*e.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
        if (e.handler)
            connectCommand(action, &QAction::triggered, e.handler);
    }
    // Checkable so that ShowTimeSendState can show the state as a tick.
    item("ConstantTimeSend1")->setCheckable(true);
    // Needs both the File menu and the Exit item, so it has to follow the loop. A chosen path goes
    // through OpenFiles, as dropped files do.
    new TRecentFilesMenu(this, menus.value(QStringLiteral("File1")), item("FileExitItem"),
                         [this](const QString &path) { OpenFiles({path}); });
    // The list is made anew each time the menu opens, so nothing has to keep it up to date when
    // windows open, close or change their titles. m_windowMenu was set in the loop by the Window1
    // row.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TMainForm::rebuildWindowList);
}

// Appends a button at the end of SpeedPanel, so the order of the calls is the order on screen.
// SpeedPanel and its layout must exist before the first call.
QToolButton *TMainForm::addSpeedButton(const char *name, const QString &hint, const char *glyph,
                                       void (TMainForm::*handler)())
{
    auto *button = new QToolButton(SpeedPanel);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(Icons::Glyph(QString::fromLatin1(glyph)));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(shortHint(hint));
    // Not drawn, as the style is icon only, but it gives the button a name for assistive tools.
    button->setText(shortHint(hint));
    // The whole hint is kept with the button because the tooltip has lost the part after the bar;
    // eventFilter takes the status text from here.
    button->setProperty("hint", hint);
    // Tool buttons here have no action with a status tip, so their hints come from the Enter and
    // Leave events that this filter sees.
    button->installEventFilter(this);
    connectCommand(button, &QToolButton::clicked, handler);
    SpeedPanel->layout()->addWidget(button);
    return button;
}

// The buttons share their handlers with the menu items, so a command behaves the same from either
// place; only the names, icons and hints are given here.
void TMainForm::buildSpeedPanel()
{
    SpeedPanel = new QWidget(this);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    auto *row = new QHBoxLayout(SpeedPanel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    // Adds 8 pixels at the current end of the row, which is why it is called between the buttons
    // it sets apart.
    auto gap = [row] { row->addSpacing(8); };

    addSpeedButton("OpenBtn", tr("Open|"), "open", &TMainForm::FileOpenItemClick);
    addSpeedButton("SaveBtn", tr("Save|"), "save", &TMainForm::FileSaveItemClick);
    addSpeedButton("SpeedButton9", tr("Print"), "print", &TMainForm::Print1Click);
    gap();
    addSpeedButton("CutBtn", tr("Cut|"), "cut", &TMainForm::CutItemClick);
    addSpeedButton("CopyBtn", tr("Copy|"), "copy", &TMainForm::CopyItemClick);
    addSpeedButton("PasteBtn", tr("Paste|"), "paste", &TMainForm::PasteItemClick);
    addSpeedButton("SpeedButton8", tr("Paste Add"), "pasteadd", &TMainForm::PasteAdd1Click);
    gap();
    addSpeedButton("ExitBtn", tr("Exit|"), "exit", &TMainForm::FileExitItemClick);
    gap();
    addSpeedButton("SpeedButton2", tr("Send Message"), "send", &TMainForm::SendMessage1Click);
    addSpeedButton("SpeedButton1", tr("Activate Message"), "activate", &TMainForm::ActivateMessage1Click);
    gap();
    addSpeedButton("SpeedButton3", tr("Add Block(s)"), "addblock", &TMainForm::SpeedButton3Click);
    addSpeedButton("SpeedButton4", tr("Insert Block"), "insertblock", &TMainForm::SpeedButton4Click);
    addSpeedButton("SpeedButton5", tr("Edit Block"), "editblock", &TMainForm::SpeedButton5Click);
    addSpeedButton("SpeedButton6", tr("Delete Block(s)"), "deleteblocks", &TMainForm::SpeedButton6Click);
    gap();
    addSpeedButton("SpeedButton7", tr("Help"), "help", &TMainForm::Contents1Click);
    // Takes up the spare width, which keeps the buttons together on the left.
    row->addStretch(1);
}

void TMainForm::buildStatusPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 2, 2, 2);
    StatusLine = new QLabel(Panel1);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel2 = new QLabel(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setAlignment(Qt::AlignCenter);
    // Measured with the OFF text, the longer of the two in English, plus 24 pixels for frame and
    // margin. The fixed width keeps the neighbouring panels from moving when the state changes.
    Panel2->setFixedWidth(Panel2->fontMetrics().horizontalAdvance(tr("TimeSend is OFF")) + 24);
    RoutePanel = new QLabel(Panel1);
    RoutePanel->setObjectName(QStringLiteral("RoutePanel"));
    RoutePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    RoutePanel->setAlignment(Qt::AlignCenter);
    RoutePanel->setToolTip(tr("Where a send goes: Options > Communications Setup"));
    // Sized for an address with four three-digit parts. It is a minimum and not a fixed width, so
    // a longer route text can still widen the panel.
    RoutePanel->setMinimumWidth(RoutePanel->fontMetrics().horizontalAdvance(tr("TCP to 255.255.255.255")) + 24);
    // Only the status line stretches, so a wider window gives its extra room to the hints.
    row->addWidget(StatusLine, 1);
    row->addWidget(RoutePanel);
    row->addWidget(Panel2);
}

// Searches the whole tree of children at each call and gives null for an unknown name.
// UpdateMenuItems tests for that in its loop; calls with a name written out rely on the menu table
// holding it.
QAction *TMainForm::item(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name));
}

// Takes status tips for itself and uses activation, show and paint only as signals to start work;
// those three still go on to QMainWindow, which needs them.
bool TMainForm::event(QEvent *e)
{
    // Hints belong in StatusLine, not in a QStatusBar, so the event ends here. Qt sends an empty
    // tip when an item is left, and that clears the line.
    if (e->type() == QEvent::StatusTip) {
        ShowStatusHint(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    // Comes with every activation, also after each dialog; the CheckedPwd test in FormActivate
    // makes all but the first do nothing.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    // A window that is never activated (no window manager) still gets its start-up check.
    if (e->type() == QEvent::Show && !CheckedPwd)
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
    // Work that the first showing need not wait for comes right after its first frame.
    if (e->type() == QEvent::Paint && !m_painted) {
        // Set before the timer is queued, so later paints do not queue the work again. The zero
        // timer runs it from the event loop, after this paint event has been dealt with.
        m_painted = true;
        QTimer::singleShot(0, this, [] {
            Forms::EnsureForms();
            EnsureGlyphPictures();
        });
    }
    return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *e)
{
    // Only tool buttons are handled: entering one shows the long part of its hint, leaving it
    // clears the line.
    if (auto *button = qobject_cast<QToolButton *>(watched)) {
        if (e->type() == QEvent::Enter)
            ShowStatusHint(longHint(button->property("hint").toString()));
        else if (e->type() == QEvent::Leave)
            ShowStatusHint(QString());
    }
    // The event is passed on and not swallowed, so the button still lights up and shows its
    // tooltip.
    return QMainWindow::eventFilter(watched, e);
}

void TMainForm::ShowStatusHint(const QString &hint)
{
    StatusLine->setText(hint);
}

// Lists the documents in the order they were made, whichever was used last. The numbers in the
// Window menu, the closing order and the font refresh all rest on this, and a subwindow holding
// some other widget is left out.
QList<TMDIChild *> TMainForm::MDIChildren() const
{
    QList<TMDIChild *> children;
    for (QMdiSubWindow *sub : MDIArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *child = qobject_cast<TMDIChild *>(sub->widget()))
            children.append(child);
    return children;
}

int TMainForm::MDIChildCount() const
{
    return int(MDIChildren().size());
}

TMDIChild *TMainForm::ActiveMDIChild() const
{
    QMdiSubWindow *sub = MDIArea->activeSubWindow();
    if (!sub) {
        // With the frame itself inactive (a dialog in front) the last active child still counts.
        const auto list = MDIArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        // The history list ends with the window used last: windows A, B and C activated in the
        // order A, C, B give B. Null is left only when no window is open.
        sub = list.isEmpty() ? nullptr : list.last();
    }
    return sub ? qobject_cast<TMDIChild *>(sub->widget()) : nullptr;
}

// Keeps two cases apart: no value means that no message window is open, while an empty list is an
// open document without lines.
std::optional<QStringList> TMainForm::ActiveLines() const
{
    if (TMDIChild *child = ActiveMDIChild())
        return child->Lines();
    return std::nullopt;
}

// Compares addresses and never looks into child, so it gives null for a document that has closed
// in the meantime. The actions of the Window menu depend on that.
QMdiSubWindow *TMainForm::SubWindowOf(TMDIChild *child) const
{
    for (QMdiSubWindow *sub : MDIArea->subWindowList())
        if (sub->widget() == child)
            return sub;
    return nullptr;
}

// The single way a document gets its window: recovery, opening and File New all come here. It
// makes the document, gives its list the shared block menu, places it in a subwindow and activates
// it. The returned child belongs to that subwindow, so callers must not delete it.
TMDIChild *TMainForm::NewMessageWindow(const QString &caption)
{
    // A document opened from the command line comes before any dialog: its title bar takes the
    // program's picture only once that is set.
    Forms::PrepareDialogs();
    auto *child = new TMDIChild;
    child->setWindowTitle(caption);
    // With this policy a right click shows the actions added to the list. They are the same
    // objects as in the main menu, so one setEnabled call serves both places.
    child->MDIListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const char *name : BlockListMenu) {
        // Command entries are shared, but each separator is new and owned by child, so it goes
        // when the document does.
        QAction *a = name ? item(name) : new QAction(child);
        if (!name)
            a->setSeparator(true);
        child->MDIListBox->addAction(a);
    }
    // Worked out before the subwindow is added, so the count is that of the windows already there:
    // 0 for the first.
    const QRect place = MdiPlacement::ForNewWindow(MDIArea, MDIChildCount());
    QMdiSubWindow *sub = MDIArea->addSubWindow(child);
    // Closing deletes the subwindow and the document inside it, which is what sets off the menu
    // update connected below.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setGeometry(place);
    MdiPlacement::KeepFileNameInTitle(sub);
    // The signal comes while the subwindow is still being taken down; the zero timer puts the
    // count off until that is over, so the last window to close really leaves the commands
    // disabled.
    connect(sub, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &TMainForm::UpdateMenuItems); });
    sub->show();
    MDIArea->setActiveSubWindow(sub);
    UpdateMenuItems();
    return child;
}

// The one place that decides what is enabled. It only reads the current state and can be called at
// any time after construction; activation, focus changes, opening and closing all lead here.
void TMainForm::UpdateMenuItems()
{
    const bool any = MDIChildCount() > 0;
    for (const char *name : NeedsDocument)
        if (QAction *a = item(name))
            a->setEnabled(any);
    for (const char *name : ButtonsNeedingDocument)
        if (auto *b = findChild<QToolButton *>(QString::fromLatin1(name)))
            b->setEnabled(any);
    // These two depend on the sign's settings and not on an open document, so they stand apart
    // from the loops above.
    item("SetTimeonSign1")->setEnabled(TimeEnable);
    item("SetDateonSign1")->setEnabled(DateEnable);
    RoutePanel->setText(RouteDescription());
}

// Call it after TimeSendOn has changed. setChecked does not emit triggered, so showing the state
// does not run the command again. Starting a timer that already runs begins its five seconds anew.
void TMainForm::ShowTimeSendState()
{
    item("ConstantTimeSend1")->setChecked(TimeSendOn);
    Panel2->setText(TimeSendOn ? tr("TimeSend is ON") : tr("TimeSend is OFF"));
    if (TimeSendOn)
        Timer1->start();
    else
        Timer1->stop();
}

void TMainForm::rebuildWindowList()
{
    // Deleting an action also takes it out of the menu, so the old entries are gone before new
    // ones are added below the fixed items.
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const auto children = MDIChildren();
    // Returns before the separator is added, so with no windows open the menu does not end in a
    // stray line.
    if (children.isEmpty())
        return;
    // Kept in the same list as the entries, so that the next rebuild removes it too.
    m_windowListActions.append(m_windowMenu->addSeparator());
    TMDIChild *active = ActiveMDIChild();
    int n = 0;
    for (TMDIChild *child : children) {
        // Marked as the window's own title is, so a changed document is told apart here too.
        const QString mark = child->property(MdiPlacement::ChangedProperty).toBool() ? QStringLiteral("*") : QString();
        // The first window, changed, reads "&1 NONAME1.MSG*", with 1 as its access key. Title and
        // mark are filled in by one arg call, so a percent sign and digit in a file name are not
        // taken for a placeholder.
        QAction *a = m_windowMenu->addAction(QStringLiteral("&%1 %2%3").arg(++n).arg(child->windowTitle(), mark));
        a->setCheckable(true);
        a->setChecked(child == active);
        // The window is looked up again when the entry is chosen, because child may have closed
        // since the list was made.
        connect(a, &QAction::triggered, this, [this, child] {
            if (QMdiSubWindow *sub = SubWindowOf(child))
                MDIArea->setActiveSubWindow(sub);
        });
        m_windowListActions.append(a);
    }
}

// Runs the start-up sequence once: settings problem, password, recovery, start files. Each step
// may show a dialog, so it waits for a window that is on screen instead of running in the
// constructor.
void TMainForm::FormActivate()
{
    if (CheckedPwd)
        return;
    // Set before anything is shown: when the first box closes, the window is activated again and
    // would otherwise start the whole sequence a second time inside itself.
    CheckedPwd = true;
    if (const QString problem = SettingsReadProblem().trimmed(); !problem.isEmpty())
        DialogSeam::Error(this, problem);
    LoadPassword();
    // A refused password ends here, before any document is recovered or opened and before Timer2
    // can bring up the tip.
    if (!CheckPassword()) {
        // Handles the events still waiting before the window is closed.
        QCoreApplication::processEvents();
        close();
        return;
    }
    // Recovered documents come before the start files, so their windows are the older ones in
    // creation order.
    TMDIChild::OfferRecovery(this, [this](const QString &caption) { return NewMessageWindow(caption); });
    Timer2->start();
    // Takes the list and leaves the member empty, so the files are handed over once.
    OpenFiles(std::exchange(m_startFiles, {}));
}

void TMainForm::EndBySignal(int signalNumber)
{
    // What a close keeps, without asking anyone: the settings, and the unsaved documents as
    // recovery copies that the next start offers back.
    TMDIChild::KeepRecoveryCopiesNow(MDIChildren());
    QString error;
    // A failure is only printed, since a box would wait for an answer that nobody may be there to
    // give. EndBy comes last, after both the copies and the settings have been dealt with.
    if (!SaveSettingsAtExit(&error))
        std::fprintf(stderr, "velmar: %s\n", qPrintable(error));
    EndSignals::EndBy(signalNumber);
}

void TMainForm::LoadPassword()
{
    Passwords::LoadPassword();
}

bool TMainForm::CheckPassword()
{
    // The first paint may not have happened yet, and the password dialog needs what EnsureForms
    // sets up. With no password required that work is left until after the first frame.
    if (Passwords::Required())
        Forms::EnsureForms();
    return TPasswordDlg::CheckPassword(this);
}

// Settings are written first, so they are kept even if a document then refuses to close. A failed
// write is shown but does not stop the closing.
void TMainForm::closeEvent(QCloseEvent *e)
{
    QString error;
    if (!SaveSettingsAtExit(&error))
        DialogSeam::Error(this, error);
    const auto children = MDIChildren();
    // Newest first: windows made as 1, 2, 3 close as 3, 2, 1. The list was taken beforehand, so
    // closing does not disturb the loop. If 2 refuses, 3 is already closed and 1 is never asked.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QMdiSubWindow *sub = SubWindowOf(*it);
        if (sub && !sub->close()) {
            // Only a save that failed keeps a window open; then the program stays too.
            e->ignore();
            return;
        }
    }
    e->accept();
}

void TMainForm::Timer2Timer()
{
    // Stopped before the tip opens, because exec() runs an event loop of its own in which the
    // timer would fire again every 100 milliseconds.
    Timer2->stop();
    // The tip may come before the first paint has set up what dialogs need, so this is asked for
    // here as well.
    Forms::EnsureForms();
    if (StartTipFlag && dlgStartupTip)
        dlgStartupTip->exec();
}

void TMainForm::Timer1Timer()
{
    TimeSend->Tick();
}

// File commands.

void TMainForm::FileNewItemClick()
{
    // The number is the count of open windows plus one, with opened files counted too: two windows
    // open give NONAME3.MSG.
    NewMessageWindow(QStringLiteral("NONAME%1.MSG").arg(MDIChildCount() + 1));
}

void TMainForm::OpenFiles(const QStringList &paths)
{
    // OpenFile gets the making of a window as a callback, so the document code needs to know
    // nothing of placement, menus or the MDI area.
    for (const QString &path : paths)
        TMDIChild::OpenFile(this, path, [this](const QString &caption) { return NewMessageWindow(caption); });
}

void TMainForm::dragEnterEvent(QDragEnterEvent *e)
{
    // Accepted when at least one message file is among the dragged data; if there is none the drag
    // is not accepted and no drop follows.
    if (!TMDIChild::MessageFilesIn(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *e)
{
    const QStringList files = TMDIChild::MessageFilesIn(e->mimeData());
    if (files.isEmpty())
        return;
    e->acceptProposedAction();
    // The drop ends before the windows open, so a message about a file does not hold the drag.
    QTimer::singleShot(0, this, [this, files] { OpenFiles(files); });
}

void TMainForm::FileOpenItemClick()
{
    TMDIChild::FileOpen(this, [this](const QString &caption) { return NewMessageWindow(caption); });
}

void TMainForm::FileCloseItemClick()
{
    // Closes the surrounding subwindow and not the child, so that the document is asked and the
    // frame around it goes away with it.
    onActive([this](TMDIChild *child) { SubWindowOf(child)->close(); });
}

void TMainForm::FileSaveItemClick()
{
    onActive(&TMDIChild::SaveTheFile);
}

void TMainForm::FileSaveAsItemClick()
{
    onActive(&TMDIChild::SaveAs);
}

void TMainForm::Print1Click()
{
    // An instance can turn out empty, which Forms::InstallSending allows for too, so it is tested
    // before use.
    if (PrintForm)
        PrintForm->PrintMessage(this, ActiveMDIChild());
}

void TMainForm::PrinterSetup1Click()
{
    if (PrintForm)
        PrintForm->PrinterSetup(this);
}

void TMainForm::FileExitItemClick()
{
    // Goes through closeEvent, so Exit saves the settings and closes the documents just as the
    // close box does.
    close();
}

// Edit commands.

void TMainForm::CutItemClick()
{
    onActive(&TMDIChild::CutLines);
}

void TMainForm::CopyItemClick()
{
    onActive(&TMDIChild::CopyItemCommon);
}

void TMainForm::PasteItemClick()
{
    onActive(&TMDIChild::PasteLines);
}

void TMainForm::PasteAdd1Click()
{
    onActive(&TMDIChild::PasteAddLines);
}

// Block commands.

void TMainForm::SpeedButton3Click()
{
    // Reached from the menu item AddBlock1, from the speed button and from the block list's own
    // menu; the three neighbours below are shared in the same way.
    onActive(&TMDIChild::AddBlocks);
}

void TMainForm::SpeedButton4Click()
{
    onActive(&TMDIChild::InsertBlock);
}

void TMainForm::SpeedButton5Click()
{
    onActive(&TMDIChild::EditBlock);
}

void TMainForm::SpeedButton6Click()
{
    onActive(&TMDIChild::DeleteBlocks);
}

// Message commands.

void TMainForm::SendMessage1Click()
{
    // Send stays enabled with no document open, so ActiveLines may hand over no value here.
    TSigdlg::SendMessage(this, ActiveLines());
}

void TMainForm::ActivateMessage1Click()
{
    TSigdlg::ActivateMessage(this);
}

void TMainForm::PreviewMessage1Click()
{
    TRunf::PreviewMessage(ActiveLines());
}

void TMainForm::PreCheckMessage1Click()
{
    onActive(&TMDIChild::PreCheckMessage);
}

void TMainForm::CharacterCount1Click()
{
    onActive(&TMDIChild::CountCharacters);
}

void TMainForm::SetTimeonSign1Click()
{
    TTimeDlg1::SetTimeOnSign(this);
}

void TMainForm::SetDateonSign1Click()
{
    TDateDlg1::SetDateOnSign(this);
}

void TMainForm::SetScrollSpeedonSign1Click()
{
    TScrDlg::SetScrollSpeedOnSign(this);
}

void TMainForm::SetFlashRateonSign1Click()
{
    TFshdlg::SetFlashRateOnSign(this);
}

// Options.

void TMainForm::Font1Click()
{
    // All message windows are passed, not just the active one, because the font is common to them
    // and each has to be redrawn.
    TFontDialog::Of(this)->Font1Click(MDIChildren());
}

void TMainForm::Environment1Click()
{
    if (EnvDlg)
        EnvDlg->exec();
}

void TMainForm::CommunicationsSetup1Click()
{
    TComDlg::CommunicationsSetup(this);
}

void TMainForm::SignConfiguration1Click()
{
    // The configuration opens only after the support password has been given; Cancel makes Ask
    // return false and nothing further happens.
    if (TGetPassDlg::Ask(this))
        TConfigDialog::ConfigureSign(this);
}

void TMainForm::ChangePassword1Click()
{
    TPassChgDlg::ChangePassword(this);
}

void TMainForm::ConstantTimeSend1Click()
{
    TimeSend->Toggle();
}

void TMainForm::SignRefreshSpeed1Click()
{
    TChangeRefreshDialog::ChangeRefreshSpeed(this);
}

// Tools, Static and Numeric.

void TMainForm::Scheduler1Click()
{
    SchedulerDlg->exec();
}

void TMainForm::TerminalDebug1Click()
{
    TTermAst::Open(this);
}

void TMainForm::BatchSendEditor1Click()
{
    batchs->exec();
}

void TMainForm::TerminalWindow1Click()
{
    TTermWin::Open(this);
}

void TMainForm::Static1Click()
{
    // Runs straight from the menu bar, as Static has no drop-down of its own.
    if (StaticDialog)
        StaticDialog->exec();
}

void TMainForm::Numeric1Click()
{
    if (NumericDlg)
        NumericDlg->exec();
}

void TMainForm::ProgrammableRate1Click()
{
    if (ProgRateDialog)
        ProgRateDialog->exec();
}

// Window commands.

void TMainForm::WindowCascadeItemClick()
{
    MDIArea->cascadeSubWindows();
}

void TMainForm::WindowTileItemClick()
{
    MDIArea->tileSubWindows();
}

void TMainForm::WindowArrangeItemClick()
{
    // Minimized windows line up along the bottom of the frame.
    int x = 0;
    // Positions are relative to the viewport, the parent of the subwindows. Two minimized windows
    // of 160 by 30 in a viewport 600 high go to (0, 570) and (160, 570); windows that are not
    // minimized take up no place in the row.
    for (QMdiSubWindow *sub : MDIArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        sub->move(x, MDIArea->viewport()->height() - size.height());
        x += size.width();
    }
}

void TMainForm::WindowMinimizeItemClick()
{
    // The list is taken once, before minimizing changes which window is active, and is walked from
    // the newest window to the oldest.
    const auto subs = MDIArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        (*it)->showMinimized();
}

// Help.

void TMainForm::Contents1Click()
{
    Help::ShowTopic(HelpTopics::Contents, this);
}

void TMainForm::HelpAboutItemClick()
{
    if (AboutBox)
        AboutBox->exec();
}

void TMainForm::StartupTip1Click()
{
    // Does not look at StartTipFlag, so an operator who has turned the tip off can still open it
    // here and tick the box again.
    if (dlgStartupTip)
        dlgStartupTip->exec();
}
