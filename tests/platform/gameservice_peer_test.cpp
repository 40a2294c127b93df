#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "os/os.h"
#include "platform/lossysocket.h"

namespace gs = platform::gameservice;
using testsupport::LossySocket;

namespace {

constexpr gs::NetAddress kLoopbackAnyPort{0x7F000001u, 0};
const uint64_t kUserA = gs::MakeUserId(501);
const uint64_t kUserB = gs::MakeUserId(502);

struct TransportPair {
  explicit TransportPair(std::unique_ptr<gs::DatagramSocket> socketA = nullptr,
                         std::unique_ptr<gs::DatagramSocket> socketB = nullptr)
      : a(kUserA, std::move(socketA)), b(kUserB, std::move(socketB)) {
    std::string error;
    EXPECT_TRUE(a.Open(kLoopbackAnyPort, error)) << error;
    EXPECT_TRUE(b.Open(kLoopbackAnyPort, error)) << error;
    a.SetPeerAddress(kUserB, b.LocalAddress());
    b.SetPeerAddress(kUserA, a.LocalAddress());
  }
  gs::PeerTransport a;
  gs::PeerTransport b;
};

void ReadAll(gs::PeerTransport& t, int32_t channel, std::vector<std::vector<uint8_t>>& out) {
  uint32_t size = 0;
  while (t.IsPacketAvailable(&size, channel)) {
    std::vector<uint8_t> data(size);
    uint64_t sender = 0;
    uint32_t got = 0;
    EXPECT_TRUE(t.Read(data.data(), size, &got, &sender, channel));
    EXPECT_EQ(got, size);
    out.push_back(data);
  }
}

TEST(PeerPacket, RoundTripsItsHeaderAndPayload) {
  gs::PeerPacketHeader h;
  h.kind = static_cast<uint8_t>(gs::PeerPacketKind::kReliable);
  h.channel = 5;
  h.sender = kUserA;
  h.receiver = kUserB;
  h.sequence = 7;
  h.ack = 99;
  h.length = 3;
  uint8_t out[64];
  ASSERT_EQ(gs::WritePeerPacket(h, "abc", out, sizeof out), gs::kPeerHeaderSize + 3);
  EXPECT_EQ(std::memcmp(out, "QELP", 4), 0);
  gs::PeerPacketHeader back;
  gs::PeerDrop reason = gs::PeerDrop::kCount;
  ASSERT_TRUE(gs::ParsePeerPacket(out, gs::kPeerHeaderSize + 3, back, reason));
  EXPECT_EQ(back.channel, 5);
  EXPECT_EQ(back.sender, kUserA);
  EXPECT_EQ(back.receiver, kUserB);
  EXPECT_EQ(back.sequence, 7u);
  EXPECT_EQ(back.ack, 99u);
  EXPECT_EQ(back.length, 3u);
  // A payload above the limit is never written.
  h.length = gs::kMaxPeerPayload + 1;
  std::vector<uint8_t> big(gs::kPeerHeaderSize + gs::kMaxPeerPayload + 1);
  EXPECT_EQ(gs::WritePeerPacket(h, big.data(), big.data(), big.size()), 0u);
}

// Every malformed datagram is dropped and counted under its reason; the
// well-formed one after them still arrives.
TEST(PeerTransport, MalformedDatagramsAreDroppedAndCountedByReason) {
  gs::PeerTransport receiver(kUserB);
  std::string error;
  ASSERT_TRUE(receiver.Open(kLoopbackAnyPort, error)) << error;
  auto raw = gs::CreateUdpSocket();
  ASSERT_TRUE(raw->Bind(kLoopbackAnyPort, error)) << error;

  auto good = [](uint32_t payload) {
    gs::PeerPacketHeader h;
    h.kind = static_cast<uint8_t>(gs::PeerPacketKind::kUnreliable);
    h.channel = 6;
    h.sender = kUserA;
    h.receiver = kUserB;
    h.length = payload;
    std::vector<uint8_t> out(gs::kPeerHeaderSize + payload, 0x5A);
    gs::WritePeerPacket(h, out.data() + gs::kPeerHeaderSize, out.data(), out.size());
    return out;
  };
  auto put32 = [](std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  struct Row {
    const char* name;
    std::vector<uint8_t> datagram;
    gs::PeerDrop reason;
  };
  std::vector<Row> rows;
  {
    auto d = good(0);
    d.resize(20);
    rows.push_back({"truncated header", d, gs::PeerDrop::kTruncatedHeader});
  }
  {
    auto d = good(4);
    d[0] = 'X';
    rows.push_back({"bad magic", d, gs::PeerDrop::kBadMagic});
  }
  {
    auto d = good(4);
    d[4] = 9;
    rows.push_back({"bad version", d, gs::PeerDrop::kBadVersion});
  }
  {
    auto d = good(4);
    d[6] = 77;
    rows.push_back({"unknown kind", d, gs::PeerDrop::kUnknownKind});
  }
  {
    auto d = good(4);
    d[7] = 8;
    rows.push_back({"unknown channel", d, gs::PeerDrop::kUnknownChannel});
  }
  {
    auto d = good(4);
    put32(d, 32, 5);
    rows.push_back({"length past the datagram", d, gs::PeerDrop::kBadLength});
  }
  {
    auto d = good(4);
    put32(d, 32, 0xFFFFFFF0u);
    rows.push_back({"huge length", d, gs::PeerDrop::kBadLength});
  }
  {
    auto d = good(4);
    put32(d, 32, 3);
    rows.push_back({"length short of the datagram", d, gs::PeerDrop::kBadLength});
  }
  {
    auto d = good(4);
    d[6] = static_cast<uint8_t>(gs::PeerPacketKind::kReliable);
    rows.push_back({"reliable with sequence 0", d, gs::PeerDrop::kBadSequence});
  }
  {
    auto d = good(4);
    for (int i = 0; i < 8; ++i) d[8 + i] = 0;
    rows.push_back({"invalid sender", d, gs::PeerDrop::kInvalidSender});
  }
  {
    auto d = good(4);
    const uint64_t other = gs::MakeUserId(999);
    for (int i = 0; i < 8; ++i) d[16 + i] = static_cast<uint8_t>(other >> (8 * i));
    rows.push_back({"foreign receiver", d, gs::PeerDrop::kForeignReceiver});
  }
  {
    std::vector<uint8_t> d(gs::kPeerHeaderSize + gs::kMaxPeerPayload + 40, 0);
    auto head = good(0);
    std::memcpy(d.data(), head.data(), head.size());
    put32(d, 32, static_cast<uint32_t>(d.size() - gs::kPeerHeaderSize));
    rows.push_back({"payload above 4096", d, gs::PeerDrop::kBadLength});
  }

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const uint64_t before = receiver.DropCount(row.reason);
    const uint64_t total = receiver.TotalDrops();
    ASSERT_TRUE(raw->SendTo(receiver.LocalAddress(), row.datagram.data(), row.datagram.size()));
    receiver.Poll();
    EXPECT_EQ(receiver.DropCount(row.reason), before + 1);
    EXPECT_EQ(receiver.TotalDrops(), total + 1);
    EXPECT_FALSE(receiver.IsPacketAvailable(nullptr, 6));
  }
  const auto ok = good(4);
  ASSERT_TRUE(raw->SendTo(receiver.LocalAddress(), ok.data(), ok.size()));
  uint32_t size = 0;
  ASSERT_TRUE(receiver.IsPacketAvailable(&size, 6));
  EXPECT_EQ(size, 4u);
}

TEST(PeerTransport, ReliableChannelDeliversInOrderAndOnceUnderLossAndReordering) {
  os::FakeClock clock(1000000);
  struct Row {
    const char* name;
    int loss;
    int hold;
  };
  const Row rows[] = {{"clean", 0, 0}, {"30% lost", 30, 0}, {"30% lost, 20% reordered", 30, 20}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TransportPair pair(std::make_unique<LossySocket>(11, row.loss, row.hold),
                       std::make_unique<LossySocket>(23, row.loss, row.hold));
    constexpr int kCount = 200;
    for (int i = 0; i < kCount; ++i) {
      const uint32_t value = static_cast<uint32_t>(i);
      ASSERT_TRUE(pair.a.Send(kUserB, &value, sizeof value, gs::kSendReliable, 1));
    }
    std::vector<std::vector<uint8_t>> got;
    for (int round = 0; round < 400 && got.size() < kCount; ++round) {
      ReadAll(pair.b, 1, got);
      pair.a.Poll();
      clock.AdvanceMilliseconds(gs::kPeerResendMilliseconds);
    }
    // A few more rounds: nothing arrives twice.
    for (int round = 0; round < 20; ++round) {
      pair.a.Poll();
      ReadAll(pair.b, 1, got);
      clock.AdvanceMilliseconds(gs::kPeerResendMilliseconds);
    }
    ASSERT_EQ(got.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
      uint32_t value = 0;
      ASSERT_EQ(got[i].size(), sizeof value);
      std::memcpy(&value, got[i].data(), sizeof value);
      ASSERT_EQ(value, static_cast<uint32_t>(i));
    }
    if (row.loss > 0) {
      EXPECT_GT(pair.a.ResentDatagrams(), 0u);
    }
  }
}

TEST(PeerTransport, SessionsChannelsAndRefusedSends) {
  TransportPair pair;
  EXPECT_FALSE(pair.a.IsSessionActive(kUserB));
  EXPECT_TRUE(pair.a.AcceptSession(kUserB));
  EXPECT_TRUE(pair.a.IsSessionActive(kUserB));

  struct Refused {
    const char* name;
    uint64_t user;
    uint32_t size;
    int32_t type;
    int32_t channel;
  };
  const Refused refused[] = {
      {"invalid user", 0, 4, gs::kSendReliable, 1},
      {"user without an address", gs::MakeUserId(77), 4, gs::kSendReliable, 1},
      {"channel 8", kUserB, 4, gs::kSendReliable, 8},
      {"negative channel", kUserB, 4, gs::kSendReliable, -1},
      {"payload above 4096", kUserB, gs::kMaxPeerPayload + 1, gs::kSendReliable, 1},
      {"unknown send type", kUserB, 4, 1, 1},
  };
  std::vector<uint8_t> payload(gs::kMaxPeerPayload + 1, 1);
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(pair.a.Send(r.user, payload.data(), r.size, r.type, r.channel));
  }

