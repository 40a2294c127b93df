#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetuserid.h"

namespace gs = platform::gameservice;

namespace {

class NetFriendsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gs::SetFriendIds({});
    gs::Shutdown();  // forgets the names and games learnt
  }
};

TEST_F(NetFriendsTest, GetFriendsLooksOnlyAtTheIndexesBelowTheMaximum) {
  std::vector<uint64_t> ids;
  for (uint32_t i = 0; i < 80; ++i) {
    ids.push_back(gs::MakeUserId(1000 + i));
    // Every third friend plays, also past index 50.
    if (i % 3 == 0) gs::SetUserInGame(ids.back(), true);
  }
  ids[4] = 0;  // an invalid id is skipped
  gs::SetFriendIds(ids);

  struct Row {
    const char* name;
    int32_t mode;
    int32_t first;
    int32_t maximum;
    int32_t count;
  };
  const Row rows[] = {
      {"mode 1, first 50", 1, 0, 50, 17},  // 0, 3, ..., 48
      {"mode 0, first 50", 0, 0, 50, 49},
      {"mode 0, 40 to 49", 0, 40, 50, 10},
      {"mode 1, maximum past the count", 1, 0, 200, 27},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetFriendList list(row.mode);
    EXPECT_EQ(list.GetCount(), 80);
    EXPECT_TRUE(list.IsReady());
    std::vector<kxNetUserId> buffer(200);
    int32_t count = -1;
    EXPECT_TRUE(list.GetFriends(buffer.data(), &count, row.first, row.maximum));
    EXPECT_EQ(count, row.count);
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t index = gs::IdAccountNumber(buffer[i].Get()) - 1000;
      EXPECT_GE(index, static_cast<uint32_t>(row.first));
      EXPECT_LT(index, static_cast<uint32_t>(row.maximum));
      if (row.mode == 1) {
        EXPECT_EQ(index % 3, 0u);
      }
    }
  }
  kxNetFriendList list(0);
  kxNetUserId out;
  EXPECT_TRUE(list.GetFriend(79, &out));
  EXPECT_EQ(out.Get(), ids[79]);
  EXPECT_FALSE(list.GetFriend(80, &out));
  EXPECT_FALSE(list.GetFriend(4, &out));
  EXPECT_TRUE(list.GetFriends(nullptr, nullptr, 0, 50));
}

TEST_F(NetFriendsTest, UserNames) {
  const uint64_t friendId = gs::MakeUserId(4242);
  gs::SetKnownUserName(friendId, std::string(40, 'n'));
  struct Row {
    const char* name;
    uint64_t id;
    std::string text;
  };
  const Row rows[] = {
      {"all-zero id", 0, ""},
      {"invalid id", 0x1234, ""},
      {"a name never learnt", gs::MakeUserId(5), ""},
      {"a learnt name", friendId, std::string(40, 'n')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetUserId id;
    id.Set(row.id);
    EXPECT_EQ(id.GetName(), row.text);
    char copy[kxNetUserId::kNameCapacity + 4];
    std::memset(copy, 'x', sizeof copy);
    id.CopyName(copy);
    EXPECT_EQ(std::string(copy), row.text.substr(0, 32));
  }
  kxNetUserId a;
  a.Set(friendId);
  a.bytes[20] = 9;
  kxNetUserId b;
  b.Copy(a);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(b.bytes[20], 0);
  a.Clear();
  for (uint8_t byte : a.bytes) EXPECT_EQ(byte, 0);
  EXPECT_FALSE(a.ShowProfile());  // no platform service running
}

// Names the platform does not know yet are asked of the lobby broker (at
// most once a second per user); an invalid id is never asked about.
TEST_F(NetFriendsTest, UnknownNamesAreAskedOfTheBrokerInvalidIdsNever) {
  auto broker = gs::CreateUdpSocket();
  std::string error;
  ASSERT_TRUE(broker->Bind({0x7F000001u, 0}, error)) << error;
  broker_speaker::BrokerEnd end;
  gs::LobbyClient client(gs::MakeUserId(900), "me", broker->LocalAddress(), nullptr);
  client.SetAutostart(false);
  client.SetBrokerKey(end.Key());
  ASSERT_TRUE(client.Open(error)) << error;
  gs::SetLobbyClient(&client);
  auto lookups = [&] {
    std::vector<uint64_t> targets;
    std::vector<uint8_t> buffer(gs::kMaxBrokerDatagram);
    while (broker->WaitReadable(0)) {
      const int64_t n = broker->ReceiveFrom(buffer.data(), buffer.size(), nullptr);
      if (n <= 0) continue;
      const gs::BrokerMessage m = end.Message({buffer.begin(), buffer.begin() + n});
      if (m.type == gs::BrokerType::kLookup) targets.push_back(m.target);
    }
    return targets;
  };
  // The session's opening, and the hello answered with the welcome and its
  // token.
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(broker->WaitReadable(5000));
    std::vector<uint8_t> in(gs::kMaxBrokerDatagram);
    gs::NetAddress from;
    const int64_t n = broker->ReceiveFrom(in.data(), in.size(), &from);
    ASSERT_GT(n, 0);
    in.resize(static_cast<size_t>(n));
    std::vector<uint8_t> out = end.AnswerOpening(in);
    if (out.empty()) {
      ASSERT_EQ(end.Message(in).type, gs::BrokerType::kHello);
      gs::BrokerMessage welcome;
      welcome.type = gs::BrokerType::kWelcome;
      welcome.user = gs::MakeUserId(900);
      welcome.token = 77;
      out = end.SealedMessage(welcome);
    }
    broker->SendTo(from, out.data(), out.size());
    ASSERT_TRUE(client.WaitReadable(5000));
    client.Poll();
  }
  ASSERT_TRUE(client.IsConnected());
  struct Row {
    const char* name;
    uint64_t id;
    size_t asked;
  };
  const Row rows[] = {
      {"all-zero id", 0, 0},
      {"invalid id", 0x1234, 0},
      {"unknown user", gs::MakeUserId(901), 1},
      {"the same user again at once", gs::MakeUserId(901), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetUserId id;
    id.Set(row.id);
    EXPECT_EQ(id.GetName(), "");
    EXPECT_EQ(lookups().size(), row.asked);
  }
  gs::SetLobbyClient(nullptr);
}

struct RecordingHandler : kxInvitedHandler {
  std::vector<uint64_t> lobbies;
  void OnInvited(uint64_t lobbyId) override { lobbies.push_back(lobbyId); }
};

class InvitedParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxInvitedParam::SetInvitationReady(0);
    kxFramework::Get().invitedParam = &invited;
  }
  void TearDown() override {
    kxFramework::Get().invitedParam = nullptr;
    kxInvitedParam::SetInvitationReady(0);
  }
  kxInvitedParam invited;
  RecordingHandler handler;
};

