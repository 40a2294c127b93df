#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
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
  static void AppendAck(std::vector<uint8_t>& out, uint32_t frame) {
    const uint32_t words[2] = {frame | 0x84000000u, 0};
    const uint8_t* p = reinterpret_cast<const uint8_t*>(words);
    out.insert(out.end(), p, p + sizeof words);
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

// Until the peer acknowledges them, every datagram carries all captured
// inputs again, in frame order, behind the acknowledgement of the peer's
// inputs held; a stalled side still sends them every frame.
TEST_F(NetFreeBattleSyncTest, PrefilledFramesPlayWithoutThePeerAndUnacknowledgedCapturesAreSentAgain) {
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
  ASSERT_EQ(datagrams.size(), static_cast<size_t>(delay + 1)) << "one datagram per frame, stalled or not";
  for (int32_t i = 0; i <= delay; ++i) {
    SCOPED_TRACE(testing::Message() << "datagram " << i);
    const int32_t captures = std::min(i + 1, delay);
    ASSERT_EQ(datagrams[i].size(), static_cast<size_t>(captures + 1));
    EXPECT_EQ(datagrams[i][0].kind, kxNetDatagramItem::kAck);
    EXPECT_EQ(datagrams[i][0].frame, delay - 1) << "the prefilled frames are held";
    for (int32_t c = 0; c < captures; ++c) {
      EXPECT_EQ(datagrams[i][c + 1].kind, kxNetDatagramItem::kInput);
      EXPECT_EQ(datagrams[i][c + 1].record.frame, delay + c);
      EXPECT_EQ(datagrams[i][c + 1].record.slot, 0);
      EXPECT_EQ(datagrams[i][c + 1].record.check, 10u) << "the check word is the member number without an observer";
    }
  }
  EXPECT_EQ(sync->GetEndState(), kxNetFreeBattleSync::kEndRunning);

  // The peer acknowledges all but the last capture: only that one goes again.
  std::vector<uint8_t> ack;
  AppendAck(ack, static_cast<uint32_t>(2 * delay - 2));
  RemoteSends(ack);
  sync->Update();
  const auto after = RemoteItems();
  ASSERT_EQ(after.size(), 1u);
  ASSERT_EQ(after[0].size(), 2u);
  EXPECT_EQ(after[0][1].record.frame, 2 * delay - 1);
  EXPECT_EQ(sync->GetPeerAckedFrame(), 2 * delay - 2);
  // An acknowledgement of a frame not captured yet is no acknowledgement.
  ack.clear();
  AppendAck(ack, 500);
  RemoteSends(ack);
  sync->Update();
  EXPECT_EQ(sync->GetPeerAckedFrame(), 2 * delay - 2);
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
  AppendAck(d, 2);  // the first capture is held
  for (uint32_t f = 2; f < 22; ++f) AppendResend(d, f);
  AppendResend(d, 2);  // already queued
  RemoteSends(d);
  // Each update serves the next request beside the one capture the peer has
  // not acknowledged (frame 3, played into at the first update).
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(testing::Message() << "update " << i);
    sync->Update();
    std::vector<int32_t> served;
    for (const auto& items : RemoteItems())
      for (const kxNetDatagramItem& item : items)
        if (item.kind == kxNetDatagramItem::kInput) served.push_back(item.record.frame);
    std::vector<int32_t> expected = {3};
    if (i < 16 && 2 + i != 3) expected.push_back(2 + i);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(served, expected);
    if (i == 0) {
      EXPECT_EQ(sync->GetQueuedResendCount(), 15);
    }
  }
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
  for (const auto& items : RemoteItems())
    for (const kxNetDatagramItem& item : items) EXPECT_NE(item.kind, kxNetDatagramItem::kInput);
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
    ASSERT_EQ(datagrams[0].size(), 2u) << "the acknowledgement and the capture";
    EXPECT_EQ(datagrams[0][1].record.check, static_cast<uint32_t>(row.localNumber));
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

namespace {

// Two players' synchronisations over a simulated link on the fake clock: each
// side's peer transport sends through an end of the link, which loses,
// delays (with jitter, so datagrams overtake each other) and duplicates
// datagrams by a seeded generator. Each side plays its ring's frames into a
// running state and sends that state as its check word, as the game does
// with its battle state; the two sides' states must agree frame by frame.
class SimulatedLink {
 public:
  struct Setting {
    uint32_t lossPercent = 0;
    uint64_t delayUs = 0;
    uint64_t jitterUs = 0;
    uint32_t duplicatePercent = 0;
  };

  class End : public gs::DatagramSocket {
   public:
    End(SimulatedLink* link, uint16_t port) : link_(link), port_(port) {}
    bool Bind(const gs::NetAddress& /*address*/, std::string& /*error*/) override { return true; }
    gs::NetAddress LocalAddress() const override { return {0x7F000001u, port_}; }
    bool SendTo(const gs::NetAddress& to, const void* data, size_t size) override {
      link_->Carry(port_, to.port, static_cast<const uint8_t*>(data), size);
      return true;
    }
    int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
      return link_->Deliver(port_, data, capacity, from);
    }
    bool WaitReadable(uint32_t /*milliseconds*/) override { return link_->HasDue(port_); }

   private:
    SimulatedLink* link_;
    uint16_t port_;
  };

  explicit SimulatedLink(const Setting& setting) : setting_(setting) {}

  uint64_t carried = 0;
  uint64_t lost = 0;

 private:
  struct Datagram {
    uint64_t due;
    uint64_t order;
    uint16_t from;
    uint16_t to;
    std::vector<uint8_t> bytes;
  };
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 16);
  }
  void Carry(uint16_t from, uint16_t to, const uint8_t* data, size_t size) {
    ++carried;
    if (Next() % 100 < setting_.lossPercent) {
      ++lost;
      return;
    }
    const int copies = Next() % 100 < setting_.duplicatePercent ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
      const uint64_t jitter = setting_.jitterUs != 0 ? Next() % (setting_.jitterUs + 1) : 0;
      queue_.push_back({os::NowMicroseconds() + setting_.delayUs + jitter, order_++, from, to,
                        std::vector<uint8_t>(data, data + size)});
    }
  }
  bool HasDue(uint16_t port) const {
    const uint64_t now = os::NowMicroseconds();
    for (const Datagram& d : queue_)
      if (d.to == port && d.due <= now) return true;
    return false;
  }
  int64_t Deliver(uint16_t port, void* data, size_t capacity, gs::NetAddress* from) {
    const uint64_t now = os::NowMicroseconds();
    size_t best = queue_.size();
    for (size_t i = 0; i < queue_.size(); ++i) {
      const Datagram& d = queue_[i];
      if (d.to != port || d.due > now) continue;
      if (best == queue_.size() || d.due < queue_[best].due ||
          (d.due == queue_[best].due && d.order < queue_[best].order))
        best = i;
    }
    if (best == queue_.size()) return -1;
    const Datagram d = std::move(queue_[best]);
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(best));
    std::memcpy(data, d.bytes.data(), std::min(capacity, d.bytes.size()));
    if (from != nullptr) *from = {0x7F000001u, d.from};
    return static_cast<int64_t>(d.bytes.size());
  }

  Setting setting_;
  std::vector<Datagram> queue_;
  uint64_t order_ = 0;
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

