// SPDX-License-Identifier: MIT
#include "core/messagefile.h"
#include "core/messagelinereader.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Decodes message bytes into lines, encodes lines back into bytes, marks chosen lines in place,
// and reads and writes whole files on disk. Files with a leading byte-order mark are expected to
// come back as UTF-8 or UTF-16, the unmarked ones as single byte, and that encoding travels in
// MessageDocument to the writing side, so many checks are round trips. Decode also serves as the
// yardstick for MessageLineReader, which gets the same bytes in pieces. Inputs hold zero bytes, so
// they are built with an explicit length and never as C strings.
QByteArray bytes(const char *s, size_t n)
{
    return QByteArray(s, qsizetype(n));
}
// Takes string literals only: sizeof counts zeros inside the literal, and the 1 taken off is its
// closing zero, so B("a\0b") is 3 bytes. Given a pointer it would measure the pointer instead.
#define B(s) bytes(s, sizeof(s) - 1)

struct DecodeCase {
    const char *what;
    QByteArray file;
    QStringList lines;
    MessageEncoding encoding;
};

TEST(MessageFile, DecodesLineEndsMarksAndZero)
{
    const QString euro = QString(QChar(0x20AC));
    // CR LF is one line end, and any other CR or LF is one by itself, so "a\n\rb" has an empty
    // line in the middle. A final line end opens no further line. Some literals are split in two
    // because a hex escape takes every hex digit that follows: "\xFEa" would be one escape, not FE
    // and then a.
    const DecodeCase cases[] = {
        {"empty file", QByteArray(), {}, MessageEncoding::SingleByte},
        {"CR LF", B("a\r\nb\r\n"), {"a", "b"}, MessageEncoding::SingleByte},
        {"lone CR and lone LF", B("a\rb\nc\r\n"), {"a", "b", "c"}, MessageEncoding::SingleByte},
        {"LF CR is two ends", B("a\n\rb"), {"a", "", "b"}, MessageEncoding::SingleByte},
        {"no final line end", B("a\r\nb\r\nc"), {"a", "b", "c"}, MessageEncoding::SingleByte},
        {"empty lines kept", B("\r\n\r\nx\r\n\r\n"), {"", "", "x", ""}, MessageEncoding::SingleByte},
        {"zero ends the text", B("a\r\nb\0c\r\nd\r\n"), {"a", "b"}, MessageEncoding::SingleByte},
        {"single byte is 1252",
         B("\x80 \xE9\r\n"),
         {euro + QStringLiteral(" \u00E9")},
         MessageEncoding::SingleByte},
        {"UTF-8 mark", B("\xEF\xBB\xBF\xE2\x82\xAC\r\nx"), {euro, "x"}, MessageEncoding::Utf8},
        {"UTF-16 LE mark",
         B("\xFF\xFE"
           "a\0\r\0\n\0\xAC\x20"),
         {"a", euro},
         MessageEncoding::Utf16LE},
        {"UTF-16 BE mark",
         B("\xFE\xFF"
           "\0a\0\n\x20\xAC"),
         {"a", euro},
         MessageEncoding::Utf16BE},
        {"UTF-16 zero character",
         B("\xFF\xFE"
           "a\0\0\0b\0"),
         {"a"},
         MessageEncoding::Utf16LE},
    };
    for (const DecodeCase &c : cases) {
        const MessageDocument doc = MessageFile::Decode(c.file);
        EXPECT_EQ(doc.lines, c.lines) << c.what;
        EXPECT_EQ(doc.encoding, c.encoding) << c.what;
    }
}

// The bytes of a literal, zeros included.
template <size_t N> QByteArray raw(const char (&s)[N])
{
    // N counts the literal's closing zero, so raw("") is an empty array and raw("\0") is one byte.
    return QByteArray(s, N - 1);
}

// Read a piece at a time, cut anywhere, a file gives the same lines as read whole.
TEST(MessageFile, ReadAsItComesGivesTheLinesOfTheWholeFile)
{
    // The inputs give a cut somewhere awkward to fall: between CR and LF, inside a mark, a UTF-8
    // sequence, a UTF-16 unit or a surrogate pair. Several also stop halfway through one of these.
    // No expected lines are listed, since Decode supplies them.
    const QByteArray cases[] = {
        raw(""),
        raw("one"),
        raw("one\r\ntwo\r\n"),
        raw("a\rb\nc\r\n\r\nd\r"),
        raw("\r\r\n\n\r"),
        raw("before\r\nthe z\0ero\r\nafter\r\n"),
        raw("\0"),
        raw("line\r\n\0rest"),
        raw("caf\xe9 \x80\x9f\r\n"),
        raw("\xEF\xBB\xBFmark\r\n\xEF\xBB\xBFsecond\xC3\xA9 \xC3\r\n\xE2\x82"),
        raw("\xEF\xBB"),
        raw("\xFF\xFEl\0i\0\r\0\n\0\r\0x\0\0\0y\0"),
        raw("\xFF\xFE\x3D\xD8\r\0\x3D\xD8\x00\xDE\n\0odd"),
        raw("\xFE\xFF\0a\0\r\0\r\0\n\0b\0"),
        raw("\xFE\xFF\0a\0\r"),
    };
    for (const QByteArray &bytes : cases) {
        const MessageDocument whole = MessageFile::Decode(bytes);
        // Every piece size from one byte to the whole input gets a fresh reader. The lower bound
        // of 1 lets the empty input through once, with no Add at all, only Finish.
        for (qsizetype piece = 1; piece <= std::max<qsizetype>(1, bytes.size()); ++piece) {
            MessageLineReader reader;
            QStringList lines;
            const auto take = [&](const QString &l) { lines.append(l); };
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                reader.Add(QByteArrayView(bytes.constData() + at, std::min(piece, bytes.size() - at)), take);
            // A last line without a line end can only be delivered here, because until then more
            // bytes might belong to it. Encoding and cut line are compared after this call for the
            // same reason: the input may be as short as two bytes of a mark.
            reader.Finish(take);
            EXPECT_EQ(lines, whole.lines) << bytes.toHex(' ').toStdString() << " in pieces of " << piece;
            EXPECT_EQ(reader.Encoding(), whole.encoding) << bytes.toHex(' ').toStdString();
            EXPECT_EQ(reader.CutAtLine(), whole.cutAtLine) << bytes.toHex(' ').toStdString();
        }
    }
}

