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
    // An opaque widget gets no background, so parts the picture misses are blackened first.
    if (m_picture->size() != size())
        painter.fillRect(event->rect(), Qt::black);
    painter.drawImage(event->rect().topLeft(), *m_picture, event->rect());
}
