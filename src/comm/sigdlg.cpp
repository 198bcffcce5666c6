// SPDX-License-Identifier: MIT
#include "sigdlg.h"

#include "core/sendtosign.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"
#include "gui/opendialog.h"
#include "gui/signsend.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Asks for a sign address, message number and options, then encodes lines of text with them and
// sends the frame. SendMessage and ActivateMessage differ only in the lines and the buffer size
// they hand to AskEncodeAndSend, which runs the one shared dialog held here, reads it through
// Options and passes the encoded frame on. The shared dialog must exist by then, or the commands
// send nothing.
Forms::Instance<TSigdlg> Sigdlg;

namespace {
QSpinBox *spin(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range goes in before the value, since setValue clamps to the range in force, which is 0
    // to 99 in a new spin box.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}
} // namespace

TSigdlg::TSigdlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Sigdlg"));
    setWindowTitle(tr("Select Address and Message"));

    SpinEdit1 = spin(this, "SpinEdit1", 0, 99, 1);
    SpinEdit2 = spin(this, "SpinEdit2", 0, 99, 1);
    CheckBox2 = new QCheckBox(tr("Message has duration (use below)"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    SpinEdit5 = spin(this, "SpinEdit5", 1, 9999, 1);
    SpinEdit4 = spin(this, "SpinEdit4", 0, 99, 1);
    CheckBox1 = new QCheckBox(tr("Urgent Message (If Supported)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpinEdit3 = spin(this, "SpinEdit3", 0, 99, 3);

    auto *grid = new QGridLayout;
    int row = 0;
    // The row's widgets, for greying them with the option they belong to.
    auto addRow = [&](const QString &label, QWidget *field, const QString &after) {
        auto *l = new QLabel(label, this);
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1);
        QWidgetList widgets{l, field};
        if (!after.isEmpty()) {
            widgets << new QLabel(after, this);
            grid->addWidget(widgets.last(), row, 2);
        }
        ++row;
        return widgets;
    };
    addRow(tr("Sign Address:"), SpinEdit1, tr("(Set to 0 for ALL signs)"));
    addRow(tr("Message Number:"), SpinEdit2, tr("(Set to 0 for config message)"));
    grid->addWidget(new QLabel(tr("Options below are only supported for"), this), row++, 0, 1, 3);
    grid->addWidget(new QLabel(tr("special signs, not standard."), this), row++, 0, 1, 3);
    grid->addWidget(CheckBox2, row++, 0, 1, 3);
    QWidgetList duration = addRow(tr("Duration:"), SpinEdit5, tr("secs"));
    duration += addRow(tr("Message # to show after:"), SpinEdit4, QString());
    grid->addWidget(CheckBox1, row++, 0, 1, 3);
    const QWidgetList urgent = addRow(tr("Urgent Alarm Duration:"), SpinEdit3, tr("Secs"));
    // A value counts only with its option ticked; greyed, it says so.
    auto follow = [](QCheckBox *option, const QWidgetList &widgets) {
        auto update = [option, widgets] {
            for (QWidget *w : widgets)
                w->setEnabled(option->isChecked());
        };
        connect(option, &QCheckBox::toggled, option, update);
        update();
    };
    follow(CheckBox2, duration);
    follow(CheckBox1, urgent);

    const DialogButtons buttons(this, HelpContext);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;
    HelpBtn = buttons.HelpBtn;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TMessageOptions TSigdlg::Options() const
{
    TMessageOptions o;
    o.Address = SpinEdit1->value();
    o.MessageNo = SpinEdit2->value();
    // The two check boxes travel as flags of their own: the seconds are filled in even when a box
    // is not ticked, so a reader of the options has to look at the flag first.
    o.HasDuration = CheckBox2->isChecked();
    o.DurationSeconds = SpinEdit5->value();
    o.NextMessage = SpinEdit4->value();
    o.Urgent = CheckBox1->isChecked();
    o.UrgentSeconds = SpinEdit3->value();
    return o;
}

void TSigdlg::SendMessage(QWidget *parent, const std::optional<QStringList> &activeLines)
{
    if (activeLines) {
        AskEncodeAndSend(parent, *activeLines, MessageBufferSize, true);
        return;
    }
    const QString path = TOpenDialog::Execute(parent);
    MessageDocument doc;
    if (path.isEmpty() || !TOpenDialog::Read(parent, path, doc))
        return;
    AskEncodeAndSend(parent, doc.lines, MessageBufferSize, true);
}

void TSigdlg::ActivateMessage(QWidget *parent)
{
    AskEncodeAndSend(parent, QStringList(), ActivateBufferSize, false);
}

void TSigdlg::AskEncodeAndSend(QWidget *parent, const QStringList &lines, int capacity, bool message)
{
    if (!Sigdlg || Sigdlg->exec() != QDialog::Accepted)
        return;
    QByteArray frame;
    TEncodeRefusal refusal;
    if (!EncodeMessage(frame, lines, Sigdlg->Options(), capacity, refusal, message)) {
        DialogSeam::Error(parent, refusal.Message);
        return;
    }
    SignSend::Send(parent, frame, tr("Error opening COM port. May be in use by another task."));
}
