// SPDX-License-Identifier: MIT
#include "signbox.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

// Paints a borrowed image unscaled from the box's top left corner, or black when there is none.
TSignBox::TSignBox(QWidget *parent) : QWidget(parent)
{
    // The picture covers the box, so nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only the pointer is kept, so the image must outlive its use here.
void TSignBox::SetPicture(const QImage *picture)
{
    m_picture = picture;
    update();
}

void TSignBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_picture || m_picture->isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    if (m_picture->size() * m_zoom != size())
        painter.fillRect(event->rect(), Qt::black);
    if (m_zoom == 1) {
        painter.drawImage(event->rect().topLeft(), *m_picture, event->rect());
        return;
    }
    // Whole squares, without smoothing: the dots of a sign stay dots.
    painter.scale(m_zoom, m_zoom);
    painter.drawImage(0, 0, *m_picture);
}

void TSignBox::SetZoom(int zoom)
{
    m_zoom = qMax(1, zoom);
    update();
}
