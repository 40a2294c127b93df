#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/kxkeyconfig.h"
#include "kxtask.h"
#include "network/kxnetbattleloadsync.h"
#include "network/kxnetbattlescenectrl.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/kxnettrainingwatch.h"
#include "network/kxnetworkwrapper.h"
#include "network/kxnetbattlestatehash.h"
#include "network/kxnetchoicesync.h"
#include "network/scene/kxscenenetwork.h"
#include "peerpairfixture.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;
using testsupport::PeerPairFixture;

namespace {

std::vector<uint8_t> GameMessage(uint32_t size, int16_t type, uint32_t payloadWord = 0) {
  std::vector<uint8_t> m(size, 0);
  const kxNetGameMessageHeader header{size, type, 0};
  std::memcpy(m.data(), &header, size < 8 ? size : 8);
  if (size >= 12) std::memcpy(m.data() + 8, &payloadWord, 4);
  return m;
}

struct MessageLog {
  std::vector<std::pair<int32_t, uint32_t>> seen;  // type, size
  void OnMessage(const kxNetPacketHeader*, const void* message, uint32_t size) {
    int16_t type = 0;
    std::memcpy(&type, static_cast<const uint8_t*>(message) + 4, 2);
    seen.emplace_back(type, size);
  }
};

class NetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { kxNetManager::SetInstance(&net); }
  void TearDown() override { kxNetManager::SetInstance(nullptr); }
  kxNetManager net;
};

TEST_F(NetManagerTest, WithARingPadFramesAndButtonMasksComeFromTheMatch) {
  const uint32_t offlineMask = kxNetManager::GetButtonMask(0, 1);
  ASSERT_NE(offlineMask, 0u) << "offline, button 1 has the duel's default key";
  net.CreateInputRing();
  kxNetInputRing* ring = net.GetInputRing();
  ASSERT_NE(ring, nullptr);
  for (int32_t slot = 0; slot < 2; ++slot) {
    kxNetInputRecord r;
    r.slot = static_cast<uint8_t>(slot);
    r.frame = 0;
    r.buttons = slot == 0 ? 0x30u : 0x4000u;
    r.axes[1] = 2000;
    ring->Store(r);
  }
  ASSERT_TRUE(ring->TryAdvance(0));
  const kxPadFrame* side0 = kxNetManager::GetPadFrame(0);
  const kxPadFrame* side1 = kxNetManager::GetPadFrame(1);
  ASSERT_NE(side0, nullptr);
  ASSERT_NE(side1, nullptr);
  EXPECT_EQ(side0->held, 0x30u);
  EXPECT_EQ(side0->pressed, 0x30u);
  EXPECT_EQ(side1->held, 0x4000u);
  EXPECT_EQ(side1->analog[1], 2000);
  EXPECT_EQ(kxNetManager::GetPadFrame(2), nullptr);

  const uint8_t map0[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const uint8_t map1[10] = {3, 3, 0, 0, 0, 0, 0, 0, 0, 0};
  net.SetButtonMap(0, map0);
  net.SetButtonMap(1, map1);
  const struct {
    const char* name;
    int32_t side, button;
    uint32_t mask;
  } rows[] = {
      {"side 0, button 1 at position 0", 0, 1, KeyConfigButtonMask(0)},
      {"side 0, button 10 at position 9", 0, 10, KeyConfigButtonMask(9)},
      {"side 1, button 3 at two positions", 1, 3, KeyConfigButtonMask(0) | KeyConfigButtonMask(1)},
      {"side 1, button 1 not in its map", 1, 1, 0},
      {"side 2", 2, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kxNetManager::GetButtonMask(row.side, row.button), row.mask);
  }
  net.DestroyInputRing();
  EXPECT_EQ(kxNetManager::GetButtonMask(0, 1), offlineMask);
}

TEST_F(NetManagerTest, LatencyKeepsTheLastTwoMeasurements) {
  const struct {
    int32_t ms, latest, average, max;
  } rows[] = {{40, 40, 20, 40}, {80, 80, 60, 80}, {20, 20, 50, 80}, {10, 10, 15, 20}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ms);
    net.UpdateLatency(row.ms);
    EXPECT_EQ(net.latestLatency, row.latest);
    EXPECT_EQ(net.averageLatency, row.average);
    EXPECT_EQ(net.maxLatency, row.max);
  }
  net.ResetLatency();
  EXPECT_EQ(net.latestLatency + net.averageLatency + net.maxLatency, 0);
}

TEST_F(NetManagerTest, ReturnCodesAboveSevenAreRefused) {
  EXPECT_FALSE(net.SetReturnCode(3)) << "no match info";
  net.CreateMatchInfo();
  const struct {
    int32_t code;
    bool stored;
    int32_t after;
  } rows[] = {{7, true, 7}, {8, false, 7}, {-1, false, 7}, {0, true, 0}, {5, true, 5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(net.SetReturnCode(row.code), row.stored);
    EXPECT_EQ(net.GetReturnCode(), row.after);
  }
  net.ClearReturnCode();
  EXPECT_EQ(net.GetReturnCode(), 0);
}

TEST(NetManagerErrorTextTest, ErrorCodesNameTheirTexts) {
  const struct {
    int32_t code, variant;
    const char* text;
  } rows[] = {{0, 0, ""},
              {4, 0, ""},
              {1, 0, "networkmode_048"},
              {9, 0, "networkmode_154"},
              {15, 0, "networkmode_114"},
              {15, 1, "networkmode_510"},
              {17, 1, "networkmode_305"},
              {18, 0, nullptr},
              {-1, 0, nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.code << "/" << row.variant);
    const char* text = kxNetManager::GetErrorTextId(row.code, row.variant);
    if (row.text == nullptr) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, row.text);
    }
  }
}

