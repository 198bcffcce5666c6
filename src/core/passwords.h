// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace ZarnGlob {
// The operator password as kept: its stored form from ZARN.INI (a salted hash, or an old
// scramble until the next successful check replaces it). Empty: no password is set.
extern QString UserPassword;
} // namespace ZarnGlob

// Operator, master and support passwords. No password is ever kept readable: the files hold
// salted PBKDF2 hashes, and every comparison takes the same time whatever was typed.
namespace Passwords {

constexpr int Rounds = 100000;
// The rounds a stored hash may name. Fewer were never written by this program and guard nothing;
// more would hold every check for seconds. A hash outside them is damage.
constexpr int MinRounds = 10000;
constexpr int MaxRounds = 1000000;

// "pbkdf2-sha256$ROUNDS$SALT$HASH" with a fresh random salt.
QString Hash(const QString &password, int rounds = Rounds);
bool IsHash(const QString &stored);

// What a stored value is. Only a value that is plainly the old scramble (it holds characters
// beyond ASCII, as the scramble of any ASCII text does, and does not start like a hash) counts as
// one; anything else that does not read as a hash is damage, which opens nothing.
enum class StoredForm { None, Hash, OldScramble, Damaged };
StoredForm FormOf(const QString &stored);

// Whether typed is the password of a stored form (a hash or an old scramble; damage never).
bool Matches(const QString &stored, const QString &typed);

// The old stored form: each character code c becomes K − c. Its own inverse.
QString Scramble(const QString &text);

// ZARN.INI CommType into UserPassword. When the file is there but cannot be read, UserPassword
// is empty and only the master password opens the program.
void LoadPassword();
// Whether the operator must give a password: one is set, or the file that would say cannot be read.
bool Required();
// What the operator is told before being asked, when the operator password cannot be checked
// (damaged, or its file unreadable); empty otherwise.
QString CheckNotice();

// What a check compares with, read on the caller's thread. The comparison itself reads no file and
// no global, so it may run on another thread while the window goes on.
struct TVerifiers {
    QString user;   // the stored operator password, empty when none can be checked
    QString master; // the master password's hash
};
TVerifiers CurrentVerifiers();
// True when typed is the operator password or the master password. Both are always checked, so
// the time taken tells nothing about which one it was.
bool Accepts(const TVerifiers &verifiers, const QString &typed);
bool Accepts(const QString &typed);
// After a successful check: an old scramble in UserPassword is replaced by its hash, in memory
// and in ZARN.INI. Damage is left as it is: only Change Password writes over it. True when
// nothing needed doing or the write succeeded.
bool UpgradeStoredForm(QString *error = nullptr);
// A new operator password, at once; the empty text means that none is asked from then on.
bool ChangePassword(const QString &password, QString *error = nullptr);

// The hash in ZARN.INI MasterPassword, or that of the master password the program always had
// while the key is absent.
QString MasterVerifier();
bool SetMasterPassword(const QString &password, QString *error = nullptr);

// The four-digit support password of a date:
// (day × 1291 + month × 311 + year × 7) modulo 10000, with leading zeros.
QString SupportCode(const QDate &date);

// PBKDF2 with HMAC-SHA256 (RFC 8018), length bytes of key.
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int rounds, int length);

} // namespace Passwords
