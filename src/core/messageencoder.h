// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// The options that go with one message, as the Select Address and Message dialog gives them.
struct TMessageOptions {
    int Address = 1;         // 0 to 99; 0 = all signs
    int MessageNo = 1;       // 0 to 99; 0 = configuration message
    bool Urgent = false;
    int UrgentSeconds = 0;   // 0 to 99
    bool HasDuration = false;
    int DurationSeconds = 1; // 1 to 9999
    int NextMessage = 0;     // 0 to 99
};

// Buffer sizes of the callers, terminator included.
constexpr int MessageBufferSize = 65000;
constexpr int ActivateBufferSize = 65;

// Encodes the block lines into the message frame (without its zero terminator) using the
// protocol codes as they stand now. Parses every line and so overwrites CurrentBlock.
// A frame that would not fit capacity bytes with its terminator is refused: returns false,
// leaves frame empty and says why in *error; nothing is written past the buffer.
// A value that does not fit its fixed-width decimal field (e.g. a negative address) is
// refused the same way, since the sign would misread every byte after it. So is a line whose
// text holds a character no sign may be sent (a control byte, one of the frame's codes, one the
// code page does not hold): the reason names the line and the column.
bool EncodeMessage(QByteArray &frame, const QStringList &lines, const TMessageOptions &options,
                   int capacity = MessageBufferSize, QString *error = nullptr);

// Why EncodeMessage refused, for callers that tell bad input from a message that is too long.
struct TEncodeRefusal {
    enum class Kind { None, Value, Text, TooLong, NoBlock } What = Kind::None;
    int Line = 0;         // 1-based, for Text
    qsizetype Column = 0; // 1-based, in the line, for Text
    QString Reason;       // for Text the clause alone: "U+0012 is a control character"
    QString Message;      // the whole sentence, as EncodeMessage gives it
};
// With needBlock, a message of which no block is left (no line, or only comments and lines that do
// not parse) is refused too: the sign would read the empty message as "activate this number".
bool EncodeMessage(QByteArray &frame, const QStringList &lines, const TMessageOptions &options, int capacity,
                   TEncodeRefusal &refusal, bool needBlock = false);

// EncodeMessage a line at a time, for a message read as it comes: it holds the frame and no more,
// and knows as soon as the frame no longer fits, since no later line makes a frame shorter.
class MessageFrameBuilder {
public:
    explicit MessageFrameBuilder(const TMessageOptions &options, int capacity = MessageBufferSize);
    ~MessageFrameBuilder();
    MessageFrameBuilder(const MessageFrameBuilder &) = delete;
    MessageFrameBuilder &operator=(const MessageFrameBuilder &) = delete;

    // Parses the line (CurrentBlock holds it afterwards) and adds its bytes. False once the
    // message is refused (its options, or this or an earlier line's text); Finish says why.
    bool AddLine(const QString &line);
    // The frame has passed the capacity.
    bool TooLong() const;
    // The frame of the lines added, as EncodeMessage gives it, or false with the refusal. When the
    // reading stopped at TooLong (sawEveryLine false) the refusal names the line instead of a
    // length that was never counted to its end.
    bool Finish(QByteArray &frame, TEncodeRefusal &refusal, bool needBlock = false, bool sawEveryLine = true);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Steps of EncodeMessage that are worth calling on their own.

// Replaces the fields |TIME|, |DATE|, |TEMPF| and |TEMPC| (any ASCII letter case) by their
// one-character codes, leftmost first, until none is left; each replacement keeps at most
// 255 characters after the field.
QString ReplaceFields(const QString &text);

// Wherever a Center code is followed by Pause codes, moves it behind the last of them, so the
// pauses after a centred block run before the block closes. Looks at every byte.
void MoveCenterAfterPauses(QByteArray &frame);
