// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>

class QColor;

class ProfileFile;

// Program-wide settings, held for the run under their profile key names.
namespace ZarnGlob {

// ZARN.INI [Zarn]
extern bool StartTipFlag; // key StartTip

// ZARN2.INI [Zarn]
extern int FontSize;
extern int FontColor;
extern QString FontName;
extern int SignWidth;
extern bool TimeEnable;
extern bool DateEnable;
extern bool CTScroller;
extern int CommPort;
extern int CommBaud;
extern QString CommIP;
extern bool TimeSendOn; // key TimeConst
extern int PreviewDelay;

// ZARN2.INI [Protocol]
constexpr int ProtocolCodeCount = 21;
enum ProtocolCodeIndex {
    pcActivateSign, pcSignAddress, pcMessageNumber, pcSignRun, pcScrollSpeed, pcSetTime, pcSetDate,
    pcTime, pcDate, pcPause, pcCenter, pcFreeze, pcJump, pcUp, pcDown, pcWipe, pcBlink, pcOpen,
    pcWideToggle, pcFlashToggle, pcClearMessage,
};
struct ProtocolCodeKey {
    const char *key;
    int def;
};
extern const std::array<ProtocolCodeKey, ProtocolCodeCount> ProtocolCodeKeys;
extern std::array<int, ProtocolCodeCount> ProtocolCodes;

struct TProtocolSequence {
    static constexpr int MaxValues = 10;
    std::array<int, MaxValues> Values{};
    int Count = 0;
    bool operator==(const TProtocolSequence &) const = default;
};
constexpr int ProtocolSequenceCount = 2;
extern const std::array<ProtocolCodeKey, ProtocolSequenceCount> ProtocolSequenceKeys; // def unused
extern const std::array<const char *, ProtocolSequenceCount> ProtocolSequenceDefaults;
extern std::array<TProtocolSequence, ProtocolSequenceCount> ProtocolSequences;

// Baud rates indexed by CommBaud.
constexpr std::array<int, 7> BaudRates = {150, 300, 600, 1200, 2400, 4800, 9600};

TProtocolSequence ReadProtocolSequence(const QString &text);
QString WriteProtocolSequence(const TProtocolSequence &seq);

// Where the two files live: the per-user configuration folder (…/velmar) on Linux,
// the Windows directory on Windows.
QString SettingsFolder();
// Where the program keeps what it learns as it runs (recent files, recovery copies):
// $XDG_STATE_HOME/velmar (~/.local/state/velmar unless set) on Linux, the local application data
// folder on Windows.
QString StateFolder();
QString ZarnIniPath();
QString Zarn2IniPath();

// Every variable above back to its default value.
void ResetSettings();

// The start-up read, in its fixed order.
void LoadSettings();
// What the last LoadSettings could not read: a line per settings file that is there but cannot
// be read (its values are the defaults for this run, and the file is never written over).
QString SettingsReadProblem();

// The exit write, in its fixed order, as one replace of ZARN2.INI under its lock: the keys whose
// values this run changed since LoadSettings (or its own last write of them) are written over
// what the file holds then; the others keep what is there, so what another process saved
// meanwhile stays, and are only added where missing. All of it or nothing. Without a
// LoadSettings first, every key counts as changed. On failure *error names the file and the
// reason.
bool SaveSettingsAtExit(QString *error = nullptr);

// Single writes made by commands as they happen.
bool SaveCommSettings(QString *error = nullptr);   // CommPort, CommBaud, CommIP
bool SaveTimeConst(QString *error = nullptr);      // TimeConst
bool SaveStartTip(QString *error = nullptr);       // ZARN.INI StartTip

// The colour a FontColor value names: low byte red, then green, then blue. Negative values name
// a colour of the system, whose stand-in the caller gives.
QColor ColorOfSetting(int fontColor, const QColor &systemColor);
// The FontColor value of a colour.
int SettingOfColor(const QColor &color);

// The device that serial port n (1 … 8) stands for: [Ports] COMn in ZARN2.INI, else the
// platform's own name for it.
QString SerialDeviceFor(int n);

} // namespace ZarnGlob
