// The session list over the generated online layouts and the local lobby
// broker on a fake clock: the entry builder's rows of another player's
// lobby, the quick mode that joins the best ping by itself, the browse mode
// with its five rows and paging, the invitation mode's failed join and the
// exit values and next screens each way out gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "database/kxplayerparam.h"
#include "cmn/kxgame.h"
#include "gameservice/gameservice.h"
#include "kxpadquery.h"
#include "kxscreeninputmanager.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "savedata/kxplayercarddata.h"
#include "mode/versusonline/kxonlineruletables.h"
#include "mode/versusonline/kxuiawait.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuisearchcondition.h"
#include "mode/versusonline/kxuiselectsession.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecords.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetworkwrapper.h"
#include "onlinemenubuilder.h"
#include "onlinesessionbuilder.h"
#include "os/os.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiselect.h"
#include "uiwindowfixture.h"

namespace gs = platform::gameservice;

namespace {

using Manager = kxUiNetBattleManager;
using Screen = VSOnline::kxUiSelectSession;

kxNetSessionSearchResult LobbyWith(int32_t rounds, int32_t time, int32_t settingOff) {
  kxNetSessionSearchResult r;
  r.owner.Set(gs::MakeUserId(77));
  r.attributes[6] = {6, 1, rounds};
  r.attributes[7] = {7, 1, time};
  r.attributes[9] = {9, 1, settingOff};
  return r;
}

// Another player's lobby picks rows of the rule tables; values outside them,
// negative ones included, take the middle rows.
TEST(OnlineSessionEntryTest, LobbyAttributesPickTableRowsAndHostileOnesTheMiddle) {
  struct Case {
    const char* name;
    int32_t rounds, time;
    int32_t roundsIndex, timeIndex;
    int32_t roundCount, seconds;
  };
  const Case cases[] = {
      {"first rows", 0, 0, 0, 0, 1, 30},
      {"no time limit and five rounds", 2, 3, 2, 3, 5, kOnlineNoTimeLimit},
      {"above the tables", 3, 4, 1, 2, 3, 99},
      {"negative values", -3, 9, 1, 2, 3, 99},
      {"the lowest int", INT32_MIN, INT32_MIN, 1, 2, 3, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kxNetSessionSearchResult lobby = LobbyWith(c.rounds, c.time, 1);
    kxOnlineSessionEntry entry;
    kxBuildOnlineSessionEntry(&entry, 4, &lobby, nullptr, 0);
    EXPECT_EQ(entry.index, 4);
    EXPECT_EQ(entry.roundsIndex, c.roundsIndex);
    EXPECT_EQ(entry.timeIndex, c.timeIndex);
    EXPECT_EQ(kxOnlineRoundTable(entry.roundsIndex), c.roundCount);
    EXPECT_EQ(kxOnlineTimeTable(entry.timeIndex), c.seconds);
    EXPECT_EQ(entry.settingOff, 1);
    EXPECT_EQ(entry.host.profile.userId.Get(), gs::MakeUserId(77));
  }
}

TEST(OnlineSessionEntryTest, TheHostProfileGivesPointsCappedAndThePingItsGrade) {
  const kxNetSessionSearchResult lobby = LobbyWith(1, 2, 0);
  kxNetPlayerProfile host;
  host.battlePoints = 12000000;
  host.flags[5] = 0x20;
  struct Case {
    const char* name;
    const kxNetPlayerProfile* profile;
    int32_t ping;
    uint32_t points;
    int32_t grade;
  };
  const Case cases[] = {
      {"no profile, unmeasured", nullptr, 0, 0, 0},
      {"a profile above the range, a good ping", &host, 40, 9999999, 3},
      {"a poor ping", &host, 400, 9999999, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxOnlineSessionEntry entry;
    kxBuildOnlineSessionEntry(&entry, 0, &lobby, c.profile, c.ping);
    EXPECT_EQ(entry.host.profile.battlePoints, c.points);
    EXPECT_EQ(entry.grade, c.grade);
    EXPECT_EQ(entry.host.profile.flags[5], c.profile != nullptr ? 0x20u : 0u);
  }
}

// ---------------------------------------------------------------------------

constexpr gs::NetAddress kSessionLoopback{0x7F000001u, 0};

struct SessionBrokerUser {
  SessionBrokerUser(uint64_t id, const char* name, const gs::NetAddress& broker)
      : peers(id), client(id, name, broker, &peers) {
    std::string error;
    EXPECT_TRUE(peers.Open(kSessionLoopback, error)) << error;
    client.SetAutostart(false);
    EXPECT_TRUE(client.Open(error)) << error;
  }
  gs::PeerTransport peers;
  gs::LobbyClient client;
};

struct Host {
  std::unique_ptr<SessionBrokerUser> user;
  std::unique_ptr<kxNetSession> session;
};

class UiSelectSessionTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildOnlineMenuFiles()) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    kxNetManager::SetInstance(&net_);
    kxGame::Get().owned.duelManager = &duel_;
    manager_ = Manager::Create();
    screen_ = new Screen();
    manager_->AdoptScreen(kVsOnlineSelectSession, screen_);
    kxNetSessionQosCtrl::SetManualPassesForTests(true);
    std::string error;
    ASSERT_TRUE(broker_.Open(kSessionLoopback, error)) << error;
    user_ = std::make_unique<SessionBrokerUser>(gs::MakeUserId(902), "Seeker", broker_.LocalAddress());
    broker_.Poll();
    ASSERT_TRUE(user_->client.WaitReadable(5000));
    user_->client.Poll();
    UseSeeker();
  }
  void TearDown() override {
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    hosts_.clear();
    gs::SetLobbyClient(nullptr);
    gs::SetPeerTransport(nullptr);
    user_.reset();
    gs::RunCallbacks();
    gs::Shutdown();
    kxNetSessionQosCtrl::SetManualPassesForTests(false);
    kxNetSessionSearch::SetLocalRegion(255);
    kxGame::Get().owned.duelManager = nullptr;
    kxNetManager::SetInstance(nullptr);
    UiWindowFixture::TearDown();
  }
  void UseSeeker() {
    gs::SetLobbyClient(&user_->client);
    gs::SetPeerTransport(&user_->peers);
  }
  void Pump() {
    broker_.Poll();
    user_->client.Poll();
    for (Host& h : hosts_) h.user->client.Poll();
    gs::RunCallbacks();
    for (Host& h : hosts_)
      if (h.session != nullptr) h.session->Update();
    if (net_.session != nullptr) net_.session->Update();
  }
  // A player-match lobby of this version hosted by another user of the
  // broker, with the given rounds, time and setting-off attributes.
  void HostLobby(uint64_t id, int32_t rounds, int32_t time, int32_t settingOff) {
    Host h;
    const std::string name = "Host" + std::to_string(id);
    h.user = std::make_unique<SessionBrokerUser>(gs::MakeUserId(id), name.c_str(), broker_.LocalAddress());
    broker_.Poll();
    ASSERT_TRUE(h.user->client.WaitReadable(5000));
    h.user->client.Poll();
    h.session = std::make_unique<kxNetSession>();
    h.session->GetImpl().BindPlatform(&h.user->client, &h.user->peers);
    kxNetSessionSettings s;
    const int32_t values[10] = {(GetGameVersion() & 0x7FFF) * 65536 + 1, 0, 0, -1, 3, 0, rounds, time, 0, settingOff};
    for (int32_t i = 0; i < 10; ++i) s.attributes[i] = {i, i == 5 ? 0 : 1, values[i]};
    gs::SetLobbyClient(&h.user->client);
    gs::SetPeerTransport(&h.user->peers);
    kxNetSession* session = h.session.get();
    hosts_.push_back(std::move(h));
    ASSERT_TRUE(session->Create(&s));
    for (int i = 0; i < 40 && session->GetState() != kxNetSession::kStatePlaying; ++i) Pump();
    for (int i = 0; i < 5; ++i) Pump();
    UseSeeker();
    ASSERT_EQ(session->GetState(), kxNetSession::kStatePlaying);
  }
  // The screen entered with `value` and opened, as the manager hands over.
  void Open(int32_t value) {
    screen_->Enter(value);
    screen_->ResetState();
    screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  }
  void Frame(uint32_t buttons = 0) {
    Press(buttons);
    Pump();
    screen_->Ctrl();
    if (manager_->GetDialog() != nullptr) manager_->GetDialog()->Ctrl();
  }
  // Frames until the phase is reached (or the screen closed); false after
  // `limit` frames.
  bool RunToPhase(int32_t phase, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (screen_->GetPhase() == phase || screen_->IsClosed()) return screen_->GetPhase() == phase;
      Frame();
    }
    return false;
  }
  // One frame of the menus as the battle-menu scene runs them: the manager
  // with its screens, and its dialog.
  void MenuFrame() {
    Pump();
    manager_->Ctrl();
    if (manager_->GetDialog() != nullptr) manager_->GetDialog()->Ctrl();
  }
  // A menu frame with the manager's question window, which the game runs
  // as a task of its own.
  void QuestionFrame(kxUiSelectWindowApp* window) {
    MenuFrame();
    window->Ctrl();
  }
  bool RunToClosed(int limit = 600) {
    for (int i = 0; i < limit && !screen_->IsClosed(); ++i) {
      Frame();
      // A failure's message is read and closed by the player.
      if (manager_->GetDialog() != nullptr && manager_->IsDialogOpen() != 0 && screen_->GetPhase() != 1)
        manager_->GetDialog()->RequestPhase(kxUiTransition::kClosed);
    }
    return screen_->IsClosed();
  }
  uint64_t OwnerOfResult(int32_t i) const {
    const kxNetSessionSearch* search = manager_->GetSearch();
    const kxNetSessionSearchResult* r = search != nullptr ? search->GetResult(i) : nullptr;
    return r != nullptr ? r->owner.Get() : 0;
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (int32_t r = 0; r < Screen::kRows; ++r) {
      const kxUiFontApp* t = screen_->GetRowName(r);
      names.push_back(t != nullptr && t->visible != 0 ? t->GetText().c_str() : "");
    }
    return names;
  }
  std::string NameOfEntry(int32_t e) const { return screen_->GetEntries()[static_cast<size_t>(e)].hostName; }

  os::FakeClock clock_{3000000};
  kxNetManager net_;
  kxDuelManager duel_;
  Manager* manager_ = nullptr;
  Screen* screen_ = nullptr;
  gs::LobbyBroker broker_;
  std::unique_ptr<SessionBrokerUser> user_;
  std::vector<Host> hosts_;
};

