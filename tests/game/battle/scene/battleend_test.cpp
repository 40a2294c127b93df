// The battle end (scene 10) and the winner's end presentation over two
// stand-in fighters at 60 frames per second: the states a match goes
// through by mode and result, the record, the gold, the tutorial's last
// window, and the presentation's pose length and victory sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/kxbattleloadingctrl.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/kxduelenddemo.h"
#include "battle/scene/kxscenebattleend.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battle/ui/kxuibattleresult.h"
#include "battleendfixture.h"
#include "battleresultparambuilder.h"
#include "cmn/kxgame.h"
#include "kxsharedobjectregistry.h"
#include "mainmodeparambuilder.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/kxbattleresultparam.h"
#include "mode/versusonline/onlinemission/kxuionlinemissionrewardwindow.h"
#include "onlinemissions.h"
#include "system/ui/cmn/kxuiwindowapp.h"

namespace {

using battletest::BattleEndChainTest;
using testsupport::RoundSpec;
using BattleEnd = kxSceneBattleEnd;

// The scenes around the battle end: the battle select stays, the auto save,
// the battle end menu and the online settlement return at once.
class ReturningScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    if (GetSceneId() == 2 || GetSceneId() == 11 || GetSceneId() == BattleEnd::kNetSettleScene)
      kxFramework::Get().sceneManager->ScenePopNow();
  }
  void End() override { EndBase(); }
};

class BattleEndTest : public BattleEndChainTest {
 protected:
  void SetUp() override {
    BattleEndChainTest::SetUp();
    kxBattleResultRecord::SetInstance(&record_);
    const std::vector<uint8_t> payload = testsupport::BattleResultParamBuilder::Synthetic().Build();
    param_.LoadPayload(payload.data(), payload.size());
    kxGame::Get().owned.battleResultParam = &param_;
  }
  void TearDown() override {
    // The battle root's end would delete the sides' fighters.
    for (int32_t side = 0; side < 2; ++side) Duel().GetSideSlot(side).RemovePlayer(&fighters_[side]);
    ResetChain();
    kxGame::Get().owned.battleResultParam = nullptr;
    kxBattleResultRecord::SetInstance(nullptr);
    BattleEndChainTest::TearDown();
  }
  void RegisterStandIns() override {
    for (int32_t id : {2, 11, 20, BattleEnd::kNetSettleScene})
      testsupport::RegisterTestScene(id, &CreateScene<ReturningScene>, "returning");
  }
  // The battle root (for "btlRecord"), a match of one round played as
  // `round` describes in `mode`, then the battle end opened; the states it went
  // through until `until` holds or 900 frames pass.
  template <class Until>
  std::vector<int32_t> RunMatch(int32_t mode, const RoundSpec& round, Until until) {
    // The root opens the battle select (mode 15 would load a battle).
    Duel().GetDuelParam().SetMode(1);
    Duel().GetDuelParam().GetRule().SetRoundCount(1);
    Duel().SetupJudge();
    Scenes().SceneChange(kxSceneBattleRoot::kSceneId);
    RunFrame();
    Duel().GetDuelParam().SetMode(mode);
    PlayRound(round);
    Scenes().SceneChange(BattleEnd::kSceneId);
    Scenes().Update();
    scene_ = SceneOf<BattleEnd>(BattleEnd::kSceneId);
    std::vector<int32_t> states;
    if (scene_ == nullptr) return states;
    states.push_back(scene_->GetState());
    RunUntil(
        [&] {
          if (Scenes().FindSceneLevel(BattleEnd::kSceneId) < 0) return true;
          if (scene_->GetState() != states.back()) states.push_back(scene_->GetState());
          return until();
        },
        900);
    return states;
  }
  bool Above(int32_t id) const { return kxFramework::Get().sceneManager->FindSceneLevel(id) >= 0; }

  kxBattleResultRecord record_;
  kxBattleResultParam param_;
  BattleEnd* scene_ = nullptr;
};

