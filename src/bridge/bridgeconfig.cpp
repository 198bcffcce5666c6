// SPDX-License-Identifier: MIT
#include "bridgeconfig.h"

#include "statefolder.h"

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <cmath>

// Turns the bridge's sectioned KEY=VALUE text into a TBridgeConfig, and parts of that
// configuration back into text. Parse walks the lines once, remembers which section is open and
// hands each accepted line to the TReader method for that section, which checks the value and
// stores it. What depends on later lines waits for Finish, which resolves COM names and checks
// group members; the MQTT defaults are filled in after that. Faults are added to a shared list of
// problems and reading goes on, so a configuration comes back even when it is faulty, and the
// caller has to look at the list before using it.
QString TSignRoute::Line() const
{
    switch (Kind) {
    case Kind::Tcp:
        return QStringLiteral("tcp %1:%2").arg(Host).arg(Port);
    case Kind::Serial:
        return QStringLiteral("serial ") + Device;
    case Kind::Printer:
        return QStringLiteral("printer ") + Printer;
    }
    return {};
}

// Differs from Line() for serial routes alone, where it adds the speed. BaudIndex is used
// unchecked, so it must be a valid index into BaudRates; TReader's route() sets it from a search
// of that table or from a default.
QString TSignRoute::Text() const
{
    if (Kind == Kind::Serial)
        return QStringLiteral("serial %1 %2").arg(Device).arg(ZarnGlob::BaudRates[size_t(BaudIndex)]);
    return Line();
}

QString TMqttConfig::Url(int i) const
{
    const TBrokerAddress &b = Brokers[i];
    return QStringLiteral("%1://%2:%3")
        .arg(Tls ? QStringLiteral("mqtts") : QStringLiteral("mqtt"), b.Host)
        .arg(b.Port);
}

// Rewrites text so that it holds letters, digits, "-" and "_" alone: "velmar/north" becomes
// "velmar_2fnorth".
QString TMqttConfig::Escaped(const QString &text)
{
    QString id;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The underscore is not let through, because it opens an escape; it becomes "_5f" itself.
        // Otherwise a literal "_2f" and an escaped "/" would come out the same.
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-')
            id += c;
        else
            id += u'_' + QString::number(u, 16).rightJustified(2, u'0');
    }
    return id;
}

// Finds a sign by name through an index that is brought up to date on demand. Though const, a
// lookup may rewrite SignIndex and SignIndexed, so two threads must not call it on one
// configuration at once. The pointer leads into Signs and holds only until that list changes; an
// unknown name gives nullptr.
const TSignEntry *TBridgeConfig::Sign(const QString &name) const
{
    // An index entry is a hint: the list can be changed in place without a change of size, so the
    // position is checked against the bounds and the name before it is used.
    auto fits = [&](qsizetype at) { return at >= 0 && at < Signs.size() && Signs.at(at).Name == name; };
    // Indexes the signs from position from onwards. With 3 signs indexed and 5 now in the list,
    // rebuild(3) adds the last two and keeps the rest.
    auto rebuild = [&](qsizetype from) {
        if (from == 0)
            SignIndex.clear();
        for (qsizetype i = from; i < Signs.size(); ++i)
            if (!SignIndex.contains(Signs.at(i).Name)) // the first of a name is the one found
                SignIndex.insert(Signs.at(i).Name, i);
        SignIndexed = Signs.size();
    };
    // Signs added since are indexed as they come; fewer than before, the index is made anew.
    if (Signs.size() != SignIndexed)
        rebuild(Signs.size() > SignIndexed ? SignIndexed : 0);
    // A name missing from the index gives -1, which fits() refuses, so a name that is not in the
    // list costs a search of the whole list on each call.
    if (const qsizetype at = SignIndex.value(name, -1); fits(at))
        return &Signs.at(at);
    // Not where the index says: a list changed in place is searched, and indexed again.
    const auto it =
        std::find_if(Signs.begin(), Signs.end(), [&](const TSignEntry &s) { return s.Name == name; });
    if (it == Signs.end())
        return nullptr;
    // The search found the sign where the index did not, so all of the index may be stale and it
    // is built from the start.
    rebuild(0);
    return &*it;
}

// A plain search without an index; the first group of that name wins and nullptr means there is
// none. As with Sign(), the pointer holds only until the list changes.
const TGroupEntry *TBridgeConfig::Group(const QString &name) const
{
    const auto it =
        std::find_if(Groups.begin(), Groups.end(), [&](const TGroupEntry &g) { return g.Name == name; });
    return it == Groups.end() ? nullptr : &*it;
}

bool TBridgeConfig::IsName(const QString &name)
{
    // The first character has to be a letter or a digit, so "-a" and ".a" are refused although
    // both characters may stand later in a name. The length is 1 to 64.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));
    return re.match(name).hasMatch();
}

