// The online battle-menu manager over the generated common file: the
// screen hand-over between the five menu screens, the search filters and
// the rank-points window that widens on retries (over the local lobby
// broker on a fake clock), the choice of the best result by ping, the
// join-error codes, and the network wrapper's answers without a manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/kxplayerparam.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuipasswordsettingwindow.h"
#include "mode/versusonline/kxuivsonlinebase.h"
#include "network/kxbuttonsetting.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetworkwrapper.h"
#include "os/os.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuiobject.h"
#include "uiwindowfixture.h"

namespace gs = platform::gameservice;

namespace {

using Manager = kxUiNetBattleManager;

// A menu screen that records what the hand-over does to it.
class FakeScreen : public kxUiVsOnlineBase {
 public:
  explicit FakeScreen(int32_t exitValue) : exitValue_(exitValue) {}
  void Enter(int32_t value) override { entered.push_back(value); }
  int32_t GetExitValue() override { return exitValue_; }
  int32_t GetNextScreen() override { return next; }
  void ResetState() override {
    kxUiVsOnlineBase::ResetState();
    ++resets;
  }
  void ReleaseAll() override {
    kxUiVsOnlineBase::ReleaseAll();
    ++releases;
  }
  std::vector<int32_t> entered;
  int32_t resets = 0, releases = 0;
  int32_t next = kVsOnlineNoRequest;

 private:
  int32_t exitValue_;
};

class UiNetBattleManagerTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    kxNetManager::SetInstance(&net_);
    manager_ = Manager::Create();
    ASSERT_NE(manager_, nullptr);
  }
  void TearDown() override {
    Manager::Destroy();
    Manager::SetRankQuery(nullptr);
    kxNetManager::SetInstance(nullptr);
    UiWindowFixture::TearDown();
  }
  // Screens 0-4 where `present` has a 1, each with exit value 10 + index.
  std::vector<FakeScreen*> AdoptScreens(const std::vector<int>& present) {
    std::vector<FakeScreen*> out(kVsOnlineScreenCount, nullptr);
    for (int32_t i = 0; i < kVsOnlineScreenCount; ++i) {
      if (present[static_cast<size_t>(i)] == 0) continue;
      out[static_cast<size_t>(i)] = new FakeScreen(10 + i);
      manager_->AdoptScreen(i, out[static_cast<size_t>(i)]);
    }
    return out;
  }

  kxNetManager net_;
  Manager* manager_ = nullptr;
};

TEST_F(UiNetBattleManagerTest, SetupBuildsTheSharedWindowsClosedWithEighteenKeys) {
  ASSERT_NE(manager_->GetDialog(), nullptr);
  ASSERT_NE(manager_->GetKeyHelp(), nullptr);
  ASSERT_NE(manager_->GetGuideLine(), nullptr);
  ASSERT_NE(manager_->GetSelectWindow(), nullptr);
  ASSERT_NE(manager_->GetPasswordWindow(), nullptr);
  EXPECT_EQ(manager_->GetDialog()->GetPosition().z, Manager::kWindowDepth);
  EXPECT_EQ(manager_->GetKeyHelp()->GetPhase(), kxUiTransition::kClosed);
  for (int32_t i = 0; i < Manager::kKeyEntryCount; ++i) EXPECT_GE(manager_->GetKeyEntryId(i), 0) << i;
  EXPECT_EQ(manager_->GetCurrentScreen(), kVsOnlineNoRequest);
  EXPECT_EQ(Manager::Create(), manager_) << "one manager per process";
}

