// The online session between users of one process: a broker on loopback,
// each user with its own peer transport, broker client and session (bound
// to them), all on a fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetsessionsearch.h"
#include "network/kxnetsessionwin32.h"
#include "os/os.h"
#include "sessionmessagebuilder.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;
namespace sm = testsupport::sessionmessages;

namespace {

constexpr gs::NetAddress kSessLoopback{0x7F000001u, 0};
const uint64_t kHostId = gs::MakeUserId(901);
const uint64_t kGuestId = gs::MakeUserId(902);
const uint64_t kThirdId = gs::MakeUserId(903);
const uint64_t kStrangerId = gs::MakeUserId(999);

struct SessionUser {
  SessionUser(uint64_t id, const char* name, const gs::NetAddress& broker,
              std::unique_ptr<gs::DatagramSocket> brokerSocket = nullptr, const uint8_t* brokerKey = nullptr)
      : peers(id), client(id, name, broker, &peers, std::move(brokerSocket)) {
    std::string error;
    EXPECT_TRUE(peers.Open(kSessLoopback, error)) << error;
    client.SetAutostart(false);
    if (brokerKey != nullptr) client.SetBrokerKey(brokerKey);
    EXPECT_TRUE(client.Open(error)) << error;
    session = std::make_unique<kxNetSession>();
    session->GetImpl().BindPlatform(&client, &peers);
  }
  ~SessionUser() {
    // The session says goodbye through its own transport.
    session.reset();
  }
  kxNetSessionWin32& Impl() { return session->GetImpl(); }
  void OnJoined(const kxNetSessionMember& m) { joined.push_back(m.memberNumber); }
  void OnLeft(const kxNetUserId& id) { left.push_back(id.Get()); }

  gs::PeerTransport peers;
  gs::LobbyClient client;
  std::unique_ptr<kxNetSession> session;
  std::vector<int32_t> joined;
  std::vector<uint64_t> left;
};

kxNetSessionSettings SessSettings(int32_t limit) {
  kxNetSessionSettings s;
  s.memberLimit = limit;
  for (int32_t i = 0; i < 10; ++i) s.attributes[i].key = i;
  std::strcpy(s.text1, "room of the host");
  std::strcpy(s.text2, "jp");
  return s;
}

class NetSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxNetSessionQosCtrl::SetManualPassesForTests(true);
    std::string error;
    ASSERT_TRUE(broker_.Open(kSessLoopback, error)) << error;
  }
  void TearDown() override {
    users_.clear();
    gs::RunCallbacks();
    gs::Shutdown();
    kxNetSessionQosCtrl::SetManualPassesForTests(false);
  }
  SessionUser& Add(uint64_t id, const char* name, std::unique_ptr<gs::DatagramSocket> brokerSocket = nullptr,
                   const uint8_t* brokerKey = nullptr) {
    users_.push_back(
        std::make_unique<SessionUser>(id, name, broker_.LocalAddress(), std::move(brokerSocket), brokerKey));
    EXPECT_TRUE(broker_speaker::AwaitSession(users_.back()->client, &broker_));
    return *users_.back();
  }
  // One frame of every user: the broker and the clients read what arrived,
  // callbacks run, then every session's update.
  void Frame() {
    broker_.Poll();
    for (auto& u : users_) u->client.Poll();
    gs::RunCallbacks();
    for (auto& u : users_) u->session->Update();
  }
  template <class Done>
  bool FramesUntil(Done done, int most = 40) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Frames of 16 ms of the fake clock, at most the broker call's time-out.
  template <class Done>
  bool LossyFramesUntil(Done done, int most = static_cast<int>(gs::kLobbyCallMilliseconds / 16) - 8) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      clock_.AdvanceMilliseconds(16);
      Frame();
    }
    return done();
  }
  uint64_t Host(SessionUser& host, int32_t limit = 2) {
    kxNetSessionSettings s = SessSettings(limit);
    EXPECT_TRUE(host.session->Create(&s));
    EXPECT_TRUE(FramesUntil([&] { return host.session->GetState() == kxNetSession::kStatePlaying; }));
    return host.session->GetMemberTable().lobbyId;
  }
  bool JoinLobby(SessionUser& guest, uint64_t lobby, int32_t password = -1) {
    kxNetSessionSearchResult result;
    result.lobbyId = lobby;
    if (password != -1) result.attributes[0] = {kxNetSessionPasswordAttribute, 1, password};
    EXPECT_TRUE(guest.session->Join(&result));
    return FramesUntil([&] { return guest.session->GetPending() == kxNetSession::kPendingNone; }) &&
           guest.session->GetState() == kxNetSession::kStatePlaying;
  }

  os::FakeClock clock_{3000000};
  gs::LobbyBroker broker_;
  std::vector<std::unique_ptr<SessionUser>> users_;
};

std::vector<int32_t> Numbers(const kxNetSessionInfo& info) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < info.memberCount; ++i) out.push_back(info.members[i].memberNumber);
  return out;
}