TEST_F(UiSelectSessionTest, TheGeneratedLayoutsHoldEveryPartTheListNames) {
  Open(0x48000000);
  for (int32_t i = 0; i < Screen::kPartLobbyBar; ++i) {
    const auto* anm = static_cast<const kxUiAnm*>(screen_->GetPart(i));
    ASSERT_NE(anm, nullptr) << "part " << i;
    EXPECT_NE(anm->GetPlayer(), nullptr) << "part " << i << " loaded";
  }
  for (int32_t r = 0; r < Screen::kRows; ++r)
    for (int32_t icon = 0; icon < 4; ++icon) {
      ASSERT_NE(screen_->GetRowIcon(r, icon), nullptr);
      EXPECT_NE(screen_->GetRowIcon(r, icon)->GetPlayer(), nullptr) << r << ", " << icon;
    }
}

TEST_F(UiSelectSessionTest, QuickModeJoinsTheLowestKnownPingTheLaterOfEqualOnesAndGoesToTheLobby) {
  // Pings by host: the two of 20 ms tie, the later result wins.
  const std::vector<std::pair<uint64_t, int32_t>> pings = {{911, 30}, {912, 20}, {913, 20}};
  for (const auto& [id, ping] : pings) ASSERT_NO_FATAL_FAILURE(HostLobby(id, 2, 3, 1));
  kxOnlineMatchCondition conditions;
  conditions.settingOffChoice = 1;  // lobbies with the setting off
  ASSERT_EQ(kxNetworkWrapper::StartSearch(0, &conditions, 1), 1);
  Open(0x42000000);
  EXPECT_EQ(screen_->IsQuick(), 1);
  for (int i = 0; i < 200 && manager_->GetSearch() != nullptr && manager_->GetSearch()->GetResultCount() == 0; ++i)
    Frame();
  ASSERT_EQ(kxNetworkWrapper::GetSearchResultCount(), 3);
  // The measured pings arrive; the later of the two equal ones is kept.
  int32_t expected = -1;
  for (int32_t i = 0; i < 3; ++i)
    for (const auto& [id, ping] : pings)
      if (OwnerOfResult(i) == gs::MakeUserId(id)) {
        manager_->SetResultPing(i, ping);
        if (ping == 20) expected = i;
      }
  const uint64_t wanted = OwnerOfResult(expected);
  ASSERT_TRUE(RunToClosed());
  EXPECT_EQ(screen_->GetEntries().size(), 0u) << "the quick mode shows no list";
  EXPECT_EQ(screen_->GetJoinIndex(), expected);
  EXPECT_EQ(screen_->GetNextScreen(), kVsOnlineLobby);
  EXPECT_EQ(screen_->GetExitValue(), 0);
  ASSERT_NE(net_.session, nullptr);
  EXPECT_EQ(net_.session->GetMemberTable().owner.Get(), wanted);
  // The joined lobby's rule: time index 3 plays with no limit, rounds index 2
  // five rounds; its setting-off value reaches the conditions.
  EXPECT_EQ(duel_.GetDuelParam().GetRule().timeLimit, kOnlineNoTimeLimit);
  EXPECT_EQ(duel_.GetDuelParam().GetRule().roundCount, 5);
  EXPECT_EQ(duel_.GetDuelParam().onlineConditions.settingOffChoice, 1);
}

