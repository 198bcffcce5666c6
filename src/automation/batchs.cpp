// SPDX-License-Identifier: MIT
#include "batchs.h"

#include "comm/sigdlg.h"
#include "core/batchsend.h"
#include "core/sendtosign.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"
#include "gui/help.h"
#include "gui/signsend.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Edits a list of send commands, loads and saves it as a batch file, and sends it in one go.
// FormActivate asks for the file and fills the list; Add and Edit build a line from a message file
// and the values in Sigdlg, which is shared state that ToString reads and ToDialog sets. Execute
// assembles the listed lines, saved or not, and passes the bytes to SignSend. Every way of closing
// goes through done, where FormClose offers to save a changed list and may keep the editor open.
Forms::Instance<Tbatchs> batchs;

namespace {

QString noFile()
{
    return Tbatchs::tr("<no file>");
}
QString batchFilter()
{
    return Tbatchs::tr("Batch Send Files (*.bsd)");
}

// The batch file's full path, shortened in the middle to the width it has, so that neither a long
// path nor a short one changes the size of the editor. Its text stays the whole path.
class PathLabel : public QLabel {
public:
    using QLabel::QLabel;
    // A minimum width of zero lets the layout give the label whatever the row has left, however
    // long the path is.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = contentsRect();
        // The text is shortened at each paint for the width of that moment. text() stays whole,
        // which FormClose relies on when it names the file in its question.
        style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()), foregroundRole());
    }
};

// Adds the suffix only to a name that has none and matches no existing file: "sign" becomes
// "sign.msg", while "sign.txt", or an existing file called "sign", stays as it is.
QString withSuffix(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    return info.exists() || !info.suffix().isEmpty() ? path : path + u'.' + suffix;
}

} // namespace