TEST_F(InvitedParamTest, RequestsWaitUntilInvitationsCanBeActedOn) {
  const uint64_t lobbyA = gs::MakeLobbyId(11);
  const uint64_t lobbyB = gs::MakeLobbyId(12);
  // Without a handler nothing changes.
  invited.RequestJoin(lobbyA);
  EXPECT_EQ(invited.GetRequestedLobby(), 0u);
  EXPECT_EQ(invited.GetPreviousLobby(), 0u);
  EXPECT_EQ(invited.GetPending(), 0);

  invited.SetHandler(&handler);
  invited.RequestJoin(lobbyA);
  EXPECT_EQ(invited.GetPending(), 1);
  EXPECT_EQ(invited.GetRequestedLobby(), lobbyA);
  EXPECT_TRUE(handler.lobbies.empty());

  // A platform request while one is pending is dropped.
  kxFramework::OnSystemEvent(kxFramework::kEventLobbyJoin, static_cast<int64_t>(lobbyB), &kxFramework::Get());
  EXPECT_EQ(invited.GetRequestedLobby(), lobbyA);

  invited.ClearPending();
  kxInvitedParam::SetInvitationReady(1);
  kxFramework::OnSystemEvent(kxFramework::kEventLobbyJoin, static_cast<int64_t>(lobbyB), &kxFramework::Get());
  EXPECT_EQ(handler.lobbies, std::vector<uint64_t>{lobbyB});
  EXPECT_EQ(invited.GetRequestedLobby(), lobbyB);
  EXPECT_EQ(invited.GetPreviousLobby(), lobbyA);
  EXPECT_EQ(invited.GetPending(), 0);
}

TEST_F(InvitedParamTest, LobbyDataStateFollowsThePlatformsAnswer) {
  invited.SetLobby(gs::MakeLobbyId(3));
  EXPECT_EQ(invited.GetPending(), 0);
  invited.RequestLobbyData();
  EXPECT_EQ(invited.GetDataState(), kxInvitedParam::kDataRequested);
  gs::RunCallbacks();
  EXPECT_EQ(invited.GetDataState(), kxInvitedParam::kDataFailed);  // no lobby service answers
  gs::Notice arrived;
  arrived.kind = gs::NoticeKind::kLobbyDataUpdated;
  arrived.lobbyId = gs::MakeLobbyId(99);  // whatever lobby it names
  arrived.success = 1;
  gs::PostNotice(arrived);
  gs::RunCallbacks();
  EXPECT_EQ(invited.GetDataState(), kxInvitedParam::kDataArrived);
}

}  // namespace
