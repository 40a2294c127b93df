#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "network/kxnetfreebattlesync.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetsocket.h"
#include "os/os.h"
#include "peerpairfixture.h"
#include "platform/lossysocket.h"

namespace gs = platform::gameservice;
using testsupport::PeerPairFixture;

namespace {

std::vector<uint8_t> QosText(const char* text, uint32_t size = kxNetSessionQosCtrl::kPacketSize) {
  std::vector<uint8_t> packet(size, 0);
  std::memcpy(packet.data(), text, std::min<size_t>(std::strlen(text), size));
  return packet;
}

class NetQosTest : public ::testing::Test {
 protected:
  void SetUp() override { kxNetSessionQosCtrl::SetManualPassesForTests(true); }
  void TearDown() override { kxNetSessionQosCtrl::SetManualPassesForTests(false); }

  // The remote user answers every probe that reached it (echoing its
  // number); the number answered.
  int RemoteAnswers() {
    int answered = 0;
    for (const auto& packet : peers.RemoteReceived(kNetChannelQos)) {
      EXPECT_EQ(packet.size(), kxNetSessionQosCtrl::kPacketSize);
      EXPECT_EQ(kxNetSessionQosCtrl::ClassifyPacket(packet.data(), static_cast<uint32_t>(packet.size())), 1);
      auto answer = QosText("ReciveQosCheck");
      std::copy(packet.begin() + kxNetSessionQosCtrl::kSerialOffset, packet.end(),
                answer.begin() + kxNetSessionQosCtrl::kSerialOffset);
      peers.remote.Send(PeerPairFixture::kLocal, answer.data(), static_cast<uint32_t>(answer.size()), gs::kSendReliable,
                        kNetChannelQos);
      ++answered;
    }
    return answered;
  }
  void Pass() { kxNetSessionQosCtrl::Get()->RunPass(); }

  os::FakeClock clock{5000000};
  PeerPairFixture peers;
};

TEST_F(NetQosTest, SixAnswersGiveTheMeanOfTheNonZeroSamples) {
  struct Row {
    const char* name;
    uint64_t samples[6];
    int32_t latency;
  };
  const Row rows[] = {
      {"six instant answers", {0, 0, 0, 0, 0, 0}, 1},
      {"2500 0 3500 0 3000 0", {2500, 0, 3500, 0, 3000, 0}, 3},
      {"below a millisecond", {400, 0, 0, 0, 0, 0}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetSessionQos qos;
    qos.Start(8);
    ASSERT_TRUE(qos.Add(PeerPairFixture::kRemote));
    Pass();  // the first probe goes out
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(qos.GetLatency(PeerPairFixture::kRemote), 0);
      if (row.samples[k] != 0) {
        Pass();  // the waiting starts
        clock.AdvanceMicroseconds(row.samples[k]);
      }
      ASSERT_EQ(RemoteAnswers(), 1);
      Pass();  // counts the wait, reads the answer, sends the next probe
    }
    const auto probes = kxNetSessionQosCtrl::Get()->SnapshotProbes();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].step, kxNetSessionQosCtrl::kStepDone);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(probes[0].samples[k], row.samples[k]) << k;
    EXPECT_EQ(qos.GetLatency(PeerPairFixture::kRemote), row.latency);
    EXPECT_EQ(kxNetSessionQosCtrl::LatencyOf(row.samples), row.latency);
    // Finished: no further probe goes out.
    Pass();
    EXPECT_EQ(RemoteAnswers(), 0);
  }
}