namespace {

// Four decimal octets exactly, as velmarctl's --ip takes them.
bool isDotted(const QString &text)
{
    // An octet takes no leading zero, so "10" passes while "010" does not, and 256 is out of
    // range. Host names fail as well, which means that nothing accepted here needs a name lookup.
    static const QRegularExpression dotted(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1["
                       "0-9][0-9]|[1-9]?[0-9])$"));
    return dotted.match(text).hasMatch();
}

// Port 0 passes only with anyFree, which Listen asks for: binding to port 0 lets the system pick a
// free one. The port is written on success alone, so a default already in it survives a refusal.
bool readPort(const QString &text, quint16 &port, bool anyFree = false)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value < (anyFree ? 0u : 1u) || value > 65535)
        return false;
    port = quint16(value);
    return true;
}

// Seconds, with decimals: "5", "0.25".
bool readSeconds(const QString &text, double max, int &ms)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,3})?$"));
    if (!re.match(text).hasMatch())
        return false;
    const double seconds = text.toDouble();
    if (seconds > max)
        return false;
    // Rounding matters because decimals are not exact in binary: 1.005 * 1000 comes out just below
    // 1005, and cutting it off would give 1004. The product has to fit an int, so max must stay
    // below about 2147483; the largest one passed here is 86400.
    ms = int(std::lround(seconds * 1000));
    return true;
}

// At most nine digits are let through, so toInt() cannot overflow. Unlike readSeconds, the number
// is stored before the range is checked: Retries=500 returns false and still leaves 500 in the
// field.
bool readWhole(const QString &text, int min, int max, int &value)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    if (!re.match(text).hasMatch())
        return false;
    value = text.toInt();
    return value >= min && value <= max;
}

// One KEY=VALUE line, numbered from 1, with the blanks around key and value removed. The value may
// be empty.
struct TLine {
    int Number;
    QString Key, Value;
};

// The least CloseWait in milliseconds; the message divides it by 1000 and so names 0.01 seconds.
constexpr int minCloseWaitMs = 10;

// Checks single lines and writes them into the configuration it was given. It holds references to
// that configuration and to the list of problems, so both must outlive it. A handler reports a
// fault and returns; it does not stop the parse.
class TReader {
public:
    TReader(TBridgeConfig &config, QStringList &problems) : m_config(config), m_problems(problems) {}

    // Gives FILE:LINE: REASON, the form in which compilers report. File must be set in the
    // configuration before the first call.
    void Problem(int line, const QString &why)
    {
        m_problems.append(QStringLiteral("%1:%2: %3").arg(m_config.File).arg(line).arg(why));
    }

