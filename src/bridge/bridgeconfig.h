// SPDX-License-Identifier: MIT
#pragma once

#include "core/transmission.h"

#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QStringList>

// How a sign is reached.
struct TSignRoute {
    enum class Kind { Tcp, Serial, Printer };
    Kind Kind = Kind::Tcp;
    QString Host;      // tcp: dotted-decimal address
    quint16 Port = 23; // tcp
    QString Device;    // serial: the device path
    int BaudIndex = 6; // serial: index into BaudRates
    QString Printer;   // printer: the installed printer's name

    // The one line a transmission to this sign takes: signs that share it are served one after
    // another ("tcp 127.0.0.10:23", "serial /dev/ttyUSB0", "printer PDF").
    QString Line() const;
    // As the configuration writes it.
    QString Text() const;
};

struct TSignEntry {
    QString Name;
    TSignRoute Route;
    int Address = -1; // -1: none given
};

// One broker of the Broker= list.
struct TBrokerAddress {
    QString Host;
    quint16 Port = 1883;
};

// The [MQTT] section: the brokers the bridge takes commands from and tells results to.
struct TMqttConfig {
    bool Enabled = false;          // there is an [MQTT] section
    bool Tls = false;              // mqtts://, the same for every broker of the list
    QList<TBrokerAddress> Brokers; // in the order they are tried; never empty once read
    QString ClientId;              // fixed, so that the broker keeps the session while the bridge is away
    QString Username;
    QString PasswordFile;    // 0600; its first line is the password
    QString CaFile;          // mqtts: the authorities the broker's certificate is checked against
    QString Prefix;          // velmar/SITE
    int ActivateMessage = 1; // the message the discovered button shows
    int QueueLimit = 1000;   // jobs waiting in the outbox beyond which a command is turned away
    int PayloadLimit = 64 * 1024;
    bool Discovery = true; // configurations under homeassistant/
    int Line = 0;          // of the section, for problems found later

    // "mqtt://HOST:PORT" of broker i.
    QString Url(int i) const;

    // text as an id of letters, digits, "-" and "_": letters, digits and "-" stay, every other
    // character becomes "_" and its two hex digits, so two texts never give the same id.
    static QString Escaped(const QString &text);
};

struct TGroupEntry {
    QString Name;
    QStringList Signs;
};

// The bridge's configuration file: where it listens, its waits and limits, its signs and groups.
// Every key has a default but the signs'.
struct TBridgeConfig {
    QString File;
    QHostAddress ListenAddress = QHostAddress(QHostAddress::LocalHost);
    quint16 ListenPort = 8023;
    QString StateDir; // empty: the default
    QString Certificate, Key;
    int Retries = 3;         // further attempts after a failed one
    int RetryDelayMs = 5000; // before the first retry; doubled for each further one
    int RetryDelayMaxMs = 300000;
    qint64 RetentionMs = qint64(7) * 24 * 3600 * 1000; // finished jobs are kept this long
    int BodyLimit = 256 * 1024;
    int RequestTimeoutMs = 10000; // a client that takes longer over one request is cut off
    int MaxConnections = 4096;
    int MaxConnectionsPerAddress = 1024; // no one address holds every connection
    int QueueLimit = 10000;              // jobs waiting beyond which the API answers 429
    TTransmissionTiming Timing = Transmission::DefaultTiming();
    QMap<int, QString> Ports; // COMn = device
    QList<TSignEntry> Signs;  // in the file's order
    QList<TGroupEntry> Groups;
    TMqttConfig Mqtt;
    // Where each sign's name is in Signs, as last seen; checked at each look-up, made anew when
    // it does not fit, so that a group of a thousand signs is not searched a thousand times.
    mutable QHash<QString, qsizetype> SignIndex;
    mutable qsizetype SignIndexed = 0; // how many of Signs it has seen

    const TSignEntry *Sign(const QString &name) const;
    const TGroupEntry *Group(const QString &name) const;

    // Reads file. Every problem is a line "FILE:LINE: reason"; the configuration is usable only
    // when there is none.
    static TBridgeConfig Read(const QString &file, QStringList &problems);
    // The same from text; file names it in the problems.
    static TBridgeConfig Parse(const QString &file, const QString &text, QStringList &problems);
    // Names of signs and groups: letters, digits, "-", "_" and ".", as they go into URLs.
    static bool IsName(const QString &name);
};
