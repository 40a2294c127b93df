// The lobby over the generated online layouts with a session whose member
// table the test sets and the choice exchange's flags driven by the test
// (as the peer's messages would set them): deciding, the guest button, the
// password window, a guest arriving and leaving, the host leaving, the
// decision found in training, the jingles' wait and the ranked match's
// record write, the leave question with its waiting choice and the rule
// icons' times.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "kxpadquery.h"
#include "mode/versusonline/kxuiawait.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuipasswordsettingwindow.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "onlinemenubuilder.h"
#include "onlinesessionbuilder.h"
#include "partpictures.h"
#include "practiceoverlaybuilder.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "uiwindowfixture.h"

namespace {

using Manager = kxUiNetBattleManager;
using Await = VSOnline::kxUiAwait;
using Card = VSOnline::kxUiAwaitCard;

// Records the record-sync requests.
std::vector<int32_t>& RecordWrites() {
  static std::vector<int32_t> writes;
  return writes;
}
int32_t RecordWrite(int32_t mode) {
  RecordWrites().push_back(mode);
  return 1;
}

class UiAwaitTest : public testsupport::UiWindowFixture {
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
    duel_.GetDuelParam().SetMode(6);
    net_.pendingDuelMode = 6;
    Await::SetChoiceUpdateForTests(false);
    Await::SetRecordWriteRequest(&RecordWrite);
    RecordWrites().clear();
    manager_ = Manager::Create();
    screen_ = new Await();
    manager_->AdoptScreen(kVsOnlineLobby, screen_);
  }
  void TearDown() override {
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    Await::SetChoiceUpdateForTests(true);
    Await::SetRecordWriteRequest(nullptr);
    kxGame::Get().owned.duelManager = nullptr;
    kxNetManager::SetInstance(nullptr);
    UiWindowFixture::TearDown();
  }
  // A two-member lobby on this side (host or guest) with the local record;
  // the other member's record when `guest` is set.
  void MakeLobby(bool host, int32_t password, bool guestThere) {
    net_.session = new kxNetSession();
    net_.session->GetImpl().SetHostForTests(host);
    kxNetSessionInfo& table = net_.session->GetMemberTable();
    table.memberLimit = 2;
    table.memberCount = guestThere ? 2 : 1;
    table.attributes[3] = {3, 1, password};
    AddRecord(host ? 1u : 0u, 501);
    if (guestThere) AddRecord(host ? 0u : 1u, 502);
  }
  void AddRecord(uint32_t hostFlag, uint64_t id) {
    kxNetPlayerRecord r;
    r.userId.Set(id);
    r.host = hostFlag;
    r.profile.value56 = 0x1234;
    r.profile.battlePoints = static_cast<uint32_t>(id);
    net_.StorePlayerRecord(r);
  }
  void Open(bool host) {
    screen_->Enter(host ? 1 : 0);
    screen_->ResetState();
    screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  }
  kxNetChoiceSync& Sync() { return *screen_->GetChoiceSync(); }
  void Frame(uint32_t buttons = 0) {
    Press(buttons);
    screen_->Ctrl();
    Press(0);
  }
  bool RunUntil(bool (*done)(const Await&), int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done(*screen_)) return true;
      Frame();
    }
    return done(*screen_);
  }
  static bool InMain(const Await& s) { return s.GetScreenState() == Await::kMain; }
  static bool BothEntered(const Await& s) {
    return s.GetCard(0)->GetState() >= Card::kEntered && s.GetCard(1)->GetState() >= Card::kEntered;
  }
  static bool BothReady(const Await& s) {
    return s.GetCard(0)->GetState() == Card::kReady && s.GetCard(1)->GetState() == Card::kReady;
  }
  // The host's lobby opened and settled (the guest there or not).
  void OpenHost(int32_t password, bool guest) {
    MakeLobby(true, password, guest);
    Open(true);
    Sync().peerPresent = guest ? 1 : 0;
    ASSERT_TRUE(RunUntil(&InMain));
    Frame();
    if (guest) {
      ASSERT_TRUE(RunUntil(&BothEntered));
    }
  }
  // Both decide; the screen reaches the match start.
  void BothDecide() {
    Frame(kxGetDecideButton());
    ASSERT_EQ(Sync().localDecided, 1);
    Sync().peerDecided = 1;
    ASSERT_TRUE(RunUntil(&BothReady));
    Frame();
    Frame();
    ASSERT_EQ(screen_->GetScreenState(), Await::kMatchStart);
  }

  kxNetManager net_;
  kxDuelManager duel_;
  Manager* manager_ = nullptr;
  Await* screen_ = nullptr;
};

