// SPDX-License-Identifier: MIT
#pragma once

#include "gui/forminstance.h"

#include "activateddialog.h"

class QLabel;
class QListWidget;
class QPushButton;

// Batch Send Editor: a list of send commands kept in a batch file and sent in one transmission.
class Tbatchs : public ActivatedDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 52;

    explicit Tbatchs(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr; // the batch file, or "<no file>"
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr; // Add...
    QPushButton *Button2 = nullptr; // Edit...
    QPushButton *Button3 = nullptr; // Delete
    QPushButton *Button4 = nullptr; // Execute
    QPushButton *BitBtn1 = nullptr; // Close
    QPushButton *BitBtn2 = nullptr; // Help

    bool hasFile = false;
    bool hasChanged = false;
    // The batch file held a zero character in this line (from 1) and was read only up to it.
    int cutAtLine = 0;
    QString OpenDialog1FileName; // the batch file last chosen
    QString OpenDialog2FileName; // the message file of the command at hand

    void FormActivate() override;
    // False when the list was to be saved and could not be: the editor then stays open.
    bool FormClose();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void BitBtn2Click();

    // The send command of OpenDialog2's file and the address and message number of TSigdlg.
    QString ToString() const;
    // Sets them from a send command; false, with nothing set, when it does not read.
    bool ToDialog(const QString &s, QString *error = nullptr);

    void done(int result) override;

private:
    QStringList lines() const;
    int selectedRow() const { return SelectedRow(ListBox1); }
    bool chooseMessageFile();
    void showFile(const QString &text);
};

extern Forms::Instance<Tbatchs> batchs;
