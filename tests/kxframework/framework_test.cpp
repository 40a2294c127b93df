#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kxenginesystemhooks.h"
#include "kxframework.h"
#include "kxfwinitparam.h"
#include "kxfwservicehooks.h"
#include "kxscene.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisoundhooks.h"
#include "ui/kxuisprite.h"

namespace {

// The engine system as the framework sees it: a call log, and a window that
// is closed from inside the platform poll of a chosen frame.
struct FakeSystem {
  std::vector<std::string> calls;
  kxSystemEventFn callback = nullptr;
  void* user = nullptr;
  int polls = 0;
  int closeOnPoll = -1;
  int32_t frameRate = 60;
};
FakeSystem g_system;

// A root scene that counts its updates.
struct CountingScene : kxScene {
  static int updates;
  void Begin(const char*) override { g_system.calls.push_back("SceneRoot.Begin"); }
  void Update() override { ++updates; }
  void End() override { g_system.calls.push_back("SceneRoot.End"); }
};
int CountingScene::updates = 0;

kxScene* MakeRoot(const char*, int32_t) { return kxNew<CountingScene>(); }

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_system = FakeSystem{};
    CountingScene::updates = 0;
    kxEngineSystemHooks hooks;
    hooks.setSystemEventCallback = [](kxSystemEventFn fn, void* user) {
      g_system.callback = fn;
      g_system.user = user;
    };
    hooks.pollPlatform = [] {
      g_system.calls.push_back("PollPlatform");
      if (++g_system.polls == g_system.closeOnPoll && g_system.callback != nullptr) {
        g_system.callback(kxFramework::kEventQuit, 0, g_system.user);  // the window was closed
      }
    };
    hooks.endFrame = [] { g_system.calls.push_back("EndFrame"); };
    hooks.setInputOwner = [](int32_t owner) {
      g_system.calls.push_back("SetInputOwner(" + std::to_string(owner) + ")");
    };
    hooks.setFrameRate = [](int32_t rate) {
      g_system.frameRate = rate;
      g_system.calls.push_back("SetFrameRate(" + std::to_string(rate) + ")");
    };
    hooks.getFrameRate = [] { return g_system.frameRate; };
    hooks.setActiveState = [](int32_t a) { g_system.calls.push_back("SetActiveState(" + std::to_string(a) + ")"); };
    hooks.setOverlayFlag = [](int32_t f) { g_system.calls.push_back("SetOverlayFlag(" + std::to_string(f) + ")"); };
    hooks.sendOverlayMessage = [](int32_t w) { g_system.calls.push_back("OverlayMessage(" + std::to_string(w) + ")"); };
    kxSetEngineSystemHooks(&hooks);

    kxFwInitParam start;
    start.frameRate = 30;
    start.rootScene.factory = &MakeRoot;
    std::snprintf(start.rootScene.className, sizeof start.rootScene.className, "SceneRoot");
    fw().Initialize(start);
  }
  void TearDown() override {
    if (fw().taskManager != nullptr) fw().Terminate();
    kxSetEngineSystemHooks(nullptr);
  }
  static kxFramework& fw() { return kxFramework::Get(); }
};

// Counts the frames a task of one priority runs.
struct CountTask : kxTask {
  int runs = 0;
  CountTask(int32_t priority, uint32_t mask) : kxTask("count", priority, mask) {}
  void Run(uint32_t) override { ++runs; }
};

