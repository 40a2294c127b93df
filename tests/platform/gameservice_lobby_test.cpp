#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "gameservice/gameservice_seal.h"
#include "gameservice/gameservice_wire.h"
#include "os/os.h"

namespace gs = platform::gameservice;
namespace seal = platform::gameservice::seal;

namespace {

constexpr gs::NetAddress kLoopback{0x7F000001u, 0};
const uint64_t kAlice = gs::MakeUserId(801);
const uint64_t kBob = gs::MakeUserId(802);

std::vector<uint8_t> Encode(const gs::BrokerMessage& m) {
  std::vector<uint8_t> out(128);
  out.resize(gs::WriteBrokerMessage(m, out.data(), out.size()));
  return out;
}

// A user: its peer transport and its broker client.
struct LobbyUser {
  LobbyUser(uint64_t id, const char* name, const gs::NetAddress& broker, bool autostart)
      : peers(id), client(id, name, broker, &peers) {
    std::string error;
    EXPECT_TRUE(peers.Open(kLoopback, error)) << error;
    client.SetAutostart(autostart);
    EXPECT_TRUE(client.Open(error)) << error;
  }
  // Waits for the broker's answer (a readable socket, not a sleep) and reads it.
  void Answered() {
    EXPECT_TRUE(client.WaitReadable(5000));
    client.Poll();
  }
  // Opens the sealed session (open, cookie, open, accept, hello, welcome),
  // the broker polled here or serving on its own thread (null).
  void Connect(gs::LobbyBroker* broker) {
    for (int i = 0; i < 8 && !client.IsConnected(); ++i) {
      if (broker != nullptr) broker->Poll();
      if (client.WaitReadable(5000)) client.Poll();
    }
  }
  gs::PeerTransport peers;
  gs::LobbyClient client;
};

class LobbyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int h : handles_) gs::UnregisterNoticeCallback(h);
    gs::RunCallbacks();
    gs::Shutdown();  // forgets the names learnt
  }
  std::vector<int> handles_;
};

TEST(BrokerMessages, MalformedMessagesAreRefusedByReason) {
  gs::BrokerMessage hello;
  hello.type = gs::BrokerType::kHello;
  hello.user = kAlice;
  hello.address.port = 4000;
  hello.name = "Alice";
  gs::BrokerMessage info;
  info.type = gs::BrokerType::kUserInfo;
  info.user = kBob;
  info.target = kAlice;
  info.found = 1;
  info.address = {0x7F000001u, 4000};
  info.name = "Alice";
  gs::BrokerMessage keyed = info;
  keyed.peerKey = std::string(gs::kPeerKeySize, '\x5A');
  for (const gs::BrokerMessage& m : {hello, info, keyed}) {
    const auto bytes = Encode(m);
    gs::BrokerMessage back;
    gs::BrokerDrop reason;
    ASSERT_TRUE(gs::ParseBrokerMessage(bytes.data(), bytes.size(), back, reason));
    EXPECT_EQ(back.user, m.user);
    EXPECT_EQ(back.target, m.target);
    EXPECT_EQ(back.name, "Alice");
    EXPECT_EQ(back.address.port, 4000);
    EXPECT_EQ(back.peerKey, m.peerKey);
  }
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    gs::BrokerDrop reason;
  };
  std::vector<Row> rows;
  auto with = [&](const gs::BrokerMessage& m, size_t at, uint8_t value) {
    auto b = Encode(m);
    b[at] = value;
    return b;
  };
  auto cut = [&](const gs::BrokerMessage& m, size_t size) {
    auto b = Encode(m);
    b.resize(size);
    return b;
  };
  rows.push_back({"shorter than the header", cut(hello, 10), gs::BrokerDrop::kTruncated});
  rows.push_back({"shorter than its body", cut(info, 28), gs::BrokerDrop::kTruncated});
  rows.push_back({"bad magic", with(hello, 0, 'X'), gs::BrokerDrop::kBadMagic});
  rows.push_back({"bad version", with(hello, 4, 1), gs::BrokerDrop::kBadVersion});
  rows.push_back({"unknown type", with(hello, 6, 40), gs::BrokerDrop::kUnknownType});
  rows.push_back({"name past the message", with(hello, 26, 6), gs::BrokerDrop::kBadLength});
  rows.push_back({"name above 32 bytes", with(hello, 26, 200), gs::BrokerDrop::kBadLength});
  rows.push_back({"a byte left over",
                  [&] {
                    auto b = Encode(hello);
                    b.push_back(0);
                    return b;
                  }(),
                  gs::BrokerDrop::kBadLength});
  rows.push_back({"a peer key cut short", cut(keyed, Encode(keyed).size() - 1), gs::BrokerDrop::kBadLength});
  rows.push_back({"invalid sender", with(hello, 15, 0), gs::BrokerDrop::kInvalidUser});
  rows.push_back({"invalid target", with(info, 31, 0), gs::BrokerDrop::kInvalidUser});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    gs::BrokerMessage out;
    gs::BrokerDrop reason = gs::BrokerDrop::kCount;
    EXPECT_FALSE(gs::ParseBrokerMessage(row.bytes.data(), row.bytes.size(), out, reason));
    EXPECT_EQ(reason, row.reason);
  }
  hello.name = std::string(33, 'x');
  EXPECT_TRUE(Encode(hello).empty());
}

// A socket whose system grants the receive buffer given, nothing more.
class CappedSocket final : public gs::DatagramSocket {
 public:
  explicit CappedSocket(int64_t cap) : cap_(cap) {}
  bool Bind(const gs::NetAddress&, std::string&) override { return true; }
  gs::NetAddress LocalAddress() const override { return {0x7F000001u, 0}; }
  bool SendTo(const gs::NetAddress&, const void*, size_t) override { return true; }
  int64_t ReceiveFrom(void*, size_t, gs::NetAddress*) override { return -1; }
  bool WaitReadable(uint32_t) override { return false; }
  int64_t SetReceiveBuffer(size_t bytes) override {
    asked = bytes;
    return std::min<int64_t>(static_cast<int64_t>(bytes), cap_);
  }
  size_t asked = 0;

 private:
  int64_t cap_;
};

TEST(BrokerSocket, TheBrokerAsksForALargeReceiveBufferAndSaysWhenTheSystemCapsIt) {
  struct Case {
    int64_t cap;
    bool said;
  } const cases[] = {{212992, true}, {int64_t{8} << 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    auto socket = std::make_unique<CappedSocket>(c.cap);
    CappedSocket* seen = socket.get();
    gs::LobbyBroker broker(std::move(socket));
    std::string error;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen->asked, gs::kBrokerReceiveBuffer);
    EXPECT_EQ(said.find("receive buffer is 212992 bytes") != std::string::npos, c.said) << said;
  }
  // The system's own socket reports what it keeps for the data.
  auto udp = gs::CreateUdpSocket();
  std::string error;
  ASSERT_TRUE(udp->Bind(kLoopback, error)) << error;
  const int64_t granted = udp->SetReceiveBuffer(64 << 10);
  EXPECT_GE(granted, 64 << 10);
  EXPECT_LT(granted, 128 << 10);
}

// A wait for a user's name ends: a lookup of a user the broker does not
// know is told as a name change without a name, and so is one the broker
// never answered, after the call limit; a lookup answered is not told again.
TEST_F(LobbyTest, ALookupAlwaysEndsWithANameNotice) {
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
  LobbyUser bob(kBob, "Bob", broker.LocalAddress(), false);
  bob.Connect(&broker);
  ASSERT_TRUE(bob.client.IsConnected());
  std::vector<uint64_t> told;
  handles_.push_back(gs::RegisterNoticeCallback(
      gs::NoticeKind::kUserNameChanged,
      [](void* out, const gs::Notice& n) { static_cast<std::vector<uint64_t>*>(out)->push_back(n.friendId); }, &told));
  const uint64_t stranger = gs::MakeUserId(890);
  bob.client.Lookup(stranger);
  broker.Poll();
  bob.Answered();
  gs::RunCallbacks();
  EXPECT_EQ(told, std::vector<uint64_t>{stranger}) << "not known to the broker";
  EXPECT_TRUE(gs::GetKnownUserName(stranger).empty());

  // The broker stops answering: the lookup is sent again, then given up.
  told.clear();
  const uint64_t unanswered = gs::MakeUserId(891);
  bob.client.Lookup(unanswered);
  for (int i = 0; i < 9; ++i) {
    clock.AdvanceMilliseconds(600);
    bob.client.Poll();
    gs::RunCallbacks();
  }
  EXPECT_EQ(told, std::vector<uint64_t>{unanswered});
  told.clear();
  for (int i = 0; i < 8; ++i) {
    clock.AdvanceMilliseconds(600);
    bob.client.Poll();
  }
  gs::RunCallbacks();
  EXPECT_TRUE(told.empty()) << "told once";
}

TEST_F(LobbyTest, BrokerIntroducesUsersAndForwardsInvitations) {
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
  const gs::NetAddress address = broker.LocalAddress();
  LobbyUser alice(kAlice, "Alice", address, false);
  LobbyUser bob(kBob, "Bob", address, false);
  alice.Connect(&broker);
  bob.Connect(&broker);
  EXPECT_TRUE(alice.client.IsConnected());
  EXPECT_EQ(alice.client.GetPublicAddress(), alice.peers.LocalAddress());
  EXPECT_EQ(broker.UserCount(), 2u);

  std::vector<gs::Notice> notices;
  for (gs::NoticeKind kind : {gs::NoticeKind::kUserNameChanged, gs::NoticeKind::kLobbyJoinRequested}) {
    handles_.push_back(gs::RegisterNoticeCallback(
        kind, [](void* out, const gs::Notice& n) { static_cast<std::vector<gs::Notice>*>(out)->push_back(n); },
        &notices));
  }
  // Bob looks Alice up: her name, whether she plays and her peer address.
  bob.client.Lookup(kAlice);
  broker.Poll();
  bob.Answered();
  gs::RunCallbacks();
  EXPECT_EQ(gs::GetKnownUserName(kAlice), "Alice");
  EXPECT_TRUE(gs::IsUserInGame(kAlice));
  gs::NetAddress learnt;
  ASSERT_TRUE(bob.peers.GetPeerAddress(kAlice, &learnt));
  EXPECT_EQ(learnt, alice.peers.LocalAddress());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, gs::NoticeKind::kUserNameChanged);
  EXPECT_EQ(notices[0].friendId, kAlice);

  // Alice invites Bob to a lobby.
  alice.client.Invite(kBob, gs::MakeLobbyId(55));
  broker.Poll();
  bob.Answered();
  gs::RunCallbacks();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].kind, gs::NoticeKind::kLobbyJoinRequested);
  EXPECT_EQ(notices[1].lobbyId, gs::MakeLobbyId(55));
  EXPECT_EQ(notices[1].friendId, kAlice);

  // Someone else claiming to be Alice from another address gets nothing.
  auto impostor = gs::CreateUdpSocket();
  ASSERT_TRUE(impostor->Bind(kLoopback, error));
  gs::BrokerMessage lookup;
  lookup.type = gs::BrokerType::kLookup;
  lookup.user = kAlice;
  lookup.target = kBob;
  const auto bytes = Encode(lookup);
  impostor->SendTo(address, bytes.data(), bytes.size());
  const std::vector<uint8_t> junk = {'Q', 'E', 'L'};
  impostor->SendTo(address, junk.data(), junk.size());
  broker.Poll();
  EXPECT_FALSE(impostor->WaitReadable(0));
  // Outside a session neither is a datagram of the sealed channel.
  EXPECT_EQ(broker.DropCount(gs::BrokerDrop::kTruncated), 2u);

  // Silent for 10 s: forgotten; a lookup then finds nobody.
  clock.AdvanceMilliseconds(gs::kBrokerForgetMilliseconds - 1);
  bob.client.Poll();  // Bob says hello again (every 2 s); Alice stays silent
  broker.Poll();
  EXPECT_EQ(broker.UserCount(), 2u);
  clock.AdvanceMilliseconds(1);
  broker.Poll();
  EXPECT_EQ(broker.UserCount(), 1u);
  bob.Answered();
  clock.AdvanceMilliseconds(1000);
  bob.client.Lookup(kAlice);
  broker.Poll();
  bob.Answered();
  EXPECT_FALSE(gs::IsUserInGame(kAlice));
}

