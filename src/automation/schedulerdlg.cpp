// SPDX-License-Identifier: MIT
#include "schedulerdlg.h"

#include "core/sendtosign.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"
#include "gui/signsend.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

// Edits the table of scheduled messages held in the global ScheduleSlots. A showing starts in
// FormActivate, which asks for a file and reads it into the table; a cancelled choice closes the
// dialog. Picking a row copies that slot into the spin fields, and Change or Delete alters the
// table, sets hasChanged and redraws the list through UpdateLB. Nothing reaches the file until
// Done, whose handler weighs hasFile, hasChanged and ReadFailed before it writes.
TScheduleTable ScheduleSlots{};
Forms::Instance<TSchedulerDlg> SchedulerDlg;

TSchedulerDlg::TSchedulerDlg(QWidget *parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("SchedulerDlg"));
    setWindowTitle(tr("Scheduling Messages"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for the longest line, the dated one, and a good part of the 32 slots.
    ListBox1->setMinimumWidth(ListBox1->fontMetrics().horizontalAdvance(
                                  QStringLiteral("00 - Date: 00/00/00, Time: 00:00, Msg#: 000")) +
                              48);
    ListBox1->setMinimumHeight(ListBox1->fontMetrics().height() * 12);
    Label1 = new QLabel(tr("Select a Slot above, enter data below and click Change or Delete"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(ListBox1); // it names the slots' list
    Label2 = new QLabel(tr("Then enter sign address when finished and click Send All Now."), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    // The month runs to 99 instead of 12 because 99 stands for every day, as the field's caption
    // says.
    SpinEdit1 = MakeSpin("SpinEdit1", 1, 99, 1);
    SpinEdit2 = MakeSpin("SpinEdit2", 1, 31, 1);
    SpinEdit3 = MakeSpin("SpinEdit3", 0, 99, 97);
    SpinEdit4 = MakeSpin("SpinEdit4", 0, 23, 0);
    SpinEdit5 = MakeSpin("SpinEdit5", 0, 59, 0);
    SpinEdit6 = MakeSpin("SpinEdit6", 0, 255, 0);
    // The address has no limit of its own; the frame widens to hold it.
    SpinEdit7 = MakeSpin("SpinEdit7", 0, std::numeric_limits<int>::max(), 0);
    SpinEdit7->setFixedWidth(SpinEdit7->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 48);

    Button1 = MakeButton("Button1", tr("Send All Now!"));
    Button2 = MakeButton("Button2", tr("Change"));
    Button3 = MakeButton("Button3", tr("Delete"));
    // Enter in a spin field must not press Done either.
    DialogButtons done = DialogButtons::Empty(this);
    CancelBtn = done.Add(DialogButtons::Reject, tr("Done"), "CancelBtn", DialogButtons::NoAutoDefault,
                         [this] { CancelBtnClick(); });

    auto *fields = new QGridLayout;
    const struct {
        const char *caption;
        QSpinBox *box;
    } rows[] = {
        {QT_TR_NOOP("Month: (99 for Everyday):"), SpinEdit1},
        {QT_TR_NOOP("Day:"), SpinEdit2},
        {QT_TR_NOOP("Year:"), SpinEdit3},
        {QT_TR_NOOP("Hour:"), SpinEdit4},
        {QT_TR_NOOP("Minute:"), SpinEdit5},
        {QT_TR_NOOP("Message Number to Activate:"), SpinEdit6},
    };
    // Date fields on the left, time and message on the right, all spin fields one width.
    const int spinWidth = SpinEdit6->sizeHint().width() + SpinEdit6->fontMetrics().averageCharWidth() * 2;
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(tr(rows[i].caption), this);
        label->setBuddy(rows[i].box);
        rows[i].box->setFixedWidth(spinWidth);
        // Rows 0 to 2 fill the left half and 3 to 5 the right: Minute, with i = 4, gets its label
        // in row 1, column 3 and its box in column 4.
        const int column = i < 3 ? 0 : 3;
        fields->addWidget(label, i % 3, column);
        fields->addWidget(rows[i].box, i % 3, column + 1);
    }
    fields->setColumnMinimumWidth(2, 16);
    fields->setColumnStretch(5, 1);
    auto *edit = new QHBoxLayout;
    edit->addStretch(1);
    edit->addWidget(Button2);
    edit->addWidget(Button3);

    auto *send = new QHBoxLayout;
    auto *addressLabel = new QLabel(tr("Sign Address to Send To:"), this);
    addressLabel->setBuddy(SpinEdit7);
    send->addWidget(addressLabel);
    send->addWidget(SpinEdit7);
    send->addWidget(Button1);
    send->addWidget(done.Box, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addLayout(edit);
    layout->addWidget(Label2);
    layout->addLayout(send);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab goes the way the dialog reads: the slot's fields, Change and Delete, then the address,
    // Send All Now! and Done.
    setTabOrder(SpinEdit6, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, SpinEdit7);
    setTabOrder(SpinEdit7, Button1);
    setTabOrder(Button1, CancelBtn);

    // Both signals are needed: the arrow keys change the current row without a click, while a
    // click on the row already current sends no currentRowChanged but still loads its slot again
    // over edited fields.
    connect(ListBox1, &QListWidget::itemClicked, this, &TSchedulerDlg::ListBox1Click);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TSchedulerDlg::ListBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TSchedulerDlg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSchedulerDlg::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSchedulerDlg::Button3Click);
    UpdateLB();
}

void TSchedulerDlg::keyPressEvent(QKeyEvent *e)
{
    // Esc presses Done, which writes a changed file; the close box closes without writing.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TSchedulerDlg::FormActivate()
{
    Schedule::EmptyAll(ScheduleSlots);
    ReadFailed = false;
    hasChanged = false;
    const QString path = DialogSeam::OpenOrCreateFileName(
        this, tr("Open/Create Scheduling File"), tr("Scheduling Messages (*.sct)"), QStringLiteral("sct"));
    if (path.isEmpty()) {
        hasFile = false;
        UpdateLB();
        FormPaint();
        return;
    }
    hasFile = true;
    FileName = QFileInfo(path).absoluteFilePath();
    // A file still to be made is made by Done, changed or not.
    hasChanged = !QFileInfo::exists(FileName) && !QFileInfo(FileName).isSymLink();
    // exists() follows links and so is false for a link whose target is gone; the isSymLink test
    // keeps such a path from counting as new, and it goes to Read like an existing file.
    if (!hasChanged) {
        QString error, loses;
        const bool read = Schedule::Read(FileName, ScheduleSlots, &error, &loses);
        if (read && !loses.isEmpty())
            DialogSeam::Information(this, loses);
        if (!read) {
            // Edits are still allowed after a failed read. The flag stays up until the next
            // activation, and CancelBtnClick turns it into a question before it writes.
            ReadFailed = true;
            // The list shows the slots as they now stand, so what Done would write is in view.
            UpdateLB();
            DialogSeam::Error(this, tr("%1\n\nThe slots hold what was read before that. "
                                       "Done asks before it writes them over the file.")
                                        .arg(error));
            return;
        }
    }
    UpdateLB();
}

void TSchedulerDlg::FormPaint()
{
    if (!hasFile)
        reject();
}

// Redraws the list with no row selected, so after Change or Delete selectedSlot() gives -1 and a
// second press does nothing until a row is picked again.
void TSchedulerDlg::UpdateLB()
{
    ListBox1->clear();
    ListBox1->addItems(Schedule::ListLines(ScheduleSlots));
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

void TSchedulerDlg::ListBox1Click()
{
    // The row serves directly as the table index, so ListLines has to give one line per slot, in
    // table order.
    const int n = selectedSlot();
    if (n < 0)
        return;
    const TScheduleSlot &s = ScheduleSlots[size_t(n)];
    // An empty slot leaves the fields alone, so values typed or loaded before can be put into it
    // with Change.
    if (Schedule::KindOf(s) == Schedule::Kind::Empty)
        return;
    // setValue holds a number to its field's range: a stored day of 40 would show as 31, and
    // Change would then store 31.
    SpinEdit1->setValue(s.Month);
    SpinEdit2->setValue(s.Day);
    SpinEdit3->setValue(s.Year);
    SpinEdit4->setValue(s.Hour);
    SpinEdit5->setValue(s.Minute);
    SpinEdit6->setValue(s.MsgNum);
}

void TSchedulerDlg::Button2Click()
{
    const int n = selectedSlot();
    if (n < 0)
        return;
    // The values go in by position, so their order must follow TScheduleSlot. The spin ranges used
    // here end at 255 or lower, so the casts to 16 bits lose nothing.
    ScheduleSlots[size_t(n)] = {uint16_t(SpinEdit1->value()), uint16_t(SpinEdit2->value()),
                                uint16_t(SpinEdit3->value()), uint16_t(SpinEdit4->value()),
                                uint16_t(SpinEdit5->value()), uint16_t(SpinEdit6->value())};
    hasChanged = true;
    UpdateLB();
}

void TSchedulerDlg::Button3Click()
{
    const int n = selectedSlot();
    if (n < 0)
        return;
    Schedule::Empty(ScheduleSlots[size_t(n)]);
    hasChanged = true;
    UpdateLB();
}

void TSchedulerDlg::Button1Click()
{
    // The table goes out as it stands, saved or not; fields edited without pressing Change are
    // left out. hasChanged is not touched, so Done still saves afterwards.
    SignSend::Send(this, Schedule::Frame(ScheduleSlots, SpinEdit7->value()),
                   tr("Error using COM Port. May be in use by another task."));
}

// Leaves without writing when there is nothing to save. Otherwise writes the table, asking first
// if the file did not read whole: Cancel stays in the dialog, No leaves the file as it is, Yes
// goes on to the write. The dialog closes as Rejected even after a successful save, so the result
// does not tell whether the file was written.
void TSchedulerDlg::CancelBtnClick()
{
    if (!hasFile || !hasChanged) {
        done(QDialog::Rejected);
        return;
    }
    if (ReadFailed) {
        const auto answer = DialogSeam::Ask(
            this, tr("Warning"),
            tr("%1 did not read whole when it was opened.\n\nWrite the 32 slots as they "
               "stand now over it?")
                .arg(FileName),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, DialogSeam::Icon::Warning,
            QMessageBox::No);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer != QMessageBox::Yes) {
            done(QDialog::Rejected);
            return;
        }
    }
    QString error;
    if (!Schedule::Write(FileName, ScheduleSlots, &error)) {
        // Staying open keeps the slots for another try; leaving is the operator's choice.
        if (DialogSeam::Ask(this, tr("Error"), error + tr("\n\nLeave the scheduler without saving the slots?"),
                            QMessageBox::Yes | QMessageBox::No, DialogSeam::Icon::Error,
                            QMessageBox::No) == QMessageBox::Yes)
            done(QDialog::Rejected);
        return;
    }
    done(QDialog::Rejected);
}