TEST(NetReceiveCtrlTest, PacketsAreCutIntoMessagesAndBadOnesDropped) {
  struct Row {
    const char* name;
    std::vector<std::vector<uint8_t>> messages;
    std::vector<std::pair<int32_t, uint32_t>> seen;
    uint64_t dropped;
  };
  const std::vector<uint8_t> tooLong = GameMessage(40, 20);
  std::vector<uint8_t> zeroSized = GameMessage(8, 1336);
  zeroSized[0] = 0;
  const Row rows[] = {
      {"12 and 16 bytes in order", {GameMessage(12, 15), GameMessage(16, 21)}, {{15, 12}, {21, 16}}, 0},
      {"a size below 8 ends the packet", {GameMessage(12, 15), GameMessage(4, 21), GameMessage(16, 21)}, {{15, 12}}, 1},
      {"a size of 0 ends the packet", {GameMessage(8, 1336), zeroSized, GameMessage(8, 1336)}, {{1336, 8}}, 1},
      {"longer than the packet", {GameMessage(16, 21), {tooLong.begin(), tooLong.begin() + 20}}, {{21, 16}}, 1},
      {"a message 20 of 184 bytes", {GameMessage(184, 20), GameMessage(12, 15)}, {{15, 12}}, 1},
      {"a message 21 of 12 bytes", {GameMessage(12, 21)}, {}, 1},
      {"an unknown type", {GameMessage(12, 99), GameMessage(8, 1336)}, {{1336, 8}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MessageLog log;
    kxNetTCPReceiveCtrl ctrl;
    const std::pair<int32_t, uint32_t> types[] = {{15, 12}, {20, 192}, {21, 16}, {1336, 8}};
    for (const auto& [type, size] : types) ctrl.RegisterHandler(type, &log, &MessageLog::OnMessage, size);
    std::vector<uint8_t> packet;
    for (const auto& m : row.messages) packet.insert(packet.end(), m.begin(), m.end());
    kxNetPacketHeader header;
    ctrl.DispatchPacket(&header, packet.data(), static_cast<uint32_t>(packet.size()));
    EXPECT_EQ(log.seen, row.seen);
    EXPECT_EQ(ctrl.GetDroppedCount(), row.dropped);
  }
}

TEST(NetReceiveCtrlTest, TheSocketDeliversOnePacketAFrameAndNeverOneOf600Bytes) {
  PeerPairFixture peers;
  kxNetTCPSocket socket;
  socket.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
  socket.AddPeer(PeerPairFixture::kRemote);
  MessageLog first, second;
  kxNetTCPReceiveCtrl ctrl;
  ctrl.Start(&socket);
  ctrl.RegisterHandler(15, &first, &MessageLog::OnMessage, 12);
  ctrl.RegisterHandler(15, &second, &MessageLog::OnMessage, 12);
  auto send = [&](const std::vector<uint8_t>& data) {
    ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, data.data(), static_cast<uint32_t>(data.size()),
                                  gs::kSendReliable, kNetChannelMessages));
  };
  send(GameMessage(600, 15));
  send(GameMessage(12, 15, 3));
  ctrl.Step();
  EXPECT_TRUE(first.seen.empty()) << "the 600-byte packet is taken off unread";
  ctrl.Step();
  ASSERT_EQ(first.seen.size(), 1u);
  EXPECT_TRUE(second.seen.empty()) << "the first registration stays";
}

TEST_F(NetManagerTest, TheReportedResultArrivesThroughTheBoundSocket) {
  kxNetTCPSocket socket;
  net.BindMessageSocket(&socket);
  ASSERT_NE(net.GetReceiveCtrl(), nullptr);
  kxNetPacketHeader header;
  std::vector<uint8_t> packet = GameMessage(12, 15, 3);
  const std::vector<uint8_t> shortOne = GameMessage(8, 15);
  packet.insert(packet.end(), shortOne.begin(), shortOne.end());
  net.GetReceiveCtrl()->DispatchPacket(&header, packet.data(), static_cast<uint32_t>(packet.size()));
  EXPECT_EQ(net.reportedResult, 3);
  EXPECT_EQ(net.GetReceiveCtrl()->GetDroppedCount(), 1u) << "an 8-byte message 15 is dropped";
  net.BindMessageSocket(nullptr);
  EXPECT_EQ(net.GetReceiveCtrl(), nullptr);
}

class NetBattleSceneCtrlTest : public NetManagerTest {
 protected:
  void TearDown() override {
    kxNetBattleSceneCtrl::SetInstance(nullptr);
    kxNetBattleSceneCtrl::SetBattleSync(nullptr);
    NetManagerTest::TearDown();
  }
  kxNetSession session;
};

TEST_F(NetBattleSceneCtrlTest, ABattleBegunWithAnEndCodeLeavesAtTheFirstCheck) {
  net.session = &session;
  net.endCode = 1;
  kxNetBattleSceneCtrl ctrl;
  ctrl.Start();
  EXPECT_EQ(ctrl.leaving, 1);
  EXPECT_EQ(ctrl.task, nullptr);
  kxNetBattleSceneCtrl::SetInstance(&ctrl);
  EXPECT_EQ(kxNetBattleCheckFrame(), 1);
  EXPECT_EQ(kxNetBattleCheckFrame(), 1) << "leaving never ends";
}

