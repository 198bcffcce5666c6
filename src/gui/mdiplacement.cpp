// SPDX-License-Identifier: MIT
#include "mdiplacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace MdiPlacement {

namespace {

// Works out where a new sub window opens and keeps its title cut to the room its title bar offers.
// ForNewWindow is arithmetic on the viewport size and the number of open windows.
// KeepFileNameInTitle attaches an event filter that rewrites the title when the size, window
// state, inner caption or changed mark alters. Both take the title bar height from the style, so
// they follow the platform's look.
int titleBarHeight(const QWidget *w)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(w);
    return w->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, w);
}

// Room for the text in the sub window's title bar, as the style lays it out.
int titleTextWidth(const QMdiSubWindow *sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.rect = QRect(0, 0, sub->width(), titleBarHeight(sub));
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = int(sub->windowState());
    opt.subControls = QStyle::SC_All;
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub).width();
}

// Parented to the sub window, which deletes it. The inner widget is hooked up in the constructor
// alone, so it must already be set by then.
class TitleKeeper : public QObject {
public:
    explicit TitleKeeper(QMdiSubWindow *sub) : QObject(sub), m_sub(sub)
    {
        sub->installEventFilter(this);
        if (QWidget *inner = sub->widget()) {
            connect(inner, &QWidget::windowTitleChanged, this, &TitleKeeper::update);
            inner->installEventFilter(this);
        }
        update();
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Size and state alter the room for the title; the property event on the inner widget
        // alters the mark. Returning false lets both widgets still handle their events.
        if (watched == m_sub && (e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange))
            update();
        else if (watched != m_sub && e->type() == QEvent::DynamicPropertyChange &&
                 static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == ChangedProperty)
            update();
        return false;
    }

private:
    void update()
    {
        QWidget *inner = m_sub->widget();
        if (!inner)
            return;
        const QString caption = inner->windowTitle();
        const QString mark = inner->property(ChangedProperty).toBool() ? QStringLiteral("*") : QString();
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        // The mark's width is taken off first, so shortening the caption never costs the asterisk.
        // With a 200 pixel label, an average character of 7 and a mark of 6, the caption gets 187.
        const int room = titleTextWidth(m_sub) - fm.averageCharWidth() - fm.horizontalAdvance(mark);
        const QString shown = (room > 0 ? fm.elidedText(caption, Qt::ElideLeft, room) : caption) + mark;
        if (m_sub->windowTitle() != shown)
            m_sub->setWindowTitle(shown);
    }

    QMdiSubWindow *m_sub;
};

} // namespace

QRect ForNewWindow(const QMdiArea *area, int openWindows)
{
    const QSize free = area->viewport()->size();
    // A frame not yet laid out is tiny; the window still gets room for a screenful of lines.
    const QSize size = QSize(free.width() * 3 / 4, free.height() * 3 / 4).expandedTo(QSize(480, 320));
    const int step = titleBarHeight(area);
    // Counts the whole steps that fit both ways. A 1000 by 800 viewport gives a 750 by 600 window;
    // with a step of 25 the room is min(250, 200) / 25 = 8, so positions 0 to 8 are used and a
    // count of 9 starts again at the top left. A viewport smaller than the window gives 0.
    const int room =
        step > 0 ? std::max(0, std::min(free.width() - size.width(), free.height() - size.height()) / step)
                 : 0;
    const int n = room > 0 ? openWindows % (room + 1) : 0;
    return QRect(QPoint(n * step, n * step), size);
}

void KeepFileNameInTitle(QMdiSubWindow *sub)
{
    new TitleKeeper(sub);
}

} // namespace MdiPlacement
