// SPDX-License-Identifier: MIT
// velmarctl speaks the language of the locale on standard error and nothing else changes: the
// status and the result on standard output are those of the English program.
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::ProcessResult;

// Runs velmarctl as a user of that locale would; "C" for the program as written.
ProcessResult runIn(const char *language, const QStringList &args, const QByteArray &input = {})
{
    const QByteArray savedAll = qgetenv("LC_ALL");
    const QByteArray savedLanguage = qgetenv("LANGUAGE");
    if (QByteArray(language) == "C") {
        qputenv("LC_ALL", "C");
        qunsetenv("LANGUAGE");
    } else {
        qputenv("LC_ALL", QByteArray(language) + '_' + QByteArray(language).toUpper() + ".UTF-8");
        qputenv("LANGUAGE", language);
    }
    ProcessResult r = testsupport::Run(QStringLiteral(VELMARCTL_PATH), args, input);
    qputenv("LC_ALL", savedAll);
    if (savedLanguage.isEmpty())
        qunsetenv("LANGUAGE");
    else
        qputenv("LANGUAGE", savedLanguage);
    return r;
}

TEST(VelmarctlLanguages, MessagesFollowTheLocaleAndEnglishIsAsWritten)
{
    const ProcessResult english = runIn("C", {QStringLiteral("count")});
    EXPECT_EQ(english.exitCode, 2);
    EXPECT_EQ(english.err, "velmarctl count: takes exactly one FILE\n");

    const struct {
        const char *language;
        QByteArray message;
        QByteArray range, together; // the command model's, with velmarctl's names for the fields
    } cases[] = {
        {"de", "velmarctl count: nimmt genau ein FILE\n",
         "velmarctl activate: --number nimmt eine ganze Zahl von 0 bis 99, nicht „300“\n",
         "velmarctl activate: --duration und --next gehören zusammen\n"},
        {"fr", "velmarctl count: prend exactement un FILE\n",
         "velmarctl activate: --number prend un nombre entier de 0 à 99, pas « 300 »\n",
         "velmarctl activate: --duration et --next vont ensemble\n"},
        {"es", "velmarctl count: admite exactamente un FILE\n",
         "velmarctl activate: --number admite un número entero de 0 a 99, no «300»\n",
         "velmarctl activate: --duration y --next van juntos\n"},
    };
    for (const auto &c : cases) {
        const ProcessResult r = runIn(c.language, {QStringLiteral("count")});
        EXPECT_EQ(r.exitCode, 2) << c.language;
        EXPECT_EQ(r.err, c.message) << c.language;
        const ProcessResult range = runIn(c.language, {"activate", "--dry-run", "--number", "300"});
        EXPECT_EQ(range.exitCode, 2) << c.language;
        EXPECT_EQ(range.err.toStdString(), c.range.toStdString()) << c.language;
        const ProcessResult together = runIn(c.language, {"activate", "--dry-run", "--duration", "5"});
        EXPECT_EQ(together.exitCode, 2) << c.language;
        EXPECT_EQ(together.err.toStdString(), c.together.toStdString()) << c.language;
        // A message built in core, with its values in place.
        const ProcessResult unknown = runIn(c.language, {QStringLiteral("frobnicate")});
        EXPECT_EQ(unknown.exitCode, 2);
        EXPECT_TRUE(unknown.err.startsWith("velmarctl: ")) << unknown.err.toStdString();
        EXPECT_TRUE(unknown.err.contains("\"frobnicate\"") || unknown.err.contains("frobnicate"))
            << c.language;
        EXPECT_FALSE(unknown.err.contains("unknown command")) << c.language;
    }
}

// What scripts read is not translated: the frame on standard output is the same bytes.
TEST(VelmarctlLanguages, StandardOutputIsTheSameInEveryLanguage)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("m.msg"));
    testsupport::WriteAll(file, "Scroll, \\Hello\\\r\nPause for 4 seconds.\r\n");
    const QStringList args{QStringLiteral("encode"), QStringLiteral("--hex"), file};
    const ProcessResult english = runIn("C", args);
    ASSERT_EQ(english.exitCode, 0) << english.err.toStdString();
    ASSERT_FALSE(english.out.isEmpty());
    for (const char *language : {"de", "fr", "es"}) {
        const ProcessResult r = runIn(language, args);
        EXPECT_EQ(r.exitCode, 0) << language;
        EXPECT_EQ(r.out, english.out) << language;
    }
}

// A message written as a plain literal would stay English in every language: messages are
// cli::tr("..."), so the translations find them.
TEST(VelmarctlLanguages, MessagesAreWrittenForTranslation)
{
    const QRegularExpression plainMessage(
        QStringLiteral(R"((Fail|WriteErr|Refuse)\(.*QStringLiteral\("(?!--[a-z-]+")[^"]*[a-z]{2}[^"]*"\))"));
    QStringList found;
    for (QDirIterator it(QStringLiteral(VELMAR_SOURCES_DIR "/cli"), {QStringLiteral("*.cpp")});
         it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (plainMessage.match(lines[i]).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(it.fileName()).arg(i + 1).arg(lines[i].trimmed());
    }
    EXPECT_TRUE(found.isEmpty()) << "messages written as QStringLiteral; write them as cli::tr(\"...\") and "
                                    "translate them (see the README, Languages):\n"
                                 << found.join(u'\n').toStdString();
}

} // namespace
