#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "network/kxnetfreebattlesync.h"
#include "network/kxnetinputring.h"
#include "network/kxnetsessionwin32.h"
#include "network/kxnetsocket.h"
#include "os/os.h"
#include "peerpairfixture.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;
using testsupport::PeerPairFixture;

namespace {

uint32_t SyncTestFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

struct ZeroCheckObserver : kxNetInputObserver {
  void OnLocalInput(kxNetInputRecord& record) override { record.check = 0; }
};

struct CountingFrameChecker : kxNetFrameChecker {
  std::vector<int32_t> mismatchFrames;
  int32_t cleared = 0;
  void OnMismatch(const kxNetInputEntry& entry) override { mismatchFrames.push_back(entry.frame); }
  void SetMismatch(int32_t value) override {
    if (value == 0) ++cleared;
  }
};

class NetFreeBattleSyncTest : public ::testing::Test {
 protected:
  void SetUp() override { gs::AcceptPeerSession(PeerPairFixture::kRemote); }

  // The local member plays slot `localSlot`; the remote the other.
  std::unique_ptr<kxNetFreeBattleSync> MakeSync(int32_t localSlot, int32_t localNumber = 10, int32_t remoteNumber = 11,
                                                int32_t latency = 0) {
    table.Clear();
    table.memberCount = 2;
    table.members[0].userId = PeerPairFixture::kLocal;
    table.members[0].memberNumber = localNumber;
    table.members[1].userId = PeerPairFixture::kRemote;
    table.members[1].memberNumber = remoteNumber;
    int32_t numbers[8] = {};
    numbers[localSlot] = localNumber;
    numbers[1 - localSlot] = remoteNumber;
    auto sync = std::make_unique<kxNetFreeBattleSync>(localSlot, -1, numbers, latency);
    sync->SetRing(ring.get());
    sync->SetMemberTable(&table);
    sync->OpenSocket();
    return sync;
  }

  void RemoteSends(const std::vector<uint8_t>& datagram) {
    ASSERT_TRUE(peers.remote.Send(PeerPairFixture::kLocal, datagram.data(), static_cast<uint32_t>(datagram.size()),
                                  gs::kSendUnreliable, kNetChannelBattleInput));
  }
  static void AppendInput(std::vector<uint8_t>& out, int32_t frame, int32_t slot, uint32_t buttons = 0,
                          uint32_t check = 11) {
    kxNetInputRecord r;
    r.frame = frame;
    r.slot = static_cast<uint8_t>(slot);
    r.flag = 1;
    r.buttons = buttons;
    r.check = check;
    uint8_t item[20];
    const uint8_t* end = EncodeInputFrame(item, r);
    out.insert(out.end(), static_cast<const uint8_t*>(item), end);
  }
  static void AppendResend(std::vector<uint8_t>& out, uint32_t frame) {
    const uint32_t words[2] = {frame | 0x80000000u, 0};
    const uint8_t* p = reinterpret_cast<const uint8_t*>(words);
    out.insert(out.end(), p, p + sizeof words);
  }
  // The items of every datagram the remote user received on channel 6.
  std::vector<std::vector<kxNetDatagramItem>> RemoteItems() {
    std::vector<std::vector<kxNetDatagramItem>> out;
    for (const std::vector<uint8_t>& d : peers.RemoteReceived(kNetChannelBattleInput)) {
      std::vector<kxNetDatagramItem> items;
      size_t at = 0;
      kxNetDatagramItem item;
      while (size_t used = ReadDatagramItem(d.data() + at, d.size() - at, &item)) {
        items.push_back(item);
        at += used;
      }
      out.push_back(items);
    }
    return out;
  }
  // Marks the local slot of frames [first, last] as captured (check word 10).
  void StoreLocal(int32_t slot, int32_t first, int32_t last) {
    for (int32_t f = first; f <= last; ++f) {
      kxNetInputRecord r;
      r.frame = f;
      r.slot = static_cast<uint8_t>(slot);
      r.flag = 1;
      r.check = 10;
      ring->Store(r);
    }
  }