TEST_F(UiAwaitTest, AloneTheHostsDecideDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenHost(-1, false));
  ASSERT_EQ(screen_->LocalCard()->GetState(), Card::kEntered);
  EXPECT_LE(screen_->GetCard(1)->GetState(), Card::kEmpty) << "no guest card";
  for (int i = 0; i < 3; ++i) Frame(kxGetDecideButton());
  EXPECT_EQ(Sync().localDecided, 0);
  EXPECT_EQ(screen_->LocalCard()->GetState(), Card::kEntered);
  // Alone in a player match with no password: cancel, invite; training only
  // while waiting in training.
  EXPECT_EQ(screen_->GetShownKeys(), (std::vector<int32_t>{5, 9}));
}

// The guest button shows the password while alone and asks to remove the
// guest once one is there.
TEST_F(UiAwaitTest, TheGuestButtonShowsThePasswordAloneAndAsksToRemoveAGuest) {
  struct Case {
    const char* name;
    int32_t password;
    bool guest;
    bool passwordOpens;
    int32_t state;
  };
  const Case cases[] = {
      {"alone with a password", 123456789, false, true, Await::kMain},
      {"alone without one", -1, false, false, Await::kMain},
      {"with a guest", 123456789, true, false, Await::kRemoveQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    net_.ClearPlayerRecords();
    manager_ = Manager::Create();
    screen_ = new Await();
    manager_->AdoptScreen(kVsOnlineLobby, screen_);
    ASSERT_NO_FATAL_FAILURE(OpenHost(c.password, c.guest));
    Frame(Await::kGuestButton);
    Frame();
    EXPECT_EQ(kxNetworkWrapper::IsPasswordWindowClosed() == 0, c.passwordOpens);
    if (c.passwordOpens) {
      EXPECT_EQ(manager_->GetPasswordWindow()->GetNumber(), c.password);
    }
    EXPECT_EQ(screen_->GetScreenState(), c.state);
    if (c.guest) {
      ASSERT_NE(screen_->GetQuestionId(), nullptr);
      EXPECT_STREQ(screen_->GetQuestionId(), "networkmode_377");
      EXPECT_EQ(screen_->GetSystemWindow()->GetPhase(), kxUiTransition::kOpening);
    }
  }
}

TEST_F(UiAwaitTest, AGuestArrivingClosesThePasswordWindowAndCardsWaitUntilItIsClosed) {
  ASSERT_NO_FATAL_FAILURE(OpenHost(4242, false));
  Frame(Await::kGuestButton);
  ASSERT_EQ(kxNetworkWrapper::IsPasswordWindowClosed(), 0);
  // The guest arrives: the window starts closing, the bubble plays.
  AddRecord(0, 502);
  net_.session->GetMemberTable().memberCount = 2;
  Sync().peerPresent = 1;
  Frame();
  EXPECT_EQ(manager_->GetPasswordWindow()->GetPhase(), kxUiTransition::kClosing);
  EXPECT_EQ(screen_->GetCard(1)->GetState(), Card::kChallenger);
  EXPECT_EQ(sound_.played.back(), 25);
  ASSERT_TRUE(RunUntil(&BothEntered));
  // Still closing: no card takes input.
  Frame(kxGetDecideButton());
  EXPECT_EQ(Sync().localDecided, 0);
  manager_->GetPasswordWindow()->RequestPhase(kxUiTransition::kClosed);
  Frame();
  Frame(kxGetDecideButton());
  EXPECT_EQ(Sync().localDecided, 1);
}

TEST_F(UiAwaitTest, AMatchFoundInTrainingDecidesByItselfOnceBothCardsAreIn) {
  net_.flowFlag4 = 1;
  MakeLobby(true, -1, true);
  Open(true);
  Sync().peerPresent = 1;
  EXPECT_TRUE(RunUntil([](const Await& s) { return s.GetChoiceSync()->localDecided != 0; }));
  EXPECT_TRUE(BothEntered(*screen_));
  EXPECT_EQ(net_.flowFlag4, 0);
}

TEST_F(UiAwaitTest, BothReadyWaitTheJingleFramesAndARankedMatchTheRecordWrite) {
  struct Case {
    const char* name;
    int32_t mode;
    bool writes;
  };
  const Case cases[] = {{"player match", 6, false}, {"ranked match", 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    net_.ClearPlayerRecords();
    RecordWrites().clear();
    manager_ = Manager::Create();
    screen_ = new Await();
    manager_->AdoptScreen(kVsOnlineLobby, screen_);
    net_.pendingDuelMode = c.mode;
    duel_.GetDuelParam().SetMode(c.mode);
    ASSERT_NO_FATAL_FAILURE(OpenHost(-1, true));
    ASSERT_NO_FATAL_FAILURE(BothDecide());
    EXPECT_EQ(Sync().finalReceived, 1) << "the host sent the final choice";
    Frame();
    EXPECT_EQ(screen_->GetCard(0)->jinglesPlayed, 1) << "the local card's jingle first";
    int frames = 0;
    while (screen_->GetCard(1)->jinglesPlayed == 0 && frames < 400) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(screen_->GetFrameCounter(), Await::kJingleFrames) << "the second jingle waits 121 frames";
    EXPECT_GE(frames, Await::kJingleFrames);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(RecordWrites(), c.writes ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    kxUiAnm* cut = screen_->Anm(13);
    ASSERT_NE(cut, nullptr);
    if (c.writes) {
      EXPECT_EQ(cut->visible, 0) << "no cut-in before the record is stored";
      net_.SetRecordSyncState(1);
    }
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(cut->visible, 1);
    for (int i = 0; i < 200 && !screen_->IsClosed(); ++i) Frame();
    EXPECT_EQ(screen_->GetNextScreen(), kVsOnlineMatchStart);
  }
}

TEST_F(UiAwaitTest, TheGuestLeavingResetsItsCardHidesTheEmblemAndReturnsTheHostToSettle) {
  ASSERT_NO_FATAL_FAILURE(OpenHost(-1, true));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(screen_->Anm(14)->active + screen_->Anm(15)->active, 1) << "the versus emblem shows";
  ASSERT_NO_FATAL_FAILURE(BothDecide());
  Sync().peerPresent = 0;
  Sync().peerDecided = 0;
  Frame();
  Frame();
  EXPECT_EQ(screen_->GetScreenState(), Await::kSettle);
  EXPECT_LE(screen_->GetCard(1)->GetState(), Card::kEmpty) << "no guest card";
  EXPECT_EQ(screen_->Anm(14)->visible, 0);
  EXPECT_EQ(screen_->Anm(15)->visible, 0);
  EXPECT_EQ(screen_->GetMessageWindow()->GetPhase(), kxUiTransition::kOpening) << "the waiting message again";
}

TEST_F(UiAwaitTest, TheHostLeavingSendsTheGuestToSessionLostWithItsMessage) {
  MakeLobby(false, -1, true);
  Open(false);
  Sync().peerPresent = 1;
  ASSERT_TRUE(RunUntil(&InMain));
  Frame();
  ASSERT_TRUE(RunUntil(&BothEntered));
  EXPECT_EQ(screen_->LocalCard()->GetIndex(), 1);
  Sync().peerPresent = 0;
  Frame();
  EXPECT_EQ(screen_->GetScreenState(), Await::kSessionLost);
  Frame();
  EXPECT_EQ(manager_->GetDialog()->GetPhase(), kxUiTransition::kOpening);
  EXPECT_EQ(screen_->GetCard(0)->GetState(), Card::kEmpty);
}

TEST_F(UiAwaitTest, LeavingByTheQuestionPassesTheWaitingChoiceWhoseLastRowClearsTheWait) {
  struct Case {
    const char* name;
    int32_t row;
    uint8_t waitMode;
    int32_t goTraining;
  };
  const Case cases[] = {
      {"wait for an opponent", 0, 1, 1},
      {"wait in training", 1, 2, 1},
      {"leave without waiting", 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    net_.ClearPlayerRecords();
    manager_ = Manager::Create();
    screen_ = new Await();
    manager_->AdoptScreen(kVsOnlineLobby, screen_);
    net_.waitMode = 1;
    net_.flowFlag1 = 1;
    ASSERT_NO_FATAL_FAILURE(OpenHost(-1, false));
    Frame(kxGetCancelButton());
    Frame();
    ASSERT_EQ(screen_->HasDisconnectDialog(), false);
    ASSERT_EQ(screen_->GetScreenState(), Await::kLeaveQuestion);
    EXPECT_STREQ(screen_->GetQuestionId(), "networkmode_378");
    kxUiSelectWindowApp* ask = screen_->GetSystemWindow();
    ask->list->decided = 0;
    ask->RequestPhase(kxUiTransition::kClosed);
    for (int i = 0; i < 60 && screen_->GetSubWindow()->GetPhase() == kxUiTransition::kClosed; ++i) Frame();
    ASSERT_EQ(screen_->GetSubWindow()->GetPhase(), kxUiTransition::kOpening) << "the waiting choice";
    screen_->GetSubWindow()->list->decided = c.row;
    screen_->GetSubWindow()->RequestPhase(kxUiTransition::kClosed);
    for (int i = 0; i < 10 && !screen_->IsClosed(); ++i) Frame();
    ASSERT_TRUE(screen_->IsClosed());
    EXPECT_EQ(screen_->GetNextScreen(), kVsOnlineSelectMatch);
    EXPECT_EQ(screen_->GetExitValue(), 1);
    EXPECT_EQ(screen_->IsGoTraining(), c.goTraining);
    EXPECT_EQ(net_.waitMode, c.waitMode);
    EXPECT_EQ(net_.flowFlag1, 0);
  }
}

TEST_F(UiAwaitTest, RuleIconsHoldTheRulesFramesAndKeepOtherValues) {
  struct Case {
    const char* name;
    int32_t rounds, seconds;
    int32_t roundTime, timeTime;  // -1: unchanged
  };
  const Case cases[] = {
      {"three rounds, 99 s", 3, 99, 100, 100},
      {"five rounds, 60 s", 5, 60, 200, 0},
      {"one round, 60 s", 1, 60, 0, 0},
      {"two rounds and 30 s keep the icons", 2, 30, -1, -1},
  };
  MakeLobby(true, -1, false);
  Open(true);
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_->Anm(3)->SetTime(200);
    screen_->Anm(4)->SetTime(100);
    duel_.GetDuelParam().GetRule().SetRoundCount(static_cast<int8_t>(c.rounds));
    duel_.GetDuelParam().GetRule().SetTimeLimit(static_cast<int16_t>(c.seconds));
    screen_->ShowRule();
    EXPECT_EQ(screen_->Anm(3)->GetTime(), c.roundTime < 0 ? 200 : c.roundTime);
    EXPECT_EQ(screen_->Anm(4)->GetTime(), c.timeTime < 0 ? 100 : c.timeTime);
  }
}

// The key help of each situation.
TEST_F(UiAwaitTest, KeyHelpFollowsTheSituation) {
  struct Case {
    const char* name;
    bool host;
    int32_t mode;  // the duel mode and the pending one
    int32_t password;
    uint8_t waitMode;
    int32_t flowFlag4;
    bool guest;
    std::vector<int32_t> keys;
  };
  const Case cases[] = {
      {"a match found in training", true, 6, -1, 2, 1, false, {0, 17}},
      {"the host alone in a player match", true, 6, -1, 0, 0, false, {5, 9}},
      {"with a password, waiting in training", true, 6, 77, 2, 0, false, {5, 9, 16, 17}},
      {"the host alone in a ranked match", true, 7, -1, 0, 0, false, {5}},
      {"the host with a guest", true, 6, -1, 0, 0, true, {5, 0, 8, 10}},
      {"the guest", false, 6, -1, 0, 0, true, {5, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    net_.ClearPlayerRecords();
    manager_ = Manager::Create();
    screen_ = new Await();
    manager_->AdoptScreen(kVsOnlineLobby, screen_);
    net_.pendingDuelMode = c.mode;
    duel_.GetDuelParam().SetMode(c.mode);
    net_.waitMode = c.waitMode;
    MakeLobby(c.host, c.password, c.guest);
    Open(c.host);
    Sync().peerPresent = c.guest ? 1 : 0;
    if (c.guest) {
      ASSERT_TRUE(RunUntil(&BothEntered));
    }
    net_.flowFlag4 = c.flowFlag4;
    screen_->RefreshKeyHelp();
    EXPECT_EQ(screen_->GetShownKeys(), c.keys);
  }
  net_.waitMode = 0;
}

TEST_F(UiAwaitTest, TheHostWaitingInTrainingGoesToTrainingAgainWithTheCpuOpposite) {
  net_.waitMode = 2;
  ASSERT_NO_FATAL_FAILURE(OpenHost(-1, false));
  Frame(Await::kTrainingButton);
  EXPECT_EQ(duel_.GetDuelParam().GetMode(), 3);
  EXPECT_FALSE(duel_.GetDuelParam().GetPlayerParam(0)->IsCpu());
  EXPECT_TRUE(duel_.GetDuelParam().GetPlayerParam(1)->IsCpu());
  EXPECT_EQ(manager_->GetPendingScreen(), kVsOnlineTraining);
  net_.waitMode = 0;
}

TEST_F(UiAwaitTest, DecidingCopiesTheCardIntoTheSidesDuelInput) {
  ASSERT_NO_FATAL_FAILURE(OpenHost(-1, true));
  Frame(kxGetDecideButton());
  ASSERT_EQ(screen_->GetCard(0)->GetState(), Card::kDeciding);
  kxNetDisplayRecord card;
  std::memcpy(&card, duel_.GetDuelParam().GetPlayerParam(0)->onlineCard, sizeof card);
  EXPECT_EQ(card.profile.battlePoints, 501u) << "the host's own record";
  // The guest withdraws its decision after deciding: its card enters again.
  Sync().peerDecided = 1;
  Frame();
  EXPECT_EQ(screen_->GetCard(1)->GetState(), Card::kDeciding);
  Sync().peerDecided = 0;
  Frame();
  EXPECT_EQ(screen_->GetCard(1)->GetState(), Card::kEntered);
  EXPECT_EQ(sound_.played.back(), 2);
}

// The card actions by button and situation, told by their sounds.
TEST_F(UiAwaitTest, CardActionsNeedTheirSituation) {
  struct Case {
    const char* name;
    int32_t mode;
    bool guest;
    uint32_t button;
    int32_t sound;  // -1: none
  };
  const Case cases[] = {
      {"invite alone in a player match", 6, false, Await::kInviteButton, 27},
      {"no invitation into a ranked lobby", 7, false, Await::kInviteButton, -1},
      {"no invitation with a guest there", 6, true, Await::kInviteButton, -1},
      {"the guest's profile", 6, true, Await::kProfileButton, 1},
      {"no profile alone", 6, false, Await::kProfileButton, -1},
      {"no training unless waiting in training", 6, false, Await::kTrainingButton, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
    net_.ClearPlayerRecords();
    manager_ = Manager::Create();
    screen_ = new Await();
    manager_->AdoptScreen(kVsOnlineLobby, screen_);
    net_.pendingDuelMode = c.mode;
    duel_.GetDuelParam().SetMode(c.mode);
    ASSERT_NO_FATAL_FAILURE(OpenHost(-1, c.guest));
    sound_.played.clear();
    Frame(c.button);
    EXPECT_EQ(sound_.played, c.sound < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.sound});
    EXPECT_EQ(screen_->GetScreenState(), Await::kMain);
  }
}

TEST_F(UiAwaitTest, RemovingTheGuestAfterYesPlaysTheRemovalSoundAndSettlesAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenHost(-1, true));
  Frame(Await::kGuestButton);
  ASSERT_EQ(screen_->GetScreenState(), Await::kRemoveQuestion);
  Frame();
  kxUiSelectWindowApp* ask = screen_->GetSystemWindow();
  ask->list->decided = 0;
  ask->RequestPhase(kxUiTransition::kClosed);
  sound_.played.clear();
  for (int i = 0; i < 10 && screen_->GetScreenState() != Await::kSettle; ++i) Frame();
  EXPECT_EQ(screen_->GetScreenState(), Await::kSettle);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{58});
}

// Every part the lobby names is in the generated files (the lobby bar comes
// with the menus' shared nodes, the voice and connection icons with the
// online common file).
TEST_F(UiAwaitTest, TheGeneratedLayoutsHoldEveryPartTheLobbyNames) {
  MakeLobby(true, -1, false);
  Open(true);
  for (int32_t i = 0; i < 16; ++i) {
    ASSERT_NE(screen_->Anm(i), nullptr) << "screen part " << i;
    EXPECT_NE(screen_->Anm(i)->GetPlayer(), nullptr) << "screen part " << i << " loaded";
  }
  for (int32_t side = 0; side < 2; ++side) {
    const Card* card = screen_->GetCard(side);
    ASSERT_NE(card->GetPart(0), nullptr);
    EXPECT_NE(static_cast<kxUiClump*>(card->GetPart(0))->GetClump(), nullptr) << "the card frame of side " << side;
    for (int32_t i : {1, 2, 3, 7, 8, 9}) {
      ASSERT_NE(card->GetPart(i), nullptr);
      EXPECT_NE(static_cast<kxUiAnm*>(card->GetPart(i))->GetPlayer(), nullptr) << side << ", " << i;
    }
  }
}

// The card's marks from the online common file (the voice and headset
// marks, the connection icon), loaded while flat textures are told apart as
// the screens' capture check does: each is there and a picture.
class UiAwaitMarks : public UiAwaitTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiAwaitTest::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildPracticeOverlayFiles()) {
      if (file.path != testsupport::kOnlineCmnFile) continue;
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
  }
  testsupport::ScopedPartPictures pictures_;
};

TEST_F(UiAwaitMarks, TheCardsMarksArePictures) {
  MakeLobby(true, -1, false);
  Open(true);
  const Card* card = screen_->GetCard(0);
  for (int32_t i : {4, 5, 6}) {
    ASSERT_NE(card->GetPart(i), nullptr) << i;
    ASSERT_NE(static_cast<kxUiAnm*>(card->GetPart(i))->GetPlayer(), nullptr) << "card part " << i << " loaded";
    const std::vector<int> kinds = testsupport::PartTextureKinds(card->GetPart(i));
    ASSERT_FALSE(kinds.empty()) << i;
    EXPECT_EQ(kinds, std::vector<int>(kinds.size(), 0)) << "card part " << i;
  }
}

// Frame k of the rule icons and the lobby bar title is whole frames of the
// engine's rate, the card icons' always 100 x k.
TEST(UiAwaitRuleTimeTest, FrameTimesFollowTheFrameRate) {
  struct Case {
    int32_t frame, fps, time;
  };
  const Case cases[] = {{1, 60, 100}, {1, 30, 100}, {2, 60, 200}, {1, 144, 83}, {2, 144, 187}, {1, 20, 0}};
  for (const Case& c : cases) EXPECT_EQ(Await::RuleIconTime(c.frame, c.fps), c.time) << c.frame << " at " << c.fps;
}

}  // namespace
