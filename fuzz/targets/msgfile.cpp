// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/messagefile.h"

#include <QByteArray>

namespace fuzz {

// Any bytes read as a message; what a save writes of it reads back as the same lines.
int MessageFileBytes(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const MessageDocument doc = MessageFile::Decode(bytes);
    MessageDocument saved = doc;
    saved.encoding = MessageFile::EncodingFor(doc);
    const MessageDocument again = MessageFile::Decode(MessageFile::Encode(saved));
    FUZZ_CHECK("msgfile", again.lines == doc.lines, "lines change on save and read");
    return 0;
}

} // namespace fuzz