  PeerPairFixture peers;
  os::FakeClock clock{0};
  std::unique_ptr<kxNetInputRing> ring = std::make_unique<kxNetInputRing>();
  kxNetSessionInfo table;
};

TEST(NetFreeBattleSyncDelayTest, DelayFollowsLatencyAndFrameRate) {
  const struct {
    int32_t latency;
    uint32_t rate;
    int32_t delay;
  } rows[] = {{0, 60, 2},   {16, 60, 3},          {100, 60, 9},   {200, 60, 17}, {300, 60, 18},
              {300, 30, 9}, {2000000000, 60, 18}, {-5000, 60, 2}, {60000, 30, 9}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.latency << " ms at " << row.rate);
    EXPECT_EQ(kxNetFreeBattleSync::ComputeDelay(row.latency, row.rate), row.delay);
  }
}

TEST_F(NetFreeBattleSyncTest, PrefilledFramesPlayWithoutThePeerAndEachCaptureIsSentOnce) {
  auto sync = MakeSync(0, 10, 11, 100);
  sync->Start();
  const int32_t delay = kxNetFreeBattleSync::ComputeDelay(100, SyncTestFrameRate());
  ASSERT_EQ(sync->GetDelay(), delay);
  EXPECT_EQ(ring->lastComplete, delay - 1);
  for (int32_t f = 0; f < delay; ++f) {
    sync->Update();
    EXPECT_FALSE(sync->IsStalled()) << f;
    EXPECT_EQ(ring->position, f);
  }
  sync->Update();
  EXPECT_TRUE(sync->IsStalled()) << "frame delay waits for the peer";
  const auto datagrams = RemoteItems();
  ASSERT_EQ(datagrams.size(), static_cast<size_t>(delay)) << "one datagram per capture, none while stalled";
  for (int32_t i = 0; i < delay; ++i) {
    ASSERT_EQ(datagrams[i].size(), 1u);
    EXPECT_EQ(datagrams[i][0].record.frame, delay + i);
    EXPECT_EQ(datagrams[i][0].record.slot, 0);
    EXPECT_EQ(datagrams[i][0].record.check, 10u) << "the check word is the member number without an observer";
  }
  EXPECT_EQ(sync->GetEndState(), kxNetFreeBattleSync::kEndRunning);
}

