// SPDX-License-Identifier: MIT
// Whatever a file or standard input holds, velmarctl ends with a status of 0, 1 or 2 and, when it
// refuses, says why on standard error: no crash, no hang, no silent success on a refusal.
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ProcessResult;

namespace {

// Feeds velmarctl oversized, cut-off and wrongly encoded input, as files, on standard input and as
// arguments, and checks how each run ends. Two tables supply the bytes, one for the commands that
// read messages and one for render, which reads JSON lines. Every run passes through expectCalm,
// which accepts any status from 0 to 2; tests that need a refusal check for it separately.
struct BadInput {
    const char *name;
    QByteArray bytes;
};

// Inputs with NUL bytes inside are built with an explicit length, since a QByteArray made from a
// plain C string ends at the first NUL.
std::vector<BadInput> messageInputs()
{
    return {
        {"huge_line", QByteArray(4'000'000, 'A') + "\r\n"},
        {"huge_block", "Scroll \\" + QByteArray(4'000'000, 'B') + "\\.\r\n"},
        {"many_lines", QByteArray("Scroll \\x\\.\r\n").repeated(200'000)},
        {"nul_bytes", QByteArray("Scroll \\a\0b\\.\r\n\0\0Jump \\c\\.\r\n", 27)},
        {"invalid_utf8", "\xef\xbb\xbfScroll \\\xff\xfe\xc3\\.\r\n\xc0\xaf"},
        {"odd_utf16", "\xff\xfeS\x00"
                      "c\x00r"},
        {"utf16_be_surrogate", QByteArray("\xfe\xff\xd8\x00\x00\x41", 6)},
        {"binary",
         [] {
             QByteArray b;
             // A fixed pattern, so a failure can be repeated. 7919 is odd, so each run of 256
             // steps yields every byte value once: 0x00, 0xef, 0xde and so on. The largest
             // product, about 519 million, still fits an int.
             for (int i = 0; i < 65536; ++i)
                 b += char((i * 7919) & 0xff);
             return b;
         }()},
        {"empty", QByteArray()},
    };
}

// The rows differ in where they go wrong: some are not JSON, such as the truncated one, while
// wrong_types is valid JSON on each line but not the record that render expects. 200,000 open
// brackets try the nesting depth, and 1e999 lies beyond a double.
std::vector<BadInput> jsonInputs()
{
    return {
        {"truncated", "{\"kind\":0,\"text\":\"abc"},
        {"deep", QByteArray(200'000, '[')},
        {"nul", QByteArray("{\"kind\":0,\"text\":\"a\0b\"}\n", 25)},
        {"huge_text", "{\"kind\":0,\"text\":\"" + QByteArray(4'000'000, 'x') + "\"}\n"},
        {"huge_number", "{\"kind\":1e999,\"pauseSeconds\":-99999999999999999999}\n"},
        {"wrong_types", "{\"kind\":\"Scroll\",\"wide\":1}\n[]\n\"x\"\n"},
        {"invalid_utf8", "{\"kind\":0,\"text\":\"\xff\xfe\"}\n"},
        {"lone_surrogate", "{\"kind\":0,\"text\":\"\\ud800\"}\n"},
    };
}

void expectCalm(const ProcessResult &r, const std::string &what)
{
    // A negative status stands for a crash or a timeout. ASSERT leaves only this function, so the
    // calling loop goes on to its next input.
    ASSERT_GE(r.exitCode, 0) << what << ": crashed or timed out; " << r.err.toStdString();
    EXPECT_LE(r.exitCode, 2) << what;
    // A refusal names itself on standard error; a failure says something (check lists the lines).
    if (r.exitCode == 2)
        EXPECT_TRUE(r.err.startsWith("velmarctl")) << what << ": " << r.err.left(300).toStdString();
    // Status 1 is also how check reports its findings, and those go to standard output, so text on
    // either stream will do.
    if (r.exitCode == 1)
        EXPECT_TRUE(r.err.startsWith("velmarctl") || !r.out.isEmpty()) << what;
}

class BadInputDoors : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(BadInputDoors, MessageReadersEndCalmly)
{
    const QStringList commands[] = {
        {"parse"}, {"check"}, {"count"}, {"encode", "--hex"}, {"send", "--dry-run", "--com", "1"},
    };
    for (const BadInput &input : messageInputs()) {
        const QString path = dir.filePath(QString::fromLatin1(input.name) + ".msg");
        testsupport::WriteAll(path, input.bytes);
        // Nine inputs, five commands and two ways in make 90 runs; the file is written once for
        // each input and shared by the commands.
        for (const QStringList &command : commands) {
            const std::string what = command.join(' ').toStdString() + " " + input.name;
            // From a file and from standard input alike.
            expectCalm(testsupport::Run(QStringLiteral(VELMARCTL_PATH), QStringList(command) << path), what);
            expectCalm(
                testsupport::Run(QStringLiteral(VELMARCTL_PATH), QStringList(command) << "-", input.bytes),
                what + " (stdin)");
        }
    }
}

TEST_F(BadInputDoors, MalformedJsonIsRefusedWithTheLine)
{
    for (const BadInput &input : jsonInputs()) {
        const ProcessResult r = testsupport::Run(QStringLiteral(VELMARCTL_PATH), {"render"}, input.bytes);
        expectCalm(r, std::string("render ") + input.name);
    }
    // Not JSON at all: refused with the line it stands on, and nothing half written.
    const ProcessResult r = testsupport::Run(QStringLiteral(VELMARCTL_PATH), {"render"},
                                             "{\"kind\":7,\"pauseSeconds\":4}\n{\"kind\":0,\"te");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(":2:")) << r.err.toStdString();
}

TEST_F(BadInputDoors, ArgumentsThatAreNotOptionsAreRefused)
{
    // Standard input holds a good message in every run, so a refusal can only come from the
    // arguments.
    const QStringList bad[] = {
        {"encode", "--address", QString(100'000, u'9'), "-"},
        {"send", "--dry-run", "--com", "\xff"},
        {"send", "--dry-run", "--ip", "127.0.0.1\n127.0.0.2", "-"},
        {"send", "--dry-run", "--baud", "-1", "-"},
        {"nosuchcommand"},
        {"parse", QString(QChar(0xD800))},
    };
    for (const QStringList &args : bad) {
        const ProcessResult r = testsupport::Run(QStringLiteral(VELMARCTL_PATH), args, "Scroll \\x\\.\r\n");
        expectCalm(r, args.join(' ').left(60).toStdString());
        // expectCalm would accept 0 as well, hence this check. The label is cut to 60 characters
        // because one argument is 100,000 digits long.
        EXPECT_NE(r.exitCode, 0) << args.join(' ').left(60).toStdString();
    }
}

} // namespace