// Every way back: the exit value and the next screen.
TEST_F(UiSelectSessionTest, BackingOutGivesTheExitValueAndScreenOfItsWay) {
  struct Case {
    const char* name;
    int32_t lobbies;
    int32_t enter;
    bool cancelList;  // cancel in the list
    int32_t exit;
    int32_t next;
  };
  const Case cases[] = {
      {"quick player match, nothing found", 0, 0x42000000, false, 0x06000001 | 0x40000000, 2},
      {"quick ranked match, nothing found", 0, 0x22000000, false, 0x06000001 | 0x20000000, 2},
      {"browse, cancel in the list", 1, 0x48000000, true, 0x00000001 | 0x40000000, 2},
      {"an invited join that fails", 0, 10, false, 0x00000001 | 0x40000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    manager_ = Manager::Create();
    screen_ = new Screen();
    manager_->AdoptScreen(kVsOnlineSelectSession, screen_);
    hosts_.clear();
    delete net_.session;
    net_.session = nullptr;
    for (int32_t i = 0; i < c.lobbies; ++i) ASSERT_NO_FATAL_FAILURE(HostLobby(930 + static_cast<uint64_t>(i), 1, 2, 0));
    kxOnlineMatchCondition conditions;
    const bool ranked = (c.enter & 0x20000000) != 0;
    const bool invited = (c.enter & 0x0A) != 0;
    if (!invited) {
      ASSERT_EQ(kxNetworkWrapper::StartSearch(ranked ? 1 : 0, &conditions, (c.enter & 0x02000000) != 0 ? 1 : 0), 1);
    }
    Open(c.enter);
    if (c.cancelList) {
      ASSERT_TRUE(RunToPhase(3));
      Frame(kxGetCancelButton());
      Press(0);
    }
    ASSERT_TRUE(RunToClosed(2000));
    EXPECT_EQ(screen_->IsBack(), 1);
    EXPECT_EQ(screen_->GetExitValue(), c.exit);
    EXPECT_EQ(screen_->GetNextScreen(), c.next);
    if (invited) {
      EXPECT_TRUE(net_.session == nullptr || net_.session->GetState() != kxNetSession::kStatePlaying)
          << "the failed join left the session";
    }
  }
}

TEST_F(UiSelectSessionTest, SevenSessionsShowFiveRowsAndTheCursorOnTheLastShowsTwoToSix) {
  for (uint64_t id = 941; id < 948; ++id) ASSERT_NO_FATAL_FAILURE(HostLobby(id, 1, 1, 0));
  kxOnlineMatchCondition conditions;
  ASSERT_EQ(kxNetworkWrapper::StartSearch(0, &conditions, 0), 1);
  Open(0x48000000);
  ASSERT_TRUE(RunToPhase(3));
  ASSERT_EQ(screen_->GetEntries().size(), 7u);
  EXPECT_EQ(RowNames(),
            (std::vector<std::string>{NameOfEntry(0), NameOfEntry(1), NameOfEntry(2), NameOfEntry(3), NameOfEntry(4)}));
  EXPECT_EQ(NameOfEntry(0), "Host941") << "entry i from result i, with the host's name";
  for (int i = 0; i < 6; ++i) {
    Frame(kxUiSelectCursor::kDown);
    Press(0);
    Frame();
  }
  ASSERT_EQ(screen_->GetCursor().cursor, 6);
  EXPECT_EQ(screen_->GetCursor().windowRow, 4) << "the cursor bar on the last row";
  EXPECT_EQ(screen_->FirstShown(), 2);
  EXPECT_EQ(RowNames(),
            (std::vector<std::string>{NameOfEntry(2), NameOfEntry(3), NameOfEntry(4), NameOfEntry(5), NameOfEntry(6)}));
  // Each row's connection icon follows its own session's ping.
  const int32_t pings[7] = {0, 0, 400, 0, 40, 150, 0};
  for (int32_t i = 0; i < 7; ++i)
    manager_->SetResultPing(screen_->GetEntries()[static_cast<size_t>(i)].index, pings[i]);
  Frame();
  const int32_t frames[5] = {1, 0, 3, 2, 0};
  for (int32_t r = 0; r < Screen::kRows; ++r) {
    kxUiAnm* icon = screen_->GetRowIcon(r, 3);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetTime(), frames[r] * 100) << "row " << r;
  }
  // Deciding joins the session under the cursor.
  Frame(kxGetDecideButton());
  Press(0);
  ASSERT_TRUE(RunToClosed());
  EXPECT_EQ(screen_->GetJoinIndex(), 6);
  EXPECT_EQ(screen_->GetNextScreen(), kVsOnlineLobby);
  EXPECT_EQ(duel_.GetDuelParam().joinedListIndex, 6);
}

