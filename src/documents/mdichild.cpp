// SPDX-License-Identifier: MIT
#include "mdichild.h"

#include "core/charactercount.h"
#include "core/precheck.h"
#include "core/recentfiles.h"
#include "core/recoverystore.h"
#include "core/settings.h"
#include "documents/blockdialog.h"
#include "documents/linelistbox.h"
#include "gui/dialogseam.h"
#include "gui/guiobjects.h"
#include "gui/mdiplacement.h"
#include "gui/opendialog.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelection>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace ZarnGlob;

namespace {

// The colour of the display font: low byte red, then green, then blue; negative values name
// system colours, which the platform's own text colour stands for.
void applyDisplayFont(LineListBox *list)
{
    // This runs on each paint of the list, through FormPaint. Setting a font or palette asks for
    // another paint, so without the comparisons the list would repaint without end.
    if (list->font() != DisplayFont)
        list->setFont(DisplayFont);
    QPalette pal = list->palette();
    const QColor want = ColorOfSetting(FontColor, QGuiApplication::palette().color(QPalette::Text));
    if (pal.color(QPalette::Text) != want) {
        pal.setColor(QPalette::Text, want);
        list->setPalette(pal);
    }
}

// Goes by the first six characters, in capitals: "NONAME1" has no file yet. Other titles are taken
// as the path of the document's file, and SaveTheFile writes to them.
bool isNeverSaved(const QString &caption)
{
    return caption.left(6) == u"NONAME";
}

} // namespace

// Publishes the state as a property of the window, but just when it turns over, so the edit
// methods can assign true after each edit without setting the property again.
ChangedMark &ChangedMark::operator=(bool changed)
{
    if (changed != m_changed) {
        m_changed = changed;
        m_window->setProperty(MdiPlacement::ChangedProperty, changed);
    }
    return *this;
}

TMDIChild::TMDIChild(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MDIChild"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MDIListBox = new LineListBox(this);
    MDIListBox->setObjectName(QStringLiteral("MDIListBox"));
    MDIListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Paint and mouse events of a scrolling view arrive at its viewport, so a filter on the list
    // itself would miss them.
    MDIListBox->viewport()->installEventFilter(this);
    layout->addWidget(MDIListBox);

    // FormCreate
    applyDisplayFont(MDIListBox);
    hasChanged = false;

    // Counts through the life of the process, so no two windows of a run share an id and one
    // cannot overwrite or remove the other's recovery copy.
    static quint64 documents = 0;
    m_recoveryId = ++documents;
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    RecoveryTimer->setSingleShot(true);
    RecoveryTimer->setInterval(RecoveryDelayMs);
    connect(RecoveryTimer, &QTimer::timeout, this, &TMDIChild::KeepRecoveryCopy);
    // Every edit changes the list; a copy follows a few seconds after the first of a burst.
    auto changed = [this] {
        // A running timer is left alone, not started again: restarting it would put the copy off
        // for as long as the edits kept coming.
        if (!RecoveryTimer->isActive())
            RecoveryTimer->start();
    };
    QAbstractItemModel *model = MDIListBox->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    // Loading a file resets the model and so starts the timer too. That does no harm: OpenFile
    // clears hasChanged before control returns to the event loop, and KeepRecoveryCopy then finds
    // nothing to keep.
    connect(model, &QAbstractItemModel::modelReset, this, changed);
}

// Covers windows that are destroyed without a close event. A run that breaks off gets no
// destructors, and the copies it leaves are what OfferRecovery is there for.
TMDIChild::~TMDIChild()
{
    dropRecoveryCopy();
}

// Called by the timer and also directly, so it stops the timer itself to spare a second copy of
// the same state. A document without changes has its copy removed, not refreshed.
void TMDIChild::KeepRecoveryCopy()
{
    RecoveryTimer->stop();
    if (!hasChanged) {
        dropRecoveryCopy();
        return;
    }
    RecoveryStore::Session().Keep(m_recoveryId, windowTitle(), {Lines(), Encoding});
}

void TMDIChild::KeepRecoveryCopiesNow(const QList<TMDIChild *> &documents)
{
    for (TMDIChild *doc : documents)
        doc->KeepRecoveryCopy();
    // After the loop, so that it comes once and follows the copies of the whole list.
    RecoveryStore::Session().Flush();
}

void TMDIChild::dropRecoveryCopy()
{
    // The timer has to stop here as well. When the operator closes and declines to save,
    // hasChanged is still true, and a timeout that came later would put the removed copy back.
    RecoveryTimer->stop();
    RecoveryStore::Session().Remove(m_recoveryId);
}