TEST_F(NetQosTest, RefusedAddsSendNothing) {
  kxNetSessionQos qos;
  qos.Start(1);
  struct Row {
    const char* name;
    uint64_t user;
    bool added;
  };
  const Row rows[] = {
      {"the local user", PeerPairFixture::kLocal, false},
      {"a new user", PeerPairFixture::kRemote, true},
      {"a user already probed", PeerPairFixture::kRemote, false},
      {"past the maximum", PeerPairFixture::kStranger, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(qos.Add(row.user), row.added);
  }
  EXPECT_EQ(qos.GetCount(), 1);
  Pass();
  EXPECT_EQ(RemoteAnswers(), 1);
  EXPECT_FALSE(peers.stranger.IsPacketAvailable(nullptr, kNetChannelQos));
  EXPECT_TRUE(qos.Remove(PeerPairFixture::kRemote));
  EXPECT_FALSE(qos.Remove(PeerPairFixture::kRemote));
}

TEST_F(NetQosTest, AnyonesProbeIsAnsweredAndOnlyTheTextBeforeTheFirstZeroCounts) {
  kxNetSessionQos qos;
  qos.Start(8);
  const auto probe = QosText("StartQosCheck");
  ASSERT_TRUE(peers.stranger.Send(PeerPairFixture::kLocal, probe.data(), 128, gs::kSendReliable, kNetChannelQos));
  Pass();
  uint32_t size = 0;
  ASSERT_TRUE(peers.stranger.IsPacketAvailable(&size, kNetChannelQos));
  std::vector<uint8_t> answer(size);
  peers.stranger.Read(answer.data(), size, nullptr, nullptr, kNetChannelQos);
  EXPECT_EQ(kxNetSessionQosCtrl::ClassifyPacket(answer.data(), size), 2);

  struct Row {
    const char* name;
    std::vector<uint8_t> packet;
    int32_t kind;
  };
  const std::vector<uint8_t> noZero(probe.begin(), probe.begin() + 13);
  const Row rows[] = {
      {"probe", probe, 1},
      {"answer", QosText("ReciveQosCheck"), 2},
      {"short probe with its zero", QosText("StartQosCheck", 14), 1},
      {"probe text without a zero", noZero, 0},
      {"longer text", QosText("StartQosCheckX"), 0},
      {"empty", {}, 0},
      {"zero first", QosText(""), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kxNetSessionQosCtrl::ClassifyPacket(row.packet.data(), static_cast<uint32_t>(row.packet.size())),
              row.kind);
  }
}

// A search's handle ends while the session's lives: the session's probes
// and the peer sessions they opened stay; the last handle ends the
// controller, and the next one makes a new one.
TEST_F(NetQosTest, TheControllerLivesUntilItsLastHandle) {
  auto search = std::make_unique<kxNetSessionQos>();
  auto session = std::make_unique<kxNetSessionQos>();
  session->Start(8);
  ASSERT_TRUE(session->Add(PeerPairFixture::kRemote));
  EXPECT_TRUE(gs::IsPeerSessionActive(PeerPairFixture::kRemote));
  search.reset();
  ASSERT_NE(kxNetSessionQosCtrl::Get(), nullptr);
  EXPECT_EQ(session->GetCount(), 1);
  EXPECT_TRUE(gs::IsPeerSessionActive(PeerPairFixture::kRemote));
  EXPECT_TRUE(session->Add(PeerPairFixture::kStranger));
  session.reset();
  EXPECT_EQ(kxNetSessionQosCtrl::Get(), nullptr);
  EXPECT_FALSE(gs::IsPeerSessionActive(PeerPairFixture::kRemote));
  kxNetSessionQos next;
  next.Start(8);
  EXPECT_EQ(next.GetCount(), 0);
  EXPECT_TRUE(next.Add(PeerPairFixture::kStranger));
  EXPECT_EQ(next.GetCount(), 1);
}

// Joining a probed owner's lobby restarts the probe while the join's game
// messages and the owner's own probe are on their way: the restart leaves
// the peer session and its channels as they are.
TEST_F(NetQosTest, ARestartKeepsTheProbedUsersMessagesAndAnswersTheirProbe) {
  kxNetSessionQos search;
  search.Start(8);
  ASSERT_TRUE(search.Add(PeerPairFixture::kRemote));
  const auto message = QosText("join hand-shake", 32);
  const auto probe = QosText("StartQosCheck");
  ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, message.data(), 32, gs::kSendReliable, kNetChannelMessages));
  ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, probe.data(), 128, gs::kSendReliable, kNetChannelQos));
  uint32_t size = 0;
  ASSERT_TRUE(gs::IsPeerPacketAvailable(&size, kNetChannelMessages));
  kxNetSessionQos session;
  session.Start(8);
  EXPECT_TRUE(gs::IsPeerSessionActive(PeerPairFixture::kRemote));
  EXPECT_EQ(session.GetCount(), 0) << "the probes are forgotten";
  std::vector<uint8_t> got(64);
  uint32_t read = 0;
  ASSERT_TRUE(gs::ReadPeerPacket(got.data(), 64, &read, nullptr, kNetChannelMessages)) << "the join's message stays";
  EXPECT_EQ(read, 32u);
  EXPECT_EQ(std::memcmp(got.data(), message.data(), 32), 0);
  Pass();
  const auto answers = peers.RemoteReceived(kNetChannelQos);
  ASSERT_EQ(answers.size(), 1u) << "the answer to the owner's probe";
  EXPECT_EQ(kxNetSessionQosCtrl::ClassifyPacket(answers[0].data(), static_cast<uint32_t>(answers[0].size())), 2);
}

