// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Send A Static Message: up to 24 lines of fixed text, line k for the display at the starting
// address + k - 1, all in one frame. Made once for the run, so every value (the texts of unsent
// lines too) is there again at the next opening.
class TStaticDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int LineCountMax = 24;

    explicit TStaticDialog(QWidget *parent = nullptr);

    QSpinBox *SpinEdit2 = nullptr;                 // characters on the display
    QSpinBox *SpinEdit1 = nullptr;                 // starting address
    QCheckBox *CheckBox2 = nullptr;                // centre on the display
    QGroupBox *RadioGroup1 = nullptr;              // number of lines: items "1" to "24"
    std::array<QLineEdit *, LineCountMax> Edits{}; // Edit1 to Edit24
    std::array<QLabel *, LineCountMax> Labels{};   // Label4 to Label23, Label26 to Label29
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The chosen item of "Number of Lines to Send:" + 1.
    int LineCount() const;
    void SetLineCount(int count);

    void UpdateControls();
    QString CenterMe(const QString &text) const;
    // All lines up to the line count, as OKBtnClick sends them.
    QByteArray Frame() const;

    void FormActivate();
    void SpinEdit1Change();
    void RadioGroup1Click();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *m_lines = nullptr;
    QList<QLabel *> m_headings; // "Address:" and "Text to send:" of each column of rows
};

extern Forms::Instance<TStaticDialog> StaticDialog;
