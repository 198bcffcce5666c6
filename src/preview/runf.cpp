// SPDX-License-Identifier: MIT
#include "runf.h"

#include "core/programobjects.h"
#include "core/settings.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"
#include "signbox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

// Runs the message preview as a modal dialog around TPreviewEngine. PreviewMessage stores the
// lines and calls exec; showing the window leads to FormActivate, which resets the engine and
// sizes the display for the current sign width. Start sets the engine going, and each timer tick
// advances it one step, then refreshes caption and picture. The delay is read from
// ZarnGlob::PreviewDelay on showing and written back on closing.
Forms::Instance<TRunf> Runf;

namespace {

// The shortest tick; the spin field's 0 to 200 is added to it, giving 20 to 220 ms.
constexpr int TickMs = 20;
constexpr int DisplayCentre = 162;
constexpr int DisplayTop = 40;

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void TRunf::PreviewMessage(const std::optional<QStringList> &activeLines)
{
    if (!activeLines || !Runf)
        return;
    // Set before exec, because showing the window activates the form and the engine was
    // constructed with this same global.
    ZarnGlob::PreviewLines = *activeLines;
    Runf->exec();
}

// m_picture is declared before m_engine in the class and so is built first, which the engine's
// constructor argument relies on. Keep that order.
TRunf::TRunf(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_engine(m_picture, ZarnGlob::PreviewLines)
{
    setObjectName(QStringLiteral("Runf"));
    setWindowTitle(tr("Preview Message"));
    setFixedSize(ClientWidth, 170);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    Label3 = named(new QLabel(this), "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(0, 14, ClientWidth, 18);

    Box1 = named(new TSignBox(this), "Box1");
    Box1->SetPicture(&m_picture.Image());

    Label1 = named(new QLabel(tr("Stopped..."), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(60, 62, 200, 18);

    Label2 = named(new QLabel(tr("Delay:"), this), "Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ends where the spin field begins, however long the word is in the operator's language.
    const int delayWidth = std::max(62, Label2->sizeHint().width());
    // The right edge stays at 142: a label 80 wide starts at 62, one of the minimum width 62 at
    // 80.
    Label2->setGeometry(142 - delayWidth, 92, delayWidth, 24);

    SpinEdit1 = named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(0, 200);
    SpinEdit1->setGeometry(150, 92, 72, 24);
    // Only the arrows change the delay.
    if (auto *edit = SpinEdit1->findChild<QLineEdit *>()) {
        edit->setMaxLength(3);
        edit->setReadOnly(true);
    }
    Label2->setBuddy(SpinEdit1);

    DialogButtons buttons = DialogButtons::Empty(this);
    BitBtn1 = buttons.Add(DialogButtons::Action, tr("&Start"), "BitBtn1", DialogButtons::Default,
                          [this] { BitBtn1Click(); });
    BitBtn2 = buttons.Add(DialogButtons::Action, tr("S&top"), "BitBtn2", 0, [this] { BitBtn2Click(); });
    CancelBtn =
        buttons.Add(DialogButtons::Reject, tr("Cancel"), "CancelBtn", 0, [this] { CancelBtnClick(); });
    buttons.Box->setGeometry(10, 130, ClientWidth - 20, 28);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(TickMs);

    connect(Timer1, &QTimer::timeout, this, &TRunf::Timer1Timer);
}

void TRunf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    FormActivate();
}

// Puts the window into its stopped state at each showing. The sign width is set first, because the
// box geometry and the picture's preparation both read it back from the engine.
void TRunf::FormActivate()
{
    SpinEdit1->setValue(ZarnGlob::PreviewDelay);
    m_engine.Stop();
    showStopped();

    m_engine.SetSignWidth(ZarnGlob::SignWidth);
    const int width = m_engine.DisplayWidth();
    // Centres the box on DisplayCentre: a display 200 wide starts at 162 - 100 = 62.
    Box1->setGeometry(DisplayCentre - width / 2, DisplayTop, width, TPreviewEngine::CellHeight);
    Label3->setText(tr("%1 Character Display:").arg(ZarnGlob::SignWidth));

    ZarnGlob::EnsureGlyphPictures();
    m_picture.Prepare(ZarnGlob::NormalGlyphs, ZarnGlob::WideGlyphs, m_engine.SignWidth());
    Box1->SetPicture(&m_picture.Image());
    m_engine.ClearBox1();
    showPicture();
}

void TRunf::BitBtn1Click()
{
    // Checked before any button or engine state changes, so after the error the window is still
    // stopped and Start can be pressed again.
    const QString missing = UnusableGlyphPicture();
    if (!missing.isEmpty()) {
        DialogSeam::Error(this, QStringLiteral("The glyph picture \"%1\" is missing or unreadable, so the "
                                               "preview cannot draw the sign.")
                                    .arg(QDir::toNativeSeparators(missing)));
        return;
    }
    BitBtn2->setEnabled(true);
    BitBtn1->setEnabled(false);
    m_engine.Start();
    showPicture();
    // Stop leaves the timer running, so it may already be active here; starting it again would
    // restart its current interval.
    if (!Timer1->isActive())
        Timer1->start();
}

void TRunf::BitBtn2Click()
{
    // Only the engine stops. The timer goes on ticking, and Timer1Timer returns early until the
    // next Start.
    m_engine.Stop();
    showStopped();
}

void TRunf::CancelBtnClick()
{
    Timer1->stop();
    ZarnGlob::PreviewDelay = SpinEdit1->value();
    // Calls the base class by name; the virtual reject() leads back here and would recurse without
    // end.
    QDialog::reject();
}

// Escape arrives through reject(), so this route also stops the timer and keeps the delay.
void TRunf::reject()
{
    CancelBtnClick();
}

void TRunf::Timer1Timer()
{
    // A new delay applies from the next tick, whether or not the preview is playing.
    Timer1->setInterval(SpinEdit1->value() + TickMs);
    if (!m_engine.Running())
        return;
    m_engine.Tick();
    Label1->setText(m_engine.Caption());
    // The tick just made may have ended the play, so the engine is asked again and the buttons go
    // back to their stopped state.
    if (!m_engine.Running())
        showStopped();
    showPicture();
}

void TRunf::showStopped()
{
    Label1->setText(m_engine.Caption());
    BitBtn2->setEnabled(false);
    BitBtn1->setEnabled(true);
}

void TRunf::showPicture()
{
    // A step that left the picture unchanged costs no repaint.
    if (m_picture.TakeChanged())
        Box1->update();
}
