// The battle select scenes headless: the chain fixture with the game's
// scene table, the select's and the loading's generated layouts in the
// test load system, the fade plate's frame task, a save record, the UI
// class factories, and stand-ins for the scenes around the flow (13, 104
// and 107 return at once, 16 stays; a test may let the real 13 run).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../battle/scene/battlescenefixture.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxscenebattleselectchar.h"
#include "battleselect/kxscenebattleselectstage.h"
#include "battleselect/kxuibattleselectstage.h"
#include "battleselectbuilder.h"
#include "charaselectbuilder.h"
#include "charaselectpad.h"
#include "cmnmenubuilder.h"
#include "cmnuibuilder.h"
#include "commandlistbuilder.h"
#include "fightertablebuilder.h"
#include "namedrowtablebuilder.h"
#include "practiceoverlaybuilder.h"
#include "network/kxnetworkwrapper.h"
#include "ui/kxfileloadlistforui.h"
#include "uifilebuilder.h"
#include "zokxsystem.h"
#include "saverecord.h"
#include "stageselectbuilder.h"
#include "system/ui/kxuiclassfactories.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace battleselecttest {

inline std::vector<int32_t> g_selectEntered;
inline void NoteSelectEntered(int32_t id, const char*) { g_selectEntered.push_back(id); }

// The scenes around the flow: 13, 104 and 107 return at once; 16 stays.
class SelectAroundScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    if (GetSceneId() != 16) kxFramework::Get().sceneManager->ScenePop();
  }
  void End() override { EndBase(); }
};

// The fade plate's frame task.
class SelectFadeStep : public kxTaskBase {
 public:
  explicit SelectFadeStep(kxUiFade& fade) : fade_(fade) { AddTask("FadeMng Ctrl", 42, 0, this, &SelectFadeStep::Step); }

 private:
  void Step() { fade_.Update(); }
  kxUiFade& fade_;
};

