// SPDX-License-Identifier: MIT
#include "httprequestreader.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Cuts HTTP/1.x requests out of a growing byte buffer with a state machine that can stop when
// bytes run out and go on at the next call. Read() drives it: the head is taken whole and given to
// parseHead(), which checks it, fills m_request and chooses between a counted body, chunks or no
// body. Chunks go round size line, data and closing CRLF until a size of zero leads to the
// trailers. What a phase uses is removed from the caller's buffer, so the bytes of a following
// request stay there. A failure is kept in m_status and ends the reader for good.
constexpr int maxHeaders = 100;
constexpr qsizetype chunkLineLimit = 4096;

// The characters of a token (a method, a header's name), looked up rather than searched for:
// every byte of every head passes here.
constexpr std::array<bool, 256> tchars = [] {
    std::array<bool, 256> t{};
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = true;
    // One pass sets both cases: for c = 'a' the second index is 'a' - 'a' + 'A', which is 'A'.
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = t[size_t(c - 'a' + 'A')] = true;
    // The string_view ends before the literal's closing NUL; looping over the bare literal would
    // make the zero byte a token character.
    for (const char c : std::string_view("!#$%&'*+-.^_`|~"))
        t[static_cast<unsigned char>(c)] = true;
    return t;
}();

bool isToken(QByteArrayView s)
{
    // An empty name must fail: parseHead() passes one for a line without a colon.
    if (s.isEmpty())
        return false;
    // The cast matters where char is signed: a byte above 0x7f would otherwise become a huge
    // index.
    for (char c : s)
        if (!tchars[static_cast<unsigned char>(c)])
            return false;
    return true;
}

// Visible characters, spaces and tabs, and bytes above 0x7f; no other control byte.
bool isFieldValue(QByteArrayView s)
{
    for (char c : s) {
        // Compared as a signed char, a byte above 0x7f would count as below 0x20 and be refused.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f)
            return false;
    }
    return true;
}

