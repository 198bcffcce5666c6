// SPDX-License-Identifier: MIT
// Every rule of the command model, as velmarctl words it: the field by velmarctl's own name for it
// (an option as --number, the operand by its word, an item of a list as TEXT 2), status 2, and
// nothing built or sent.
#include "core/settings.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ProcessResult;

namespace {

// Runs the velmarctl binary over one table of bad argument lists and checks three things for each:
// status 2, the exact text of standard error and an empty standard output. The fixture redirects
// the settings and owns a temporary folder, which holds the one message file that a case needs.
// Since standard error is compared whole, a changed word in a refusal fails here and has to be
// changed in the table too.
class ModelRefusals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Isolation comes first, so that the settings folder is asked for and made only after the
        // redirection.
        testsupport::IsolateSettings();
        QDir().mkpath(ZarnGlob::SettingsFolder());
        ASSERT_TRUE(m_dir.isValid());
    }
    // The QFile closes when the function returns, which flushes the bytes before a child process
    // opens the path. A failed open is reported but does not stop the test.
    QString file(const char *name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

// Gives n texts of one letter each, starting again at A after Z. letters(25) is A to Y, one more
// than the 24 texts that static takes.
QStringList letters(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(QString(QChar(u'A' + i % 26)));
    return out;
}

} // namespace

TEST_F(ModelRefusals, EveryRuleIsToldInVelmarctlsWords)
{
    // Its only line does not parse, so nothing is left to send. The path differs from run to run,
    // which is why the expected text of that case is put together from it.
    const QString garbage = file("garbage.msg", "garbage line\r\n");
    const struct {
        // Serves only to name the case when a check fails.
        const char *rule;
        QStringList args;
        QByteArray says; // standard error, whole
    } cases[] = {
        {"type", {"activate", "--number", "abc"},
         "velmarctl activate: --number takes a whole number from 0 to 99, not \"abc\"\n"},
        {"type, nothing given", {"scroll-speed", "--address", "", "1"},
         "velmarctl scroll-speed: --address takes a whole number from 0 to 99, not \"\"\n"},
        {"range", {"activate", "--number", "300"},
         "velmarctl activate: --number takes a whole number from 0 to 99, not \"300\"\n"},
        {"range of an operand", {"refresh", "--address", "1", "5001"},
         "velmarctl refresh: MICROS takes a whole number from 250 to 5000, not \"5001\"\n"},
        {"required option", {"scroll-speed", "2"}, "velmarctl scroll-speed: --address is needed\n"},
        {"required operand", {"flash-rate", "--address", "1"}, "velmarctl flash-rate: RATE is needed\n"},
        {"count of an operand", {"refresh", "--address", "1", "500", "600"},
         "velmarctl refresh: MICROS takes one value, not \"500 600\"\n"},
        {"count of a list", QStringList{"static"} + letters(25),
         "velmarctl static: TEXT takes 1 to 24 texts, not \"25\"\n"},
        {"together", {"activate", "--duration", "5"},
         "velmarctl activate: --duration and --next go together\n"},
        {"with", {"numeric", "--three-digit", "1"}, "velmarctl numeric: --three-digit goes with --address\n"},
        {"choice", {"config", "--current", "1", "--new", "2", "--width", "20", "--baud", "9601"},
         "velmarctl config: --baud takes 150, 300, 600, 1200, 2400, 4800 or 9600, not \"9601\"\n"},
        {"format", {"date", "--at", "2024-02-30"},
         "velmarctl date: --at takes a day of the calendar as \"YYYY-MM-DD\", not \"2024-02-30\"\n"},
        {"format of a year", {"time", "--at", "0000-01-01 00:00:00"},
         "velmarctl time: --at takes a year from 1 to 9999, not \"0000\"\n"},
        {"length against a width", {"static", "--width", "3", "--", "ok", "ABCD"},
         "velmarctl static: TEXT 2 has 4 characters; the display takes 3 (--width, 1 to 99)\n"},
        {"length", {"numeric", QString(41, u'1')},
         "velmarctl numeric: VALUE has 41 characters; a numeric display takes 0 to 40\n"},
        {"length without the blanks", {"preset", "--address", "1", " " + QString(46, u'9') + " "},
         "velmarctl preset: VALUE has 46 characters; a preset takes 0 to 45 without its surrounding blanks\n"},
        {"break", {"static", "one", "two\nlines"},
         "velmarctl static: TEXT 2 holds a line break; give each line as a text of its own\n"},
        {"character", {"numeric", QStringLiteral("1\u00042")},
         "velmarctl numeric: VALUE, character 2: U+0004 is a control character; a display cannot be sent it\n"},
        {"character of an item", {"static", "ok", QStringLiteral("a\u0112")},
         "velmarctl static: TEXT 2, character 2: \"\u0112\" (U+0112) is not a Windows-1252 character; a "
         "display cannot be sent it\n"},
        {"empty", {"send", garbage},
         "velmarctl send: " + garbage.toUtf8() + ": no line of the message is left to send; nothing was done\n" +
             garbage.toUtf8() + ":1: does not parse and is skipped: garbage line\n"},
        // Every fault is told, one a line, not only the first.
        {"every fault at once", {"config", "--two-digit"},
         "velmarctl config: --current is needed\nvelmarctl config: --new is needed\n"
         "velmarctl config: --width is needed\nvelmarctl config: --baud is needed\n"},
        {"every fault of a list", {"static", "--width", "2", "--", "abc", "de", "f\ng"},
         "velmarctl static: TEXT 1 has 3 characters; the display takes 2 (--width, 1 to 99)\n"
         "velmarctl static: TEXT 3 holds a line break; give each line as a text of its own\n"},
    };
    for (const auto &c : cases) {
        // --dry-run before any "--": what is built would be printed, never sent.
        QStringList args = c.args;
        // Index 1 is the place right behind the subcommand. Appended to "static --width 3 -- ok
        // ABCD", the option would become a third text and the rule under test would meet other
        // input.
        args.insert(1, QStringLiteral("--dry-run"));
        const ProcessResult r = testsupport::Run(QStringLiteral(VELMARCTL_PATH), args);
        EXPECT_EQ(r.exitCode, 2) << c.rule << ": " << r.err.toStdString();
        // Equality, not a search: a missing second fault or an extra line fails as well.
        EXPECT_EQ(r.err.toStdString(), c.says.toStdString()) << c.rule;
        EXPECT_TRUE(r.out.isEmpty()) << c.rule << ": a frame was printed";
    }
}