// The pending code is applied on the next step: the last prepared screen's
// exit value enters the target, every other prepared screen is released.
TEST_F(UiNetBattleManagerTest, HandOverEntersTheTargetWithTheLastReadyScreensValue) {
  struct Case {
    const char* name;
    std::vector<int> present;
    std::vector<int> opened;  // screens handed to first, in order
    int32_t target;
    int32_t current;  // afterwards
    int32_t entered;  // value the target got, -1: none entered
  };
  const Case cases[] = {
      {"first screen, nobody ready", {1, 1, 1, 1, 1}, {}, 0, 0, 0},
      {"from the search conditions to the lobby", {1, 1, 1, 1, 1}, {2}, 4, 4, 12},
      {"from the match select to the rankings", {1, 1, 1, 1, 1}, {0}, 1, 1, 10},
      {"the match start leaves no screen", {1, 1, 1, 1, 1}, {4}, kVsOnlineMatchStart, kVsOnlineMatchStart, -1},
      {"leaving the menu", {1, 1, 1, 1, 1}, {0}, kVsOnlineLeave, kVsOnlineLeave, -1},
      {"training", {1, 1, 1, 1, 1}, {3}, kVsOnlineTraining, kVsOnlineTraining, -1},
      {"no request", {1, 1, 1, 1, 1}, {0}, kVsOnlineNoRequest, 0, -1},
      {"a missing screen goes back to the current one", {1, 0, 1, 1, 1}, {2}, 1, 2, 0},
      {"a missing screen with none current waits", {1, 0, 1, 1, 1}, {}, 1, kVsOnlineNoRequest, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    manager_ = Manager::Create();
    const std::vector<FakeScreen*> screens = AdoptScreens(c.present);
    for (const int32_t first : c.opened) {
      manager_->RequestScreen(first);
      manager_->Ctrl();
      ASSERT_EQ(manager_->GetCurrentScreen(), first);
    }
    for (FakeScreen* s : screens)
      if (s != nullptr) s->entered.clear();
    manager_->RequestScreen(c.target);
    manager_->Ctrl();
    EXPECT_EQ(manager_->GetCurrentScreen(), c.current);
    for (int32_t i = 0; i < kVsOnlineScreenCount; ++i) {
      FakeScreen* s = screens[static_cast<size_t>(i)];
      if (s == nullptr) continue;
      const bool isTarget = i == c.current;
      EXPECT_EQ(s->IsReady(), isTarget ? 1 : 0) << "screen " << i;
      if (i == c.target && c.entered >= 0) {
        EXPECT_EQ(s->entered, std::vector<int32_t>{c.entered}) << "screen " << i;
        EXPECT_TRUE(s->IsOpened()) << "reset and opened (its own step ran after)";
      }
    }
  }
}

TEST_F(UiNetBattleManagerTest, AScreenNeverResetHandsOverZeroAndALeaveReopensTheBars) {
  const std::vector<FakeScreen*> screens = AdoptScreens({1, 1, 1, 1, 1});
  manager_->RequestScreen(3);
  manager_->Ctrl();
  EXPECT_EQ(screens[3]->entered, std::vector<int32_t>{0}) << "no screen was ready";
  EXPECT_EQ(screens[0]->releases, 0) << "a screen never reset is not released";
  // The current screen asks to leave: the bars open again and the next step
  // leaves no screen current.
  screens[3]->next = kVsOnlineLeave;
  manager_->Ctrl();
  EXPECT_EQ(manager_->GetPendingScreen(), kVsOnlineLeave);
  EXPECT_EQ(manager_->GetKeyHelp()->GetPhase(), kxUiTransition::kOpening);
  EXPECT_EQ(manager_->GetGuideLine()->transition.GetPhase(), kxUiTransition::kOpening);
  manager_->Ctrl();
  EXPECT_EQ(manager_->GetCurrentScreen(), kVsOnlineLeave);
  EXPECT_EQ(screens[3]->IsReady(), 0);
  EXPECT_EQ(screens[3]->releases, 1);
}

// The rank table's numbers are not trusted: the row is the rank clamped
// into the thirty rows.
TEST_F(UiNetBattleManagerTest, RankWindowRowsAreClampedToTheTable) {
  struct Case {
    const char* name;
    int32_t rank, attempt, width;
  };
  const Case cases[] = {
      {"rank 0", 0, 0, 100000},
      {"rank 12, second try", 12, 1, 1100000},
      {"rank 29, last try", 29, 2, 8350000},
      {"a table numbered up to 40", 40, 2, 8350000},
      {"a negative rank", -3, 0, 100000},
      {"rank 10, last try", 10, 2, 1100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Manager::RankWindow(c.rank, c.attempt), c.width);
  }
}

TEST_F(UiNetBattleManagerTest, TheBestResultIsTheLowestMeasuredPing) {
  struct Case {
    const char* name;
    std::vector<int32_t> pings;
    int32_t best;
  };
  const Case cases[] = {
      {"an unmeasured first gives way", {0, 40, 30}, 2},
      {"an unmeasured later one does not", {50, 0}, 0},
      {"ties go to the later one", {30, 30}, 1},
      {"no results", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    manager_ = Manager::Create();
    for (size_t i = 0; i < c.pings.size(); ++i) manager_->SetResultPing(static_cast<int32_t>(i), c.pings[i]);
    EXPECT_EQ(manager_->PickBestResult(), c.best);
  }
}

TEST_F(UiNetBattleManagerTest, ShowKeysShowsOnlyTheListedEntries) {
  manager_->ShowKeys({0, 5});
  int32_t visible = 0;
  for (const kxUiKeyHelpEntry* e : manager_->GetKeyHelp()->GetEntries())
    visible += (e->flags & kxUiKeyHelpEntry::kVisible) != 0 ? 1 : 0;
  EXPECT_EQ(visible, 2);
}

// ---------------------------------------------------------------------------
// Searches and joins over the local lobby broker.

constexpr gs::NetAddress kLoopback{0x7F000001u, 0};

struct BrokerUser {
  BrokerUser(uint64_t id, const char* name, const gs::NetAddress& broker)
      : peers(id), client(id, name, broker, &peers) {
    std::string error;
    EXPECT_TRUE(peers.Open(kLoopback, error)) << error;
    client.SetAutostart(false);
    EXPECT_TRUE(client.Open(error)) << error;
  }
  gs::PeerTransport peers;
  gs::LobbyClient client;
};

class UiNetBattleManagerSearchTest : public UiNetBattleManagerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiNetBattleManagerTest::SetUp());
    kxNetSessionQosCtrl::SetManualPassesForTests(true);
    std::string error;
    ASSERT_TRUE(broker_.Open(kLoopback, error)) << error;
    user_ = std::make_unique<BrokerUser>(gs::MakeUserId(902), "Seeker", broker_.LocalAddress());
    broker_.Poll();
    ASSERT_TRUE(user_->client.WaitReadable(5000));
    user_->client.Poll();
    gs::SetLobbyClient(&user_->client);
    gs::SetPeerTransport(&user_->peers);
  }
  void TearDown() override {
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    gs::SetLobbyClient(nullptr);
    gs::SetPeerTransport(nullptr);
    user_.reset();
    gs::RunCallbacks();
    gs::Shutdown();
    kxNetSessionQosCtrl::SetManualPassesForTests(false);
    kxNetSessionSearch::SetLocalRegion(255);
    UiNetBattleManagerTest::TearDown();
  }
  void Frame() {
    broker_.Poll();
    user_->client.Poll();
    gs::RunCallbacks();
    if (net_.session != nullptr) net_.session->Update();
  }
  // Polls the search once a frame until it answers something other than 0.
  int32_t PollUntilAnswer(int32_t question) {
    for (int i = 0; i < 60; ++i) {
      Frame();
      const int32_t r = manager_->PollSearch(question);
      if (r != Manager::kSearchRunning) return r;
    }
    return Manager::kSearchRunning;
  }

  os::FakeClock clock_{3000000};
  gs::LobbyBroker broker_;
  std::unique_ptr<BrokerUser> user_;
};