uint32_t MixState(uint32_t state, uint32_t value) {
  state ^= value + 0x9E3779B9u + (state << 6) + (state >> 2);
  return state;
}

// One machine of the pair.
struct LinkSide : kxNetInputObserver, kxNetFrameChecker {
  uint64_t userId = 0;
  int32_t slot = 0;
  std::unique_ptr<gs::PeerTransport> transport;
  std::unique_ptr<kxNetInputRing> ring = std::make_unique<kxNetInputRing>();
  std::unique_ptr<kxNetFreeBattleSync> sync;
  // The state after each played frame (by frame).
  std::vector<uint32_t> states;
  uint32_t state = 1;
  int32_t mismatches = 0;

  void OnLocalInput(kxNetInputRecord& record) override {
    // The pad: a pattern of the frame and the side.
    record.buttons = MixState(static_cast<uint32_t>(record.frame) * 2654435761u, static_cast<uint32_t>(slot + 1));
    record.check = state | 1u;
  }
  void OnMismatch(const kxNetInputEntry& /*entry*/) override { ++mismatches; }
  void SetMismatch(int32_t /*value*/) override {}

  // One frame; true when the play position moved.
  bool Frame() {
    gs::SetPeerTransport(transport.get());
    const int32_t before = ring->position;
    sync->Update();
    if (ring->position == before) return false;
    const kxNetInputEntry* entry = ring->Lookup(ring->position);
    state = MixState(MixState(state, entry->slots[0].buttons), entry->slots[1].buttons);
    states.push_back(state);
    return true;
  }
};

class NetFreeBattleLinkTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kFrameUs = 16667;

  struct Run {
    int32_t leastPerSecond[2] = {60, 60};
    uint64_t longestStallUs[2] = {0, 0};
    int32_t delay[2] = {0, 0};
    int32_t played[2] = {0, 0};
    std::vector<uint32_t> states;  // the host's, after each played frame
  };

  // Plays the seconds given over the link; latency is the round trip the
  // probe reported, as the hand-shake hands it to both sides.
  Run Play(const SimulatedLink::Setting& setting, int32_t latency, int32_t seconds) {
    SimulatedLink link(setting);
    kxNetSessionInfo table;
    table.Clear();
    table.memberCount = 2;
    table.members[0].userId = kHost;
    table.members[0].memberNumber = 10;
    table.members[1].userId = kGuest;
    table.members[1].memberNumber = 11;
    const int32_t numbers[8] = {10, 11};
    LinkSide sides[2];
    for (int32_t i = 0; i < 2; ++i) {
      LinkSide& side = sides[i];
      side.userId = i == 0 ? kHost : kGuest;
      side.slot = i;
      side.transport = std::make_unique<gs::PeerTransport>(
          side.userId, std::make_unique<SimulatedLink::End>(&link, static_cast<uint16_t>(41000 + i)));
      std::string error;
      EXPECT_TRUE(side.transport->Open({0x7F000001u, static_cast<uint16_t>(41000 + i)}, error)) << error;
      side.transport->SetPeerAddress(i == 0 ? kGuest : kHost, {0x7F000001u, static_cast<uint16_t>(41001 - i)});
      side.transport->AcceptSession(i == 0 ? kGuest : kHost);
      gs::SetPeerTransport(side.transport.get());
      side.sync = std::make_unique<kxNetFreeBattleSync>(i, -1, numbers, latency);
      side.sync->SetRing(side.ring.get());
      side.sync->SetMemberTable(&table);
      side.sync->SetInputObserver(&side);
      side.sync->SetFrameChecker(&side);
      side.sync->OpenSocket();
      side.sync->Start();
    }
    Run run;
    // Each side's advances in the last 60 frames.
    std::vector<uint8_t> moved[2];
    int32_t inWindow[2] = {0, 0};
    uint64_t stalledSince[2] = {0, 0};
    const int32_t frames = seconds * 60;
    for (int32_t f = 1; f <= frames; ++f) {
      clock.AdvanceMicroseconds(kFrameUs);
      for (int32_t i = 0; i < 2; ++i) {
        const bool advanced = sides[i].Frame();
        moved[i].push_back(advanced ? 1 : 0);
        inWindow[i] += advanced ? 1 : 0;
        if (f > 60) inWindow[i] -= moved[i][static_cast<size_t>(f - 61)];
        if (f >= 60) run.leastPerSecond[i] = std::min(run.leastPerSecond[i], inWindow[i]);
        if (advanced) {
          stalledSince[i] = 0;
        } else {
          stalledSince[i] += kFrameUs;
          run.longestStallUs[i] = std::max(run.longestStallUs[i], stalledSince[i]);
        }
        EXPECT_EQ(sides[i].sync->GetEndState(), kxNetFreeBattleSync::kEndRunning) << "side " << i << " frame " << f;
      }
    }
    gs::SetPeerTransport(nullptr);
    for (int32_t i = 0; i < 2; ++i) {
      run.delay[i] = sides[i].sync->GetDelay();
      run.played[i] = static_cast<int32_t>(sides[i].states.size());
      EXPECT_EQ(sides[i].mismatches, 0) << "side " << i << "'s check words differed";
      EXPECT_EQ(sides[i].sync->GetRefusedItemCount(), 0u) << "side " << i;
    }
    run.states = sides[0].states;
    const size_t common = std::min(sides[0].states.size(), sides[1].states.size());
    for (size_t n = 0; n < common; ++n) {
      if (sides[0].states[n] != sides[1].states[n]) {
        ADD_FAILURE() << "the states differ from played frame " << n;
        break;
      }
    }
    return run;
  }

  static constexpr uint64_t kHost = gs::MakeUserId(801);
  static constexpr uint64_t kGuest = gs::MakeUserId(802);
  os::FakeClock clock{1000000};
};

TEST_F(NetFreeBattleLinkTest, InputsSurviveLossDelayReorderingAndDuplication) {
  const struct {
    const char* name;
    SimulatedLink::Setting link;
    int32_t latency;  // the measured round trip, ms
    int32_t leastPerSecond;
    uint64_t longestStallUs;
  } rows[] = {
      {"a clean link", {0, 0, 0, 0}, 0, 60, 0},
      {"10 % loss, 20 ms", {10, 20000, 0, 0}, 40, 57, 100000},
      {"30 % loss, 20 ms", {30, 20000, 0, 0}, 40, 45, 200000},
      {"150 ms one way", {0, 150000, 0, 0}, 300, 60, 0},
      {"reordering and duplication", {0, 20000, 40000, 25}, 120, 60, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Run run = Play(row.link, row.latency, 20);
    // The link changes nothing of the match: its states are a clean link's
    // of the same delay, frame by frame.
    const Run clean = Play({0, 0, 0, 0}, row.latency, 20);
    const size_t common = std::min(run.states.size(), clean.states.size());
    EXPECT_GE(common, static_cast<size_t>(20 * row.leastPerSecond - 60));
    for (size_t n = 0; n < common; ++n) {
      if (run.states[n] != clean.states[n]) {
        ADD_FAILURE() << "the state differs from a clean link's from played frame " << n;
        break;
      }
    }
    for (int32_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(testing::Message() << "side " << i);
      EXPECT_EQ(run.delay[i], kxNetFreeBattleSync::ComputeDelay(row.latency, 60));
      EXPECT_GE(run.leastPerSecond[i], row.leastPerSecond);
      EXPECT_LE(run.longestStallUs[i], row.longestStallUs);
      EXPECT_GE(run.played[i], 20 * row.leastPerSecond - 60);
    }
  }
}

}  // namespace
