// SPDX-License-Identifier: MIT
#include "fontdialog.h"

#include "core/settings.h"
#include "documents/mdichild.h"
#include "gui/dialogbuttons.h"
#include "gui/guiobjects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sixteen colours the platform's font dialog offers.
struct NamedColor {
    const char *name;
    QRgb rgb;
};
constexpr NamedColor Colors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xc0c0c0}, {"Red", 0xff0000},     {"Lime", 0x00ff00},  {"Yellow", 0xffff00},
    {"Blue", 0x0000ff},   {"Fuchsia", 0xff00ff}, {"Aqua", 0x00ffff},  {"White", 0xffffff},
};

QIcon swatch(const QColor &c, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(c);
    QPainter(&pixmap).drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

} // namespace

TFontDialog::TFontDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(tr("Font"));

    // The toolkit's font chooser, held as a part of this dialog.
    FontChooser = new QFontDialog(this);
    FontChooser->setObjectName(QStringLiteral("FontChooser"));
    FontChooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    FontChooser->setWindowFlags(Qt::Widget);
    FontChooser->setSizeGripEnabled(false);

    auto *colorRow = new QWidget(this);
    auto *colorLabel = new QLabel(tr("&Color:"), colorRow);
    ColorBox = new QComboBox(colorRow);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    colorLabel->setBuddy(ColorBox);
    const int icon = fontMetrics().height() - 2;
    ColorBox->addItem(tr("Default"), -1);
    for (const NamedColor &c : Colors)
        ColorBox->addItem(swatch(QColor(c.rgb), icon), tr(c.name), ZarnGlob::SettingOfColor(QColor(c.rgb)));
    auto *colorLayout = new QHBoxLayout(colorRow);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->addWidget(colorLabel);
    colorLayout->addWidget(ColorBox, 1);

    // The colour sits with the chooser's own effects, as in the platform's dialog; should the
    // chooser have none, in a group of its own.
    QGroupBox *effects = nullptr;
    QGroupBox *ownEffects = nullptr;
    if (auto *box = FontChooser->findChild<QCheckBox *>())
        effects = qobject_cast<QGroupBox *>(box->parentWidget());
    if (effects && effects->layout()) {
        effects->layout()->addWidget(colorRow);
    } else {
        ownEffects = new QGroupBox(tr("Effects"), this);
        (new QVBoxLayout(ownEffects))->addWidget(colorRow);
    }
    // Tab reads the effects down to the colour, then the writing system below them, then the
    // sample to their right.
    const QList<QCheckBox *> effectBoxes = effects ? effects->findChildren<QCheckBox *>() : QList<QCheckBox *>{};
    QWidget *beforeColor = effectBoxes.isEmpty() ? nullptr : effectBoxes.last();
    auto *writingSystem = FontChooser->findChild<QComboBox *>();
    auto *sampleEdit = FontChooser->findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (beforeColor)
        setTabOrder(beforeColor, ColorBox);
    if (writingSystem) {
        setTabOrder(ColorBox, writingSystem);
        if (sampleEdit)
            setTabOrder(writingSystem, sampleEdit);
    }
    // The sample shows the colour too.
    connect(ColorBox, &QComboBox::currentIndexChanged, this, [this] {
        auto *sample = FontChooser->findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
        if (!sample)
            return;
        const int c = ChosenColor();
        QPalette pal = sample->palette();
        pal.setColor(QPalette::Text,
                     ZarnGlob::ColorOfSetting(c, QGuiApplication::palette().color(QPalette::Text)));
        sample->setPalette(pal);
    });

    const DialogButtons buttons(this);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(FontChooser);
    if (ownEffects)
        layout->addWidget(ownEffects);
    layout->addWidget(buttons.Box);
    // The chooser is a dialog of its own and closes itself on Enter or Esc: that closes this
    // dialog the same way, and the chooser is shown again for its next opening.
    connect(FontChooser, &QDialog::finished, this, [this](int result) {
        FontChooser->show();
        done(result);
    });
    FontChooser->show();
}

void TFontDialog::showEvent(QShowEvent *event)
{
    FontChooser->show();
    QDialog::showEvent(event);
}

TFontDialog *TFontDialog::Of(QWidget *mainForm)
{
    if (auto *dialog =
            mainForm->findChild<TFontDialog *>(QStringLiteral("FontDialog1"), Qt::FindDirectChildrenOnly))
        return dialog;
    return new TFontDialog(mainForm);
}

void TFontDialog::SetChosenFont(const QFont &font)
{
    FontChooser->setCurrentFont(font);
}

QFont TFontDialog::ChosenFont() const
{
    return FontChooser->currentFont();
}

void TFontDialog::SetChosenColor(int color)
{
    if (color < 0) {
        // The system colour named by the settings stays as it is while "Default" is chosen.
        ColorBox->setItemData(0, color);
        ColorBox->setCurrentIndex(0);
        return;
    }
    const int row = ColorBox->findData(color);
    if (row >= 0) {
        ColorBox->setCurrentIndex(row);
        return;
    }
    // A colour from the settings file that is not one of the sixteen is offered as it is.
    const QColor c = ZarnGlob::ColorOfSetting(color, Qt::black);
    ColorBox->addItem(swatch(c, fontMetrics().height() - 2), c.name(), color);
    ColorBox->setCurrentIndex(ColorBox->count() - 1);
}

int TFontDialog::ChosenColor() const
{
    return ColorBox->currentData().toInt();
}

void TFontDialog::Font1Click(const QList<TMDIChild *> &windows)
{
    using namespace ZarnGlob;
    SetChosenFont(DisplayFont);
    SetChosenColor(FontColor);
    if (exec() == QDialog::Accepted) {
        const QFont chosen = ChosenFont();
        DisplayFont.setFamily(chosen.family());
        if (chosen.pointSize() > 0)
            DisplayFont.setPointSize(chosen.pointSize());
        // Only face, size and colour are taken; the style is always the regular one.
        DisplayFont.setStyleName(QString());
        DisplayFont.setWeight(QFont::Normal);
        DisplayFont.setItalic(false);
        DisplayFont.setUnderline(false);
        DisplayFont.setStrikeOut(false);
        FontName = DisplayFont.family();
        FontSize = DisplayFont.pointSize();
        FontColor = ChosenColor();
    }
    for (TMDIChild *child : windows) {
        child->FormPaint();
        child->update();
    }
}
