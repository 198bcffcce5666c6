// SPDX-License-Identifier: MIT
#include "aboutbox.h"

#include "gui/dialogbuttons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the about dialog in code: a picture painted at run time on the left, three texts beside
// it and an OK button below. The constructor makes the labels first, since the layouts at its end
// only arrange widgets that already exist. The picture is drawn in fixed logical units and scaled
// by the pixel ratio the dialog reports during construction.
Forms::Instance<TAboutBox> AboutBox;

namespace {

constexpr int PictureWidth = 126;
constexpr int PictureHeight = 160;

// A small sign on its post, its dot matrix lit with a "V", drawn at the screen's pixel ratio.
QPixmap aboutPicture(qreal ratio)
{
    // At a ratio of 2 this allocates 252 x 320 pixels; with the ratio set on the pixmap, the
    // painter still works in 126 x 160 units.
    QPixmap pixmap(QSize(PictureWidth, PictureHeight) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(0x20, 0x30, 0x48));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // Post and base.
    p.fillRect(QRectF(57, 92, 12, 52), QColor(0x70, 0x78, 0x80));
    p.fillRect(QRectF(37, 140, 52, 8), QColor(0x58, 0x60, 0x68));

    // Housing and face.
    p.setPen(QPen(QColor(0x90, 0x98, 0xa0), 2));
    p.setBrush(QColor(0x18, 0x18, 0x18));
    p.drawRoundedRect(QRectF(9, 18, 108, 76), 5, 5);

    // A 7 x 9 matrix: the letter V lit, every other dot dim.
    static const char *const rows[] = {
        "X.....X", "X.....X", "X.....X", ".X...X.", ".X...X.", ".X...X.", "..X.X..", "..X.X..", "...X...",
    };
    constexpr qreal pitch = 7.6;
    // Starts at (40.2, 25.6), so the middle dot, column 3 of row 4, falls on (63, 56), the centre
    // of the housing drawn above.
    const QPointF origin(63 - 3 * pitch, 56 - 4 * pitch);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 7; ++c) {
            const bool lit = rows[r][c] == 'X';
            // The amber of the program's icon.
            p.setBrush(lit ? QColor(0xff, 0xb3, 0x00) : QColor(0x3a, 0x2a, 0x12));
            p.drawEllipse(origin + QPointF(c * pitch, r * pitch), 2.8, 2.8);
        }
    return pixmap;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    // The parent owns the label and deletes it, so the dialog's pointers need no cleanup.
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));

    ProgramIcon = label(this, "ProgramIcon", QString());
    ProgramIcon->setPixmap(aboutPicture(devicePixelRatioF()));
    ProgramIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame is drawn inside the label: it gets its own room so it covers none of the picture.
    const int frame = 2 * ProgramIcon->frameWidth();
    // With a frame 1 wide the label becomes 128 x 162, leaving exactly 126 x 160 inside it.
    ProgramIcon->setFixedSize(PictureWidth + frame, PictureHeight + frame);

    ProductName = label(this, "ProductName", tr("Velmar for Windows"));
    QFont big = ProductName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    ProductName->setFont(big);
    Version = label(this, "Version", tr("Version 3.00, Ethernet Capable"));
    Copyright =
        label(this, "Copyright", tr("Made by the Velmar developers for the operators of message signs."));
    Copyright->setWordWrap(true);
    // Wrapped text has no single natural width; fixing it lets the layout work out a definite
    // height.
    Copyright->setFixedWidth(fontMetrics().averageCharWidth() * 34);

    DialogButtons buttons = DialogButtons::Empty(this);
    OKButton = buttons.Add(DialogButtons::Accept, tr("OK"), "OKButton", DialogButtons::Default);

    auto *texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addSpacing(fontMetrics().height());
    texts->addWidget(Copyright);
    texts->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(fontMetrics().averageCharWidth() * 2);
    top->addLayout(texts);
    auto *layout = new QVBoxLayout(this);
    // The dialog keeps to its size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(buttons.Box);
}
