// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "core/previewengine.h"
#include "core/signpicture.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class TSignBox;

// "Preview Message": plays the message in PreviewLines on a simulated sign, one step per tick of
// Timer1. The simulation is TPreviewEngine; this window only draws its picture and captions.
class TRunf : public QDialog {
    Q_OBJECT
public:
    explicit TRunf(QWidget *parent = nullptr);

    TSignBox *Box1 = nullptr;
    QLabel *Label1 = nullptr; // status and block caption
    QLabel *Label2 = nullptr; // "Delay:"
    QLabel *Label3 = nullptr; // "<width> Character Display:"
    QSpinBox *SpinEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Start
    QPushButton *BitBtn2 = nullptr; // Stop
    QPushButton *CancelBtn = nullptr;
    QTimer *Timer1 = nullptr;

    // Preview Message: plays the active document's lines; nothing without a document.
    static void PreviewMessage(const std::optional<QStringList> &activeLines);

    const TPreviewEngine &Engine() const { return m_engine; }
    const QImage &Picture() const { return m_picture.Image(); }

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void CancelBtnClick();
    void Timer1Timer();

    // The client width that the display is centred on.
    static constexpr int ClientWidth = 319;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showStopped();
    void showPicture();

    TSignPicture m_picture;
    TPreviewEngine m_engine;
};

extern Forms::Instance<TRunf> Runf;