TEST_F(NetBattleSceneCtrlTest, EachFrameTaskRunPermitsOneCheck) {
  net.session = &session;
  kxNetBattleSceneCtrl ctrl;
  ctrl.Start();
  ASSERT_NE(ctrl.task, nullptr);
  kxNetBattleSceneCtrl::SetInstance(&ctrl);
  const struct {
    const char* name;
    bool runTask;
    uint32_t blockMask;
    int32_t first, second;
  } rows[] = {
      {"the first frame", false, 0, 0, 1},
      {"the task ran", true, 0, 0, 1},
      {"the task was blocked by the input wait", true, 1, 1, 1},
      {"the bit the mask leaves free", true, 2, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.runTask) ctrl.task->Execute(row.blockMask);
    EXPECT_EQ(kxNetBattleCheckFrame(), row.first);
    EXPECT_EQ(kxNetBattleCheckFrame(), row.second) << "two checks in one frame: the second holds";
  }
  EXPECT_EQ(net.endCode, 0);
}

TEST_F(NetBattleSceneCtrlTest, AnEndedInputSynchronisationEndsTheBattle) {
  net.session = &session;
  net.CreateInputRing();
  kxNetSessionInfo table;  // the peer is missing: lost at the first update
  const int32_t numbers[8] = {10, 11};
  kxNetFreeBattleSync sync(0, -1, numbers, 0);
  sync.SetRing(net.GetInputRing());
  sync.SetMemberTable(&table);
  sync.Start();
  sync.Update();
  ASSERT_EQ(sync.GetEndState(), kxNetFreeBattleSync::kEndPeerLost);
  kxNetBattleSceneCtrl::SetBattleSync(&sync);
  kxNetBattleSceneCtrl ctrl;
  ctrl.Start();
  kxNetBattleSceneCtrl::SetInstance(&ctrl);
  EXPECT_EQ(kxNetBattleCheckFrame(), 1);
  EXPECT_FALSE(sync.IsRunning());
  EXPECT_EQ(net.endCode, 6);
  EXPECT_EQ(ctrl.leaving, 1);
}

}  // namespace

namespace {

TEST_F(NetManagerTest, ThePeersBattleStartLatencyIsClamped) {
  const struct {
    const char* name;
    int32_t side;
    uint32_t latency;
    int32_t battleLatency;
    uint32_t seed;
  } rows[] = {
      {"the guest takes the host's seed", 1, 90, 90, 0xABCD},
      {"the host keeps its own", 0, 40, 50, 0},
      {"a huge value", 1, 0xFFFFFFF0u, 60000, 0xABCD},
      {"the largest value kept", 1, 60000, 60000, 0xABCD},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    net.battleLatency = 50;
    kxNetBattleLoadSync load;
    load.SetStartSide(row.side);
    std::vector<uint8_t> m = GameMessage(16, 21, row.latency);
    const uint32_t seed = 0xABCD;
    std::memcpy(m.data() + 12, &seed, 4);
    load.OnBattleStartMessage(nullptr, m.data(), 16);
    EXPECT_TRUE(load.IsPeerReady());
    EXPECT_EQ(net.battleLatency, row.battleLatency);
    EXPECT_EQ(load.GetSeed(), row.seed);
  }
}

}  // namespace

namespace {

uint32_t LoadSyncTestFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

std::vector<uint32_t> g_seededBattles;
void RecordBattleSeed(uint32_t seed) { g_seededBattles.push_back(seed); }
int32_t g_loadSyncDuelMode = 6;
int32_t LoadSyncDuelMode() { return g_loadSyncDuelMode; }

// The local user plays against `remote` over loopback: the session's member
// table names both, the message socket is bound to the manager.
class NetOnlineBattleTest : public NetManagerTest {
 protected:
  void SetUp() override {
    NetManagerTest::SetUp();
    gs::AcceptPeerSession(PeerPairFixture::kRemote);
    previousDuelMode_ = kxNetworkWrapper::GetDuelModeQuery();
    g_loadSyncDuelMode = 6;
    kxNetworkWrapper::SetDuelModeQuery(&LoadSyncDuelMode);
    g_seededBattles.clear();
    kxNetBattleLoadSync::SetBattleSeeder(&RecordBattleSeed);
    socket.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
    socket.AddPeer(PeerPairFixture::kRemote);
    net.BindMessageSocket(&socket);
    net.session = &session;
  }
  void TearDown() override {
    kxSceneNetwork::DestroyBattleSync();
    net.BindMessageSocket(nullptr);
    kxNetBattleLoadSync::SetBattleSeeder(nullptr);
    kxNetworkWrapper::SetDuelModeQuery(previousDuelMode_);
    NetManagerTest::TearDown();
  }
  void SetSides(bool localHosts, int32_t members = 2) {
    session.GetImpl().SetHostForTests(localHosts);
    kxNetSessionInfo& table = session.GetMemberTable();
    table.Clear();
    table.memberCount = members;
    table.members[0].userId = localHosts ? PeerPairFixture::kLocal : PeerPairFixture::kRemote;
    table.members[0].memberNumber = 10;
    table.members[1].userId = localHosts ? PeerPairFixture::kRemote : PeerPairFixture::kLocal;
    table.members[1].memberNumber = 11;
    table.owner.Set(table.members[0].userId);
  }
  void RemoteSends(const std::vector<uint8_t>& message) {
    ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, message.data(), static_cast<uint32_t>(message.size()),
                                  gs::kSendReliable, kNetChannelMessages));
  }
  // The messages of one type the remote user received.
  std::vector<std::vector<uint8_t>> RemoteMessages(int16_t type) {
    std::vector<std::vector<uint8_t>> out;
    for (std::vector<uint8_t>& m : peers.RemoteReceived(kNetChannelMessages)) {
      int16_t t = 0;
      if (m.size() >= 8) std::memcpy(&t, m.data() + 4, 2);
      if (t == type) out.push_back(std::move(m));
    }
    return out;
  }
  static std::vector<uint8_t> RecordMessage(const kxNetPlayerRecord& record) {
    std::vector<uint8_t> m = GameMessage(192, kNetMessagePlayerRecord);
    std::memcpy(m.data() + 8, &record, sizeof record);
    return m;
  }
  // One frame of the battle loading: the receive task, then the hand-shake.
  void Frame(kxNetBattleLoadSync& load) {
    net.GetReceiveCtrl()->Step();
    load.Step();
  }

  kxNetSession session;
  PeerPairFixture peers;
  kxNetTCPSocket socket;
  kxNetworkWrapper::DuelModeQuery previousDuelMode_ = nullptr;
};

