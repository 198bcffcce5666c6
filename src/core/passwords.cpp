// SPDX-License-Identifier: MIT
#include "passwords.h"

#include "profilefile.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QLibrary>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#ifdef VELMAR_HAVE_LIBCRYPTO
#include <openssl/evp.h>
#endif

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
    if (!ok || p.rounds < MinRounds || p.rounds > MaxRounds)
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

#ifdef VELMAR_HAVE_LIBCRYPTO
// The cryptography library is loaded at the first hash rather than with the program: it would
// cost start-up time and a megabyte and a half of memory for a check that may never come.
struct CryptoCalls {
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

const CryptoCalls &crypto()
{
    static const CryptoCalls calls = [] {
        CryptoCalls c;
#ifdef Q_OS_WIN
        const QStringList names{QStringLiteral("libcrypto-3-x64"), QStringLiteral("libcrypto-3")};
#else
        const QStringList names{QStringLiteral("crypto")};
#endif
        for (const QString &name : names) {
            QLibrary library(name, 3);
            if (!library.load())
                continue;
            c.pbkdf2 = reinterpret_cast<decltype(c.pbkdf2)>(library.resolve("PKCS5_PBKDF2_HMAC"));
            c.sha256 = reinterpret_cast<decltype(c.sha256)>(library.resolve("EVP_sha256"));
            if (c.pbkdf2 && c.sha256)
                break;
            c = {};
        }
        return c;
    }();
    return calls;
}
#endif

// PBKDF2-HMAC-SHA256, from the library made for it (a fifth of the time of the generic loop)
// and from our own loop where that library is missing: the same bytes either way. Empty when it fails,
// which matches nothing.
QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    const QByteArray utf8 = password.toUtf8();
#ifdef VELMAR_HAVE_LIBCRYPTO
    if (const CryptoCalls &c = crypto(); c.pbkdf2) {
        QByteArray key(KeyBytes, Qt::Uninitialized);
        if (c.pbkdf2(utf8.constData(), int(utf8.size()),
                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), rounds,
                     c.sha256(), KeyBytes, reinterpret_cast<unsigned char *>(key.data())) != 1)
            return {};
        return key;
    }
#endif
    return Passwords::Pbkdf2Sha256(utf8, salt, rounds, KeyBytes);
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

// Why ZARN.INI could not be read at the last LoadPassword; empty when it could (or is missing).
QString unreadable;

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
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

StoredForm FormOf(const QString &stored)
{
    if (stored.isEmpty())
        return StoredForm::None;
    if (IsHash(stored))
        return StoredForm::Hash;
    // The scramble puts every ASCII character beyond 0x7F; a hash is all ASCII. A cut or edited
    // hash must not pass for a scramble, or the real password would be refused and a hash of an
    // unknown one written in its place.
    if (stored.startsWith(Scheme.left(6)) || isAscii(stored))
        return StoredForm::Damaged;
    return StoredForm::OldScramble;
}

bool Matches(const QString &stored, const QString &typed)
{
    Parsed p;
    if (parse(stored, p))
        return sameBytes(derive(typed, p.salt, p.rounds), p.key);
    if (FormOf(stored) != StoredForm::OldScramble)
        return false;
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
    const ProfileFile zarn(ZarnGlob::ZarnIniPath());
    unreadable = zarn.readProblem();
    // An unreadable file may hold a password: fail closed, the master password opens.
    ZarnGlob::UserPassword = unreadable.isEmpty() ? zarn.readString(Zarn, CommTypeKey, QString()) : QString();
}

bool Required()
{
    return !ZarnGlob::UserPassword.isEmpty() || !unreadable.isEmpty();
}

QString CheckNotice()
{
    if (!unreadable.isEmpty())
        return QStringLiteral(
                   "The settings file \"%1\" cannot be read (%2), so the operator password cannot be "
                   "checked. The master password opens the program.")
            .arg(ZarnGlob::ZarnIniPath(), unreadable);
    if (FormOf(ZarnGlob::UserPassword) == StoredForm::Damaged)
        return QStringLiteral(
                   "The stored operator password in \"%1\" is damaged and cannot be checked. The "
                   "master password opens the program; Change Password sets a new operator password.")
            .arg(ZarnGlob::ZarnIniPath());
    return {};
}

TVerifiers CurrentVerifiers()
{
    return {ZarnGlob::UserPassword, MasterVerifier()};
}

bool Accepts(const TVerifiers &verifiers, const QString &typed)
{
    const bool user = !verifiers.user.isEmpty() && Matches(verifiers.user, typed);
    // A master key that is not a hash opens nothing rather than reading as a scramble.
    const bool isMaster = IsHash(verifiers.master) && Matches(verifiers.master, typed);
    return user || isMaster;
}

bool Accepts(const QString &typed)
{
    return Accepts(CurrentVerifiers(), typed);
}

bool UpgradeStoredForm(QString *error)
{
    const QString stored = ZarnGlob::UserPassword;
    if (FormOf(stored) != StoredForm::OldScramble)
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

// The generic loop over Qt Core's HMAC: the network library that has one too would be loaded with
// the program only for this.
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int rounds, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray key;
    for (quint32 block = 1; key.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < rounds; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        key += t;
    }
    key.truncate(length);
    return key;
}

} // namespace Passwords