TEST_F(FrameworkTest, InitializeRunsFramesUntilTheWindowClosesAndTerminateClearsEverything) {
  EXPECT_EQ(g_system.calls, (std::vector<std::string>{"SetInputOwner(2)", "EndFrame", "EndFrame", "SetFrameRate(30)"}));
  ASSERT_NE(fw().taskManager, nullptr);
  ASSERT_NE(fw().screenInput, nullptr);
  EXPECT_EQ(fw().GetFrameTime(), 100);
  g_system.calls.clear();

  g_system.closeOnPoll = 5;
  fw().Run();  // returns after the whole fifth frame
  EXPECT_EQ(g_system.polls, 5);
  EXPECT_EQ(CountingScene::updates, 5);
  std::vector<std::string> expected = {"PollPlatform", "SceneRoot.Begin", "EndFrame"};
  for (int frame = 1; frame < 5; ++frame) {
    expected.push_back("PollPlatform");
    expected.push_back("EndFrame");
  }
  EXPECT_EQ(g_system.calls, expected);

  g_system.calls.clear();
  fw().Terminate();
  EXPECT_EQ(g_system.calls, std::vector<std::string>{"SceneRoot.End"});
  EXPECT_EQ(fw().taskManager, nullptr);
  EXPECT_EQ(fw().sceneManager, nullptr);
  EXPECT_EQ(fw().eventManager, nullptr);
  EXPECT_EQ(fw().sharedObjects, nullptr);
  EXPECT_EQ(fw().screenInput, nullptr);
}

int32_t SoundSlot(int32_t zero, int32_t slot) { return 100 * zero + slot + 1; }

// Without hooks installed the framework starts its own user-interface
// services: the resource manager's preset scope, the factory map, the sound
// hooks and the fade with its hidden plate in UI layer 5; all go with it.
TEST_F(FrameworkTest, OwnUserInterfaceServicesStartAndStopWithTheFramework) {
  ASSERT_NE(fw().uiResources, nullptr);
  EXPECT_EQ(fw().uiResources, kxUiResourceManager::Get());
  EXPECT_EQ(fw().uiResources->GetScopeName(0), zokxString("preset scope"));
  EXPECT_NE(kxUiLoader::GetMap(), nullptr);

  ASSERT_NE(kxGetUiSoundHooks(), nullptr);
  EXPECT_EQ(kxUiSoundHooks::Call(3), 0);
  kxUiSoundHooks::Set(3, &SoundSlot);
  kxUiSoundHooks::Set(kxUiSoundHooks::kSlotCount, &SoundSlot);  // no such slot
  EXPECT_EQ(kxUiSoundHooks::Call(3), 4);
  EXPECT_EQ(kxUiSoundHooks::Call(kxUiSoundHooks::kSlotCount), 0);

  ASSERT_NE(fw().fade, nullptr);
  kxUiSprite* plate = fw().fade->plate;
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->layerIndex, 5);
  EXPECT_EQ(plate->visible, 0);
  EXPECT_EQ(plate->size.x, 1280.0f);
  EXPECT_EQ(plate->position.z, -200.0f);
  const auto& list = fw().uiManager->GetList(5);
  EXPECT_NE(std::find(list.begin(), list.end(), plate), list.end());

  fw().Terminate();
  EXPECT_EQ(fw().uiResources, nullptr);
  EXPECT_EQ(fw().fade, nullptr);
  EXPECT_EQ(kxGetUiSoundHooks(), nullptr);
  EXPECT_EQ(kxUiSoundHooks::Call(3), 0);
  EXPECT_EQ(kxUiLoader::GetMap(), nullptr);
}

TEST_F(FrameworkTest, SuspendedFramesRunOnlyPriorityZeroAndOne) {
  const int32_t priorities[] = {0, 1, 2, 50, 79, 82, 85, 127};
  std::vector<CountTask*> tasks;
  for (int32_t p : priorities) tasks.push_back(kxNew<CountTask>(p, 0u));
  fw().RunFrame();  // the root scene begins
  const int scenesBefore = CountingScene::updates;

  fw().Suspend();
  for (int i = 0; i < 3; ++i) fw().RunFrame();
  fw().Resume();
  fw().RunFrame();

  for (size_t i = 0; i < tasks.size(); ++i) {
    const int32_t p = priorities[i];
    const int expected = p >= 80 && p <= 84 ? 0 : p <= 1 ? 5 : 2;
    EXPECT_EQ(tasks[i]->runs, expected) << "priority " << p;
    kxDelete(tasks[i]);
  }
  EXPECT_EQ(CountingScene::updates, scenesBefore + 1);
  EXPECT_EQ(g_system.polls, 5);  // every frame still polls and ends
}