TEST_F(UiNetBattleManagerSearchTest, ARankedSearchWidensItsWindowTwiceThenFindsNothing) {
  Manager::SetRankQuery([](uint32_t) { return 12; });
  net_.localProfile.battlePoints = 1500000;
  kxOnlineMatchCondition conditions;
  conditions.rankMode = 0;
  ASSERT_EQ(manager_->StartSearch(1, &conditions, 0), 1);
  struct Window {
    int32_t low, high, answer;
  };
  const Window windows[] = {
      {1100000, 1900000, Manager::kSearchRetrying},
      {400000, 2600000, Manager::kSearchRetrying},
      {0, 3300000, Manager::kSearchNothing},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.high);
    const kxNetSessionSearchFilter& f = manager_->GetFilter();
    EXPECT_EQ(f.filters[1].value, w.low);
    EXPECT_EQ(f.filters[1].comparison, Manager::kAtLeast);
    EXPECT_EQ(f.filters[2].value, w.high);
    EXPECT_EQ(f.filters[2].comparison, Manager::kAtMost);
    EXPECT_EQ(f.filters[1].enabled, 1);
    EXPECT_EQ(PollUntilAnswer(0), w.answer);
  }
  EXPECT_EQ(manager_->GetSearch(), nullptr) << "released once nothing was found";
}