    // Takes one line of [Bridge]. A key that matches no branch goes to Timing, and is reported as
    // unknown only when that does not know it either.
    void Bridge(const TLine &l)
    {
        auto &c = m_config;
        const QString &v = l.Value;
        if (l.Key == u"Listen") {
            // The last colon is the one before the port, since an IPv6 address has colons of its
            // own: "[::1]:8023" splits into "[::1]" and "8023". Without a colon the host stays
            // empty and the line is refused.
            const int colon = v.lastIndexOf(u':');
            quint16 port = 0;
            // An IPv6 address goes in brackets, as in a URL: [::1]:8023.
            const QString host = colon < 0 ? QString() : v.left(colon);
            const bool v6 = host.startsWith(u'[') && host.endsWith(u']') &&
                            QHostAddress(host.mid(1, host.size() - 2)).protocol() == QAbstractSocket::IPv6Protocol;
            if (colon < 0 || !(v6 || isDotted(host)) || !readPort(v.mid(colon + 1), port, true))
                return Problem(l.Number,
                               QStringLiteral("Listen takes ADDRESS:PORT, the address dotted-decimal or an IPv6 "
                                              "address in brackets ([::1]:8023), not \"%1\"")
                                   .arg(v));
            // Address and port are stored together once both have passed, so a refused line leaves
            // neither half behind. The brackets come off first: "[::1]" has 5 characters, and the
            // 3 from position 1 are "::1".
            c.ListenAddress = QHostAddress(v6 ? host.mid(1, host.size() - 2) : host);
            c.ListenPort = port;
        } else if (l.Key == u"State") {
            c.StateDir = v;
        } else if (l.Key == u"Certificate" || l.Key == u"Key") {
            (l.Key == u"Key" ? c.Key : c.Certificate) = v;
            // The key's contents are dropped; what counts is whether ReadSecret accepts the file.
            // The path is already stored at this point, so a refused Key still counts as given
            // when Parse checks that Certificate and Key come as a pair.
            QByteArray bytes;
            QString why;
            if (l.Key == u"Key" && !TStateFolder::ReadSecret(v, bytes, &why, 1))
                return Problem(l.Number, QStringLiteral("Key: ") + why);
            if (!QFileInfo(v).isReadable())
                return Problem(l.Number, QStringLiteral("%1 names %2, which cannot be read").arg(l.Key, v));
        } else if (l.Key == u"Retries") {
            if (!readWhole(v, 0, 100, c.Retries))
                return Problem(
                    l.Number,
                    QStringLiteral("Retries takes a whole number from 0 to 100, not \"%1\"").arg(v));
        } else if (l.Key == u"RetryDelay") {
            if (!readSeconds(v, 3600, c.RetryDelayMs))
                return Problem(l.Number,
                               QStringLiteral("RetryDelay takes seconds from 0 to 3600, not \"%1\"").arg(v));
        } else if (l.Key == u"RetryDelayMax") {
            if (!readSeconds(v, 86400, c.RetryDelayMaxMs))
                return Problem(
                    l.Number,
                    QStringLiteral("RetryDelayMax takes seconds from 0 to 86400, not \"%1\"").arg(v));
        } else if (l.Key == u"Retention") {
            static const QRegularExpression re(QStringLiteral("^[0-9]{1,5}(\\.[0-9]{1,6})?$"));
            if (!re.match(v).hasMatch())
                return Problem(
                    l.Number, QStringLiteral("Retention takes days, as \"7\" or \"0.5\", not \"%1\"").arg(v));
            // Days become milliseconds: "0.5" gives 43200000. Five digits of days reach about 8.6
            // million million, far past an int, hence the 64-bit field and llround.
            c.RetentionMs = qint64(std::llround(v.toDouble() * 24 * 3600 * 1000));
        } else if (l.Key == u"BodyLimit") {
            if (!readWhole(v, 1024, 64 * 1024 * 1024, c.BodyLimit))
                return Problem(
                    l.Number,
                    QStringLiteral("BodyLimit takes bytes from 1024 to 67108864, not \"%1\"").arg(v));
        } else if (l.Key == u"RequestTimeout") {
            // readSeconds has no lower bound, so the least wait is tested on the result: "0.05"
            // reads as 50 ms and is then reported.
            if (!readSeconds(v, 3600, c.RequestTimeoutMs) || c.RequestTimeoutMs < 100)
                return Problem(
                    l.Number,
                    QStringLiteral("RequestTimeout takes seconds from 0.1 to 3600, not \"%1\"").arg(v));
        } else if (l.Key == u"MaxConnections") {
            if (!readWhole(v, 1, 1000000, c.MaxConnections))
                return Problem(
                    l.Number,
                    QStringLiteral("MaxConnections takes a whole number from 1 to 1000000, not \"%1\"")
                        .arg(v));
        } else if (l.Key == u"MaxConnectionsPerAddress") {
            if (!readWhole(v, 1, 1000000, c.MaxConnectionsPerAddress))
                return Problem(
                    l.Number,
                    QStringLiteral(
                        "MaxConnectionsPerAddress takes a whole number from 1 to 1000000, not \"%1\"")
                        .arg(v));
        } else if (l.Key == u"QueueLimit") {
            if (!readWhole(v, 1, 10000000, c.QueueLimit))
                return Problem(
                    l.Number,
                    QStringLiteral("QueueLimit takes a whole number from 1 to 10000000, not \"%1\"").arg(v));
        } else if (!Timing(l)) {
            Problem(l.Number, QStringLiteral("unknown key %1 in [Bridge]").arg(l.Key));
        }
    }