// A frame that takes longer than the resend interval (a loading screen)
// sends the open again before the broker's accept is read: the broker
// accepts both, and the second accept of the same open is no refusal to
// report.
TEST_F(LobbyTest, AnOpenSentAgainBeforeItsAcceptOpensOneSessionAndRefusesNothing) {
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
  LobbyUser user(kAlice, "Alice", broker.LocalAddress(), false);
  user.client.Poll();  // the open
  broker.Poll();       // its cookie
  user.Answered();     // the open with the cookie
  clock.AdvanceMilliseconds(gs::kBrokerResendMilliseconds);
  user.client.Poll();  // no accept yet: the open again
  broker.Poll();       // an accept for each
  user.Connect(&broker);
  ASSERT_TRUE(user.client.IsConnected());
  for (int i = 0; i < static_cast<int>(gs::BrokerDrop::kCount); ++i)
    EXPECT_EQ(user.client.DropCount(static_cast<gs::BrokerDrop>(i)), 0u) << i;
}

TEST_F(LobbyTest, SecondUserFindsTheBrokerTheFirstStartedAndTalksToIt) {
  os::FakeClock clock(1000000);
  // A free loopback port for the broker nobody serves yet.
  gs::NetAddress address;
  {
    auto probe = gs::CreateUdpSocket();
    std::string error;
    ASSERT_TRUE(probe->Bind(kLoopback, error));
    address = probe->LocalAddress();
  }
  LobbyUser first(kAlice, "Alice", address, true);
  first.client.Poll();
  EXPECT_EQ(first.client.GetOwnBroker(), nullptr);  // waits for an answer first
  clock.AdvanceMilliseconds(gs::kBrokerAnswerMilliseconds);
  first.client.Poll();
  ASSERT_NE(first.client.GetOwnBroker(), nullptr);
  first.Connect(nullptr);
  ASSERT_TRUE(first.client.IsConnected());

  LobbyUser second(kBob, "Bob", address, true);
  second.Connect(nullptr);
  ASSERT_TRUE(second.client.IsConnected());
  EXPECT_EQ(second.client.GetOwnBroker(), nullptr);
  second.client.Lookup(kAlice);
  // The broker serves on its own thread, and its answer to the clock ask
  // the client sends once welcomed may come first.
  for (int i = 0; i < 4 && gs::GetKnownUserName(kAlice).empty(); ++i) second.Answered();
  EXPECT_EQ(gs::GetKnownUserName(kAlice), "Alice");

  ASSERT_TRUE(second.peers.Send(kAlice, "\x0c\0\0\0hello!!!", 12, gs::kSendReliable, 1));
  ASSERT_TRUE(first.peers.WaitReadable(5000));
  char text[16] = {};
  uint32_t size = 0;
  uint64_t sender = 0;
  ASSERT_TRUE(first.peers.Read(text, sizeof text, &size, &sender, 1));
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(sender, kBob);
  EXPECT_STREQ(text + 4, "hello!!!");
}

// ---------------------------------------------------------------------------
// Lobbies.

const uint64_t kCarol = gs::MakeUserId(803);

// Collects call results and notices of the lobby calls.
struct LobbyCalls {
  struct Done {
    uint64_t call = 0;
    bool ioFailure = false;
    std::vector<uint8_t> bytes;
  };
  std::vector<Done> done;
  std::vector<gs::Notice> notices;

  uint64_t Watch(uint64_t call, int32_t id) {
    if (call != 0)
      gs::RegisterCallResult(
          call, id,
          [](void* self, uint64_t c, const void* data, uint32_t size, bool io) {
            const uint8_t* b = static_cast<const uint8_t*>(data);
            static_cast<LobbyCalls*>(self)->done.push_back({c, io, std::vector<uint8_t>(b, b + size)});
          },
          this);
    return call;
  }
  template <class T>
  bool Result(uint64_t call, T* out) const {
    for (const Done& d : done) {
      if (d.call != call || d.ioFailure || d.bytes.size() != sizeof(T)) continue;
      std::memcpy(out, d.bytes.data(), sizeof(T));
      return true;
    }
    return false;
  }
  std::vector<gs::Notice> For(uint64_t receiver, gs::NoticeKind kind) const {
    std::vector<gs::Notice> out;
    for (const gs::Notice& n : notices)
      if (n.receiver == receiver && n.kind == kind) out.push_back(n);
    return out;
  }
};

class BrokerLobbyTest : public LobbyTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(broker_.Open(kLoopback, error)) << error;
    for (gs::NoticeKind kind : {gs::NoticeKind::kLobbyMemberChanged, gs::NoticeKind::kLobbyDataUpdated}) {
      handles_.push_back(gs::RegisterNoticeCallback(
          kind, [](void* out, const gs::Notice& n) { static_cast<LobbyCalls*>(out)->notices.push_back(n); }, &calls_));
    }
  }
  void TearDown() override {
    users_.clear();
    LobbyTest::TearDown();
  }
  gs::LobbyClient& Add(uint64_t id, const char* name) {
    users_.push_back(std::make_unique<LobbyUser>(id, name, broker_.LocalAddress(), false));
    users_.back()->Connect(&broker_);
    EXPECT_TRUE(users_.back()->client.IsConnected());
    return users_.back()->client;
  }
  // The broker handles what was sent; every user reads its answers and the
  // notices and call results are delivered.
  void Exchange() {
    broker_.Poll();
    for (auto& u : users_) u->client.Poll();
    gs::RunCallbacks();
  }
  uint64_t Create(gs::LobbyClient& owner, int32_t type, int32_t limit) {
    const uint64_t call = calls_.Watch(owner.CreateLobby(type, limit), gs::kCallLobbyCreated);
    Exchange();
    gs::LobbyCreatedResult created;
    EXPECT_TRUE(calls_.Result(call, &created));
    EXPECT_EQ(created.result, gs::kResultOk);
    return created.lobby;
  }
  uint32_t Join(gs::LobbyClient& user, uint64_t lobby) {
    const uint64_t call = calls_.Watch(user.JoinLobby(lobby), gs::kCallLobbyEnter);
    Exchange();
    gs::LobbyEnterResult entered;
    EXPECT_TRUE(calls_.Result(call, &entered));
    return entered.response;
  }

  os::FakeClock clock_{1000000};
  gs::LobbyBroker broker_;
  std::vector<std::unique_ptr<LobbyUser>> users_;
  LobbyCalls calls_;
};

TEST_F(BrokerLobbyTest, EnterResponsesAndTheEnteredNotice) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  gs::LobbyClient& carol = Add(kCarol, "Carol");
  const uint64_t open = Create(alice, gs::kLobbyPublic, 2);
  const uint64_t closed = Create(alice, gs::kLobbyPublic, 4);
  ASSERT_TRUE(alice.SetLobbyJoinable(closed, false));
  Exchange();
  ASSERT_TRUE(gs::IsValidId(open));
  EXPECT_NE(open, closed);
  EXPECT_EQ(alice.GetLobbyOwner(open), kAlice);

  struct Row {
    const char* name;
    gs::LobbyClient* user;
    uint64_t lobby;
    uint32_t response;
    int32_t members;  // of the open lobby afterwards, as its owner sees it
  };
  const Row rows[] = {
      {"a free place", &bob, open, gs::kLobbyEnterSuccess, 2},
      {"a member entering again", &bob, open, gs::kLobbyEnterSuccess, 2},
      {"full", &carol, open, gs::kLobbyEnterFull, 2},
      {"not joinable", &carol, closed, gs::kLobbyEnterNotAllowed, 2},
      {"no such lobby", &carol, gs::MakeLobbyId(999), gs::kLobbyEnterMissing, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Join(*row.user, row.lobby), row.response);
    EXPECT_EQ(alice.GetNumLobbyMembers(open), row.members);
  }
  // The joiner reads the lobby as the owner left it; the owner heard of the
  // one entry once.
  EXPECT_EQ(bob.GetLobbyOwner(open), kAlice);
  EXPECT_EQ(bob.GetLobbyMemberLimit(open), 2);
  EXPECT_EQ(bob.GetLobbyMemberByIndex(open, 1), kBob);
  const auto entered = calls_.For(kAlice, gs::NoticeKind::kLobbyMemberChanged);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].lobbyId, open);
  EXPECT_EQ(entered[0].friendId, kBob);
  EXPECT_EQ(entered[0].stateChange, gs::kMemberEntered);
  EXPECT_EQ(carol.GetNumLobbyMembers(open), 0);  // never in it
}

TEST_F(BrokerLobbyTest, OnlyTheOwnerWritesDataAndSettings) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  const uint64_t lobby = Create(alice, gs::kLobbyPublic, 2);
  ASSERT_EQ(Join(bob, lobby), gs::kLobbyEnterSuccess);

  EXPECT_TRUE(alice.SetLobbyData(lobby, "1001", "Alice's room"));
  EXPECT_TRUE(alice.SetLobbyData(lobby, "0", "7"));
  EXPECT_TRUE(alice.SetLobbyMemberLimit(lobby, 200));            // cut to the most a lobby holds
  EXPECT_EQ(alice.GetLobbyData(lobby, "1001"), "Alice's room");  // at once on the owner
  EXPECT_FALSE(bob.SetLobbyData(lobby, "0", "8"));
  EXPECT_FALSE(bob.SetLobbyJoinable(lobby, false));
  EXPECT_FALSE(alice.SetLobbyData(lobby, "", "x"));
  EXPECT_FALSE(alice.SetLobbyData(lobby, std::string(33, 'k').c_str(), "x"));
  EXPECT_FALSE(alice.SetLobbyData(lobby, "1002", std::string(129, 'v').c_str()));
  Exchange();
  EXPECT_EQ(bob.GetLobbyData(lobby, "1001"), "Alice's room");
  EXPECT_EQ(bob.GetLobbyData(lobby, "0"), "7");
  EXPECT_EQ(bob.GetLobbyData(lobby, "9"), "");
  EXPECT_EQ(bob.GetLobbyMemberLimit(lobby), static_cast<int32_t>(gs::kMaxLobbyMembers));
  ASSERT_EQ(bob.GetLobbyDataCount(lobby), 2);
  char key[8];
  char value[5];
  ASSERT_TRUE(bob.GetLobbyDataByIndex(lobby, 0, key, sizeof key, value, sizeof value));
  EXPECT_STREQ(key, "1001");
  EXPECT_STREQ(value, "Alic");  // cut to the buffer with its terminator
  EXPECT_FALSE(bob.GetLobbyDataByIndex(lobby, 2, key, sizeof key, value, sizeof value));

  // The owner hands the lobby over: now Bob writes and Alice cannot.
  ASSERT_TRUE(alice.SetLobbyOwner(lobby, kBob));
  EXPECT_FALSE(alice.SetLobbyOwner(lobby, kCarol));
  Exchange();
  EXPECT_EQ(bob.GetLobbyOwner(lobby), kBob);
  EXPECT_TRUE(bob.SetLobbyData(lobby, "0", "8"));
  EXPECT_FALSE(alice.SetLobbyData(lobby, "0", "9"));
  Exchange();
  EXPECT_EQ(alice.GetLobbyData(lobby, "0"), "8");
  gs::LobbySnapshot kept;
  ASSERT_TRUE(broker_.GetLobby(lobby, &kept));
  EXPECT_EQ(*kept.Find("0"), "8");
  EXPECT_EQ(kept.owner, kBob);
}