TEST(MessageFile, WritesCrLfAfterEveryLineInTheEncodingItWasRead)
{
    // Each mark is written back; a file without a final line end gets one.
    const QByteArray files[] = {
        B("Scroll \\a\\.\r\nPause for 4 seconds.\r\n\r\n"),
        B("\xEF\xBB\xBF"
          "Scroll \\\xE2\x82\xAC\\.\r\n"),
        B("\xFF\xFE"
          "x\0\r\0\n\0"),
        B("\xFE\xFF"
          "\0x\0\r\0\n"),
    };
    // Byte-for-byte equality holds because these files already end every line with CR LF; other
    // line ends are rewritten, as the next check shows.
    for (const QByteArray &file : files)
        EXPECT_EQ(MessageFile::Encode(MessageFile::Decode(file)), file);

    EXPECT_EQ(MessageFile::Encode(MessageFile::Decode(B("a\nb\rc"))), B("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(MessageFile::Encode(MessageDocument{}), QByteArray());
    // Without lines not even the mark is written, so an empty UTF-8 document becomes an empty
    // file, which decodes as single byte.
    EXPECT_EQ(MessageFile::Encode(MessageDocument{{}, MessageEncoding::Utf8}), QByteArray());
    // One empty line differs from no lines: it is kept as a lone CR LF.
    EXPECT_EQ(MessageFile::Encode(MessageDocument{{""}, MessageEncoding::SingleByte}), B("\r\n"));
}

// Only the first byte-order mark is a mark; a second one is text and survives read and write.
TEST(MessageFile, OnlyTheFirstMarkIsAMark)
{
    const QByteArray files[] = {
        B("\xEF\xBB\xBF\xEF\xBB\xBFScroll \\x\\.\r\n"),
        B("\xFF\xFE\xFF\xFEx\0\r\0\n\0"),
        B("\xFE\xFF\xFE\xFF\0x\0\r\0\n"),
    };
    for (const QByteArray &file : files) {
        const MessageDocument doc = MessageFile::Decode(file);
        // Stops the test here on a wrong count, since the next check indexes into the first line.
        ASSERT_EQ(doc.lines.size(), 1);
        EXPECT_EQ(doc.lines[0][0], QChar(0xFEFF)) << file.toHex(' ').toStdString();
        EXPECT_EQ(MessageFile::Encode(doc), file);
    }
}

TEST(MessageFile, TellsAtWhichLineAZeroCharacterEndedTheText)
{
    const struct {
        QByteArray file;
        int line;
    } cases[] = {{B("a\r\nb\r\n"), 0},
                 {B("\0rest"), 1},
                 {B("a\r\nb\0c\r\nd\r\n"), 2},
                 {B("a\rb\n\0"), 3},
                 {B("\xFF\xFE"
                    "a\0\n\0\0\0"),
                  2}};
    for (const auto &c : cases) {
        const MessageDocument doc = MessageFile::Decode(c.file);
        EXPECT_EQ(doc.cutAtLine, c.line) << c.file.toHex(' ').toStdString();
        const QString notice = MessageFile::CutNotice(QStringLiteral("/m/a.msg"), doc);
        EXPECT_EQ(notice.isEmpty(), c.line == 0);
        if (c.line)
            EXPECT_TRUE(notice.contains(QStringLiteral("/m/a.msg")) &&
                        notice.contains(QStringLiteral("line %1,").arg(c.line)))
                << notice.toStdString();
    }
}

// Marking changes the marked lines and nothing else, or refuses.
TEST(MessageFile, PrefixRowsKeepsEveryOtherByteOrRefuses)
{
    const struct {
        const char *what;
        QByteArray file;
        QList<int> rows;
        QByteArray out; // empty: refused
        const char *why = "";
    } cases[] = {
        {"line ends of every kind", B("a\nb\rc\r\nd"), {1, 3}, B("a\nERROR b\rc\r\nERROR d")},
        {"second mark and UTF-16",
         B("\xFF\xFE\xFF\xFEx\0\n\0y\0"),
         {1},
         B("\xFF\xFE\xFF\xFEx\0\n\0E\0R\0R\0O\0R\0 \0y\0")},
        {"zero character", B("a\r\nb\0c\r\n"), {0}, {}, "line 2 holds a zero character"},
        {"invalid UTF-8", B("\xEF\xBB\xBF\xC3x\r\n"), {0}, {}, "not valid UTF-8"},
        {"odd last byte", B("\xFF\xFEx\0y"), {0}, {}, "not valid UTF-16"},
        // UTF-16 carries a lone surrogate through unchanged.
        {"lone surrogate",
         B("\xFF\xFE\x00\xD8x\0"),
         {0},
         B("\xFF\xFE"
           "E\0R\0R\0O\0R\0 \0\x00\xD8x\0")},
    };
    for (const auto &c : cases) {
        QByteArray out;
        QString why;
        // Success is expected exactly when the case lists output, so a case that succeeds with
        // empty output cannot be expressed in this table.
        EXPECT_EQ(MessageFile::PrefixRows(c.file, c.rows, QStringLiteral("ERROR "), out, &why),
                  !c.out.isEmpty())
            << c.what;
        if (c.out.isEmpty())
            EXPECT_TRUE(why.contains(QLatin1String(c.why))) << c.what << ": " << why.toStdString();
        else
            EXPECT_EQ(out, c.out) << c.what;
    }
}

TEST(MessageFile, SingleByteTextThatCannotHoldALineIsWrittenAsUtf8)
{
    // The é fits in one byte, but U+0100 and U+4E2D have no place in code page 1252, so the second
    // line alone forces the change to UTF-8.
    MessageDocument doc{{QStringLiteral("Scroll \\caf\u00E9\\."), QStringLiteral("Scroll \\\u0100\u4E2D\\.")},
                        MessageEncoding::SingleByte};
    EXPECT_EQ(MessageFile::EncodingFor(doc), MessageEncoding::Utf8);
    const MessageDocument back = MessageFile::Decode(MessageFile::Encode(doc));
    EXPECT_EQ(back.lines, doc.lines);
    EXPECT_EQ(back.encoding, MessageEncoding::Utf8);

    // The choice follows the lines as they now stand: with the second line gone, é goes out as the
    // single byte E9 again.
    doc.lines.removeLast();
    EXPECT_EQ(MessageFile::EncodingFor(doc), MessageEncoding::SingleByte);
    EXPECT_EQ(MessageFile::Encode(doc), B("Scroll \\caf\xE9\\.\r\n"));
}

// Each test gets its own empty folder, removed with the fixture, so the folder listings show only
// what that test left there.
class MessageFileOnDisk : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(MessageFileOnDisk, WriteReplacesTheFileAndReadsItBack)
{
    const QString file = path("a.msg");
    // The old text has 30 bytes and the new one 13, so a write that failed to drop the old tail
    // would show up in the comparison.
    testsupport::WriteAll(file, "old contents that are longer\r\n");
    const MessageDocument doc{{"Jump \\x\\.", ""}, MessageEncoding::SingleByte};
    QString error;
    ASSERT_TRUE(MessageFile::Write(file, doc, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(file), B("Jump \\x\\.\r\n\r\n"));
    MessageDocument back;
    ASSERT_TRUE(MessageFile::Read(file, back, &error));
    EXPECT_EQ(back.lines, doc.lines);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.msg"}) << "no temporary file left";
}

TEST_F(MessageFileOnDisk, FailedWritesNameTheFileAndTheReasonAndLeaveTheOldFile)
{
    const MessageDocument doc{{"Scroll \\new\\."}, MessageEncoding::SingleByte};

    // Write is expected to report a missing folder, not to create it.
    const QString missing = path("no/such/folder/x.msg");
    QString error;
    EXPECT_FALSE(MessageFile::Write(missing, doc, &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();

    const QString readOnly = path("ro.msg");
    testsupport::WriteAll(readOnly, "Scroll \\old\\.\r\n");
    // The folder stays writable, so the file could still be swapped by a rename; the refusal has
    // to respect the permissions of the file itself.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup);
    // Cleared so that the message from the first failure cannot satisfy the checks on the second.
    error.clear();
    EXPECT_FALSE(MessageFile::Write(readOnly, doc, &error));
    EXPECT_TRUE(error.contains(readOnly)) << error.toStdString();
    EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(readOnly), B("Scroll \\old\\.\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ro.msg"});
}

TEST_F(MessageFileOnDisk, ReadingWhatIsNotAReadableFileIsAnError)
{
    // A folder with a message file's name does exist, so Read must fail on more than a missing
    // path.
    QDir(dir.path()).mkdir("folder.msg");
    for (const QString &p : {path("folder.msg"), path("missing.msg")}) {
        MessageDocument doc;
        QString error;
        EXPECT_FALSE(MessageFile::Read(p, doc, &error));
        EXPECT_TRUE(error.contains(p)) << error.toStdString();
    }
}

} // namespace
