// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/blockinfo.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The block editor. Made once and reused, so the kind, ticks, seconds and text of one use are
// there for the next; the commands clear only what they say they clear.
class TBlockDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBlockDialog(QWidget *parent = nullptr);
    ~TBlockDialog() override;

    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *RadioGroup1Items = nullptr;
    QCheckBox *CheckBox1 = nullptr; // Wide
    QCheckBox *CheckBox2 = nullptr; // Flash
    QCheckBox *CheckBox3 = nullptr; // Center
    QCheckBox *CheckBox4 = nullptr; // Freeze After Displaying
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *PauseNote = nullptr;   // what a Pause does, in the room of the style
    QLabel *CommentNote = nullptr; // what a Comment is
    QLabel *Label6 = nullptr;
    QSpinBox *SpinEdit2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The chosen kind, or -1 when none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // The controls as a block, and the controls set from one (an edited line's values).
    TBlockInfo Values() const;
    void Fill(const TBlockInfo &block);
    // Empties the text field for a new block; the rest stays as last used.
    void ClearText();

    void FormActivate();
    void RadioGroup1Click();
    void UpdateCntrls();
    void UpdateCount();
    void Edit1Change();
    // True when the dialog may close with the given result; shows the reason when not.
    bool FormCloseQuery(int result);
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *m_styleBox = nullptr; // the style heading and ticks
    QWidget *m_pauseBox = nullptr; // the seconds box with its labels
};

extern Forms::Instance<TBlockDialog> BlockDialog;
