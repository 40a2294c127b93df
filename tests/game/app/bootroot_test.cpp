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
#include "net/net.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetsession.h"
#include "network/kxnetstartup.h"
#include "network/kxonlinejoinrequest.h"
#include "network/kxparentalcontrol.h"
#include "sound/kxsndsys.h"
#include "sound/kxsoundsystem.h"
#include "app/kxcebankmanager.h"
#include "sys/kxgameservicehooks.h"
#include "cmn/kxgame.h"
#include "app/scene/kxscenebootroot.h"
#include "app/scene/kxscenebootrootdemo.h"
#include "app/scene/kxscenefactory.h"
#include "boot/kxscenenetshutdown.h"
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
  int stops = 0;
  void StopAllSound() override { ++stops; }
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
    for (int32_t id : {25, 26, 7, 58, 97}) {
      if (id == 58 && realShutdown_)
        Register(id, &CreateScene<kxSceneNetShutdown>, "kxSceneNetShutdown");
      else
        Register(id, &CreateRecording, "RecordingScene");
    }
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
  // The network shutdown scene itself rather than a stand-in.
  bool realShutdown_ = false;
};

class BootRootShutdownTest : public BootRootTest {
 protected:
  void SetUp() override {
    realShutdown_ = true;
    BootRootTest::SetUp();
  }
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

// The way back to the boot from a mode: every sound stops, and the network
// shutdown the boot root runs on the way resets the online services (the
// start-up to log on again, the online check stopped, the parental control
// reset) and closes the session, through the game's installed hooks.
TEST_F(BootRootShutdownTest, AReturnToTheBootStopsEverySoundAndSwitchesTheNetworkOff) {
  const kxGameServiceHooks saved = kxGetGameServiceHooks();
  const platform::net::Script connected;
  platform::net::SetScript(&connected);
  kxFramework& fw = kxFramework::Get();
  kxNetStartup startup;
  kxNetOnlineCheck check;
  kxParentalControl parental;
  fw.netStartup = &startup;
  fw.onlineCheck = &check;
  fw.parentalControl = &parental;

  Scenes().SceneChange(27);
  Frames(40);
  ASSERT_EQ(Scenes().GetCurrentSceneId(), 97);
  kxInstallSoundSystem();
  kxInstallNetManagerHooks();
  // Online play ran: logged on, the connection watched, access granted, a
  // session open.
  check.Start();
  parental.Start();
  parental.Update();
  ASSERT_TRUE(parental.IsGranted());
  net.CreateSession();
  ASSERT_EQ(startup.GetState(), kxNetStartup::kFinished);

  g_requests.clear();
  sound.stops = 0;
  kxGame::ReturnToBootRoot();
  EXPECT_EQ(sound.stops, 2) << "the online state's reset and the return's own stop";
  EXPECT_EQ(net.serviceResetRequested, 1) << "the shut-down switch is on";
  Frames(20);
  EXPECT_EQ(g_requests, (std::vector<Request>{{97, kNone}})) << "after the network shutdown, the title";
  EXPECT_EQ(net.serviceResetRequested, 0);
  EXPECT_EQ(net.session, nullptr) << "the session is closed";
  EXPECT_EQ(startup.GetState(), kxNetStartup::kPlatformLogOn) << "online play logs on again";
  EXPECT_FALSE(check.IsThreadStarted()) << "the connection is no longer watched";
  EXPECT_EQ(parental.GetState(), kxParentalControl::kNotStarted);

  // The switch off again drops a pending request.
  kxGetGameServiceHooks().netShutdownSwitch(1);
  kxGetGameServiceHooks().netShutdownSwitch(0);
  EXPECT_EQ(net.serviceResetRequested, 0);

  fw.netStartup = nullptr;
  fw.onlineCheck = nullptr;
  fw.parentalControl = nullptr;
  platform::net::SetScript(nullptr);
  kxSetGameServiceHooks(&saved);
  kxSndSys::SetFactory(nullptr);
  kxSoundSystem::SetFighterSource(nullptr);
  kxSoundSystem::SetStoryMusicSource(nullptr);
  kxSoundSystem::SetDuelSource(kxSndDuelSource{});
  kxGame::Get().returnToBoot = 0;
}

}  // namespace
