#include <gtest/gtest.h>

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
#include "peerpairfixture.h"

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
