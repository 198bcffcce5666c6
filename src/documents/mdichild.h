// SPDX-License-Identifier: MIT
#pragma once

#include "core/blockediting.h"
#include "core/messagefile.h"
#include "documents/linelistbox.h"

#include <QWidget>
#include <functional>

class QMimeData;

// The changed mark of a document: set and read as a bool, and shown in the window's title.
class ChangedMark {
public:
    explicit ChangedMark(QWidget *window) : m_window(window) {}
    operator bool() const { return m_changed; }
    ChangedMark &operator=(bool changed);
    ChangedMark(const ChangedMark &) = delete;
    ChangedMark &operator=(const ChangedMark &) = delete;

private:
    QWidget *m_window;
    bool m_changed = false;
};

class QTimer;

// One message document: its block lines, one per row of MDIListBox, and its changed mark.
// The caption is the document's name: "NONAME<n>.MSG" until it is saved, then the file's path.
class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget *parent = nullptr);
    ~TMDIChild() override;

    LineListBox *MDIListBox = nullptr;
    ChangedMark hasChanged{this};
    // How the file is written back: as it was read, single-byte for a new document.
    MessageEncoding Encoding = MessageEncoding::SingleByte;
    // The file held a zero character in this line (from 1) and was read only up to it; Save asks
    // before it writes the shorter message over the file.
    int CutAtLine = 0;

    // The window's save dialog; it remembers the last name chosen for this window.
    struct TSaveDialog {
        QString FileName;
        QString DefaultExt = QStringLiteral("msg");
        bool Execute(QWidget *parent);
    } SaveDialog1;

    // Open: asks for a message file and reads it into a window that newWindow makes with the
    // file's path as its caption. A file that is there but cannot be read opens no window.
    static void FileOpen(QWidget *parent, const std::function<TMDIChild *(const QString &)> &newWindow);
    // Opens path as Open does once a file is chosen: a file that is not there gives an empty
    // window of that name, one that cannot be read none. True when a window was opened; the file
    // goes first in the recently opened files.
    static bool OpenFile(QWidget *parent, const QString &path,
                         const std::function<TMDIChild *(const QString &)> &newWindow);
    // The local .msg files among what is being dragged, in order; empty when there are none.
    static QStringList MessageFilesIn(const QMimeData *data);
    // At start-up: offers to bring back the documents that a run which ended unexpectedly left
    // recovery copies of, each into a window of newWindow's, changed as it was.
    static void OfferRecovery(QWidget *parent, const std::function<TMDIChild *(const QString &)> &newWindow);

    // The block lines in message order.
    QStringList Lines() const;
    void SetLines(const QStringList &lines);

    // The lines with their selection and current line, as the list commands see them.
    LineListState ListState() const;
    void SetListState(const LineListState &state);

    enum class SaveResult { Saved, NothingToSave, Cancelled, Failed };
    // Save: writes a changed document to its file, asking for a name while it has none.
    SaveResult SaveTheFile();
    // Save As: asks for a name and writes, changed or not.
    SaveResult SaveAs();
    // Writes the lines to path; on failure shows the file and the reason and changes nothing.
    bool WriteTo(const QString &path);

    // Editing commands of the main window, acting on this document.
    void MDIListBoxDblClick();
    void AddBlocks();
    void InsertBlock();
    void EditBlock();
    void DeleteBlocks();
    void CutLines();
    void CopyItemCommon();
    void PasteLines();
    void PasteAddLines();

    // Pre-Check Message: marks the lines that would not encode and says whether any did.
    void PreCheckMessage();
    // Character Count: tells how much sign storage the message takes.
    void CountCharacters();

    void FormPaint();

    // A copy of a changed document is kept this long after a change, so a run that ends
    // unexpectedly loses at most these seconds of work.
    static constexpr int RecoveryDelayMs = 3000;
    QTimer *RecoveryTimer = nullptr;
    // Keeps the recovery copy of the document when it has unsaved changes, drops it otherwise.
    void KeepRecoveryCopy();
    // The same for each, and returns once their copies are on disk: the run is about to end.
    static void KeepRecoveryCopiesNow(const QList<TMDIChild *> &documents);

protected:
    void closeEvent(QCloseEvent *e) override; // FormClose
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void removeSelectedLines();
    // The list commands' insertion, done on the rows it touches.
    void insertBeforeCurrent(const QStringList &lines);
    void dropRecoveryCopy();
    quint64 m_recoveryId = 0;
};
