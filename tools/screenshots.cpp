// SPDX-License-Identifier: MIT
// Pictures of every window of the program, for looking at them: the main window and each dialog,
// in the states worth seeing. Each window is shown off screen, drawn into a PNG, and checked for
// text that does not fit its control, controls outside their parent, a dialog that can be resized
// or changes size from one state to the next, a window without the program's icon, Tab that goes
// against the reading order, Tab into a group of option buttons anywhere but the one set, dialog
// buttons of mixed looks.
//
// Usage: velmar-screenshots OUTDIR   (run under QT_SCALE_FACTOR=2 for the double-scale pictures;
//                                     scripts/screenshots does both)
//
// A new window gets its line in Shots below. Nothing is sent and no settings file is written: the
// settings folder is a temporary one, and the transmission window is shown without a transmission.

#include "app/fontdialog.h"
#include "app/forms.h"
#include "app/mainform.h"
#include "automation/batchs.h"
#include "comm/comdlg.h"
#include "comm/commstat1.h"
#include "core/batchsend.h"
#include "core/blockinfo.h"
#include "core/iplist.h"
#include "core/programobjects.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/translations.h"
#include "displays/staticdialog.h"
#include "documents/blockdialog.h"
#include "documents/mdichild.h"
#include "documents/printersetupdialog.h"
#include "documents/printform.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"
#include "gui/guiobjects.h"
#include "gui/help.h"
#include "gui/helpviewer.h"
#include "terminal/terminalview.h"
#include "terminal/termwin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

using namespace ZarnGlob;

