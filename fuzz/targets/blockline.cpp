// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/blockediting.h"
#include "core/blockinfo.h"

#include <QString>

namespace {

constexpr const char *Name = "blockline";

std::string show(const QString &s)
{
    return s.toStdString();
}

// Text from bytes in two ways, so both single-byte text and any UTF-16 (lone surrogates too) occur.
QString textOf(const uint8_t *data, size_t size, bool wide)
{
    if (!wide)
        return QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
}

// The fields a block line carries for the block's kind; the others are not written and read back
// as their defaults.
TBlockInfo meaningful(TBlockInfo b)
{
    const TBlockInfo zero;
    if (!IsTextKind(b.Kind)) {
        b.Wide = b.Flashing = b.Centered = b.Freeze = false;
        if (b.Kind == btPause)
            b.Text = zero.Text;
    }
    if (b.Kind != btPause)
        b.PauseSeconds = zero.PauseSeconds;
    if (b.Kind == btScroll)
        b.Centered = false;
    return b;
}

} // namespace

namespace fuzz {

int BlockLine(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    data += 1;
    size -= 1;

    // Any line parses without harm; a block the editor would accept renders to a line that reads
    // back as the same block.
    const QString line = textOf(data, size, mode & 1);
    const TBlockInfo parsed = ParseBlock(line);
    if (parsed.Kind >= 0 && BlockEntryError(parsed, true, true).isEmpty()) {
        const QString rendered = RenderBlock(parsed);
        FUZZ_CHECK(Name, ParseBlock(rendered) == parsed,
                   "parsed line does not survive render and parse: " + show(line) + " -> " + show(rendered));
    }

    // A block built from the bytes: whatever the editor accepts must read back unchanged.
    if (size >= 3) {
        TBlockInfo b;
        b.Kind = int32_t(data[0] % 11) - 2;
        b.Wide = data[1] & 1;
        b.Flashing = data[1] & 2;
        b.Centered = data[1] & 4;
        b.Freeze = data[1] & 8;
        b.PauseSeconds = int32_t(data[2]) - 64;
        b.Text = textOf(data + 3, size - 3, mode & 2);
        if (BlockEntryError(b, true, true).isEmpty()) {
            const QString rendered = RenderBlock(b);
            FUZZ_CHECK(Name, ParseBlock(rendered) == meaningful(b),
                       "accepted block does not read back: " + show(rendered));
        }
    }
    return 0;
}

} // namespace fuzz
