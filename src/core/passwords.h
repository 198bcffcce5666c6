// SPDX-License-Identifier: MIT
#pragma once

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

// "pbkdf2-sha256$ROUNDS$SALT$HASH" with a fresh random salt.
QString Hash(const QString &password, int rounds = Rounds);
bool IsHash(const QString &stored);
// Whether typed is the password of a stored form (a hash, or else an old scramble).
bool Matches(const QString &stored, const QString &typed);

// The old stored form: each character code c becomes K − c. Its own inverse.
QString Scramble(const QString &text);

// ZARN.INI CommType into UserPassword.
void LoadPassword();
// True when typed is the operator password or the master password. Both are always checked, so
// the time taken tells nothing about which one it was.
bool Accepts(const QString &typed);
// After a successful check: an old scramble in UserPassword is replaced by its hash, in memory
// and in ZARN.INI. True when nothing needed doing or the write succeeded.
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

} // namespace Passwords