bool isDigits(QByteArrayView s)
{
    // The Content-Length code skips leading zeros and converts the rest, so it needs at least one
    // digit.
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The result is a view into the same bytes and lives only as long as they do. All blanks give an
// empty view.
QByteArrayView trimOws(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.sliced(b, e - b);
}

// Items come out trimmed and in lower case, empty ones dropped: "Close, ,TE" gives "close" and
// "te".
QList<QByteArray> listOf(const QByteArray &value)
{
    QList<QByteArray> items;
    for (const QByteArray &part : value.split(',')) {
        const QByteArray item = trimOws(part).toByteArray().toLower();
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

} // namespace

// The first field of that name wins. A repeated one does not show here, which is why parseHead()
// counts Content-Length in its own loop.
QByteArray THttpRequest::Header(const QByteArray &name) const
{
    for (const auto &[key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// The status must not be 0, since Read() takes a non-zero m_status as the sign that the reader has
// failed.
THttpRequestReader::Result THttpRequestReader::fail(int status, const QString &reason)
{
    m_status = status;
    m_reason = reason;
    return Result::Failed;
}

// The limit holds for an unfinished line too: 5000 bytes without CRLF are too long for a limit of
// 4096, so waiting cannot grow the buffer without end. On false nothing has been removed from in.
bool THttpRequestReader::takeLine(QByteArray &in, QByteArray &line, qsizetype limit, bool &tooLong)
{
    const qsizetype end = in.indexOf("\r\n");
    tooLong = (end < 0 ? in.size() : end) > limit;
    if (end < 0 || tooLong)
        return false;
    line = in.left(end);
    in.remove(0, end + 2);
    return true;
}

// Moves into the body what it, or its chunk, still lacks of in; true once that is all there.
bool THttpRequestReader::takeRemaining(QByteArray &in)
{
    // With 10 bytes lacking and 4 in the buffer, 4 move and 6 remain; with 15 there, 10 move and 5
    // stay for what follows. When nothing is lacking this is true at once, as for Content-Length:
    // 0.
    const qsizetype n = qsizetype(std::min<qint64>(m_remaining, in.size()));
    m_request.Body += in.left(n);
    in.remove(0, n);
    m_remaining -= n;
    return m_remaining == 0;
}

THttpRequestReader::Result THttpRequestReader::Read(QByteArray &in)
{
    if (m_status != 0)
        return Result::Failed;
    // The finished request is cleared only now, so Request() stays whole between a Ready and the
    // next call.
    if (m_phase == Phase::Done) {
        m_phase = Phase::Head;
        m_request = {};
        m_headSeen = 0;
        m_trailerSeen = 0;
        m_expectContinue = false;
    }
    // A break below leaves only the switch; the loop then goes on with the phase just set, so one
    // call can take a whole request.
    for (;;) {
        switch (m_phase) {
        case Phase::Head: {
            // Empty lines between requests are tolerated, as a pipelining client may send them.
            while (m_headSeen == 0 && in.startsWith("\r\n"))
                in.remove(0, 2);
            const qsizetype end = in.indexOf("\r\n\r\n");
            // The head stays in the buffer until its blank line has come, so this is the total so
            // far and not a sum over calls. "GET / HTTP/1.1" and its blank line give end 14 and a
            // total of 18.
            m_headSeen = end < 0 ? in.size() : end + 4;
            // A line ended by LF alone is refused as it comes, not when the head is whole.
            for (qsizetype at = in.indexOf('\n'); at >= 0 && at < m_headSeen; at = in.indexOf('\n', at + 1))
                if (at == 0 || in[at - 1] != '\r')
                    return fail(400, QStringLiteral("a line of the request ends in LF without CR"));
            if (m_headSeen > m_headLimit)
                return fail(431, QStringLiteral("the request's header is over the limit of %1 bytes").arg(m_headLimit));
            if (end < 0)
                return Result::More;
            const QByteArray head = in.left(end);
            in.remove(0, end + 4);
            // More and Ready are not passed on: the phase that parseHead() set decides, so a body
            // already in the buffer is read in this same call.
            if (const Result r = parseHead(head); r == Result::Failed)
                return r;
            break;
        }
        case Phase::Body:
            if (!takeRemaining(in))
                return Result::More;
            m_phase = Phase::Done;
            return Result::Ready;
        case Phase::ChunkSize: {
            QByteArray line;
            bool tooLong = false;
            if (!takeLine(in, line, chunkLineLimit, tooLong))
                return tooLong ? fail(400, QStringLiteral("a chunk's size line is over %1 bytes").arg(chunkLineLimit))
                               : Result::More;
            // What follows a semicolon is a chunk extension and is ignored, though the whole line
            // is still checked for control bytes: "1A;name=x" is a chunk of 26 bytes.
            const qsizetype semicolon = line.indexOf(';');
            QByteArray size = trimOws(semicolon < 0 ? line : line.left(semicolon)).toByteArray();
            if (!isFieldValue(line) || size.isEmpty())
                return fail(400, QStringLiteral("a chunk's size is not a hexadecimal number"));
            // Leading zeros go, but the last digit stays, so "000" becomes "0" and the length test
            // below counts only digits that matter. "0x1A" becomes "x1A" and is refused.
            qsizetype zeros = 0;
            while (zeros + 1 < size.size() && size[zeros] == '0')
                ++zeros;
            size = size.mid(zeros);
            bool ok = false;
            // 15 hexadecimal digits are 60 bits and fit a qint64. A longer size leaves ok false
            // and is refused.
            const qint64 value = size.size() <= 15 ? size.toLongLong(&ok, 16) : 0;
            // toLongLong() accepts a sign, and "-0" would pass as the last chunk if only the value
            // were tested.
            if (!ok || value < 0 || size.startsWith('+') || size.startsWith('-'))
                return fail(400, QStringLiteral("a chunk's size is not a hexadecimal number"));
            // The size is judged before its data is taken: with a limit of 1000 and 900 bytes
            // held, a chunk of 200 fails at its size line.
            if (m_request.Body.size() + value > m_bodyLimit)
                return fail(413, QStringLiteral("the request is over the size limit of %1 bytes").arg(m_bodyLimit));
            m_remaining = value;
            // The zero chunk has no data and no CRLF of its own after it, so it must not pass
            // through ChunkEnd.
            m_phase = value == 0 ? Phase::Trailers : Phase::ChunkData;
            break;
        }
        case Phase::ChunkData:
            if (!takeRemaining(in))
                return Result::More;
            m_phase = Phase::ChunkEnd;
            break;
        case Phase::ChunkEnd:
            // A single byte may be the CR of a right ending, so both are awaited before judging.
            if (in.size() < 2)
                return Result::More;
            if (!in.startsWith("\r\n"))
                return fail(400, QStringLiteral("a chunk is longer than its size"));
            in.remove(0, 2);
            m_phase = Phase::ChunkSize;
            break;
        case Phase::Trailers: {
            // Trailer fields are read and dropped: nothing here needs them.
            QByteArray line;
            bool tooLong = false;
            // The limit is for all trailer lines together, their CRLFs included, so it shrinks
            // with each line taken.
            const bool whole = takeLine(in, line, m_headLimit - m_trailerSeen, tooLong);
            if (tooLong)
                return fail(431, QStringLiteral("the request's trailer is over the limit of %1 bytes").arg(m_headLimit));
            if (!whole)
                return Result::More;
            m_trailerSeen += line.size() + 2;
            // A field line leads back to this phase for the next one; the empty line ends the
            // request.
            if (!line.isEmpty()) {
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0 || !isToken(line.left(colon)) || !isFieldValue(line))
                    return fail(400, QStringLiteral("a trailer line is not NAME: VALUE"));
                break;
            }
            m_phase = Phase::Done;
            return Result::Ready;
        }
        // Reached when parseHead() found that the request has no body.
        case Phase::Done:
            return Result::Ready;
        }
    }
}

// Checks the request line, then the fields, then how the body is framed, and sets m_phase only
// when all of it has passed. The views in clean point into head, so what m_request keeps is
// copied. After a failure m_request may be half filled.
THttpRequestReader::Result THttpRequestReader::parseHead(const QByteArray &head)
{
    // Each line ended in CRLF, so each but the last piece ends in CR; a lone LF or CR is refused.
    // The lines are looked at where they are, not copied.
    QVarLengthArray<QByteArrayView, 32> clean;
    for (qsizetype from = 0;;) {
        const qsizetype nl = head.indexOf('\n', from);
        QByteArrayView line(head.constData() + from, (nl < 0 ? head.size() : nl) - from);
        if (nl >= 0) {
            if (!line.endsWith('\r'))
                return fail(400, QStringLiteral("a line of the request ends in LF without CR"));
            line.chop(1);
        }
        if (line.contains('\r'))
            return fail(400, QStringLiteral("a line of the request holds a CR"));
        clean.append(line);
        if (nl < 0)
            break;
        from = nl + 1;
    }

    // METHOD TARGET VERSION, with one space between each.
    const QByteArrayView first = clean[0];
    const qsizetype space1 = first.indexOf(' ');
    // Exactly two spaces are allowed: "GET /a b HTTP/1.1" has three and is refused rather than
    // guessed at.
    const qsizetype space2 = space1 < 0 ? -1 : first.indexOf(' ', space1 + 1);
    if (space2 < 0 || first.indexOf(' ', space2 + 1) >= 0)
        return fail(400, QStringLiteral("the request line is not METHOD TARGET HTTP/1.1"));
    const QByteArrayView method = first.first(space1);
    const QByteArrayView requested = first.sliced(space1 + 1, space2 - space1 - 1);
    const QByteArrayView version = first.sliced(space2 + 1);
    if (!isToken(method) || requested.isEmpty())
        return fail(400, QStringLiteral("the request line is not METHOD TARGET HTTP/1.1"));
    if (version == "HTTP/1.1" || version == "HTTP/1.0") {
        m_request.Minor = version.back() - '0';
    } else {
        // "HTTP/2.0" is well formed but not spoken here and gets 505; "HTTP/2" and "http/1.1" get
        // 400.
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        const bool isHttp = version.size() == 8 && version.startsWith("HTTP/") && version[6] == '.' &&
                            digit(version[5]) && digit(version[7]);
        return isHttp ? fail(505, QStringLiteral("this server speaks HTTP/1.1 and HTTP/1.0, not %1")
                                      .arg(QString::fromLatin1(version)))
                      : fail(400, QStringLiteral("the request line is not METHOD TARGET HTTP/1.1"));
    }
    m_request.Method = method.toByteArray();
    QByteArrayView target = requested;
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return fail(400, QStringLiteral("the request target holds a byte that is not allowed there"));
    // The absolute form names this server: what counts is its path.
    for (const char *scheme : {"http://", "https://"})
        if (const uint n = qstrlen(scheme); target.size() >= n && qstrnicmp(target.data(), scheme, n) == 0) {
            const qsizetype slash = target.indexOf('/', qsizetype(qstrlen(scheme)));
            target = slash < 0 ? QByteArrayView("/") : target.sliced(slash);
        }
    if (!target.startsWith('/'))
        return fail(400, QStringLiteral("the request target is not a path"));
    m_request.Target = target.toByteArray();

    if (clean.size() - 1 > maxHeaders)
        return fail(431, QStringLiteral("the request has more than %1 header fields").arg(maxHeaders));
    int lengths = 0;
    QByteArrayView length;
    QByteArray codings;
    bool chunkedGiven = false;
    m_request.Headers.reserve(clean.size() - 1);
    for (qsizetype i = 1; i < clean.size(); ++i) {
        const QByteArrayView line = clean[i];
        // The name test below would refuse such a line as well; this one gives the plainer reason.
        if (line.startsWith(' ') || line.startsWith('\t'))
            return fail(400, QStringLiteral("a header field is folded over two lines"));
        const qsizetype colon = line.indexOf(':');
        // Without a colon the name is empty and fails isToken(), so the slice after the colon is
        // reached only when there is one. "Host : x" fails by its space.
        const QByteArrayView name = colon < 0 ? QByteArrayView() : line.first(colon);
        if (!isToken(name))
            return fail(400, QStringLiteral("a header line is not NAME: VALUE, with nothing before the colon"));
        const QByteArrayView value = trimOws(line.sliced(colon + 1));
        if (!isFieldValue(value))
            return fail(400, QStringLiteral("header field %1 holds a control byte").arg(QString::fromLatin1(name)));
        m_request.Headers.append({name.toByteArray(), value.toByteArray()});
        // Only counted here, since a Transfer-Encoding that rules it out may still follow.
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
            ++lengths;
            length = value;
        } else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0) {
            // Several fields are joined into one list, so "chunked" given twice shows as two items
            // and is refused below.
            codings += (codings.isEmpty() ? "" : ",") + value.toByteArray();
            // Set by the field's presence, whatever its value: an empty one is refused, not taken
            // as absent.
            chunkedGiven = true;
        }
    }

    const QList<QByteArray> connection = listOf(m_request.Header("Connection"));
    // HTTP/1.1 stays open unless told to close; HTTP/1.0 closes unless asked to stay open.
    m_request.KeepAlive = m_request.Minor == 1 ? !connection.contains("close") : connection.contains("keep-alive");
    m_expectContinue = m_request.Minor == 1 && listOf(m_request.Header("Expect")).contains("100-continue");

    if (chunkedGiven) {
        if (lengths > 0)
            return fail(400, QStringLiteral("the request has both Content-Length and Transfer-Encoding"));
        if (m_request.Minor == 0)
            return fail(400, QStringLiteral("Transfer-Encoding is not HTTP/1.0"));
        const QList<QByteArray> list = listOf(codings);
        for (const QByteArray &c : list)
            if (c != "chunked" && c != "identity")
                return fail(501, QStringLiteral("transfer coding \"%1\" is not supported; send chunked or Content-Length")
                                     .arg(QString::fromLatin1(c)));
        // "gzip, chunked" has already got 501; this refuses known codings in the wrong number or
        // mix, such as "identity" or "chunked, chunked".
        if (list != QList<QByteArray>{"chunked"})
            return fail(400, QStringLiteral("Transfer-Encoding takes chunked alone"));
        m_phase = Phase::ChunkSize;
        return Result::More;
    }
    // Two fields are refused even when they agree.
    if (lengths > 1)
        return fail(400, QStringLiteral("the request has more than one Content-Length"));
    if (lengths == 1) {
        if (!isDigits(length))
            return fail(400, QStringLiteral("Content-Length takes a number of bytes, not \"%1\"")
                                 .arg(QString::fromLatin1(length.first(std::min<qsizetype>(40, length.size())))));
        qsizetype zeros = 0;
        while (zeros + 1 < length.size() && length[zeros] == '0')
            ++zeros;
        const QByteArrayView digits = length.sliced(zeros);
        // 18 digits always fit a qint64, 19 may not. A longer number becomes -1 and is answered as
        // a body over the limit.
        const qint64 n = digits.size() <= 18 ? digits.toLongLong() : -1;
        if (n < 0 || n > m_bodyLimit)
            return fail(413, QStringLiteral("the request is over the size limit of %1 bytes").arg(m_bodyLimit));
        m_remaining = n;
        m_phase = Phase::Body;
        return Result::More;
    }
    // With no length and no chunks there is no body to wait for, so an Expect has nothing to ask.
    m_expectContinue = false;
    m_phase = Phase::Done;
    return Result::Ready;
}