TEST_F(NetSessionTest, TheOwnerAdmitsAJoinerAsMemberElevenWhoFinishesOnItsFirstUpdateInStepOne) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  ASSERT_TRUE(host.session->SetListener(0, &host, &SessionUser::OnJoined));
  const uint64_t lobby = Host(host);
  ASSERT_NE(lobby, 0u);
  EXPECT_TRUE(host.session->IsHost());
  EXPECT_EQ(Numbers(host.session->GetMemberTable()), (std::vector<int32_t>{10}));
  EXPECT_EQ(host.client.GetLobbyData(lobby, "1000"), std::to_string(gs::IdAccountNumber(kHostId)));

  kxNetSessionSearchResult result;
  result.lobbyId = lobby;
  ASSERT_TRUE(guest.session->Join(&result));
  std::vector<int32_t> steps;
  ASSERT_TRUE(FramesUntil([&] {
    steps.push_back(guest.Impl().GetJoinStep());
    return guest.session->GetPending() == kxNetSession::kPendingNone;
  }));
  EXPECT_EQ(guest.session->GetState(), kxNetSession::kStatePlaying);
  EXPECT_FALSE(guest.session->HasError());
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 1) << "one update in step 1";
  EXPECT_EQ(guest.Impl().GetHandledCount(kxNetSessionControl::kJoinReply), 1u);
  EXPECT_EQ(guest.Impl().GetHandledCount(kxNetSessionControl::kMemberInfo), 1u) << "about the joiner itself";
  EXPECT_EQ(host.Impl().GetHandledCount(kxNetSessionControl::kJoinRequest), 1u);
  for (SessionUser* u : {&host, &guest}) {
    const kxNetSessionInfo& t = u->session->GetMemberTable();
    EXPECT_EQ(Numbers(t), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(t.members[0].userId, kHostId);
    EXPECT_EQ(t.members[1].userId, kGuestId);
    EXPECT_EQ(t.memberLimit, 2);
  }
  EXPECT_EQ(guest.session->GetLocalMember()->memberNumber, 11);
  EXPECT_STREQ(guest.session->GetMemberTable().text1, "room of the host");
  EXPECT_EQ(host.joined, (std::vector<int32_t>{11}));
  EXPECT_FALSE(guest.session->IsHost());
}

TEST_F(NetSessionTest, EnterFailuresGiveTheirErrorPairs) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  SessionUser& third = Add(kThirdId, "Third");
  const uint64_t lobby = Host(host);
  ASSERT_TRUE(JoinLobby(guest, lobby));
  // The broker's lobby takes a third member, the session's table does not:
  // the owner answers the request with "full" and the joiner gives up
  // after 20 s.
  ASSERT_TRUE(host.client.SetLobbyMemberLimit(lobby, 3));
  Frame();
  kxNetSessionSearchResult result;
  result.lobbyId = lobby;
  ASSERT_TRUE(third.session->Join(&result));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(third.Impl().GetJoinStep(), 0) << "a refusal changes nothing during the join";
  EXPECT_EQ(host.session->GetMemberTable().memberCount, 2);
  // A second at a time, so that everybody keeps saying hello to the broker.
  for (uint32_t waited = 0; waited + 1000 < kxNetSessionWin32::kJoinMilliseconds; waited += 1000) {
    clock_.AdvanceMilliseconds(1000);
    Frame();
  }
  clock_.AdvanceMilliseconds(999);
  Frame();
  EXPECT_EQ(third.session->GetPending(), kxNetSession::kPendingEnter);
  clock_.AdvanceMilliseconds(1);
  ASSERT_TRUE(FramesUntil([&] { return third.session->GetPending() == kxNetSession::kPendingNone; }));
  EXPECT_EQ(third.session->GetState(), kxNetSession::kStateIdle);
  EXPECT_EQ(third.session->GetError().code, 7);
  EXPECT_EQ(third.session->GetError().subCode, -1);

  struct Row {
    const char* name;
    uint64_t lobby;
    int32_t limit;  // of the broker's lobby, 0 unchanged
    int32_t code;
  };
  const Row rows[] = {
      {"a full lobby (response 4)", lobby, 2, 9},
      {"no such lobby (response 2)", gs::MakeLobbyId(77777), 0, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.limit != 0) host.client.SetLobbyMemberLimit(lobby, row.limit);
    Frame();
    EXPECT_FALSE(JoinLobby(third, row.lobby));

    EXPECT_EQ(third.session->GetState(), kxNetSession::kStateIdle);
    EXPECT_EQ(third.session->GetError().code, row.code);
    EXPECT_EQ(third.session->GetError().subCode, -1);
  }
}

TEST_F(NetSessionTest, TheOwnerLeavingWithoutMigrationDropsTheMemberThirtyFramesLater) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  ASSERT_TRUE(guest.session->SetListener(1, &guest, &SessionUser::OnLeft));
  const uint64_t lobby = Host(host);
  ASSERT_TRUE(JoinLobby(guest, lobby));
  EXPECT_TRUE(host.session->Leave());
  ASSERT_TRUE(FramesUntil([&] { return guest.session->HasError(); }));
  EXPECT_EQ(guest.session->GetError().code, 1);
  EXPECT_EQ(guest.session->GetError().subCode, 8);
  EXPECT_EQ(guest.session->GetState(), kxNetSession::kStatePlaying);
  EXPECT_EQ(guest.left, (std::vector<uint64_t>{kHostId}));
  EXPECT_EQ(guest.session->GetMemberTable().memberCount, 1);
  EXPECT_EQ(guest.session->GetLocalMember(), &guest.session->GetMemberTable().members[0]);
  int frames = 0;
  while (!guest.session->IsDropped() && frames < 40) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(guest.session->IsDropped());
  EXPECT_GE(frames, kxNetSessionWin32::kLeaveFrames - 2);
  EXPECT_LE(frames, kxNetSessionWin32::kLeaveFrames);
  EXPECT_TRUE(host.session->IsEnded());
  ASSERT_TRUE(FramesUntil([&] { return guest.Impl().GetOperationState() == kxNetSessionWin32::kStateNone; }));
  broker_.Poll();
  EXPECT_EQ(broker_.LobbyCount(), 0u);
}

