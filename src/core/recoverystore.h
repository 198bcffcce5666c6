// SPDX-License-Identifier: MIT
#pragma once

#include "filelock.h"
#include "messagefile.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <memory>

// Copies of documents with unsaved changes, so that a run that ends without its close (a crash,
// a kill, a power cut) loses none of them. Each run keeps its copies in a folder of its own under
// Folder() and holds a lock on it while it runs; a folder whose lock nobody holds was left by a
// run that ended unexpectedly. Copies are written whole or not at all, readable by their owner.
// The writing happens beside the window, one copy after another, so a large document costs the
// window nothing; a document changed again before its copy was written is written once.
class RecoveryStore {
public:
    // One copy: the document's name (its caption) and its lines.
    struct Copy {
        QString file;
        QString caption;
        MessageDocument doc;
    };

    // $XDG_STATE_HOME/velmar/recovery (~/.local/state/velmar/recovery by default).
    static QString Folder();

    RecoveryStore();
    ~RecoveryStore(); // a run that ends with no copies left takes its folder with it
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // The run's one store.
    static RecoveryStore &Session();

    // Keeps (or replaces) the copy of document id.
    void Keep(quint64 id, const QString &caption, const MessageDocument &doc);
    // The document was saved or closed without saving: its copy goes.
    void Remove(quint64 id);
    // Returns once every copy asked for so far is on disk (or gone).
    void Flush();

    // The copies that runs which ended unexpectedly left, oldest run first; never this run's.
    static QList<Copy> Orphans();
    // Removes those copies, and the folders of runs they leave empty.
    static void Discard(const QList<Copy> &copies);

    // The bytes of one copy file, and back.
    static QByteArray Encode(const QString &caption, const MessageDocument &doc);
    static bool Decode(const QByteArray &bytes, Copy &copy);

private:
    struct Wish {
        bool keep = false;
        QString caption;
        MessageDocument doc;
    };
    void ask(quint64 id, Wish wish);
    void carryOut(quint64 id);
    bool open();
    QString pathOf(quint64 id) const;

    QSet<quint64> m_kept; // the window's side: documents that have or will have a copy

    // The writer's side.
    QMutex m_mutex;
    QHash<quint64, Wish> m_wishes; // the latest wish for each document not yet carried out
    QThreadPool m_writer;
    QString m_dir;
    std::unique_ptr<FileLock> m_lock;
    QSet<quint64> m_onDisk;
};