    // The signs' waits, as the program keeps them.
    bool Timing(const TLine &l)
    {
        // Returns true as soon as the key is one of the waits, even if its value is refused.
        // Otherwise Bridge would report the same line a second time, as an unknown key.
        auto &t = m_config.Timing;
        // Ties a key to the field it sets through a member pointer, so a further wait needs one
        // more row in the table and no code of its own.
        struct TWait {
            const char *Key;
            int TTransmissionTiming::*Field;
            bool Bytes;
        };
        // PauseEvery is the one row counted in bytes and read as a whole number from 1; the others
        // are written in seconds, may be 0 at this stage, and are stored in milliseconds.
        static const TWait waits[] = {
            {"ConnectWait", &TTransmissionTiming::ConnectWaitMs, false},
            {"SendLimit", &TTransmissionTiming::SendLimitMs, false},
            {"PauseEvery", &TTransmissionTiming::PaceBytes, true},
            {"Pause", &TTransmissionTiming::PauseMs, false},
            {"CloseWait", &TTransmissionTiming::CloseWaitMs, false},
            {"SerialHold", &TTransmissionTiming::SerialHoldMs, false},
            {"SerialStall", &TTransmissionTiming::SerialStallMs, false},
        };
        for (const TWait &w : waits) {
            if (l.Key != QLatin1String(w.Key))
                continue;
            const bool ok =
                w.Bytes ? readWhole(l.Value, 1, 1000000, t.*w.Field) : readSeconds(l.Value, 3600, t.*w.Field);
            // The closing wait is when the sign's acknowledgement is looked for: a wait shorter than
            // its way back would fail a send that arrived, and it would be sent again.
            if (ok && w.Field == &TTransmissionTiming::CloseWaitMs && t.*w.Field < minCloseWaitMs) {
                Problem(l.Number, QStringLiteral("CloseWait takes seconds from %1 to 3600: a shorter wait ends "
                                                 "before the sign's acknowledgement comes back, not \"%2\"")
                                      .arg(minCloseWaitMs / 1000.0)
                                      .arg(l.Value));
                return true;
            }
            if (!ok)
                Problem(
                    l.Number,
                    w.Bytes
                        ? QStringLiteral("%1 takes bytes from 1 to 1000000, not \"%2\"").arg(l.Key, l.Value)
                        : QStringLiteral("%1 takes seconds from 0 to 3600, not \"%2\"").arg(l.Key, l.Value));
            return true;
        }
        return false;
    }