TEST_F(UiNetBattleManagerSearchTest, FiltersFollowTheKindAndThePassword) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t password;
    std::vector<int32_t> enabled;  // attribute numbers
    int32_t kindComparison;
  };
  const Case cases[] = {
      {"a player match with a password", 0, 123, {0, 3, 8}, Manager::kEqual},
      {"a player match without", 0, -1, {0, 3, 4, 6, 7, 8, 9}, Manager::kEqual},
      {"any kind", -1, -1, {0, 4, 8, 9}, Manager::kNotEqual},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxOnlineMatchCondition conditions;
    conditions.password = c.password;
    conditions.roundChoice = 1;
    conditions.timeChoice = 2;
    conditions.areaChoice = 0;
    ASSERT_EQ(manager_->StartSearch(c.kind, &conditions, 0), 1);
    std::vector<int32_t> enabled;
    const kxNetSessionSearchFilter& f = manager_->GetFilter();
    for (int32_t i = 0; i < 10; ++i) {
      EXPECT_EQ(f.filters[i].key, i);
      if (f.filters[i].enabled != 0) enabled.push_back(i);
    }
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(f.filters[8].comparison, c.kindComparison);
    EXPECT_EQ(f.filters[0].value, (GetGameVersion() & 0x7FFF) * 65536 + 1);
    EXPECT_EQ(manager_->GetRequestMode(), Manager::kRequestSearch);
    manager_->CancelSearch();
  }
}

// A player match that finds nothing asks whether to wait in training,
// unless the player waits already or the search was a quick one; without
// the question it says that nothing was found.
TEST_F(UiNetBattleManagerSearchTest, NothingFoundAsksTheNoOpponentQuestionWhenItShould) {
  struct Case {
    const char* name;
    int32_t question;
    int32_t quick;
    uint8_t waitMode;
    bool asked;
    bool dialogOpens;  // "networkmode_038"
  };
  const Case cases[] = {
      {"a search with the question", 1, 0, 0, true, false},
      {"already waiting in training", 1, 0, 1, false, false},
      {"a quick search", 1, 1, 0, false, false},
      {"without the question", 0, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    manager_ = Manager::Create();
    net_.waitMode = c.waitMode;
    kxOnlineMatchCondition conditions;
    ASSERT_EQ(manager_->StartSearch(0, &conditions, c.quick), 1);
    manager_->DismissDialog(1);
    manager_->GetDialog()->RequestPhase(kxUiTransition::kClosed);
    ASSERT_EQ(PollUntilAnswer(c.question), Manager::kSearchNothing);
    kxUiSelectWindowApp* ask = manager_->GetSelectWindow();
    EXPECT_EQ(ask->GetPhase() == kxUiTransition::kOpening, c.asked);
    if (c.asked) {
      EXPECT_EQ(ask->GetPosition().z, Manager::kQuestionDepth);
    }
    EXPECT_EQ(manager_->GetDialog()->GetPhase() == kxUiTransition::kOpening, c.dialogOpens);
    EXPECT_EQ(manager_->GetSearch(), nullptr);
  }
  net_.waitMode = 0;
}

TEST_F(UiNetBattleManagerSearchTest, ACancelPlaysTheCancelSoundOnceAndEndsTheSearch) {
  kxOnlineMatchCondition conditions;
  ASSERT_EQ(manager_->StartSearch(0, &conditions, 0), 1);
  for (int i = 0; i < 200 && manager_->GetDialog()->GetCurrentPhase() != kxUiTransition::kOpened; ++i)
    manager_->GetDialog()->Ctrl();
  ASSERT_EQ(manager_->IsDialogOpen(), 1);
  sound_.played.clear();
  Press(kxGetCancelButton());
  // No frame of the broker: the list is still on its way.
  EXPECT_EQ(manager_->PollSearch(0), Manager::kSearchCancelled);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{2});
  EXPECT_EQ(manager_->GetSearch(), nullptr);
}

