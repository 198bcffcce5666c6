// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>

class QComboBox;
class QFontDialog;
class TMDIChild;

// The font dialog of Options > Font: face, style and size, and under Effects the colour.
class TFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFontDialog(QWidget *parent = nullptr);

    // The main window's one font dialog, made on first use.
    static TFontDialog *Of(QWidget *mainForm);

    QFontDialog *FontChooser = nullptr;
    QComboBox *ColorBox = nullptr;

    void SetChosenFont(const QFont &font);
    QFont ChosenFont() const;
    // A colour in the settings' encoding (low byte red, then green, then blue); negative values
    // stand for the platform's own text colour and show as "Default".
    void SetChosenColor(int color);
    int ChosenColor() const;

    // Options > Font: loads DisplayFont, and on OK takes face, size and colour in the regular
    // style. Either way every message window is refreshed, first to last.
    void Font1Click(const QList<TMDIChild *> &windows);

protected:
    void showEvent(QShowEvent *event) override;
};
