// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/blockinfo.h"
#include "core/messageencoder.h"
#include "core/settings.h"
#include "core/signtext.h"

#include <QString>

namespace {

constexpr const char *Name = "signtext";

std::string hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

QString textOf(const uint8_t *data, size_t size, bool wide)
{
    if (!wide)
        return QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
}

} // namespace

namespace fuzz {

// Any text in a block reaches the sign only as printable bytes that are none of the frame's
// codes, or not at all: the message is refused.
int SignTextFrame(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t mode = data[0];
    // Under the default codes or with one code moved onto a printable byte.
    ZarnGlob::ResetSettings();
    if (mode & 2)
        ZarnGlob::ProtocolCodes[size_t(data[1] % ZarnGlob::ProtocolCodeCount)] = 0x20 + data[2] % 0x5F;
    data += 3;
    size -= 3;
    // Fields would put their codes in the text on purpose; the bars of the input go as slashes.
    QString text = textOf(data, size, mode & 1).replace(u'|', u'/').replace(u'\\', u'/');
    const QString line = QStringLiteral("Scroll \\") + text + QStringLiteral("\\.");

    QByteArray head;
    TEncodeRefusal refusal;
    if (!EncodeMessage(head, {}, {}, MessageBufferSize, refusal))
        return 0;
    QByteArray frame;
    const bool encoded = EncodeMessage(frame, {line}, {}, MessageBufferSize, refusal);
    if (!encoded) {
        FUZZ_CHECK(Name, refusal.What != TEncodeRefusal::Kind::None, "refused without a reason");
        ZarnGlob::ResetSettings();
        return 0;
    }
    head.chop(1); // the SignRun code, which ends the frame after the text
    FUZZ_CHECK(Name, frame.startsWith(head) && frame.size() >= head.size() + 1,
               "the frame does not begin with its header: " + hex(frame));
    const QByteArray region = frame.mid(head.size(), frame.size() - head.size() - 1);
    const QByteArray codes = MessageFrameCodes();
    for (char c : region) {
        const auto b = static_cast<unsigned char>(c);
        FUZZ_CHECK(Name, b >= 0x20 && b != 0x7F && !codes.contains(c),
                   "byte " + std::to_string(b) + " in the text of " + hex(frame));
    }
    FUZZ_CHECK(Name, region.size() == ParseBlock(line).Text.size() || ParseBlock(line).Kind < 0,
               "the text's bytes are not one a character: " + hex(frame));
    ZarnGlob::ResetSettings();
    return 0;
}

} // namespace fuzz
