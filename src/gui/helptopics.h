// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one table from help context number to topic page. Pages are HTML in the program's
// resources under :/help/; a Help button or F1 names its topic by number only.
namespace HelpTopics {

struct Topic {
    int context;
    const char *page;  // file name under :/help/
    const char *title; // the page's <title>, in English; Title() gives it in the user's language
    // objectNames of the windows whose F1 opens this page when they set no context of their own.
    QStringList windows;
};

constexpr int Contents = 2;

const QList<Topic> &Table();

// "qrc:/help/<page>" for the context number; empty when no topic has that number.
QString PageOf(int context);
// The context number of the page that describes the window with this objectName; 0 when none.
int ContextOfWindow(const QString &objectName);
// The title of the page (qrc:/help/<page>) in the user's language; empty for a page not in the table.
QString TitleOf(const QString &url);

// The resource folder and URL base of the topics.
QString ResourceFolder();
QString UrlOf(const QString &page);

} // namespace HelpTopics
