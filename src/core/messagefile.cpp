// SPDX-License-Identifier: MIT
#include "messagefile.h"

#include "atomicfile.h"
#include "codepage1252.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// The lines of text as the file holds them: each with its line end (CR LF, a lone CR or a lone
// LF), the last one possibly without.
struct LineSpan {
    // length leaves out the line end, which end includes: "ab", CR LF, "cd" gives {0, 2, 4} and
    // {4, 2, 6}.
    qsizetype start, length, end; // end: where the next line starts
};
QList<LineSpan> lineSpans(const QString &text)
{
    QList<LineSpan> spans;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const qsizetype length = i - start;
        // Steps over the LF so that the pair is one line end; otherwise every CR LF would add an
        // empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        spans.append({start, length, i + 1});
        start = i + 1;
    }
    // Only text after the last line end makes another span, so a closing line end adds no empty
    // line and empty text gives no spans.
    if (start < n)
        spans.append({start, n - start, n});
    return spans;
}

int lineOf(const QString &text, qsizetype pos)
{
    int line = 1;
    for (const LineSpan &s : lineSpans(text.left(pos + 1)))
        if (s.end <= pos)
            ++line;
    return line;
}

} // namespace

MessageDocument MessageFile::Decode(const QByteArray &bytes)
{
    MessageDocument doc;
    QString text = TextCodec::Decode(bytes, doc.encoding);
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) {
        // Must come before truncate, because lineOf needs the text up to and including the zero
        // character.
        doc.cutAtLine = lineOf(text, zero);
        text.truncate(zero);
    }
    for (const LineSpan &s : lineSpans(text))
        doc.lines.append(text.mid(s.start, s.length));
    return doc;
}

QString MessageFile::CutNotice(const QString &path, const MessageDocument &doc)
{
    if (doc.cutAtLine <= 0)
        return {};
    return QStringLiteral("\"%1\" holds a zero character in line %2, where the message ends: the rest "
                          "of that line and every line after it were left out. Saving asks before it "
                          "writes the shorter message over the file.")
        .arg(path)
        .arg(doc.cutAtLine);
}

// Inserts into the text as it stands, so the file's own line ends survive, where Decode and Encode
// would turn them all into CR LF. Rows count from 0; one outside the text is ignored, and one
// listed twice gets the prefix twice. out is set only on success.
bool MessageFile::PrefixRows(const QByteArray &bytes, const QList<int> &rows, const QString &prefix,
                             QByteArray &out, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    MessageEncoding encoding;
    const QString text = TextCodec::Decode(bytes, encoding);
    if (const qsizetype zero = text.indexOf(QChar(0)); zero >= 0)
        return fail(QStringLiteral("line %1 holds a zero character, where the message ends; marking "
                                   "would lose what follows it")
                        .arg(lineOf(text, zero)));
    // If encoding the decoded text does not give back the same bytes, decoding has changed
    // something, and writing the result would alter lines nobody marked.
    if (TextCodec::Encode(text, encoding) != bytes)
        return fail(QStringLiteral("the file is not valid %1 text; marking would change more than "
                                   "the marked lines")
                        .arg(TextCodec::Name(encoding)));
    const QList<LineSpan> spans = lineSpans(text);
    QString marked = text;
    // From the last row back, so the positions of the rows before stay valid.
    QList<int> order = rows;
    std::sort(order.begin(), order.end());
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        if (*it >= 0 && *it < spans.size())
            marked.insert(spans[*it].start, prefix);
    out = TextCodec::Encode(marked, encoding);
    return true;
}

namespace {

// True when the text comes back unchanged from a trip through Windows-1252, so that saving it as
// single bytes loses nothing.
bool fitsSingleByte(const QString &text)
{
    return FromCp1252(ToCp1252(text)) == text;
}

} // namespace

// Only a SingleByte document can change its encoding: one line that does not fit turns the whole
// file into UTF-8. Any other encoding is kept without looking at the lines.
MessageEncoding MessageFile::EncodingFor(const MessageDocument &doc)
{
    if (doc.encoding != MessageEncoding::SingleByte)
        return doc.encoding;
    for (const QString &line : doc.lines)
        if (!fitsSingleByte(line))
            return MessageEncoding::Utf8;
    return MessageEncoding::SingleByte;
}

QByteArray MessageFile::Encode(const MessageDocument &doc)
{
    // An empty document is an empty file, whatever it was read as.
    if (doc.lines.isEmpty())
        return {};
    return TextCodec::Encode(JoinLines(doc.lines), EncodingFor(doc));
}

// doc is replaced only once the whole file has been read; after a failure it is as the caller left
// it.
bool MessageFile::Read(const QString &path, MessageDocument &doc, QString *error, InputFile::Kind kind)
{
    QByteArray bytes;
    if (!ReadBytes(path, bytes, error, kind))
        return false;
    doc = Decode(bytes);
    return true;
}

bool MessageFile::ReadBytes(const QString &path, QByteArray &bytes, QString *error, InputFile::Kind kind)
{
    // Kept apart from *error, because it becomes the end of a sentence that also names the path.
    QString reason;
    if (InputFile::ReadExisting(path, kind, bytes, &reason))
        return true;
    if (error)
        *error = QStringLiteral("Cannot open \"%1\": %2.").arg(path, reason);
    return false;
}

bool MessageFile::Write(const QString &path, const MessageDocument &doc, QString *error)
{
    return WriteBytes(path, Encode(doc), error);
}

bool MessageFile::WriteBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot save \"%1\": %2").arg(path, reason);
        return false;
    };
    // These checks come before anything is written, so a refusal here leaves the disk as it was
    // and can name its cause plainly.
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return fail(QStringLiteral("the folder \"%1\" does not exist.").arg(info.absolutePath()));
    if (info.isDir())
        return fail(QStringLiteral("it is a folder, not a file."));
    // A read-only file stays as it is, even for a user whom the system would let replace it.
    if (info.exists() && (!(info.permissions() & QFile::WriteOwner) || !info.isWritable()))
        return fail(QStringLiteral("the file is read-only."));

    QString reason;
    if (!AtomicFile::Replace(path, bytes, &reason))
        return fail(reason + u'.');
    return true;
}

// Ends every line with CR LF, the last one too. That keeps a document of one empty line, which
// becomes a bare CR LF, distinct from one without lines, and lets lineSpans find the same lines
// again.
QString MessageFile::JoinLines(const QStringList &lines)
{
    // Adds up the final length first, with 2 for each CR LF, so the text is allocated once however
    // many lines there are.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}
