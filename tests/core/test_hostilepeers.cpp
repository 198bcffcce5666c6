// SPDX-License-Identifier: MIT
// Far ends that misbehave, one of each kind, served one after another, all at once and by the
// clock: an address counts as sent only when its far end had every byte and nobody reset the
// connection, and whatever a far end sends back is thrown away as it comes.
#include "core/constanttimesend.h"
#include "core/iplist.h"
#include "core/linkfixtures.h"
#include "core/localclock.h"
#include "core/paralleltransmission.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "core/signcommands.h"
#include "core/transmission.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace linkfixtures;
using Kind = HostilePeer::Kind;

namespace {

struct Hostile {
    const char *name;
    Kind kind;
    // Whether the address is sent, for a frame larger than a small receive buffer and for one that
    // fits in it (the clock's 21 bytes).
    bool sentLarge;
    bool sentSmall;
    const char *cause; // in the reason when it fails
};

constexpr Hostile Peers[] = {
    {"streams back", Kind::StreamsBack, true, true, ""},
    {"reads part then resets", Kind::ReadsPartThenResets, false, false, "connection reset by the far end"},
    {"never reads", Kind::NeverReads, false, true, "never acknowledged by the far end"},
    {"closes at once", Kind::ClosesAtOnce, false, false, "the far end closed its sending side before the first byte"},
    {"closes cleanly after all", Kind::ClosesCleanlyAfterAll, true, true, ""},
    {"shuts its sending side and reads", Kind::ShutsSendingSide, false, false,
     "the far end closed its sending side before the first byte"},
};
constexpr qint64 LargeFrame = 20000;

// The most memory this process has held so far, in bytes.
qint64 peakMemory()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

class HostilePeers : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
    }
    void TearDown() override
    {
        Transmission::DefaultTiming() = TTransmissionTiming();
        ZarnGlob::IPList.clear();
        ZarnGlob::SendParallel = false;
        LocalClock::SetSource({});
        ZarnGlob::ResetSettings();
    }
    // One peer of each kind on 127.0.21.1 … 6, all on one port.
    bool start(qint64 frameSize)
    {
        // The first peer's free port, on every address; taken elsewhere on a later one, all start
        // again on a new port.
        quint16 port = 0;
        for (int attempt = 0; attempt < 20 && peers.size() < std::size(Peers); ++attempt) {
            peers.clear();
            addresses.clear();
            port = 0;
            for (size_t i = 0; i < std::size(Peers); ++i) {
                peers.push_back(std::make_unique<HostilePeer>(Peers[i].kind, address(i), port, frameSize));
                if (!peers.back()->Ok()) {
                    peers.pop_back();
                    break;
                }
                port = peers.back()->Port;
                addresses << address(i);
            }
        }
        if (peers.size() < std::size(Peers))
            return false;
        timing.TcpPort = port;
        timing.TickMs = 0;
        timing.ConnectWaitMs = 200;
        timing.PaceBytes = 0;
        timing.CloseWaitMs = 500;
        return true;
    }
    static QString address(size_t i) { return QStringLiteral("127.0.21.%1").arg(i + 1); }

    void expectOutcomes(const QList<TAddressResult> &results, qint64 frameSize, bool large)
    {
        ASSERT_EQ(results.size(), qsizetype(std::size(Peers)));
        for (size_t i = 0; i < std::size(Peers); ++i) {
            const Hostile &h = Peers[i];
            const TAddressResult &r = results[qsizetype(i)];
            SCOPED_TRACE(h.name);
            EXPECT_EQ(r.Address, address(i));
            const bool sent = large ? h.sentLarge : h.sentSmall;
            EXPECT_EQ(r.Failed, !sent) << r.Reason.toStdString();
            EXPECT_LE(r.BytesAcknowledged, r.BytesSent);
            if (sent) {
                EXPECT_EQ(r.BytesAcknowledged, frameSize);
                continue;
            }
            EXPECT_TRUE(r.Reason.contains(QLatin1String(h.cause))) << r.Reason.toStdString();
            EXPECT_LT(r.BytesAcknowledged, h.kind == Kind::ReadsPartThenResets ? frameSize + 1 : frameSize);
            if (h.kind == Kind::ReadsPartThenResets)
                EXPECT_GE(r.BytesAcknowledged, HostilePeer::PartRead); // its system had what it read
            if (h.kind == Kind::ClosesAtOnce || h.kind == Kind::ShutsSendingSide)
                EXPECT_EQ(r.BytesAcknowledged, 0);
        }
        // Those that had every byte read it all.
        EXPECT_GE(peers[0]->Read, frameSize);
        EXPECT_EQ(peers[4]->Read, frameSize * peers[4]->Connections);
    }

    TTransmissionTiming timing;
    QStringList addresses;
    std::vector<std::unique_ptr<HostilePeer>> peers;
};

TEST_F(HostilePeers, OneAfterAnotherEachEndsAsItShouldAndWhatComesBackIsThrownAway)
{
    ASSERT_TRUE(start(LargeFrame));
    const qint64 before = peakMemory();
    Transmission tx;
    tx.Timing = timing;
    tx.OutComm = QByteArray(LargeFrame, 'h');
    tx.CPort = 10;
    tx.CIPList = addresses;
    EXPECT_TRUE(tx.StartHerUp());
    expectOutcomes(tx.Results, LargeFrame, true);
    // The far end sent back many times what this process ever held.
    const qint64 grown = peakMemory() - before;
    RecordProperty("streamed", QString::number(peers[0]->Streamed).toStdString());
    EXPECT_GT(peers[0]->Streamed, 64 << 20);
    EXPECT_LT(grown, peers[0]->Streamed / 4) << grown;
}

TEST_F(HostilePeers, AllAtOnceEachEndsAsItShould)
{
    ASSERT_TRUE(start(LargeFrame));
    ParallelTransmission tx;
    tx.Timing = timing;
    tx.OutComm = QByteArray(LargeFrame, 'h');
    tx.CIPList = addresses;
    EXPECT_TRUE(tx.StartHerUp());
    expectOutcomes(tx.Results, LargeFrame, true);
}

TEST_F(HostilePeers, ClockTurnsEndAsTheyShouldOneAfterAnotherAndAllAtOnce)
{
    const QByteArray frame = ZarnGlob::TimeAndDateFrame(QDateTime(QDate(2024, 3, 7), QTime(13, 30)));
    ASSERT_TRUE(start(frame.size()));
    LocalClock::SetSource([] { return QDateTime(QDate(2024, 3, 7), QTime(13, 30)); });
    Transmission::DefaultTiming() = timing;
    ZarnGlob::CTScroller = true;
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = addresses;
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "all at once" : "one after another");
        ZarnGlob::SendParallel = parallel;
        QTimer timer;
        ConstantTimeSend engine(&timer);
        std::vector<ConstantTimeSend::TTurn> turns;
        QObject::connect(&engine, &ConstantTimeSend::TurnEnded,
                         [&](const ConstantTimeSend::TTurn &t) { turns.push_back(t); });
        engine.SendNow();
        ASSERT_TRUE(WaitFor([&] { return !turns.empty(); }, 20000));
        EXPECT_TRUE(turns[0].Failed);
        expectOutcomes(ZarnGlob::LastSendReport().Addresses, frame.size(), false);
    }
}

} // namespace
