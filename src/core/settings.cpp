// SPDX-License-Identifier: MIT
#include "settings.h"

#include "profilefile.h"

#include <QColor>
#include <QDir>
#include <QHash>
#include <QStandardPaths>

namespace ZarnGlob {

namespace {
// Section name used in both profile files; only StartTip is read from the first, the other keys
// under it come from the second.
const QString Zarn = QStringLiteral("Zarn");
// What this run last knew the file to hold for each key of the exit write: as read at the start,
// or as this run wrote it since. Only a key whose value differs from it is this run's change.
// A key it knows nothing of (before the first read) counts as changed.
QHash<QString, QString> known;
// Single codes and code sequences share this section, so a key name may not appear in both key
// tables.
const QString Protocol = QStringLiteral("Protocol");
// Applied when CommIP is loaded: a longer value in the file is cut to its first 40 characters.
constexpr int MaxCommIPLength = 40;
} // namespace

// The defaults from here to PreviewDelay stand in three places: these initialisers, ResetSettings
// and the fallbacks in LoadSettings. Change all three together, or a missing key gives a different
// value than a reset.
bool StartTipFlag = true;
int FontSize = 10;
// Negative, so ColorOfSetting hands back the caller's system colour instead of splitting the
// number into bytes.
int FontColor = -9;
QString FontName = QStringLiteral("System");
int SignWidth = 16;
bool TimeEnable = false;
bool DateEnable = false;
bool CTScroller = false;
int CommPort = 1;
// An index into BaudRates, not a rate: 3 selects 1200.
int CommBaud = 3;
QString CommIP = QStringLiteral("0.0.0.0");
bool TimeSendOn = false;
int PreviewDelay = 0;

// The order must follow ProtocolCodeIndex, because ProtocolCodes is filled by position and read
// with the pc… constants. Defaults need not be unique: SetTime and Time are both 22.
const std::array<ProtocolCodeKey, ProtocolCodeCount> ProtocolCodeKeys = {{
    {"ActivateSign", 4}, {"SignAddress", 7}, {"MessageNumber", 10}, {"SignRun", 18},
    {"ScrollSpeed", 25}, {"SetTime", 22},    {"SetDate", 67},       {"Time", 22},
    {"Date", 3},         {"Pause", 16},      {"Center", 2},         {"Freeze", 27},
    {"Jump", 9},         {"Up", 11},         {"Down", 14},          {"Wipe", 31},
    {"Blink", 29},       {"Open", 30},       {"WideToggle", 28},    {"FlashToggle", 15},
    {"ClearMessage", 24},
}};
// Filled from the table above, which has to stay defined before it, so the codes are usable even
// before LoadSettings runs.
std::array<int, ProtocolCodeCount> ProtocolCodes = [] {
    std::array<int, ProtocolCodeCount> codes{};
    for (int i = 0; i < ProtocolCodeCount; ++i)
        codes[size_t(i)] = ProtocolCodeKeys[size_t(i)].def;
    return codes;
}();

// Only the key names matter here; the default of a sequence is text and stands in
// ProtocolSequenceDefaults at the same index.
const std::array<ProtocolCodeKey, ProtocolSequenceCount> ProtocolSequenceKeys = {{
    {"SetScrollSpeed", 0}, {"SetFlashRate", 0},
}};
const std::array<const char *, ProtocolSequenceCount> ProtocolSequenceDefaults = {"027 083 066",
                                                                                   "027 083 069"};
// Reads groups of three digits at fixed columns, four apart, until a group does not start with an
// ASCII digit. "027 083 066" gives 27, 83, 66. Groups need their leading zeros: in "27 83" the
// second group starts at the "3", which gives 27 and 3. Empty text gives a sequence with Count 0.
TProtocolSequence ReadProtocolSequence(const QString &text)
{
    TProtocolSequence seq;
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        // A group whose three characters are not all digits keeps only its leading digits.
        int value = 0;
        // The check against 0x80 is needed because isDigit also accepts digits of other scripts,
        // whose distance from '0' is not their value.
        for (qsizetype i = pos; i < pos + 3 && i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80; ++i)
            value = value * 10 + (text[i].unicode() - u'0');
        // Groups past the tenth are still stepped over but not stored, so the array is never
        // overrun.
        if (seq.Count < TProtocolSequence::MaxValues)
            seq.Values[size_t(seq.Count++)] = value;
        // Steps over the separator without looking at it, so any character may stand there.
        pos += 4;
    }
    return seq;
}

std::array<TProtocolSequence, ProtocolSequenceCount> ProtocolSequences = {
    ReadProtocolSequence(QString::fromLatin1(ProtocolSequenceDefaults[0])),
    ReadProtocolSequence(QString::fromLatin1(ProtocolSequenceDefaults[1]))};

QString WriteProtocolSequence(const TProtocolSequence &seq)
{
    QString text;
    for (int i = 0; i < seq.Count; ++i)
        text += QString::number(seq.Values[size_t(i)] + 1000).mid(1) + u' ';
    return text;
}