// The probe sent before a restart is answered after it: that answer is not
// the one the new probe waits for, and the wait of the new one is measured
// up to its own answer.
TEST_F(NetQosTest, AnAnswerToAProbeBeforeTheRestartCountsNothing) {
  const auto answerTo = [&](const std::vector<uint8_t>& request, bool echo) {
    auto answer = QosText("ReciveQosCheck");
    if (echo)
      std::copy(request.begin() + kxNetSessionQosCtrl::kSerialOffset, request.end(),
                answer.begin() + kxNetSessionQosCtrl::kSerialOffset);
    ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, answer.data(), 128, gs::kSendReliable, kNetChannelQos));
  };
  kxNetSessionQos search;
  search.Start(8);
  ASSERT_TRUE(search.Add(PeerPairFixture::kRemote));
  Pass();
  const auto before = peers.RemoteReceived(kNetChannelQos);
  ASSERT_EQ(before.size(), 1u);
  kxNetSessionQos session;
  session.Start(8);
  ASSERT_TRUE(session.Add(PeerPairFixture::kRemote));
  Pass();  // the new probe goes out
  const auto after = peers.RemoteReceived(kNetChannelQos);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(std::memcmp(before[0].data(), after[0].data(), 128), 0) << "the two probes carry their numbers";
  Pass();  // the wait starts
  clock.AdvanceMicroseconds(10000);
  answerTo(before[0], true);
  Pass();
  auto probes = kxNetSessionQosCtrl::Get()->SnapshotProbes();
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0].answers, 0) << "the old probe's answer";
  EXPECT_EQ(probes[0].step, kxNetSessionQosCtrl::kStepWait);
  clock.AdvanceMicroseconds(30000);
  answerTo(after[0], true);
  Pass();
  probes = kxNetSessionQosCtrl::Get()->SnapshotProbes();
  EXPECT_EQ(probes[0].answers, 1);
  EXPECT_EQ(probes[0].samples[0], 40000u) << "measured up to its own answer";
  ASSERT_EQ(peers.RemoteReceived(kNetChannelQos).size(), 1u) << "the second probe went out in the same pass";
}