TEST_F(NetOnlineBattleTest, APeerThatNeverAnswersEndsTheLoadWithCodeOne) {
  SetSides(true);
  kxNetBattleLoadSync load;
  ASSERT_TRUE(load.Begin());
  EXPECT_EQ(load.GetStartSide(), 0);
  ASSERT_NE(kxSceneNetwork::GetBattleSync(), nullptr) << "the battle sets up its input synchronisation";
  EXPECT_EQ(kxSceneNetwork::GetBattleSync()->GetSeed(), load.GetSeed()) << "the host's seed";
  const int32_t frames = static_cast<int32_t>(LoadSyncTestFrameRate()) * 30;
  for (int32_t i = 1; i <= frames; ++i) {
    Frame(load);
    if (i < frames) {
      ASSERT_EQ(net.endCode, 0) << "frame " << i;
    }
    const std::vector<std::vector<uint8_t>> sent = RemoteMessages(kNetMessageBattleStart);
    ASSERT_GE(sent.size(), 1u) << "message 21 goes out on every waiting frame, frame " << i;
    for (const auto& m : sent) ASSERT_EQ(m.size(), 16u);
  }
  EXPECT_EQ(net.endCode, 1);
  Frame(load);
  EXPECT_TRUE(load.IsReady()) << "an end code leaves the hand-shake";
  EXPECT_TRUE(g_seededBattles.empty()) << "a battle that never started is not seeded";
}

TEST_F(NetOnlineBattleTest, APeerThatLeavesDuringTheLoadGivesEndCodeSix) {
  SetSides(true, 1);
  net.flowFlag1 = net.flowFlag4 = 1;
  net.waitMode = 2;
  kxNetPlayerRecord stale;
  stale.userId.Set(PeerPairFixture::kRemote);
  net.StorePlayerRecord(stale);
  kxNetBattleLoadSync load;
  ASSERT_TRUE(load.Begin());
  Frame(load);
  EXPECT_EQ(net.endCode, 6);
  EXPECT_EQ(net.flowFlag1, 0);
  EXPECT_EQ(net.flowFlag4, 0);
  EXPECT_EQ(net.waitMode, 0);
  EXPECT_TRUE(net.playerRecords.empty());
  Frame(load);
  EXPECT_TRUE(load.IsReady());
}

TEST_F(NetOnlineBattleTest, TheHandShakeStartsTheBattleOnBothSidesSeed) {
  const struct {
    const char* name;
    bool localHosts;
    uint32_t peerLatency;
    uint32_t peerSeed;
    int32_t delay;  // at 60 frames a second
  } rows[] = {
      {"the host keeps its seed", true, 100, 0, 9},
      {"the guest takes the host's", false, 16, 0xBEEF, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetSides(row.localHosts);
    net.battleLatency = 0;
    net.endCode = 0;
    net.ClearPlayerRecords();
    g_seededBattles.clear();
    peers.RemoteReceived(kNetChannelMessages);
    kxNetBattleLoadSync load;
    ASSERT_TRUE(load.Begin());
    EXPECT_EQ(load.GetStartSide(), row.localHosts ? 0 : 1);
    Frame(load);
    EXPECT_EQ(load.GetState(), kxNetBattleLoadSync::kWaitPeer);
    std::vector<uint8_t> answer = GameMessage(16, kNetMessageBattleStart, row.peerLatency);
    std::memcpy(answer.data() + 12, &row.peerSeed, 4);
    RemoteSends(answer);
    int32_t frames = 0;
    while (!load.IsReady() && frames < 10) {
      Frame(load);
      ++frames;
    }
    ASSERT_TRUE(load.IsReady());
    EXPECT_EQ(net.endCode, 0);
    const uint32_t seed = row.localHosts ? load.GetSeed() : row.peerSeed;
    EXPECT_EQ(load.GetSeed(), seed);
    ASSERT_EQ(g_seededBattles.size(), 1u);
    EXPECT_EQ(g_seededBattles[0], seed);
    kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->IsRunning());
    EXPECT_EQ(sync->GetSeed(), seed);
    EXPECT_EQ(net.battleLatency, static_cast<int32_t>(row.peerLatency));
    if (LoadSyncTestFrameRate() == 60) {
      EXPECT_EQ(sync->GetDelay(), row.delay);
    }
    EXPECT_FALSE(net.GetReceiveCtrl()->HasHandler(kNetMessageBattleStart)) << "removed at the end";
    const std::vector<std::vector<uint8_t>> records = RemoteMessages(kNetMessagePlayerRecord);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 192u);
    kxNetPlayerRecord sent;
    std::memcpy(&sent, records[0].data() + 8, sizeof sent);
    EXPECT_EQ(sent.userId.Get(), PeerPairFixture::kLocal);
    EXPECT_EQ(sent.host, row.localHosts ? 1u : 0u);
    ASSERT_NE(net.FindOwnRecord(), nullptr) << "the sent record is kept";
    kxSceneNetwork::DestroyBattleSync();
  }
}