Tbatchs::Tbatchs(QWidget *parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("batchs"));
    setWindowTitle(tr("Batch Send Editor"));

    Label1 = new QLabel(tr("FileName:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = new PathLabel(noFile(), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // A path may hold characters that look like markup; as plain text they are shown as they are.
    Label3->setTextFormat(Qt::PlainText);
    // A path too long for the row is in the tooltip whole.
    Label2 = new QLabel(tr("Send Commands:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setMinimumSize(ListBox1->fontMetrics().averageCharWidth() * 72,
                             ListBox1->fontMetrics().height() * 12);

    Button1 = MakeButton("Button1", tr("&Add..."));
    Button2 = MakeButton("Button2", tr("&Edit..."));
    Button3 = MakeButton("Button3", tr("&Delete"));
    Button4 = MakeButton("Button4", tr("E&xecute"));
    // Under the list, as every dialog closes: the buttons beside it work on the commands.
    DialogButtons close = DialogButtons::Empty(this, HelpContext);
    BitBtn1 = close.Add(DialogButtons::Reject, tr("&Close"), "BitBtn1", DialogButtons::NoAutoDefault);
    BitBtn2 = close.Add(DialogButtons::Help, tr("&Help"), "BitBtn2", DialogButtons::NoAutoDefault,
                        [this] { BitBtn2Click(); });

    auto *file = new QHBoxLayout;
    file->addWidget(Label1);
    file->addWidget(Label3, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(ListBox1, 1);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(Label2);
    layout->addLayout(body);
    layout->addWidget(close.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &Tbatchs::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tbatchs::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tbatchs::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tbatchs::Button4Click);
}

QStringList Tbatchs::lines() const
{
    QStringList list;
    for (int i = 0; i < ListBox1->count(); ++i)
        list.append(ListBox1->item(i)->text());
    return list;
}

// The file name and the two Sigdlg fields must be set before this is called, by chooseMessageFile
// and a showing of Sigdlg.
QString Tbatchs::ToString() const
{
    return BatchSend::ToString({OpenDialog2FileName, Sigdlg->SpinEdit1->value(), Sigdlg->SpinEdit2->value()});
}

bool Tbatchs::ToDialog(const QString &s, QString *error)
{
    TSendCommand c;
    // The line is read into a local command first, so a bad line changes neither the file name nor
    // Sigdlg.
    if (!BatchSend::ToDialog(s, c, error))
        return false;
    OpenDialog2FileName = c.FileName;
    Sigdlg->SpinEdit1->setValue(c.Address);
    Sigdlg->SpinEdit2->setValue(c.MessageNo);
    return true;
}

void Tbatchs::FormActivate()
{
    // These describe the file of the last showing and are reset before the question, so a
    // cancelled choice leaves the editor without a file.
    hasFile = false;
    hasChanged = false;
    cutAtLine = 0;
    const QString path = DialogSeam::OpenOrCreateFileName(this, tr("Open/Create Batch File"),
                                                          batchFilter(), QStringLiteral("bsd"));
    if (path.isEmpty()) {
        showFile(noFile());
        return;
    }
    OpenDialog1FileName = QFileInfo(path).absoluteFilePath();
    hasFile = true;
    showFile(OpenDialog1FileName);
    if (!QFileInfo::exists(OpenDialog1FileName))
        return;
    MessageDocument read;
    QString error;
    // The file is read into a document of its own, and the list is replaced only after that has
    // worked.
    if (!BatchSend::Read(OpenDialog1FileName, read, &error)) {
        // Saving must not replace a file whose commands never made it into the list.
        hasFile = false;
        showFile(noFile());
        DialogSeam::Error(
            this, tr("%1\n\nThe list is left as it was; saving it asks for a file.").arg(error));
        return;
    }
    ListBox1->clear();
    ListBox1->addItems(read.lines);
    // Kept after the message below, because FormClose asks again before it writes over a file that
    // was cut short.
    cutAtLine = read.cutAtLine;
    if (cutAtLine > 0)
        DialogSeam::Error(this, tr("\"%1\" holds a zero character in line %2, where the batch ends: the "
                                   "rest of that line and every line after it were left out. Saving asks "
                                   "before it writes the shorter list over the file.")
                                    .arg(OpenDialog1FileName)
                                    .arg(cutAtLine));
}

void Tbatchs::showFile(const QString &text)
{
    Label3->setText(text);
    Label3->setToolTip(text);
}

bool Tbatchs::chooseMessageFile()
{
    const QString path =
        DialogSeam::OpenFileName(this, tr("Select FileName to Send"), OpenDialog2FileName,
                                 tr("Message Files (*.msg)"));
    if (path.isEmpty())
        return false;
    // An absolute path keeps the command independent of the working directory.
    OpenDialog2FileName = QFileInfo(withSuffix(path, QStringLiteral("msg"))).absoluteFilePath();
    return true;
}

void Tbatchs::Button1Click()
{
    // Goes on adding commands until either dialog is cancelled. When no file is chosen, Sigdlg is
    // not shown at all.
    while (chooseMessageFile() && Sigdlg->exec() == QDialog::Accepted) {
        hasChanged = true;
        ListBox1->addItem(ToString());
    }
}

void Tbatchs::Button2Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    QString error;
    // Loads the command into the shared fields first, so both dialogs below start from its present
    // file, address and message number.
    if (!ToDialog(ListBox1->item(row)->text(), &error)) {
        DialogSeam::Error(this, tr("Send command %1 does not read: %2").arg(row + 1).arg(error));
        return;
    }
    // Cancelling either dialog leaves the line in the list as it was.
    if (!chooseMessageFile() || Sigdlg->exec() != QDialog::Accepted)
        return;
    ListBox1->item(row)->setText(ToString());
    hasChanged = true;
}

void Tbatchs::Button3Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (DialogSeam::Ask(this, tr("Confirm"),
                        tr("Ok to delete selected send command?"),
                        QMessageBox::Ok | QMessageBox::Cancel, DialogSeam::Icon::Question) != QMessageBox::Ok)
        return;
    // takeItem hands the item over to the caller without freeing it, hence the delete.
    delete ListBox1->takeItem(row);
    hasChanged = true;
}

void Tbatchs::Button4Click()
{
    if (ListBox1->count() == 0)
        return;
    TBatchResult result;
    QString error;
    // The check box and SpinEdit3 are not part of a command's text. They are taken from Sigdlg as
    // it stands now and apply to the whole batch.
    const bool ok = BatchSend::Assemble(lines(), Sigdlg->CheckBox1->isChecked(), Sigdlg->SpinEdit3->value(),
                                        result, &error);
    // As for Edit, TSigdlg is left at the last command read.
    if (result.AnyRead) {
        OpenDialog2FileName = result.Last.FileName;
        Sigdlg->SpinEdit1->setValue(result.Last.Address);
        Sigdlg->SpinEdit2->setValue(result.Last.MessageNo);
    }
    if (!ok) {
        DialogSeam::Error(this, error);
        return;
    }
    // Each missing file gets its own message, and the rest of the batch still goes out.
    for (const QString &name : result.Missing)
        DialogSeam::Error(this, tr("%1 does not exist and will be ignored.").arg(name));
    // Can happen without an error, so it is tested apart from ok; nothing is sent then.
    if (result.Bytes.isEmpty()) {
        DialogSeam::Error(this, BatchSend::NothingToSend(result));
        return;
    }
    if (SignSend::Send(this, result.Bytes, tr("Cannot open Comm port. May be in use by another task.")))
        DialogSeam::Information(this, hasFile ? tr("%1 batch file was sent.").arg(OpenDialog1FileName)
                                              : tr("The batch was sent."));
}

void Tbatchs::BitBtn2Click()
{
    Help::ShowTopic(HelpContext, this);
}

// Returns whether the editor may close, which is not the same as whether the list was saved:
// declining to save also gives true.
bool Tbatchs::FormClose()
{
    if (!hasChanged)
        return true;
    if (DialogSeam::Ask(this, tr("Warning"),
                        tr("%1 has changed. Do you wish to save it?").arg(Label3->text()),
                        QMessageBox::Yes | QMessageBox::No, DialogSeam::Icon::Warning) != QMessageBox::Yes)
        return true;
    QString path = OpenDialog1FileName;
    // Without a batch file the operator names one now. Cancelling that choice gives the changes up
    // and lets the editor close.
    if (!hasFile) {
        path = DialogSeam::SaveFileName(this, tr("Save As"), QString(), batchFilter(), QStringLiteral("bsd"));
        if (path.isEmpty())
            return true;
    } else if (cutAtLine > 0) {
        // The list lacks what followed the zero character; only the operator may drop it for good.
        const auto answer = DialogSeam::Ask(
            this, tr("Warning"),
            tr("%1 did not read whole when it was opened (a zero character in line %2).\n\n"
               "Write the list as it stands over it, losing what followed?")
                .arg(path)
                .arg(cutAtLine),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, DialogSeam::Icon::Warning,
            QMessageBox::No);
        // No closes without writing and leaves the file alone; Cancel returns false and goes back
        // to the editor.
        if (answer != QMessageBox::Yes)
            return answer != QMessageBox::Cancel;
    }
    QString error;
    // After a failed write the editor stays open, so the list is still there for another try.
    if (!BatchSend::Write(path, lines(), &error)) {
        DialogSeam::Error(this, error);
        return false;
    }
    return true;
}

void Tbatchs::done(int result)
{
    // QDialog's accept, reject and close box all end in done, so this one test covers them. When
    // FormClose returns false, the base is not called and the dialog stays up.
    if (FormClose())
        QDialog::done(result);
}