namespace {

struct Shot {
    const char *file;                         // picture name, without scale and extension
    const char *window;                       // objectName of the window: "MainForm" or a dialog
    std::function<void(TMainForm &)> prepare; // puts the window into the state to see; may be empty
    const char *part = nullptr;               // objectName of one control to picture up close
};

void twoDocuments(TMainForm &form)
{
    TMDIChild *first = form.NewMessageWindow(QStringLiteral("NONAME1.MSG"));
    first->SetLines({QStringLiteral("Scroll, Wide, \\Welcome to the spring fair\\"),
                     QStringLiteral("Pause for 4 seconds."),
                     QStringLiteral("Jump, Centered, Freeze, \\Open daily 9 - 5\\")});
    TMDIChild *second =
        form.NewMessageWindow(QDir::cleanPath(QDir::homePath() + "/messages/lobby/announcements.msg"));
    second->SetLines({QStringLiteral("Comment, \"morning loop\""),
                      QStringLiteral("Scroll, \\Good morning |TIME|\\"),
                      QStringLiteral("Wipe, Flashing, \\Doors close at 6 pm\\")});
    second->MDIListBox->setCurrentRow(1); // a chosen line, as the list commands see it
}

void blockKind(int kind, const QString &text)
{
    TBlockInfo b;
    b.Kind = kind;
    b.Wide = true;
    b.PauseSeconds = 10;
    b.Text = text;
    BlockDialog->Fill(b);
    BlockDialog->setWindowTitle(QStringLiteral("Add New Block(s)"));
}

// Files for the windows that open one, in the temporary settings folder.
QString sampleFile(const QString &name)
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/samples");
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

void scheduleFile()
{
    TScheduleTable table;
    Schedule::EmptyAll(table);
    table[0] = {12, 24, 26, 9, 30, 5};
    table[1] = {Schedule::Marker, 0, 0, 7, 0, 1};
    table[2] = {1, 1, 27, 0, 0, 12};
    const QString path = sampleFile(QStringLiteral("lobby.sct"));
    Schedule::Write(path, table);
    DialogSeam::QueueFileName(path);
}

void batchFile()
{
    const QString folder = QDir::cleanPath(QDir::homePath() + "/messages/lobby");
    QStringList lines;
    for (int i = 1; i <= 3; ++i)
        lines << BatchSend::ToString({folder + QStringLiteral("/announcement%1.msg").arg(i), i, 10 + i});
    const QString path =
        sampleFile(QStringLiteral("morning-announcements-for-every-sign-in-the-east-wing-lobby.bsd"));
    BatchSend::Write(path, lines);
    DialogSeam::QueueFileName(path);
}

// Options > Font opens the dialog on the display font and colour of the settings.
void fontDialog(TMainForm &form, int color)
{
    TFontDialog *dialog = TFontDialog::Of(&form);
    dialog->SetChosenFont(DisplayFont);
    dialog->SetChosenColor(color);
}

void staticLines(int count)
{
    StaticDialog->SetLineCount(count);
    for (int k = 0; k < count; ++k)
        StaticDialog->Edits[size_t(k)]->setText(QStringLiteral("Gate %1 boarding").arg(k + 1));
}

// One line per window state. The windows are those the main window and Forms::CreateForms make.
const Shot Shots[] = {
    {"mainform-empty", "MainForm", nullptr},
    {"mainform-two-documents", "MainForm", twoDocuments},
    {"mainform-toolbar", "MainForm", twoDocuments, "SpeedPanel"},
    {"blockdialog-scroll", "BlockDialog", [](TMainForm &) { blockKind(btScroll, QString(100, u'W')); }},
    {"blockdialog-jump", "BlockDialog", [](TMainForm &) { blockKind(btJump, QStringLiteral("Open daily")); }},
    {"blockdialog-pause", "BlockDialog", [](TMainForm &) { blockKind(btPause, QString()); }},
    {"blockdialog-comment", "BlockDialog", [](TMainForm &) { blockKind(btComment, QStringLiteral("note")); }},
    {"comdlg-serial", "ComDlg", [](TMainForm &) { CommPort = 1; }},
    {"comdlg-ip", "ComDlg",
     [](TMainForm &) {
         CommPort = 10;
         IPList = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")};
     }},
    {"sigdlg", "Sigdlg", nullptr},
    {"runf", "Runf", [](TMainForm &) { PreviewLines = {QStringLiteral("Scroll, \\Hello\\")}; }},
    {"commstat1", "CommStat1", nullptr},
    {"commstat1-ip", "CommStat1",
     [](TMainForm &) {
         CommStat1->Label2->setText(QStringLiteral("IP #2 - 127.0.0.2"));
         CommStat1->Label3->setText(QStringLiteral("1500 of 3000 bytes sent"));
         CommStat1->ProgressBar1->setValue(50);
     }},
    {"numericdlg", "NumericDlg", nullptr},
    {"staticdialog-1-line", "StaticDialog", [](TMainForm &) { staticLines(1); }},
    {"staticdialog-12-lines", "StaticDialog", [](TMainForm &) { staticLines(12); }},
    {"staticdialog-24-lines", "StaticDialog", [](TMainForm &) { staticLines(24); }},
    {"progratedialog", "ProgRateDialog", nullptr},
    {"passworddlg", "PasswordDlg", nullptr},
    {"passchgdlg", "PassChgDlg", nullptr},
    {"getpassdlg", "GetPassDlg", nullptr},
    {"timedlg1", "TimeDlg1", nullptr},
    {"datedlg1", "DateDlg1", nullptr},
    {"scrdlg", "ScrDlg", nullptr},
    {"fshdlg", "Fshdlg", nullptr},
    {"configdialog", "ConfigDialog", nullptr},
    {"changerefreshdialog", "ChangeRefreshDialog", nullptr},
    // Without a file the scheduler closes at once: there is no such state to see.
    {"schedulerdlg-new-file", "SchedulerDlg",
     [](TMainForm &) { DialogSeam::QueueFileName(sampleFile(QStringLiteral("new.sct"))); }},
    {"schedulerdlg-file", "SchedulerDlg", [](TMainForm &) { scheduleFile(); }},
    {"batchs-no-file", "batchs", nullptr},
    {"batchs-file", "batchs", [](TMainForm &) { batchFile(); }},
    {"printform", "PrintForm",
     [](TMainForm &) {
         PrintForm->Label2->setText(QDir::cleanPath(QDir::homePath() + "/messages/lobby/announcements.msg"));
     }},
    {"printersetupdialog", "PrinterSetupDialog1",
     [](TMainForm &form) { new TPrinterSetupDialog(PrintForm->Printer(), &form); }},
    {"pservdlg", "PServDlg", nullptr},
    {"termast", "TermAst", nullptr},
    {"termwin", "TermWin", nullptr},
    {"termwin-session", "TermWin",
     [](TMainForm &) {
         TermWin->Term->Receive(QByteArrayLiteral("SIGN 01 READY\r\n"));
         for (char c : QByteArray("STATUS"))
             TermWin->Term->Echo(c);
     }},
    {"envdlg", "EnvDlg", nullptr},
    {"dlgstartuptip", "dlgStartupTip", nullptr},
    {"aboutbox", "AboutBox", nullptr},
    {"fontdialog", "FontDialog1", [](TMainForm &form) { fontDialog(form, FontColor); }},
    {"fontdialog-red", "FontDialog1", [](TMainForm &form) { fontDialog(form, 0x0000ff); }},
    {"helpviewer-contents", "HelpViewer", [](TMainForm &form) { Help::ShowTopic(2, &form); }},
    {"helpviewer-topic", "HelpViewer", [](TMainForm &form) { Help::ShowTopic(Tbatchs::HelpContext, &form); }},
    {"helpviewer-search", "HelpViewer",
     [](TMainForm &form) {
         Help::ShowTopic(2, &form);
         THelpViewer::Current()->SearchEdit->setText(QStringLiteral("address"));
         THelpViewer::Current()->SearchBtnClick();
     }},
};

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xc6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Link, QColor(0x7a, 0xb4, 0xf0));
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