// A create the broker never answers fails at its call's limit with the
// session error; the session then leaves, so that the player's next try
// creates a lobby instead of being refused by a session still "in" the
// lobby that was never made.
TEST_F(UiNetBattleManagerSearchTest, AFailedCreateLeavesTheSessionFreeToCreateAgain) {
  os::FakeClock clock(50000000);
  kxOnlineMatchCondition conditions;
  ASSERT_EQ(manager_->CreateLobby(0, &conditions), 1);
  int32_t created = 0;
  for (int i = 0; i < 100 && created == 0; ++i) {
    clock.AdvanceMilliseconds(100);  // the broker hears nothing meanwhile
    user_->client.Poll();
    gs::RunCallbacks();
    net_.session->Update();
    created = manager_->PollCreate();
  }
  ASSERT_EQ(created, 2) << "the create fails";
  for (int i = 0; i < 60 && !net_.session->IsEnded(); ++i) {
    clock.AdvanceMilliseconds(16);
    Frame();
  }
  EXPECT_TRUE(net_.session->IsEnded());
  ASSERT_EQ(manager_->CreateLobby(0, &conditions), 1) << "the next try is not refused";
  created = 0;
  for (int i = 0; i < 60 && created == 0; ++i) {
    clock.AdvanceMilliseconds(16);
    Frame();
    created = manager_->PollCreate();
  }
  EXPECT_EQ(created, 1);
  EXPECT_FALSE(net_.session->HasError());
  manager_->StartLeave();
  for (int i = 0; i < 60 && manager_->PollLeave() == 0; ++i) Frame();
  net_.ClearPlayerRecords();
}

