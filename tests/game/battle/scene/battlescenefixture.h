// The battle chain headless: the kernel's managers, the game's scene table,
// a duel manager in the game object, a sound system that records the
// battle's calls, and a frame driver that runs one frame as the frame loop
// does.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtask.h"
#include "kxtaskmanager.h"
#include "network/kxnetmanager.h"
#include "sound/kxsndsys.h"
#include "app/scene/kxscenefactory.h"

namespace battletest {

class BattleSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void PlaySceneBgm(int32_t situation, int32_t) override { music.push_back(situation); }
  void SwitchSoundSet(int32_t set) override { soundSets.push_back(set); }
  std::vector<int32_t> music;
  std::vector<int32_t> soundSets;
};

// A network manager whose practice-wait words the test sets.
class WaitingNet : public kxNetManager {};

// The scene the battle chain runs above (the game's root scenes).
class BaseScene : public kxScene {
 public:
  static constexpr int32_t kSceneId = 1;
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};

class BattleChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    kxFramework::Get().running = 1;
    // The first registration of an id stands: stand-ins go in before the
    // game's table.
    RegisterStandIns();
    RegisterScenes();
    testsupport::RegisterTestScene(BaseScene::kSceneId, &CreateScene<BaseScene>, "SceneRoot");
    Scenes().SceneChange(BaseScene::kSceneId);
    Scenes().Update();
    duel_ = std::make_unique<kxDuelManager>();
    kxGame::Get().owned.duelManager = duel_.get();
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    ResetChain();
    Scenes().ScenePopAll();
    Scenes().Update();
    kxSndSys::SetInstance(nullptr);
    kxNetManager::SetInstance(nullptr);
    duel_->Clear();
    duel_.reset();
    kxGame::Get().owned.duelManager = nullptr;
    testsupport::RemoveKernelManagers();
  }

  virtual void RegisterStandIns() {}

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  kxTaskManager& Tasks() { return *kxFramework::Get().taskManager; }
  kxDuelManager& Duel() { return *duel_; }
  template <class T>
  T* Shared(const char* name) {
    return kxFramework::Get().sharedObjects->Find(name)->Get<T>();
  }
  // The scene of an id on the stack, as its class.
  template <class T>
  T* SceneOf(int32_t id) {
    const int level = Scenes().FindSceneLevel(id);
    return level < 0 ? nullptr : static_cast<T*>(Scenes().GetSceneAt(level));
  }

  // Ends every scene above the base scene.
  void ResetChain() {
    Scenes().ScenePopTo(BaseScene::kSceneId);
    Scenes().Update();
  }

  // The owner's task of that name, null when it has none.
  static const kxTask* FindTask(const kxTaskBase& owner, const char* name) {
    for (const kxTask* task : owner.GetTasks())
      if (task != nullptr && std::strcmp(task->GetName(), name) == 0) return task;
    return nullptr;
  }

  void RunFrame() {
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }

  std::unique_ptr<kxDuelManager> duel_;
  BattleSound sound_;
  WaitingNet net_;
};

}  // namespace battletest