constexpr QSize Screen(960, 540);
constexpr int TitleBar = 30;

QString describe(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        text = g->title();
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(), text.left(40));
}

// Text that does not fit its control, controls that stick out of the widget holding them, a
// dialog that the operator can resize, and a window without the program's icon.
QStringList problems(QWidget *window)
{
    QStringList found;
    if (qobject_cast<QDialog *>(window) && window->minimumSize() != window->maximumSize())
        found << QStringLiteral("can be resized (from %1 x %2)")
                     .arg(window->minimumWidth())
                     .arg(window->minimumHeight());
    // The smallest screen we mean to serve: 1920 x 1080 at double scale, with room for the title
    // bar a window manager puts above the window. The main window is maximised there, so it must
    // be able to shrink to the screen, or the window manager pushes it aside.
    const QSize size = qobject_cast<QDialog *>(window)
                           ? window->frameGeometry().size().expandedTo(window->size() + QSize(0, TitleBar))
                           : window->minimumSizeHint().expandedTo(window->minimumSize()) + QSize(0, TitleBar);
    if (size.width() > Screen.width() || size.height() > Screen.height())
        found << QStringLiteral("needs %1 x %2 with its title bar, more than a %3 x %4 screen")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(Screen.width())
                     .arg(Screen.height());
    if (QApplication::windowIcon().isNull() ||
        window->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
        found << QStringLiteral("does not show the program's icon");
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        QWidget *parent = w->parentWidget();
        const bool own =
            qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w);
        if (!own || qobject_cast<QMdiSubWindow *>(parent) || !parent->inherits("QWidget"))
            continue;
        // Pieces of composite widgets (spin boxes, scroll bars, title bars) are theirs to place.
        const bool plainHolder = parent == window || parent->inherits("QGroupBox") ||
                                 parent->objectName() == QLatin1String(DialogButtons::BoxName) ||
                                 parent->metaObject()->className() == QByteArray("QWidget");
        if (!plainHolder)
            continue;
        if (!parent->rect().contains(w->geometry()))
            found << QStringLiteral("%1 lies outside its parent").arg(describe(w));
        const QSize hint = w->minimumSizeHint();
        int needHeight = hint.height();
        if (auto *l = qobject_cast<QLabel *>(w); l && l->wordWrap())
            needHeight = l->heightForWidth(l->width());
        else if (hint.width() > w->width())
            found << QStringLiteral("%1 needs %2 px wide, has %3")
                         .arg(describe(w))
                         .arg(hint.width())
                         .arg(w->width());
        if (needHeight > w->height())
            found << QStringLiteral("%1 needs %2 px high, has %3")
                         .arg(describe(w))
                         .arg(needHeight)
                         .arg(w->height());
    }
    return found;
}