    // Takes one line of [MQTT]. Defaults that hang on several keys, such as the client id made
    // from the prefix, are left to the end of Parse, as the keys may come in a different order.
    void MqttLine(const TLine &l)
    {
        TMqttConfig &m = m_config.Mqtt;
        const QString &v = l.Value;
        if (l.Key == u"Broker") {
            Brokers(l);
        } else if (l.Key == u"ClientId") {
            static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
            if (!re.match(v).hasMatch())
                return Problem(l.Number,
                               QStringLiteral("ClientId is letters, digits, \"-\", \"_\" and \".\", "
                                              "up to 64, not \"%1\"")
                                   .arg(v));
            m.ClientId = v;
        } else if (l.Key == u"Username") {
            m.Username = v;
        } else if (l.Key == u"PasswordFile") {
            // A relative path is taken from the folder of the configuration file, so it does not
            // depend on where the bridge was started; an absolute path stays as it is. State,
            // Certificate and Key in [Bridge] are kept as written instead.
            m.PasswordFile = QDir(QFileInfo(m_config.File).absolutePath()).absoluteFilePath(v);
            QString why;
            if (!privateFile(m.PasswordFile, why))
                Problem(l.Number, why);
        } else if (l.Key == u"CaFile") {
            m.CaFile = QDir(QFileInfo(m_config.File).absolutePath()).absoluteFilePath(v);
            if (!QFileInfo(m.CaFile).isReadable())
                Problem(l.Number, QStringLiteral("CaFile names %1, which cannot be read").arg(v));
        } else if (l.Key == u"Prefix") {
            // The group after the first level has to occur at least once, so "velmar" alone fails
            // and "velmar/north" passes. Empty levels, a slash at either end and the MQTT
            // wildcards "+" and "#" do not fit the pattern.
            static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._-]+(/[A-Za-z0-9._-]+)+$"));
            // velmar/all is refused by itself and with levels below it, but not as the mere start
            // of a word: "velmar/allsites" passes.
            if (!re.match(v).hasMatch() || v == u"velmar/all" ||
                v.startsWith(QStringLiteral("velmar/all/")) || v.startsWith(QStringLiteral("homeassistant/")))
                return Problem(l.Number,
                               QStringLiteral("Prefix takes two or more topic levels of letters, digits, "
                                              "\"-\", \"_\" and \".\" (velmar/SITE), apart from "
                                              "velmar/all and homeassistant, not \"%1\"")
                                   .arg(v));
            m.Prefix = v;
        } else if (l.Key == u"ActivateMessage") {
            if (!readWhole(v, 0, 99, m.ActivateMessage))
                return Problem(
                    l.Number,
                    QStringLiteral("ActivateMessage takes a message number from 0 to 99, not \"%1\"").arg(v));
        } else if (l.Key == u"QueueLimit") {
            if (!readWhole(v, 1, 1000000, m.QueueLimit))
                return Problem(
                    l.Number,
                    QStringLiteral("QueueLimit takes a whole number from 1 to 1000000, not \"%1\"").arg(v));
        } else if (l.Key == u"PayloadLimit") {
            if (!readWhole(v, 64, 16 * 1024 * 1024, m.PayloadLimit))
                return Problem(
                    l.Number,
                    QStringLiteral("PayloadLimit takes bytes from 64 to 16777216, not \"%1\"").arg(v));
        } else if (l.Key == u"Discovery") {
            // The words are compared exactly, so "On" or "yes" is reported and the setting stays
            // as it was.
            if (v != u"on" && v != u"off")
                return Problem(l.Number, QStringLiteral("Discovery takes on or off, not \"%1\"").arg(v));
            m.Discovery = v == u"on";
        } else {
            Problem(l.Number, QStringLiteral("unknown key %1 in [MQTT]").arg(l.Key));
        }
    }

    // One URL or several, comma separated: the nodes of a cluster, tried in this order. A fault
    // in a list names the URL by its place, as a long list is hard to read in one line.
    void Brokers(const TLine &l)
    {
        // Captures the scheme, the host and, if written, the port; one slash may follow. The host
        // part is loose on purpose of matching, and isDotted narrows it afterwards, so a host name
        // gets the same message as a malformed URL.
        static const QRegularExpression re(QStringLiteral("^(mqtts?)://([^:/\\s]+)(?::([0-9]+))?/?$"));
        TMqttConfig &m = m_config.Mqtt;
        const QStringList urls = l.Value.split(u',');
        const int n = int(urls.size());
        auto place = [&](int i) {
            return n == 1 ? QStringLiteral("Broker")
                          : QStringLiteral("Broker URL %1 of %2").arg(i + 1).arg(n);
        };
        QStringList seen;
        QString firstScheme;
        for (int i = 0; i < n; ++i) {
            const QString url = urls[i].trimmed();
            if (url.isEmpty()) {
                Problem(l.Number,
                        QStringLiteral("%1 is empty (Broker=mqtt://ADDRESS:PORT, mqtt://ADDRESS:PORT)")
                            .arg(place(i)));
                // A faulty URL is left out and the loop goes on, so one reading reports the faults
                // of the whole list and keeps the URLs that passed.
                continue;
            }
            const auto match = re.match(url);
            quint16 port = 0;
            if (!match.hasMatch() || !isDotted(match.captured(2)) ||
                (match.hasCaptured(3) && !readPort(match.captured(3), port))) {
                Problem(l.Number, QStringLiteral("%1 takes mqtt://ADDRESS:PORT or mqtts://ADDRESS:PORT, "
                                                 "the address dotted-decimal, not \"%2\"")
                                      .arg(place(i), url));
                continue;
            }
            const QString scheme = match.captured(1);
            const bool tls = scheme == u"mqtts";
            // Without a written port the scheme decides: 8883 for mqtts and 1883 for mqtt, the
            // standard MQTT ports.
            const TBrokerAddress b{match.captured(2),
                                   match.hasCaptured(3) ? port : quint16(tls ? 8883 : 1883)};
            // One TLS set-up serves the whole list.
            if (firstScheme.isEmpty()) {
                firstScheme = scheme;
                m.Tls = tls;
            } else if (scheme != firstScheme) {
                Problem(l.Number, QStringLiteral("%1 is %2:// but the URLs before it are %3://; the brokers "
                                                 "of one list take the same")
                                      .arg(place(i), scheme, firstScheme));
                continue;
            }
            const QString key = QStringLiteral("%1:%2").arg(b.Host).arg(b.Port);
            if (seen.contains(key)) {
                Problem(l.Number, QStringLiteral("%1 names %2 again").arg(place(i), key));
                continue;
            }
            seen.append(key);
            m.Brokers.append(b);
        }
    }

    void PortsLine(const TLine &l)
    {
        static const QRegularExpression re(QStringLiteral("^COM([1-8])$"));
        const auto m = re.match(l.Key);
        if (!m.hasMatch())
            return Problem(l.Number, QStringLiteral("[Ports] names COM1 to COM8, not %1").arg(l.Key));
        if (l.Value.isEmpty())
            return Problem(l.Number, QStringLiteral("%1 names no device").arg(l.Key));
        // The pattern has already limited the number to 1 to 8. Signs are not touched here,
        // because [Ports] may stand after the signs that use it; Finish puts the devices in.
        m_config.Ports[m.captured(1).toInt()] = l.Value;
    }

    void SignLine(TSignEntry &sign, const TLine &l, int &routeLine)
    {
        if (l.Key == u"Route") {
            // Noted before the route is checked, so a sign with a faulty Route is not also
            // reported as having none.
            routeLine = l.Number;
            QString why;
            if (!route(l.Value, sign.Route, why))
                Problem(l.Number, why);
            else
                m_routeWords[sign.Name] = l.Value;
        } else if (l.Key == u"Address") {
            // As velmarctl's --address takes it: a sign answers to two digits.
            if (!readWhole(l.Value, 0, 99, sign.Address))
                Problem(
                    l.Number,
                    QStringLiteral("Address takes a whole number from 0 to 99, not \"%1\"").arg(l.Value));
        } else {
            Problem(l.Number, QStringLiteral("unknown key %1 in [Sign %2]").arg(l.Key, sign.Name));
        }
    }

    // Adds the names of a Signs line to the group without asking whether such signs exist, since
    // they may be configured further down; Finish checks that.
    void GroupLine(TGroupEntry &group, const TLine &l, QMap<QString, int> &memberLines)
    {
        if (l.Key != u"Signs")
            return Problem(l.Number, QStringLiteral("unknown key %1 in [Group %2]").arg(l.Key, group.Name));
        for (QString name : l.Value.split(u',')) {
            name = name.trimmed();
            // Empty places are passed over: "A,,B," gives A and B. An empty Signs line gives a
            // group without members, which Finish reports.
            if (name.isEmpty())
                continue;
            if (group.Signs.contains(name))
                Problem(l.Number,
                        QStringLiteral("sign %1 is named twice in [Group %2]").arg(name, group.Name));
            else
                group.Signs.append(name), memberLines[group.Name + u'\n' + name] = l.Number;
        }
    }

    // After the whole file: serial devices named through [Ports], and groups of known signs.
    void Finish(const QMap<QString, int> &memberLines, const QMap<QString, int> &groupLines)
    {
        // A serial route may name its device as COM1, COM2 and so on. Other device names do not
        // match the pattern and stay as written, as does "com1" in small letters.
        for (TSignEntry &s : m_config.Signs) {
            static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"));
            if (s.Route.Kind != TSignRoute::Kind::Serial)
                continue;
            const auto m = com.match(s.Route.Device);
            if (!m.hasMatch())
                continue;
            const int n = m.captured(1).toInt();
            // An entry in [Ports] goes before the program's own device for that number. COM12 fits
            // neither branch, as [Ports] stops at 8, and is kept as the device name.
            if (m_config.Ports.contains(n))
                s.Route.Device = m_config.Ports[n];
            else if (n >= 1 && n <= 8)
                s.Route.Device = ZarnGlob::SerialDeviceFor(n);
        }
        for (const TGroupEntry &g : std::as_const(m_config.Groups)) {
            if (g.Signs.isEmpty())
                Problem(groupLines.value(g.Name),
                        QStringLiteral("[Group %1] names no signs (Signs=A, B)").arg(g.Name));
            // Only signs are looked up, so a group cannot have another group as a member. The key
            // joins both names with a line break, which neither can contain because the text was
            // split at line breaks, so two different pairs cannot share a key.
            for (const QString &name : g.Signs)
                if (!m_config.Sign(name))
                    Problem(memberLines.value(g.Name + u'\n' + name),
                            QStringLiteral("[Group %1] names sign %2, which is not configured")
                                .arg(g.Name, name));
        }
    }

