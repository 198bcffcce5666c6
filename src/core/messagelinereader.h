// SPDX-License-Identifier: MIT
#pragma once

#include "textcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

// The lines of a .msg file as its bytes come in, a piece at a time: the same lines as
// MessageFile::Decode gives for the whole file (the byte-order mark, CR LF, a lone CR or a lone
// LF, and a zero that ends the text), but each one as soon as its end is seen, holding no more
// than the line being read.
class MessageLineReader {
public:
    using LineSink = std::function<void(const QString &line)>;

    void Add(QByteArrayView bytes, const LineSink &line);
    // The end of the file: the last line, if it had no line end.
    void Finish(const LineSink &line);

    MessageEncoding Encoding() const { return m_encoding; }
    // As MessageDocument::cutAtLine: the line that held a zero, 0 while none came.
    int CutAtLine() const { return m_cutAtLine; }

private:
    bool takeMark(bool atEnd);
    void scan(bool atEnd, const LineSink &line);
    char16_t unitAt(qsizetype i) const;
    // unended: the text stops here without a line end (the end of the file, or a zero).
    void emitLine(qsizetype from, qsizetype to, const LineSink &line, bool unended = false);

    QByteArray m_pending; // from the start of the line being read
    qsizetype m_scanned = 0; // bytes of m_pending already looked at
    bool m_marked = false; // the byte-order mark has been looked for
    bool m_ended = false;  // a zero came: the rest is not text
    MessageEncoding m_encoding = MessageEncoding::SingleByte;
    int m_lines = 0; // line ends seen
    int m_cutAtLine = 0;
};