// Each side plays with the larger of its own latency and the one the
// peer's message tells; both agree only when a side's messages tell what it
// plays with itself. The probe's average moves while the load waits (here
// after the first message): every message still tells the first value, and
// the synchronisation plays with the larger of that and the peer's, as the
// peer does from the messages it got.
TEST_F(NetOnlineBattleTest, ALoadTellsThePeerTheLatencyItPlaysWith) {
  const struct {
    const char* name;
    bool localHosts;
    int32_t firstAverage, laterAverage;
    uint32_t peerLatency;
    int32_t told;
  } rows[] = {
      {"the average rises past the input delay's step", true, 51, 52, 50, 51},
      {"the average falls", false, 60, 20, 40, 60},
      {"the peer's is larger", true, 30, 90, 70, 30},
      {"the peer's comes first", false, 52, 51, 51, 52},
      // No reading since the awaiting screen: the peer's measured round
      // trip in the member table is read once (the first reading after
      // none counts half).
      {"no reading yet", true, 0, 90, 20, 50},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetSides(row.localHosts);
    net.battleLatency = 0;
    net.endCode = 0;
    net.ResetLatency();
    net.averageLatency = row.firstAverage;
    session.GetMemberTable().members[row.localHosts ? 1 : 0].latency = 100;
    peers.RemoteReceived(kNetChannelMessages);
    kxNetBattleLoadSync load;
    ASSERT_TRUE(load.Begin());
    const std::vector<uint8_t> answer = GameMessage(16, kNetMessageBattleStart, row.peerLatency);
    if (row.peerLatency == 51) RemoteSends(answer);
    Frame(load);  // the first message
    net.averageLatency = row.laterAverage;
    for (int32_t i = 0; i < 3; ++i) Frame(load);
    RemoteSends(answer);  // the peer sends on every frame it waits
    for (int32_t i = 0; i < 10 && !load.IsReady(); ++i) Frame(load);
    ASSERT_TRUE(load.IsReady());
    const std::vector<std::vector<uint8_t>> told = RemoteMessages(kNetMessageBattleStart);
    ASSERT_FALSE(told.empty());
    for (const auto& m : told) {
      uint32_t latency = 0;
      std::memcpy(&latency, m.data() + 8, 4);
      EXPECT_EQ(latency, static_cast<uint32_t>(row.told)) << "every message tells the first value";
    }
    const int32_t agreed = std::max(row.told, static_cast<int32_t>(row.peerLatency));
    kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->GetLatency(), agreed);
    EXPECT_EQ(sync->GetDelay(), kxNetFreeBattleSync::ComputeDelay(agreed, LoadSyncTestFrameRate()));
    kxSceneNetwork::DestroyBattleSync();
  }
  net.ResetLatency();
}

// A side that has the peer's message sends no more of its own; what it sent
// before the peer listened is lost. The peer's first message is answered
// once, so that a peer whose loading came later still hears from it.
TEST_F(NetOnlineBattleTest, ThePeersFirstMessageIsAnsweredOnce) {
  SetSides(false);
  kxNetBattleLoadSync load;
  ASSERT_TRUE(load.Begin());
  Frame(load);
  ASSERT_EQ(load.GetState(), kxNetBattleLoadSync::kWaitPeer);
  ASSERT_FALSE(RemoteMessages(kNetMessageBattleStart).empty()) << "sent while waiting";
  const std::vector<uint8_t> answer = GameMessage(16, kNetMessageBattleStart, 16);
  RemoteSends(answer);
  Frame(load);
  EXPECT_EQ(RemoteMessages(kNetMessageBattleStart).size(), 1u) << "the answer to the peer's first message";
  RemoteSends(answer);
  for (int32_t i = 0; i < 10 && !load.IsReady(); ++i) Frame(load);
  EXPECT_TRUE(load.IsReady());
  EXPECT_TRUE(RemoteMessages(kNetMessageBattleStart).empty()) << "a later message is not answered";
}

TEST_F(NetOnlineBattleTest, TrainingAndOfflineBattlesAreReadyAtTheFirstStep) {
  const struct {
    const char* name;
    int32_t duelMode;
    bool withSession;
  } rows[] = {{"training", 3, true}, {"training while waiting", 10, true}, {"no session", 6, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetSides(true);
    g_loadSyncDuelMode = row.duelMode;
    net.session = row.withSession ? &session : nullptr;
    kxNetBattleLoadSync load;
    EXPECT_FALSE(load.Begin());
    load.Step();
    EXPECT_TRUE(load.IsReady());
    EXPECT_EQ(kxSceneNetwork::GetBattleSync(), nullptr);
    EXPECT_TRUE(RemoteMessages(kNetMessageBattleStart).empty());
  }
}

}  // namespace