TEST_F(UiSelectSessionTest, TheHostCardShowsTheHostUnderTheCursorAndAClickedRowIsJoined) {
  for (uint64_t id = 951; id < 954; ++id) ASSERT_NO_FATAL_FAILURE(HostLobby(id, 0, 1, 0));
  kxOnlineMatchCondition conditions;
  ASSERT_EQ(kxNetworkWrapper::StartSearch(0, &conditions, 0), 1);
  Open(0x48000000);
  ASSERT_TRUE(RunToPhase(3));
  Frame(kxUiSelectCursor::kDown);
  Press(0);
  Frame(Screen::kHostCardButton);
  Press(0);
  ASSERT_TRUE(RunToPhase(4));
  for (int i = 0; i < 60 && screen_->GetHostCard()->IsAttached() == 0; ++i) Frame();
  ASSERT_EQ(screen_->GetHostCard()->IsAttached(), 1);
  ASSERT_NE(screen_->GetHostCard()->GetRecord(), nullptr);
  EXPECT_EQ(kxNetHistoryProfile(*screen_->GetHostCard()->GetRecord()).userId.Get(),
            screen_->GetEntries()[1].host.profile.userId.Get());
  Frame(kxGetCancelButton());
  Press(0);
  ASSERT_TRUE(RunToPhase(3));
  EXPECT_EQ(screen_->GetHostCard()->IsAttached(), 0);
  // A click on the third row decides it.
  const float y = testsupport::kSessionRowTop + 2 * testsupport::kSessionRowPitch;
  PointerFrame(testsupport::kSessionRowX + 300, y, kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(testsupport::kSessionRowX + 300, y, 0);
  ASSERT_TRUE(RunToClosed());
  EXPECT_EQ(screen_->GetJoinIndex(), 2);
  EXPECT_EQ(screen_->GetNextScreen(), kVsOnlineLobby);
  EXPECT_EQ(duel_.GetDuelParam().GetRule().roundCount, 1);
  EXPECT_EQ(duel_.GetDuelParam().GetRule().timeLimit, 60);
}

// The manager's own screens: the session list joins and hands over to the
// lobby, which opens on the guest's side with the guest's own card.
TEST_F(UiSelectSessionTest, TheManagersListHandsTheJoinedSessionToTheLobbyOnTheGuestsSide) {
  Manager::Destroy();
  manager_ = Manager::Create();
  manager_->CreateScreens();
  ASSERT_NE(dynamic_cast<Screen*>(manager_->GetScreen(kVsOnlineSelectSession)), nullptr);
  auto* lobby = dynamic_cast<VSOnline::kxUiAwait*>(manager_->GetScreen(kVsOnlineLobby));
  ASSERT_NE(lobby, nullptr);
  screen_ = static_cast<Screen*>(manager_->GetScreen(kVsOnlineSelectSession));
  ASSERT_NO_FATAL_FAILURE(HostLobby(961, 1, 2, 0));
  net_.localProfile.value56 = 0x77;  // the card's value, which the lobby waits for
  kxOnlineMatchCondition conditions;
  ASSERT_EQ(kxNetworkWrapper::StartSearch(0, &conditions, 0), 1);
  manager_->RequestScreen(kVsOnlineSelectSession);
  for (int i = 0; i < 400 && screen_->GetPhase() != 3; ++i) {
    MenuFrame();
  }
  ASSERT_EQ(screen_->GetPhase(), 3);
  Press(kxGetDecideButton());
  MenuFrame();
  Press(0);
  for (int i = 0; i < 600 && manager_->GetCurrentScreen() != kVsOnlineLobby; ++i) {
    MenuFrame();
  }
  ASSERT_EQ(manager_->GetCurrentScreen(), kVsOnlineLobby);
  EXPECT_EQ(screen_->IsReady(), 0) << "the list was released";
  EXPECT_EQ(lobby->IsHostSide(), 0) << "the list hands over 0: this side joined";
  for (int i = 0; i < 200 && lobby->LocalCard()->GetState() < VSOnline::kxUiAwaitCard::kEntered; ++i) {
    MenuFrame();
  }
  EXPECT_EQ(lobby->LocalCard()->GetIndex(), 1);
  EXPECT_EQ(lobby->LocalCard()->GetState(), VSOnline::kxUiAwaitCard::kEntered);
  const kxUiPlayerCardProfile* own = lobby->LocalCard()->GetPlayerCard();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->GetOwnData(), nullptr) << "the local card shows the own data";
  EXPECT_EQ(own->GetOwnData()->playTimeMicroseconds, 0x77u) << "with the value the profile published";
}

