#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "network/kxonlinejoinrequest.h"
#include "sound/kxsndsys.h"
#include "sys/kxcebankmanager.h"
#include "cmn/kxgame.h"
#include "sys/scene/kxscenebootroot.h"
#include "sys/scene/kxscenebootrootdemo.h"
#include "sys/scene/kxscenefactory.h"
#include "ui/kxuifade.h"

namespace {

// Every scene the boot root requests, with the value of a helper parameter
// it carried (-2: none).
struct Request {
  int32_t id;
  int32_t value;
  bool operator==(const Request& other) const { return id == other.id && value == other.value; }
};
std::vector<Request> g_requests;

// A stand-in for the scenes above the boot root: records its request and
// pops itself in its first update, except the title, which stays until the
// test pops it.
class RecordingScene : public kxScene {
 public:
  void Begin(const char*) override { g_requests.push_back({GetSceneId(), -2}); }
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    if (const auto* helper = IsKindOf<kxSceneHelperChangeParam>(param); helper != nullptr && !g_requests.empty())
      g_requests.back().value = helper->value;
  }
  void Update() override {
    if (GetSceneId() != 97 && !popped_) {
      kxFramework::Get().sceneManager->ScenePop();
      popped_ = true;
    }
  }
  void End() override {}

 private:
  bool popped_ = false;
};

kxScene* CreateRecording(const char* className, int32_t) {
  auto* scene = new (__FILE__, __LINE__) RecordingScene();
  scene->SetName(className);
  return scene;
}

struct FakeSound : kxSndSys {
  bool idle = true;
  std::vector<int32_t> bankSets;
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  bool IsLoadIdle() const override { return idle; }
  void LoadBanks(int32_t set) override { bankSets.push_back(set); }
};

struct FakeNet : kxNetManager {
  int resets = 0;
  void ResetMatchState() override { ++resets; }
};

class BootRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxFramework& fw = kxFramework::Get();
    testsupport::InstallKernelManagers();
    fw.invitedParam = &lobby;
    fw.fade = &fade;
    fade.Init();
    Register(27, &CreateScene<kxSceneBootRoot>, "kxSceneBootRoot");
    Register(28, &CreateScene<kxSceneBootRootDemo>, "kxSceneBootRootDemo");
    for (int32_t id : {25, 26, 7, 58, 97}) Register(id, &CreateRecording, "RecordingScene");
    kxSndSys::SetInstance(&sound);
    kxNetManager::SetInstance(&net);
    g_requests.clear();
  }

  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    testsupport::RemoveKernelManagers();
    fw.invitedParam = nullptr;
    kxInvitedParam::SetInvitationReady(0);
    fw.fade = nullptr;
    kxSndSys::SetInstance(nullptr);
    kxNetManager::SetInstance(nullptr);
    kxOnlineJoinRequest::Get().Clear();
    kxGame::Get().playKind = 0;
    kxGame::Get().owned.ceBank = nullptr;
  }

  void Register(int32_t id, kxSceneRegistration::Factory factory, const char* name) {
    testsupport::RegisterTestScene(id, factory, name);
  }
  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Scenes().Update();
  }
  kxSceneBootRoot* Root() {
    const int level = Scenes().FindSceneLevel(27) >= 0 ? Scenes().FindSceneLevel(27) : Scenes().FindSceneLevel(28);
    return dynamic_cast<kxSceneBootRoot*>(Scenes().GetSceneAt(level));
  }

  kxInvitedParam lobby;
  kxUiFade fade;
  FakeSound sound;
  FakeNet net;
};

constexpr int32_t kNone = -2;

TEST_F(BootRootTest, FirstPassRequestsLogosWarningShutdownAndTitleThenLaterPassesShutdownAndTitle) {
  Scenes().SceneChange(27);
  Frames(40);
  const std::vector<Request> firstPass = {{25, kNone}, {7, kNone}, {58, kNone}, {97, 1}};
  EXPECT_EQ(g_requests, firstPass);
  EXPECT_EQ(sound.bankSets, std::vector<int32_t>{0});
  EXPECT_EQ(net.frontEndState, 1);
  EXPECT_EQ(kxInvitedParam::IsInvitationReady(), 1);
  EXPECT_EQ(net.resets, 0);
  ASSERT_NE(Root(), nullptr);
  EXPECT_EQ(Root()->GetOrderPosition(), 6);  // the position of state 9
  EXPECT_EQ(Root()->GetState(), 9);

  // The title returns plainly: shutdown scene, then a plain title request
  // and the match state reset.
  g_requests.clear();
  Scenes().ScenePop();
  Frames(20);
  EXPECT_EQ(g_requests, (std::vector<Request>{{58, kNone}, {97, kNone}}));
  EXPECT_EQ(net.resets, 1);

  // A return with value 19 makes the next title request carry 1 again.
  g_requests.clear();
  Scenes().ScenePop(kxSceneHelperChangeParam(19));
  Frames(20);
  EXPECT_EQ(g_requests, (std::vector<Request>{{58, kNone}, {97, 1}}));
  EXPECT_EQ(net.resets, 1);
}