void TMDIChild::FileOpen(QWidget *parent, const std::function<TMDIChild *(const QString &)> &newWindow)
{
    const QString path = TOpenDialog::Execute(parent);
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty())
        OpenFile(parent, path, newWindow);
}

bool TMDIChild::OpenFile(QWidget *parent, const QString &path,
                         const std::function<TMDIChild *(const QString &)> &newWindow)
{
    // A file that is there but cannot be read opens no window: an empty one would pass for it.
    MessageDocument doc;
    const bool exists = QFileInfo::exists(path);
    if (exists && !TOpenDialog::Read(parent, path, doc))
        return false;
    // One form of the name in every title, whichever way the file was named.
    TMDIChild *child = newWindow(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    child->SetLines(doc.lines);
    child->Encoding = doc.encoding;
    child->hasChanged = false;
    child->CutAtLine = doc.cutAtLine;
    // A list that cannot be kept costs only the convenience; the file is open either way.
    if (exists)
        RecentFiles::Add(path);
    if (const QString notice = MessageFile::CutNotice(path, doc); !notice.isEmpty())
        DialogSeam::Information(parent, notice);
    return true;
}

// Takes local files ending in .msg in either case. Web addresses, missing files and folders that
// happen to bear such a name are left out, and data without URLs gives an empty list.
QStringList TMDIChild::MessageFilesIn(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".msg"), Qt::CaseInsensitive) &&
            QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    return files;
}

void TMDIChild::OfferRecovery(QWidget *parent, const std::function<TMDIChild *(const QString &)> &newWindow)
{
    const QList<RecoveryStore::Copy> copies = RecoveryStore::Orphans();
    if (copies.isEmpty())
        return;
    QStringList names;
    for (const RecoveryStore::Copy &c : copies)
        names.append(QStringLiteral("    ") + c.caption);
    const auto answer = DialogSeam::Ask(
        parent, tr("Restore"),
        tr("Velmar ended without closing last time and kept the unsaved changes of:\n\n%1\n\n"
           "Restore them? Discard lets them go.")
            .arg(names.join(u'\n')),
        QMessageBox::Yes | QMessageBox::No, DialogSeam::Icon::Question, QMessageBox::Yes,
        {{QMessageBox::Yes, tr("&Restore")}, {QMessageBox::No, tr("&Discard")}});
    if (answer == QMessageBox::Yes)
        for (const RecoveryStore::Copy &c : copies) {
            TMDIChild *child = newWindow(c.caption);
            child->SetLines(c.doc.lines);
            child->Encoding = c.doc.encoding;
            child->hasChanged = true;
            // Kept again by this run at once, before the old run's copy goes.
            child->KeepRecoveryCopy();
        }
    RecoveryStore::Discard(copies);
}

QStringList TMDIChild::Lines() const
{
    return MDIListBox->lines();
}

void TMDIChild::SetLines(const QStringList &lines)
{
    MDIListBox->setLines(lines);
}

// Together with SetListState this takes a picture of the list and puts it back: the texts, one
// selected flag per line, and the current row or -1.
LineListState TMDIChild::ListState() const
{
    LineListState state;
    state.lines = MDIListBox->lines();
    state.selected = QList<bool>(state.lines.size(), false);
    // The runs include their last row while std::fill stops before its end, hence the + 1: run 1
    // to 2 in five lines sets flags 1 and 2.
    for (const auto &[first, last] : MDIListBox->selectedRuns())
        std::fill(state.selected.begin() + first, state.selected.begin() + last + 1, true);
    state.current = MDIListBox->currentRow();
    return state;
}