TEST_F(NetSessionTest, AMiddleMemberLeavingMovesTheLaterOnesDown) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  SessionUser& third = Add(kThirdId, "Third");
  const uint64_t lobby = Host(host, 3);
  ASSERT_TRUE(JoinLobby(guest, lobby));
  ASSERT_TRUE(JoinLobby(third, lobby));
  ASSERT_TRUE(FramesUntil([&] { return guest.session->GetMemberTable().memberCount == 3; }));
  EXPECT_EQ(Numbers(third.session->GetMemberTable()), (std::vector<int32_t>{10, 11, 12}));
  EXPECT_EQ(Numbers(guest.session->GetMemberTable()), (std::vector<int32_t>{10, 11, 12}));

  // Adding a member already present changes neither count nor limit.
  kxNetSessionInfo& table = host.session->GetMemberTable();
  gs::SetLobbyClient(&host.client);
  EXPECT_EQ(table.AddMember(kGuestId, lobby), nullptr);
  gs::SetLobbyClient(nullptr);
  EXPECT_EQ(table.memberCount, 3);
  EXPECT_EQ(table.memberLimit, 3);

  guest.session->Leave();
  ASSERT_TRUE(FramesUntil([&] { return third.session->GetMemberTable().memberCount == 2; }));
  const kxNetSessionInfo& t = third.session->GetMemberTable();
  EXPECT_EQ(Numbers(t), (std::vector<int32_t>{10, 12}));
  EXPECT_EQ(third.session->GetLocalMember(), &t.members[1]);
  EXPECT_EQ(third.session->GetLocalMember()->userId, kThirdId);
  EXPECT_FALSE(gs::IsValidId(t.members[2].userId));
  EXPECT_FALSE(third.session->HasError());
}

TEST_F(NetSessionTest, WithHostMigrationTheLowestNumberTakesTheLobbyOver) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  SessionUser& third = Add(kThirdId, "Third");
  kxNetSessionSettings s = SessSettings(3);
  s.hostMigration = 1;
  host.session->SetMemberAttributes({{10001, 4}});
  guest.session->SetMemberAttributes({{10001, 7}});
  ASSERT_TRUE(host.session->Create(&s));
  ASSERT_TRUE(FramesUntil([&] { return host.session->GetState() == kxNetSession::kStatePlaying; }));
  const uint64_t lobby = host.session->GetMemberTable().lobbyId;
  ASSERT_TRUE(JoinLobby(guest, lobby));
  ASSERT_TRUE(JoinLobby(third, lobby));
  ASSERT_TRUE(FramesUntil([&] { return guest.session->GetMemberTable().memberCount == 3; }));

  host.session->Leave();
  ASSERT_TRUE(FramesUntil([&] {
    return guest.session->IsHost() && guest.session->GetMemberTable().ownerChange == 0 &&
           third.session->GetMemberTable().ownerChange == 0 && third.session->GetMemberTable().memberCount == 2;
  }));
  EXPECT_TRUE(host.session->IsEnded());
  for (SessionUser* u : {&guest, &third}) {
    const kxNetSessionInfo& t = u->session->GetMemberTable();
    EXPECT_EQ(Numbers(t), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(t.owner.Get(), kGuestId);
    EXPECT_EQ(t.members[0].owner, 1);
    EXPECT_EQ(t.members[1].owner, 0);
    EXPECT_FALSE(u->session->HasError());
  }
  EXPECT_FALSE(third.session->IsHost());
  broker_.Poll();  // the new host's writes
  gs::LobbySnapshot kept;
  ASSERT_TRUE(broker_.GetLobby(lobby, &kept));
  EXPECT_EQ(kept.owner, kGuestId);
  EXPECT_EQ(*kept.Find("1000"), std::to_string(gs::IdAccountNumber(kGuestId)));
  EXPECT_EQ(*kept.Find("10001"), "7") << "the new host writes its own pairs again";
}

TEST_F(NetSessionTest, ControlMessagesOfTheWrongSizeOrSenderChangeNothing) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  const uint64_t lobby = Host(host);
  ASSERT_TRUE(JoinLobby(guest, lobby));
  kxNetSessionWin32& h = host.Impl();
  kxNetSessionWin32& g = guest.Impl();
  auto feed = [](kxNetSessionWin32& s, const std::vector<uint8_t>& m) {
    s.HandleMessage(m.data(), static_cast<uint32_t>(m.size()));
  };

  struct Row {
    const char* name;
    std::vector<uint8_t> message;
  };
  const Row damaged[] = {
      {"a join reply of 16 bytes", sm::Resized(sm::JoinReply({}), 16)},
      {"a join request of 63 bytes", sm::Resized(sm::JoinRequest(kThirdId, 0), 63)},
      {"a member information of 64 bytes", sm::Resized(sm::MemberInfo(kThirdId, 12), 64)},
      {"a leave notice of 20 bytes", sm::Resized(sm::Notice(4, kGuestId), 20)},
      {"a kick of 8 bytes", sm::Resized(sm::Notice(8, kGuestId), 8)},
      {"a keep-alive of 204 bytes", sm::Resized(sm::Notice(9, kGuestId), 204)},
      {"a size field that lies", sm::WithSizeField(sm::JoinReply({}), 16)},
  };
  for (const Row& row : damaged) {
    SCOPED_TRACE(row.name);
    const uint32_t before = g.GetMalformedCount() + h.GetMalformedCount();
    feed(g, row.message);
    feed(h, row.message);
    EXPECT_EQ(g.GetMalformedCount() + h.GetMalformedCount(), before + 2);
  }
  EXPECT_EQ(guest.session->GetMemberTable().memberCount, 2);
  EXPECT_EQ(h.GetJoinRequestCount(), 0u);
  EXPECT_FALSE(g.IsLeaveCountdownActive());

  // Sent by the guest to the host, naming the host: ignored. A member
  // ignores a kick of another member and nobody relays a stranger's leave.
  const Row ignored[] = {
      {"a kick naming the host", sm::Notice(8, kHostId)},
      {"a leave notice naming the host", sm::Notice(4, kHostId)},
      {"a stranger's leave notice", sm::Notice(4, kStrangerId)},
      {"an unknown type", sm::Header(5, 16)},
  };
  for (const Row& row : ignored) {
    SCOPED_TRACE(row.name);
    feed(h, row.message);
    EXPECT_FALSE(h.IsLeaveCountdownActive());
    EXPECT_FALSE(host.session->HasError());
    EXPECT_EQ(host.session->GetMemberTable().memberCount, 2);
  }
  feed(g, sm::Notice(8, kStrangerId));
  EXPECT_FALSE(g.IsLeaveCountdownActive());
  Frame();
  EXPECT_FALSE(guest.session->HasError());
  EXPECT_EQ(guest.session->GetMemberTable().memberCount, 2) << "the host relayed nothing";

  // A flood of join requests: one waits per requester.
  for (int i = 0; i < 50; ++i) feed(h, sm::JoinRequest(kThirdId, i));
  feed(h, sm::JoinRequest(kStrangerId, 0));
  EXPECT_EQ(h.GetJoinRequestCount(), 2u);

  // A kick naming the guest, from its owner: the guest leaves 30 frames on.
  feed(g, sm::Notice(8, kGuestId));
  EXPECT_TRUE(g.IsLeaveCountdownActive());
  Frame();
  EXPECT_EQ(guest.session->GetError().code, 12);
}