class BattleSelectChainTest : public battletest::BattleChainTest {
 protected:
  void SetUp() override {
    // The menus' decide and cancel buttons.
    zokxSystem* system = zokxSystem::Create();
    system->SetFrameRate(60);
    system->confirmMask = 1u << 5;
    system->cancelMask = 1u << 6;
    BattleChainTest::SetUp();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    // The same layouts and tables for every case, built once per process.
    static const std::vector<testsupport::GameDataFile> files = [] {
      std::vector<testsupport::GameDataFile> all = testsupport::BuildCmnMenuFiles();
      for (testsupport::GameDataFile& f : testsupport::BuildBattleSelectFiles()) all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildStageSelectFiles()) all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildBattleLoadingFiles(testsupport::CharaSelectFighterCodes()))
        all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildCommonUiFiles()) all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildPracticeOverlayFiles()) all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildFighterTableFiles()) all.push_back(std::move(f));
      return all;
    }();
    for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(load_.Write(f.path, f.bytes));
    // The loading text the start-up keeps loaded for the loading icon.
    testsupport::UiFileBuilder cmnText(testsupport::kCmnTextFile);
    testsupport::AddBattleLoadingTextParts(cmnText);
    ASSERT_TRUE(load_.Write(testsupport::kCmnTextFile, cmnText.Write()));
    keptText_.AddFile(testsupport::kCmnTextFile);
    for (int i = 0; i < 20 && keptText_.IsLoaded() == 0; ++i) testsupport::TgbinLoadSystem::WaitIdle();
    ASSERT_EQ(keptText_.IsLoaded(), 1);
    kxNetworkWrapper::SetDuelModeQuery(&SelectDuelMode);
    const testsupport::GameDataFile commands = testsupport::BuildCommandListFile(testsupport::kSyntheticFighterCode);
    ASSERT_TRUE(load_.Write(commands.path, commands.bytes));
    // The player setting window's colour table.
    for (const testsupport::GameDataFile& f : testsupport::BuildModeParamFiles())
      ASSERT_TRUE(load_.Write(f.path, f.bytes));
    fade_.Init();
    kxFramework::Get().fade = &fade_;
    fadeStep_ = std::make_unique<SelectFadeStep>(fade_);
    kxSceneManager::SetEnterObserver(&NoteSelectEntered);
    g_selectEntered.clear();
    // The players pick at random on the character select.
    kxUiBattleSelectChar::SetPadReaderMaker(&testsupport::MakeCharaSelectAutoPad);
    previousRoster_ = kxGame::Get().owned.playerParam;
    kxGame::Get().owned.playerParam = &roster_;
    // The arcade's result int, owned by the base scene.
    kxScene* base = Scenes().GetSceneAt(Scenes().GetTop());
    kxFramework::Get().sharedObjects->Set(base->GetOwnerRecord(), "arcade_result_prop", &arcadeResult_);
  }
  void TearDown() override {
    ResetChain();
    kxUiBattleSelectChar::SetPadReaderMaker(nullptr);
    kxGame::Get().owned.playerParam = previousRoster_;
    kxSceneManager::SetEnterObserver(nullptr);
    kxScene* base = Scenes().GetSceneAt(Scenes().GetTop());
    kxFramework::Get().sharedObjects->Remove(base->GetOwnerRecord(), "arcade_result_prop");
    fadeStep_.reset();
    kxFramework::Get().fade = nullptr;
    kxVersusModeManager::Destroy();
    ReleaseUiFactoryMap();
    keptText_.ReleaseAll();
    kxNetworkWrapper::SetDuelModeQuery(nullptr);
    BattleChainTest::TearDown();
    testsupport::TgbinLoadSystem::WaitIdle();
    zokxSystem::Destroy();
  }
  void RegisterStandIns() override {
    for (int32_t id : {16, 104, 107}) testsupport::RegisterTestScene(id, &CreateScene<SelectAroundScene>, "around");
    if (!realLoading_) testsupport::RegisterTestScene(13, &CreateScene<SelectAroundScene>, "around");
    for (int32_t id : {8, 85}) testsupport::RegisterTestScene(id, &CreateScene<SelectAroundScene>, "around");
  }
  // Frames until scene 20 has gone (at most `limit`); on every frame the
  // stage select's screen is turned into a cancel while `cancelStages`
  // lasts, and `each` runs.
  int RunSelection(int cancelStages = 0, int limit = 2000, const std::function<void()>& each = {}) {
    int frames = 0;
    for (; frames < limit; ++frames) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      if (each) each();
      if (auto* host = SceneOf<kxSceneBattleSelectChar>(21); host != nullptr && Scenes().GetCurrentSceneId() == 21)
        charFades_.push_back(host->GetFadeInOnOpen());
      // The stage select waits for a player: an open, undecided screen is
      // closed as if decided.
      if (auto* stage = SceneOf<kxSceneBattleSelectStage>(22); stage != nullptr && stage->GetScreen() != nullptr) {
        kxUiBattleSelectStage* screen = stage->GetScreen();
        if (screen->GetState() == kxUiCmnBase::kCmnOpen && !screen->IsDecided()) {
          screen->SetResult(kxUiBattleSelectStage::kResultDecided);
          screen->RequestOpenClose(kxUiObjectBase::kRequestClose);
        }
      }
      if (auto* stage = SceneOf<kxSceneBattleSelectStage>(22); stage != nullptr && cancelStages > 0) {
        kxUiBattleSelectStage* screen = stage->GetScreen();
        if (screen != nullptr && screen->GetState() == kxUiCmnBase::kCmnClosing) {
          screen->SetResult(0);
          --cancelStages;
        }
      }
      if (frames > 0 && !Scenes().IsSceneInStack(kxSceneBattleSelect::kSceneId)) break;
    }
    return frames;
  }
  // The scene ids entered after the first one.
  std::vector<int32_t> Entered() const { return g_selectEntered; }

  static int32_t SelectDuelMode() {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
  }
  bool realLoading_ = false;
  testsupport::CharaSelectChainRoster roster_;
  kxPlayerParam* previousRoster_ = nullptr;
  kxFileLoadListForUi keptText_;
  testsupport::TgbinLoadSystem load_;
  kxUiFade fade_;
  std::unique_ptr<SelectFadeStep> fadeStep_;
  ScopedSaveRecord save_;
  int32_t arcadeResult_ = -5;
  std::vector<int32_t> charFades_;
};

}  // namespace battleselecttest
