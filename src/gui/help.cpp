// SPDX-License-Identifier: MIT
#include "help.h"

#include "helptopics.h"
#include "helpviewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *ContextProperty = "helpContext";

// F1 anywhere opens the topic of the window that has the focus; a window without a topic of
// its own opens the contents.
class F1Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent *>(e)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            return false;
        QWidget *from = QApplication::focusWidget();
        if (!from)
            from = static_cast<QWidget *>(watched);
        const int context = Help::ContextOf(from);
        Help::ShowTopic(context ? context : HelpTopics::Contents, from->window());
        return true;
    }
};

void installF1Filter()
{
    static QPointer<F1Filter> filter;
    if (filter || !qApp)
        return;
    filter = new F1Filter(qApp);
    qApp->installEventFilter(filter);
}
} // namespace

namespace Help {

void InstallF1Key()
{
    installF1Filter();
}

void SetContext(QWidget *dialog, int context)
{
    if (!dialog)
        return;
    dialog->setProperty(ContextProperty, context);
    installF1Filter();
}

int ContextOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(ContextProperty);
        if (v.isValid())
            return v.toInt();
        if (w->isWindow())
            return HelpTopics::ContextOfWindow(w->objectName());
    }
    return 0;
}

void ShowTopic(int context, QWidget *parent)
{
    installF1Filter();
    // The viewer belongs to the window it is opened from, so a modal dialog does not block it
    // and it goes when that window goes.
    QWidget *owner = parent ? parent->window() : QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    THelpViewer::Open(context, owner);
}

} // namespace Help
