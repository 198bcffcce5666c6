// SPDX-License-Identifier: MIT
#include "runf.h"

#include "core/previewexport.h"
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
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

// Shows the message in a modal dialog that plays it as the sign would. The message lines go into a
// shared list, the engine draws them into one picture, and a timer advances the engine while Box1
// shows that picture magnified by the zoom. The dialog is kept between showings, so each showing
// resets the engine and rereads the sign width and delay before anything plays. A GIF export works
// on a worker thread from its own copy of the lines and settings, and reports back when the thread
// finishes.
Forms::Instance<TRunf> Runf;

namespace {

// The shortest time between ticks. The delay field is added to it, so its range of 0 to 200 gives
// 20 to 220 ms.
constexpr int TickMs = 20;
// Holds at the base ClientWidth; placeControls moves it right by half of any extra width.
constexpr int DisplayCentre = 162;
constexpr int DisplayTop = 40;

// The preview engine's captions, in the operator's language.
[[maybe_unused]] constexpr const char *EngineCaptions[] = {
    QT_TRANSLATE_NOOP("TRunf", "Stopped..."),     QT_TRANSLATE_NOOP("TRunf", "Frozen..."),
    QT_TRANSLATE_NOOP("TRunf", "Scroll Block"),   QT_TRANSLATE_NOOP("TRunf", "Jump Block"),
    QT_TRANSLATE_NOOP("TRunf", "Up Block"),       QT_TRANSLATE_NOOP("TRunf", "Down Block"),
    QT_TRANSLATE_NOOP("TRunf", "Blink Block"),    QT_TRANSLATE_NOOP("TRunf", "Open Block"),
    QT_TRANSLATE_NOOP("TRunf", "Wipe Block"),     QT_TRANSLATE_NOOP("TRunf", "Pause Block"),
};

// Looks the caption up when it is shown. One with no translation comes back as the engine wrote
// it, and an empty one skips the lookup.
QString shownCaption(const QString &caption)
{
    return caption.isEmpty() ? caption : TRunf::tr(caption.toUtf8().constData());
}

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void TRunf::PreviewMessage(const std::optional<QStringList> &activeLines)
{
    // No value means there is nothing to preview, while an empty list still opens the dialog.
    // Testing Runf also makes the dialog on first use; it stays null while no owner window is set.
    if (!activeLines || !Runf)
        return;
    ZarnGlob::PreviewLines = *activeLines;
    Runf->exec();
}

TRunf::TRunf(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_engine(m_picture, ZarnGlob::PreviewLines)
{
    setObjectName(QStringLiteral("Runf"));
    setWindowTitle(tr("Preview Message"));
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

    Box1 = named(new TSignBox(this), "Box1");
    Box1->SetPicture(&m_picture.Image());

    Label1 = named(new QLabel(tr("Stopped..."), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);

    Label2 = named(new QLabel(tr("De&lay:"), this), "Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    SpinEdit1 = named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(0, 200);
    // Only the arrows change the delay.
    if (auto *edit = SpinEdit1->findChild<QLineEdit *>()) {
        edit->setMaxLength(3);
        edit->setReadOnly(true);
    }
    Label2->setBuddy(SpinEdit1);

    ZoomLabel = named(new QLabel(tr("&Zoom:"), this), "ZoomLabel");
    ZoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ZoomEdit = named(new QSpinBox(this), "ZoomEdit");
    ZoomEdit->setRange(1, MaxZoom);
    ZoomEdit->setSuffix(QStringLiteral("\u00d7"));
    if (auto *edit = ZoomEdit->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    ZoomLabel->setBuddy(ZoomEdit);
    // Connected only after setRange has lifted the value from 0 to 1. An earlier connection would
    // run placeControls before ExportBtn and m_buttons exist.
    connect(ZoomEdit, &QSpinBox::valueChanged, this, [this](int zoom) {
        Box1->SetZoom(zoom);
        placeControls();
    });

    // Beside the zoom it is written at, not in the closing row, which keeps the room it had.
    ExportBtn = named(new QPushButton(tr("E&xport GIF..."), this), "ExportBtn");
    // Without this, Enter would press the export button while it has the focus, instead of the
    // default Start button.
    ExportBtn->setAutoDefault(false);
    connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });

    DialogButtons buttons = DialogButtons::Empty(this);
    BitBtn1 = buttons.Add(DialogButtons::Action, tr("&Start"), "BitBtn1", DialogButtons::Default,
                          [this] { BitBtn1Click(); });
    BitBtn2 = buttons.Add(DialogButtons::Action, tr("S&top"), "BitBtn2", 0, [this] { BitBtn2Click(); });
    CancelBtn =
        buttons.Add(DialogButtons::Reject, tr("Cancel"), "CancelBtn", 0, [this] { CancelBtnClick(); });
    m_buttons = buttons.Box;

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(TickMs);

    connect(Timer1, &QTimer::timeout, this, &TRunf::Timer1Timer);
    placeControls();
}

// The export thread is a child of this dialog, and a QThread must not be destroyed while it runs,
// so closing down waits for it.
TRunf::~TRunf()
{
    // The export reads the glyph pictures and writes its file to the end.
    if (m_export)
        m_export->wait();
}

// The display at its zoom, centred on the client width (wider when the display or the buttons
// need it); everything below it moves down with its height.
void TRunf::placeControls()
{
    const int zoom = ZoomEdit->value();
    const int display = m_engine.DisplayWidth() * zoom;
    // The export button sits right of the zoom field, 48 pixels right of the centre.
    const int exportWidth = ExportBtn->sizeHint().expandedTo(ExportBtn->minimumSizeHint()).width();
    // The last term is doubled because the export button lies wholly right of the centre. A button
    // 100 pixels wide asks for 2 * (48 + 100 + 10) + 6 = 322.
    const int width = std::max({ClientWidth, display + 20, m_buttons->sizeHint().width() + 20,
                                2 * (48 + exportWidth + 10) + 6});
    const int centre = DisplayCentre + (width - ClientWidth) / 2;
    // The extra height over zoom 1: nothing at zoom 1, two cell heights at zoom 3.
    const int down = TPreviewEngine::CellHeight * (zoom - 1);
    setFixedSize(width, 200 + down);
    Label3->setGeometry(0, 14, width, 18);
    Box1->setGeometry(centre - display / 2, DisplayTop, display, TPreviewEngine::CellHeight * zoom);
    Label1->setGeometry(centre - 102, 62 + down, 200, 18);
    // Each label ends where its spin field begins, however long the word is in the language.
    int row = 92 + down;
    for (auto [label, field] : {std::pair<QLabel *, QSpinBox *>{Label2, SpinEdit1}, {ZoomLabel, ZoomEdit}}) {
        const int labelWidth = std::max(62, label->sizeHint().width());
        // Grows to the left from a fixed right edge, 8 pixels short of the field. A label 80 wide
        // starts at centre - 100.
        label->setGeometry(centre - 20 - labelWidth, row, labelWidth, 24);
        field->setGeometry(centre - 12, row, field == ZoomEdit ? 52 : 72, 24);
        row += 30;
    }
    // Shares the zoom field's row, one pixel taller at top and bottom, and stretches to 10 pixels
    // from the right edge.
    ExportBtn->setGeometry(centre + 48, 122 + down - 1, width - 10 - (centre + 48), 26);
    m_buttons->setGeometry(10, 160 + down, width - 20, 28);
}

void TRunf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Comes before the move below, since it may resize the dialog and the centring uses the final
    // size.
    FormActivate();
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TRunf::FormActivate()
{
    SpinEdit1->setValue(ZarnGlob::PreviewDelay);
    // Cancel stops the timer but not the engine, so a preview closed while playing would otherwise
    // still be running here.
    m_engine.Stop();
    showStopped();

    // Must precede placeControls and Prepare, which both take their widths from the engine.
    m_engine.SetSignWidth(ZarnGlob::SignWidth);
    placeControls();
    Label3->setText(tr("%1 Character Display:").arg(ZarnGlob::SignWidth));

    ZarnGlob::EnsureGlyphPictures();
    m_picture.Prepare(ZarnGlob::NormalGlyphs, ZarnGlob::WideGlyphs, m_engine.SignWidth());
    Box1->SetPicture(&m_picture.Image());
    m_engine.ClearBox1();
    showPicture();
}

bool TRunf::glyphsUsable()
{
    const QString missing = UnusableGlyphPicture();
    if (missing.isEmpty())
        return true;
    DialogSeam::Error(this, QStringLiteral("The glyph picture \"%1\" is missing or unreadable, so the "
                                           "preview cannot draw the sign.")
                                .arg(QDir::toNativeSeparators(missing)));
    return false;
}

void TRunf::BitBtn1Click()
{
    // A missing glyph picture is reported here and on export, not on opening, so the dialog still
    // appears without it.
    if (!glyphsUsable())
        return;
    BitBtn2->setEnabled(true);
    BitBtn1->setEnabled(false);
    m_engine.Start();
    showPicture();
    // The timer runs on after Stop, until the dialog closes, so it may already be active. Starting
    // it again would restart its current wait.
    if (!Timer1->isActive())
        Timer1->start();
}

void TRunf::ExportBtnClick()
{
    // m_export is set for as long as an export runs, which keeps it to one at a time.
    if (m_export || !glyphsUsable())
        return;
    const QString path = DialogSeam::SaveFileName(this, tr("Export Animated GIF"), QStringLiteral("preview.gif"),
                                                  tr("Animated GIF (*.gif)"), QStringLiteral("gif"));
    if (path.isEmpty())
        return;
    TPreviewExportOptions options;
    // The fields are read here, before the thread starts, because widgets may be used only from
    // the GUI thread.
    options.SignWidth = m_engine.SignWidth();
    options.DelayMs = SpinEdit1->value();
    options.Scale = ZoomEdit->value();
    struct Outcome {
        bool written = false;
        QString error;
    };
    // Owned jointly by the thread and the finished handler. The thread writes it before finishing
    // and the handler reads it afterwards, so it needs no lock.
    auto outcome = std::make_shared<Outcome>();
    const QStringList lines = ZarnGlob::PreviewLines;
    m_export = QThread::create([lines, options, path, outcome] {
        outcome->written = ExportPreviewGif(lines, options, path, &outcome->error);
    });
    m_export->setParent(this);
    ExportBtn->setEnabled(false);
    // With the dialog as context, this runs in the GUI thread, where it may touch widgets and open
    // a box.
    connect(m_export, &QThread::finished, this, [this, outcome] {
        // Deleted later rather than at once, because the thread object is the sender of the signal
        // being handled.
        m_export->deleteLater();
        m_export = nullptr;
        ExportBtn->setEnabled(true);
        if (!outcome->written)
            DialogSeam::Error(this, outcome->error);
        emit Exported(outcome->written);
    });
    m_export->start();
}

void TRunf::BitBtn2Click()
{
    m_engine.Stop();
    showStopped();
}

void TRunf::CancelBtnClick()
{
    Timer1->stop();
    // Kept for the next showing, when FormActivate puts it back in the field.
    ZarnGlob::PreviewDelay = SpinEdit1->value();
    // Names the base class because the override below calls this method; a plain reject() would
    // recurse without end.
    QDialog::reject();
}

// Escape and closing the window arrive here, so they too stop the timer and keep the delay.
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
    // A tick can bring the engine to its end, so Running is asked again below to switch the
    // buttons back.
    m_engine.Tick();
    Label1->setText(shownCaption(m_engine.Caption()));
    if (!m_engine.Running())
        showStopped();
    showPicture();
}

void TRunf::showStopped()
{
    // Takes the engine's own caption, so the engine must have stopped before this is called.
    Label1->setText(shownCaption(m_engine.Caption()));
    BitBtn2->setEnabled(false);
    BitBtn1->setEnabled(true);
}

void TRunf::showPicture()
{
    // Ticks that leave the picture as it was cause no repaint.
    if (m_picture.TakeChanged())
        Box1->update();
}