// A browsing search that finds no session asks whether to wait for an
// opponent in training: yes goes back to the search conditions to create a
// session, no goes back to them to search again, with the search's wait
// flags cleared.
TEST_F(UiSelectSessionTest, ASearchThatFindsNoSessionAsksAndEachAnswerGoesBackToTheConditionsItsWay) {
  struct Case {
    const char* name;
    bool yes;
    int32_t exit;
    int32_t conditionKind;  // of the search conditions entered with the exit value
    int32_t searchFlag;     // the net manager's search-running flag afterwards
  };
  const Case cases[] = {
      {"yes: create a session", true, 0x04000001 | 0x40000000, 1, 1},
      {"no: search again", false, 0x00000001 | 0x40000000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    manager_ = Manager::Create();
    manager_->CreateScreens();
    screen_ = static_cast<Screen*>(manager_->GetScreen(kVsOnlineSelectSession));
    auto* conditionsScreen = dynamic_cast<kxUiSearchCondition*>(manager_->GetScreen(kVsOnlineSearchCondition));
    ASSERT_NE(conditionsScreen, nullptr);
    net_.flowFlag2 = 1;
    net_.waitMode = 0;
    kxOnlineMatchCondition conditions;
    ASSERT_EQ(kxNetworkWrapper::StartSearch(0, &conditions, 0), 1);
    manager_->RequestScreen(kVsOnlineSelectSession);
    kxUiSelectWindowApp* window = manager_->GetSelectWindow();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 600 && !(screen_->GetPhase() == 9 && window->GetCurrentPhase() == kxUiTransition::kOpened); ++i)
      QuestionFrame(window);
    ASSERT_EQ(screen_->GetPhase(), 9);
    ASSERT_EQ(window->GetCurrentPhase(), kxUiTransition::kOpened);
    EXPECT_STREQ(window->messageText.c_str(), kxGetText("networkmode_135"));
    EXPECT_EQ(net_.flowFlag3, 1) << "the search runs";
    // The question waits for its answer.
    for (int i = 0; i < 30; ++i) QuestionFrame(window);
    ASSERT_EQ(screen_->GetPhase(), 9);
    if (!c.yes) {
      Press(kDown);
      QuestionFrame(window);
      Press(0);
      QuestionFrame(window);
    }
    Press(kDecide);
    QuestionFrame(window);
    Press(0);
    for (int i = 0; i < 600 && manager_->GetCurrentScreen() != kVsOnlineSearchCondition; ++i) QuestionFrame(window);
    ASSERT_EQ(manager_->GetCurrentScreen(), kVsOnlineSearchCondition);
    EXPECT_EQ(screen_->IsBack(), 1);
    EXPECT_EQ(screen_->GetExitValue(), c.exit);
    EXPECT_EQ(conditionsScreen->GetConditionKind(), c.conditionKind);
    EXPECT_EQ(conditionsScreen->GetMatchType(), 0) << "the player match";
    EXPECT_EQ(net_.flowFlag3, c.searchFlag);
    if (!c.yes) {
      EXPECT_EQ(net_.flowFlag2, 0);
      EXPECT_EQ(net_.waitMode, 0);
    }
  }
}

}  // namespace