namespace {

kxNetBattleHashState g_fakeBattleState;
bool FakeBattleState(kxNetBattleHashState* out) {
  *out = g_fakeBattleState;
  return true;
}

TEST(NetBattleStateHashTest, TheCheckWordDigestsRoundTimeAndPositions) {
  const struct {
    const char* name;
    int32_t roundTime;
    bool side0, side1;
    float p0[3], p1[3];
    uint32_t word;
  } rows[] = {
      {"no fighters, 99 s", 99, false, false, {}, {}, 0x63000000u},
      {"no time limit", -1, false, false, {}, {}, 0xFF000000u},
      {"side 0 at x 1 (seven set bits)", 30, true, false, {1, 0, 0}, {}, 0x1E000700u},
      {"side 1 at y -1 (eight)", 60, false, true, {}, {0, -1, 0}, 0x3C080000u},
      {"side 1 moved 1.0 along x", 60, true, true, {0, 0, 0}, {1, 0, 0}, 0x3C070000u},
      {"a sum of zero", 60, true, true, {0, 0, 0}, {1, -1, 0}, 0x3C000000u},
      {"y + x + z in that order", 99, true, false, {1, 1e8f, -1e8f}, {}, 0x63000000u},
      {"a fighter at the origin", 99, true, true, {0, 0, 0}, {0, 0, 0}, 0x63000000u},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetBattleHashState state;
    state.roundTime = row.roundTime;
    state.hasFighter[0] = row.side0;
    state.hasFighter[1] = row.side1;
    std::memcpy(state.position[0], row.p0, sizeof row.p0);
    std::memcpy(state.position[1], row.p1, sizeof row.p1);
    EXPECT_EQ(kxNetBattleStateHash::Compute(state), row.word);
  }
}

TEST_F(NetOnlineBattleTest, DifferentCheckWordsEndTheDuelAsDesynchronised) {
  SetSides(true);
  kxNetBattleStateHash::SetStateQuery(&FakeBattleState);
  g_fakeBattleState = kxNetBattleHashState{};
  g_fakeBattleState.hasFighter[1] = true;
  const uint32_t same = kxNetBattleStateHash::Compute(g_fakeBattleState);
  kxNetBattleHashState moved = g_fakeBattleState;
  moved.position[1][0] += 1.0f;
  const uint32_t differs = kxNetBattleStateHash::Compute(moved);
  ASSERT_NE(same, differs) << "moving side 1 changes the check word";

  kxSceneNetwork::CreateBattleSync();
  kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
  kxNetDesyncFlags* flags = kxSceneNetwork::GetDesyncFlags();
  ASSERT_NE(sync, nullptr);
  ASSERT_NE(flags, nullptr);
  sync->Start();
  const int32_t firstBad = 8;
  std::vector<int32_t> mismatchSeen;
  for (int32_t i = 0; i < 16; ++i) {
    const int32_t frame = i + sync->GetDelay();
    kxNetInputRecord r;
    r.frame = frame;
    r.slot = 1;
    r.flag = 1;
    r.check = frame < firstBad ? same : differs;
    uint8_t item[20];
    const uint8_t* end = EncodeInputFrame(item, r);
    ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, item, static_cast<uint32_t>(end - item), gs::kSendUnreliable,
                                  kNetChannelBattleInput));
    sync->Update();
    mismatchSeen.push_back(flags->GetMismatch());
  }
  EXPECT_TRUE(flags->HasEverMismatched());
  EXPECT_EQ(flags->GetFirstMismatchFrame(), static_cast<uint32_t>(firstBad));
  EXPECT_EQ(mismatchSeen.front(), 0);
  EXPECT_EQ(sync->GetEndState(), 0) << "the synchronisation itself goes on";

  // The battle's next check ends the match as for a lost connection (the
  // disconnection dialog's message of end code 6), naming the frame.
  net.endCode = 0;
  kxNetBattleSceneCtrl ctrl;
  ctrl.Start();
  kxNetBattleSceneCtrl::SetInstance(&ctrl);
  testing::internal::CaptureStderr();
  EXPECT_EQ(kxNetBattleCheckFrame(), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  kxNetBattleSceneCtrl::SetInstance(nullptr);
  EXPECT_EQ(net.endCode, 6);
  EXPECT_EQ(ctrl.leaving, 1);
  EXPECT_FALSE(sync->IsRunning());
  EXPECT_NE(said.find("online: the battle states differ from frame 8 on; the match ends\n"), std::string::npos) << said;
  kxNetBattleStateHash::SetStateQuery(nullptr);
}

