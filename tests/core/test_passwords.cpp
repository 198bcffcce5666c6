// SPDX-License-Identifier: MIT
#include "core/passwords.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

using namespace ZarnGlob;

namespace {

class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        QDir().mkpath(SettingsFolder());
        UserPassword.clear();
    }
    QString commType() const { return ProfileFile(ZarnIniPath()).readString("Zarn", "CommType", "<none>"); }
    QByteArray zarnIni() const { return testsupport::ReadAll(ZarnIniPath()); }
};

TEST_F(PasswordTest, HashIsSaltedSlowAndSelfDescribing)
{
    const QString a = Passwords::Hash("Secret");
    const QString b = Passwords::Hash("Secret");
    EXPECT_NE(a, b); // a fresh salt each time
    const QStringList parts = a.split('$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_GE(parts[1].toInt(), 100000);
    EXPECT_TRUE(Passwords::IsHash(a));
    EXPECT_FALSE(a.contains("Secret"));

    EXPECT_TRUE(Passwords::Matches(a, "Secret"));
    EXPECT_TRUE(Passwords::Matches(b, "Secret"));
    for (const char *wrong : {"secret", "Secret ", "Secre", "", "SecretSecret"})
        EXPECT_FALSE(Passwords::Matches(a, QString::fromLatin1(wrong))) << wrong;
}

TEST_F(PasswordTest, DamagedHashesMatchNothing)
{
    const QString good = Passwords::Hash("x", 10);
    QStringList parts = good.split('$');
    const QString damaged[] = {
        "pbkdf2-sha256$0$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$99999999$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$10$" + parts[2] + "$" + parts[3].left(10),
        "pbkdf2-sha1$10$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$10$!!$" + parts[3],
    };
    for (const QString &d : damaged) {
        EXPECT_FALSE(Passwords::IsHash(d)) << d.toStdString();
        EXPECT_FALSE(Passwords::Matches(d, "x")) << d.toStdString();
    }
}

TEST_F(PasswordTest, ChangeStoresOnlyTheHashAndTheEmptyTextClears)
{
    ASSERT_TRUE(Passwords::ChangePassword("Open Sesame"));
    EXPECT_FALSE(zarnIni().contains("Open Sesame"));
    EXPECT_TRUE(Passwords::IsHash(commType()));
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
    EXPECT_EQ(Passwords::Scramble(Passwords::Scramble("Zürich 7!")), "Zürich 7!");
    // Written as an older version wrote it: printable ASCII lands in 0xA1 … 0xFF.
    const QString scrambled = Passwords::Scramble("Secret");
    for (QChar c : scrambled)
        EXPECT_TRUE(c.unicode() >= 0xA1 && c.unicode() <= 0xFF);
    ProfileFile(ZarnIniPath()).writeString("Zarn", "CommType", scrambled);

    Passwords::LoadPassword();
    EXPECT_EQ(UserPassword, scrambled);
    EXPECT_FALSE(Passwords::Accepts("secret"));
    EXPECT_TRUE(Passwords::Accepts("Secret"));
    ASSERT_TRUE(Passwords::UpgradeStoredForm());
    EXPECT_TRUE(Passwords::IsHash(commType()));
    EXPECT_EQ(UserPassword, commType());
    EXPECT_TRUE(Passwords::Accepts("Secret"));
    // Nothing more to do the second time.
    const QString hash = commType();
    ASSERT_TRUE(Passwords::UpgradeStoredForm());
    EXPECT_EQ(commType(), hash);
}

TEST_F(PasswordTest, MasterIsTheOldValueUntilSetAndThenOnlyTheNewOne)
{
    ASSERT_TRUE(Passwords::ChangePassword("Operator"));
    Passwords::LoadPassword();
    EXPECT_TRUE(Passwords::Accepts("7946"));
    EXPECT_FALSE(zarnIni().contains("7946"));

    ASSERT_TRUE(Passwords::SetMasterPassword("new master"));
    const QString stored = ProfileFile(ZarnIniPath()).readString("Zarn", "MasterPassword", "");
    EXPECT_TRUE(Passwords::IsHash(stored));
    EXPECT_FALSE(zarnIni().contains("new master"));
    EXPECT_TRUE(Passwords::Accepts("new master"));
    EXPECT_FALSE(Passwords::Accepts("7946"));
    EXPECT_TRUE(Passwords::Accepts("Operator"));

    // A master key written by hand in the clear opens nothing.
    ProfileFile(ZarnIniPath()).writeString("Zarn", "MasterPassword", "1234");
    EXPECT_FALSE(Passwords::Accepts("1234"));
    EXPECT_FALSE(Passwords::Accepts("7946"));
    EXPECT_TRUE(Passwords::Accepts("Operator"));
}

TEST(SupportCode, FourDigitsOfTheDate)
{
    EXPECT_EQ(Passwords::SupportCode(QDate(2024, 3, 7)), "4138"); // 9037 + 933 + 14168 = 24138
    EXPECT_EQ(Passwords::SupportCode(QDate(2000, 1, 1)), "5602"); // 1291 + 311 + 14000 = 15602
    EXPECT_EQ(Passwords::SupportCode(QDate(2026, 12, 31)), "7935");
    // Neighbouring days differ, and every code has four digits.
    QSet<QString> seen;
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) {
        const QString code = Passwords::SupportCode(d);
        EXPECT_EQ(code.size(), 4);
        EXPECT_NE(code, Passwords::SupportCode(d.addDays(1)));
        seen.insert(code);
    }
    EXPECT_GT(seen.size(), 300);
}

} // namespace
