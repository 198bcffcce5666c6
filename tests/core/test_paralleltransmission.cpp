// SPDX-License-Identifier: MIT
#include "core/iplist.h"
#include "core/linkfixtures.h"
#include "core/paralleltransmission.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

using namespace linkfixtures;

namespace {

// Three addresses have a listening server and one has none. The run must reach the three, report
// the fourth, and keep all connections open side by side.
TEST(ParallelTransmission, ServesEveryAddressAtOnceAndTellsEachOutcome)
{
    testsupport::IsolateSettings();
    auto servers = ServersOn(27, 3);
    ASSERT_EQ(servers.size(), 3u);
    TTransmissionTiming t;
    t.ConnectWaitMs = 300;
    t.PauseMs = 200;
    // The nine bytes of the frame go out as 4, 4 and 1 with pauses between them. This keeps each
    // connection open long enough for the overlap to be measured at the end.
    t.PaceBytes = 4;
    t.CloseWaitMs = 300;
    // One port serves for all addresses, so the servers differ only by their address.
    t.TcpPort = servers[0]->Port;

    ParallelTransmission tx;
    tx.Timing = t;
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. Nine bytes come before it and tail after it, 14 in all; only the nine are to be sent.
    // The literal is split so that the digits are not read as part of the hex escapes.
    tx.OutComm = QByteArray("\x04\x07"
                            "001\x0a"
                            "01\x12\0tail",
                            14);
    // The address without a server stands second, so the two after it show that a failure does not
    // hold up the rest.
    tx.CIPList = {servers[0]->Address, "127.0.27.9", servers[1]->Address, servers[2]->Address};
    QList<int> started;
    QObject::connect(&tx, &ParallelTransmission::AddressStarted,
                     [&](int n, const QString &) { started << n; });
    QSignalSpy progress(&tx, &ParallelTransmission::Progress);
    // True comes back although three of the four addresses got the frame, so it does not mean
    // success.
    EXPECT_TRUE(tx.StartHerUp());

    // The order in which the addresses report their start is left open; sorting checks only that
    // each number from 1 to 4 came once.
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, QList<int>({1, 2, 3, 4}));
    ASSERT_EQ(tx.Results.size(), 4);
    // Results keep the positions of the address list: index 1 is the address without a server.
    for (int i : {0, 2, 3}) {
        EXPECT_FALSE(tx.Results[i].Failed) << tx.Results[i].Reason.toStdString();
        EXPECT_EQ(tx.Results[i].BytesSent, 9);
    }
    EXPECT_TRUE(tx.Results[1].Failed);
    EXPECT_EQ(tx.Reason.split('\n').size(), 1);
    EXPECT_TRUE(tx.Reason.startsWith("127.0.27.9: no connection")) << tx.Reason.toStdString();
    ASSERT_FALSE(progress.isEmpty());
    // 3 × 9 = 27 bytes were sent out of 4 × 9 = 36. The failed address stays in the total, so the
    // progress ends short of it.
    EXPECT_EQ(progress.last().at(0).toLongLong(), 27);
    EXPECT_EQ(progress.last().at(1).toLongLong(), 36);

    // Each far end had the whole frame, and every connection was open before the first closed.
    qint64 lastOpened = 0, firstClosed = INT64_MAX;
    for (const auto &s : servers) {
        ASSERT_EQ(s->Peers.size(), 1u);
        EXPECT_EQ(s->Peers[0]->Received, QByteArray("\x04\x07"
                                                    "001\x0a"
                                                    "01\x12"));
        lastOpened = std::max(lastOpened, s->Peers[0]->ConnectedMs);
        // ClosedMs is negative until the far end has noticed the close, which may be after the
        // sender has returned, hence the wait.
        ASSERT_TRUE(WaitFor([&] { return s->Peers[0]->ClosedMs >= 0; }));
        firstClosed = std::min(firstClosed, s->Peers[0]->ClosedMs);
    }
    // Served one after another, the second connection would open only after the first had closed,
    // and the latest opening would not come before the earliest close.
    EXPECT_LT(lastOpened, firstClosed);
}

// A stop reads as it does over one connection at a time: why, then what each address got.
TEST(ParallelTransmission, AStopTellsWhyAndEveryAddress)
{
    testsupport::IsolateSettings();
    auto servers = ServersOn(28, 2);
    ASSERT_EQ(servers.size(), 2u);
    TTransmissionTiming t;
    t.ConnectWaitMs = 300;
    t.PauseMs = 50;
    t.PaceBytes = 1;
    t.CloseWaitMs = 300;
    t.TcpPort = servers[0]->Port;

    ParallelTransmission tx;
    tx.Timing = t;
    // At one byte every 50 ms, 400 bytes take about 20 seconds, so the stop is sure to come in the
    // middle.
    tx.OutComm = QByteArray(400, 'a');
    tx.CIPList = {servers[0]->Address, servers[1]->Address};
    // Has to be watching before Start, or an early finish would be missed.
    QSignalSpy finished(&tx, &ParallelTransmission::Finished);
    tx.Start(0);
    // Both are under way, far from the end: a byte at a time, 50 ms apart.
    ASSERT_TRUE(WaitFor([&] {
        // The size is checked first, since there is no first peer to look at until a connection
        // has arrived.
        return std::all_of(servers.begin(), servers.end(), [](const auto &s) {
            return s->Peers.size() == 1 && !s->Peers[0]->Received.isEmpty();
        });
    }));
    tx.Stop(QStringLiteral("Stopped by the operator."));
    ASSERT_TRUE(WaitFor([&] { return !finished.isEmpty(); }));

    EXPECT_TRUE(tx.CResult);
    EXPECT_TRUE(tx.StoppedByOperator);
    const QStringList lines = tx.Reason.split(u'\n');
    // One line for the reason and one for each of the two addresses. The assertion also guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 3) << tx.Reason.toStdString();
    EXPECT_EQ(lines[0], "Stopped by the operator.");
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(lines[i + 1].startsWith(servers[size_t(i)]->Address + ": stopped after "))
            << lines[i + 1].toStdString();
}

TEST(ParallelTransmission, SendToSignUsesItOnlyWhenAskedAndAnEmptyListFails)
{
    testsupport::IsolateSettings();
    ZarnGlob::ResetSettings();
    // With this port the send goes by the IP address list, as the report about the empty list
    // shows.
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList.clear();
    ZarnGlob::SendParallel = true;
    bool presented = false;
    // The presenter is handed the prepared transmission and has to run it itself. It captures a
    // local variable by reference, so it must be taken out again before the test ends.
    ZarnGlob::SetParallelPresenter([&](ParallelTransmission &tx) {
        presented = true;
        tx.StartHerUp();
    });
    EXPECT_TRUE(ZarnGlob::SendToSign(QByteArray("\x04\x07"
                                                "001\x0a"
                                                "01\x12")));
    EXPECT_TRUE(presented);
    // The presenter ran and the call returned true, yet nothing was sent: the report is what tells
    // the user why.
    EXPECT_EQ(ZarnGlob::LastSendReport().Text, "The IP address list is empty: nothing was sent.");

    presented = false;
    ZarnGlob::SendParallel = false;
    ZarnGlob::SendToSign(QByteArray("\x04\x07"
                                    "001\x0a"
                                    "01\x12"));
    EXPECT_FALSE(presented);
    // An empty function removes the presenter, whose reference to the local flag would otherwise
    // outlive it.
    ZarnGlob::SetParallelPresenter({});
}

} // namespace
