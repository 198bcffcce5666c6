// SPDX-License-Identifier: MIT
#include "helptopics.h"

#include <QCoreApplication>
#include <QUrl>

namespace HelpTopics {

// Ties together help context numbers, topic pages, window names and titles, all held in one table
// built at the first call and then kept. A number leads to a page URL through PageOf, a window's
// objectName to a number through ContextOfWindow, and a URL back to a title through TitleOf. The
// lookups scan from the top and stop at the first match, so a number, page or window name entered
// twice would be found only in its earlier row. A miss gives 0 or an empty string, so 0 cannot
// serve as a topic's number.
const QList<Topic> &Table()
{
    // The titles are the pages' own; the help test holds them to the pages.
    static const QList<Topic> table = {
        {Contents, "contents.html", QT_TRANSLATE_NOOP("HelpTopics", "Contents"), {}},
        {10, "about.html", QT_TRANSLATE_NOOP("HelpTopics", "About"), {"AboutBox"}},
        {12, "startup-tip.html", QT_TRANSLATE_NOOP("HelpTopics", "Startup Tip"), {"dlgStartupTip"}},
        {14, "font.html", QT_TRANSLATE_NOOP("HelpTopics", "Font"), {"FontDialog1"}},
        {16,
         "passwords.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Passwords"),
         {"PasswordDlg", "PassChgDlg", "GetPassDlg"}},
        {20, "block-editor.html", QT_TRANSLATE_NOOP("HelpTopics", "Block Editor"), {"BlockDialog"}},
        {24,
         "printing.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Printing a Message"),
         {"PrintForm", "PrintDialog1", "PrinterSetupDialog1"}},
        {29, "address-and-message.html", QT_TRANSLATE_NOOP("HelpTopics", "Select Address and Message"), {}},
        {31, "sending-problems.html", QT_TRANSLATE_NOOP("HelpTopics", "When a send fails"), {"CommStat1"}},
        {33, "preview.html", QT_TRANSLATE_NOOP("HelpTopics", "Preview Message"), {"Runf"}},
        {35, "set-time.html", QT_TRANSLATE_NOOP("HelpTopics", "Set Time On Sign"), {}},
        {37, "set-date.html", QT_TRANSLATE_NOOP("HelpTopics", "Set Date On Sign"), {}},
        {39, "scroll-speed.html", QT_TRANSLATE_NOOP("HelpTopics", "Select Sign & Scroll Speed"), {}},
        {41, "flash-rate.html", QT_TRANSLATE_NOOP("HelpTopics", "Enter Sign Address & Flash Rate"), {}},
        {45, "environment.html", QT_TRANSLATE_NOOP("HelpTopics", "Environment"), {}},
        {47, "communications-setup.html", QT_TRANSLATE_NOOP("HelpTopics", "Communications Setup"), {}},
        {49,
         "network-printer.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Send Through Network Printer"),
         {"PServDlg"}},
        {52, "batch-send-editor.html", QT_TRANSLATE_NOOP("HelpTopics", "Batch Send Editor"), {}},
        {55,
         "sign-configuration.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Sign Configuration"),
         {"ConfigDialog"}},
        {57,
         "sign-refresh-speed.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Sign Refresh Speed"),
         {"ChangeRefreshDialog"}},
        {59, "constant-time-send.html", QT_TRANSLATE_NOOP("HelpTopics", "Constant Time Send"), {}},
        {61,
         "static-message.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Send A Static Message"),
         {"StaticDialog"}},
        {63,
         "numeric-message.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Send A Numeric Message"),
         {"NumericDlg"}},
        {65,
         "programmable-rate.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Programmable Rate Counter"),
         {"ProgRateDialog"}},
        {67, "scheduler.html", QT_TRANSLATE_NOOP("HelpTopics", "Scheduling Messages"), {"SchedulerDlg"}},
        {71,
         "terminal-tools.html",
         QT_TRANSLATE_NOOP("HelpTopics", "Terminal Assist and the terminal window"),
         {"TermAst", "TermWin"}},
    };
    return table;
}

// The ":/" spelling is the one QDir and QFile open; UrlOf spells the same folder as a URL for the
// text browser. The two must change together.
QString ResourceFolder()
{
    return QStringLiteral(":/help");
}

QString UrlOf(const QString &page)
{
    return QStringLiteral("qrc:/help/") + page;
}

// For example, 16 gives "qrc:/help/passwords.html", while 17 has no row and gives an empty string.
QString PageOf(int context)
{
    for (const Topic &t : Table())
        if (t.context == context)
            return UrlOf(QString::fromLatin1(t.page));
    return {};
}

int ContextOfWindow(const QString &objectName)
{
    // A window that was given no name cannot be told from others like it, so it has no topic.
    if (objectName.isEmpty())
        return 0;
    for (const Topic &t : Table())
        if (t.windows.contains(objectName))
            return t.context;
    return 0;
}

QString TitleOf(const QString &url)
{
    // Only the file name is compared, so a link into the middle of a page, such as
    // "qrc:/help/font.html#size", still finds the title of font.html.
    const QString page = QUrl(url).fileName();
    // The table holds the English text only and the translation is looked up at each call, so the
    // title follows the translator installed at that time. The "HelpTopics" context must be the
    // one the table's entries are marked with.
    for (const Topic &t : Table())
        if (page == QLatin1String(t.page))
            return QCoreApplication::translate("HelpTopics", t.title);
    return {};
}

} // namespace HelpTopics