TEST_F(BattleEndTest, AnOfflineDrawOnlyAnnouncesTheDrawAndGoesOnByMode) {
  save_->collection.gold = 100;
  bool sawUi = false;
  const std::vector<int32_t> states = RunMatch(1, {RoundSpec::kTimeUp, -1, 99, 50.0f}, [&] {
    sawUi = sawUi || scene_->resultUi != nullptr || scene_->endDemo != nullptr || scene_->resultEffect != nullptr;
    return scene_->GetState() == BattleEnd::kAutoSave;
  });
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(std::vector<int32_t>(states.begin(), states.begin() + 2),
            (std::vector<int32_t>{BattleEnd::kDrawAnnouncement, BattleEnd::kByMode}));
  EXPECT_TRUE(sound_.Cued(20)) << "\"signal_draw\" " << testing::PrintToString(sound_.cues) << " "
                               << testing::PrintToString(sound_.played) << " " << testing::PrintToString(states);
  EXPECT_FALSE(sawUi) << "no result screen, end presentation or result effect";
  EXPECT_EQ(save_->collection.gold, 100u);
  const kxBattleRecord* record = kxSceneBattleRoot::GetBattleRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->current[0].battles, 0);
  EXPECT_EQ(record->current[0].draws, 0);
  // A versus battle's end counts its achievement, a draw included.
  EXPECT_EQ(save_->GetAchievementCounter(19), 1);
}

// A main-mode battle won by side 0 counts the achievements of its panel's
// group: group 3 has one for its first cleared panel and one for the fifth,
// which this battle clears after four.
TEST_F(BattleEndTest, AWonMainModeBattleCountsTheAchievementsOfItsGroup) {
  // Board 4 (index 3) of ten panels, counted by the main mode's own
  // operations as the running game installs them.
  const bool createdBoards = kxMainModeParam::Get() == nullptr;
  testsupport::MainModeParamBuilder boards;
  for (int32_t p = 0; p < 10; ++p) {
    testsupport::MainModePanelRow row;
    row.part = 3;
    row.board = 4;
    row.panelId = "PANEL_E" + std::to_string(p);
    boards.Add(row);
  }
  const std::vector<uint8_t> payload = boards.Build();
  kxMainModeParam::Create()->LoadPayload(payload.data(), payload.size());
  struct Restore {
    const kxSaveData::MainModeHooks* hooks = &kxSaveData::GetMainModeHooks();
    bool created;
    ~Restore() {
      kxSaveData::SetMainModeHooks(hooks);
      kxMainModeParam::Get()->Clear();
      if (created) kxMainModeParam::Destroy();
    }
  } restore{&kxSaveData::GetMainModeHooks(), createdBoards};
  kxMainModeFlags::InstallSaveHooks();
  for (int32_t p = 0; p < 4; ++p) save_->GetMainModePanelRecord(3, p)->grade = 4;
  Duel().GetDuelParam().SetBoardPosition(3, 9, 0);
  uiPad_.triggered = kDecide;  // through the result screen
  bool byMode = false;
  const std::vector<int32_t> states = RunMatch(2, {RoundSpec::kKo, 0, 30, 70.0f}, [&] {
    byMode = byMode || scene_->GetState() == BattleEnd::kByMode;
    return byMode && scene_->GetState() != BattleEnd::kByMode;
  });
  ASSERT_TRUE(byMode) << testing::PrintToString(states);
  EXPECT_EQ(save_->GetAchievementCounter(6), 1);
  EXPECT_EQ(save_->GetAchievementCounter(7), 1);
  EXPECT_EQ(save_->GetAchievementCounter(19), 0) << "only a versus battle counts 19";
}

TEST_F(BattleEndTest, TheTutorialBattleShowsTheResultSavesAndLeavesForTheTitle) {
  uiPad_.triggered = kDecide;
  const std::vector<int32_t> states =
      RunMatch(15, {RoundSpec::kKo, 0, 30, 70.0f}, [&] { return scene_->GetState() == BattleEnd::kLeaving; });
  const std::vector<int32_t> expected = {BattleEnd::kLoadResult, BattleEnd::kEndDemo,     BattleEnd::kResultScreen,
                                         BattleEnd::kAutoSave,   BattleEnd::kTutorialEnd, BattleEnd::kLeaving};
  EXPECT_EQ(states, expected) << "top " << Scenes().GetCurrentSceneId();
  EXPECT_EQ(save_->collection.firstBattleFlag, 1);
  EXPECT_EQ(GetDuelReturnType(), 7);
  EXPECT_TRUE(sound_.Played(1)) << "the decide sound of the last window";
  EXPECT_EQ(kxSceneBattleRoot::GetBattleRecord()->current[0].wins, 1);
  uint32_t plays = 0;
  for (const kxSaveCharaRecord& record : save_->collection.charas)
    for (uint32_t count : record.countersA) plays += count;
  EXPECT_EQ(plays, 0u) << "the tutorial counts no play";
}

