#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "os/os.h"

namespace gs = platform::gameservice;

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
  for (const gs::BrokerMessage& m : {hello, info}) {
    const auto bytes = Encode(m);
    gs::BrokerMessage back;
    gs::BrokerDrop reason;
    ASSERT_TRUE(gs::ParseBrokerMessage(bytes.data(), bytes.size(), back, reason));
    EXPECT_EQ(back.user, m.user);
    EXPECT_EQ(back.target, m.target);
    EXPECT_EQ(back.name, "Alice");
    EXPECT_EQ(back.address.port, 4000);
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
  rows.push_back({"shorter than its body", cut(info, 20), gs::BrokerDrop::kTruncated});
  rows.push_back({"bad magic", with(hello, 0, 'X'), gs::BrokerDrop::kBadMagic});
  rows.push_back({"bad version", with(hello, 4, 2), gs::BrokerDrop::kBadVersion});
  rows.push_back({"unknown type", with(hello, 6, 9), gs::BrokerDrop::kUnknownType});
  rows.push_back({"name past the message", with(hello, 18, 6), gs::BrokerDrop::kBadLength});
  rows.push_back({"name above 32 bytes", with(hello, 18, 200), gs::BrokerDrop::kBadLength});
  rows.push_back({"a byte left over",
                  [&] {
                    auto b = Encode(hello);
                    b.push_back(0);
                    return b;
                  }(),
                  gs::BrokerDrop::kBadLength});
  rows.push_back({"invalid sender", with(hello, 15, 0), gs::BrokerDrop::kInvalidUser});
  rows.push_back({"invalid target", with(info, 23, 0), gs::BrokerDrop::kInvalidUser});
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

TEST_F(LobbyTest, BrokerIntroducesUsersAndForwardsInvitations) {
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open(kLoopback, error)) << error;
  const gs::NetAddress address = broker.LocalAddress();
  LobbyUser alice(kAlice, "Alice", address, false);
  LobbyUser bob(kBob, "Bob", address, false);
  broker.Poll();
  alice.Answered();
  bob.Answered();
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
  EXPECT_EQ(broker.DropCount(gs::BrokerDrop::kTruncated), 1u);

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
  first.Answered();
  ASSERT_TRUE(first.client.IsConnected());

  LobbyUser second(kBob, "Bob", address, true);
  second.Answered();
  ASSERT_TRUE(second.client.IsConnected());
  EXPECT_EQ(second.client.GetOwnBroker(), nullptr);
  second.client.Lookup(kAlice);
  second.Answered();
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

}  // namespace
