#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/kxbattleloadingctrl.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battlecommonbuilder.h"
#include "battleselectbuilder.h"
#include "battlescenefixture.h"
#include "charactermodelbuilder.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "kxstagebaseclump.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "system/stage/kxstageclump.h"
#include "tgbin/zokxchunk.h"
#include "kernelmanagers.h"
#include "network/kxnetworkwrapper.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

using battletest::BattleChainTest;

// Stand-ins of the scenes around the battle scene. The battle select goes
// to the battle loading the first time only; the battle begin ends the
// battle at once with the return type the test chose (it stays for -1);
// the load retry notes
// which of the watched paths the reloader holds when it begins.
int32_t g_selects = 0;
int32_t g_returnType = 0;
// The battle begin leaves every colour filter of the draw context on, as a
// super attack's tint or the knock-out's filter does.
bool g_filtersOn = false;
std::vector<std::string> g_watched;
std::vector<bool> g_reloaderHeld;
std::vector<int32_t> g_entered;

class ScriptedScene : public kxScene {
 public:
  void Begin(const char*) override {
    BeginBase();
    if (GetSceneId() == 12) {
      g_reloaderHeld.clear();
      zokxFileLoadList* reloader = FindBattleReloader();
      for (const std::string& path : g_watched)
        g_reloaderHeld.push_back(reloader != nullptr && reloader->GetLoadRecord(path.c_str()) != nullptr);
    }
  }
  void Update() override {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    if (GetSceneId() == 20 && g_selects++ == 0) scenes->ScenePushNow(13);
    if (GetSceneId() == 9 && g_returnType >= 0) {
      if (g_filtersOn)
        if (zokxColorFilterManager* filters = zokxDrawEnv::GetCurrent()->GetColorFilterManager())
          for (uint32_t n = 0; n < filters->GetCount(); ++n) filters->GetAt(n)->drawSwitch = 1;
      SetDuelReturnType(g_returnType);
      scenes->ScenePopNow();
    }
  }
  void End() override { EndBase(); }
};
void NoteEntered(int32_t id, const char*) { g_entered.push_back(id); }

int32_t g_duelMode = 0;
int32_t QueryDuelMode() { return g_duelMode; }

class BattleScene : public BattleChainTest {
 protected:
  void SetUp() override {
    BattleChainTest::SetUp();
    for (const testsupport::GameDataFile& file :
         testsupport::BuildBattleCommonFiles(testsupport::SyntheticSpeakingLines()))
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    // The battle loading's versus screen.
    for (const testsupport::GameDataFile& file : testsupport::BuildBattleSelectFiles())
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    for (const testsupport::GameDataFile& file : testsupport::BuildBattleLoadingFiles({}))
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    kxNetworkWrapper::SetDuelModeQuery(&QueryDuelMode);
    kxSceneManager::SetEnterObserver(&NoteEntered);
    g_selects = 0;
    g_returnType = 0;
    g_filtersOn = false;
    g_duelMode = 0;
    g_watched.clear();
    g_entered.clear();
  }
  void RegisterStandIns() override {
    for (int32_t id : {9, 12, 20}) testsupport::RegisterTestScene(id, &CreateScene<ScriptedScene>, "scripted");
  }
  void TearDown() override {
    kxSceneManager::SetEnterObserver(nullptr);
    kxNetworkWrapper::SetDuelModeQuery(nullptr);
    BattleChainTest::TearDown();
    kxStageObjectManager::Destroy();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  // Root, select, loading and battle scene, until the battle begin has
  // ended the battle with `returnType` and the chain has settled.
  void RunBattle(int32_t returnType) {
    g_returnType = returnType;
    Scenes().SceneChange(kxSceneBattleRoot::kSceneId);
    for (int i = 0; i < 40; ++i) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      if (std::count(g_entered.begin(), g_entered.end(), 9) > 0) break;
    }
    RunFrame();
  }
  bool Entered(int32_t id) const { return std::find(g_entered.begin(), g_entered.end(), id) != g_entered.end(); }
  // Every document the manager holds, as the reloader lists it.
  static std::vector<std::string> LoadedPaths() {
    std::vector<std::string> out;
    zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
    for (uint32_t i = 0; i < docs.GetRecordCount(); ++i)
      if (const char* path = docs.GetPathAt(i)) out.push_back(std::string(path) + ".tgbin");
    return out;
  }

  testsupport::TgbinLoadSystem load_;
};

TEST_F(BattleScene, ChainFromTheRootReachesTheBattleBegin) {
  RunBattle(16);
  const std::vector<int32_t> chain = {16, 20, 13, 8, 9};
  ASSERT_GE(g_entered.size(), chain.size());
  EXPECT_EQ(std::vector<int32_t>(g_entered.begin(), g_entered.begin() + 5), chain);
  // The loading keeps the select music (46), then the battle starts its own.
  ASSERT_GE(sound_.music.size(), 2u);
  EXPECT_EQ(sound_.music[0], 46);
  EXPECT_EQ(sound_.music[1], 14);
  // Return type 16: the battle scene popped and the root reopened the select.
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattle::kSceneId));
  EXPECT_EQ(kxSceneBattle::GetRunning(), nullptr);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kBattleSelectScene);
}