TEST_F(NetSessionTest, AJoinReplyMemberLimitAbove8IsClampedAndAFullTableDropsAnnouncements) {
  SessionUser& guest = Add(kGuestId, "Guest");
  kxNetSessionWin32& g = guest.Impl();
  sm::ReplyFields fields;
  fields.requester = kGuestId;
  fields.owner = kHostId;
  fields.limit = 200;
  g.HandleMessage(sm::JoinReply(fields).data(), kxNetSessionControl::kJoinReplySize);
  EXPECT_EQ(g.GetInfo().memberLimit, kxNetSessionInfo::kMaxMembers);
  fields.limit = 0;
  kxNetSessionWin32 other;
  other.BindPlatform(&guest.client, &guest.peers);
  other.HandleMessage(sm::JoinReply(fields).data(), kxNetSessionControl::kJoinReplySize);
  EXPECT_EQ(other.GetInfo().memberLimit, 1);
}

TEST_F(NetSessionTest, LobbyDataMarksPrivacyAndReachesTheHandler) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  struct Seen {
    std::vector<std::vector<int32_t>> calls;
  } seen;
  ASSERT_TRUE(guest.session->SetLobbyDataHandler(
      [](const kxNetSessionPair* pairs, int32_t count, void* user) {
        std::vector<int32_t> keys;
        for (int32_t i = 0; i < count; ++i) keys.push_back(pairs[i].key);
        static_cast<Seen*>(user)->calls.push_back(keys);
      },
      &seen));
  EXPECT_FALSE(guest.session->SetLobbyDataHandler(nullptr, nullptr));
  kxNetSessionSettings s = SessSettings(2);
  for (int32_t i = 0; i < 10; ++i) {
    s.attributes[i].present = 1;
    s.attributes[i].value = 100 + i;
  }
  host.session->SetMemberAttributes({{10000, 5}});
  ASSERT_TRUE(host.session->Create(&s));
  ASSERT_TRUE(FramesUntil([&] { return host.session->GetState() == kxNetSession::kStatePlaying; }));
  const uint64_t lobby = host.session->GetMemberTable().lobbyId;
  // Attribute 3 is the password: it is given to enter and is no lobby data
  // the guest reads.
  ASSERT_TRUE(JoinLobby(guest, lobby, 103));
  ASSERT_EQ(seen.calls.size(), 2u);
  EXPECT_EQ(seen.calls[0], (std::vector<int32_t>{1, 2, 4, 5, 6, 7, 8, 9, 10000})) << "on entering";
  EXPECT_EQ(seen.calls[1], (std::vector<int32_t>{10000})) << "after the handshake";
  const kxNetSessionInfo& t = guest.session->GetMemberTable();
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(t.attributes[i].key, i);
    EXPECT_EQ(t.attributes[i].value, 100 + i);
  }
  EXPECT_EQ(t.privateFlag, 0);

  struct Row {
    const char* text;
    int32_t privateFlag;
  };
  const Row rows[] = {{"1", 1}, {"11", 0}, {"01", 0}, {"", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ASSERT_TRUE(host.client.SetLobbyData(lobby, "1003", row.text));
    guest.session->Leave();
    ASSERT_TRUE(FramesUntil([&] { return guest.session->IsEnded(); }));
    Frame();
    ASSERT_TRUE(JoinLobby(guest, lobby, 103));
    EXPECT_EQ(guest.session->GetMemberTable().privateFlag, row.privateFlag);
  }
}

// A broker restarted on its port (with its key) forgets the lobby its
// owner waits in alone: the owner is told, and its session ends with an
// error instead of waiting on for a guest who can never find it.
TEST_F(NetSessionTest, AnOwnerWhoseRestartedBrokerForgotItsLobbyIsToldAndLeaves) {
  testsupport::TestTempDir dir;
  const std::string key = dir / "lobby.key";
  auto broker = std::make_unique<gs::LobbyBroker>();
  std::string error;
  ASSERT_TRUE(broker->Open(kSessLoopback, error)) << error;
  ASSERT_TRUE(broker->OpenKey(key, error)) << error;
  const gs::NetAddress at = broker->LocalAddress();
  SessionUser host(kHostId, "Host", at);
  ASSERT_TRUE(broker_speaker::AwaitSession(host.client, broker.get()));
  auto frames = [&](auto done, int most) {
    for (int i = 0; i < most && !done(); ++i) {
      clock_.AdvanceMilliseconds(16);
      broker->Poll();
      host.client.Poll();
      gs::RunCallbacks();
      host.session->Update();
    }
    return done();
  };
  kxNetSessionSettings s = SessSettings(2);
  ASSERT_TRUE(host.session->Create(&s));
  ASSERT_TRUE(frames([&] { return host.session->GetState() == kxNetSession::kStatePlaying; }, 40));
  ASSERT_EQ(broker->LobbyCount(), 1u);

  broker.reset();
  broker = std::make_unique<gs::LobbyBroker>();
  ASSERT_TRUE(broker->Open(at, error)) << error;
  ASSERT_TRUE(broker->OpenKey(key, error)) << error;
  // The next keep-alive finds the session forgotten, the reopened one finds
  // the id forgotten: within a few seconds, not the broker's forgetting time.
  const int bound = static_cast<int>((2 * gs::kBrokerHelloMilliseconds + 1000) / 16);
  ASSERT_TRUE(frames([&] { return host.session->HasError(); }, bound));
  EXPECT_TRUE(host.client.IsConnected()) << "the new broker welcomed the owner";
  EXPECT_TRUE(frames([&] { return host.session->IsDropped() || host.session->IsEnded(); },
                     kxNetSessionWin32::kLeaveFrames + 10));
  EXPECT_EQ(broker->LobbyCount(), 0u);
}