private:
    // A secret's file: readable, by its owner only, and no link to one.
    static bool privateFile(const QString &path, QString &why)
    {
        // The contents are not kept; the call serves for its verdict and for the reason it gives,
        // which gets the key's name in front.
        QByteArray bytes;
        if (TStateFolder::ReadSecret(path, bytes, &why, 1))
            return true;
        why = QStringLiteral("PasswordFile: ") + why;
        return false;
    }

    // Reads the words of a Route value into r. On false, why holds the reason and r may be partly
    // filled, since the kind is set before the rest is checked.
    bool route(const QString &text, TSignRoute &r, QString &why)
    {
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        // value(0) gives an empty string when there are no words, so an empty Route falls through
        // to the general message at the end.
        const QString kind = words.value(0);
        if (kind == u"tcp" && words.size() == 2) {
            r.Kind = TSignRoute::Kind::Tcp;
            const QString &where = words[1];
            const int colon = where.indexOf(u':');
            r.Host = colon < 0 ? where : where.left(colon);
            r.Port = 23;
            if (isDotted(r.Host) && (colon < 0 || readPort(where.mid(colon + 1), r.Port)))
                return true;
            why =
                QStringLiteral("tcp takes ADDRESS[:PORT], the address dotted-decimal, not \"%1\"").arg(where);
            return false;
        }
        // Words are split at blanks, so a device path cannot hold one: a third word is taken as
        // the speed, and a fourth sends the line to the general message.
        if (kind == u"serial" && (words.size() == 2 || words.size() == 3)) {
            r.Kind = TSignRoute::Kind::Serial;
            r.Device = words[1];
            // Without a speed the route takes the program's CommBaud, if that is a valid index
            // into BaudRates, and index 6 otherwise.
            r.BaudIndex = ZarnGlob::CommBaud >= 0 && ZarnGlob::CommBaud < int(ZarnGlob::BaudRates.size())
                              ? ZarnGlob::CommBaud
                              : 6;
            if (words.size() == 3) {
                bool ok = false;
                const int rate = words[2].toInt(&ok);
                const auto it = std::find(ZarnGlob::BaudRates.begin(), ZarnGlob::BaudRates.end(), rate);
                if (!ok || it == ZarnGlob::BaudRates.end()) {
                    why = QStringLiteral("serial speed: 150, 300, 600, 1200, 2400, 4800 or 9600, not \"%1\"")
                              .arg(words[2]);
                    return false;
                }
                // The route keeps the place in the table, not the speed; Text() turns it back into
                // the number.
                r.BaudIndex = int(it - ZarnGlob::BaudRates.begin());
            }
            return true;
        }
        if (kind == u"printer" && words.size() >= 2) {
            r.Kind = TSignRoute::Kind::Printer;
            // The name is cut from the text itself, because joining the words would lose repeated
            // blanks inside it. "printer Front Desk" loses its first 7 characters and the blank
            // after them, which leaves "Front Desk".
            r.Printer = text.trimmed().mid(kind.size()).trimmed();
            return true;
        }
        why = QStringLiteral("Route takes \"tcp ADDRESS[:PORT]\", \"serial DEVICE [BAUD]\" or \"printer "
                             "NAME\", not \"%1\"")
                  .arg(text);
        return false;
    }

    TBridgeConfig &m_config;
    QStringList &m_problems;
    QMap<QString, QString> m_routeWords;
};

} // namespace

