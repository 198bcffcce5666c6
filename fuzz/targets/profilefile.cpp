// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/profilefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Turns fuzz bytes into a section, key and value plus the content of an INI file, then checks one
// write against that file. The first three bytes set the lengths, the next ones become the names
// and value, and the rest is written out as the file. Neighbouring keys are read before the write
// and compared after it. One temporary folder serves all runs, so each run truncates the same
// file.
constexpr const char *Name = "profile";

QString folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmar-fuzz-XXXXXX"));
    return dir.path();
}

// A name or value the write accepts and a read can give back: printable, no separators.
QString plain(const uint8_t *data, size_t size, bool value)
{
    QString s;
    for (size_t i = 0; i < size; ++i) {
        // The result stays within 0x21 to 0x7E, without spaces or control characters: 0 gives '!',
        // 93 gives '~' and 94 wraps to '!' again.
        const char c = char(0x21 + data[i] % 94);
        if (c == '=' || c == '[' || c == ']' || c == ';')
            continue;
        s += QLatin1Char(c);
    }
    // A zero length, or bytes that were all dropped as separators, leaves nothing; only a value
    // may stay empty.
    if (s.isEmpty() && !value)
        s = QStringLiteral("K");
    return s;
}

} // namespace

namespace fuzz {

// Any file content reads without harm; a write changes the one key it names and nothing else.
int ProfileFileText(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    const size_t sectionLen = data[0] % 8, keyLen = data[1] % 8, valueLen = data[2] % 16;
    data += 3;
    size -= 3;
    if (size < sectionLen + keyLen + valueLen)
        return 0;
    const QString section = plain(data, sectionLen, false);
    const QString key = plain(data + sectionLen, keyLen, false);
    const QString value = plain(data + sectionLen + keyLen, valueLen, true);
    const size_t head = sectionLen + keyLen + valueLen;

    const QString path = folder() + QStringLiteral("/ZARN2.INI");
    {
        // The inner block closes the file, so its bytes are flushed before the profile reads them.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data + head), qint64(size - head));
    }
    ProfileFile profile(path);
    int n = 0;
    profile.readInteger(section, key, 7);
    profile.readBool(section, key, false);
    const QString otherSection = section + QStringLiteral("x");
    // plain cannot produce \x01, so this default tells a missing key from an empty one.
    const QString before = profile.readString(otherSection, key, QStringLiteral("\x01"));
    const QString beforeSame = profile.readString(section, key + QStringLiteral("x"), QStringLiteral("\x01"));
    ProfileFile::ParseInteger(profile.readString(section, key, {}), n);

    QString error;
    if (!profile.writeString(section, key, value, &error))
        return 0;
    FUZZ_CHECK(Name, profile.readString(section, key, QStringLiteral("\x01")) == value,
               "written value does not read back: [" + section.toStdString() + "] " + key.toStdString() +
                   "=" + value.toStdString());
    FUZZ_CHECK(Name, profile.readString(otherSection, key, QStringLiteral("\x01")) == before,
               "a write changed another section's key");
    FUZZ_CHECK(Name,
               profile.readString(section, key + QStringLiteral("x"), QStringLiteral("\x01")) == beforeSame,
               "a write changed another key of its section");
    return 0;
}

} // namespace fuzz