void TMDIChild::SetListState(const LineListState &state)
{
    // Equal lines are left in place, which spares a model reset when just the marks differ.
    // hasChanged is not touched here; that is up to the caller.
    if (Lines() != state.lines)
        SetLines(state.lines);
    QItemSelection selection;
    const int n = MDIListBox->count();
    // Neighbouring flags are gathered into one range, so a large selection does not become one
    // range per row: flags 0 1 1 0 1 give the ranges 1 to 2 and 4 to 4. The list of flags may be
    // shorter than the lines; what it lacks counts as not selected.
    for (int i = 0; i < n; ++i) {
        if (i >= state.selected.size() || !state.selected[i])
            continue;
        int last = i;
        while (last + 1 < n && last + 1 < state.selected.size() && state.selected[last + 1])
            ++last;
        selection.select(MDIListBox->model()->index(i, 0), MDIListBox->model()->index(last, 0));
        i = last;
    }
    QItemSelectionModel *model = MDIListBox->selectionModel();
    // The selection first, then the current line with NoUpdate, so that moving the current line
    // leaves the marks just set alone.
    model->select(selection, QItemSelectionModel::ClearAndSelect);
    if (state.current >= 0 && state.current < MDIListBox->count()) {
        model->setCurrentIndex(MDIListBox->model()->index(state.current, 0), QItemSelectionModel::NoUpdate);
        MDIListBox->scrollTo(MDIListBox->currentIndex());
    } else {
        model->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

// Shared by InsertBlock and PasteLines, which both require exactly one selected line. It does not
// set hasChanged; its callers do.
void TMDIChild::insertBeforeCurrent(const QStringList &lines)
{
    const auto runs = MDIListBox->selectedRuns();
    // Worked out from the list as it is before the insertion. The rows to unselect, select and
    // make current are looked up after it, so they have to be counted with the new lines in place.
    const TInsertPlace place =
        InsertPlaceBeforeCurrent(MDIListBox->count(), MDIListBox->currentRow(),
                                 runs.isEmpty() ? -1 : runs.first().first, int(lines.size()));
    if (lines.isEmpty())
        return;
    // The selection model moves the marks of the rows after the new ones by itself.
    MDIListBox->insertLines(place.at, lines);
    QItemSelectionModel *model = MDIListBox->selectionModel();
    QAbstractItemModel *rows = MDIListBox->model();
    // A negative row means there is nothing to do. Unselecting comes first, so a row named in both
    // steps would end up selected.
    if (place.unselect >= 0)
        model->select(rows->index(place.unselect, 0), QItemSelectionModel::Deselect);
    if (place.select >= 0)
        model->select(rows->index(place.select, 0), QItemSelectionModel::Select);
    const QModelIndex current = place.current >= 0 ? rows->index(place.current, 0) : QModelIndex();
    model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (current.isValid())
        MDIListBox->scrollTo(current);
}

bool TMDIChild::TSaveDialog::Execute(QWidget *parent)
{
    const QString name = DialogSeam::SaveFileName(parent, tr("Save As"), FileName,
                                                  QCoreApplication::translate("TOpenDialog", "Message Files (*.msg)"),
                                                  DefaultExt);
    if (name.isEmpty())
        return false;
    FileName = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    return true;
}

// Writes the lines and reports a failure to the operator itself, so callers need no message of
// their own. It leaves hasChanged and the title to them.
bool TMDIChild::WriteTo(const QString &path)
{
    MessageDocument doc{Lines(), Encoding};
    // The encoding is settled on the copy first. The window takes it over after the write has
    // succeeded, so a failed save leaves Encoding as it was.
    doc.encoding = MessageFile::EncodingFor(doc);
    QString error;
    if (!MessageFile::Write(path, doc, &error)) {
        DialogSeam::Error(this, error);
        return false;
    }
    Encoding = doc.encoding;
    // The file now holds the whole document.
    if (path == windowTitle())
        CutAtLine = 0;
    return true;
}

TMDIChild::SaveResult TMDIChild::SaveTheFile()
{
    // An unchanged document is not written again, so its file stays untouched.
    if (!hasChanged)
        return SaveResult::NothingToSave;
    if (!isNeverSaved(windowTitle())) {
        // What followed the zero character is still in the file; only the operator may drop it.
        if (CutAtLine > 0 &&
            DialogSeam::Ask(this, tr("Warning"),
                            tr("%1 did not read whole when it was opened (a zero character in line %2)."
                               "\n\nWrite the message as it stands over it, losing what followed?")
                                .arg(windowTitle())
                                .arg(CutAtLine),
                            QMessageBox::Yes | QMessageBox::No, DialogSeam::Icon::Warning,
                            QMessageBox::No) != QMessageBox::Yes)
            return SaveResult::Cancelled;
        if (!WriteTo(windowTitle()))
            return SaveResult::Failed;
        hasChanged = false;
        dropRecoveryCopy();
        return SaveResult::Saved;
    }
    // A document that was never saved needs a name first: that is Save As.
    return SaveAs();
}

TMDIChild::SaveResult TMDIChild::SaveAs()
{
    // A new document proposes the name of its caption, as a message file.
    if (SaveDialog1.FileName.isEmpty())
        SaveDialog1.FileName = isNeverSaved(windowTitle())
                                   ? QFileInfo(windowTitle()).completeBaseName() + u'.' + SaveDialog1.DefaultExt
                                   : windowTitle();
    if (!SaveDialog1.Execute(this))
        return SaveResult::Cancelled;
    if (!WriteTo(SaveDialog1.FileName))
        return SaveResult::Failed;
    setWindowTitle(SaveDialog1.FileName);
    hasChanged = false;
    dropRecoveryCopy();
    return SaveResult::Saved;
}

void TMDIChild::closeEvent(QCloseEvent *e)
{
    // A document without changes closes without a question.
    if (hasChanged) {
        const QString question =
            u'"' + windowTitle() + QStringLiteral("\" Has Changed. Do You Wish to Save It?");
        if (DialogSeam::Ask(this, tr("Confirm"), question, QMessageBox::Yes | QMessageBox::No,
                            DialogSeam::Icon::Question) == QMessageBox::Yes &&
            SaveTheFile() == SaveResult::Failed) {
            // The operator asked for the changes to be kept; closing now would lose them.
            e->ignore();
            return;
        }
    }
    // Saved or let go: either way the copy has done its work.
    dropRecoveryCopy();
    e->accept();
}

bool TMDIChild::eventFilter(QObject *watched, QEvent *e)
{
    // The filter only looks on: it passes the event to the base class, which does not consume it,
    // so the list still paints and handles the click.
    if (watched == MDIListBox->viewport()) {
        if (e->type() == QEvent::Paint)
            FormPaint();
        else if (e->type() == QEvent::MouseButtonDblClick &&
                 static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            // After the click has been handled, so the clicked line is the current one.
            QTimer::singleShot(0, this, &TMDIChild::MDIListBoxDblClick);
    }
    return QWidget::eventFilter(watched, e);
}

// Brings changed font and colour settings into the window at its next paint, without a message to
// each open document.
void TMDIChild::FormPaint()
{
    applyDisplayFont(MDIListBox);
}

// Edits the current line, after a double click or from EditBlock. Line and dialog meet in the
// shared CurrentBlock: ParseBlockLine fills it, the dialog shows it, and RenderBlockLine gives the
// text that replaces the line.
void TMDIChild::MDIListBoxDblClick()
{
    const int c = MDIListBox->currentRow();
    // There may be no current line, for instance after a deletion, which clears it.
    if (c < 0 || c >= MDIListBox->count() || !BlockDialog)
        return;
    const QString line = MDIListBox->line(c);
    ParseBlockLine(line);
    BlockDialog->Fill(CurrentBlock);
    if (CurrentBlock.Kind == btInvalid) {
        // The old text is kept behind the mark, so the operator can still see what was wrong.
        // Marking is a change to the document and has to be saved like others.
        MDIListBox->setLine(c, QStringLiteral("ERROR ") + line);
        hasChanged = true;
        DialogSeam::Error(this, tr("This Block has an error in it. Please delete and insert a new block."));
        return;
    }
    // A line that already carries the mark gets no second one, and the document does not count as
    // changed.
    if (CurrentBlock.Kind == btMarkedError) {
        DialogSeam::Error(this,
                          tr("This Block previously had an error in it. Please delete and add a new one."));
        return;
    }
    BlockDialog->setWindowTitle(tr("Edit Block"));
    // On Cancel the line stays as it is and the document does not become changed.
    if (BlockDialog->exec() != QDialog::Accepted)
        return;
    MDIListBox->setLine(c, RenderBlockLine());
    hasChanged = true;
}

void TMDIChild::AddBlocks()
{
    if (!BlockDialog)
        return;
    // The dialog comes back empty after each accepted block until the operator cancels, so several
    // blocks can be added in a row. Those accepted before the cancel stay in the list.
    for (;;) {
        BlockDialog->ClearText();
        BlockDialog->setWindowTitle(tr("Add New Block(s)"));
        if (BlockDialog->exec() != QDialog::Accepted)
            return;
        MDIListBox->appendLines({RenderBlockLine()});
        // appendLines has already widened the scroll range, so the bottom reached here includes
        // the new line.
        MDIListBox->scrollToBottom();
        hasChanged = true;
    }
}

void TMDIChild::InsertBlock()
{
    // The selected line marks the place of insertion, so with none or several selected nothing
    // happens and the dialog does not open.
    if (!BlockDialog || MDIListBox->selectedCount() != 1)
        return;
    BlockDialog->ClearText();
    BlockDialog->setWindowTitle(tr("Insert New Block"));
    if (BlockDialog->exec() != QDialog::Accepted)
        return;
    insertBeforeCurrent({RenderBlockLine()});
    hasChanged = true;
}

void TMDIChild::EditBlock()
{
    if (MDIListBox->selectedCount() == 1)
        MDIListBoxDblClick();
    else
        DialogSeam::Information(this, tr("Edit requires only 1 Selection."));
}

void TMDIChild::DeleteBlocks()
{
    if (DialogSeam::Ask(this, tr("Confirm"), tr("Are you sure you wish to delete selected block(s)?"),
                        QMessageBox::Ok | QMessageBox::Cancel, DialogSeam::Icon::Question) != QMessageBox::Ok)
        return;
    removeSelectedLines();
}

void TMDIChild::CutLines()
{
    // Copying comes first, since it reads the selected rows that the next call removes. Unlike
    // DeleteBlocks, cutting asks no question; the lines are on the clipboard.
    CopyItemCommon();
    removeSelectedLines();
}

void TMDIChild::removeSelectedLines()
{
    if (MDIListBox->count() == 0)
        return;
    // From the last run up, so the rows of the others stay where they are; then, as the list
    // commands have it, nothing is selected and no line is current.
    const auto runs = MDIListBox->selectedRuns();
    // With runs 2 to 3 and 6 to 8, rows 6 to 8 go first and 2 to 3 are still in place. The other
    // way round, the second run would have moved up to 4 to 6.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        MDIListBox->removeLines(it->first, it->second - it->first + 1);
    MDIListBox->selectionModel()->clearSelection();
    // Needed as well as clearSelection: when the current row is removed, Qt's selection model
    // makes a neighbour current.
    MDIListBox->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    hasChanged = true;
}

void TMDIChild::CopyItemCommon()
{
    const QStringList selected = MDIListBox->selectedLines();
    // With nothing selected the clipboard keeps what it holds.
    if (selected.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(ClipboardText(selected));
}

namespace {

// The clipboard's text cut to what Paste takes, without splitting a character in two; empty
// (after the operator has been told) when there is none.
QString clipboardTextForPaste(QWidget *parent)
{
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        DialogSeam::Information(parent, TMDIChild::tr("There is no text on the Clipboard"));
        return {};
    }
    // Counted in 16-bit units. If the last unit kept were the first half of a pair, the cut goes
    // one earlier: with a limit of 10 and such a half at index 9, 9 units remain.
    if (text.size() > PasteLimit)
        text.truncate(text[PasteLimit - 1].isHighSurrogate() ? PasteLimit - 1 : PasteLimit);
    return text;
}

} // namespace

// The clipboard is looked at before the selection, so the operator hears of an empty clipboard
// even when no line is selected. With text but not exactly one selected line, nothing is pasted
// and nothing is said.
void TMDIChild::PasteLines()
{
    const QString text = clipboardTextForPaste(this);
    if (text.isEmpty())
        return;
    if (MDIListBox->selectedCount() != 1)
        return;
    insertBeforeCurrent(PasteConvert(text));
    hasChanged = true;
}

// Adds at the end, so unlike PasteLines it needs no selected line and leaves the selection alone.
void TMDIChild::PasteAddLines()
{
    const QString text = clipboardTextForPaste(this);
    if (text.isEmpty())
        return;
    MDIListBox->appendLines(PasteConvert(text));
    hasChanged = true;
}

void TMDIChild::PreCheckMessage()
{
    if (MDIListBox->count() == 0)
        return;
    // The check works on the lines handed to it and returns its own set; the list changes just in
    // the rows named in markedRows, which index both alike.
    const TPreCheckResult result = PreCheckLines(Lines());
    // Row by row, so the selection and the current line stay where they were.
    for (int row : result.markedRows)
        MDIListBox->setLine(row, result.lines[row]);
    // The marks are edits like any other: closing without saving must ask.
    if (!result.markedRows.isEmpty())
        hasChanged = true;
    // The verdict comes from the result itself, not from whether rows were marked in this run.
    if (result.HasErrors())
        DialogSeam::Error(this, tr("Message has errors in it."));
    else
        DialogSeam::Information(this, tr("Message is free of errors."));
}

void TMDIChild::CountCharacters()
{
    int count = 0;
    QString error;
    // count has a meaning just when this returns true; otherwise error holds the text to show.
    // Counting does not change the document.
    if (!CharacterCount(Lines(), count, &error)) {
        DialogSeam::Error(this, error);
        return;
    }
    DialogSeam::Information(this,
                            tr("This message will take %1 characters of storage in the sign.").arg(count));
}
