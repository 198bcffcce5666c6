// SPDX-License-Identifier: MIT
#include "helptopics.h"

namespace HelpTopics {

const QList<Topic> &Table()
{
    static const QList<Topic> table = {
        {Contents, "contents.html"}, {29, "address-and-message.html"},  {35, "set-time.html"},
        {37, "set-date.html"},       {39, "scroll-speed.html"},         {41, "flash-rate.html"},
        {45, "environment.html"},    {47, "communications-setup.html"}, {52, "batch-send-editor.html"},
    };
    return table;
}

QString ResourceFolder()
{
    return QStringLiteral(":/help");
}

QString UrlOf(const QString &page)
{
    return QStringLiteral("qrc:/help/") + page;
}

QString PageOf(int context)
{
    for (const Topic &t : Table())
        if (t.context == context)
            return UrlOf(QString::fromLatin1(t.page));
    return {};
}

} // namespace HelpTopics
