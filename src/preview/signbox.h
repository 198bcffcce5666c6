// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QImage;

// The simulated display on the preview window: shows the sign picture as it stands, each pixel
// as a square of Zoom screen pixels. Every pixel on it is a glyph that the preview copied there.
class TSignBox : public QWidget {
    Q_OBJECT
public:
    explicit TSignBox(QWidget *parent = nullptr);
    // The picture to show; it stays owned by the caller.
    void SetPicture(const QImage *picture);
    void SetZoom(int zoom);
    int Zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage *m_picture = nullptr;
    int m_zoom = 1;
};