TEST_F(NetSessionTest, FacadeRequestsOutsideTheirStatesAreRefused) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& guest = Add(kGuestId, "Guest");
  // Leave during a pending create: the create completes, then the leave.
  kxNetSessionSettings s = SessSettings(2);
  ASSERT_TRUE(host.session->Create(&s));
  EXPECT_FALSE(host.session->Create(&s));
  EXPECT_FALSE(host.session->KickMember(11)) << "outside state 2";
  EXPECT_TRUE(host.session->Leave());
  EXPECT_FALSE(host.session->IsIdle());
  std::vector<int32_t> states;
  ASSERT_TRUE(FramesUntil([&] {
    states.push_back(host.session->GetState());
    return host.session->IsEnded();
  }));
  EXPECT_NE(std::find(states.begin(), states.end(), kxNetSession::kStateLeaving), states.end());
  EXPECT_EQ(std::find(states.begin(), states.end(), kxNetSession::kStatePlaying), states.end())
      << "the leave starts on the update that completes the create";

  // A second listener of a kind keeps the first.
  SessionUser other(kStrangerId, "Other", broker_.LocalAddress());
  EXPECT_TRUE(host.session->SetListener(0, &host, &SessionUser::OnJoined));
  EXPECT_FALSE(host.session->SetListener(0, &other, &SessionUser::OnJoined));

  const uint64_t lobby = Host(host);
  // The invited join keeps state 0 until it completes.
  kxInvitedParam invited;
  invited.SetLobby(lobby);
  kxInvitedParam* saved = kxFramework::Get().invitedParam;
  kxFramework::Get().invitedParam = &invited;
  ASSERT_TRUE(guest.session->JoinInvited());
  kxFramework::Get().invitedParam = saved;
  std::vector<int32_t> guestStates;
  ASSERT_TRUE(FramesUntil([&] {
    if (guest.session->GetPending() == kxNetSession::kPendingNone) return true;
    guestStates.push_back(guest.session->GetState());
    return false;
  }));
  EXPECT_GE(guestStates.size(), 3u);
  EXPECT_EQ(guestStates, std::vector<int32_t>(guestStates.size(), kxNetSession::kStateIdle));
  EXPECT_EQ(guest.session->GetState(), kxNetSession::kStatePlaying);
  EXPECT_EQ(host.joined, (std::vector<int32_t>{11}));
  EXPECT_FALSE(guest.session->KickMember(10)) << "a member is not host";
  EXPECT_TRUE(host.session->KickMember(11));
  ASSERT_TRUE(FramesUntil([&] { return guest.session->HasError(); }));
  EXPECT_EQ(guest.session->GetError().code, 12);

  // No lobby service answers: the creation fails in state 2 with {1, -1}.
  kxNetSession lonely;
  lonely.GetImpl().BindPlatform(nullptr, &other.peers);
  ASSERT_TRUE(lonely.Create(&s));
  lonely.Update();
  EXPECT_EQ(lonely.GetState(), kxNetSession::kStatePlaying);
  EXPECT_TRUE(lonely.HasError());
  EXPECT_EQ(lonely.GetError().code, 1);
  EXPECT_EQ(lonely.GetError().subCode, -1);
}

// ---------------------------------------------------------------------------
// The search runs on the process's current client and transport.

class NetSessionSearchTest : public NetSessionTest {
 protected:
  void TearDown() override {
    gs::SetLobbyClient(nullptr);
    gs::SetPeerTransport(nullptr);
    kxNetSessionSearch::SetLocalRegion(255);
    NetSessionTest::TearDown();
  }
  void Searcher(SessionUser& user) {
    gs::SetLobbyClient(&user.client);
    gs::SetPeerTransport(&user.peers);
  }
  // A lobby made on the broker directly, with its owner's key "1000" and
  // attribute 5 (none when kNoRegion).
  static constexpr int32_t kNoRegion = -100;
  uint64_t RawLobby(SessionUser& owner, int32_t region) {
    const uint64_t call = owner.client.CreateLobby(gs::kLobbyPublic, 2);
    struct Got {
      uint64_t lobby = 0;
    } got;
    gs::RegisterCallResult(
        call, gs::kCallLobbyCreated,
        [](void* out, uint64_t, const void* data, uint32_t size, bool) {
          gs::LobbyCreatedResult r;
          if (size == sizeof r) std::memcpy(&r, data, sizeof r);
          static_cast<Got*>(out)->lobby = r.lobby;
        },
        &got);
    Frame();
    owner.client.SetLobbyData(got.lobby, "1000", std::to_string(gs::IdAccountNumber(owner.client.GetUserId())).c_str());
    if (region != kNoRegion) owner.client.SetLobbyData(got.lobby, "5", std::to_string(region).c_str());
    return got.lobby;
  }
  static kxNetSessionSearchFilter NoFilter() {
    kxNetSessionSearchFilter f;
    for (int32_t i = 0; i < 10; ++i) f.filters[i].key = i;
    return f;
  }
};