// A user's rich presence reaches the broker, which keeps it per user; an
// empty value removes the key, pairs past the limits are refused.
TEST_F(BrokerLobbyTest, RichPresenceIsKeptByTheBrokerPerUser) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  EXPECT_TRUE(alice.SetRichPresence("status", "In the menus"));
  EXPECT_TRUE(bob.SetRichPresence("status", "In a battle"));
  EXPECT_FALSE(alice.SetRichPresence("", "x"));
  EXPECT_FALSE(alice.SetRichPresence(std::string(65, 'k'), "x"));
  EXPECT_FALSE(alice.SetRichPresence("status", std::string(256, 'v')));
  Exchange();
  EXPECT_EQ(broker_.GetUserPresence(kAlice, "status"), "In the menus");
  EXPECT_EQ(broker_.GetUserPresence(kBob, "status"), "In a battle");
  EXPECT_TRUE(alice.SetRichPresence("status", ""));
  Exchange();
  EXPECT_EQ(broker_.GetUserPresence(kAlice, "status"), "");
  EXPECT_EQ(broker_.GetUserPresence(kBob, "status"), "In a battle");
  EXPECT_EQ(broker_.GetUserPresence(kCarol, "status"), "");
}

TEST_F(BrokerLobbyTest, LeavingAndSilentMembersAreAnnouncedAndTheOwnershipMoves) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  gs::LobbyClient& carol = Add(kCarol, "Carol");
  const uint64_t lobby = Create(alice, gs::kLobbyPublic, 4);
  ASSERT_EQ(Join(bob, lobby), gs::kLobbyEnterSuccess);
  ASSERT_EQ(Join(carol, lobby), gs::kLobbyEnterSuccess);
  calls_.notices.clear();

  alice.LeaveLobby(lobby);
  Exchange();
  EXPECT_EQ(alice.GetNumLobbyMembers(lobby), 0);
  for (uint64_t member : {kBob, kCarol}) {
    const auto left = calls_.For(member, gs::NoticeKind::kLobbyMemberChanged);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].friendId, kAlice);
    EXPECT_EQ(left[0].stateChange, gs::kMemberLeft);
  }
  EXPECT_EQ(carol.GetLobbyOwner(lobby), kBob);
  EXPECT_TRUE(calls_.For(kAlice, gs::NoticeKind::kLobbyMemberChanged).empty());

  // Bob goes silent: once the broker forgets him, Carol hears he is gone
  // and owns the lobby.
  calls_.notices.clear();
  clock_.AdvanceMilliseconds(gs::kBrokerForgetMilliseconds - 1000);
  carol.Poll();  // her hello keeps her known
  broker_.Poll();
  clock_.AdvanceMilliseconds(1000);
  Exchange();
  const auto gone = calls_.For(kCarol, gs::NoticeKind::kLobbyMemberChanged);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].friendId, kBob);
  EXPECT_EQ(gone[0].stateChange, gs::kMemberDisconnected);
  EXPECT_EQ(carol.GetLobbyOwner(lobby), kCarol);
  EXPECT_EQ(broker_.LobbyCount(), 1u);
  carol.LeaveLobby(lobby);
  broker_.Poll();
  EXPECT_EQ(broker_.LobbyCount(), 0u);  // the last member ends it
}

TEST_F(BrokerLobbyTest, ListsShowPublicAndInvisibleJoinableLobbiesThroughTheirFilters) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  std::vector<uint64_t> shown;
  // An invisible lobby (a ranked match's) is found by a search like a
  // public one.
  for (int32_t value : {1, 2, 3}) {
    const uint64_t lobby = Create(alice, value == 3 ? gs::kLobbyInvisible : gs::kLobbyPublic, 2);
    alice.SetLobbyData(lobby, "5", std::to_string(value).c_str());
    shown.push_back(lobby);
  }
  Create(alice, gs::kLobbyPublic, 2);  // without key 5
  for (int32_t type : {gs::kLobbyPrivate, gs::kLobbyFriendsOnly}) {
    const uint64_t hidden = Create(alice, type, 2);
    alice.SetLobbyData(hidden, "5", "2");
  }
  const uint64_t closed = Create(alice, gs::kLobbyPublic, 2);
  alice.SetLobbyData(closed, "5", "2");
  alice.SetLobbyJoinable(closed, false);
  Exchange();

  struct Row {
    const char* name;
    int32_t comparison;  // 99: no filter
    int32_t count;       // result-count filter, 0 none
    std::vector<uint64_t> expected;
  };
  const Row rows[] = {
      {"no filter", 99, 0, {shown[0], shown[1], shown[2], shown[2] + 1}},
      {"at most 2", gs::kLobbyAtMost, 0, {shown[0], shown[1]}},
      {"less than 2", gs::kLobbyLess, 0, {shown[0]}},
      {"equal to 2", gs::kLobbyEqual, 0, {shown[1]}},
      {"greater than 2", gs::kLobbyGreater, 0, {shown[2]}},
      {"at least 2", gs::kLobbyAtLeast, 0, {shown[1], shown[2]}},
      {"not 2", gs::kLobbyNotEqual, 0, {shown[0], shown[2]}},
      {"two results at most", 99, 2, {shown[0], shown[1]}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.comparison != 99) bob.AddRequestLobbyListNumericalFilter("5", 2, row.comparison);
    if (row.count != 0) bob.AddRequestLobbyListResultCountFilter(row.count);
    bob.AddRequestLobbyListDistanceFilter(gs::kLobbyDistanceWorldwide);
    const uint64_t call = calls_.Watch(bob.RequestLobbyList(), gs::kCallLobbyList);
    Exchange();
    gs::LobbyListResult listed;
    ASSERT_TRUE(calls_.Result(call, &listed));
    ASSERT_EQ(listed.count, row.expected.size());
    for (uint32_t i = 0; i < listed.count; ++i)
      EXPECT_EQ(bob.GetLobbyByIndex(static_cast<int32_t>(i)), row.expected[i]);
    EXPECT_EQ(bob.GetLobbyByIndex(static_cast<int32_t>(listed.count)), 0u);
  }
  // A listed lobby's data and member counts read on the searcher.
  EXPECT_EQ(bob.GetLobbyData(shown[2], "5"), "3");
  EXPECT_EQ(bob.GetNumLobbyMembers(shown[2]), 1);
  EXPECT_EQ(bob.GetLobbyMemberLimit(shown[2]), 2);
}

TEST_F(BrokerLobbyTest, LobbyDataRequestsAreAnsweredAndUnansweredCallsFail) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  const uint64_t lobby = Create(alice, gs::kLobbyPrivate, 2);
  alice.SetLobbyData(lobby, "1001", "room");
  Exchange();
  gs::SetLobbyClient(&bob);  // the process-wide call goes through Bob
  gs::RequestLobbyData(lobby);
  gs::RequestLobbyData(gs::MakeLobbyId(4242));
  gs::SetLobbyClient(nullptr);
  Exchange();
  const auto answers = calls_.For(kBob, gs::NoticeKind::kLobbyDataUpdated);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].lobbyId, lobby);
  EXPECT_EQ(answers[0].success, 1);
  EXPECT_EQ(bob.GetLobbyData(lobby, "1001"), "room");
  EXPECT_EQ(answers[1].lobbyId, gs::MakeLobbyId(4242));
  EXPECT_EQ(answers[1].success, 0);

  // A broker that stops answering: the calls fail as I/O failures.
  users_.push_back(std::make_unique<LobbyUser>(kCarol, "Carol", gs::NetAddress{0x7F000001u, 9}, false));
  gs::LobbyClient& lost = users_.back()->client;
  const uint64_t call = calls_.Watch(lost.JoinLobby(lobby), gs::kCallLobbyEnter);
  ASSERT_NE(call, 0u);
  clock_.AdvanceMilliseconds(gs::kLobbyCallMilliseconds - 1);
  Exchange();
  EXPECT_TRUE(calls_.done.empty() || calls_.done.back().call != call);
  clock_.AdvanceMilliseconds(1);
  Exchange();
  ASSERT_FALSE(calls_.done.empty());
  EXPECT_EQ(calls_.done.back().call, call);
  EXPECT_TRUE(calls_.done.back().ioFailure);
  EXPECT_EQ(lost.JoinLobby(0), 0u);  // not a lobby id: nothing is sent
}

// A socket that keeps a copy of every datagram it sends and can send any of
// them again from its own address, as a reader of the network would.
class RecordingSocket final : public gs::DatagramSocket {
 public:
  struct Sent {
    gs::NetAddress to;
    std::vector<uint8_t> bytes;
  };
  explicit RecordingSocket(std::vector<Sent>* log) : real_(gs::CreateUdpSocket()), log_(log) {}
  bool Bind(const gs::NetAddress& a, std::string& e) override { return real_->Bind(a, e); }
  gs::NetAddress LocalAddress() const override { return real_->LocalAddress(); }
  bool SendTo(const gs::NetAddress& to, const void* data, size_t size) override {
    const auto* p = static_cast<const uint8_t*>(data);
    log_->push_back({to, std::vector<uint8_t>(p, p + size)});
    return real_->SendTo(to, data, size);
  }
  int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
    return real_->ReceiveFrom(data, capacity, from);
  }
  bool WaitReadable(uint32_t ms) override { return real_->WaitReadable(ms); }

 private:
  std::unique_ptr<gs::DatagramSocket> real_;
  std::vector<Sent>* log_;
};

