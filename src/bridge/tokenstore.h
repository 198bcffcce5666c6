// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Who may send: named tokens, kept only as SHA-256 hashes in a file that is its owner's alone
// (0600). A token is 32 random bytes, so a plain hash cannot be turned back by guessing.
struct TToken {
    QString Name;
    QByteArray Hash; // 32 bytes
    bool All = true;
    QStringList Scope; // signs and groups, when not All
};

class TTokenStore {
public:
    explicit TTokenStore(QString file) : m_file(std::move(file)) {}

    // Reads the file again when it has changed; false with the reason when it cannot be read
    // or others may read it.
    bool Load(QString *error);
    // Adds NAME with a new token and returns the token, or an empty text with the reason.
    QString Add(const QString &name, bool all, const QStringList &scope, QString *error);
    bool Remove(const QString &name, QString *error);
    const QList<TToken> &Tokens() const { return m_tokens; }

    // The token that text is, compared in constant time against every one; nullptr for none.
    const TToken *Find(const QByteArray &text);

    // Whether token may reach sign; a group counts when the token names it or every sign in it.
    static bool Allows(const TToken &token, const QString &sign, const QStringList &groupsOfSign);
    static bool AllowsGroup(const TToken &token, const QString &group, const QStringList &signsOfGroup);

private:
    bool save(QString *error) const;

    QString m_file;
    QList<TToken> m_tokens;
    // What the file was when it was read: it is read again when any of these changes.
    QByteArray m_seen;
};