QString SettingsFolder()
{
#ifdef Q_OS_WIN
    QString windir = qEnvironmentVariable("WINDIR");
    if (windir.isEmpty())
        windir = qEnvironmentVariable("SystemRoot");
    return QDir::fromNativeSeparators(windir);
#else
    // The generic location carries no program name, so the folder name is added here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/velmar");
#endif
}

QString StateFolder()
{
#ifdef Q_OS_WIN
    const QString state = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Only an absolute path counts, as the base directory rules say.
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
#endif
    return state + QStringLiteral("/velmar");
}

QString ZarnIniPath() { return SettingsFolder() + QStringLiteral("/ZARN.INI"); }
QString Zarn2IniPath() { return SettingsFolder() + QStringLiteral("/ZARN2.INI"); }

void ResetSettings()
{
    // With nothing known, a SaveSettingsAtExit that follows would write every key over the file,
    // until LoadSettings notes the values again.
    known.clear();
    StartTipFlag = true;
    FontSize = 10;
    FontColor = -9;
    FontName = QStringLiteral("System");
    SignWidth = 16;
    TimeEnable = DateEnable = CTScroller = false;
    CommPort = 1;
    CommBaud = 3;
    CommIP = QStringLiteral("0.0.0.0");
    TimeSendOn = false;
    PreviewDelay = 0;
    for (int i = 0; i < ProtocolCodeCount; ++i)
        ProtocolCodes[size_t(i)] = ProtocolCodeKeys[size_t(i)].def;
    for (int i = 0; i < ProtocolSequenceCount; ++i)
        ProtocolSequences[size_t(i)] = ReadProtocolSequence(QString::fromLatin1(ProtocolSequenceDefaults[size_t(i)]));
}

namespace {
// Outlives the load that set it, so the text can be fetched later; the next LoadSettings clears
// it.
QString readProblem;
}

QString SettingsReadProblem()
{
    return readProblem;
}

namespace {

// The keys of the exit write with this run's values, in the order of the exit write.
QList<ProfileFile::Entry> exitEntries()
{
    auto number = [](int v) { return QString::number(v); };
    auto flag = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    QList<ProfileFile::Entry> entries = {
        {Zarn, QStringLiteral("FontColor"), number(FontColor)},
        {Zarn, QStringLiteral("FontSize"), number(FontSize)},
        {Zarn, QStringLiteral("FontName"), FontName},
        {Zarn, QStringLiteral("SignWidth"), number(SignWidth)},
        {Zarn, QStringLiteral("TimeEnable"), flag(TimeEnable)},
        {Zarn, QStringLiteral("DateEnable"), flag(DateEnable)},
        {Zarn, QStringLiteral("CTScroller"), flag(CTScroller)},
        {Zarn, QStringLiteral("CommPort"), number(CommPort)},
        {Zarn, QStringLiteral("CommBaud"), number(CommBaud)},
    };
    for (int i = 0; i < ProtocolCodeCount; ++i)
        entries.append(
            {Protocol, QLatin1String(ProtocolCodeKeys[size_t(i)].key), number(ProtocolCodes[size_t(i)])});
    entries.append({Zarn, QStringLiteral("PreviewDelay"), number(PreviewDelay)});
    for (int i = 0; i < ProtocolSequenceCount; ++i)
        entries.append({Protocol, QLatin1String(ProtocolSequenceKeys[size_t(i)].key),
                        WriteProtocolSequence(ProtocolSequences[size_t(i)])});
    return entries;
}

// Lower case makes the lookup ignore letter case, and the section keeps equal key names apart:
// FontSize becomes "zarn/fontsize".
QString keyOf(const ProfileFile::Entry &e)
{
    return e.section.toLower() + u'/' + e.key.toLower();
}

void noteKnown(const QList<ProfileFile::Entry> &entries)
{
    for (const ProfileFile::Entry &e : entries)
        known.insert(keyOf(e), e.value);
}

// Notes the values in the form this run would write them, not the file's raw text. A number or
// sequence merely spelled differently in the file therefore does not count as a change.
void noteAllKnown()
{
    known.clear();
    noteKnown(exitEntries());
}

} // namespace