TEST_F(LobbyTest, AReaderOfEveryDatagramCannotSpeakInAPlayersName) {
  os::FakeClock clock(1000000);
  // The broker's and both players' datagrams are all recorded.
  std::vector<RecordingSocket::Sent> fromBroker, fromAlice, fromBob;
  auto brokerSocket = std::make_unique<RecordingSocket>(&fromBroker);
  RecordingSocket* brokerSide = brokerSocket.get();
  gs::LobbyBroker broker(std::move(brokerSocket));
  std::string error;
  ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
  auto aliceSocket = std::make_unique<RecordingSocket>(&fromAlice);
  auto bobSocket = std::make_unique<RecordingSocket>(&fromBob);
  RecordingSocket* aliceSide = aliceSocket.get();
  RecordingSocket* bobSide = bobSocket.get();
  gs::PeerTransport alicePeers(kAlice), bobPeers(kBob);
  ASSERT_TRUE(alicePeers.Open(kLoopback, error));
  ASSERT_TRUE(bobPeers.Open(kLoopback, error));
  gs::LobbyClient alice(kAlice, "Alice", broker.LocalAddress(), &alicePeers, std::move(aliceSocket));
  gs::LobbyClient bob(kBob, "Bob", broker.LocalAddress(), &bobPeers, std::move(bobSocket));
  alice.SetAutostart(false);
  bob.SetAutostart(false);
  ASSERT_TRUE(alice.Open(error));
  ASSERT_TRUE(bob.Open(error));
  auto exchange = [&]() { broker_speaker::ExchangeRounds(broker, alice, bob); };
  ASSERT_TRUE(broker_speaker::ConnectBoth(broker, alice, bob));

  // The whole session: a lobby, its data, the join, a battle's match.
  LobbyCalls calls;
  const uint64_t create = calls.Watch(alice.CreateLobby(gs::kLobbyPublic, 2), gs::kCallLobbyCreated);
  exchange();
  gs::LobbyCreatedResult created;
  ASSERT_TRUE(calls.Result(create, &created));
  const uint64_t lobby = created.lobby;
  ASSERT_TRUE(alice.SetLobbyData(lobby, "1001", "room"));
  ASSERT_TRUE(alice.SetLobbyData(lobby, gs::kLobbyPasswordKey, "secret"));
  exchange();
  bob.JoinLobby(lobby, "secret");
  exchange();
  alice.StartMatch(lobby);
  bob.StartMatch(lobby);
  exchange();
  ASSERT_NE(alice.GetMatch(lobby), 0u);
  EXPECT_EQ(bob.GetMatch(lobby), alice.GetMatch(lobby));
  ASSERT_TRUE(alicePeers.HasPeerKey(kBob));
  ASSERT_TRUE(bob.SetRichPresence("status", "ready"));
  exchange();

  // Nothing of what went over the wire names a secret: no token, no
  // password, no peer key in clear.
  gs::LobbySnapshot before;
  ASSERT_TRUE(broker.GetLobby(lobby, &before));
  ASSERT_EQ(before.members, (std::vector<uint64_t>{kAlice, kBob}));
  auto contains = [](const std::vector<RecordingSocket::Sent>& log, const std::string& needle) {
    for (const auto& d : log)
      if (std::search(d.bytes.begin(), d.bytes.end(), needle.begin(), needle.end()) != d.bytes.end()) return true;
    return false;
  };
  EXPECT_FALSE(contains(fromAlice, "secret"));
  EXPECT_FALSE(contains(fromBroker, "Alice")) << "names travel sealed";

  // Every recorded datagram again, and each changed in one byte and cut by
  // one, from its own sender's address: the broker and the players accept
  // none of them.
  const auto logs = std::vector<std::pair<RecordingSocket*, std::vector<RecordingSocket::Sent>>>{
      {aliceSide, fromAlice}, {bobSide, fromBob}, {brokerSide, fromBroker}};
  const uint64_t bobsMatch = bob.GetMatch(lobby);
  size_t sealed = 0;
  for (const auto& [side, log] : logs) {
    for (const auto& d : log) {
      if (d.bytes.size() < 7 || d.bytes[6] != 4) {
        side->SendTo(d.to, d.bytes.data(), d.bytes.size());  // opens, cookies, accepts
        continue;
      }
      ++sealed;
      std::vector<uint8_t> changed = d.bytes;
      changed[changed.size() / 2 + 11] ^= 0x40;
      std::vector<uint8_t> cut(d.bytes.begin(), d.bytes.end() - 1);
      const std::vector<uint8_t>* variants[] = {&d.bytes, &changed, &cut};
      for (const std::vector<uint8_t>* bytes : variants) side->SendTo(d.to, bytes->data(), bytes->size());
    }
    exchange();
  }
  exchange();
  const uint64_t refusedAtBroker =
      broker.DropCount(gs::BrokerDrop::kReplayed) + broker.DropCount(gs::BrokerDrop::kBadSeal);
  const uint64_t refusedAtPlayers = alice.DropCount(gs::BrokerDrop::kReplayed) +
                                    alice.DropCount(gs::BrokerDrop::kBadSeal) +
                                    bob.DropCount(gs::BrokerDrop::kReplayed) + bob.DropCount(gs::BrokerDrop::kBadSeal);
  EXPECT_GE(refusedAtBroker + refusedAtPlayers, 3 * sealed);
  gs::LobbySnapshot after;
  ASSERT_TRUE(broker.GetLobby(lobby, &after));
  EXPECT_EQ(after.members, before.members);
  EXPECT_EQ(after.owner, before.owner);
  EXPECT_EQ(after.data, before.data);
  EXPECT_EQ(broker.UserCount(), 2u);
  EXPECT_EQ(broker.LobbyCount(), 1u);
  EXPECT_EQ(bob.GetMatch(lobby), bobsMatch) << "no match answer taken twice";
  // Both players still speak in their sessions.
  ASSERT_TRUE(bob.SetRichPresence("status", "still here"));
  exchange();
  EXPECT_EQ(broker.GetUserPresence(kBob, "status"), "still here");
}

TEST_F(BrokerLobbyTest, ForgedSourcesLeaveNoEntryAndTheTableKeepsRoomForNewcomers) {
  uint8_t key[gs::kBrokerKeySize];
  broker_.GetPublicKey(key);
  const gs::NetAddress to = broker_.LocalAddress();
  // An open without the cookie (what a forged source address can send:
  // the cookie goes to the real owner of the address) is answered and
  // leaves nothing behind.
  broker_speaker::Speaker forger(to, key);
  seal::KeyPair eph;
  ASSERT_TRUE(seal::MakeKeyPair(eph));
  for (int i = 0; i < 100; ++i) {
    std::vector<uint8_t> open = broker_speaker::Speaker::Outer(1, 55);
    std::memcpy(open.data() + 7, eph.open, 32);
    open[39] = static_cast<uint8_t>(i);  // a guessed cookie
    forger.SendDatagram(open);
  }
  broker_.Poll();
  EXPECT_EQ(broker_.SessionCount(), 0u);
  EXPECT_EQ(broker_.UserCount(), 0u);
  EXPECT_GE(broker_.DropCount(gs::BrokerDrop::kBadCookie), 99u);
  // A session that never says its hello is forgotten within seconds.
  broker_speaker::Speaker idler(to, key);
  broker_speaker::Session idle = idler.Open(broker_);
  ASSERT_NE(idle.id, 0u);
  EXPECT_EQ(broker_.SessionCount(), 1u);
  clock_.AdvanceMilliseconds(gs::kUnverifiedMilliseconds);
  broker_.Poll();
  EXPECT_EQ(broker_.SessionCount(), 0u);

  // A held id: a hello without its token, or with a guessed one, is
  // refused; the token (sealed in the welcome) moves it to a new session.
  broker_speaker::Speaker first(to, key), second(to, key);
  const uint64_t kMallory = gs::MakeUserId(880);
  broker_speaker::Session one = first.Open(broker_);
  const gs::BrokerMessage welcome = first.Hello(broker_, one, kMallory);
  ASSERT_EQ(welcome.type, gs::BrokerType::kWelcome);
  EXPECT_EQ(welcome.found, 0);
  broker_speaker::Session two = second.Open(broker_);
  const uint64_t bad = broker_.DropCount(gs::BrokerDrop::kBadToken);
  EXPECT_EQ(second.Hello(broker_, two, kMallory, 0).type, static_cast<gs::BrokerType>(0));
  EXPECT_EQ(second.Hello(broker_, two, kMallory, welcome.token ^ 1).type, static_cast<gs::BrokerType>(0));
  EXPECT_EQ(broker_.DropCount(gs::BrokerDrop::kBadToken), bad + 2);
  const gs::BrokerMessage moved = second.Hello(broker_, two, kMallory, welcome.token);
  ASSERT_EQ(moved.type, gs::BrokerType::kWelcome);
  EXPECT_EQ(moved.found, 1);
  EXPECT_EQ(first.Hello(broker_, one, kMallory).type, static_cast<gs::BrokerType>(0)) << "its old session ended";

  // 64 addresses, each of a block of its own, hold their share of ids and
  // keep them (every id says its hello again): the table keeps room, and a
  // newcomer of another address gets in.
  std::vector<std::unique_ptr<broker_speaker::Speaker>> hosts;
  std::vector<std::pair<broker_speaker::Session, uint64_t>> held;
  const auto make = [&](broker_speaker::Speaker& host, uint64_t id) {
    broker_speaker::Session s = host.Open(broker_);
    const bool welcomed = host.Hello(broker_, s, id, 0, 50).type == gs::BrokerType::kWelcome;
    if (welcomed) held.emplace_back(s, id);
    return welcomed;
  };
  for (uint32_t h = 0; h < 64; ++h) {
    hosts.push_back(std::make_unique<broker_speaker::Speaker>(to, key, 0x7F000001u + ((h + 1) << 8)));
    for (uint32_t i = 0; i < gs::kMaxUsersPerAddress; ++i)
      ASSERT_TRUE(make(*hosts.back(), gs::MakeUserId(20000 + h * 100 + i)));
    clock_.AdvanceMilliseconds(1);
  }
  for (size_t i = 0; i < held.size(); ++i)
    ASSERT_EQ(hosts[i / gs::kMaxUsersPerAddress]->Hello(broker_, held[i].first, held[i].second).type,
              gs::BrokerType::kWelcome);
  EXPECT_LT(broker_.UserCount(), gs::LobbyBroker::kMaxUsers);
  // The share of one address holds, and the share of its block.
  EXPECT_FALSE(make(*hosts.front(), gs::MakeUserId(29999)));
  uint32_t inBlock = gs::kMaxUsersPerAddress;
  for (uint32_t a = 2; a < 2 + gs::kMaxUsersPerBlock / gs::kMaxUsersPerAddress; ++a) {
    broker_speaker::Speaker neighbour(to, key, 0x7F000100u + a);
    for (uint32_t i = 0; i < gs::kMaxUsersPerAddress; ++i)
      inBlock += make(neighbour, gs::MakeUserId(28000 + a * 100 + i));
  }
  EXPECT_EQ(inBlock, gs::kMaxUsersPerBlock);
  broker_speaker::Speaker newcomer(to, key, 0x7F0000F0u);
  broker_speaker::Session fresh = newcomer.Open(broker_);
  EXPECT_EQ(newcomer.Hello(broker_, fresh, kCarol).type, gs::BrokerType::kWelcome);
}

// A sealed datagram of a session sent again with another source (the
// attacker's own session, a forged address) does not move the session: the
// address hears only a small challenge, at most three times what it sent,
// however large the answers it asks for. The session moves once an
// address answers the challenge.
TEST_F(BrokerLobbyTest, ASessionHeardFromANewAddressIsSentOnlyAChallengeThereUntilItAnswers) {
  uint8_t key[gs::kBrokerKeySize];
  broker_.GetPublicKey(key);
  const gs::NetAddress to = broker_.LocalAddress();
  broker_speaker::Speaker mallory(to, key, 0x7F000030u);
  broker_speaker::Session session = mallory.Open(broker_);
  const uint64_t kMallory = gs::MakeUserId(881);
  ASSERT_EQ(mallory.Hello(broker_, session, kMallory).type, gs::BrokerType::kWelcome);
  const auto sealed = [&](gs::BrokerMessage m) {
    m.user = kMallory;
    std::vector<uint8_t> text(gs::kMaxBrokerDatagram);
    text.resize(gs::WriteBrokerMessage(m, text.data(), text.size()));
    return mallory.Sealed(session, text);
  };
  // A lobby whose list answer is large.
  gs::BrokerMessage create;
  create.type = gs::BrokerType::kCreateLobby;
  create.call = 1;
  create.lobbyType = gs::kLobbyPublic;
  create.limit = 2;
  mallory.SendDatagram(sealed(create));
  const gs::BrokerMessage created = mallory.ReceiveMessage(broker_, session);
  ASSERT_EQ(created.type, gs::BrokerType::kLobbyCreated);
  for (int i = 0; i < 20; ++i) {
    gs::BrokerMessage data;
    data.type = gs::BrokerType::kSetLobbyData;
    data.lobby = created.lobby;
    data.key = "k" + std::to_string(i);
    data.text = std::string(100, 'v');
    mallory.SendDatagram(sealed(data));
  }
  broker_.Poll();
  while (!mallory.TryNext().empty()) {
  }
  gs::BrokerMessage hello;
  hello.type = gs::BrokerType::kHello;
  hello.address.port = 4000;
  hello.name = "Mallory";
  gs::BrokerMessage list;
  list.type = gs::BrokerType::kRequestLobbyList;
  list.call = 2;
  // The victim's address receives the hello and 40 list requests sent with
  // its source.
  broker_speaker::Speaker victim(to, key, 0x7F000031u);
  size_t sentBytes = 0;
  std::vector<std::vector<uint8_t>> forged = {sealed(hello)};
  for (int i = 0; i < 40; ++i) forged.push_back(sealed(list));
  for (const auto& d : forged) {
    victim.SendDatagram(d);
    sentBytes += d.size();
  }
  broker_.Poll();
  size_t received = 0, largest = 0;
  std::vector<uint8_t> challenge;
  for (std::vector<uint8_t> in = victim.TryNext(); !in.empty(); in = victim.TryNext()) {
    received += in.size();
    largest = std::max(largest, in.size());
    challenge = in;
  }
  gs::BrokerMessage asked;
  gs::BrokerDrop why;
  const std::vector<uint8_t> text = broker_speaker::Speaker::OpenText(session, challenge);
  ASSERT_TRUE(gs::ParseBrokerMessage(text.data(), text.size(), asked, why));
  ASSERT_EQ(asked.type, gs::BrokerType::kChallenge);
  EXPECT_EQ(largest, 23u + gs::kBrokerHeaderSize + 8 + 16) << "nothing but challenges";
  EXPECT_LE(received, 3 * sentBytes);
  // The session stayed where it was: its own address is still answered in
  // full.
  mallory.SendDatagram(sealed(list));
  const gs::BrokerMessage listed = mallory.ReceiveMessage(broker_, session);
  ASSERT_EQ(listed.type, gs::BrokerType::kLobbyList);
  EXPECT_EQ(listed.lobbies.size(), 1u);
  // An address that answers the challenge is the session's from then on.
  broker_speaker::Speaker moved(to, key, 0x7F000032u);
  moved.SendDatagram(sealed(hello));
  const gs::BrokerMessage fresh = moved.ReceiveMessage(broker_, session);
  ASSERT_EQ(fresh.type, gs::BrokerType::kChallenge);
  gs::BrokerMessage answer;
  answer.type = gs::BrokerType::kChallengeAnswer;
  answer.value = fresh.value ^ 1;
  moved.SendDatagram(sealed(answer));  // a wrong answer moves nothing
  moved.SendDatagram(sealed(list));
  EXPECT_EQ(moved.ReceiveMessage(broker_, session).type, gs::BrokerType::kChallenge);
  answer.value = fresh.value;
  moved.SendDatagram(sealed(answer));
  moved.SendDatagram(sealed(list));
  const gs::BrokerMessage there = moved.ReceiveMessage(broker_, session);
  EXPECT_EQ(there.type, gs::BrokerType::kLobbyList);
  EXPECT_EQ(there.lobbies.size(), 1u);
  mallory.SendDatagram(sealed(list));
  EXPECT_EQ(mallory.ReceiveMessage(broker_, session, 50).type, gs::BrokerType::kChallenge)
      << "the old address is not the session's any more";
}