TEST_F(NetOnlineBattleTest, APlayerRecordSpeaksOnlyForItsSender) {
  const struct {
    const char* name;
    bool localHosts;
    uint64_t recordId;
    uint32_t claimedHost;
    uint32_t size;
    bool stored;
    uint32_t host;
  } rows[] = {
      {"the peer's record, the peer owns the lobby", false, PeerPairFixture::kRemote, 0, 192, true, 1},
      {"the peer's record with a forged host flag", true, PeerPairFixture::kRemote, 1, 192, true, 0},
      {"a record naming the local user", true, PeerPairFixture::kLocal, 1, 192, false, 0},
      {"a record naming a third user", true, PeerPairFixture::kStranger, 0, 192, false, 0},
      {"a 184-byte message", true, PeerPairFixture::kRemote, 0, 184, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetSides(row.localHosts);
    net.ClearPlayerRecords();
    net.SendPlayerRecord();
    peers.RemoteReceived(kNetChannelMessages);
    const uint64_t refusedBefore = net.GetRefusedRecordCount();
    const uint64_t droppedBefore = net.GetReceiveCtrl()->GetDroppedCount();
    kxNetPlayerRecord record;
    record.userId.Set(row.recordId);
    record.host = row.claimedHost;
    record.profile.battlePoints = 4321;
    std::vector<uint8_t> m = RecordMessage(record);
    m.resize(row.size);
    std::memcpy(m.data(), &row.size, 4);
    kxNetPacketHeader header;
    header.sender = PeerPairFixture::kRemote;
    net.GetReceiveCtrl()->DispatchPacket(&header, m.data(), static_cast<uint32_t>(m.size()));
    const kxNetPlayerRecord* own = net.FindOwnRecord();
    ASSERT_NE(own, nullptr) << "the local record stays";
    EXPECT_EQ(own->profile.battlePoints, 0u);
    EXPECT_EQ(own->host, row.localHosts ? 1u : 0u);
    kxNetPlayerRecord* peer = nullptr;
    for (kxNetPlayerRecord& r : net.playerRecords)
      if (r.userId.Get() == PeerPairFixture::kRemote) peer = &r;
    EXPECT_EQ(net.playerRecords.size(), row.stored ? 2u : 1u);
    if (row.stored) {
      ASSERT_NE(peer, nullptr);
      EXPECT_EQ(peer->profile.battlePoints, 4321u);
      EXPECT_EQ(peer->host, row.host);
      EXPECT_EQ(net.FindHostRecord(), row.localHosts ? own : peer);
      EXPECT_EQ(net.FindGuestRecord(), row.localHosts ? peer : own);
      EXPECT_EQ(RemoteMessages(kNetMessagePlayerRecord).size(), row.localHosts ? 1u : 0u) << "the host answers";
    } else if (row.size == 192) {
      EXPECT_EQ(net.GetRefusedRecordCount(), refusedBefore + 1);
    } else {
      EXPECT_EQ(net.GetReceiveCtrl()->GetDroppedCount(), droppedBefore + 1);
    }
    EXPECT_EQ(net.FindHostRecord() != nullptr, row.localHosts || row.stored);
  }
}

TEST_F(NetManagerTest, PlayerRecordsNeverHoldOneUserTwice) {
  auto record = [](uint64_t id, uint32_t points) {
    kxNetPlayerRecord r;
    r.userId.Set(id);
    r.profile.battlePoints = points;
    return r;
  };
  net.StorePlayerRecord(record(1, 10));
  net.StorePlayerRecord(record(2, 20));
  net.StorePlayerRecord(record(1, 11));
  net.AddPlayerRecord(record(2, 21));
  net.AddPlayerRecord(record(3, 30));
  ASSERT_EQ(net.playerRecords.size(), 3u);
  EXPECT_EQ(net.playerRecords[0].profile.battlePoints, 11u) << "Store replaces";
  EXPECT_EQ(net.playerRecords[1].profile.battlePoints, 20u) << "Add keeps the first";
  net.RemovePlayerRecord(1);
  ASSERT_EQ(net.playerRecords.size(), 2u);
  EXPECT_EQ(net.playerRecords[0].userId.Get(), 2u) << "later entries move down";
  EXPECT_EQ(net.FindMemberRecord(0), nullptr) << "no session";
}

}  // namespace

