// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// The one table from help context number to topic page. Pages are HTML in the program's
// resources under :/help/; a Help button or F1 names its topic by number only.
namespace HelpTopics {

struct Topic {
    int context;
    const char *page; // file name under :/help/
};

constexpr int Contents = 2;

const QList<Topic> &Table();

// "qrc:/help/<page>" for the context number; empty when no topic has that number.
QString PageOf(int context);

// The resource folder and URL base of the topics.
QString ResourceFolder();
QString UrlOf(const QString &page);

} // namespace HelpTopics