// An online match's end evaluates the missions and shows one gold window
// per fulfilled mission before the campaign rewards and the auto save.
TEST_F(BattleEndTest, AnOnlineMatchPaysItsFulfilledMissionsThroughTheRewardWindow) {
  testsupport::ScopedOnlineMissions missions;
  testsupport::OnlineMissionRow play;
  play.id = 3;
  play.gold = 500;
  testsupport::OnlineMissionRow win = play;
  win.id = 4;
  win.slot = 1;
  win.gold = 700;
  win.condition = 1;
  win.target = 2;  // not yet
  missions.Load(testsupport::OnlineMissionParamBuilder().Add(play).Add(win));
  missions.Duel().mode = 6;
  missions.Duel().winner = 0;
  save_->collection.gold = 1000;
  uiPad_.triggered = kDecide;  // through the result screen and each window
  // The gold windows by the mission each shows (a window's address tells
  // nothing: the next one may take the freed one's).
  std::set<int32_t> shown;
  const std::vector<int32_t> states = RunMatch(6, {RoundSpec::kKo, 0, 30, 70.0f}, [&] {
    if (scene_->rewardWindow != nullptr && scene_->GetState() == BattleEnd::kClearedMissions)
      shown.insert(scene_->currentMissionId);
    return scene_->GetState() == BattleEnd::kAutoSave;
  });
  const auto at = std::find(states.begin(), states.end(), BattleEnd::kClearedMissions);
  ASSERT_NE(at, states.end()) << testing::PrintToString(states);
  EXPECT_EQ(std::vector<int32_t>(at, states.end()),
            (std::vector<int32_t>{BattleEnd::kClearedMissions, BattleEnd::kMissionRewards, BattleEnd::kAutoSave}));
  EXPECT_EQ(shown, (std::set<int32_t>{0})) << "one window, the fulfilled mission's";
  EXPECT_EQ(save_->collection.gold, 1500u);
  EXPECT_EQ(kxOnlineMissionManager::Progress(3)->value4, 1u);
  EXPECT_EQ(kxOnlineMissionManager::Progress(4)->value0, 1u) << "one win of two";
  EXPECT_TRUE(sound_.Played(kxOnlineMissionGoldCount::kSoundCountEnd));
}

TEST_F(BattleEndTest, Mode8StaysInItsIdleState) {
  uiPad_.triggered = kDecide;
  const std::vector<int32_t> states =
      RunMatch(8, {RoundSpec::kKo, 0, 30, 70.0f}, [&] { return scene_->GetState() == BattleEnd::kIdle; });
  ASSERT_EQ(scene_->GetState(), BattleEnd::kIdle)
      << testing::PrintToString(states) << " top " << Scenes().GetCurrentSceneId() << " window "
      << (scene_->resultUi != nullptr ? scene_->resultUi->GetStep() * 100 + scene_->resultUi->GetSubStep() : -1);
  for (int i = 0; i < 30; ++i) RunFrame();
  EXPECT_EQ(scene_->GetState(), BattleEnd::kIdle);
  EXPECT_TRUE(Above(BattleEnd::kSceneId));
}