  // Packets on two channels; closing one channel drops only its packets.
  ASSERT_TRUE(pair.a.Send(kUserB, "five", 4, gs::kSendReliable, 5));
  ASSERT_TRUE(pair.a.Send(kUserB, "six", 3, gs::kSendUnreliable, 6));
  uint32_t size = 0;
  ASSERT_TRUE(pair.b.IsPacketAvailable(&size, 6));
  EXPECT_EQ(size, 3u);
  EXPECT_TRUE(pair.b.CloseChannel(kUserA, 6));
  EXPECT_FALSE(pair.b.IsPacketAvailable(nullptr, 6));
  ASSERT_TRUE(pair.b.IsPacketAvailable(&size, 5));
  char text[8] = {};
  uint64_t sender = 0;
  ASSERT_TRUE(pair.b.Read(text, sizeof text, &size, &sender, 5));
  EXPECT_STREQ(text, "five");
  EXPECT_EQ(sender, kUserA);

  // A close by either side ends the session on both; a new session's
  // reliable packets start their sequences again and still arrive.
  ASSERT_TRUE(pair.b.AcceptSession(kUserA));
  EXPECT_TRUE(pair.b.CloseSession(kUserA));
  EXPECT_FALSE(pair.b.IsSessionActive(kUserA));
  EXPECT_FALSE(pair.a.IsSessionActive(kUserB));
  ASSERT_TRUE(pair.b.Send(kUserA, "again", 5, gs::kSendReliable, 5));
  ASSERT_TRUE(pair.a.Read(text, sizeof text, &size, &sender, 5));
  EXPECT_EQ(size, 5u);
  ASSERT_TRUE(pair.a.Send(kUserB, "new", 3, gs::kSendReliable, 5));
  ASSERT_TRUE(pair.b.Read(text, sizeof text, &size, &sender, 5));
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(pair.a.TotalDrops() + pair.b.TotalDrops(), 0u);
}

