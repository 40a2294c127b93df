#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/duelparam/kxduelrecord.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxplayeranmoffsetmanager.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battlescenefixture.h"
#include "saverecord.h"
#include "staffroll/kxscenestaffroll.h"
#include "tgbin/zokxfileloadlist.h"
#include "ui/kxfileloadlistforui.h"

namespace {

using battletest::BattleChainTest;

class BattleRoot : public BattleChainTest {
 protected:
  // Opens the root; its first update opens the mode's set-up scene.
  kxSceneBattleRoot* Open() {
    Scenes().SceneChange(kxSceneBattleRoot::kSceneId);
    RunFrame();
    return SceneOf<kxSceneBattleRoot>(kxSceneBattleRoot::kSceneId);
  }
  // The set-up scene leaves with `returnType` set.
  void ReturnWith(int32_t returnType) {
    ASSERT_EQ(SetDuelReturnType(returnType), 1);
    Scenes().ScenePopTo(kxSceneBattleRoot::kSceneId);
    RunFrame();
    RunFrame();  // changes that are not applied in the same frame
  }
};

TEST_F(BattleRoot, BeginRegistersTheSharedObjectsAndEndRemovesThem) {
  kxSceneBattleRoot* root = Open();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Shared<zokxFileLoadList>("StageFileLoader"), root->stageFiles);
  EXPECT_EQ(Shared<kxFileLoadListForUi>("UiLoader"), root->uiFiles);
  EXPECT_EQ(Shared<zokxFileLoadList>("BattleReloader"), root->reloader);
  EXPECT_EQ(Shared<int32_t>("DuelReturnType"), &root->duelReturnType);
  EXPECT_EQ(kxSceneBattleRoot::GetBattleRecord(), &root->record);
  EXPECT_EQ(Shared<uint8_t>("btlselTutorial"), &root->btlselTutorial);
  EXPECT_NE(kxDuelRecord::GetInstance(), nullptr);
  kxPlayerAnmOffsetManager::CreateInstance();  // as the battle loading does
  kxRegisterHealthConditions(*kxHealthFactory::Create());
  ASSERT_NE(FindTask(*root, "kxTaskCameraJudge::Ctrl"), nullptr);
  EXPECT_EQ(FindTask(*root, "kxTaskCameraJudge::Ctrl")->GetPriority(), 45);

  ResetChain();
  EXPECT_EQ(kxSceneBattleRoot::GetBattleRecord(), nullptr);
  EXPECT_EQ(Shared<int32_t>("DuelReturnType"), nullptr);
  EXPECT_EQ(kxDuelRecord::GetInstance(), nullptr);
  EXPECT_EQ(kxPlayerAnmOffsetManager::Get(), nullptr);
  EXPECT_EQ(kxHealthFactory::Get(), nullptr);
  ASSERT_FALSE(sound_.soundSets.empty());
  EXPECT_EQ(sound_.soundSets.back(), 1);
}

TEST_F(BattleRoot, FirstUpdateOpensTheModesSetupScene) {
  struct Case {
    const char* name;
    int32_t mode;
    bool practiceWaiting;
    int32_t scene;
  } const cases[] = {
      {"offline versus", 1, false, kxSceneBattleRoot::kBattleSelectScene},
      {"tutorial battle", 15, false, kxSceneBattleRoot::kLoadingScene},
      {"rank match", 7, false, kxSceneBattleRoot::kRankMatchScene},
      {"practice waiting online", 3, true, kxSceneBattleRoot::kPracticeWaitScene},
      {"practice offline", 3, false, kxSceneBattleRoot::kBattleSelectScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Duel().GetDuelParam().SetMode(c.mode);
    net_.waitMode = c.practiceWaiting ? 2 : 0;
    net_.waitingFlag = c.practiceWaiting ? 1 : 0;
    kxNetManager::SetInstance(&net_);
    Open();
    EXPECT_EQ(Scenes().GetCurrentSceneId(), c.scene);
    ResetChain();
  }
}

TEST_F(BattleRoot, ReturnTypesDecideWhereThePlayerGoes) {
  struct Case {
    const char* name;
    int32_t returnType;
    int32_t scene;  // the scene on top afterwards (0: the root is gone)
    int32_t kept;   // the return type afterwards
  } const cases[] = {
      {"back to the battle select", 5, kxSceneBattleRoot::kBattleSelectScene, 0},
      {"reload and back to the select", 15, kxSceneBattleRoot::kBattleSelectScene, 0},
      {"16 back to the select", 16, kxSceneBattleRoot::kBattleSelectScene, 0},
      {"mode select", 6, kxSceneBattleRoot::kModeSelectScene, 0},
      {"staff roll", 9, kxSceneBattleRoot::kStaffRollScene, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSceneBattleRoot* root = Open();
    ReturnWith(c.returnType);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), c.scene);
    EXPECT_EQ(root->duelReturnType, c.kept);
    ResetChain();
  }
}