TEST_F(BattleEndTest, GoldStaysWithin0And99999999) {
  struct Case {
    int32_t gold, amount, after;
  } const cases[] = {
      {99999990, 20, 99999999}, {100, -200, 0}, {5, 100000000, 99999999}, {1000, 234, 1234}, {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BattleEnd::AddGold(c.gold, c.amount), c.after) << c.gold << " + " << c.amount;
}

TEST_F(BattleEndTest, TheBattleGoldIsPaidWhenOneSideIsTheComputer) {
  kxVersusModeManager::CreateInstance();
  struct Case {
    const char* name;
    int32_t mode;
    bool side1Cpu;
    int32_t gp;  // "ID_GP" of the total grade
    int32_t gold, after;
  } const cases[] = {
      {"versus the computer", 1, true, 20, 99999990, 99999999},
      {"a negative reward beyond the gold", 1, true, -500, 100, 0},
      {"two players", 1, false, 20, 100, 100},
      {"practice", 3, true, 20, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::BattleResultParamBuilder b;
    b.Add("ID_GP", {c.gp, c.gp, c.gp, c.gp, c.gp});
    const std::vector<uint8_t> payload = b.Build();
    param_.Clear();
    param_.LoadPayload(payload.data(), payload.size());
    Duel().GetDuelParam().SetMode(c.mode);
    kxDuelInput* side1 = Duel().GetDuelParam().GetPlayerParam(1);
    if (c.side1Cpu)
      side1->SetCpu(1, 0, 0, 0);
    else
      side1->SetHuman(1, 0, 0, 0, 0, 1);
    save_->collection.gold = static_cast<uint32_t>(c.gold);
    BattleEnd::PayBattleGold();
    Scenes().Update();
    EXPECT_EQ(static_cast<int32_t>(save_->collection.gold), c.after);
    EXPECT_EQ(Above(BattleEnd::kPointRewardScene), c.gold != c.after);
    ResetChain();
  }
}

// ---- the end presentation

class EndDemoTest : public BattleEndChainTest {
 protected:
  // A one-round match decided as `round` describes, then the presentation
  // started.
  void Start(const RoundSpec& round) {
    Duel().GetDuelParam().GetRule().SetRoundCount(1);
    Duel().SetupJudge();
    PlayRound(round);
    demo_.Start();
  }
  // One presentation step with the fade plate's.
  void Step() {
    fade_.Update();
    demo_.Ctrl();
  }
  kxDuelEndDemo demo_;
};

TEST_F(EndDemoTest, WhileTheMusicPlaysThePoseLastsAtLeast300DuelSteps) {
  struct Case {
    const char* name;
    bool music;
    int least, most;
  } const cases[] = {{"music playing", true, 600, 600}, {"no music", false, 1, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_.musicPlaying = c.music;
    Start({RoundSpec::kKo, 0, 30, 70.0f});
    ASSERT_EQ(demo_.GetFighter(), &fighters_[0]);
    ASSERT_EQ(demo_.GetState(), kxDuelEndDemo::kPose);
    int calls = 0;
    while (demo_.GetState() == kxDuelEndDemo::kPose && calls < 1000) {
      Step();
      ++calls;
    }
    EXPECT_GE(calls, c.least);
    EXPECT_LE(calls, c.most);
    EXPECT_EQ(demo_.GetState(), kxDuelEndDemo::kWaitFade);
  }
}

TEST_F(EndDemoTest, TheVictorySoundPlaysOnce20CallsAfterThePoseBegins) {
  sound_.musicPlaying = true;
  Start({RoundSpec::kKo, 1, 30, 70.0f});
  ASSERT_EQ(demo_.GetFighter(), &fighters_[1]);
  EXPECT_EQ(fighters_[0].shown, 0) << "the loser leaves the stage";
  EXPECT_EQ(fighters_[1].shown, 1);
  for (int call = 1; call <= 19; ++call) Step();
  EXPECT_EQ(sound_.Count(kxDuelEndDemo::kVictorySound), 0);
  Step();
  EXPECT_EQ(sound_.Count(kxDuelEndDemo::kVictorySound), 1);
  for (int call = 0; call < 100; ++call) Step();
  EXPECT_EQ(sound_.Count(kxDuelEndDemo::kVictorySound), 1);
}

TEST_F(EndDemoTest, ADrawnOfflineMatchStartsNoPresentation) {
  Start({RoundSpec::kTimeUp, -1, 99, 50.0f});
  EXPECT_EQ(demo_.GetFighter(), nullptr);
  EXPECT_EQ(demo_.GetState(), kxDuelEndDemo::kNone);
  for (int call = 0; call < 30; ++call) Step();
  EXPECT_EQ(demo_.GetState(), kxDuelEndDemo::kNone);
  EXPECT_FALSE(sound_.Played(kxDuelEndDemo::kVictorySound));
}

}  // namespace
