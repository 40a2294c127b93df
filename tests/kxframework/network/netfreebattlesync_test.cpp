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

// A datagram naming a frame far ahead (a forged one) is dropped and counted:
// the ring keeps every frame still to be played, and the match goes on.
TEST_F(NetFreeBattleSyncTest, AFrameFarAheadOfTheRingIsDroppedAndTheRingKeepsItsFrames) {
  auto sync = MakeSync(0);
  sync->Start();
  sync->Update();  // captures frame 2 of slot 0
  const int32_t base = ring->baseFrame;
  const uint32_t localButtons = ring->Lookup(2)->slots[0].buttons;
  for (const int32_t far : {12000, 900 + 2, 65535}) {
    SCOPED_TRACE(far);
    const uint64_t refused = sync->GetRefusedItemCount();
    std::vector<uint8_t> d;
    AppendInput(d, far, 1, 0x10);
    RemoteSends(d);
    sync->Update();
    EXPECT_EQ(ring->baseFrame, base);
    EXPECT_EQ(ring->Lookup(2)->slots[0].valid, 1u);
    EXPECT_EQ(ring->Lookup(2)->slots[0].buttons, localButtons);
    EXPECT_EQ(sync->GetRefusedItemCount(), refused + 1);
  }
  // The peer's real input still arrives and is played.
  std::vector<uint8_t> d;
  AppendInput(d, 2, 1, 0x20);
  RemoteSends(d);
  sync->Update();
  EXPECT_EQ(ring->Lookup(2)->slots[1].valid, 1u);
  EXPECT_EQ(ring->Lookup(2)->slots[1].buttons, 0x20u);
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

namespace {

// Everything waiting for the third user on channel 6, as items.
std::vector<std::vector<kxNetDatagramItem>> StrangerItems(PeerPairFixture& peers) {
  std::vector<std::vector<kxNetDatagramItem>> out;
  uint32_t size = 0;
  while (peers.stranger.IsPacketAvailable(&size, kNetChannelBattleInput)) {
    std::vector<uint8_t> d(size);
    peers.stranger.Read(d.data(), size, nullptr, nullptr, kNetChannelBattleInput);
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

std::vector<uint8_t> WatcherRequestItem(int32_t frame, int32_t member) {
  const uint32_t words[3] = {static_cast<uint32_t>(frame) | 0x88000000u, 0, static_cast<uint32_t>(member)};
  const uint8_t* p = reinterpret_cast<const uint8_t*>(words);
  return {p, p + sizeof words};
}

class NetFreeBattleWatcherTest : public NetFreeBattleSyncTest {
 protected:
  void SetUp() override {
    NetFreeBattleSyncTest::SetUp();
    gs::AcceptPeerSession(PeerPairFixture::kStranger);
    peers.local.SetPeerAddress(PeerPairFixture::kStranger, peers.stranger.LocalAddress());
  }
  void Member(int32_t at, uint64_t id, int32_t number) {
    table.members[at].userId = id;
    table.members[at].memberNumber = number;
  }
};

TEST_F(NetFreeBattleWatcherTest, APlayerFeedsTheFirstPresentWatcherAndServesItsRequests) {
  table.Clear();
  table.memberCount = 3;
  Member(0, PeerPairFixture::kLocal, 10);
  Member(1, PeerPairFixture::kRemote, 11);
  Member(2, PeerPairFixture::kStranger, 12);
  const int32_t numbers[8] = {10, 11, 12};
  kxNetFreeBattleSync sync(0, -1, numbers, 0);
  sync.SetRing(ring.get());
  sync.SetMemberTable(&table);
  sync.OpenSocket();
  sync.Start();  // delay 2
  sync.Update();
  auto fed = StrangerItems(peers);
  ASSERT_EQ(fed.size(), 1u);
  ASSERT_EQ(fed[0].size(), 1u);
  EXPECT_EQ(fed[0][0].record.frame, 2) << "the newly captured frame";
  EXPECT_EQ(sync.GetLastPeer(), 12);

  sync.Update();  // frame 3 captured
  StrangerItems(peers);
  ASSERT_TRUE(peers.stranger.Send(PeerPairFixture::kLocal, WatcherRequestItem(2, 12).data(), 12, gs::kSendUnreliable,
                                  kNetChannelBattleInput));
  sync.Update();
  EXPECT_EQ(sync.GetQueuedWatcherRequestCount(), 0);
  std::vector<int32_t> frames;
  for (const auto& items : StrangerItems(peers))
    for (const kxNetDatagramItem& item : items) frames.push_back(item.record.frame);
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 3})) << "the requested frame, then the local one";
  for (const auto& items : RemoteItems())
    for (const kxNetDatagramItem& item : items) EXPECT_NE(item.kind, kxNetDatagramItem::kRelay);
}

TEST_F(NetFreeBattleWatcherTest, TheFirstWatcherAsksThePlayersAndRelaysToTheOthers) {
  // The datagram socket reads only from the member it last sent to, so the
  // steps below let each sender's datagrams arrive after a send to it.
  const uint64_t kFirstPlayer = gs::MakeUserId(704);
  gs::AcceptPeerSession(kFirstPlayer);
  table.Clear();
  table.memberCount = 4;
  Member(0, kFirstPlayer, 10);
  Member(1, PeerPairFixture::kRemote, 11);
  Member(2, PeerPairFixture::kLocal, 12);
  Member(3, PeerPairFixture::kStranger, 13);
  const int32_t numbers[8] = {10, 11, 12, 13};
  kxNetFreeBattleSync sync(-1, 0, numbers, 0);
  sync.SetRing(ring.get());
  sync.SetMemberTable(&table);
  sync.OpenSocket();
  kxNetFreeBattleSync second(-1, 1, numbers, 0);
  second.SetMemberTable(&table);
  EXPECT_EQ(sync.GetWatcherRank(), 1);
  EXPECT_EQ(second.GetWatcherRank(), 2);
  sync.Start();  // delay 2: frames 0 and 1 play at once
  sync.UpdateAsWatcher();
  sync.UpdateAsWatcher();
  EXPECT_EQ(ring->position, 1);
  sync.UpdateAsWatcher();
  EXPECT_TRUE(sync.IsStalled());
  const auto asked = RemoteItems();
  ASSERT_EQ(asked.size(), 1u) << "each player missing from frame 2 is asked";
  ASSERT_EQ(asked[0].size(), 1u);
  EXPECT_EQ(asked[0][0].kind, kxNetDatagramItem::kWatcherRequest);
  EXPECT_EQ(asked[0][0].frame, 2);
  EXPECT_EQ(asked[0][0].member, 12);

  // The players' frames 2-4 arrive (both slots through the remote here).
  std::vector<uint8_t> d;
  for (int32_t f = 2; f <= 4; ++f) {
    AppendInput(d, f, 0, 0x10u * f);
    AppendInput(d, f, 1, 0x20u);
  }
  RemoteSends(d);
  sync.UpdateAsWatcher();
  EXPECT_EQ(ring->position, 2);
  EXPECT_TRUE(StrangerItems(peers).empty()) << "nothing is relayed up to the delay";
  sync.UpdateAsWatcher();
  EXPECT_EQ(ring->position, 3);
  auto relayedFrames = [this] {
    std::vector<std::vector<int32_t>> relayed;
    for (const auto& items : StrangerItems(peers)) {
      std::vector<int32_t> frames;
      for (const kxNetDatagramItem& item : items) {
        EXPECT_EQ(item.kind, kxNetDatagramItem::kRelay);
        EXPECT_EQ(item.member, 12);
        EXPECT_EQ(item.relay[0].buttons, item.frame >= 2 ? 0x10u * static_cast<uint32_t>(item.frame) : 0u);
        EXPECT_EQ(item.relay[1].buttons, item.frame >= 2 ? 0x20u : 0u);
        frames.push_back(item.frame);
      }
      relayed.push_back(frames);
    }
    return relayed;
  };
  EXPECT_EQ(relayedFrames(), (std::vector<std::vector<int32_t>>{{3, 2, 1}})) << "newest first";

  ASSERT_TRUE(peers.stranger.Send(PeerPairFixture::kLocal, WatcherRequestItem(4, 13).data(), 12, gs::kSendUnreliable,
                                  kNetChannelBattleInput));
  sync.UpdateAsWatcher();
  EXPECT_EQ(ring->position, 4);
  EXPECT_EQ(relayedFrames(), (std::vector<std::vector<int32_t>>{{4, 3, 2}, {4}})) << "then the requested frame";
  EXPECT_EQ(sync.GetQueuedWatcherRequestCount(), 0);

  // Ended by the host: a watcher that cannot advance stops with end state 2.
  sync.OnEndMessage(nullptr, nullptr, 8);
  sync.UpdateAsWatcher();
  EXPECT_EQ(sync.GetEndState(), kxNetFreeBattleSync::kEndTimeOut);
}

}  // namespace