TEST_F(BootRootTest, WhatTheFirstPassRequestsByJoinRequestAndPlayKind) {
  const struct {
    const char* name;
    int32_t joinKind;
    int32_t playKind;
    std::vector<Request> requests;
  } cases[] = {
      {"plain", 0, 0, {{25, kNone}, {7, kNone}, {58, kNone}, {97, 1}}},
      {"join pending: no logos, no warning", 1, 0, {{58, kNone}, {97, 1}}},
      {"event demo", 0, 1, {{26, kNone}, {7, kNone}, {58, kNone}, {97, 1}}},
      {"event demo, play kind 2", 0, 2, {{26, kNone}, {7, kNone}, {58, kNone}, {97, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_requests.clear();
    kxOnlineJoinRequest::Get().kind = c.joinKind;
    kxGame::Get().playKind = c.playKind;
    Scenes().SceneChange(27);
    Frames(40);
    EXPECT_EQ(g_requests, c.requests);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(BootRootTest, ABusySoundLoaderHoldsTheRootBeforeTheWarning) {
  sound.idle = false;
  Scenes().SceneChange(27);
  Frames(40);
  EXPECT_EQ(g_requests, (std::vector<Request>{{25, kNone}}));
  EXPECT_EQ(Root()->GetState(), 7);
  EXPECT_TRUE(sound.bankSets.empty());
  sound.idle = true;
  Frames(40);
  EXPECT_EQ(g_requests.size(), 4u);
  EXPECT_EQ(sound.bankSets, std::vector<int32_t>{0});
}

TEST_F(BootRootTest, TheInvitationCoverIsKeptAsACoveredScreen) {
  net.coverFlag = 1;
  Scenes().SceneChange(27);
  Frames(40);
  EXPECT_EQ(net.coverFlag, 0);
  // Faded out at once (time 0): covered after its one update.
  fade.Update();
  EXPECT_TRUE(fade.IsCovered());
  EXPECT_FLOAT_EQ(fade.colour.r, 0.0f);
}

TEST_F(BootRootTest, StepOrderOfBothVariants) {
  const struct {
    int32_t id;
    std::vector<int32_t> firstPass;
    std::vector<int32_t> laterPass;
  } cases[] = {
      {27, {1, 2, 0, 5, 7, 8, 10, 11, 12, 13}, {9, 10, 11, 12, 13}},
      {28, {1, 2, 6, 7, 8, 13}, {9, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Stepped by hand: entering a state runs only its enter phase.
    kxSceneBootRoot plain;
    kxSceneBootRootDemo demo;
    kxSceneBootRoot* root = c.id == 27 ? &plain : static_cast<kxSceneBootRoot*>(&demo);
    std::vector<int32_t> states;
    while (states.size() < c.firstPass.size()) {
      root->NextState();
      states.push_back(root->GetState());
    }
    EXPECT_EQ(states, c.firstPass);
    states.clear();
    for (size_t i = 0; i < c.laterPass.size() * 2; ++i) {
      root->NextState();
      states.push_back(root->GetState());
    }
    std::vector<int32_t> twice = c.laterPass;
    twice.insert(twice.end(), c.laterPass.begin(), c.laterPass.end());
    EXPECT_EQ(states, twice);
    // GoToState: the first position of the state, position 0 when absent.
    root->GoToState(13);
    EXPECT_EQ(root->GetState(), 13);
    root->GoToState(4);
    EXPECT_EQ(root->GetOrderPosition(), 0);
    EXPECT_EQ(root->GetState(), 1);
  }
  EXPECT_TRUE(g_requests.empty());
}

TEST_F(BootRootTest, BeginStartsTheTelemetryForASignedInUser) {
  kxCEBankManager telemetry;
  kxCEBankManager::Hooks hooks;
  hooks.isSignedIn = [] { return true; };
  telemetry.SetHooks(hooks);
  kxGame::Get().owned.ceBank = &telemetry;
  Scenes().SceneChange(27);
  Scenes().Update();
  EXPECT_EQ(telemetry.GetState(), kxCEBankManager::kStart);
}

}  // namespace
