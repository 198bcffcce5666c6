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
class QThread;
class QTimer;
class TSignBox;

// "Preview Message": plays the message in PreviewLines on a simulated sign, one step per tick of
// Timer1. The simulation is TPreviewEngine; this window only draws its picture and captions.
class TRunf : public QDialog {
    Q_OBJECT
public:
    explicit TRunf(QWidget *parent = nullptr);
    ~TRunf() override;

    TSignBox *Box1 = nullptr;
    QLabel *Label1 = nullptr; // status and block caption
    QLabel *Label2 = nullptr; // "Delay:"
    QLabel *Label3 = nullptr; // "<width> Character Display:"
    QSpinBox *SpinEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Start
    QPushButton *BitBtn2 = nullptr; // Stop
    QPushButton *CancelBtn = nullptr;
    QTimer *Timer1 = nullptr;
    QLabel *ZoomLabel = nullptr;
    QSpinBox *ZoomEdit = nullptr;    // each dot of the display as 1 to 4 screen pixels a side
    QPushButton *ExportBtn = nullptr; // writes the whole run as an animated GIF

    // Preview Message: plays the active document's lines; nothing without a document.
    static void PreviewMessage(const std::optional<QStringList> &activeLines);

    const TPreviewEngine &Engine() const { return m_engine; }
    const QImage &Picture() const { return m_picture.Image(); }

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void CancelBtnClick();
    void Timer1Timer();
    // Asks for a file and writes the message's run to it, as velmarctl preview --gif does, at the
    // delay and zoom shown; the work is done off the window's thread.
    void ExportBtnClick();

    // The client width that the display is centred on.
    static constexpr int ClientWidth = 319;
    static constexpr int MaxZoom = 4;

signals:
    // The export has ended: written, or failed with its reason shown.
    void Exported(bool written);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showStopped();
    void showPicture();
    void placeControls();
    bool glyphsUsable();

    QWidget *m_buttons = nullptr;
    QThread *m_export = nullptr;

    TSignPicture m_picture;
    TPreviewEngine m_engine;
};

extern Forms::Instance<TRunf> Runf;