// b comes after a for the eye: on a lower row, further right on the same row, or at the top of
// a column to the right.
bool readsAfter(const QRect &a, const QRect &b)
{
    const int slack = 4;
    const bool below = b.top() >= a.bottom() - slack;
    const bool sameRow = qAbs(a.center().y() - b.center().y()) < qMin(a.height(), b.height()) / 2 + slack;
    const bool columnRight = b.left() >= a.right() - slack;
    return below || (sameRow && b.left() >= a.left()) || columnRight;
}

// The order Tab visits a dialog's controls in, from the first, as the operator's keys get it.
QList<QWidget *> tabWalk(QWidget *window)
{
    QList<QWidget *> walk;
    auto takesTab = [window](QWidget *w) {
        return w != window && w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
    };
    QWidget *first = window->nextInFocusChain();
    while (first != window && !takesTab(first))
        first = first->nextInFocusChain();
    if (first == window)
        return walk;
    first->setFocus(Qt::TabFocusReason);
    for (QWidget *at = first; walk.size() < 80;) {
        walk.append(at);
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget *next = window->focusWidget();
        if (next == at) { // a control that types its Tab (a text area): go on past it
            next = at->nextInFocusChain();
            while (next != at && !takesTab(next))
                next = next->nextInFocusChain();
            next->setFocus(Qt::TabFocusReason);
        }
        if (!next || next == first)
            break;
        at = next;
    }
    return walk;
}

// Tab that jumps back against the reading order, and a group of option buttons that Tab enters anywhere but at the one set.
QStringList keyboardProblems(QWidget *window)
{
    QStringList found;
    if (!qobject_cast<QDialog *>(window))
        return found;
    const QList<QWidget *> walk = tabWalk(window);
    auto place = [window](QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    // The round closes with one jump back, from the control read last to the one read first.
    QStringList backward;
    for (qsizetype i = 0; walk.size() > 1 && i < walk.size(); ++i) {
        QWidget *a = walk[i];
        QWidget *b = walk[(i + 1) % walk.size()];
        if (!readsAfter(place(a), place(b)))
            backward << QStringLiteral("Tab goes back from %1 to %2").arg(describe(a), describe(b));
    }
    if (backward.size() > 1)
        found << backward;
    for (QWidget *w : walk) {
        auto *radio = qobject_cast<QAbstractButton *>(w);
        if (!radio || !radio->autoExclusive() || radio->isChecked())
            continue;
        const QList<QAbstractButton *> group =
            radio->group() ? radio->group()->buttons() : radio->parentWidget()->findChildren<QAbstractButton *>();
        for (QAbstractButton *other : group)
            if (other != radio && other->autoExclusive() && other->isChecked())
                found << QStringLiteral("Tab reaches %1, not the set %2").arg(describe(radio), describe(other));
    }
    return found;
}

// Buttons of one look in every dialog: words without pictures, and a closing row that does not
// stretch its buttons across the dialog and keeps them at its right end.
QStringList buttonProblems(QWidget *window)
{
    QStringList found;
    if (!qobject_cast<QDialog *>(window))
        return found;
    for (auto *b : window->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(window) || b->window() != window)
            continue;
        if (!b->icon().isNull())
            found << QStringLiteral("%1 shows a picture").arg(describe(b));
        if (b->parentWidget()->objectName() == QLatin1String(DialogButtons::BoxName) &&
            b->width() > b->sizeHint().width() * 3 / 2 + 8)
            found << QStringLiteral("%1 is stretched to %2 px").arg(describe(b)).arg(b->width());
    }
    for (auto *row : window->findChildren<QWidget *>(QLatin1String(DialogButtons::BoxName))) {
        if (row->isVisibleTo(window) && row->width() - 1 - row->childrenRect().right() > 2)
            found << QStringLiteral("the buttons of %1 do not end at the right of their row")
                         .arg(describe(row->findChild<QPushButton *>()));
    }
    return found;
}

