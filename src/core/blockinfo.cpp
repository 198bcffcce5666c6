// SPDX-License-Identifier: MIT
#include "blockinfo.h"

#include <array>

namespace {

// Both tables are indexed by the block's Kind, so their order must follow TBlockType from btScroll
// (0) to btComment (8). RenderBlock writes these words and ParseBlock looks for the capitals in
// the table below.
constexpr std::array<const char *, 9> KindWords = {"Scroll", "Jump", "Up",    "Down",   "Blink",
                                                   "Open",   "Wipe", "Pause", "Comment"};
constexpr std::array<const char *, 9> KindKeywords = {"SCROLL", "JUMP",  "UP",      "DOWN", "BLINK",
                                                      "OPEN",   "WIPE",  "PAUSE",   "COMMENT"};

QChar upperAscii(QChar c)
{
    // Only a to z are folded (97 becomes 65), so the result does not depend on the locale and a
    // letter with an accent stays as it is.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

bool isSeparator(QChar c) { return c == u' ' || c == u','; }

// A whole number as the grammar reads it: optional sign, ASCII digits, nothing else (no white
// space either: only the blank and the comma separate).
bool parseWholeNumber(const QString &token, int32_t &value)
{
    qsizetype i = (token.startsWith(u'-') || token.startsWith(u'+')) ? 1 : 0;
    if (i == token.size())
        return false;
    long long v = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // Tested after each digit so that v cannot overflow however long the token is. 2147483648
        // still passes here because with a minus sign it is INT32_MIN; without one the range check
        // below refuses it.
        if (v > 2147483648LL)
            return false;
    }
    if (token.startsWith(u'-'))
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

} // namespace

QString BlockKindWord(int32_t kind)
{
    if (kind < 0 || kind >= int32_t(KindWords.size()))
        return {};
    return QString::fromLatin1(KindWords[size_t(kind)]);
}

BlockTokenizer::BlockTokenizer(const QString &line)
    : m_line(line), m_end(int(std::min<qsizetype>(line.size(), BlockLineWindow)))
{
}

QString BlockTokenizer::NextToken()
{
    if (AtEnd())
        return {};
    // Commas are not skipped here, so a line that begins with one yields an empty token first,
    // which ParseBlock takes for no kind at all.
    while (m_pos < m_end && m_line[m_pos] == u' ')
        ++m_pos;
    if (m_pos >= m_end)
        return {};

    QString token;
    const QChar first = m_line[m_pos];
    const bool delimited = first == u'\\' || first == u'"';
    if (delimited) {
        // Up to and with the closing delimiter, or to the end of the window; taken in one piece,
        // since a block's text is most of every line read.
        const int start = m_pos++;
        while (m_pos < m_end && m_line[m_pos] != first)
            ++m_pos;
        if (m_pos < m_end)
            ++m_pos;
        token = m_line.mid(start, m_pos - start);
    } else {
        const int start = m_pos;
        while (m_pos < m_end && !isSeparator(m_line[m_pos]))
            ++m_pos;
        token = m_line.mid(start, m_pos - start);
        for (QChar &c : token)
            c = upperAscii(c);
    }
    while (m_pos < m_end && isSeparator(m_line[m_pos]))
        ++m_pos;
    return token;
}

QString RenderBlock(const TBlockInfo &b)
{
    // Built in place: every block of every message read back goes through here.
    QString line;
    // 48 is the longest fixed part: a Blink block with all three attributes and the Freeze ending.
    line.reserve(b.Text.size() + 48);
    if (b.Kind >= 0 && b.Kind < int32_t(KindWords.size()))
        line += QLatin1String(KindWords[size_t(b.Kind)]);
    if (b.Kind == btPause) {
        line += QLatin1String(" for ");
        line += QString::number(b.PauseSeconds);
        line += QLatin1String(" seconds.");
        return line;
    }
    if (b.Kind == btComment) {
        line += QLatin1String(" \"");
        line += b.Text;
        line += QLatin1String("\".");
        return line;
    }
    if (!IsTextKind(b.Kind))
        return line;

    bool any = false;
    auto attribute = [&](bool on, const char *word) {
        if (on) {
            line += QLatin1String(", ");
            line += QLatin1String(word);
            any = true;
        }
    };
    attribute(b.Wide, "Wide");
    attribute(b.Flashing, "Flashing");
    // ParseBlock refuses a Scroll block marked Centered, so the attribute is dropped here rather
    // than written into a line that would not parse.
    if (b.Kind != btScroll)
        attribute(b.Centered, "Centered");
    if (any)
        line += u',';
    line += QLatin1String(" \\");
    line += b.Text;
    line += u'\\';
    line += b.Freeze ? QLatin1String(" then Freeze.") : QLatin1String(".");
    return line;
}

TBlockInfo ParseBlock(const QString &line)
{
    TBlockInfo b;
    b.Kind = btInvalid;
    BlockTokenizer rest(line);

    QString token = rest.NextToken();
    if (token == u"ERROR") {
        b.Kind = btMarkedError;
        return b;
    }
    int32_t kind = btInvalid;
    for (size_t i = 0; i < KindKeywords.size(); ++i)
        if (token == QLatin1String(KindKeywords[i]))
            kind = int32_t(i);
    if (kind == btInvalid)
        return b;
    b.Kind = kind;

    // Only Kind marks the failure; fields read before it keep their values. A pause of 7 seconds
    // comes back as btInvalid with PauseSeconds 7.
    auto fail = [&b]() -> TBlockInfo & {
        b.Kind = btInvalid;
        return b;
    };

    if (kind == btPause) {
        if (rest.NextToken() != u"FOR")
            return fail();
        int32_t seconds = 0;
        if (!parseWholeNumber(rest.NextToken(), seconds))
            return fail();
        b.PauseSeconds = seconds;
        if (seconds < 2 || seconds > 60 || seconds % 2 != 0)
            return fail();
        if (rest.NextToken() != u"SECONDS.")
            return fail();
        return b;
    }

    if (kind == btComment) {
        token = rest.NextToken();
        if (token.startsWith(u'"'))
            token = token.mid(1, token.size() - 2);
        b.Text = token.left(255);
        return b;
    }

    // The attributes are read in the one order RenderBlock writes them. With Flashing before Wide,
    // the word WIDE arrives where the text is expected and the line fails.
    token = rest.NextToken();
    if (token == u"WIDE") {
        b.Wide = true;
        token = rest.NextToken();
    }
    if (token == u"FLASHING") {
        b.Flashing = true;
        token = rest.NextToken();
    }
    if (token == u"CENTERED") {
        b.Centered = true;
        token = rest.NextToken();
    }
    // The size test is needed because a lone backslash both starts and ends with one.
    if (token.size() < 2 || !token.startsWith(u'\\') || !token.endsWith(u'\\'))
        return fail();
    b.Text = token.mid(1, token.size() - 2);
    if (kind == btScroll && b.Centered)
        return fail();

    // The full stop is a token of its own only directly after the text; in the Freeze ending it is
    // part of the word. Whatever follows either ending is ignored.
    token = rest.NextToken();
    if (token == u".")
        return b;
    if (token == u"THEN" && rest.NextToken() == u"FREEZE.") {
        b.Freeze = true;
        return b;
    }
    return fail();
}

bool ReadsBack(const TBlockInfo &b, const QString &line)
{
    // The whole line is then inside the window: the kind word and the attributes are read as
    // they were written, and the text runs from one backslash to the next. A Scroll block is
    // never written Centered, so only one that is not Centered can come back.
    if (IsTextKind(b.Kind) && b.PauseSeconds == 0 && line.size() <= BlockLineWindow &&
        !(b.Kind == btScroll && b.Centered) && !b.Text.contains(u'\\'))
        return true;
    return ParseBlock(line) == b;
}

namespace ZarnGlob {

TBlockInfo CurrentBlock;

QString RenderBlockLine() { return RenderBlock(CurrentBlock); }

// The block is replaced even when the line does not parse, so callers must look at its Kind.
void ParseBlockLine(const QString &line) { CurrentBlock = ParseBlock(line); }

} // namespace ZarnGlob
