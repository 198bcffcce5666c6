// SPDX-License-Identifier: MIT
#include "core/passwords.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPasswordDigestor>
#include <QSet>
#include <gtest/gtest.h>

using namespace ZarnGlob;

namespace {

// Runs the password functions against an isolated settings file. Their state lives in two places:
// the CommType key on disk and the global UserPassword, which LoadPassword fills from the file.
// Many tests write one and then check the other.
class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        QDir().mkpath(SettingsFolder());
        // The global survives from one test to the next within a process, so it is emptied here.
        UserPassword.clear();
    }
    QString commType() const { return ProfileFile(ZarnIniPath()).readString("Zarn", "CommType", "<none>"); }
    // The raw bytes of the whole file, for checking that a clear password appears nowhere in it,
    // whatever the key.
    QByteArray zarnIni() const { return testsupport::ReadAll(ZarnIniPath()); }
};

TEST_F(PasswordTest, HashIsSaltedSlowAndSelfDescribing)
{
    const QString a = Passwords::Hash("Secret");
    const QString b = Passwords::Hash("Secret");
    EXPECT_NE(a, b); // a fresh salt each time
    const QStringList parts = a.split('$');
    // The four parts are the method, the number of rounds, the salt and the key. A hash carries
    // all that is needed to check it.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_GE(parts[1].toInt(), 100000);
    EXPECT_TRUE(Passwords::IsHash(a));
    EXPECT_FALSE(a.contains("Secret"));

    EXPECT_TRUE(Passwords::Matches(a, "Secret"));
    EXPECT_TRUE(Passwords::Matches(b, "Secret"));
    // The near misses cover letter case, a trailing space, a missing last letter, nothing at all
    // and the password doubled, so neither a prefix nor a trimmed text may match.
    for (const char *wrong : {"secret", "Secret ", "Secre", "", "SecretSecret"})
        EXPECT_FALSE(Passwords::Matches(a, QString::fromLatin1(wrong))) << wrong;
}

// Hashes written by the generic PBKDF2 of earlier versions read the same.
TEST_F(PasswordTest, HashesOfTheGenericImplementationStillMatch)
{
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The 20000 rounds are fewer than the 100000 at least that a new hash has. A match therefore
    // shows that the count is taken from the stored value.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                              QString("Zürich 7!").toUtf8(), salt, 20000, 32);
    // Without the trailing equals signs the 16 bytes of salt become 22 characters and the 32 bytes
    // of key 43.
    constexpr auto b64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    const QString stored = "pbkdf2-sha256$20000$" + salt.toBase64(b64) + "$" + key.toBase64(b64);
    EXPECT_TRUE(Passwords::Matches(stored, "Zürich 7!"));
    EXPECT_FALSE(Passwords::Matches(stored, "Zürich 7"));
}

// The loop used where the cryptography library is missing gives the bytes of the reference
// implementation, for keys of one block, several blocks and a part of a block.
TEST(Pbkdf2, MatchesTheReferenceImplementation)
{
    struct Case {
        const char *password;
        const char *saltHex;
        int rounds;
        int length;
    };
    // SHA-256 yields blocks of 32 bytes: 32 is one block, 64 two, 70 two and 6 bytes of a third,
    // and 5 a part of the first. The empty password and salt are there for the edge of no input.
    for (const Case &c : {Case{"Zürich 7!", "00112233445566778899aabbccddeeff", 20000, 32},
                          Case{"", "", 1, 32}, Case{"passwd", "73616c74", 1, 64},
                          Case{"Password", "4e61436c", 80000, 70}, Case{"x", "ff", 3, 5}}) {
        const QByteArray password = QString::fromUtf8(c.password).toUtf8();
        const QByteArray salt = QByteArray::fromHex(c.saltHex);
        // Compared as hex so that a mismatch prints readably.
        EXPECT_EQ(Passwords::Pbkdf2Sha256(password, salt, c.rounds, c.length).toHex(),
                  QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, c.rounds,
                                                     quint64(c.length))
                      .toHex())
            << c.password << " " << c.rounds << " " << c.length;
    }
}

