// The online scenes in the scene chain: the game's scene table over a
// headless framework, with small scripted scenes in place of the menus, the
// battle root, the auto save, the record sync, the mode select and the boot
// root, a network manager and sessions whose lobby operations the test
// finishes by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "app/gameroot_fixture.h"
#include "kxsharedobjectregistry.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "boot/kxscenenetmatchingleave.h"
#include "network/scene/kxscenenetwork.h"
#include "app/scene/kxscenefactory.h"

namespace onlinetest {

// A lobby session whose leave runs until the test calls Finish.
class ScriptedSession : public kxNetSession {
 public:
  bool Leave() override {
    ++leaves;
    ForcePending(kPendingLeave);
    ForceState(kStateLeaving);
    return true;
  }
  void EnterLobby() { ForceState(kStatePlaying); }
  void SetBusy() { ForcePending(kPendingEnter); }
  void Finish() {
    ForcePending(kPendingNone);
    ForceState(kStateIdle);
  }
  void SetMatchKind(int32_t kind) { GetMemberTable().attributes[8].value = kind; }
  int32_t leaves = 0;
};

// What the stand-in scenes do: on each update the scene's script runs; it
// returns true when the scene should pop itself.
inline std::map<int32_t, std::function<bool(kxScene&)>> g_scripts;
inline std::vector<int32_t> g_entered;
inline std::map<int32_t, int64_t> g_enterParams;

class ScriptedScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    if (popped_) return;
    auto it = g_scripts.find(GetSceneId());
    if (it == g_scripts.end() || !it->second(*this)) return;
    kxFramework::Get().sceneManager->ScenePop();
    popped_ = true;
  }
  void End() override { EndBase(); }
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    if (const auto* carried = dynamic_cast<const kxNetSessionChangeParam*>(param))
      g_enterParams[GetSceneId()] = static_cast<int64_t>(carried->payload);
  }

 private:
  bool popped_ = false;
};

inline void NoteEntered(int32_t id, const char*) { g_entered.push_back(id); }

// The shared matching result as the menu writes it.
inline void WriteMatchingResult(int32_t value) {
  kxNetMatchingResult* result =
      kxFramework::Get().sharedObjects->Find(kxSceneNetwork::kMatchingResultName)->Get<kxNetMatchingResult>();
  ASSERT_NE(result, nullptr);
  result->value = value;
}

class OnlineScenesTest : public GameRootTest {
 protected:
  // The stand-ins: 49 the mode select and 27 the boot root (bases), 52 the
  // menu, 16 the battle root, 2 the auto save, 57 the record sync.
  static constexpr int32_t kStandIns[] = {49, 27, 52, 16, 2, 57};
  // A fixture that runs one of them as the game's own scene answers false.
  virtual bool StandsIn(int32_t /*id*/) const { return true; }

  void SetUp() override {
    kxFramework& fw = kxFramework::Get();
    kxSetGameServiceHooks(nullptr);
    testsupport::InstallKernelManagers();
    fw.running = 1;
    fw.applicationSceneId = 0;
    for (int32_t id : kStandIns)
      if (StandsIn(id)) testsupport::RegisterTestScene(id, &CreateScene<ScriptedScene>, "stand-in");
    RegisterMoreStandIns();
    RegisterScenes();
    g_scripts.clear();
    g_entered.clear();
    g_enterParams.clear();
    kxSceneManager::SetEnterObserver(&NoteEntered);
    kxNetManager::SetInstance(&net_);
    kxSceneNetwork::SetOfflineQuery(nullptr);
    fw.signOutPending = 0;
  }
  void TearDown() override {
    GameRootTest::TearDown();
    kxSceneManager::SetEnterObserver(nullptr);
    kxSceneNetwork::SetOfflineQuery(nullptr);
    kxSceneNetwork::DeleteChoiceSync();
    kxSceneNetwork::DestroyBattleSync();
    net_.CloseSession();
    kxNetManager::SetInstance(nullptr);
    kxFramework::Get().signOutPending = 0;
    g_scripts.clear();
  }

  // A fixture's own stand-ins, registered before the game's scene table
  // (the first registration of an id is the one that counts).
  virtual void RegisterMoreStandIns() {}

  // The base scene, then the online root above it.
  void EnterOnline(int32_t base = 49) {
    Scenes().SceneChange(base);
    RunFrame();
    Scenes().SceneChange(kxSceneNetwork::kSceneId);
    RunFrame();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
  }
  kxSceneNetwork* Root() const {
    const int level = kxFramework::Get().sceneManager->FindSceneLevel(kxSceneNetwork::kSceneId);
    return level < 0 ? nullptr : static_cast<kxSceneNetwork*>(kxFramework::Get().sceneManager->GetSceneAt(level));
  }
  template <class T>
  T* SceneOnStack(int32_t id) const {
    const int level = kxFramework::Get().sceneManager->FindSceneLevel(id);
    return level < 0 ? nullptr : dynamic_cast<T*>(kxFramework::Get().sceneManager->GetSceneAt(level));
  }
  // A session the manager owns (CloseSession deletes it).
  ScriptedSession* NewSession() {
    auto* session = new ScriptedSession();
    net_.session = session;
    return session;
  }
  static int Count(int32_t id) { return static_cast<int>(std::count(g_entered.begin(), g_entered.end(), id)); }

  kxNetManager net_;
};

}  // namespace onlinetest