QWidget *windowNamed(TMainForm &form, const char *name)
{
    if (form.objectName() == QLatin1String(name))
        return &form;
    return form.findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The off-screen platform says this for every window; it tells nothing about the windows.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.contains(QLatin1String("propagateSizeHints")) &&
            !message.contains(QLatin1String("does not support raise()")))
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
    QApplication app(argc, argv);
    // VELMAR_SCREENSHOT_PALETTE=dark: the windows as a dark desktop shows them.
    if (qEnvironmentVariable("VELMAR_SCREENSHOT_PALETTE") == u"dark")
        QApplication::setPalette(darkPalette());
    // VELMAR_SCREENSHOT_FONT=POINTS: the windows with a desktop's larger font.
    if (const double points = qEnvironmentVariable("VELMAR_SCREENSHOT_FONT").toDouble(); points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    // The windows in the language of the locale, as an operator there sees them.
    Translations::Install();
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmar-screenshots OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    const QString suffix = QStringLiteral("@%1x.png").arg(scale);
    DialogSeam::SetUnattended(true);

    int failures = 0;
    // A window keeps one size in every state: controls do not move under the operator's mouse.
    std::map<QByteArray, std::pair<QSize, const char *>> sizes;
    for (const Shot &shot : Shots) {
        auto form = std::make_unique<TMainForm>();
        Forms::CreateForms(form.get());
        StartTipFlag = false;
        form->resize(1024, 700);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) {
            std::fprintf(stderr, "%s: the main window was not shown\n", shot.file);
            ++failures;
        }
        if (shot.prepare)
            shot.prepare(*form);
        // Some windows (the font dialog, the help viewer) are made on first use, by prepare.
        QWidget *window = windowNamed(*form, shot.window);
        if (!window) {
            std::fprintf(stderr, "%s: no window named %s\n", shot.file, shot.window);
            ++failures;
            Forms::DestroyForms();
            continue;
        }
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "%s: %s was not shown\n", shot.file, shot.window);
            ++failures;
        }
        QTest::qWait(50);
        const QString file = QDir(out).filePath(QLatin1String(shot.file) + suffix);
        QWidget *pictured = shot.part ? window->findChild<QWidget *>(QLatin1String(shot.part)) : window;
        if (!pictured || !pictured->grab().save(file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", shot.file, qPrintable(file));
            ++failures;
        }
        const auto [known, inserted] = sizes.try_emplace(shot.window, window->size(), shot.file);
        if (!inserted && known->second.first != window->size()) {
            std::fprintf(stderr, "%s: is %d x %d, in %s it was %d x %d\n", shot.file, window->width(),
                         window->height(), known->second.second, known->second.first.width(),
                         known->second.first.height());
            ++failures;
        }
        for (const QString &p : problems(window) + keyboardProblems(window) + buttonProblems(window)) {
            std::fprintf(stderr, "%s: %s\n", shot.file, qPrintable(p));
            ++failures;
        }
        window->hide();
        for (TMDIChild *child : form->MDIChildren())
            child->hasChanged = false;
        form->MDIArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::DestroyForms();
        form.reset();
        std::printf("%s\n", qPrintable(file));
    }
    return failures == 0 ? 0 : 1;
}