namespace {

struct FakePracticeOverlay {
  int32_t state = 0;
  int32_t answer = 0;
  int32_t waitingShown = 0;
  int32_t opponentShown = 0;
  int32_t opponentPoints = 0;
};
FakePracticeOverlay g_fakeOverlay;

class NetTrainingWatchTest : public NetOnlineBattleTest {
 protected:
  void SetUp() override {
    NetOnlineBattleTest::SetUp();
    saved_ = kxNetTrainingWatch::GetOverlay();
    g_fakeOverlay = FakePracticeOverlay{};
    kxNetPracticeOverlay overlay;
    overlay.exists = [] { return true; };
    overlay.showWaiting = [](const char* text) {
      if (std::string(text) == "practice_m006") ++g_fakeOverlay.waitingShown;
    };
    overlay.showOpponent = [](const char*, int32_t points) {
      ++g_fakeOverlay.opponentShown;
      g_fakeOverlay.opponentPoints = points;
    };
    overlay.state = [] { return g_fakeOverlay.state; };
    overlay.answer = [] { return g_fakeOverlay.answer; };
    kxNetTrainingWatch::SetOverlay(overlay);
    SetSides(true);
    net.waitMode = 2;
    net.watchEnabled = 1;
  }
  void TearDown() override {
    kxNetTrainingWatch::Destroy();
    kxNetTrainingWatch::SetOverlay(saved_);
    NetOnlineBattleTest::TearDown();
  }
  // A watcher that shows the joined opponent (state 3).
  kxNetTrainingWatch* ShowingOpponent() {
    kxNetTrainingWatch* watch = kxNetTrainingWatch::Create();
    EXPECT_NE(watch, nullptr);
    watch->Update(0);
    watch->Update(0);
    EXPECT_EQ(g_fakeOverlay.waitingShown, 1);
    watch->Update(0);
    EXPECT_EQ(watch->GetState(), 2) << "no opponent yet";
    kxNetPlayerRecord guest;
    guest.userId.Set(PeerPairFixture::kRemote);
    guest.profile.battlePoints = 1200;
    net.StorePlayerRecord(guest);
    g_fakeOverlay.state = 2;
    watch->Update(0);
    EXPECT_EQ(watch->GetState(), 3);
    EXPECT_EQ(g_fakeOverlay.opponentShown, 1);
    EXPECT_EQ(g_fakeOverlay.opponentPoints, 1200);
    return watch;
  }
  kxNetPracticeOverlay saved_;
};

TEST_F(NetTrainingWatchTest, OnlyTrainingWhileWaitingIsWatched) {
  net.waitMode = 1;
  EXPECT_EQ(kxNetTrainingWatch::Create(), nullptr);
  net.waitMode = 2;
  EXPECT_NE(kxNetTrainingWatch::Create(), nullptr);
}

TEST_F(NetTrainingWatchTest, AnOpponentWhoLeavesBringsTheWaitingMessageBack) {
  kxNetTrainingWatch* watch = ShowingOpponent();
  net.watchFrames = 40;
  session.GetMemberTable().memberCount = 1;
  watch->Update(0);
  EXPECT_EQ(watch->GetState(), 0);
  EXPECT_EQ(net.watchFrames, 0);
  session.GetMemberTable().memberCount = 2;
  watch->Update(0);
  watch->Update(0);
  EXPECT_EQ(watch->GetState(), 2);
  EXPECT_EQ(g_fakeOverlay.waitingShown, 2);
}

TEST_F(NetTrainingWatchTest, AnOpponentNotTakenOnIsDropped) {
  const int32_t tenSeconds = static_cast<int32_t>(LoadSyncTestFrameRate()) * 10;
  const struct {
    const char* name;
    int32_t overlayState, answer, hold;
    int32_t updatesKept;  // updates in state 3 that keep the opponent
    bool dropped;
  } rows[] = {
      {"declined", 0, 0, 0, 0, true},
      {"no answer for ten seconds", 2, 0, 0, tenSeconds, true},
      {"ten seconds in a menu", 2, 1, 1, tenSeconds, true},
      {"accepted", 0, 1, 0, tenSeconds + 5, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    net.ClearPlayerRecords();
    net.watchFrames = 0;
    g_fakeOverlay = FakePracticeOverlay{};
    kxNetTrainingWatch::Destroy();
    kxNetTrainingWatch* watch = ShowingOpponent();
    g_fakeOverlay.state = row.overlayState;
    g_fakeOverlay.answer = row.answer;
    for (int32_t i = 0; i < row.updatesKept; ++i) {
      watch->Update(row.hold);
      ASSERT_EQ(watch->GetState(), 3) << "update " << i;
    }
    watch->Update(row.hold);
    EXPECT_EQ(watch->GetState(), row.dropped ? 0 : 3);
    EXPECT_EQ(net.FindGuestRecord() == nullptr, row.dropped);
    if (row.dropped) {
      EXPECT_EQ(net.watchFrames, 0);
    }
  }
}

TEST_F(NetTrainingWatchTest, BackFromAMenuTheOpponentIsShownAgain) {
  kxNetTrainingWatch* watch = ShowingOpponent();
  g_fakeOverlay.state = 0;
  g_fakeOverlay.answer = 1;
  watch->Update(1);
  EXPECT_EQ(g_fakeOverlay.opponentShown, 1);
  watch->Update(0);
  EXPECT_EQ(g_fakeOverlay.opponentShown, 2);
}

}  // namespace

namespace {

TEST_F(NetOnlineBattleTest, TheChoiceExchangeSendsChangesAndReadsThePeers) {
  SetSides(true);
  session.GetMemberTable().memberLimit = 2;
  kxNetChoiceSync* choice = kxSceneNetwork::CreateChoiceSync(&session);
  ASSERT_NE(choice, nullptr);
  choice->Register(net.GetReceiveCtrl());
  auto sentArgs = [this] {
    std::vector<uint16_t> args;
    for (const auto& m : RemoteMessages(kNetMessageChoice)) {
      kxNetGameMessageHeader h;
      std::memcpy(&h, m.data(), sizeof h);
      args.push_back(h.arg);
    }
    return args;
  };
  choice->Update();
  EXPECT_EQ(choice->peerPresent, 1);
  EXPECT_TRUE(sentArgs().empty()) << "silent";
  choice->SetDecided(4);
  choice->Update();
  EXPECT_EQ(sentArgs(), std::vector<uint16_t>{0x0400});
  choice->SetUndecided();
  for (int32_t i = 0; i < kxNetChoiceSync::kResendDelay; ++i) choice->Update();
  EXPECT_TRUE(sentArgs().empty()) << "six updates before the next send";
  choice->Update();
  EXPECT_EQ(sentArgs(), std::vector<uint16_t>{0x0001});
  choice->SendFinal(2);
  EXPECT_EQ(sentArgs(), std::vector<uint16_t>{0x0202});

  const struct {
    const char* name;
    uint16_t arg;
    int32_t peerDecided, finalReceived;
    uint8_t peerValue, finalValue;
  } rows[] = {
      {"decided with 3", 0x0300, 1, 0, 3, 0},  {"bit 15 is ignored", 0x8300 | 1, 1, 0, 3, 0},
      {"undecided", 0x0001, 0, 0, 0, 0},       {"an unknown kind", 0x0505, 0, 0, 0, 0},
      {"the final value", 0x0702, 0, 1, 0, 7},
  };
  choice->finalReceived = 0;
  choice->finalValue = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<uint8_t> m = GameMessage(8, kNetMessageChoice);
    std::memcpy(m.data() + 6, &row.arg, 2);
    kxNetPacketHeader header;
    net.GetReceiveCtrl()->DispatchPacket(&header, m.data(), 8);
    EXPECT_EQ(choice->peerDecided, row.peerDecided);
    EXPECT_EQ(choice->peerValue, row.peerValue);
    EXPECT_EQ(choice->finalReceived, row.finalReceived);
    EXPECT_EQ(choice->finalValue, row.finalValue);
  }
  session.GetMemberTable().memberCount = 1;
  choice->Update();
  EXPECT_EQ(choice->peerPresent, 0);
  EXPECT_EQ(choice->finalReceived, 0) << "a peer who left has no final value";
  kxSceneNetwork::DeleteChoiceSync();
  EXPECT_FALSE(net.GetReceiveCtrl()->HasHandler(kNetMessageChoice));
}

}  // namespace