// Reads the file and leaves the rest to Parse. If it cannot be opened, the result is a
// configuration with nothing but File set and one problem without a line number. Problems are
// appended, so the list need not be empty beforehand.
TBridgeConfig TBridgeConfig::Read(const QString &file, QStringList &problems)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        problems.append(QStringLiteral("%1: cannot read: %2").arg(file, f.errorString()));
        TBridgeConfig config;
        config.File = file;
        return config;
    }
    return Parse(file, QString::fromUtf8(f.readAll()), problems);
}

// Works on text alone, though checking some keys looks at the files they name. The variable where
// holds the open section and decides which handler gets a line; keysHere, routeLine and
// sectionLine belong to that section and start afresh at each header.
TBridgeConfig TBridgeConfig::Parse(const QString &file, const QString &text, QStringList &problems)
{
    TBridgeConfig config;
    config.File = file;
    TReader reader(config, problems);
    enum class Where { None, Bridge, Ports, Mqtt, Sign, Group, Unknown } where = Where::None;
    static const QRegularExpression section(QStringLiteral("^\\[([A-Za-z]+)(?: +(.*))?\\]$"));
    // Keys seen in the open section, so that a repeated one is noticed; the same key may well
    // stand in another section, as QueueLimit does in [Bridge] and [MQTT].
    QSet<QString> keysHere;
    QMap<QString, int> memberLines, groupLines, signLines;
    QSet<QString> sectionsSeen;
    int routeLine = 0;
    int sectionLine = 0;
    // That a sign lacks a Route shows only when its section ends, so this runs at each header and
    // once more after the last line. It must run before where and routeLine change, as it judges
    // the section being left.
    auto endSection = [&] {
        if (where == Where::Sign && routeLine == 0)
            reader.Problem(sectionLine,
                           QStringLiteral("[Sign %1] has no Route").arg(config.Signs.last().Name));
    };
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        // Trimming also removes the carriage return that a file with Windows line ends leaves on
        // each line.
        const QString line = lines[i].trimmed();
        // A comment takes a whole line. After a value, ";" and "#" are part of the value.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            endSection();
            keysHere.clear();
            routeLine = 0;
            sectionLine = number;
            // "[Sign Lobby]" gives the kind "Sign" and the name "Lobby". Kinds are compared with
            // their exact capitals further down, so "[sign Lobby]" is an unknown section.
            const auto m = section.match(line);
            const QString kind = m.captured(1), name = m.captured(2).trimmed();
            where = Where::Unknown;
            // A header refused from here on leaves where at Unknown, so the lines below it are
            // passed over instead of adding a problem apiece.
            if (!m.hasMatch()) {
                reader.Problem(
                    number,
                    QStringLiteral(
                        "a section is written [Bridge], [Ports], [MQTT], [Sign NAME] or [Group NAME], "
                        "not %1")
                        .arg(line));
            } else if ((kind == u"Bridge" || kind == u"Ports" || kind == u"MQTT") && name.isEmpty()) {
                // The repeat is reported but still opened, so the lines under it are checked as
                // well.
                if (sectionsSeen.contains(kind))
                    reader.Problem(number, QStringLiteral("[%1] is there twice").arg(kind));
                sectionsSeen.insert(kind);
                where = kind == u"Bridge" ? Where::Bridge : kind == u"Ports" ? Where::Ports : Where::Mqtt;
                if (where == Where::Mqtt) {
                    // The section's presence alone turns MQTT on, even with no keys in it. The
                    // line is kept for problems that show only after the last line has been read.
                    config.Mqtt.Enabled = true;
                    config.Mqtt.Line = number;
                }
            } else if (kind == u"Sign" || kind == u"Group") {
                // Signs and groups share one set of names, so a new name is looked up in both
                // lists. A refused name is not added, which leaves the first entry as it was.
                if (!IsName(name)) {
                    reader.Problem(
                        number,
                        QStringLiteral(
                            "a %1 name is letters, digits, \"-\", \"_\" and \".\", up to 64, not \"%2\"")
                            .arg(kind.toLower(), name));
                } else if (config.Sign(name) || config.Group(name)) {
                    reader.Problem(number,
                                   QStringLiteral("%1 is already the name of a sign or group").arg(name));
                } else if (kind == u"Sign") {
                    // The address starts at -1, outside the 0 to 99 that can be written, and stays
                    // so when the section has no Address.
                    config.Signs.append({name, {}, -1});
                    where = Where::Sign;
                } else {
                    config.Groups.append({name, {}});
                    groupLines[name] = number;
                    where = Where::Group;
                }
            } else {
                reader.Problem(number, QStringLiteral("unknown section %1").arg(line));
            }
            continue;
        }
        const int eq = line.indexOf(u'=');
        // The first "=" divides the line, so a value may contain more of them. A position of 0
        // means that there is no key, which is refused like a line without "=".
        if (eq <= 0) {
            reader.Problem(number, QStringLiteral("a line is KEY=VALUE, not \"%1\"").arg(line));
            continue;
        }
        const TLine l{number, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()};
        if (where == Where::Unknown)
            continue; // already told
        if (where == Where::None) {
            reader.Problem(number, QStringLiteral("%1 stands before any section").arg(l.Key));
            continue;
        }
        // The first of two equal keys counts; the later one is reported and dropped.
        if (keysHere.contains(l.Key)) {
            reader.Problem(number, QStringLiteral("%1 is given twice in this section").arg(l.Key));
            continue;
        }
        keysHere.insert(l.Key);
        switch (where) {
        case Where::Bridge:
            reader.Bridge(l);
            break;
        case Where::Ports:
            reader.PortsLine(l);
            break;
        case Where::Mqtt:
            reader.MqttLine(l);
            break;
        case Where::Sign:
            // While where is Sign or Group, the open section is the last entry of its list,
            // because an entry is appended at the moment its header is accepted.
            reader.SignLine(config.Signs.last(), l, routeLine);
            break;
        case Where::Group:
            reader.GroupLine(config.Groups.last(), l, memberLines);
            break;
        default:
            break;
        }
    }
    // No header follows the last section, so it is closed here. Finish comes after it, when the
    // signs, groups and ports are complete.
    endSection();
    reader.Finish(memberLines, groupLines);
    TMqttConfig &mqtt = config.Mqtt;
    if (mqtt.Enabled) {
        // Also applies when a Broker line was there but none of its URLs passed. Tls is false
        // unless a URL set it, or the type's own default says otherwise, and the port follows it.
        if (mqtt.Brokers.isEmpty())
            mqtt.Brokers.append({QStringLiteral("127.0.0.1"), quint16(mqtt.Tls ? 8883 : 1883)});
        if (mqtt.Prefix.isEmpty()) {
            // The site is the host name up to its first dot, with other characters made into "-":
            // "lobby pc.example" gives the prefix "velmar/lobby-pc".
            QString site = QSysInfo::machineHostName().section(u'.', 0, 0);
            site.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("-"));
            mqtt.Prefix = QStringLiteral("velmar/") + (site.isEmpty() ? QStringLiteral("site") : site);
        }
        // The whole prefix: sites that differ only in their first level must not take each
        // other's session on a shared broker.
        if (mqtt.ClientId.isEmpty())
            mqtt.ClientId = QStringLiteral("velmar-bridge-") + TMqttConfig::Escaped(mqtt.Prefix);
        // The two checks below concern a key that is not there, so they point to the section's
        // header. A Username without a PasswordFile is accepted.
        if (!mqtt.PasswordFile.isEmpty() && mqtt.Username.isEmpty())
            reader.Problem(mqtt.Line, QStringLiteral("[MQTT] names a PasswordFile but no Username"));
        if (!mqtt.CaFile.isEmpty() && !mqtt.Tls)
            reader.Problem(mqtt.Line,
                           QStringLiteral("[MQTT] names a CaFile for a broker without TLS (mqtt://)"));
    }
    // True when just one of the two is given; both or neither passes. The problem has no line
    // number, since it concerns a line that was not written.
    if (!config.Certificate.isEmpty() != !config.Key.isEmpty())
        problems.append(QStringLiteral("%1: TLS takes both Certificate and Key in [Bridge]").arg(file));
    return config;
}