TEST_F(NetFreeBattleSyncTest, ALaterPeerFrameRequestsTheMissingOnesAtOnce) {
  auto sync = MakeSync(0);
  sync->Start();   // delay 2 at latency 0
  sync->Update();  // captures frame 2 and names the peer
  StoreLocal(0, 3, 12);
  RemoteItems();
  std::vector<uint8_t> d;
  for (int32_t f = 2; f <= 6; ++f) AppendInput(d, f, 1);
  AppendInput(d, 10, 1);
  RemoteSends(d);
  sync->Update();
  EXPECT_EQ(ring->lastComplete, 6);
  const auto datagrams = RemoteItems();
  ASSERT_EQ(datagrams.size(), 1u);
  std::vector<int32_t> requested;
  for (const kxNetDatagramItem& item : datagrams[0])
    if (item.kind == kxNetDatagramItem::kResend) requested.push_back(item.frame);
  EXPECT_EQ(requested, (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(NetFreeBattleSyncTest, TwentyResendRequestsQueueSixteenServedOnePerUpdate) {
  auto sync = MakeSync(0);
  sync->Start();
  sync->Update();
  StoreLocal(0, 3, 30);
  RemoteItems();
  std::vector<uint8_t> d;
  for (uint32_t f = 2; f < 22; ++f) AppendResend(d, f);
  AppendResend(d, 2);  // already queued
  RemoteSends(d);
  std::vector<int32_t> served;
  for (int i = 0; i < 20; ++i) {
    sync->Update();
    for (const auto& items : RemoteItems())
      for (const kxNetDatagramItem& item : items)
        if (item.kind == kxNetDatagramItem::kInput) served.push_back(item.record.frame);
    if (i == 0) {
      EXPECT_EQ(sync->GetQueuedResendCount(), 15);
    }
  }
  std::vector<int32_t> expected;
  for (int32_t f = 2; f < 18; ++f) expected.push_back(f);
  EXPECT_EQ(served, expected);
  EXPECT_EQ(sync->GetQueuedResendCount(), 0);
}

TEST_F(NetFreeBattleSyncTest, AStallOfThirtySecondsTimesOutUnlessSuspended) {
  const int32_t limit = static_cast<int32_t>(SyncTestFrameRate() * 30);
  for (bool suspended : {false, true}) {
    SCOPED_TRACE(suspended ? "suspended" : "running");
    auto sync = MakeSync(0);
    sync->Start();
    for (int32_t i = 0; i < sync->GetDelay(); ++i) sync->Update();
    if (suspended) sync->Suspend();
    for (int32_t i = 1; i <= limit; ++i) {
      sync->Update();
      if (i == limit - 1) {
        EXPECT_EQ(sync->GetEndState(), 0);
      }
    }
    EXPECT_EQ(sync->GetEndState(), suspended ? 0 : kxNetFreeBattleSync::kEndTimeOut);
    EXPECT_EQ(sync->IsStalled(), !suspended);
    for (int32_t i = 0; i < limit; ++i) sync->Update();
    EXPECT_EQ(sync->GetEndState(), suspended ? 0 : kxNetFreeBattleSync::kEndTimeOut);
  }
}

TEST_F(NetFreeBattleSyncTest, OnlyTheHostLeavingNormallySendsTheEndMessage) {
  const struct {
    const char* name;
    int32_t localSlot;
    int32_t reason;
    bool sends;
  } rows[] = {{"guest, reason 0", 1, 0, false}, {"host, reason 1", 0, 1, false}, {"host, reason 0", 0, 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetTCPSocket messages;
    messages.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
    messages.AddPeer(PeerPairFixture::kRemote);
    auto sync = MakeSync(row.localSlot);
    sync->SetMessageSocket(&messages);
    sync->SetEndMessageType(1336);
    sync->Start();
    sync->Stop(row.reason);
    EXPECT_FALSE(sync->IsRunning());
    EXPECT_TRUE(sync->IsEnded());
    const auto received = peers.RemoteReceived(kNetChannelMessages);
    ASSERT_EQ(received.size(), row.sends ? 1u : 0u);
    if (row.sends) {
      const std::vector<uint8_t> expected = {8, 0, 0, 0, 0x38, 0x05, 0, 0};
      EXPECT_EQ(received[0], expected);
    }
    sync->Stop(0);
    EXPECT_TRUE(peers.RemoteReceived(kNetChannelMessages).empty()) << "a stopped object sends nothing";
    gs::AcceptPeerSession(PeerPairFixture::kRemote);
  }
}

TEST_F(NetFreeBattleSyncTest, OnlyAnEndMessageOfItsSizeEndsTheMatch) {
  auto sync = MakeSync(1);
  const uint8_t message[16] = {8, 0, 0, 0, 0x38, 0x05};
  const struct {
    uint32_t size;
    bool ended;
    uint64_t dropped;
  } rows[] = {{0, false, 1}, {4, false, 2}, {16, false, 3}, {8, true, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.size);
    sync->OnEndMessage(nullptr, message, row.size);
    EXPECT_EQ(sync->IsEnded(), row.ended);
    EXPECT_EQ(sync->GetDroppedEndMessageCount(), row.dropped);
  }
}

TEST_F(NetFreeBattleSyncTest, ACaptureWithCheckWordZeroIsStoredButNeverSent) {
  ZeroCheckObserver observer;
  auto sync = MakeSync(0);
  sync->SetInputObserver(&observer);
  sync->Start();
  sync->Update();
  const kxNetInputEntry* entry = ring->Lookup(2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->slots[0].valid, 1u);
  EXPECT_EQ(entry->slots[0].check, 0u);
  EXPECT_TRUE(RemoteItems().empty());
}

TEST_F(NetFreeBattleSyncTest, PeerItemsFillOnlyThePeersSlotAndOnlyOnce) {
  auto sync = MakeSync(0);
  sync->Start();
  sync->Update();  // captures frame 2 of slot 0
  const uint32_t localButtons = ring->Lookup(2)->slots[0].buttons;
  std::vector<uint8_t> d;
  AppendInput(d, 2, 0, 0xFFFF);  // the local slot of a captured frame
  AppendInput(d, 3, 0, 0xFFFF);  // the local slot of a frame not yet captured
  AppendInput(d, 2, 1, 0x10);
  AppendInput(d, 2, 1, 0x20);  // a second copy of the peer's frame 2
  AppendInput(d, 2, 3, 0x40);  // a slot no player has
  RemoteSends(d);
  sync->Update();
  const struct {
    const char* name;
    int32_t frame;
    int32_t slot;
    uint32_t valid;
    uint32_t buttons;
  } rows[] = {{"captured local input kept", 2, 0, 1, localButtons},
              {"the local slot is never filled by the peer", 3, 0, 1, 0},
              {"the first copy is played", 2, 1, 1, 0x10},
              {"an unused slot stays empty", 2, 3, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const kxNetInputEntry* entry = ring->Lookup(row.frame);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->slots[row.slot].valid, row.valid);
    EXPECT_EQ(entry->slots[row.slot].buttons, row.buttons);
  }
  EXPECT_EQ(ring->Lookup(3)->slots[0].check, 10u) << "frame 3 of slot 0 is this side's own capture";
  EXPECT_EQ(sync->GetRefusedItemCount(), 4u);
}

TEST_F(NetFreeBattleSyncTest, MemberNumbersAbove127StillFindThePeer) {
  const struct {
    int32_t localSlot;
    int32_t localNumber;
    int32_t remoteNumber;
  } rows[] = {{0, 10, 128}, {1, 200, 127}, {0, 300, 301}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.localNumber << " and " << row.remoteNumber);
    auto sync = MakeSync(row.localSlot, row.localNumber, row.remoteNumber);
    sync->Start();
    sync->Update();
    EXPECT_EQ(sync->GetEndState(), kxNetFreeBattleSync::kEndRunning);
    const auto datagrams = RemoteItems();
    ASSERT_EQ(datagrams.size(), 1u);
    EXPECT_EQ(datagrams[0][0].record.check, static_cast<uint32_t>(row.localNumber));
  }
}

TEST_F(NetFreeBattleSyncTest, APeerWithoutAConnectionIsLost) {
  auto sync = MakeSync(0);
  sync->Start();
  table.members[1].memberNumber = 12;  // the peer left the table
  sync->Update();
  EXPECT_EQ(sync->GetEndState(), kxNetFreeBattleSync::kEndPeerLost);
  const int32_t position = ring->position;
  sync->Update();
  EXPECT_EQ(ring->position, position) << "an ended object does nothing";
}

TEST_F(NetFreeBattleSyncTest, CheckWordsAreComparedAtThePlayPositionWhenADatagramArrives) {
  const struct {
    const char* name;
    uint32_t peerCheck;
    bool suspended;
    std::vector<int32_t> mismatches;
    int32_t cleared;
  } rows[] = {{"equal", 10, false, {}, 1}, {"different", 11, false, {3}, 0}, {"suspended", 11, true, {}, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CountingFrameChecker checker;
    auto sync = MakeSync(0);
    sync->SetFrameChecker(&checker);
    sync->Start();  // delay 2
    sync->Update();
    StoreLocal(0, 3, 10);
    std::vector<uint8_t> d;
    for (int32_t f = 2; f <= 10; ++f) AppendInput(d, f, 1, 0, row.peerCheck);
    RemoteSends(d);
    while (ring->position < 3) sync->Update();
    EXPECT_TRUE(checker.mismatchFrames.empty()) << "frames up to the delay are not compared";
    checker.cleared = 0;
    if (row.suspended) sync->Suspend();
    std::vector<uint8_t> again;
    AppendInput(again, 10, 1, 0, row.peerCheck);
    RemoteSends(again);
    sync->Update();
    EXPECT_EQ(checker.mismatchFrames, row.mismatches);
    EXPECT_EQ(checker.cleared, row.cleared);
    RemoteItems();
  }
}

}  // namespace
