// SPDX-License-Identifier: MIT
#include "passwords.h"

#include "profilefile.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace ZarnGlob {
QString UserPassword;
} // namespace ZarnGlob

namespace Passwords {

namespace {
const QString Zarn = QStringLiteral("Zarn");
const QString CommTypeKey = QStringLiteral("CommType");
const QString MasterKey = QStringLiteral("MasterPassword");
const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
// Far above any sensible count; a file asking for more would hang every check.
constexpr int MaxRounds = 10000000;
// Puts printable ASCII at 0xA1 … 0xFF, which the settings files hold unchanged.
constexpr int ScrambleConstant = 0x11F;
// The master password the program has always had, "7946", as a hash.
const QString DefaultMaster =
    QStringLiteral("pbkdf2-sha256$100000$FJ7/C/hqi4YZH2IzgPHVHg$LlWJDLBBPuLRApgAP7ZwiRknMGjdsCn8jeBze9LIuCw");

constexpr auto Base64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

struct Parsed {
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString &stored, Parsed &p)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    p.rounds = parts[1].toInt(&ok);
    if (!ok || p.rounds < 1 || p.rounds > MaxRounds)
        return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), Base64 | QByteArray::AbortOnBase64DecodingErrors);
    const auto key =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), Base64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != KeyBytes)
        return false;
    p.salt = *salt;
    p.key = *key;
    return true;
}

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds,
                                              KeyBytes);
}

// Equal-length inputs compared without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray digest(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}
} // namespace

QString Hash(const QString &password, int rounds)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Scheme)
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toBase64(Base64)),
             QString::fromLatin1(derive(password, salt, rounds).toBase64(Base64)));
}

bool IsHash(const QString &stored)
{
    Parsed p;
    return parse(stored, p);
}

bool Matches(const QString &stored, const QString &typed)
{
    Parsed p;
    if (parse(stored, p))
        return sameBytes(derive(typed, p.salt, p.rounds), p.key);
    // Digests of both sides, so that not even the length shows in the time taken.
    return sameBytes(digest(Scramble(stored)), digest(typed));
}

QString Scramble(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(char16_t(ScrambleConstant - text[i].unicode()));
    return out;
}

void LoadPassword()
{
    ZarnGlob::UserPassword = ProfileFile(ZarnGlob::ZarnIniPath()).readString(Zarn, CommTypeKey, QString());
}

bool Accepts(const QString &typed)
{
    const bool user = !ZarnGlob::UserPassword.isEmpty() && Matches(ZarnGlob::UserPassword, typed);
    const QString master = MasterVerifier();
    // A master key that is not a hash opens nothing rather than reading as a scramble.
    const bool isMaster = IsHash(master) && Matches(master, typed);
    return user || isMaster;
}

bool UpgradeStoredForm(QString *error)
{
    const QString stored = ZarnGlob::UserPassword;
    if (stored.isEmpty() || IsHash(stored))
        return true;
    ZarnGlob::UserPassword = Hash(Scramble(stored));
    return ProfileFile(ZarnGlob::ZarnIniPath()).writeString(Zarn, CommTypeKey, ZarnGlob::UserPassword, error);
}

bool ChangePassword(const QString &password, QString *error)
{
    ZarnGlob::UserPassword = password.isEmpty() ? QString() : Hash(password);
    return ProfileFile(ZarnGlob::ZarnIniPath()).writeString(Zarn, CommTypeKey, ZarnGlob::UserPassword, error);
}

QString MasterVerifier()
{
    return ProfileFile(ZarnGlob::ZarnIniPath()).readString(Zarn, MasterKey, DefaultMaster);
}

bool SetMasterPassword(const QString &password, QString *error)
{
    return ProfileFile(ZarnGlob::ZarnIniPath()).writeString(Zarn, MasterKey, Hash(password), error);
}

QString SupportCode(const QDate &date)
{
    const int code = (date.day() * 1291 + date.month() * 311 + date.year() * 7) % 10000;
    return QString::number(code).rightJustified(4, u'0');
}

} // namespace Passwords