TEST_F(FrameworkTest, SystemEventsAndInactiveReasons) {
  g_system.calls.clear();
  g_system.callback(kxFramework::kEventOverlayOpened, 0, g_system.user);
  EXPECT_TRUE(fw().AddInactiveReasons(kxFramework::kInactiveOverlay));  // as the window procedure does
  g_system.callback(kxFramework::kEventOverlayOpened, 0, g_system.user);
  EXPECT_FALSE(fw().AddInactiveReasons(kxFramework::kInactiveOverlay));
  EXPECT_FALSE(fw().AddInactiveReasons(kxFramework::kInactiveWindow));
  EXPECT_FALSE(fw().RemoveInactiveReasons(kxFramework::kInactiveOverlay));
  g_system.callback(kxFramework::kEventOverlayClosed, 0, g_system.user);
  EXPECT_TRUE(fw().RemoveInactiveReasons(kxFramework::kInactiveWindow));
  EXPECT_EQ(g_system.calls, (std::vector<std::string>{"SetOverlayFlag(1)", "OverlayMessage(0)", "SetActiveState(0)",
                                                      "SetOverlayFlag(1)", "OverlayMessage(0)", "SetOverlayFlag(0)",
                                                      "OverlayMessage(1)", "SetActiveState(1)"}));

  g_system.callback(kxFramework::kEventSignedOut, 0, g_system.user);
  EXPECT_EQ(fw().signOutPending, 1);
  g_system.callback(99, 0, g_system.user);  // unknown kinds are ignored
  EXPECT_EQ(fw().running, 1);
  g_system.callback(kxFramework::kEventQuit, 0, g_system.user);
  EXPECT_EQ(fw().running, 0);
  fw().running = 1;
  fw().signOutPending = 0;
}

}  // namespace

namespace {

// Stand-ins for the objects of the services the framework starts: any
// distinct address will do, the framework only holds and hands them back.
char g_objects[12];
template <class T>
T* Object(int n) {
  return reinterpret_cast<T*>(&g_objects[n]);
}
void Log(const char* call) { g_system.calls.push_back(call); }

kxFwServiceHooks RecordingServices() {
  kxFwServiceHooks h;
  h.initZSort = [](uint32_t n) { g_system.calls.push_back("ZSort(" + std::to_string(n) + ")"); };
  h.setRepeatTiming = [](uint32_t a, uint32_t b) {
    g_system.calls.push_back("Repeat(" + std::to_string(a) + "," + std::to_string(b) + ")");
  };
  h.installNavigationCallbacks = [] { Log("NavCallbacks"); };
  h.createPresence = [] { return Log("Presence"), Object<kxPresenceManager>(0); };
  h.createSave = [] { return Log("Save"), Object<kxSaveManager>(1); };
  h.createCollision = [](const kxCollisionManagerParam&) { return Log("Collision"), Object<kxCollisionManager>(2); };
  h.createNetStartup = [] { return Log("NetStartup"), Object<kxNetStartup>(3); };
  h.createOnlineCheck = [] { return Log("OnlineCheck"), Object<kxNetOnlineCheck>(4); };
  h.createNavigation = [] { return Log("Navigation"), Object<kxRecastNavigation>(5); };
  h.createParentalControl = [] { return Log("Parental"), Object<kxParentalControl>(6); };
  h.initOnline = [] { Log("Online"); };
  h.createUiResources = [] { return Log("UiResources"), Object<kxUiResourceManager>(7); };
  h.createUiSound = [] { return Log("UiSound"), Object<kxUiSoundHooks>(8); };
  h.createFade = [] { return Log("Fade"), Object<kxUiFade>(9); };
  h.systemDialogStep = [] { Log("SystemDialog"); };
  h.trophyStep = [](kxTrophyManager* t) { Log(t == kxFramework::Get().trophies ? "Trophy" : "Trophy(wrong)"); };
  h.onlineTick = [] { Log("OnlineTick"); };
  h.destroyFade = [](kxUiFade*) { Log("~Fade"); };
  h.destroyUiSound = [](kxUiSoundHooks*) { Log("~UiSound"); };
  h.destroyUiResources = [](kxUiResourceManager*) { Log("~UiResources"); };
  h.destroyCollision = [](kxCollisionManager*) { Log("~Collision"); };
  h.destroySave = [](kxSaveManager*) { Log("~Save"); };
  h.destroyPresence = [](kxPresenceManager*) { Log("~Presence"); };
  h.destroyNavigation = [](kxRecastNavigation*) { Log("~Navigation"); };
  h.destroyOnlineCheck = [](kxNetOnlineCheck*) { Log("~OnlineCheck"); };
  h.destroyNetStartup = [](kxNetStartup*) { Log("~NetStartup"); };
  h.destroyParentalControl = [](kxParentalControl*) { Log("~Parental"); };
  h.shutdownOnline = [] { Log("~Online"); };
  h.removeNavigationCallbacks = [] { Log("~NavCallbacks"); };
  return h;
}

}  // namespace