TEST_F(BattleRoot, TheFirstStaffRollMarksTheSave) {
  ScopedSaveRecord save;
  ASSERT_FALSE(save->IsStaffRollShown());
  for (int run = 0; run < 2; ++run) {
    Open();
    ReturnWith(9);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kStaffRollScene) << run;
    EXPECT_TRUE(save->IsStaffRollShown()) << run;
    // Only the first roll cannot be skipped.
    const kxSceneStaffRoll* roll = SceneOf<kxSceneStaffRoll>(kxSceneBattleRoot::kStaffRollScene);
    ASSERT_NE(roll, nullptr);
    ASSERT_NE(roll->GetState(), nullptr);
    EXPECT_EQ(roll->GetState()->skippable, run) << run;
    ResetChain();
  }
}

std::vector<int32_t> g_rootEntered;
void NoteRootEntered(int32_t id, const char*) { g_rootEntered.push_back(id); }

TEST_F(BattleRoot, PracticeWaitingOnlineKeepsType5AndReopensThePracticeWait) {
  Duel().GetDuelParam().SetMode(3);
  net_.waitMode = 2;
  net_.waitingFlag = 1;
  kxNetManager::SetInstance(&net_);
  kxSceneBattleRoot* root = Open();
  ASSERT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kPracticeWaitScene);
  // The practice wait sets the duel up and goes on to the loading at once:
  // the scenes entered tell that it was opened again.
  g_rootEntered.clear();
  kxSceneManager::SetEnterObserver(&NoteRootEntered);
  ReturnWith(5);
  kxSceneManager::SetEnterObserver(nullptr);
  ASSERT_FALSE(g_rootEntered.empty());
  EXPECT_EQ(g_rootEntered.front(), kxSceneBattleRoot::kPracticeWaitScene);
  EXPECT_EQ(root->duelReturnType, 5);
  // With the pending word set the player goes back to the battle select.
  net_.pendingWord = 1;
  ReturnWith(5);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kBattleSelectScene);
  EXPECT_EQ(root->duelReturnType, 0);
}

// The practice-wait setting, opened by the root while a practice waits for
// an online match, with the battle loading stood in for.
class PracticeWaitSetting : public BattleRoot {
 protected:
  class LoadingStandIn : public kxScene {
   public:
    void Begin(const char*) override { BeginBase(); }
    void Update() override {}
    void End() override { EndBase(); }
  };
  void RegisterStandIns() override {
    testsupport::RegisterTestScene(kxSceneBattleRoot::kLoadingScene, &CreateScene<LoadingStandIn>, "loading");
  }
};

TEST_F(PracticeWaitSetting, TheMatchOfTheStageSelectBecomesThePracticeDuelAndTheLoadingOpens) {
  ScopedSaveRecord save;
  kxSavePracticeBlock& practice = save->options.practice;
  practice.word44 = 1;
  practice.vector48[0] = 120.0f;
  practice.vector60[1] = -80.0f;
  practice.word76 = practice.word88 = 5;
  practice.word32 = 7;  // a setting the practice keeps

  kxNetPracticeMatchRecord& match = net_.practiceMatch;
  match.sides[0] = {12, 2, 3, {1, 0, 2}, 3, 1, 40, 1, 2};
  match.sides[1] = {27, 0, 5, {0, 0, 0}, 3, 0, 0, 0, 0};
  match.stageKey = 0x1234;
  match.gimmick = 1;
  match.ready = 1;
  net_.waitMode = 2;
  net_.waitingFlag = 1;
  kxNetManager::SetInstance(&net_);

  kxDuelParam& param = Duel().GetDuelParam();
  param.SetMode(3);
  // Left over from the last battle: a computer on side 0, items and rules.
  param.GetPlayerParam(0)->SetCpuFlag(1);
  kxDuelSupportItemSlot items[kxDuelInput::kItemSlots] = {};
  items[4].id = 9;
  param.GetPlayerParam(1)->SetSupportItems(items);
  param.GetRule().SetRoundCount(3);

  Open();
  ASSERT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kPracticeWaitScene);
  RunFrame();
  RunFrame();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kLoadingScene);

  EXPECT_EQ(param.GetMode(), 3);
  EXPECT_EQ(param.GetRule().roundCount, 0);
  EXPECT_EQ(param.GetRule().timeLimit, -1);
  EXPECT_EQ(param.GetStageId(), 0x1234);
  EXPECT_EQ(param.stageGimmicks, 1);
  struct Side {
    int32_t chara, costume, colour;
    bool cpu;
    int32_t support, supportA, supportB;
  } const expected[] = {{12, 2, 3, false, 40, 1, 2}, {27, 0, 5, true, 0, 0, 0}};
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const kxDuelInput* input = param.GetPlayerParam(side);
    const Side& e = expected[side];
    EXPECT_EQ(input->GetCharaId(), e.chara);
    EXPECT_EQ(input->GetCostume(), e.costume);
    EXPECT_EQ(input->GetColour(), e.colour);
    EXPECT_EQ(input->IsCpu(), e.cpu);
    EXPECT_EQ(input->GetSupportId(), e.support);
    EXPECT_EQ(input->GetSupportVariant(), e.supportA);
    EXPECT_EQ(input->GetSupportColour(), e.supportB);
    EXPECT_TRUE(input->IsSupportAllowed());
    for (int32_t i = 0; i < kxDuelInput::kItemSlots; ++i) EXPECT_EQ(input->GetSupportItems()[i].id, -1) << i;
  }
  // The recorded positions are forgotten; the other practice settings stay.
  EXPECT_EQ(practice.word44, 0u);
  EXPECT_EQ(practice.vector48[0], 0.0f);
  EXPECT_EQ(practice.vector60[1], 0.0f);
  EXPECT_EQ(practice.word76, 0u);
  EXPECT_EQ(practice.word88, 0u);
  EXPECT_EQ(practice.word32, 7u);
}

