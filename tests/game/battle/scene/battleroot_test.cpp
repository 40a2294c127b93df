#include <gtest/gtest.h>

#include <cstring>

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

TEST_F(BattleRoot, PracticeWaitingOnlineKeepsType5AndReopensThePracticeWait) {
  Duel().GetDuelParam().SetMode(3);
  net_.waitMode = 2;
  net_.waitingFlag = 1;
  kxNetManager::SetInstance(&net_);
  kxSceneBattleRoot* root = Open();
  ASSERT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kPracticeWaitScene);
  ReturnWith(5);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kPracticeWaitScene);
  EXPECT_EQ(root->duelReturnType, 5);
  // With the pending word set the player goes back to the battle select.
  net_.pendingWord = 1;
  ReturnWith(5);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kBattleSelectScene);
  EXPECT_EQ(root->duelReturnType, 0);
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
