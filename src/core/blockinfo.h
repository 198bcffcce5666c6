// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstdint>

// The block record and the block line grammar. A block line is the one text form of a block:
// what the document lists, the file holds, the clipboard carries, and the encoder and preview read.

enum TBlockType : int32_t {
    btMarkedError = -2,
    btInvalid = -1,
    btScroll = 0,
    btJump = 1,
    btUp = 2,
    btDown = 3,
    btBlink = 4,
    btOpen = 5,
    btWipe = 6,
    btPause = 7,
    btComment = 8,
};

struct TBlockInfo {
    int32_t Kind = btScroll;
    bool Wide = false;
    bool Flashing = false;
    bool Centered = false;
    bool Freeze = false;
    int32_t PauseSeconds = 0;
    QString Text;

    bool operator==(const TBlockInfo &) const = default;
};

// Kinds 0 to 6 carry display text.
inline bool IsTextKind(int32_t kind) { return kind >= btScroll && kind <= btWipe; }

// Only this many characters of a line take part in parsing.
constexpr int BlockLineWindow = 256;

// The kind word written for kinds 0 to 8 ("Scroll" … "Comment"); empty for other values.
QString BlockKindWord(int32_t kind);

// Pure forms: tests and tools call these directly.
QString RenderBlock(const TBlockInfo &block);
TBlockInfo ParseBlock(const QString &line);
// Whether ParseBlock(line) gives block back, line being RenderBlock(block). A text block whose
// text holds no backslash and whose line fits the window always does, which this says without
// parsing; any other block is parsed.
bool ReadsBack(const TBlockInfo &block, const QString &line);

// Splits the unread rest of a line into tokens, as ParseBlockLine reads it.
class BlockTokenizer {
public:
    explicit BlockTokenizer(const QString &line);
    QString NextToken();
    bool AtEnd() const { return m_pos >= m_end; }

private:
    QString m_line;
    int m_pos = 0;
    int m_end = 0;
};

namespace ZarnGlob {
// The one program-wide block that parsing fills and rendering reads.
extern TBlockInfo CurrentBlock;

QString RenderBlockLine();
void ParseBlockLine(const QString &line);
} // namespace ZarnGlob