TEST_F(BrokerLobbyTest, APasswordLobbyShowsOnlyThatItHasOneAndAdmitsOnlyWithIt) {
  const uint64_t kDave = gs::MakeUserId(804);
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  gs::LobbyClient& carol = Add(kCarol, "Carol");
  gs::LobbyClient& dave = Add(kDave, "Dave");
  const uint64_t lobby = Create(alice, gs::kLobbyPublic, 8);
  ASSERT_TRUE(alice.SetLobbyData(lobby, gs::kLobbyPasswordKey, "123456789"));
  ASSERT_TRUE(alice.SetLobbyData(lobby, "8", "0"));
  Exchange();

  struct Filter {
    const char* name;
    int32_t value;
    int32_t comparison;
    uint32_t found;
  };
  const Filter filters[] = {
      {"its password", 123456789, gs::kLobbyEqual, 1},
      {"another password", 123456780, gs::kLobbyEqual, 0},
      {"an ordering", 200000000, gs::kLobbyAtMost, 0},
      {"not equal", 5, gs::kLobbyNotEqual, 0},
  };
  for (const Filter& f : filters) {
    SCOPED_TRACE(f.name);
    bob.AddRequestLobbyListNumericalFilter(gs::kLobbyPasswordKey, f.value, f.comparison);
    const uint64_t call = calls_.Watch(bob.RequestLobbyList(), gs::kCallLobbyList);
    Exchange();
    gs::LobbyListResult listed;
    ASSERT_TRUE(calls_.Result(call, &listed));
    EXPECT_EQ(listed.count, f.found);
  }
  // Listed, the lobby shows that it has a password, and nothing more.
  EXPECT_EQ(bob.GetLobbyDataCount(lobby), 2);
  EXPECT_EQ(bob.GetLobbyData(lobby, gs::kLobbyPasswordKey), "");
  alice.Invite(kDave, lobby);
  Exchange();

  struct Entry {
    const char* name;
    gs::LobbyClient* user;
    const char* password;
    uint32_t response;
  };
  const Entry entries[] = {
      {"no password", &carol, "", gs::kLobbyEnterNotAllowed},
      {"a wrong password", &carol, "123", gs::kLobbyEnterNotAllowed},
      {"invited by the owner", &dave, "", gs::kLobbyEnterSuccess},
      {"the password", &bob, "123456789", gs::kLobbyEnterSuccess},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    const uint64_t call = calls_.Watch(e.user->JoinLobby(lobby, e.password), gs::kCallLobbyEnter);
    Exchange();
    gs::LobbyEnterResult entered;
    ASSERT_TRUE(calls_.Result(call, &entered));
    EXPECT_EQ(entered.response, e.response);
  }
  EXPECT_EQ(alice.GetNumLobbyMembers(lobby), 3);
  // The members read no password either; the owner keeps its own.
  for (gs::LobbyClient* member : {&bob, &dave}) EXPECT_EQ(member->GetLobbyData(lobby, gs::kLobbyPasswordKey), "");
  EXPECT_EQ(alice.GetLobbyData(lobby, gs::kLobbyPasswordKey), "123456789");
  // Written empty, the password goes and anybody may enter.
  ASSERT_TRUE(alice.SetLobbyData(lobby, gs::kLobbyPasswordKey, ""));
  Exchange();
  const uint64_t call = calls_.Watch(carol.JoinLobby(lobby), gs::kCallLobbyEnter);
  Exchange();
  gs::LobbyEnterResult entered;
  ASSERT_TRUE(calls_.Result(call, &entered));
  EXPECT_EQ(entered.response, gs::kLobbyEnterSuccess);
}

// Guesses of a lobby's password are slowed: past a few wrong ones of an id,
// or of its address, the next waits, longer with each wrong one, and a join
// in the wait is refused without its password weighed (the right one too).
TEST_F(BrokerLobbyTest, RepeatedWrongLobbyPasswordsAreSlowedPerIdAndPerAddress) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  gs::LobbyClient& carol = Add(kCarol, "Carol");
  const uint64_t lobby = Create(alice, gs::kLobbyPublic, 8);
  ASSERT_TRUE(alice.SetLobbyData(lobby, gs::kLobbyPasswordKey, "4242"));
  Exchange();
  const auto join = [&](gs::LobbyClient& user, const char* password) {
    const uint64_t call = calls_.Watch(user.JoinLobby(lobby, password), gs::kCallLobbyEnter);
    Exchange();
    gs::LobbyEnterResult entered;
    EXPECT_TRUE(calls_.Result(call, &entered));
    return entered.response;
  };
  const uint32_t in = gs::kLobbyEnterSuccess, out = gs::kLobbyEnterNotAllowed;
  const uint64_t wait = gs::kPasswordWaitMilliseconds;
  struct Step {
    const char* what;
    uint64_t after;  // milliseconds on the clock before the join
    gs::LobbyClient* user;
    const char* password;
    uint32_t response;
  } const steps[] = {
      {"a first wrong one", 0, &bob, "1", out},
      {"a second", 0, &bob, "2", out},
      {"the last before the wait", 0, &bob, "3", out},
      {"the right one in the wait", 0, &bob, "4242", out},
      {"another id of the address in its wait", 0, &carol, "4242", out},
      {"the right one just before the wait ends", wait - 1, &bob, "4242", out},
      {"a wrong one after the wait: a longer one", 1, &bob, "5", out},
      {"the right one after the first wait's length", wait, &bob, "4242", out},
      {"the right one after the doubled wait", wait, &bob, "4242", in},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    clock_.AdvanceMilliseconds(step.after);
    EXPECT_EQ(join(*step.user, step.password), step.response);
  }
  // Members and invited users never wait: no password of theirs is weighed.
  EXPECT_EQ(join(bob, "9"), in);
  alice.Invite(kCarol, lobby);
  Exchange();
  EXPECT_EQ(join(carol, ""), in);
  EXPECT_EQ(alice.GetNumLobbyMembers(lobby), 3);
}

// A lobby client whose broker is the test: what the test says as the
// broker is read at once, and the notices it posts are run.
struct ScriptedLobbyClient {
  ScriptedLobbyClient(uint64_t user, const char* name, uint16_t port)
      : at{0x7F000001u, port},
        client(user, name, at, nullptr, std::make_unique<broker_speaker::ScriptedBrokerSocket>(&socket, at)),
        id(user) {
    client.SetAutostart(false);
    client.SetBrokerKey(broker.Key());
    std::string error;
    EXPECT_TRUE(client.Open(error)) << error;
    EXPECT_TRUE(broker_speaker::OpenScriptedSession(client, broker, socket));
  }
  void Say(gs::BrokerMessage m) {
    m.user = id;
    socket.queued.push_back(broker.SealedMessage(m));
    client.Poll();
    gs::RunCallbacks();
  }
  void Welcome(int found) {
    gs::BrokerMessage m;
    m.type = gs::BrokerType::kWelcome;
    m.token = 0x70CE5;
    m.found = static_cast<uint8_t>(found);
    Say(m);
  }
  // The client makes a lobby of its own, which the broker names `lobby`.
  void Create(uint64_t lobby, int32_t limit) {
    gs::BrokerMessage created;
    created.type = gs::BrokerType::kLobbyCreated;
    created.call = client.CreateLobby(gs::kLobbyPublic, limit);
    created.result = gs::kResultOk;
    created.lobby = lobby;
    Say(created);
  }

  gs::NetAddress at;
  broker_speaker::BrokerEnd broker;
  broker_speaker::ScriptedBrokerSocket::Shared socket;
  gs::LobbyClient client;
  uint64_t id;
};