TEST_F(BattleScene, BeginInstallsTheDuelTasksAndRegistersTheScene) {
  RunBattle(-1);  // the battle begin stays
  kxSceneBattle* battle = SceneOf<kxSceneBattle>(kxSceneBattle::kSceneId);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->started, 1);
  EXPECT_EQ(kxSceneBattle::GetRunning(), battle);
  for (const char* name : {"kxDuelTimerManager::Update", "kxDuelManager::Update", "kxStageObjectManager::Ctrl",
                           "kxBattleDirectionManager::Ctrl"})
    EXPECT_NE(FindTask(*battle, name), nullptr) << name;
}

TEST_F(BattleScene, FirstUpdateOpensTheBattleBeginUnlessTheOnlineControlLeaves) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t leaving;
    bool opensBegin;
  } const cases[] = {
      {"offline", 1, 1, true},
      {"online", 6, 0, true},
      {"online, leaving after a disconnection", 6, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.leavingFlag = c.leaving;
    kxNetManager::SetInstance(&net_);
    g_duelMode = c.mode;
    g_entered.clear();
    kxSceneBattle scene;
    scene.Update();
    EXPECT_EQ(scene.started, 1);
    Scenes().Update();
    EXPECT_EQ(Entered(kxSceneBattle::kBattleBeginScene), c.opensBegin);
    ResetChain();
    kxNetManager::SetInstance(nullptr);
  }
}

TEST_F(BattleScene, RetryFillsTheReloaderCountsARetryAndReplacesTheSceneBy12) {
  // The documents the first battle loads: the common battle files.
  for (const char* path : kxBattleLoadingCtrl::kCommonFiles) g_watched.push_back(path);
  RunBattle(2);
  ASSERT_TRUE(Entered(kxSceneBattle::kLoadRetryScene));
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattle::kSceneId));
  ASSERT_EQ(g_reloaderHeld.size(), g_watched.size());
  for (size_t i = 0; i < g_watched.size(); ++i) EXPECT_TRUE(g_reloaderHeld[i]) << g_watched[i];
  EXPECT_EQ(GetDuelReturnType(), 0);
  ASSERT_NE(kxSceneBattleRoot::GetBattleRecord(), nullptr);
  EXPECT_EQ(kxSceneBattleRoot::GetBattleRecord()->current[0].retries, 1);
  EXPECT_EQ(kxSceneBattleRoot::GetBattleRecord()->current[1].retries, 0);
}

// A colour filter the battle left on (a super attack's tint, the
// knock-out's filter) is off once the battle has gone: the screen after it
// is drawn without it.
TEST_F(BattleScene, TheBattleSwitchesEveryColourFilterOffAsItGoes) {
  zokxDrawEnv drawEnv;
  zokxDrawEnv::SetCurrent(&drawEnv);
  zokxColorFilterManager* filters = drawEnv.GetColorFilterManager();
  ASSERT_NE(filters, nullptr);
  // The game's filters: two radial, two directional and a noise filter.
  for (int32_t kind : {1, 1, 2, 2, 3}) ASSERT_NE(filters->Create(kind, 0), nullptr);
  g_filtersOn = true;
  RunBattle(0);
  ASSERT_TRUE(Entered(9)) << "the battle did not begin";
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattle::kSceneId));
  ASSERT_EQ(filters->GetCount(), 5u);
  for (uint32_t n = 0; n < filters->GetCount(); ++n) EXPECT_EQ(filters->GetAt(n)->drawSwitch, 0) << "filter " << n;
  zokxDrawEnv::SetCurrent(nullptr);
}

TEST_F(BattleScene, ReloadForTheSelectLeavesOutSoundAndTheListedFighterFilesAndPops) {
  const char* extras[] = {"data/sound/battle.tgbin", "data/spc/5zaj01mot1.tgbin", "data/spc/5yaj01mot1.tgbin",
                          "data/spc/5zaj01eff1.tgbin", "data/spc/1qel01.tgbin"};
  for (const char* path : extras) ASSERT_TRUE(load_.Write(path, testsupport::BuildPlaceholderContainer("x")));
  zokxFileLoadList held;
  for (const char* path : extras) held.AddInCurrentHeap(path);
  testsupport::TgbinLoadSystem::WaitIdle();
  RunBattle(15);
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattle::kSceneId));
  zokxFileLoadList* reloader = FindBattleReloader();
  ASSERT_NE(reloader, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reloader->GetLoadRecord(extras[i]), nullptr) << extras[i];
  EXPECT_NE(reloader->GetLoadRecord("data/spc/1qel01.tgbin"), nullptr);
  EXPECT_NE(reloader->GetLoadRecord("data/effect/ecmn.tgbin"), nullptr);
  // The root took the type and reopened the battle select.
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattleRoot::kBattleSelectScene);
  EXPECT_EQ(GetDuelReturnType(), 0);
  held.Clear();
}