// Each sample is the round trip of one probe to its own answer: from the
// probe's send to the pass that reads the answer, whatever else happens
// meanwhile; an answer to another or to no number counts nothing.
TEST_F(NetQosTest, EachSampleIsTheRoundTripOfOneProbeToItsOwnAnswer) {
  // The remote user answers a probe (echoing its number, or another).
  const auto answer = [&](const std::vector<uint8_t>& probe, uint32_t add = 0, bool echo = true) {
    auto packet = QosText("ReciveQosCheck");
    uint32_t serial = 0;
    for (uint32_t i = 4; i-- > 0;) serial = serial << 8 | probe[kxNetSessionQosCtrl::kSerialOffset + i];
    serial = echo ? serial + add : 0;
    for (uint32_t i = 0; i < 4; ++i)
      packet[kxNetSessionQosCtrl::kSerialOffset + i] = static_cast<uint8_t>(serial >> (8 * i));
    ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, packet.data(), 128, gs::kSendUnreliable, kNetChannelQos));
  };
  const auto sent = [&]() {
    auto probes = peers.RemoteReceived(kNetChannelQos);
    EXPECT_EQ(probes.size(), 1u);
    return probes.empty() ? QosText("StartQosCheck") : probes.back();
  };
  struct Row {
    const char* name;
    // Plays one probe's life from its send; the sample it must give.
    std::function<void(const std::vector<uint8_t>& probe)> play;
    uint64_t sample;
  };
  const Row rows[] = {
      {"answered before the prober's next pass",
       [&](const std::vector<uint8_t>& probe) {
         clock.AdvanceMicroseconds(40000);
         answer(probe);
       },
       40000},
      {"waited over many passes",
       [&](const std::vector<uint8_t>& probe) {
         for (int i = 0; i < 50; ++i) {
           clock.AdvanceMicroseconds(1000);
           Pass();
         }
         answer(probe);
       },
       50000},
      {"the peer closed its session while the probe waited",
       [&](const std::vector<uint8_t>& probe) {
         peers.remote.AcceptSession(PeerPairFixture::kLocal);
         peers.remote.CloseSession(PeerPairFixture::kLocal);
         for (int i = 0; i < 3; ++i) {
           clock.AdvanceMicroseconds(10000);
           Pass();
         }
         answer(probe);
       },
       30000},
      {"answers to other numbers and to none came first",
       [&](const std::vector<uint8_t>& probe) {
         clock.AdvanceMicroseconds(5000);
         answer(probe, 1);
         answer(probe, 0, false);
         Pass();
         EXPECT_EQ(kxNetSessionQosCtrl::Get()->SnapshotProbes()[0].answers, 0);
         clock.AdvanceMicroseconds(20000);
         answer(probe);
       },
       25000},
      {"unanswered for its first wait: a new probe, the late answer counts nothing",
       [&](const std::vector<uint8_t>& probe) {
         clock.AdvanceMicroseconds(kxNetSessionQosCtrl::kFirstLostWaitMicroseconds);
         Pass();
         const auto next = sent();
         EXPECT_NE(std::memcmp(probe.data(), next.data(), 128), 0) << "a new number";
         clock.AdvanceMicroseconds(20000);
         answer(probe);
         Pass();
         EXPECT_EQ(kxNetSessionQosCtrl::Get()->SnapshotProbes()[0].answers, 0);
         clock.AdvanceMicroseconds(15000);
         answer(next);
       },
       35000},
      {"a round trip longer than the first wait: given up once, the next probe waits twice as long and "
       "measures it",
       [&](const std::vector<uint8_t>& probe) {
         clock.AdvanceMicroseconds(kxNetSessionQosCtrl::kFirstLostWaitMicroseconds);
         Pass();
         const auto next = sent();
         EXPECT_NE(std::memcmp(probe.data(), next.data(), 128), 0) << "a new number";
         clock.AdvanceMicroseconds(kxNetSessionQosCtrl::kFirstLostWaitMicroseconds + 50000);
         Pass();
         EXPECT_TRUE(peers.RemoteReceived(kNetChannelQos).empty()) << "still awaited";
         answer(next);
       },
       kxNetSessionQosCtrl::kFirstLostWaitMicroseconds + 50000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetSessionQos qos;
    qos.Start(8);
    ASSERT_TRUE(qos.Add(PeerPairFixture::kRemote));
    Pass();  // the probe goes out
    row.play(sent());
    Pass();
    const auto probes = kxNetSessionQosCtrl::Get()->SnapshotProbes();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].answers, 1);
    EXPECT_EQ(probes[0].samples[0], row.sample);
    peers.RemoteReceived(kNetChannelQos);
  }
}

// The controller of a search ends and the session's starts: an answer to the
// search's probe, still on its way, is not taken for one to the session's.
TEST_F(NetQosTest, AProbeOfAnEndedControllerIsNotTakenForANewOnes) {
  std::vector<uint8_t> old;
  {
    kxNetSessionQos search;
    search.Start(8);
    ASSERT_TRUE(search.Add(PeerPairFixture::kRemote));
    Pass();
    const auto probes = peers.RemoteReceived(kNetChannelQos);
    ASSERT_EQ(probes.size(), 1u);
    old = probes[0];
  }
  ASSERT_EQ(kxNetSessionQosCtrl::Get(), nullptr);
  kxNetSessionQos session;
  session.Start(8);
  ASSERT_TRUE(session.Add(PeerPairFixture::kRemote));
  Pass();
  const auto now = peers.RemoteReceived(kNetChannelQos);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(std::memcmp(old.data(), now[0].data(), 128), 0) << "the new probe carries another number";
  auto answer = QosText("ReciveQosCheck");
  std::copy(old.begin() + kxNetSessionQosCtrl::kSerialOffset, old.end(),
            answer.begin() + kxNetSessionQosCtrl::kSerialOffset);
  ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, answer.data(), 128, gs::kSendUnreliable, kNetChannelQos));
  Pass();
  EXPECT_EQ(kxNetSessionQosCtrl::Get()->SnapshotProbes()[0].answers, 0);
}