// After a close, both users talk at once over a poor link: each side hears
// the other's new session while its own messages are on their way. Each
// side starts one new session, not one more each time it hears the other's:
// a session started again drops its unacknowledged messages, and two users
// starting theirs in turn would lose their messages for as long as they
// talk.
TEST(PeerTransport, AfterACloseBothSidesTalkingAtOnceLoseNothing) {
  os::FakeClock clock(3000000);
  struct Row {
    const char* name;
    int loss;
    int hold;
    bool closerA;
  };
  const Row rows[] = {{"clean, B closes", 0, 0, false},
                      {"10% lost, 30% held back, B closes", 10, 30, false},
                      {"10% lost, 30% held back, A closes", 10, 30, true},
                      {"30% lost, 30% held back, B closes", 30, 30, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TransportPair pair(std::make_unique<LossySocket>(7, row.loss, row.hold),
                       std::make_unique<LossySocket>(19, row.loss, row.hold));
    constexpr uint32_t kCount = 120;
    uint32_t nextA = 0, nextB = 0;
    std::vector<std::vector<uint8_t>> atA, atB;
    const auto talk = [&](uint32_t upTo) {
      if (nextA < upTo && pair.a.Send(kUserB, &nextA, sizeof nextA, gs::kSendReliable, 5)) ++nextA;
      if (nextB < upTo && pair.b.Send(kUserA, &nextB, sizeof nextB, gs::kSendReliable, 5)) ++nextB;
      ReadAll(pair.a, 5, atA);
      ReadAll(pair.b, 5, atB);
      clock.AdvanceMilliseconds(gs::kPeerResendMilliseconds / 2);
    };
    // Both sessions heard, with messages both ways; then the close.
    for (int round = 0; round < 200 && (atA.size() < 10 || atB.size() < 10); ++round) talk(10);
    ASSERT_EQ(atA.size(), 10u);
    ASSERT_EQ(atB.size(), 10u);
    atA.clear();
    atB.clear();
    EXPECT_TRUE(row.closerA ? pair.a.CloseSession(kUserB) : pair.b.CloseSession(kUserA));
    for (int round = 0; round < 2000 && (atA.size() < kCount || atB.size() < kCount); ++round) talk(10 + kCount);
    // Every message sent after the close arrives once, in order.
    for (const auto* got : {&atA, &atB}) {
      ASSERT_EQ(got->size(), kCount) << (got == &atA ? "at A" : "at B");
      for (uint32_t i = 0; i < kCount; ++i) {
        uint32_t value = 0;
        std::memcpy(&value, (*got)[i].data(), sizeof value);
        ASSERT_EQ(value, 10 + i) << (got == &atA ? "at A" : "at B");
      }
    }
  }
}

TEST(PeerTransport, ARestartedPeerIsHeardAgainAtItsNewAddress) {
  os::FakeClock clock(5000000);
  gs::PeerTransport a(kUserA);
  std::string error;
  ASSERT_TRUE(a.Open(kLoopbackAnyPort, error));
  char text[8] = {};
  uint32_t size = 0;
  for (const char* message : {"first", "second"}) {
    SCOPED_TRACE(message);
    // A new process of user B: a new port, its sequences from 1 again.
    gs::PeerTransport b(kUserB);
    ASSERT_TRUE(b.Open(kLoopbackAnyPort, error));
    b.SetPeerAddress(kUserA, a.LocalAddress());
    ASSERT_TRUE(b.Send(kUserA, message, 6, gs::kSendReliable, 1));
    ASSERT_TRUE(a.Read(text, sizeof text, &size, nullptr, 1));
    EXPECT_STREQ(text, message);
    ASSERT_TRUE(a.Send(kUserB, "ok", 3, gs::kSendReliable, 1));
    ASSERT_TRUE(b.Read(text, sizeof text, &size, nullptr, 1));
    EXPECT_STREQ(text, "ok");
    clock.AdvanceMilliseconds(1);
  }
}

// A user whose address the broker gave is heard from that address only: a
// datagram in its name from another socket (data, or a new session that
// would move the user's address) is dropped and counted.
TEST(PeerTransport, AUserIsHeardOnlyFromTheAddressTheBrokerGave) {
  TransportPair pair;
  std::string error;
  auto forger = gs::CreateUdpSocket();
  ASSERT_TRUE(forger->Bind(kLoopbackAnyPort, error)) << error;
  auto forged = [](gs::PeerPacketKind kind, uint32_t sequence, uint32_t session) {
    gs::PeerPacketHeader h;
    h.kind = static_cast<uint8_t>(kind);
    h.channel = 2;
    h.sender = kUserB;
    h.receiver = kUserA;
    h.sequence = sequence;
    h.ack = session;
    h.length = kind == gs::PeerPacketKind::kClose ? 0 : 4;
    std::vector<uint8_t> out(gs::kPeerHeaderSize + h.length);
    gs::WritePeerPacket(h, "evil", out.data(), out.size());
    return out;
  };
  struct Row {
    const char* what;
    std::vector<uint8_t> datagram;
  } const rows[] = {
      {"unreliable data", forged(gs::PeerPacketKind::kUnreliable, 0, 0)},
      {"reliable data of a newer session", forged(gs::PeerPacketKind::kReliable, 1, 0x7FFFFFFFu)},
      {"a close", forged(gs::PeerPacketKind::kClose, 0, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const uint64_t before = pair.a.DropCount(gs::PeerDrop::kWrongAddress);
    ASSERT_TRUE(forger->SendTo(pair.a.LocalAddress(), row.datagram.data(), row.datagram.size()));
    pair.a.Poll();
    EXPECT_EQ(pair.a.DropCount(gs::PeerDrop::kWrongAddress), before + 1);
    EXPECT_FALSE(pair.a.IsPacketAvailable(nullptr, 2));
  }
  // The real user still talks both ways, at its own address.
  char text[8] = {};
  uint32_t size = 0;
  ASSERT_TRUE(pair.b.Send(kUserA, "real", 5, gs::kSendReliable, 2));
  ASSERT_TRUE(pair.a.Read(text, sizeof text, &size, nullptr, 2));
  EXPECT_STREQ(text, "real");
  ASSERT_TRUE(pair.a.Send(kUserB, "back", 5, gs::kSendReliable, 2));
  ASSERT_TRUE(pair.b.Read(text, sizeof text, &size, nullptr, 2));
  EXPECT_STREQ(text, "back");
  EXPECT_FALSE(forger->WaitReadable(0)) << "nothing went to the forger";
}

// A socket whose datagrams come from any address the test says: a forger
// that can also give another's source address.
class SpoofedSocket final : public gs::DatagramSocket {
 public:
  explicit SpoofedSocket(const gs::NetAddress& local) : local_(local) {}
  bool Bind(const gs::NetAddress& /*address*/, std::string& /*error*/) override { return true; }
  gs::NetAddress LocalAddress() const override { return local_; }
  bool SendTo(const gs::NetAddress& /*to*/, const void* data, size_t size) override {
    sent.emplace_back(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return true;
  }
  int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
    if (incoming.empty()) return -1;
    const auto [source, bytes] = incoming.front();
    incoming.pop_front();
    std::memcpy(data, bytes.data(), std::min(capacity, bytes.size()));
    if (from != nullptr) *from = source;
    return static_cast<int64_t>(bytes.size());
  }
  bool WaitReadable(uint32_t /*milliseconds*/) override { return !incoming.empty(); }

  std::deque<std::pair<gs::NetAddress, std::vector<uint8_t>>> incoming;
  std::vector<std::vector<uint8_t>> sent;

 private:
  gs::NetAddress local_;
};

TEST(PeerTransport, AUserWithAKeyIsHeardOnlyWithItsTag) {
  const gs::NetAddress atA{0x7F000001u, 7001}, atB{0x7F000001u, 7002};
  uint8_t key[gs::kPeerKeySize], other[gs::kPeerKeySize];
  for (size_t i = 0; i < sizeof key; ++i) {
    key[i] = static_cast<uint8_t>(i * 7 + 1);
    other[i] = static_cast<uint8_t>(i * 7 + 2);
  }
  // B's transport, with the same key, tags what it sends: its datagrams are
  // the genuine ones.
  auto bSocket = std::make_unique<SpoofedSocket>(atB);
  SpoofedSocket* bWire = bSocket.get();
  gs::PeerTransport b(kUserB, std::move(bSocket));
  b.SetPeerAddress(kUserA, atA, key);
  auto genuine = [&](const char* text) {
    EXPECT_TRUE(b.Send(kUserA, text, 5, gs::kSendUnreliable, 2));
    std::vector<uint8_t> d = bWire->sent.back();
    EXPECT_EQ(d.size(), gs::kPeerHeaderSize + 5 + gs::kPeerTagSize);
    return d;
  };
  // The same datagram unsigned, signed with another key, or altered.
  auto untagged = [&](const char* text) {
    std::vector<uint8_t> d = genuine(text);
    d.resize(d.size() - gs::kPeerTagSize);
    return d;
  };
  auto otherKey = [&](const char* text) {
    auto socket = std::make_unique<SpoofedSocket>(atB);
    SpoofedSocket* wire = socket.get();
    gs::PeerTransport t(kUserB, std::move(socket));
    t.SetPeerAddress(kUserA, atA, other);
    EXPECT_TRUE(t.Send(kUserA, text, 5, gs::kSendUnreliable, 2));
    return wire->sent.back();
  };
  auto altered = [&](const char* text) {
    std::vector<uint8_t> d = genuine(text);
    d[gs::kPeerHeaderSize] ^= 1;
    return d;
  };
  gs::PeerPacketHeader close;
  close.kind = static_cast<uint8_t>(gs::PeerPacketKind::kClose);
  close.sender = kUserB;
  close.receiver = kUserA;
  std::vector<uint8_t> bareClose(gs::kPeerHeaderSize);
  gs::WritePeerPacket(close, nullptr, bareClose.data(), bareClose.size());

  auto aSocket = std::make_unique<SpoofedSocket>(atA);
  SpoofedSocket* aWire = aSocket.get();
  gs::PeerTransport a(kUserA, std::move(aSocket));
  a.SetPeerAddress(kUserB, atB, key);
  ASSERT_TRUE(a.HasPeerKey(kUserB));
  a.AcceptSession(kUserB);
  // Every row comes from B's own address: only the tag tells B from a forger,
  // and the tagged number a datagram heard already from a copy of it.
  const std::vector<uint8_t> real = genuine("real");
  const std::vector<uint8_t> later = genuine("late");
  struct Row {
    const char* what;
    std::vector<uint8_t> datagram;
    gs::PeerDrop dropped;  // kCount: delivered
  } const rows[] = {
      {"unsigned before B sent a tag", untagged("old1"), gs::PeerDrop::kBadTag},
      {"signed by B", real, gs::PeerDrop::kCount},
      {"signed by B and heard already", real, gs::PeerDrop::kReplayed},
      {"unsigned once B signed", untagged("fake"), gs::PeerDrop::kBadTag},
      {"signed with another key", otherKey("fake"), gs::PeerDrop::kBadTag},
      {"signed by B, then altered", altered("fake"), gs::PeerDrop::kBadTag},
      {"an unsigned close", bareClose, gs::PeerDrop::kBadTag},
      {"signed by B again", genuine("more"), gs::PeerDrop::kCount},
      {"signed by B before the last, come late", later, gs::PeerDrop::kCount},
      {"the late one heard already", later, gs::PeerDrop::kReplayed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const bool delivered = row.dropped == gs::PeerDrop::kCount;
    const uint64_t tags = a.DropCount(gs::PeerDrop::kBadTag), replays = a.DropCount(gs::PeerDrop::kReplayed);
    aWire->incoming.emplace_back(atB, row.datagram);
    a.Poll();
    EXPECT_EQ(a.IsPacketAvailable(nullptr, 2), delivered);
    EXPECT_EQ(a.DropCount(gs::PeerDrop::kBadTag), tags + (row.dropped == gs::PeerDrop::kBadTag ? 1 : 0));
    EXPECT_EQ(a.DropCount(gs::PeerDrop::kReplayed), replays + (row.dropped == gs::PeerDrop::kReplayed ? 1 : 0));
    char text[8] = {};
    if (delivered) EXPECT_TRUE(a.Read(text, sizeof text, nullptr, nullptr, 2));
    EXPECT_TRUE(a.IsSessionActive(kUserB));
  }
  // What A sends B is signed: B's transport takes it, a forger's copy
  // without the tag it drops.
  ASSERT_TRUE(a.Send(kUserB, "back", 5, gs::kSendReliable, 2));
  std::vector<uint8_t> reply = aWire->sent.back();
  EXPECT_EQ(reply.size(), gs::kPeerHeaderSize + 5 + gs::kPeerTagSize);
  bWire->incoming.emplace_back(atA, reply);
  b.Poll();
  char text[8] = {};
  ASSERT_TRUE(b.Read(text, sizeof text, nullptr, nullptr, 2));
  EXPECT_STREQ(text, "back");
  // B's acknowledgement is signed too: A takes it (nothing left to resend).
  ASSERT_FALSE(bWire->sent.empty());
  aWire->incoming.emplace_back(atB, bWire->sent.back());
  a.Poll();
  EXPECT_EQ(a.DropCount(gs::PeerDrop::kBadTag), 5u);
  reply.resize(reply.size() - gs::kPeerTagSize);
  bWire->incoming.emplace_back(atA, reply);
  b.Poll();
  EXPECT_EQ(b.DropCount(gs::PeerDrop::kBadTag), 1u);

  // The next match's key: from its first datagram on, only B's tag under
  // it is heard, never an unsigned one nor one under the last key.
  const std::vector<uint8_t> lastMatch = genuine("old2");
  a.SetPeerAddress(kUserB, atB, other);
  b.SetPeerAddress(kUserA, atA, other);
  struct Next {
    const char* what;
    std::vector<uint8_t> datagram;
    bool delivered;
  } const next[] = {
      {"unsigned at the match's start", untagged("new1"), false},
      {"an unsigned close at the match's start", bareClose, false},
      {"signed under the last match's key", lastMatch, false},
      {"signed by B under the new key", genuine("new2"), true},
  };
  for (const Next& row : next) {
    SCOPED_TRACE(row.what);
    const uint64_t tags = a.DropCount(gs::PeerDrop::kBadTag);
    aWire->incoming.emplace_back(atB, row.datagram);
    a.Poll();
    EXPECT_EQ(a.IsPacketAvailable(nullptr, 2), row.delivered);
    EXPECT_EQ(a.DropCount(gs::PeerDrop::kBadTag), tags + (row.delivered ? 0 : 1));
    if (row.delivered) {
      EXPECT_TRUE(a.Read(text, sizeof text, nullptr, nullptr, 2));
    }
    EXPECT_EQ(a.CloseReason(kUserB), 0);
    EXPECT_TRUE(a.IsSessionActive(kUserB));
  }
}

// Every user that looks this one up is told to it by the broker: however
// many do, the transport keeps at most its number of peers.
TEST(PeerTransport, GivenAddressesStopAtTheLargestNumberOfPeers) {
  gs::PeerTransport t(kUserA, std::make_unique<SpoofedSocket>(gs::NetAddress{0x7F000001u, 7001}));
  const gs::NetAddress somewhere{0x7F000001u, 9000};
  for (uint32_t i = 0; i < gs::PeerTransport::kMaxPeers + 10; ++i)
    t.SetPeerAddress(gs::MakeUserId(10000 + i), somewhere);
  EXPECT_TRUE(t.GetPeerAddress(gs::MakeUserId(10000 + gs::PeerTransport::kMaxPeers - 1), nullptr));
  EXPECT_FALSE(t.GetPeerAddress(gs::MakeUserId(10000 + gs::PeerTransport::kMaxPeers), nullptr));
  // A user already known still moves.
  t.SetPeerAddress(gs::MakeUserId(10000), {0x7F000001u, 9001});
  gs::NetAddress at;
  ASSERT_TRUE(t.GetPeerAddress(gs::MakeUserId(10000), &at));
  EXPECT_EQ(at.port, 9001);
}

TEST(PeerTransport, ProcessCallsUseTheTransportATestSets) {
  TransportPair pair;
  gs::SetPeerTransport(&pair.a);
  EXPECT_EQ(gs::GetPeerTransport(), &pair.a);
  EXPECT_TRUE(gs::SendPeerPacket(kUserB, "x", 1, gs::kSendReliable, 3));
  EXPECT_TRUE(gs::IsPeerSessionActive(kUserB));
  uint32_t size = 0;
  EXPECT_TRUE(pair.b.IsPacketAvailable(&size, 3));
  gs::SetPeerTransport(nullptr);
  EXPECT_NE(gs::GetPeerTransport(), &pair.a);
}

TEST(PeerTransport, DataWithoutASessionAsksForOneOncePerSession) {
  gs::RunCallbacks();  // what earlier cases left queued
  std::vector<gs::Notice> asked;
  const int handle = gs::RegisterNoticeCallback(
      gs::NoticeKind::kPeerSessionRequested,
      [](void* out, const gs::Notice& n) { static_cast<std::vector<gs::Notice>*>(out)->push_back(n); }, &asked);
  TransportPair pair;
  auto deliver = [&](const char* text) {
    ASSERT_TRUE(pair.a.Send(kUserB, text, 4, gs::kSendReliable, 1));
    ASSERT_TRUE(pair.b.WaitReadable(5000));
    pair.b.Poll();
    gs::RunCallbacks();
  };
  deliver("one!");
  deliver("two!");  // still no session: no second request
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].friendId, kUserA);
  EXPECT_EQ(asked[0].receiver, kUserB);
  ASSERT_TRUE(pair.b.AcceptSession(kUserA));
  deliver("three");
  EXPECT_EQ(asked.size(), 1u);
  // Closed again: the next data ask again.
  ASSERT_TRUE(pair.b.CloseSession(kUserA));
  ASSERT_TRUE(pair.a.WaitReadable(5000));
  pair.a.Poll();
  deliver("four");
  EXPECT_EQ(asked.size(), 2u);
  std::vector<std::vector<uint8_t>> got;
  ReadAll(pair.b, 1, got);
  EXPECT_EQ(got.size(), 1u);  // kept without a session too (the close dropped the first three)
  gs::UnregisterNoticeCallback(handle);
}

TEST(NetAddressText, ParsesOnlyHostAndPort) {
  struct Row {
    const char* text;
    bool ok;
    uint32_t host;
    uint16_t port;
  };
  const Row rows[] = {
      {"127.0.0.1:27960", true, 0x7F000001u, 27960},
      {"0.0.0.0:0", true, 0, 0},
      {"256.0.0.1:1", false, 0, 0},
      {"1.2.3.4:65536", false, 0, 0},
      {"1.2.3:80", false, 0, 0},
      {"1.2.3.4", false, 0, 0},
      {"1.2.3.4:80x", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    gs::NetAddress address;
    ASSERT_EQ(gs::ParseNetAddress(row.text, address), row.ok);
    if (!row.ok) continue;
    EXPECT_EQ(address.host, row.host);
    EXPECT_EQ(address.port, row.port);
    EXPECT_EQ(gs::FormatNetAddress(address), row.text);
  }
}

// A socket whose datagrams arrive a fixed time (of the fake clock) after
// they were sent.
class DelayedSocket final : public gs::DatagramSocket {
 public:
  explicit DelayedSocket(uint64_t milliseconds) : inner_(gs::CreateUdpSocket()), delay_(milliseconds) {}
  bool Bind(const gs::NetAddress& address, std::string& error) override { return inner_->Bind(address, error); }
  gs::NetAddress LocalAddress() const override { return inner_->LocalAddress(); }
  bool SendTo(const gs::NetAddress& to, const void* data, size_t size) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    held_.push_back({os::NowMilliseconds() + delay_, to, std::vector<uint8_t>(bytes, bytes + size)});
    return true;
  }
  int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
    // What is due goes out first (this socket's own sends are let go when
    // it is read: both ends of a test are read every step).
    while (!held_.empty() && held_.front().at <= os::NowMilliseconds()) {
      inner_->SendTo(held_.front().to, held_.front().data.data(), held_.front().data.size());
      held_.pop_front();
    }
    return inner_->ReceiveFrom(data, capacity, from);
  }
  bool WaitReadable(uint32_t milliseconds) override { return inner_->WaitReadable(milliseconds); }

 private:
  struct Held {
    uint64_t at;
    gs::NetAddress to;
    std::vector<uint8_t> data;
  };
  std::unique_ptr<gs::DatagramSocket> inner_;
  uint64_t delay_;
  std::deque<Held> held_;
};

// A reliable datagram is sent again only when its acknowledgement is late
// for the link's measured round trip: at 50 and 150 ms one way, the
// messages of a steady exchange go once each, bar the first few.
TEST(PeerTransport, TheResendWaitFollowsTheMeasuredRoundTrip) {
  struct Row {
    const char* name;
    uint64_t oneWay;
  } const rows[] = {{"50 ms one way", 50}, {"150 ms one way", 150}, {"loopback", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    os::FakeClock clock(1000000);
    TransportPair pair(std::make_unique<DelayedSocket>(row.oneWay), std::make_unique<DelayedSocket>(row.oneWay));
    constexpr uint32_t kCount = 40;
    std::vector<std::vector<uint8_t>> got;
    for (uint32_t i = 0; i < kCount; ++i) {
      ASSERT_TRUE(pair.a.Send(kUserB, &i, sizeof i, gs::kSendReliable, 1));
      // The next message when this one was acknowledged (its ack read).
      for (int step = 0; step < 400 && got.size() <= i; ++step) {
        clock.AdvanceMilliseconds(5);
        ReadAll(pair.b, 1, got);
        pair.a.Poll();
      }
      for (int step = 0; step < 2 * static_cast<int>(row.oneWay) / 5 + 2; ++step) {
        clock.AdvanceMilliseconds(5);
        pair.b.Poll();
        pair.a.Poll();
      }
    }
    ASSERT_EQ(got.size(), kCount);
    EXPECT_LE(pair.a.ResentDatagrams(), 4u) << "of " << kCount;
  }
}

}  // namespace