TEST_F(BattleScene, TeamBattleNextMemberResetsTheTypeBeforeTheTeamLoader) {
  RunBattle(13);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneBattle::kTeamBattleLoadScene);
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattle::kSceneId));
  EXPECT_EQ(GetDuelReturnType(), 0);
}

TEST_F(BattleScene, CollisionGateExistsOnlyAt60FramesPerSecond) {
  for (uint32_t rate : {60u, 30u}) {
    SCOPED_TRACE(rate);
    zokxSystem::Create()->SetFrameRate(rate);
    kxSceneBattle scene;
    scene.Begin("");
    const bool gate = FindTask(scene, "kxDuelCollisionTaskController::CtrlExecutionTask") != nullptr;
    EXPECT_EQ(gate, rate == 60);
    if (gate) {
      EXPECT_EQ(FindTask(scene, "kxDuelCollisionTaskController::CtrlExecutionTask")->GetPriority(), 12);
    }
    scene.End();
    zokxSystem::Destroy();
  }
}

TEST_F(BattleScene, EndDestroysTheStatusConditionFactory) {
  zokxSystem::Create()->SetFrameRate(60);
  kxRegisterHealthConditions(*kxHealthFactory::Create());  // as the battle loading does
  kxSceneBattle scene;
  scene.Begin("");
  EXPECT_NE(kxHealthFactory::Get(), nullptr);
  scene.End();
  EXPECT_EQ(kxHealthFactory::Get(), nullptr);
  zokxSystem::Destroy();
}

TEST_F(BattleScene, StageEffectExclusionTurnsTheStagesEffectFactoryOff) {
  struct Case {
    const char* name;
    int32_t charaId;
    const char* stage;
    int32_t withGimmicks;
  } const cases[] = {
      {"listed fighter on its stage", 22, "STAGE_4_PMMK", 0},
      {"listed fighter elsewhere", 22, "STAGE_4_ZEQ", 1},
      {"other fighter", 21, "STAGE_4_PMMK", 1},
      {"second row of one fighter", 12, "STAGE_3_ZEMBU", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSceneBattle scene;
    scene.ApplyStageEffectExclusions(kxStageKeyToId(c.stage), c.charaId);
    EXPECT_EQ(scene.stageObjects.withGimmicks, c.withGimmicks);
  }
}

// The crowd of the Morvanto stage: a placed clump named "sd02amob01" whose
// models carry the model code of fighter 15 ("m2ziv01t0_body" and
// "m2ziv01t0_head").
class CrowdExclusion : public BattleScene {
 protected:
  void AddCrowd(kxSceneBattle& scene) {
    const testsupport::CharacterModelBuilder crowd("m2ziv01t0");
    ASSERT_TRUE(load_.Write(crowd.BodyPath(), crowd.BodyFile(false)));
    held_.AddInCurrentHeap(crowd.BodyPath().c_str());
    testsupport::TgbinLoadSystem::WaitIdle();
    kxStageClump* placed = ZOKX_NEW kxStageClump();
    placed->name = "sd02amob01";
    placed->clump = placed->CreateClump(crowd.BodyPath().c_str(), crowd.BodyName().c_str());
    ASSERT_NE(placed->clump->clump, nullptr);
    scene.stageObjects.clumps.push_back(placed);
  }
  static std::vector<bool> Hidden(kxSceneBattle& scene) {
    zokxVector<zokxChunkObject*> models;
    scene.stageObjects.clumps[0]->clump->clump->CollectObjects(&zokxChunkTypeModel, "m2ziv01t0_*", &models);
    std::vector<bool> out;
    for (zokxChunkObject* object : models) {
      if (object == nullptr) continue;
      auto* model = static_cast<zokxModel*>(object);
      out.push_back(model->IsHidden() && model->alpha == 0.0f);
    }
    return out;
  }
  void TearDown() override {
    held_.Clear();
    BattleScene::TearDown();
  }
  zokxFileLoadList held_;
};

TEST_F(CrowdExclusion, RowWithAPatternHidesOnlyTheMatchingModels) {
  struct Case {
    const char* name;
    int32_t charaId;
    const char* stage;
    std::vector<bool> hidden;
  } const cases[] = {
      {"the crowd's own fighter on its stage", 15, "STAGE_2_MORVANTO", {true, true}},
      {"another fighter of the stage's rows", 13, "STAGE_2_MORVANTO", {false, false}},
      {"the fighter on another stage", 15, "STAGE_4_ZEQ", {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSceneBattle scene;
    AddCrowd(scene);
    scene.ApplyCrowdExclusions(kxStageKeyToId(c.stage), c.charaId);
    EXPECT_EQ(Hidden(scene), c.hidden);
    EXPECT_EQ(scene.stageObjects.clumps[0]->clump->visible, 1);  // the object itself stays
  }
  // Within one clump only the models whose names match the pattern hide.
  kxSceneBattle scene;
  AddCrowd(scene);
  zokxClump* clump = scene.stageObjects.clumps[0]->clump->clump;
  EXPECT_EQ(kxSceneBattle::HideModels(clump, "*_head"), 1);
  EXPECT_EQ(Hidden(scene), (std::vector<bool>{false, true}));
}

}  // namespace