// The broker tells a lobby's members of a change once, and through a lossy
// link that word may be lost; the lobby state it sends after each change
// shows the same. A member that enters or leaves is told once, by
// whichever comes first: a host never told of its guest's entry would
// never read that guest's messages.
TEST_F(LobbyTest, EachMemberThatEntersOrLeavesIsToldOnceThoughItsChangeWasLost) {
  ScriptedLobbyClient alice(kAlice, "Alice", 27998);
  std::vector<std::pair<uint64_t, uint32_t>> told;
  handles_.push_back(gs::RegisterNoticeCallback(
      gs::NoticeKind::kLobbyMemberChanged,
      [](void* user, const gs::Notice& n) {
        static_cast<std::vector<std::pair<uint64_t, uint32_t>>*>(user)->push_back({n.friendId, n.stateChange});
      },
      &told));
  alice.Welcome(0);
  ASSERT_TRUE(alice.client.IsConnected());
  const uint64_t lobby = gs::MakeLobbyId(7);
  alice.Create(lobby, 4);
  ASSERT_EQ(alice.client.GetNumLobbyMembers(lobby), 1);

  const auto state = [&](std::vector<uint64_t> members) {
    gs::BrokerMessage m;
    m.type = gs::BrokerType::kLobbyState;
    m.snapshot.lobby = lobby;
    m.snapshot.owner = kAlice;
    m.snapshot.limit = 4;
    m.snapshot.members = std::move(members);
    return m;
  };
  const auto change = [&](uint64_t member, uint32_t bits) {
    gs::BrokerMessage m;
    m.type = gs::BrokerType::kMemberChange;
    m.lobby = lobby;
    m.target = member;
    m.value = member;
    m.result = static_cast<int32_t>(bits);
    return m;
  };
  struct Row {
    const char* what;
    std::vector<gs::BrokerMessage> said;
    std::vector<std::pair<uint64_t, uint32_t>> told;
  } const rows[] = {
      {"Bob's entry lost: its state tells it", {state({kAlice, kBob})}, {{kBob, gs::kMemberEntered}}},
      {"the entry coming after all tells nothing more", {change(kBob, gs::kMemberEntered)}, {}},
      {"Bob leaves, then its state", {change(kBob, gs::kMemberLeft), state({kAlice})}, {{kBob, gs::kMemberLeft}}},
      {"Carol enters, then its state",
       {change(kCarol, gs::kMemberEntered), state({kAlice, kCarol})},
       {{kCarol, gs::kMemberEntered}}},
      {"Carol's leave lost and Bob's entry lost",
       {state({kAlice, kBob})},
       {{kCarol, gs::kMemberLeft}, {kBob, gs::kMemberEntered}}},
      {"a leave of someone never in the lobby", {change(kCarol, gs::kMemberDisconnected)}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    told.clear();
    for (const gs::BrokerMessage& m : row.said) alice.Say(m);
    EXPECT_EQ(told, row.told);
  }
  EXPECT_EQ(alice.client.GetNumLobbyMembers(lobby), 2);
}

// A client that heard no welcome for ten seconds opens a new session, but
// keeps its lobbies and the match its battle reports until the broker's
// welcome says whether it still holds the user: a machine that stalled, or
// a link that held the welcomes back, missed the answers of a broker that
// heard every hello. With no broker answering at all they go after 30 s.
TEST_F(LobbyTest, ALateBrokerIsAskedWhetherItStillHoldsTheLobbiesBeforeTheyAreGivenUp) {
  struct Row {
    const char* what;
    int found;  // the new session's welcome: 1 holds the user, 0 forgot it, -1 none
    bool kept;
  } const rows[] = {
      {"the broker still holds the user", 1, true},
      {"the broker forgot the user", 0, false},
      {"no broker answers", -1, false},
  };
  const uint64_t lobby = gs::MakeLobbyId(8);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    os::FakeClock clock(5000000);
    ScriptedLobbyClient alice(kAlice, "Alice", 27997);
    gs::LobbyClient& client = alice.client;
    std::vector<gs::Notice> gone;
    const int handle = gs::RegisterNoticeCallback(
        gs::NoticeKind::kLobbyMemberChanged,
        [](void* user, const gs::Notice& n) { static_cast<std::vector<gs::Notice>*>(user)->push_back(n); }, &gone);
    alice.Welcome(0);
    ASSERT_TRUE(client.IsConnected());
    alice.Create(lobby, 2);
    client.StartMatch(lobby);
    gs::BrokerMessage match;
    match.type = gs::BrokerType::kMatch;
    for (const auto& sent : alice.socket.sent) {
      const gs::BrokerMessage m = alice.broker.Message(sent);
      if (m.type == gs::BrokerType::kStartMatch) match.call = m.call;
    }
    match.lobby = lobby;
    match.value = 0xA7C4;
    match.target = kBob;
    alice.Say(match);
    ASSERT_EQ(client.GetMatch(lobby), 0xA7C4u);
    alice.socket.sent.clear();

    // Ten seconds of hellos without a welcome: a new session is opened, and
    // nothing is lost yet.
    for (int i = 0; i < 5; ++i) {
      clock.AdvanceMilliseconds(gs::kBrokerHelloMilliseconds);
      client.Poll();
    }
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.GetMatch(lobby), 0xA7C4u);
    EXPECT_TRUE(gone.empty());
    if (row.found >= 0) {
      ASSERT_TRUE(broker_speaker::OpenScriptedSession(client, alice.broker, alice.socket));
      alice.Welcome(row.found);
      EXPECT_TRUE(client.IsConnected());
    } else {
      for (int i = 0; i < 9; ++i) {
        clock.AdvanceMilliseconds(gs::kBrokerHelloMilliseconds);
        client.Poll();
      }
      gs::RunCallbacks();
      EXPECT_TRUE(gone.empty()) << "28 s without a welcome";
      clock.AdvanceMilliseconds(gs::kBrokerHelloMilliseconds);
      client.Poll();
      gs::RunCallbacks();
    }
    EXPECT_EQ(client.GetMatch(lobby), row.kept ? 0xA7C4u : 0u);
    EXPECT_EQ(client.GetNumLobbyMembers(lobby), row.kept ? 1 : 0);
    ASSERT_EQ(gone.size(), row.kept ? 0u : 1u);
    if (!row.kept) {
      EXPECT_EQ(gone[0].friendId, kAlice);
      EXPECT_EQ(gone[0].stateChange, gs::kMemberDisconnected);
    }
    gs::UnregisterNoticeCallback(handle);
  }
}

TEST(BrokerMessages, LobbyMessagesRoundTripAndDamagedOnesAreRefused) {
  gs::BrokerMessage state;
  state.type = gs::BrokerType::kLobbyState;
  state.user = kBob;
  state.snapshot.lobby = gs::MakeLobbyId(3);
  state.snapshot.owner = kAlice;
  state.snapshot.limit = 2;
  state.snapshot.members = {kAlice, kBob};
  state.snapshot.data = {{"1001", "room"}, {"0", "12"}};
  gs::BrokerMessage list;
  list.type = gs::BrokerType::kRequestLobbyList;
  list.user = kBob;
  list.call = 9;
  list.limit = 8;
  list.distance = gs::kLobbyDistanceWorldwide;
  list.filters = {{"8", 1, gs::kLobbyNotEqual}};
  std::vector<uint8_t> bytes(gs::kMaxBrokerDatagram);
  for (const gs::BrokerMessage& m : {state, list}) {
    bytes.resize(gs::kMaxBrokerDatagram);
    bytes.resize(gs::WriteBrokerMessage(m, bytes.data(), bytes.size()));
    gs::BrokerMessage back;
    gs::BrokerDrop reason;
    ASSERT_TRUE(gs::ParseBrokerMessage(bytes.data(), bytes.size(), back, reason));
    EXPECT_EQ(back.snapshot.members, m.snapshot.members);
    EXPECT_EQ(back.snapshot.data, m.snapshot.data);
    EXPECT_EQ(back.filters.size(), m.filters.size());
  }
  auto encode = [&](const gs::BrokerMessage& m) {
    std::vector<uint8_t> b(gs::kMaxBrokerDatagram);
    b.resize(gs::WriteBrokerMessage(m, b.data(), b.size()));
    return b;
  };
  auto with = [&](const gs::BrokerMessage& m, size_t at, uint8_t value) {
    auto b = encode(m);
    b[at] = value;
    return b;
  };
  // State offsets: snapshot at 24 {lobby 24, owner 32, limit 40, type 42,
  // joinable 43, members 44, ids 46.., pair count 62, first key length 63}.
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    gs::BrokerDrop reason;
  };
  std::vector<Row> rows;
  rows.push_back({"members above the limit", with(state, 44, 3), gs::BrokerDrop::kBadField});
  rows.push_back({"limit above the most", with(state, 40, 65), gs::BrokerDrop::kBadField});
  rows.push_back({"unknown lobby type", with(state, 42, 4), gs::BrokerDrop::kBadField});
  rows.push_back({"not a lobby id", with(state, 30, 0x10), gs::BrokerDrop::kInvalidLobby});
  rows.push_back({"a member that is no user", with(state, 53, 0), gs::BrokerDrop::kInvalidUser});
  rows.push_back({"too many pairs", with(state, 62, 49), gs::BrokerDrop::kBadField});
  rows.push_back({"pair past the message", with(state, 62, 3), gs::BrokerDrop::kTruncated});
  rows.push_back({"empty key", with(state, 63, 0), gs::BrokerDrop::kBadLength});
  rows.push_back({"key above 32 bytes", with(state, 63, 33), gs::BrokerDrop::kBadLength});
  rows.push_back({"cut inside the members",
                  [&] {
                    auto b = encode(state);
                    b.resize(48);
                    return b;
                  }(),
                  gs::BrokerDrop::kTruncated});
  // List request: call 24, most 32, distance 34, filter count 35, key
  // length 36, key 37, value 38, comparison 42.
  rows.push_back({"unknown distance", with(list, 34, 4), gs::BrokerDrop::kBadField});
  rows.push_back({"unknown comparison", with(list, 42, 4), gs::BrokerDrop::kBadField});
  rows.push_back({"too many filters", with(list, 35, 17), gs::BrokerDrop::kBadField});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    gs::BrokerMessage out;
    gs::BrokerDrop reason = gs::BrokerDrop::kCount;
    EXPECT_FALSE(gs::ParseBrokerMessage(row.bytes.data(), row.bytes.size(), out, reason));
    EXPECT_EQ(reason, row.reason);
  }
  state.snapshot.data.push_back({"", "x"});
  EXPECT_TRUE(encode(state).empty());  // the writer refuses what the reader would
}

// ---------------------------------------------------------------------------
// Whoever reads the traffic or floods the broker keeps nobody off it.

// The datagrams of one kind (the outer kind byte) in a log.
std::vector<std::vector<uint8_t>> OfKind(const std::vector<RecordingSocket::Sent>& log, uint8_t kind) {
  std::vector<std::vector<uint8_t>> out;
  for (const auto& d : log)
    if (d.bytes.size() > 6 && d.bytes[6] == kind) out.push_back(d.bytes);
  return out;
}

// The client's public key travels in clear in its open. A reader that opens
// the same key from its own address, again every 20 ms, holds a session of
// its own that it can never use: the owner is in on its first round trip,
// and the squatter's session ends when the owner proves the key.
TEST_F(LobbyTest, AnOpenOfSomebodysKeyFromAnotherAddressDoesNotKeepItsOwnerOut) {
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
  uint8_t key[gs::kBrokerKeySize];
  broker.GetPublicKey(key);
  std::vector<RecordingSocket::Sent> fromVictim;
  gs::PeerTransport peers(kAlice);
  ASSERT_TRUE(peers.Open(kLoopback, error));
  gs::LobbyClient victim(kAlice, "Alice", broker.LocalAddress(), &peers,
                         std::make_unique<RecordingSocket>(&fromVictim));
  victim.SetAutostart(false);
  ASSERT_TRUE(victim.Open(error));  // its first open
  broker_speaker::Speaker squatter(broker.LocalAddress(), key, 0x7F000002u);
  std::vector<uint8_t> open = OfKind(fromVictim, 1).at(0);
  // The squatter's own cookie for the victim's key, then its open every
  // 20 ms while the victim opens.
  squatter.SendDatagram(open);
  const std::vector<uint8_t> cookie = squatter.Next(broker);
  ASSERT_EQ(cookie.size(), broker_speaker::kOpenBytes);
  std::memcpy(open.data() + 39, cookie.data() + 39, 16);
  squatter.SendDatagram(open);
  ASSERT_EQ(squatter.Next(broker).size(), broker_speaker::kAcceptBytes) << "the squatter holds a session";
  for (int i = 0; i < 12 && !victim.IsConnected(); ++i) {
    squatter.SendDatagram(open);
    broker.Poll();
    if (victim.WaitReadable(20)) victim.Poll();
    clock.AdvanceMilliseconds(20);
  }
  ASSERT_TRUE(victim.IsConnected());
  EXPECT_EQ(OfKind(fromVictim, 1).size(), 2u) << "in on its first round trip: no open sent again";
  EXPECT_EQ(broker.SessionCount(), 1u) << "the squatter's session ended";
  EXPECT_EQ(broker.UserCount(), 1u);
  // Its opens from then on change nothing and are not answered.
  while (!squatter.TryNext().empty()) {
  }
  for (int i = 0; i < 4; ++i) {
    squatter.SendDatagram(open);
    broker.Poll();
  }
  EXPECT_EQ(broker.SessionCount(), 1u);
  EXPECT_TRUE(squatter.TryNext().empty());
}