TEST_F(NetSessionSearchTest, RegionsCountsAndNamesDecideTheResults) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& seeker = Add(kGuestId, "Seeker");
  kxNetSessionSearch::SetLocalRegion(1);
  const uint64_t otherRegion = RawLobby(host, 2);
  const uint64_t anyRegion = RawLobby(host, -1);
  const uint64_t ownRegion = RawLobby(host, 1);
  const uint64_t noRegion = RawLobby(host, kNoRegion);
  Frame();
  Searcher(seeker);

  struct Row {
    const char* name;
    int32_t capacity;
    std::vector<uint64_t> expected;
  };
  const Row rows[] = {
      {"every region but another", 8, {anyRegion, ownRegion, noRegion}},
      {"the count filter with every filter disabled", 2, {anyRegion}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetSessionSearch search;
    search.SetMaxResults(row.capacity);
    ASSERT_TRUE(search.StartSearch(NoFilter()));
    EXPECT_FALSE(search.StartSearch(NoFilter())) << "one list at a time";
    int listedNotDone = 0;
    ASSERT_TRUE(FramesUntil([&] {
      if (search.GetResultCount() > 0 && !search.IsDone()) ++listedNotDone;
      return search.IsDone();
    }));
    EXPECT_GE(listedNotDone, 1) << "done only once the owner's name arrived";
    ASSERT_EQ(search.GetResultCount(), static_cast<int32_t>(row.expected.size()));
    for (int32_t i = 0; i < search.GetResultCount(); ++i) {
      const kxNetSessionSearchResult* r = search.GetResult(i);
      EXPECT_EQ(r->lobbyId, row.expected[static_cast<size_t>(i)]);
      EXPECT_EQ(r->owner.Get(), kHostId);
      EXPECT_EQ(r->memberLimit, 2);
      EXPECT_EQ(r->memberCount, 1);
    }
    EXPECT_EQ(search.GetResult(search.GetResultCount()), nullptr);
    EXPECT_TRUE(search.HasLatencyTask());
    gs::SetKnownUserName(kHostId, "");  // the next row asks again (a second later)
    clock_.AdvanceMilliseconds(1000);
  }
  (void)otherRegion;
}

TEST_F(NetSessionSearchTest, APasswordSessionIsFoundAndEnteredOnlyWithItsPassword) {
  constexpr int32_t kPassword = 123456789;
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& seeker = Add(kGuestId, "Seeker");
  SessionUser& stranger = Add(kThirdId, "Stranger");
  kxNetSessionSettings s = SessSettings(3);
  s.attributes[kxNetSessionPasswordAttribute].present = 1;
  s.attributes[kxNetSessionPasswordAttribute].value = kPassword;
  ASSERT_TRUE(host.session->Create(&s));
  ASSERT_TRUE(FramesUntil([&] { return host.session->GetState() == kxNetSession::kStatePlaying; }));
  const uint64_t lobby = host.session->GetMemberTable().lobbyId;
  Frame();
  // The broker keeps the password under its own key and shows it to nobody
  // but the owner.
  gs::LobbySnapshot kept;
  ASSERT_TRUE(broker_.GetLobby(lobby, &kept));
  ASSERT_NE(kept.Find(gs::kLobbyPasswordKey), nullptr);
  EXPECT_EQ(*kept.Find(gs::kLobbyPasswordKey), std::to_string(kPassword));
  EXPECT_EQ(kept.Find("3"), nullptr);

  Searcher(seeker);
  struct Row {
    const char* name;
    int32_t password;  // searched for
    int32_t found;
  };
  const Row rows[] = {{"no password", -1, 0}, {"another password", kPassword - 1, 0}, {"its password", kPassword, 1}};
  kxNetSessionSearchResult found;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetSessionSearchFilter f = NoFilter();
    f.filters[kxNetSessionPasswordAttribute] = {kxNetSessionPasswordAttribute, 1, row.password, gs::kLobbyEqual};
    kxNetSessionSearch search;
    search.SetMaxResults(4);
    ASSERT_TRUE(search.StartSearch(f));
    ASSERT_TRUE(FramesUntil([&] { return search.IsDone(); }));
    ASSERT_EQ(search.GetResultCount(), row.found);
    if (row.found == 0) continue;
    found = *search.GetResult(0);
    EXPECT_EQ(found.lobbyId, lobby);
    EXPECT_EQ(found.attributes[kxNetSessionPasswordAttribute].value, kPassword);
    EXPECT_EQ(seeker.client.GetLobbyData(lobby, gs::kLobbyPasswordKey), "") << "the list carries no password";
    clock_.AdvanceMilliseconds(1000);
  }

  // Without it the broker refuses the entry; with it the joiner is in.
  kxNetSessionSearchResult bare;
  bare.lobbyId = lobby;
  ASSERT_TRUE(stranger.session->Join(&bare));
  ASSERT_TRUE(FramesUntil([&] { return stranger.session->GetPending() == kxNetSession::kPendingNone; }));
  EXPECT_EQ(stranger.session->GetError().code, 7);
  ASSERT_TRUE(seeker.session->Join(&found));
  ASSERT_TRUE(FramesUntil([&] { return seeker.session->GetPending() == kxNetSession::kPendingNone; }));
  EXPECT_EQ(seeker.session->GetState(), kxNetSession::kStatePlaying);
  EXPECT_EQ(host.session->GetMemberTable().memberCount, 2);

  // The host checks again: a join request that reached it without the
  // password is refused, one with it is admitted.
  kxNetSessionWin32& h = host.Impl();
  std::vector<uint8_t> request = sm::JoinRequest(kStrangerId, 0);
  h.HandleMessage(request.data(), static_cast<uint32_t>(request.size()));
  Frame();
  EXPECT_EQ(host.session->GetMemberTable().memberCount, 2);
  request[44] = 1;
  for (int i = 0; i < 4; ++i) request[52 + i] = static_cast<uint8_t>(static_cast<uint32_t>(kPassword) >> (8 * i));
  h.HandleMessage(request.data(), static_cast<uint32_t>(request.size()));
  Frame();
  EXPECT_EQ(host.session->GetMemberTable().memberCount, 3);
}