TEST_F(UiNetBattleManagerSearchTest, ALobbyWithAPasswordGetsAFreshNineDigitNumber) {
  struct Case {
    const char* name;
    int32_t password;
    bool fresh;
  };
  const Case cases[] = {{"zero asks for one", 0, true}, {"a number is replaced", 5, true}, {"none stays", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxOnlineMatchCondition conditions;
    conditions.password = c.password;
    ASSERT_EQ(manager_->CreateLobby(0, &conditions), 1);
    if (c.fresh) {
      EXPECT_GE(conditions.password, 0);
      EXPECT_LE(conditions.password, 999999999);
    } else {
      EXPECT_EQ(conditions.password, -1);
    }
    int32_t created = 0;
    for (int i = 0; i < 60 && created == 0; ++i) {
      Frame();
      created = manager_->PollCreate();
    }
    ASSERT_EQ(created, 1);
    EXPECT_EQ(net_.session->GetMemberTable().attributes[3].value, conditions.password);
    EXPECT_EQ(net_.session->GetMemberTable().attributes[8].value, 0);
    // The host shows its lobby's password; a lobby without one shows none.
    kxNetworkWrapper::ShowLobbyPassword(kxUiPasswordSettingWindow::kDisplay);
    kxUiPasswordSettingWindow* window = manager_->GetPasswordWindow();
    EXPECT_EQ(kxNetworkWrapper::IsPasswordWindowClosed(), c.fresh ? 0 : 1);
    if (c.fresh) {
      EXPECT_EQ(window->GetNumber(), conditions.password);
      EXPECT_EQ(window->GetMode(), kxUiPasswordSettingWindow::kDisplay);
    }
    window->RequestPhase(kxUiTransition::kClosed);
    manager_->StartLeave();
    for (int i = 0; i < 60 && manager_->PollLeave() == 0; ++i) Frame();
    net_.ClearPlayerRecords();
  }
}

// A lobby hosted by another user of the broker with the attributes a
// player match of this version has, found and joined through the wrapper.
class UiNetBattleManagerJoinTest : public UiNetBattleManagerSearchTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiNetBattleManagerSearchTest::SetUp());
    host_ = std::make_unique<BrokerUser>(gs::MakeUserId(901), "Host", broker_.LocalAddress());
    broker_.Poll();
    ASSERT_TRUE(host_->client.WaitReadable(5000));
    host_->client.Poll();
    hostSession_ = std::make_unique<kxNetSession>();
    hostSession_->GetImpl().BindPlatform(&host_->client, &host_->peers);
    kxNetSessionSettings s;
    const int32_t values[10] = {(GetGameVersion() & 0x7FFF) * 65536 + 1, 0, 0, -1, 3, 0, -1, -1, 0, 0};
    for (int32_t i = 0; i < 10; ++i) s.attributes[i] = {i, i == 5 ? 0 : 1, values[i]};
    // The lobby data go out through the process's current client: the
    // host's while it creates.
    gs::SetLobbyClient(&host_->client);
    gs::SetPeerTransport(&host_->peers);
    ASSERT_TRUE(hostSession_->Create(&s));
    for (int i = 0; i < 40 && hostSession_->GetState() != kxNetSession::kStatePlaying; ++i) Frame();
    for (int i = 0; i < 5; ++i) Frame();
    gs::SetLobbyClient(&user_->client);
    gs::SetPeerTransport(&user_->peers);
    ASSERT_EQ(hostSession_->GetState(), kxNetSession::kStatePlaying);
  }
  void TearDown() override {
    hostSession_.reset();
    host_.reset();
    UiNetBattleManagerSearchTest::TearDown();
  }
  void Frame() {
    broker_.Poll();
    user_->client.Poll();
    if (host_ != nullptr) host_->client.Poll();
    gs::RunCallbacks();
    if (hostSession_ != nullptr) hostSession_->Update();
    if (net_.session != nullptr) net_.session->Update();
  }
  int32_t FindTheLobby() {
    kxOnlineMatchCondition conditions;
    EXPECT_EQ(kxNetworkWrapper::StartSearch(0, &conditions, 0), 1);
    for (int i = 0; i < 60; ++i) {
      Frame();
      const int32_t r = kxNetworkWrapper::PollSearch();
      if (r != Manager::kSearchRunning) return r;
    }
    return Manager::kSearchRunning;
  }
  int32_t PollJoinUntilAnswer() {
    for (int i = 0; i < 120; ++i) {
      Frame();
      const int32_t r = kxNetworkWrapper::PollJoin();
      if (r != 0) return r;
    }
    return 0;
  }

  std::unique_ptr<BrokerUser> host_;
  std::unique_ptr<kxNetSession> hostSession_;
};

// The invitation handler's accept flag, as the join sets it.
class AcceptFlagHandler : public kxInvitedHandler {
 public:
  void OnInvited(uint64_t) override {}
  void SetAcceptAllowed(int32_t allowed) override { calls.push_back(allowed); }
  std::vector<int32_t> calls;
};

