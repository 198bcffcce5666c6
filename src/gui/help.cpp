// SPDX-License-Identifier: MIT
#include "help.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *ContextProperty = "helpContext";
}

namespace Help {

void SetContext(QWidget *dialog, int context)
{
    if (dialog)
        dialog->setProperty(ContextProperty, context);
}

int ContextOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(ContextProperty);
        if (v.isValid())
            return v.toInt();
        if (w->isWindow())
            break;
    }
    return 0;
}

void ShowTopic(int context, QWidget *parent)
{
    // The viewer comes with the help topics; until then a Help button does nothing.
    Q_UNUSED(context);
    Q_UNUSED(parent);
}

} // namespace Help