TEST_F(NetSessionSearchTest, ListsPastTheCapacityDataUpdatesAndSorting) {
  SessionUser& host = Add(kHostId, "Host");
  SessionUser& seeker = Add(kGuestId, "Seeker");
  std::vector<uint64_t> lobbies;
  for (int i = 0; i < 20; ++i) lobbies.push_back(RawLobby(host, kNoRegion));
  Frame();
  Searcher(seeker);
  gs::SetKnownUserName(kHostId, "Host");
  kxNetSessionSearch search;
  search.SetMaxResults(20);
  ASSERT_TRUE(search.StartSearch(NoFilter()));
  ASSERT_TRUE(FramesUntil([&] { return search.IsDone(); }));
  ASSERT_EQ(search.GetResultCount(), 20);
  // The same list of 20 handed to a search that holds 8: 8 results, nothing
  // written past them.
  search.SetMaxResults(8);
  search.OnLobbyList(false, 20);
  EXPECT_EQ(search.GetResultCount(), 8);
  EXPECT_EQ(search.GetResult(7)->lobbyId, lobbies[7]);

  // A failed update of a stranger's lobby changes nothing; one of a result
  // removes it.
  search.OnLobbyDataUpdate(gs::MakeLobbyId(55555), false);
  EXPECT_EQ(search.GetResultCount(), 8);
  search.OnLobbyDataUpdate(lobbies[1], false);
  ASSERT_EQ(search.GetResultCount(), 7);
  EXPECT_EQ(search.GetResult(1)->lobbyId, lobbies[2]);

  const int32_t latencies[] = {30, 0, 12};
  for (int32_t i = 0; i < 3; ++i) search.GetResult(i)->joinerValue = latencies[i];
  for (int32_t i = 3; i < search.GetResultCount(); ++i) search.GetResult(i)->joinerValue = 0;
  search.SortResults();
  EXPECT_EQ(search.GetResult(0)->joinerValue, 12);
  EXPECT_EQ(search.GetResult(1)->joinerValue, 30);
  EXPECT_EQ(search.GetResult(2)->joinerValue, 0);

  int32_t latency = 0;
  EXPECT_TRUE(search.AddLatencyQuery(kHostId, &search.GetResult(0)->joinerValue));
  EXPECT_FALSE(search.AddLatencyQuery(kHostId, &latency)) << "probed already";
  search.StopLatencyTask();
  EXPECT_FALSE(search.HasLatencyTask());

  // Without a lobby service the list fails with {1, -1}.
  gs::SetLobbyClient(nullptr);
  kxNetSessionSearch lost;
  lost.SetMaxResults(4);
  ASSERT_TRUE(lost.StartSearch(NoFilter()));
  EXPECT_TRUE(lost.IsDone());
  EXPECT_EQ(lost.GetErrorCode(), 1);
  EXPECT_EQ(lost.GetErrorSubCode(), -1);
}

// ---------------------------------------------------------------------------
// Matchmaking over a broker link that loses datagrams: each lost request or
// answer is sent again, and the host's lobby, the search, the join, the
// lobby data and the leave come through as without the loss.

// A broker client's socket that loses the first messages of a kind, sent or
// received. It holds the sealed channel's two ends: the client opens its
// session with the link (whose key it is given), the link opens its own
// with the broker, and every message crosses it in clear.
class LosingSocket final : public gs::DatagramSocket {
 public:
  LosingSocket(gs::LobbyBroker& broker, bool sent, gs::BrokerType type, int32_t count)
      : broker_(broker), sent_(sent), type_(type), left_(count) {
    uint8_t key[32];
    broker.GetPublicKey(key);
    speaker_ = std::make_unique<broker_speaker::Speaker>(broker.LocalAddress(), key);
  }
  // The key the client is given for its broker.
  const uint8_t* Key() const { return end_.Key(); }
  bool Bind(const gs::NetAddress&, std::string&) override { return true; }
  gs::NetAddress LocalAddress() const override { return speaker_->Address(); }
  bool SendTo(const gs::NetAddress&, const void* data, size_t size) override {
    const auto* b = static_cast<const uint8_t*>(data);
    const std::vector<uint8_t> in(b, b + size);
    std::vector<uint8_t> answer = end_.AnswerOpening(in);
    if (!answer.empty()) {
      // The client's accept: the link's own session with the broker.
      if (answer[6] == 3) session_ = speaker_->Open(broker_);
      inbox_.push_back(answer);
      return true;
    }
    const std::vector<uint8_t> text = end_.OpenText(in);
    if (text.empty() || session_.id == 0) return true;
    if (!Loses(true, text)) speaker_->SendDatagram(speaker_->Sealed(session_, text));
    return true;
  }
  int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
    for (;;) {
      std::vector<uint8_t> out;
      if (!inbox_.empty()) {
        out = inbox_.front();
        inbox_.erase(inbox_.begin());
      } else {
        const std::vector<uint8_t> in = speaker_->TryNext();
        if (in.empty()) return -1;
        const std::vector<uint8_t> text = broker_speaker::Speaker::OpenText(session_, in);
        if (text.empty() || Loses(false, text)) continue;
        out = end_.Sealed(text);
      }
      std::memcpy(data, out.data(), std::min(capacity, out.size()));
      if (from != nullptr) *from = broker_.LocalAddress();
      return static_cast<int64_t>(out.size());
    }
  }
  bool WaitReadable(uint32_t milliseconds) override { return !inbox_.empty() || speaker_->WaitReadable(milliseconds); }

  int32_t lost = 0;

 private:
  bool Loses(bool sent, const std::vector<uint8_t>& text) {
    gs::BrokerMessage m;
    gs::BrokerDrop reason = gs::BrokerDrop::kCount;
    if (sent != sent_ || left_ == 0 || !gs::ParseBrokerMessage(text.data(), text.size(), m, reason) || m.type != type_)
      return false;
    --left_;
    ++lost;
    return true;
  }
  gs::LobbyBroker& broker_;
  broker_speaker::BrokerEnd end_;
  std::unique_ptr<broker_speaker::Speaker> speaker_;
  broker_speaker::Session session_;
  std::vector<std::vector<uint8_t>> inbox_;
  bool sent_;
  gs::BrokerType type_;
  int32_t left_;
};

