// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A sectioned profile file (INI) with the classic semantics: names match without regard to case,
// a missing file, section or key yields the default, an existing key is rewritten in place, a new
// key goes to the end of its section and a new section to the end of the file; every other line is
// kept as it was. Each call reads the file afresh; each write replaces it atomically, under a lock.
class ProfileFile {
public:
    static constexpr int MaxTextLength = 2047;

    explicit ProfileFile(QString path);

    // The file read once, for many reads in a row: the reads (and readProblem) answer from that
    // one reading instead of the file each time; writes still go to the file.
    static ProfileFile ReadOnce(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    // On failure returns false and puts the file's name and the reason into *error.
    bool writeString(const QString &section, const QString &key, const QString &value,
                     QString *error = nullptr);
    bool writeInteger(const QString &section, const QString &key, int value, QString *error = nullptr);
    bool writeBool(const QString &section, const QString &key, bool value, QString *error = nullptr);

    // Several keys in one read-modify-replace, in the order given, as if written one by one.
    // An entry that keeps what is there is written only where the file has no such key yet.
    struct Entry {
        QString section, key, value;
        bool keepExisting = false;
    };
    bool writeEntries(const QList<Entry> &entries, QString *error = nullptr);

    // Every write holds an exclusive lock on this file beside the profile, so two processes that
    // change it at once both keep their change. The profile and its temporary files are 0600.
    static QString LockPath(const QString &path);

    // Why the file is there but cannot be read; empty when it reads (or is simply missing).
    QString readProblem() const;

    // Integer text as read from a profile: decimal, or hexadecimal after "$", "0x" or "0X".
    static bool ParseInteger(const QString &text, int &value);

private:
    bool lookup(const QString &section, const QString &key, QString &value) const;

    QString m_path;
    struct Held;
    std::shared_ptr<const Held> m_held;
};
