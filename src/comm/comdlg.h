// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedLayout;
class TIPAddressEdit;

// Communications Setup: the route (CommPort), the serial speed (CommBaud) and the IP list.
// The list is IPList itself, so Add and Delete take effect at once, also on Cancel; the port and
// speed are taken only on OK. Beside the routes, one framed room shows what the chosen route
// needs: the speed, a word on the printers, or the list of addresses with their ports.
class TComDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 47;

    explicit TComDlg(QWidget *parent = nullptr);

    QGroupBox *RadioGroup1 = nullptr; // "Comm Port"
    QGroupBox *RadioGroup2 = nullptr; // "Baud Rate"
    QGroupBox *PrinterGroup = nullptr; // in its room for the printer route
    QLabel *RouteNote = nullptr;       // says where the message goes on that route
    QGroupBox *IPGroup = nullptr;      // the addresses of the TCP route, in the same room
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;   // each entry with its port
    TIPAddressEdit *JvIpAddress1 = nullptr;
    QSpinBox *PortEdit = nullptr;      // the port the next address is added with; 23 to begin with
    QPushButton *Button1 = nullptr; // Add
    QPushButton *Button2 = nullptr; // Delete
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    // Communications Setup: shows the dialog; OK writes the route to the settings file.
    static void CommunicationsSetup(QWidget *parent);

    // Item indexes of the two groups; -1 when none is chosen.
    int PortIndex() const;
    void SetPortIndex(int index);
    int BaudIndex() const;
    void SetBaudIndex(int index);

    void FormActivate();
    void UpdateControls();
    void Button1Click();
    void Button2Click();

    void done(int result) override; // FormClose

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *m_ports = nullptr;
    QButtonGroup *m_bauds = nullptr;
    QStackedLayout *m_speedRoom = nullptr;
};

extern Forms::Instance<TComDlg> ComDlg;