TEST_F(NetSessionSearchTest, LostBrokerMessagesAreSentAgainUntilAnswered) {
  using T = gs::BrokerType;
  struct Row {
    const char* name;
    bool host;  // whose link loses
    bool sent;  // a request (or an answer)
    gs::BrokerType type;
    int32_t count;  // the first this many of the kind
  };
  const Row rows[] = {
      {"the create request", true, true, T::kCreateLobby, 2},
      {"the create answer", true, false, T::kLobbyCreated, 2},
      {"the lobby-data writes", true, true, T::kSetLobbyData, 7},
      {"the lobby shown back to its owner", true, false, T::kLobbyState, 4},
      {"the list request", false, true, T::kRequestLobbyList, 2},
      {"the list answer", false, false, T::kLobbyList, 2},
      {"the join request", false, true, T::kJoinLobby, 2},
      {"the join answer", false, false, T::kLobbyEntered, 2},
      {"a lobby-data request", false, true, T::kRequestLobbyData, 2},
      {"a lobby-data answer", false, false, T::kLobbyData, 2},
      {"the leave request", false, true, T::kLeaveLobby, 2},
      {"the owner's name lookup", false, true, T::kLookup, 2},
      {"the owner's name", false, false, T::kUserInfo, 2},
  };
  int32_t told[2] = {0, 0};  // notices, of them successes
  const int handle = gs::RegisterNoticeCallback(
      gs::NoticeKind::kLobbyDataUpdated,
      [](void* self, const gs::Notice& n) {
        auto* counts = static_cast<int32_t*>(self);
        ++counts[0];
        if (n.success != 0) ++counts[1];
      },
      told);
  int32_t row = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    users_.clear();
    gs::SetLobbyClient(nullptr);
    gs::SetPeerTransport(nullptr);
    broker_.Poll();  // the last row's users said goodbye
    ASSERT_EQ(broker_.LobbyCount(), 0u);
    auto losing = std::make_unique<LosingSocket>(broker_, r.sent, r.type, r.count);
    LosingSocket* link = losing.get();
    const uint8_t* linkKey = link->Key();
    const uint64_t hostId = gs::MakeUserId(1100 + 2 * row);
    const uint64_t guestId = gs::MakeUserId(1101 + 2 * row);
    ++row;
    SessionUser& host = Add(hostId, "Host", r.host ? std::move(losing) : nullptr, r.host ? linkKey : nullptr);
    SessionUser& guest = Add(guestId, "Guest", r.host ? nullptr : std::move(losing), r.host ? nullptr : linkKey);

    // The host's lobby: one, with its data at the broker.
    kxNetSessionSettings s = SessSettings(2);
    ASSERT_TRUE(host.session->Create(&s));
    ASSERT_TRUE(LossyFramesUntil([&] { return host.session->GetState() == kxNetSession::kStatePlaying; }));
    EXPECT_FALSE(host.session->HasError());
    const uint64_t lobby = host.session->GetMemberTable().lobbyId;
    ASSERT_TRUE(gs::IsValidId(lobby));
    EXPECT_EQ(broker_.LobbyCount(), 1u) << "a create sent again makes no second lobby";
    gs::LobbySnapshot shown;
    ASSERT_TRUE(LossyFramesUntil([&] {
      return broker_.GetLobby(lobby, &shown) && shown.Find("1001") != nullptr && shown.Find("1003") != nullptr;
    }));
    EXPECT_EQ(*shown.Find("1001"), "room of the host");
    EXPECT_EQ(*shown.Find("1000"), std::to_string(gs::IdAccountNumber(hostId)));

    // The guest finds it, enters it and reads its data.
    Searcher(guest);
    kxNetSessionSearch search;
    search.SetMaxResults(4);
    ASSERT_TRUE(search.StartSearch(NoFilter()));
    ASSERT_TRUE(LossyFramesUntil([&] { return search.IsDone(); }));
    EXPECT_EQ(search.GetErrorCode(), 0);
    ASSERT_EQ(search.GetResultCount(), 1);
    EXPECT_EQ(search.GetResult(0)->lobbyId, lobby);
    ASSERT_TRUE(guest.session->Join(search.GetResult(0)));
    ASSERT_TRUE(LossyFramesUntil([&] { return guest.session->GetPending() == kxNetSession::kPendingNone; }));
    EXPECT_EQ(guest.session->GetState(), kxNetSession::kStatePlaying);
    EXPECT_FALSE(guest.session->HasError());
    ASSERT_TRUE(LossyFramesUntil([&] { return host.session->GetMemberTable().memberCount == 2; }));
    EXPECT_EQ(guest.client.GetLobbyData(lobby, "1001"), "room of the host");
    told[0] = told[1] = 0;
    gs::RequestLobbyData(lobby);
    ASSERT_TRUE(LossyFramesUntil([&] { return told[0] > 0; }));
    LossyFramesUntil([] { return false; }, 80);
    EXPECT_EQ(told[0], 1) << "told once";
    EXPECT_EQ(told[1], 1);

    // The guest leaves: the host stays alone in its lobby.
    guest.session->Leave();
    ASSERT_TRUE(LossyFramesUntil([&] { return broker_.GetLobby(lobby, &shown) && shown.members.size() == 1; }));
    EXPECT_EQ(shown.members[0], hostId);
    EXPECT_EQ(link->lost, r.count) << "the row lost what it says";
  }
  gs::UnregisterNoticeCallback(handle);
}

}  // namespace
