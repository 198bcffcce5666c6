// SPDX-License-Identifier: MIT
#include "widgetmends.h"

#include "gui/accesskeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QPushButton>
#include <QEvent>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The buttons one of which is set at a time, as Qt's own arrow keys see them.
QList<QAbstractButton *> exclusiveGroup(QAbstractButton *button)
{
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
    for (QAbstractButton *b : members)
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

class WidgetMends : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each showing of one of our dialogs, when its texts are those it shows: keys for every
        // control. The toolkit's own dialogs (file, print, message boxes) bring their own.
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QDialog *>(watched);
                dialog && !QByteArray(dialog->metaObject()->className()).startsWith('Q'))
                AccessKeys::Give(dialog);
            return false;
        }
        // Polished once, just before first shown: by then the button is in its group.
        if (event->type() != QEvent::Polish)
            return false;
        if (auto *button = qobject_cast<QRadioButton *>(watched); button && !button->property(Adopted).toBool()) {
            button->setProperty(Adopted, true);
            connect(button, &QAbstractButton::toggled, button, [button] { placeTabStop(button); });
            placeTabStop(button);
        } else if (auto *push = qobject_cast<QPushButton *>(watched); push && qobject_cast<QDialog *>(push->window())) {
            // One look for every dialog's buttons: words only. DialogButtons builds its rows so;
            // this catches the toolkit's own (message boxes), whose standard buttons some
            // platforms' themes give stock pictures.
            push->setIcon(QIcon());
        } else if (auto *spin = qobject_cast<QSpinBox *>(watched)) {
            // Every range here starts at 0 or above, where the toolkit's nearest value for text
            // that is not a number is the minimum.
            spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        }
        return false;
    }

private:
    static constexpr const char *Adopted = "velmarTabStop";
};

} // namespace

void InstallWidgetMends()
{
    static WidgetMends *mend = nullptr;
    if (mend)
        return;
    mend = new WidgetMends(qApp);
    qApp->installEventFilter(mend);
}