// Only what is plainly the old scramble is taken for one; whatever else does not read as a hash
// is damage and matches nothing, not even as a scramble.
TEST_F(PasswordTest, FormsOfAStoredValue)
{
    using F = Passwords::StoredForm;
    const QString good = Passwords::Hash("x");
    const QStringList parts = good.split('$');
    // Swaps only the number of rounds and keeps salt and key. The key then no longer belongs to
    // the password, which does not matter here because only the form is judged.
    auto withRounds = [&](int r) {
        return QStringList{parts[0], QString::number(r), parts[2], parts[3]}.join('$');
    };
    // The limits of the rounds are tried on both sides: MinRounds and MaxRounds themselves are
    // hashes, one less or one more is damage. Cutting at 20 characters keeps the 14 of the method
    // with its dollar sign and six digits of the count, so salt and key are gone.
    const struct {
        QString stored;
        F form;
    } cases[] = {
        {"", F::None},
        {good, F::Hash},
        {withRounds(Passwords::MinRounds), F::Hash},
        {withRounds(Passwords::MaxRounds), F::Hash},
        {Passwords::Scramble("Secret"), F::OldScramble},
        {Passwords::Scramble("Zürich 7!"), F::OldScramble},
        {good.chopped(1), F::Damaged},
        {good.left(20), F::Damaged},
        {good.mid(3), F::Damaged},
        {withRounds(Passwords::MinRounds - 1), F::Damaged},
        {withRounds(Passwords::MaxRounds + 1), F::Damaged},
        {withRounds(0), F::Damaged},
        {"pbkdf2-sha1$100000$" + parts[2] + "$" + parts[3], F::Damaged},
        {"pbkdf2-sha256$100000$!!$" + parts[3], F::Damaged},
        {good + QChar(0xE9), F::Damaged},
        {"1234", F::Damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(Passwords::FormOf(c.stored), c.form);
        // IsHash has to agree with FormOf for every form, so that callers may use either.
        EXPECT_EQ(Passwords::IsHash(c.stored), c.form == F::Hash);
        if (c.form == F::Damaged)
            EXPECT_FALSE(Passwords::Matches(c.stored, "x"));
    }
}

// Damage is never written over after a check: only Change Password replaces it.
TEST_F(PasswordTest, DamageStaysAsItIsAfterTheMasterOpened)
{
    // Two characters are missing from the end, so even the right password can no longer be checked
    // against it.
    const QString damaged = Passwords::Hash("Secret").chopped(2);
    // Written straight into the file, since ChangePassword would store an intact hash.
    ProfileFile(ZarnIniPath()).writeString("Zarn", "CommType", damaged);
    Passwords::LoadPassword();
    EXPECT_TRUE(Passwords::Required());
    EXPECT_TRUE(Passwords::CheckNotice().contains("damaged"));
    EXPECT_FALSE(Passwords::Accepts("Secret"));
    EXPECT_TRUE(Passwords::Accepts("7946"));
    // Returns true although it leaves the value alone: having nothing to convert counts as
    // success.
    ASSERT_TRUE(Passwords::UpgradeStoredForm());
    EXPECT_EQ(commType(), damaged);
    ASSERT_TRUE(Passwords::ChangePassword("Fresh"));
    EXPECT_TRUE(Passwords::Matches(commType(), "Fresh"));
    // The notice is gone without another LoadPassword, so the change also updates the state in
    // memory.
    EXPECT_TRUE(Passwords::CheckNotice().isEmpty());
}

// A settings file that cannot be read fails closed: a password is required and only the master
// password opens.
TEST_F(PasswordTest, AnUnreadableFileRequiresTheMasterPassword)
{
    // Puts a folder where the file should be. Unlike withdrawn permissions, this makes reading
    // fail for root as well.
    ASSERT_TRUE(QDir().mkpath(ZarnIniPath()));
    Passwords::LoadPassword();
    // UserPassword is empty, just as when no password is set, so emptiness alone must not decide
    // whether one is required.
    EXPECT_TRUE(UserPassword.isEmpty());
    EXPECT_TRUE(Passwords::Required());
    EXPECT_TRUE(Passwords::CheckNotice().contains("cannot be read"));
    EXPECT_FALSE(Passwords::Accepts(""));
    EXPECT_TRUE(Passwords::Accepts("7946"));
    QDir().rmdir(ZarnIniPath());
    Passwords::LoadPassword();
    // With the folder gone the file is merely missing, and that means no password. Missing and
    // unreadable must be kept apart.
    EXPECT_FALSE(Passwords::Required());
}

TEST_F(PasswordTest, ChangeStoresOnlyTheHashAndTheEmptyTextClears)
{
    ASSERT_TRUE(Passwords::ChangePassword("Open Sesame"));
    EXPECT_FALSE(zarnIni().contains("Open Sesame"));
    EXPECT_TRUE(Passwords::IsHash(commType()));
    // Reloads from the file, so the checks that follow go by what was stored.
    Passwords::LoadPassword();
    EXPECT_TRUE(Passwords::Accepts("Open Sesame"));
    EXPECT_FALSE(Passwords::Accepts("open sesame"));

    ASSERT_TRUE(Passwords::ChangePassword(""));
    EXPECT_EQ(commType(), QString());
    Passwords::LoadPassword();
    EXPECT_TRUE(UserPassword.isEmpty());
}

TEST_F(PasswordTest, OldScrambleIsReadAndReplacedByItsHash)
{
    // Scrambling twice gives back the text, so the same function serves for both directions.
    EXPECT_EQ(Passwords::Scramble(Passwords::Scramble("Zürich 7!")), "Zürich 7!");
    // Written as an older version wrote it: printable ASCII lands in 0xA1 … 0xFF.
    const QString scrambled = Passwords::Scramble("Secret");
    for (QChar c : scrambled)
        EXPECT_TRUE(c.unicode() >= 0xA1 && c.unicode() <= 0xFF);
    ProfileFile(ZarnIniPath()).writeString("Zarn", "CommType", scrambled);

    Passwords::LoadPassword();
    // Loading keeps the value as stored; the clear text is not put into the global.
    EXPECT_EQ(UserPassword, scrambled);
    EXPECT_FALSE(Passwords::Accepts("secret"));
    EXPECT_TRUE(Passwords::Accepts("Secret"));
    ASSERT_TRUE(Passwords::UpgradeStoredForm());
    EXPECT_TRUE(Passwords::IsHash(commType()));
    // The global follows the file without a reload, so later checks already use the hash.
    EXPECT_EQ(UserPassword, commType());
    EXPECT_TRUE(Passwords::Accepts("Secret"));
    // Nothing more to do the second time.
    const QString hash = commType();
    ASSERT_TRUE(Passwords::UpgradeStoredForm());
    // Hashing again would draw a fresh salt and change the text, so an equal value proves that
    // nothing was rewritten.
    EXPECT_EQ(commType(), hash);
}

TEST_F(PasswordTest, MasterIsTheOldValueUntilSetAndThenOnlyTheNewOne)
{
    ASSERT_TRUE(Passwords::ChangePassword("Operator"));
    Passwords::LoadPassword();
    EXPECT_TRUE(Passwords::Accepts("7946"));
    EXPECT_FALSE(zarnIni().contains("7946"));

    ASSERT_TRUE(Passwords::SetMasterPassword("new master"));
    // The master password has a key of its own, so setting it leaves the operator's password as it
    // was.
    const QString stored = ProfileFile(ZarnIniPath()).readString("Zarn", "MasterPassword", "");
    EXPECT_TRUE(Passwords::IsHash(stored));
    EXPECT_FALSE(zarnIni().contains("new master"));
    EXPECT_TRUE(Passwords::Accepts("new master"));
    EXPECT_FALSE(Passwords::Accepts("7946"));
    EXPECT_TRUE(Passwords::Accepts("Operator"));

    // A master key written by hand in the clear opens nothing.
    ProfileFile(ZarnIniPath()).writeString("Zarn", "MasterPassword", "1234");
    // No reload took place after the key was written by hand, so the check reads the master key
    // from the file each time.
    EXPECT_FALSE(Passwords::Accepts("1234"));
    // A key that is present but unreadable as a hash does not bring the old master value back;
    // only the operator's password still opens.
    EXPECT_FALSE(Passwords::Accepts("7946"));
    EXPECT_TRUE(Passwords::Accepts("Operator"));
}

TEST(SupportCode, FourDigitsOfTheDate)
{
    EXPECT_EQ(Passwords::SupportCode(QDate(2024, 3, 7)), "4138"); // 9037 + 933 + 14168 = 24138
    EXPECT_EQ(Passwords::SupportCode(QDate(2000, 1, 1)), "5602"); // 1291 + 311 + 14000 = 15602
    // 40021 + 3732 + 14182 = 57935, of which the last four digits stay.
    EXPECT_EQ(Passwords::SupportCode(QDate(2026, 12, 31)), "7935");
    // Neighbouring days differ, and every code has four digits.
    QSet<QString> seen;
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) {
        const QString code = Passwords::SupportCode(d);
        // Leading zeros have to be kept: 5 January 2026 gives 6455 + 311 + 14182 = 20948, and so
        // 0948.
        EXPECT_EQ(code.size(), 4);
        EXPECT_NE(code, Passwords::SupportCode(d.addDays(1)));
        seen.insert(code);
    }
    // Different days may share a code; more than 300 distinct ones among the 365 days are enough.
    EXPECT_GT(seen.size(), 300);
}

} // namespace