// On a link without delay (a round trip of one millisecond) that loses
// datagrams both ways, the probe reads what it reads without loss: a lost
// probe or answer costs its second of waiting, never a round trip, and the
// input delay chosen from the latency is the one without loss.
TEST(NetQosLossyLink, LossDoesNotRaiseTheLatencyOrTheDelay) {
  kxNetSessionQosCtrl::SetManualPassesForTests(true);
  os::FakeClock clock{5000000};
  struct Row {
    const char* name;
    int loss;
  };
  const Row rows[] = {{"no loss", 0}, {"5 % loss", 5}, {"20 % loss", 20}};
  int32_t noLossLatency = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    uint64_t lost = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(seed);
      const gs::NetAddress loopback{0x7F000001u, 0};
      auto localSocket = std::make_unique<testsupport::LossySocket>(seed * 7919u, row.loss, 0);
      auto remoteSocket = std::make_unique<testsupport::LossySocket>(seed * 104729u, row.loss, 0);
      testsupport::LossySocket* localLink = localSocket.get();
      testsupport::LossySocket* remoteLink = remoteSocket.get();
      gs::PeerTransport local(PeerPairFixture::kLocal, std::move(localSocket));
      gs::PeerTransport remote(PeerPairFixture::kRemote, std::move(remoteSocket));
      std::string error;
      ASSERT_TRUE(local.Open(loopback, error)) << error;
      ASSERT_TRUE(remote.Open(loopback, error)) << error;
      local.SetPeerAddress(PeerPairFixture::kRemote, remote.LocalAddress());
      remote.SetPeerAddress(PeerPairFixture::kLocal, local.LocalAddress());
      gs::SetPeerTransport(&local);
      {
        kxNetSessionQos qos;
        qos.Start(8);
        ASSERT_TRUE(qos.Add(PeerPairFixture::kRemote));
        int32_t latency = 0;
        // A pass a millisecond; the remote user answers half-way.
        for (int pass = 0; pass < 20000 && latency == 0; ++pass) {
          kxNetSessionQosCtrl::Get()->RunPass();
          clock.AdvanceMicroseconds(500);
          uint32_t size = 0;
          while (remote.IsPacketAvailable(&size, kNetChannelQos)) {
            std::vector<uint8_t> probe(size);
            remote.Read(probe.data(), size, nullptr, nullptr, kNetChannelQos);
            auto answer = QosText("ReciveQosCheck");
            std::copy(probe.end() - 4, probe.end(), answer.end() - 4);
            remote.Send(PeerPairFixture::kLocal, answer.data(), 128, gs::kSendUnreliable, kNetChannelQos);
          }
          clock.AdvanceMicroseconds(500);
          latency = qos.GetLatency(PeerPairFixture::kRemote);
        }
        ASSERT_NE(latency, 0) << "the probe finished";
        if (row.loss == 0) noLossLatency = latency;
        EXPECT_EQ(latency, noLossLatency);
        EXPECT_EQ(kxNetFreeBattleSync::ComputeDelay(latency, 60), kxNetFreeBattleSync::ComputeDelay(noLossLatency, 60));
      }
      gs::SetPeerTransport(nullptr);
      lost += localLink->Lost() + remoteLink->Lost();
    }
    if (row.loss > 0) {
      EXPECT_GT(lost, 0u) << "the link lost probes or answers";
    }
  }
  EXPECT_EQ(noLossLatency, 1);
  kxNetSessionQosCtrl::SetManualPassesForTests(false);
}

TEST(NetQosThread, StartsAndStopsTheProbeThread) {
  os::FakeClock clock;  // the thread's sleeps only move this clock
  kxNetSessionQos qos;
  qos.Start(8);
  ASSERT_TRUE(kxNetSessionQosCtrl::Get()->IsRunning());
  qos.Start(4);  // restarting stops the thread first
  EXPECT_TRUE(kxNetSessionQosCtrl::Get()->IsRunning());
  EXPECT_EQ(kxNetSessionQosCtrl::Get()->GetMaximum(), 4);
}

}  // namespace