// A socket whose reads first give the datagrams a test slipped in, as if
// from the address given: what an attacker sends with a forged source.
class InjectedSocket final : public gs::DatagramSocket {
 public:
  explicit InjectedSocket(std::vector<RecordingSocket::Sent>* log) : real_(log) {}
  bool Bind(const gs::NetAddress& a, std::string& e) override { return real_.Bind(a, e); }
  gs::NetAddress LocalAddress() const override { return real_.LocalAddress(); }
  bool SendTo(const gs::NetAddress& to, const void* data, size_t size) override { return real_.SendTo(to, data, size); }
  int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
    if (injected.empty()) return real_.ReceiveFrom(data, capacity, from);
    RecordingSocket::Sent next = std::move(injected.front());
    injected.pop_front();
    std::memcpy(data, next.bytes.data(), std::min(capacity, next.bytes.size()));
    *from = next.to;
    return static_cast<int64_t>(next.bytes.size());
  }
  bool WaitReadable(uint32_t ms) override { return !injected.empty() || real_.WaitReadable(ms); }
  std::deque<RecordingSocket::Sent> injected;

 private:
  RecordingSocket real_;
};

// A reader of the client's open opens the same key from its own address
// and hands the client the broker's accept of that session, with the
// broker's source address, before the broker's own answer comes. The
// client takes it (it verifies: the broker made it for the client's key),
// and its hello comes to the broker from another address than the
// session's: the broker's challenge and the client's answer move the
// session to the client, which is in one round trip later, on its first
// key.
TEST_F(LobbyTest, AnAcceptForwardedFromAnotherSessionKeepsTheClientOutOneRoundTripAtMost) {
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
  uint8_t key[gs::kBrokerKeySize];
  broker.GetPublicKey(key);
  std::vector<RecordingSocket::Sent> fromVictim;
  auto socket = std::make_unique<InjectedSocket>(&fromVictim);
  InjectedSocket* wire = socket.get();
  gs::PeerTransport peers(kAlice);
  ASSERT_TRUE(peers.Open(kLoopback, error));
  gs::LobbyClient victim(kAlice, "Alice", broker.LocalAddress(), &peers, std::move(socket));
  victim.SetAutostart(false);
  ASSERT_TRUE(victim.Open(error));
  broker_speaker::Speaker squatter(broker.LocalAddress(), key, 0x7F000002u);
  std::vector<uint8_t> open = OfKind(fromVictim, 1).at(0);
  squatter.SendDatagram(open);
  const std::vector<uint8_t> cookie = squatter.Next(broker);
  ASSERT_EQ(cookie.size(), broker_speaker::kOpenBytes);
  std::memcpy(open.data() + 39, cookie.data() + 39, 16);
  squatter.SendDatagram(open);
  const std::vector<uint8_t> accept = squatter.Next(broker);
  ASSERT_EQ(accept.size(), broker_speaker::kAcceptBytes);
  wire->injected.push_back({broker.LocalAddress(), accept});
  // Each round: the broker answers what came, the client reads it.
  int rounds = 0;
  for (; rounds < 8 && !victim.IsConnected(); ++rounds) {
    victim.Poll();
    broker.Poll();
    victim.WaitReadable(200);
    clock.AdvanceMilliseconds(20);
  }
  victim.Poll();
  ASSERT_TRUE(victim.IsConnected());
  // The session taken: hello, challenge, answer and hello, welcome.
  EXPECT_LE(rounds, 3);
  EXPECT_EQ(OfKind(fromVictim, 1).size(), 1u) << "no open again, no fresh key";
  EXPECT_EQ(broker.UserCount(), 1u);
  EXPECT_EQ(broker.SessionCount(), 1u);
  // The squatter's address lost the session: what it sends there is not
  // heeded, and the client keeps speaking.
  ASSERT_TRUE(victim.SetRichPresence("status", "in"));
  broker.Poll();
  EXPECT_EQ(broker.GetUserPresence(kAlice, "status"), "in");
}

// A client whose opening nobody finishes (its open read and raced off the
// wire, or no broker) starts over with a fresh key after a few seconds.
TEST_F(LobbyTest, AnOpeningNotDoneInAFewSecondsStartsOverWithAFreshKey) {
  os::FakeClock clock(1000000);
  broker_speaker::ScriptedBrokerSocket::Shared socket;
  const gs::NetAddress at{0x7F000001u, 27997};
  broker_speaker::BrokerEnd broker;
  gs::LobbyClient client(kAlice, "Alice", at, nullptr,
                         std::make_unique<broker_speaker::ScriptedBrokerSocket>(&socket, at));
  client.SetAutostart(false);
  client.SetBrokerKey(broker.Key());
  std::string error;
  ASSERT_TRUE(client.Open(error));
  std::vector<std::vector<uint8_t>> keys;
  for (uint64_t ms = 0; ms <= 2 * gs::kOpenFreshMilliseconds; ms += gs::kBrokerResendMilliseconds) {
    client.Poll();
    for (const auto& d : socket.sent)
      if (d.size() == broker_speaker::kOpenBytes && d[6] == 1) {
        std::vector<uint8_t> k(d.begin() + 7, d.begin() + 39);
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
      }
    socket.sent.clear();
    clock.AdvanceMilliseconds(gs::kBrokerResendMilliseconds);
  }
  EXPECT_EQ(keys.size(), 3u) << "one key for each few seconds";
}

// A reset carries the session's token, which the broker sealed in its
// accept: a forged one (the session id is in clear) changes nothing, the
// broker's own opens a new session.
TEST_F(LobbyTest, OnlyTheBrokersOwnResetEndsASession) {
  os::FakeClock clock(1000000);
  ScriptedLobbyClient alice(kAlice, "Alice", 27996);
  alice.Welcome(0);
  ASSERT_TRUE(alice.client.IsConnected());
  alice.Create(gs::MakeLobbyId(9), 2);
  const auto opens = [&] {
    size_t n = 0;
    for (const auto& d : alice.socket.sent) n += d.size() == broker_speaker::kOpenBytes && d[6] == 1 ? 1 : 0;
    return n;
  };
  alice.socket.sent.clear();
  std::vector<uint8_t> forged = alice.broker.Reset(false);
  std::vector<uint8_t> shortOne = alice.broker.Reset(true);
  shortOne.resize(15);  // the reset as it was: the session id alone
  for (const auto& bytes : {forged, shortOne}) alice.socket.queued.push_back(bytes);
  alice.client.Poll();
  EXPECT_EQ(opens(), 0u);
  EXPECT_TRUE(alice.client.IsConnected());
  EXPECT_GE(alice.client.DropCount(gs::BrokerDrop::kBadSeal) + alice.client.DropCount(gs::BrokerDrop::kTruncated), 2u);
  // The session still speaks: a message sealed in it is read.
  gs::BrokerMessage state;
  state.type = gs::BrokerType::kLobbyState;
  state.snapshot.lobby = gs::MakeLobbyId(9);
  state.snapshot.owner = kAlice;
  state.snapshot.limit = 2;
  state.snapshot.members = {kAlice, kBob};
  alice.Say(state);
  EXPECT_EQ(alice.client.GetNumLobbyMembers(gs::MakeLobbyId(9)), 2);

  alice.socket.queued.push_back(alice.broker.Reset(true));
  alice.client.Poll();
  EXPECT_EQ(opens(), 1u) << "the broker's reset opens a new session";
}

// A broker restarted with its key file proves its resets: the client opens
// again at once.
TEST_F(LobbyTest, ABrokerRestartedWithItsKeyFileProvesItsReset) {
  os::FakeClock clock(1000000);
  const std::string dir = ::testing::TempDir() + "/qel-reset-" + std::to_string(::getpid());
  ::mkdir(dir.c_str(), 0700);
  const std::string keyFile = dir + "/lobby.key";
  ::unlink(keyFile.c_str());
  std::string error;
  auto broker = std::make_unique<gs::LobbyBroker>();
  ASSERT_TRUE(broker->OpenKey(keyFile, error)) << error;
  ASSERT_TRUE(broker->Open(kLoopback, error)) << error;
  const gs::NetAddress at = broker->LocalAddress();
  LobbyUser user(kAlice, "Alice", at, false);
  user.Connect(broker.get());
  ASSERT_TRUE(user.client.IsConnected());
  broker.reset();
  broker = std::make_unique<gs::LobbyBroker>();
  ASSERT_TRUE(broker->OpenKey(keyFile, error)) << error;
  ASSERT_TRUE(broker->Open(at, error)) << error;
  clock.AdvanceMilliseconds(gs::kBrokerHelloMilliseconds);
  user.client.Poll();  // a hello in the old session
  broker->Poll();      // its reset
  user.Answered();     // a new open at once
  for (int i = 0; i < 8 && broker->UserCount() == 0; ++i) {
    broker->Poll();
    if (user.client.WaitReadable(2000)) user.client.Poll();
  }
  EXPECT_EQ(broker->UserCount(), 1u);
  EXPECT_TRUE(user.client.IsConnected());
  EXPECT_GE(broker->DropCount(gs::BrokerDrop::kBadSeal), 1u) << "a datagram of the old session, its reset";
  ::unlink(keyFile.c_str());
  ::rmdir(dir.c_str());
}

// A cookie holds for the period it was made in and the next; an older one,
// and one made with an all-zero secret before the broker's first renewal,
// are refused (and answered with a fresh cookie).
TEST_F(LobbyTest, AnExpiredOrZeroSecretCookieOpensNoSession) {
  os::FakeClock clock(1000000);  // the first cookie period of the machine's clock
  struct Row {
    const char* what;
    uint64_t wait;  // milliseconds between the cookie and its open
    bool zeroSecret;
    bool accepted;
  } const rows[] = {
      {"an all-zero secret's cookie", 0, true, false},
      {"at once", 0, false, true},
      {"one period later", gs::kCookieMilliseconds, false, true},
      {"two periods later", 2 * gs::kCookieMilliseconds, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    gs::LobbyBroker broker;
    std::string error;
    ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
    uint8_t key[gs::kBrokerKeySize];
    broker.GetPublicKey(key);
    broker_speaker::Speaker speaker(broker.LocalAddress(), key);
    seal::KeyPair eph;
    ASSERT_TRUE(seal::MakeKeyPair(eph));
    std::vector<uint8_t> open = broker_speaker::Speaker::Outer(1, broker_speaker::kOpenBytes);
    std::memcpy(open.data() + 7, eph.open, 32);
    if (row.zeroSecret) {
      uint8_t data[6 + 32], zero[32] = {};
      const gs::NetAddress from = speaker.Address();
      platform::gameservice::wire::Put32(data, from.host);
      platform::gameservice::wire::Put16(data + 4, from.port);
      std::memcpy(data + 6, eph.open, 32);
      ASSERT_TRUE(seal::Mac(zero, 32, data, sizeof data, open.data() + 39, 16));
    } else {
      speaker.SendDatagram(open);
      const std::vector<uint8_t> cookie = speaker.Next(broker);
      ASSERT_EQ(cookie.size(), broker_speaker::kOpenBytes);
      std::memcpy(open.data() + 39, cookie.data() + 39, 16);
    }
    clock.AdvanceMilliseconds(row.wait);
    speaker.SendDatagram(open);
    const std::vector<uint8_t> answer = speaker.Next(broker);
    EXPECT_EQ(answer.size(), row.accepted ? broker_speaker::kAcceptBytes : broker_speaker::kOpenBytes);
    EXPECT_EQ(broker.SessionCount(), row.accepted ? 1u : 0u);
    EXPECT_EQ(broker.DropCount(gs::BrokerDrop::kBadCookie), row.accepted ? 0u : 1u);
  }
}

// Without random bytes nothing is made that others could guess: no cookie
// secret (nobody opens), no peer key (nobody enters a lobby or starts a
// match, rather than play unsigned).
TEST_F(BrokerLobbyTest, WithoutRandomBytesNothingOpensEntersOrStartsUnsigned) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  gs::LobbyClient& bob = Add(kBob, "Bob");
  const uint64_t lobby = Create(alice, gs::kLobbyPublic, 2);
  // A broker that has made no cookie secret yet.
  gs::LobbyBroker fresh;
  std::string error;
  ASSERT_TRUE(fresh.Open(kLoopback, error)) << error;
  struct Restore {
    ~Restore() { gs::SetRandomSourceFailing(false); }
  } restore;

  gs::SetRandomSourceFailing(true);
  EXPECT_EQ(Join(bob, lobby), gs::kLobbyEnterError);
  EXPECT_EQ(alice.GetNumLobbyMembers(lobby), 1);
  EXPECT_FALSE(users_[0]->peers.HasPeerKey(kBob));
  gs::SetRandomSourceFailing(false);
  ASSERT_EQ(Join(bob, lobby), gs::kLobbyEnterSuccess);

  gs::SetRandomSourceFailing(true);
  alice.StartMatch(lobby);
  Exchange();
  EXPECT_EQ(alice.GetMatch(lobby), 0u);

  // A broker whose cookie secrets cannot come, or whose own key could not
  // be made, answers no open, and counts it.
  gs::LobbyBroker keyless;
  ASSERT_TRUE(keyless.Open(kLoopback, error)) << error;
  for (gs::LobbyBroker* broker : {&fresh, &keyless}) {
    uint8_t key[gs::kBrokerKeySize];
    broker_.GetPublicKey(key);
    broker_speaker::Speaker speaker(broker->LocalAddress(), key);
    std::vector<uint8_t> open = broker_speaker::Speaker::Outer(1, broker_speaker::kOpenBytes);
    open[7] = 9;
    speaker.SendDatagram(open);
    broker->Poll();
    EXPECT_TRUE(speaker.TryNext().empty());
    EXPECT_EQ(broker->SessionCount(), 0u);
    EXPECT_EQ(broker->DropCount(gs::BrokerDrop::kNoKey), 1u);
  }
}