// The services of other subsystems start, tick and stop at their places
// among the framework's own steps; the framework's two tasks run in the
// update band and go with Terminate.
TEST_F(FrameworkTest, ServicesStartTickAndStopInOrder) {
  fw().Terminate();
  const kxFwServiceHooks services = RecordingServices();
  kxSetFwServiceHooks(&services);
  g_system.calls.clear();
  kxFwInitParam start;
  start.frameRate = 60;
  start.zSortQueueCount = 0;
  start.rootScene.factory = &MakeRoot;
  std::snprintf(start.rootScene.className, sizeof start.rootScene.className, "SceneRoot");
  fw().Initialize(start);
  EXPECT_EQ(g_system.calls, (std::vector<std::string>{"ZSort(0)", "Repeat(200,30)", "SetInputOwner(2)", "EndFrame",
                                                      "EndFrame", "SetFrameRate(60)", "NavCallbacks", "Presence",
                                                      "Save", "Collision", "NetStartup", "OnlineCheck", "Navigation",
                                                      "Parental", "Online", "UiResources", "UiSound", "Fade"}));
  EXPECT_EQ(fw().presence, Object<kxPresenceManager>(0));
  EXPECT_EQ(fw().parentalControl, Object<kxParentalControl>(6));
  EXPECT_EQ(kxGetUiSoundHooks(), Object<kxUiSoundHooks>(8));
  EXPECT_EQ(fw().fade, Object<kxUiFade>(9));

  g_system.calls.clear();
  fw().RunFrame();
  fw().Suspend();
  fw().RunFrame();  // no online tick, no update-band task
  fw().Resume();
  EXPECT_EQ(g_system.calls, (std::vector<std::string>{"PollPlatform", "SceneRoot.Begin", "OnlineTick", "SystemDialog",
                                                      "Trophy", "EndFrame", "PollPlatform", "EndFrame"}));

  g_system.calls.clear();
  fw().Terminate();
  EXPECT_EQ(g_system.calls, (std::vector<std::string>{"SceneRoot.End", "~Fade", "~UiSound", "~UiResources",
                                                      "~Collision", "~Save", "~Presence", "~Navigation", "~OnlineCheck",
                                                      "~NetStartup", "~Parental", "~Online", "~NavCallbacks"}));
  for (const void* field : {static_cast<const void*>(fw().presence), static_cast<const void*>(fw().saveManager),
                            static_cast<const void*>(fw().collision), static_cast<const void*>(fw().netStartup),
                            static_cast<const void*>(fw().onlineCheck), static_cast<const void*>(fw().navigation),
                            static_cast<const void*>(fw().parentalControl), static_cast<const void*>(fw().uiResources),
                            static_cast<const void*>(fw().fade), static_cast<const void*>(fw().trophies),
                            static_cast<const void*>(kxGetUiSoundHooks())})
    EXPECT_EQ(field, nullptr);
  kxSetFwServiceHooks(nullptr);
}
