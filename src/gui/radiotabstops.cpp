// SPDX-License-Identifier: MIT
#include "radiotabstops.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

namespace {

// The buttons one of which is set at a time, as Qt's own arrow keys see them.
QList<QAbstractButton *> exclusiveGroup(QAbstractButton *button)
{
    // An explicit QButtonGroup decides before autoExclusive is looked at. A group that is not
    // exclusive gives an empty list, and placeTabStop then leaves its focus policies alone.
    if (QButtonGroup *group = button->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton *>{};
    if (!button->autoExclusive() || !button->parentWidget())
        return {};
    QList<QAbstractButton *> members;
    for (auto *sibling : button->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive())
            members.append(sibling);
    return members;
}

void placeTabStop(QAbstractButton *button)
{
    const QList<QAbstractButton *> members = exclusiveGroup(button);
    if (members.isEmpty())
        return;
    QAbstractButton *stop = members.first();
    for (QAbstractButton *b : members)
        if (b->isChecked())
            stop = b;
    // ClickFocus takes the other buttons out of the Tab chain but lets the mouse still focus them.
    for (QAbstractButton *b : members)
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// An application-wide event filter that adopts each radio button at its Polish event, so the code
// that creates buttons need not register them.
class RadioTabStops : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Polished once, just before first shown: by then the button is in its group.
        if (event->type() == QEvent::Polish) {
            // The property marks a button as adopted, so a repeated Polish event does not connect
            // it twice.
            if (auto *button = qobject_cast<QRadioButton *>(watched); button && !button->property(Adopted).toBool()) {
                button->setProperty(Adopted, true);
                // The stop must follow the checked button, so a toggle recomputes the whole group.
                // With the button as context, the connection ends when it is destroyed.
                connect(button, &QAbstractButton::toggled, button, [button] { placeTabStop(button); });
                placeTabStop(button);
            }
        }
        return false;
    }

private:
    static constexpr const char *Adopted = "velmarRadioTabStop";
};

} // namespace

void InstallRadioTabStops()
{
    // Later calls find the pointer set and do nothing. The first needs a live QApplication, which
    // owns the filter.
    static RadioTabStops *mend = nullptr;
    if (mend)
        return;
    mend = new RadioTabStops(qApp);
    qApp->installEventFilter(mend);
}