// The broker's key file is made new, the owner's alone, and one that others
// may read is refused with a line that says so.
TEST(BrokerKeyFile, IsMadeTheOwnersAloneAndRefusedWhenOthersMayReadIt) {
  const std::string dir = ::testing::TempDir() + "/qel-key-" + std::to_string(::getpid());
  ::mkdir(dir.c_str(), 0700);
  const std::string path = dir + "/lobby.key";
  ::unlink(path.c_str());
  const mode_t mask = ::umask(0);  // a careless umask grants nothing either
  seal::KeyPair made, read;
  std::string error;
  ASSERT_TRUE(seal::LoadOrMakeKeyFile(path, made, error)) << error;
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_TRUE(seal::LoadOrMakeKeyFile(path, read, error)) << error;
  EXPECT_EQ(std::memcmp(made.open, read.open, 32), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  error.clear();
  EXPECT_FALSE(seal::LoadOrMakeKeyFile(path, read, error));
  EXPECT_NE(error.find(path + " is open to others (mode 0644)"), std::string::npos) << error;
  ::unlink(path.c_str());
  ::rmdir(dir.c_str());
}

// The peer key of two members is made new for every match the broker makes
// between them: nothing signed for one battle is heard in the next.
TEST_F(BrokerLobbyTest, EveryMatchOfALobbyHasAPeerKeyOfItsOwn) {
  uint8_t key[gs::kBrokerKeySize];
  broker_.GetPublicKey(key);
  const gs::NetAddress to = broker_.LocalAddress();
  broker_speaker::Speaker alice(to, key), bob(to, key);
  broker_speaker::Session as = alice.Open(broker_), bs = bob.Open(broker_);
  ASSERT_EQ(alice.Hello(broker_, as, kAlice).type, gs::BrokerType::kWelcome);
  ASSERT_EQ(bob.Hello(broker_, bs, kBob).type, gs::BrokerType::kWelcome);
  // Every message of the session waiting now; the peer keys of the user
  // infos among them.
  const auto keysOf = [&](broker_speaker::Speaker& speaker, broker_speaker::Session& session,
                          std::vector<gs::BrokerMessage>* all = nullptr) {
    std::vector<std::string> keys;
    for (std::vector<uint8_t> in = speaker.TryNext(); !in.empty(); in = speaker.TryNext()) {
      const std::vector<uint8_t> text = broker_speaker::Speaker::OpenText(session, in);
      gs::BrokerMessage m;
      gs::BrokerDrop why;
      if (text.empty() || !gs::ParseBrokerMessage(text.data(), text.size(), m, why)) continue;
      if (m.type == gs::BrokerType::kUserInfo && !m.peerKey.empty()) keys.push_back(m.peerKey);
      if (all != nullptr) all->push_back(m);
    }
    return keys;
  };
  gs::BrokerMessage create;
  create.type = gs::BrokerType::kCreateLobby;
  create.user = kAlice;
  create.call = 1;
  create.lobbyType = gs::kLobbyPublic;
  create.limit = 2;
  alice.Send(as, create);
  broker_.Poll();
  std::vector<gs::BrokerMessage> said;
  keysOf(alice, as, &said);
  uint64_t lobby = 0;
  for (const auto& m : said)
    if (m.type == gs::BrokerType::kLobbyCreated) lobby = m.lobby;
  ASSERT_NE(lobby, 0u);
  gs::BrokerMessage join;
  join.type = gs::BrokerType::kJoinLobby;
  join.user = kBob;
  join.call = 2;
  join.lobby = lobby;
  bob.Send(bs, join);
  broker_.Poll();
  std::vector<std::string> keys = keysOf(alice, as);
  ASSERT_EQ(keys.size(), 1u);
  ASSERT_EQ(keysOf(bob, bs), keys) << "both members hear the same key";
  std::vector<uint64_t> matches;
  for (uint64_t call = 10; call < 13; ++call) {
    SCOPED_TRACE(call);
    gs::BrokerMessage start;
    start.type = gs::BrokerType::kStartMatch;
    start.call = call;
    start.lobby = lobby;
    start.user = kAlice;
    alice.Send(as, start);
    start.user = kBob;
    bob.Send(bs, start);
    broker_.Poll();
    std::vector<gs::BrokerMessage> answers, bobAnswers;
    const std::vector<std::string> a = keysOf(alice, as, &answers), b = keysOf(bob, bs, &bobAnswers);
    ASSERT_EQ(a.size(), 1u) << "one key for the match";
    EXPECT_EQ(b, a);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), a[0]), 0) << "a key of its own";
    keys.push_back(a[0]);
    for (const auto& m : answers)
      if (m.type == gs::BrokerType::kMatch) matches.push_back(m.value);
    // Each asker's answer carries the key too (the introduction that brings
    // it is said once and may be lost).
    for (const std::vector<gs::BrokerMessage>* heard : {&answers, &bobAnswers}) {
      int matchAnswers = 0;
      for (const auto& m : *heard)
        if (m.type == gs::BrokerType::kMatch) {
          ++matchAnswers;
          EXPECT_EQ(m.peerKey, a[0]) << "the match's answer carries its key";
        }
      EXPECT_EQ(matchAnswers, 1);
    }
  }
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_NE(matches[0], matches[1]);
  EXPECT_NE(matches[1], matches[2]);
}

// A full table, its ids kept alive and new ones made from many addresses
// all the while, never puts out a player that says its hello every 2 s:
// room comes from ids silent or never heard again, or the newcomer waits.
// An address that makes new ids faster than the table forgets them is
// refused.
TEST_F(BrokerLobbyTest, AChurningFullTableNeverPutsOutAPlayerThatKeepsItsSession) {
  gs::LobbyClient& alice = Add(kAlice, "Alice");
  const uint64_t lobby = Create(alice, gs::kLobbyPublic, 2);
  uint8_t key[gs::kBrokerKeySize];
  broker_.GetPublicKey(key);
  const gs::NetAddress to = broker_.LocalAddress();
  struct Host {
    std::unique_ptr<broker_speaker::Speaker> speaker;
    std::vector<std::pair<broker_speaker::Session, uint64_t>> ids;
  };
  // 256 addresses, four in each of 64 blocks, fill the table; 16 of other
  // blocks make new ids.
  constexpr uint32_t kFilling = 256;
  std::vector<Host> hosts(kFilling + 16);
  uint32_t made = 0;
  // A refused hello is not answered: `wait` bounds the wait for a welcome
  // (the broker answers on this thread, before its Poll returns).
  const auto makeId = [&](Host& h, uint32_t wait = 2000) {
    broker_speaker::Session s = h.speaker->Open(broker_);
    const uint64_t id = gs::MakeUserId(30000 + made++);
    const gs::BrokerMessage answer = h.speaker->Hello(broker_, s, id, 0, wait);
    if (answer.type == gs::BrokerType::kWelcome) h.ids.emplace_back(s, id);
    return answer.type == gs::BrokerType::kWelcome;
  };
  for (uint32_t i = 0; i < hosts.size(); ++i)
    hosts[i].speaker = std::make_unique<broker_speaker::Speaker>(to, key, 0x7F000001u + ((i / 4 + 1) << 8) + i % 4);
  for (uint32_t i = 0; i < kFilling; ++i)
    while (broker_.UserCount() < gs::LobbyBroker::kMaxUsers && hosts[i].ids.size() < gs::kMaxUsersPerAddress)
      ASSERT_TRUE(makeId(hosts[i]));
  ASSERT_EQ(broker_.UserCount(), gs::LobbyBroker::kMaxUsers);
  const uint64_t refused = broker_.DropCount(gs::BrokerDrop::kOverLimit);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    clock_.AdvanceMilliseconds(gs::kBrokerHelloMilliseconds);
    Exchange();  // Alice's hello
    Exchange();  // its welcome
    // The filling addresses keep their ids alive, a batch at a time.
    for (uint32_t i = 0; i < kFilling; ++i) {
      for (auto& [session, id] : hosts[i].ids) {
        gs::BrokerMessage hello;
        hello.type = gs::BrokerType::kHello;
        hello.user = id;
        hello.address.port = 4000;
        hello.name = "Mallory";
        hosts[i].speaker->Send(session, hello);
      }
      broker_.Poll();
      while (!hosts[i].speaker->TryNext().empty()) {
      }
    }
    // The others make new ids.
    for (uint32_t i = kFilling; i < hosts.size(); ++i)
      for (int n = 0; n < 4; ++n) makeId(hosts[i], 0);
    EXPECT_TRUE(alice.IsConnected());
    gs::LobbySnapshot held;
    ASSERT_TRUE(broker_.GetLobby(lobby, &held));
    EXPECT_EQ(held.members, std::vector<uint64_t>{kAlice});
  }
  EXPECT_GT(broker_.DropCount(gs::BrokerDrop::kOverLimit), refused) << "the newcomers waited";
  EXPECT_EQ(alice.GetNumLobbyMembers(lobby), 1);

  // Ids go (a bye frees them at once), but an address makes no more than
  // its share of new ones in the time the table takes to forget them.
  clock_.AdvanceMilliseconds(gs::kBrokerForgetMilliseconds);
  broker_.Poll();
  Host& churner = hosts.back();
  churner.ids.clear();
  uint32_t taken = 0;
  for (uint32_t n = 0; n < gs::kMaxUsersPerAddress + 2; ++n) {
    if (n % 32 == 31) clock_.AdvanceMilliseconds(1000);  // within the first hellos of a second
    if (!makeId(churner)) continue;
    ++taken;
    gs::BrokerMessage bye;
    bye.type = gs::BrokerType::kBye;
    bye.user = churner.ids.back().second;
    churner.speaker->Send(churner.ids.back().first, bye);
    broker_.Poll();
  }
  EXPECT_EQ(taken, gs::kMaxUsersPerAddress);
}

}  // namespace