void LoadSettings()
{
    // Also empties the known values, which stay empty until the end of this function.
    ResetSettings();
    readProblem.clear();
    // Each file read once for all its keys.
    const ProfileFile zarn = ProfileFile::ReadOnce(ZarnIniPath());
    const ProfileFile ini = ProfileFile::ReadOnce(Zarn2IniPath());
    for (const ProfileFile *file : {&zarn, &ini})
        if (const QString why = file->readProblem(); !why.isEmpty())
            readProblem += QStringLiteral("The settings file \"%1\" cannot be read (%2). Velmar uses its "
                                          "defaults for this run and leaves the file as it is.\n")
                               .arg(file->path(), why);
    StartTipFlag = zarn.readBool(Zarn, QStringLiteral("StartTip"), true);

    FontSize = ini.readInteger(Zarn, QStringLiteral("FontSize"), 10);
    FontColor = ini.readInteger(Zarn, QStringLiteral("FontColor"), -9);
    FontName = ini.readString(Zarn, QStringLiteral("FontName"), QStringLiteral("System"));
    SignWidth = ini.readInteger(Zarn, QStringLiteral("SignWidth"), 16);
    TimeEnable = ini.readBool(Zarn, QStringLiteral("TimeEnable"), false);
    DateEnable = ini.readBool(Zarn, QStringLiteral("DateEnable"), false);
    CTScroller = ini.readBool(Zarn, QStringLiteral("CTScroller"), false);
    CommPort = ini.readInteger(Zarn, QStringLiteral("CommPort"), 1);
    CommBaud = ini.readInteger(Zarn, QStringLiteral("CommBaud"), 3);
    CommIP = ini.readString(Zarn, QStringLiteral("CommIP"), QStringLiteral("0.0.0.0")).left(MaxCommIPLength);
    TimeSendOn = ini.readBool(Zarn, QStringLiteral("TimeConst"), false);
    for (int i = 0; i < ProtocolCodeCount; ++i)
        ProtocolCodes[size_t(i)] = ini.readInteger(Protocol, QLatin1String(ProtocolCodeKeys[size_t(i)].key),
                                                   ProtocolCodeKeys[size_t(i)].def);
    PreviewDelay = ini.readInteger(Zarn, QStringLiteral("PreviewDelay"), 0);
    for (int i = 0; i < ProtocolSequenceCount; ++i)
        ProtocolSequences[size_t(i)] = ReadProtocolSequence(
            ini.readString(Protocol, QLatin1String(ProtocolSequenceKeys[size_t(i)].key),
                           QString::fromLatin1(ProtocolSequenceDefaults[size_t(i)])));
    // Must come after the last read, since a variable filled later would look changed at exit.
    // Defaults taken for missing keys are noted too, so the exit write only adds them where the
    // file still lacks them.
    noteAllKnown();
}

bool SaveSettingsAtExit(QString *error)
{
    // What this run changed goes over the file as it is now, under its lock; every other key
    // keeps what the file holds then, which may be what another window or an editor saved since
    // this run read it, and is only filled in where the file lacks it.
    QList<ProfileFile::Entry> entries = exitEntries();
    QList<ProfileFile::Entry> changed;
    for (ProfileFile::Entry &e : entries) {
        const auto it = known.constFind(keyOf(e));
        // Say FontSize and SignWidth were read as 10 and 16, and this run set FontSize to 12.
        // FontSize is written over the file, while SignWidth keeps what is there, even if another
        // window has saved 20.
        e.keepExisting = it != known.cend() && *it == e.value;
        if (!e.keepExisting)
            changed.append(e);
    }
    // On failure nothing is noted, so a second attempt still sees the same keys as changed.
    if (!ProfileFile(Zarn2IniPath()).writeEntries(entries, error))
        return false;
    // The kept entries already equal their known values, so only the changed ones need noting.
    noteKnown(changed);
    return true;
}

bool SaveCommSettings(QString *error)
{
    const QList<ProfileFile::Entry> entries = {{Zarn, QStringLiteral("CommPort"), QString::number(CommPort)},
                                               {Zarn, QStringLiteral("CommBaud"), QString::number(CommBaud)},
                                               {Zarn, QStringLiteral("CommIP"), CommIP}};
    if (!ProfileFile(Zarn2IniPath()).writeEntries(entries, error))
        return false;
    // Makes the exit write treat port and baud as unchanged, so it does not overwrite what another
    // process saves after this point.
    noteKnown(entries);
    return true;
}

bool SaveTimeConst(QString *error)
{
    ProfileFile ini(Zarn2IniPath());
    // TimeConst is not part of the exit write, so there is no known value to update.
    return ini.writeBool(Zarn, QStringLiteral("TimeConst"), TimeSendOn, error);
}

bool SaveStartTip(QString *error)
{
    ProfileFile zarn(ZarnIniPath());
    return zarn.writeBool(Zarn, QStringLiteral("StartTip"), StartTipFlag, error);
}

// The key is COMn on every platform; only the fallback differs. Without an entry, port 1 is COM1
// on Windows and /dev/ttyS0 elsewhere, as the device numbers there start at 0.
QString SerialDeviceFor(int n)
{
    const ProfileFile ini(Zarn2IniPath());
    const QString fallback =
#ifdef Q_OS_WIN
        QStringLiteral("COM%1").arg(n);
#else
        QStringLiteral("/dev/ttyS%1").arg(n - 1);
#endif
    return ini.readString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(n), fallback);
}

QColor ColorOfSetting(int fontColor, const QColor &systemColor)
{
    if (fontColor < 0)
        return systemColor;
    // 33023 is 0x0080FF, which gives red 255, green 128, blue 0. Bits above the lowest 24 are
    // ignored.
    return QColor(fontColor & 0xFF, (fontColor >> 8) & 0xFF, (fontColor >> 16) & 0xFF);
}

int SettingOfColor(const QColor &color)
{
    // The reverse of ColorOfSetting for values from 0 up: red 255 and green 128 give 255 + 32768 =
    // 33023. Alpha is dropped, and the result is not negative for a valid colour, so a system
    // colour passed through here becomes a fixed one.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace ZarnGlob