TEST_F(UiNetBattleManagerJoinTest, APlayerMatchLobbyIsFoundAndJoined) {
  kxInvitedParam invited;
  AcceptFlagHandler handler;
  invited.SetHandler(&handler);
  kxFramework::Get().invitedParam = &invited;
  struct Uninstall {
    ~Uninstall() { kxFramework::Get().invitedParam = nullptr; }
  } uninstall;
  ASSERT_EQ(FindTheLobby(), Manager::kSearchFound);
  EXPECT_EQ(kxNetworkWrapper::GetSearchResultCount(), 1);
  EXPECT_EQ(kxNetworkWrapper::PickBestResult(), 0);
  const kxNetPlayerProfile* host = manager_->FindHostProfile(manager_->GetSearch()->GetResult(0));
  ASSERT_NE(host, nullptr) << "the lobby owner's profile is kept from the search";
  EXPECT_EQ(host->userId.Get(), gs::MakeUserId(901));
  ASSERT_EQ(kxNetworkWrapper::JoinFirst(), 1);
  EXPECT_EQ(handler.calls, std::vector<int32_t>{0}) << "no invitation is accepted while joining";
  EXPECT_EQ(PollJoinUntilAnswer(), 1);
  ASSERT_FALSE(handler.calls.empty());
  EXPECT_EQ(handler.calls.back(), 1) << "and again once the join is over";
  EXPECT_EQ(net_.session->GetState(), kxNetSession::kStatePlaying);
  EXPECT_EQ(hostSession_->GetMemberTable().memberCount, 2);
  ASSERT_NE(net_.FindOwnRecord(), nullptr) << "the local record went out on joining";
  EXPECT_EQ(kxNetworkWrapper::IsSessionDropped(), 0);
}

TEST_F(UiNetBattleManagerJoinTest, ALobbyGoneBeforeTheJoinShowsItsCodeAndAnswersThree) {
  ASSERT_EQ(FindTheLobby(), Manager::kSearchFound);
  hostSession_->Leave();
  for (int i = 0; i < 60 && !hostSession_->IsIdle(); ++i) Frame();
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_EQ(kxNetworkWrapper::JoinFirst(), 1);
  EXPECT_EQ(PollJoinUntilAnswer(), 3) << "no such lobby is code 7";
  EXPECT_EQ(net_.session->GetError().code, 7);
  EXPECT_EQ(manager_->GetDialog()->GetButtonKind(), kxUiDialogApp::kOk);
  EXPECT_EQ(manager_->GetSearch(), nullptr) << "the search is released";
}

// ---------------------------------------------------------------------------

TEST(NetworkWrapperWithoutMenuTest, AnswersItsDefaults) {
  ASSERT_EQ(kxUiNetBattleManager::Get(), nullptr);
  struct Case {
    const char* name;
    int32_t (*call)();
    int32_t answer;
  };
  const Case cases[] = {
      {"PollCreate", [] { return kxNetworkWrapper::PollCreate(); }, 2},
      {"PollSearch", [] { return kxNetworkWrapper::PollSearch(); }, 4},
      {"PollJoin", [] { return kxNetworkWrapper::PollJoin(); }, 2},
      {"IsDialogClosed", [] { return kxNetworkWrapper::IsDialogClosed(); }, 1},
      {"IsPasswordWindowClosed", [] { return kxNetworkWrapper::IsPasswordWindowClosed(); }, 1},
      {"WaitDialogClosed", [] { return kxNetworkWrapper::WaitDialogClosed(); }, 0},
      {"IsDialogOpen", [] { return kxNetworkWrapper::IsDialogOpen(); }, 0},
      {"CreateLobby", [] { return kxNetworkWrapper::CreateLobby(0, nullptr); }, 0},
      {"StartSearch", [] { return kxNetworkWrapper::StartSearch(0, nullptr, 0); }, 0},
      {"JoinFirst", [] { return kxNetworkWrapper::JoinFirst(); }, 0},
      {"RemoveGuest", [] { return kxNetworkWrapper::RemoveGuest(); }, 0},
      {"HasMenuManager", [] { return kxNetworkWrapper::HasMenuManager(); }, 0},
      {"GetSearchResultCount", [] { return kxNetworkWrapper::GetSearchResultCount(); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.answer) << c.name;
}

}  // namespace