TEST_F(BattleRoot, UnknownTypePopsTheRootAndKeepsItsValue) {
  kxSceneBattleRoot* root = Open();
  ASSERT_EQ(SetDuelReturnType(42), 1);
  // The root's update as the chain returns to it: it asks to pop itself and
  // leaves the value as it is.
  root->Update();
  EXPECT_EQ(root->duelReturnType, 42);
  EXPECT_EQ(GetDuelReturnType(), 42);
  EXPECT_EQ(root->launched, 0);
  Scenes().CancelRequest();
  // Through the scene manager the root then leaves the stack.
  root->launched = 1;
  Scenes().ScenePopTo(kxSceneBattleRoot::kSceneId);
  RunFrame();
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId));
}

TEST_F(BattleRoot, ResetFlagClearsItsSideAtTheNextUpdateEvenMidChain) {
  kxSceneBattleRoot* root = Open();
  root->record.Add(3, 0, 2);
  root->record.Add(3, 0, 1);
  root->record.Add(4, 1, 1);
  // The pause menu asks for a reset while the chain runs above the root;
  // only side 0's flag stays set here.
  kxSceneBattleRoot::GetBattleRecord()->RequestReset();
  root->record.resetFlags[1] = 0;
  RunFrame();
  EXPECT_EQ(root->record.current[0].wins, 3);  // the root has not updated yet
  ReturnWith(16);
  EXPECT_EQ(root->record.current[0].wins, 0);
  EXPECT_EQ(root->record.previous[0].wins, 0);
  EXPECT_EQ(root->record.resetFlags[0], 0);
  EXPECT_EQ(root->record.current[1].losses, 1);
}

TEST(BattleRecord, AddAndMatchResults) {
  kxBattleRecord record;
  record.Add(3, 0, 1);
  record.Add(3, 0, 1);
  EXPECT_EQ(record.current[0].winStreak, 2);
  EXPECT_EQ(record.previous[0].wins, 1);
  record.ApplyMatchResult(2);
  EXPECT_EQ(record.current[0].wins, 3);
  EXPECT_EQ(record.current[0].winStreak, 3);
  EXPECT_EQ(record.current[1].losses, 1);
  EXPECT_EQ(record.current[1].winStreak, 0);
  EXPECT_EQ(record.current[0].battles, 1);
  EXPECT_EQ(record.current[1].battles, 1);
  EXPECT_EQ(record.previous[0].battles, 0);  // the value before the battle count
  record.ApplyMatchResult(1);
  EXPECT_EQ(record.current[0].draws, 1);
  EXPECT_EQ(record.current[0].winStreak, 0);
  const kxBattleRecord before = record;
  record.ApplyMatchResult(4);
  record.Add(7, 0, 1);
  record.Add(1, 2, 1);
  EXPECT_EQ(std::memcmp(&before.current, &record.current, sizeof record.current), 0);
  record.AddRetry(0);
  EXPECT_EQ(record.current[0].retries, 1);
}

}  // namespace
