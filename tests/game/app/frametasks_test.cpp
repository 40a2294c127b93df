#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameroot_fixture.h"
#include "os/os.h"
#include "savedata/kxsaveachievement.h"
#include "saverecord.h"
#include "app/kxsavedatahooks.h"
#include "kxtask.h"
#include "kxpadinput.h"
#include "kxscene.h"
#include "app/kxappwindowproc.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "window/window.h"

namespace {

struct Row {
  const char* name;
  int32_t priority;
  uint32_t mask;
};

// In registration order: the second list (registered first, when the
// common UI files are loaded), then the first list (at "Boot").
const Row kRows[] = {
    {"CameraDirectorCtrl", 46, 0xfffdfffd},
    {"kxUiManager::Ctrl", 2, 0x8000},
    {"kxUiManager::Ctrl", 70, 0xfffdfff0},
    {"UiBeginScreenOrtho", 113, 0xfffdfffd},
    {"UiBeginScreenOrtho", 86, 0xfffdfffd},
    {"kxUiManager::DrawLayerOrtho", 117, 0xfffdfffd},
    {"kxUiManager::DrawLayerGame", 95, 0xfffdfffd},
    {"UiEndScreenOrtho", 119, 0xfffdfffd},
    {"kxUiLoading::Ctrl", 28, 0xfffffffb},
    {"kxUiLoading::Draw", 115, 0xfffdfff4},
    {"Dummy_DrawEffect", 96, 0xfffdfff4},
    {"Dummy_CtrlEnd", 43, 0xfffdfff4},
    {"CheckSignoutDetection", 10, 0},
    {"CheckCursorClip", 2, 0},
    {"kxScreenInputManager::Ctrl", 2, 0xfffdfff4},
    {"kxScreenInputManager::Draw", 118, 0xfffdfff4},
    {"zokxColorFilterManager::Ctrl", 50, 0xfffdfffd},
    {"zokxColorFilterManager::Draw", 97, 0xfffdfffd},
    {"zokxEffectManager::Ctrl", 42, 0xfffdfffd},
    {"zokxEffectManager::Draw", 97, 0xfffdfffd},
    {"zokxEffectManager::NextFrame", 126, 0xfffdfffd},
    {"zokxParticleRootManager::Ctrl", 42, 0xfffdfffd},
    {"zokxParticleRootManager::Draw", 97, 0xfffdfffd},
    {"kxUiSoundEffectManager::Ctrl", 28, 1},
    {"kxUiSoundEffectManager::Draw", 115, 0xfffdfffd},
    {"kxGame::BeginScreenDefault", 85, 0xfffdfffd},
    {"kxGame::EndScreen", 110, 0xfffdfffd},
    {"FadeMng Ctrl", 42, 0xfffdfff4},
    {"FadeMng Draw", 118, 0xfffdfffd},
    {"kxSndCtrl", 55, 0},
    {"kxSndDraw", 95, 0},
    {"kxSpeakingLineManager::Ctrl", 28, 0xfffdfff4},
    {"kxSpeakingLineManager::Draw", 115, 0xfffdfff4},
    {"ParticleDefferedRendering", 2, 0},
    {"UpdateTgbinDocManager", 10, 0},
    {"MeasureUpdatePlayTime", 126, 0},
    {"kxCEBankManager::Ctrl", 54, 0},
    {"kxCEBankManager::Draw", 115, 0},
};

class FrameTaskTest : public GameRootTest {
 protected:
  void Register() {
    sequence_.RegisterFrameTasks2();
    sequence_.RegisterFrameTasks();
  }
  // The tasks go before the task manager does.
  void TearDown() override {
    sequence_.DeleteTasks();
    GameRootTest::TearDown();
  }
  kxGameRootSequence sequence_;
};

TEST_F(FrameTaskTest, ThirtyEightTasksWithTheirNamesPrioritiesAndMasksInOrder) {
  Register();
  const auto& tasks = sequence_.GetTasks();
  ASSERT_EQ(tasks.size(), std::size(kRows));
  size_t i = 0;
  for (const kxTask* task : tasks) {
    const Row& row = kRows[i++];
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(task->GetName(), row.name);
    EXPECT_EQ(task->GetPriority(), row.priority);
    EXPECT_EQ(task->GetMask(), kxTask::CutMaskToBand(row.priority, row.mask));
  }
  sequence_.DeleteTasks();
  for (int p = 0; p < kxTaskManager::kPriorityCount; ++p) EXPECT_EQ(Tasks().GetTaskCount(p), 0u) << p;
}

// Which hooked tasks run under a block mask: every hook records its task.
std::vector<std::string> g_ran;
#define RECORD(entry, label) hooks.entry = [] { g_ran.push_back(label); }

std::set<std::string> RunOneFrameUnder(kxTaskManager& tasks, uint32_t blockMask) {
  g_ran.clear();
  if (blockMask != 0) tasks.PushBlockMask(blockMask);
  tasks.RunTasks(2, 127, true);
  if (blockMask != 0) tasks.PopBlockMask();
  return {g_ran.begin(), g_ran.end()};
}

TEST_F(FrameTaskTest, BlockMasksStopOnlyTheTasksWhoseKeptMaskShareABit) {
  kxGameServiceHooks hooks;
  RECORD(effectCtrl, "effectCtrl");
  RECORD(particleCtrl, "particleCtrl");
  RECORD(cameraDirectorCtrl, "camera");
  RECORD(speakingLineCtrl, "speakCtrl");
  RECORD(uiSoundEffectCtrl, "lettering");
  RECORD(soundCtrl, "sndCtrl");
  RECORD(particleDeferredStart, "deferred");
  RECORD(effectDraw, "effectDraw");
  RECORD(speakingLineDraw, "speakDraw");
  RECORD(soundDraw, "sndDraw");
  RECORD(measurePlayTime, "playTime");
  hooks.beginScreen = [](int32_t screen) { g_ran.push_back("begin" + std::to_string(screen)); };
  kxSetGameServiceHooks(&hooks);
  Register();

  const std::set<std::string> draws = {"effectDraw", "speakDraw", "sndDraw", "playTime", "begin0", "begin1"};
  const std::set<std::string> neverBlocked = {"sndCtrl", "deferred"};
  struct Case {
    const char* name;
    uint32_t blockMask;
    std::set<std::string> stopped;
  } const cases[] = {
      {"nothing blocked", 0, {}},
      {"bit 2 stops the 0xfff4 and 0xfffd update tasks", 4, {"effectCtrl", "particleCtrl", "camera", "speakCtrl"}},
      {"bit 0 stops the 0xfffd and 0xfffb update tasks and the lettering",
       1,
       {"effectCtrl", "particleCtrl", "camera", "lettering"}},
      {"window inactivity stops every masked update task",
       0xffff,
       {"effectCtrl", "particleCtrl", "camera", "speakCtrl", "lettering"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::set<std::string> ran = RunOneFrameUnder(Tasks(), c.blockMask);
    for (const char* label :
         {"effectCtrl", "particleCtrl", "camera", "speakCtrl", "lettering", "sndCtrl", "deferred"}) {
      EXPECT_EQ(ran.count(label), c.stopped.count(label) ? 0u : 1u) << label;
    }
    // The draw band keeps the upper halves, which share no bit with these.
    for (const std::string& label : draws) EXPECT_EQ(ran.count(label), 1u) << label;
    for (const std::string& label : neverBlocked) EXPECT_EQ(ran.count(label), 1u) << label;
  }
  // The UI screen begins twice per frame (86 and 113), the game screen once.
  const std::vector<std::string> order = (RunOneFrameUnder(Tasks(), 0), g_ran);
  EXPECT_EQ(std::count(order.begin(), order.end(), "begin1"), 2);
  EXPECT_EQ(std::count(order.begin(), order.end(), "begin0"), 1);
}
#undef RECORD

// The UI manager's frame tasks under block masks, by what they do: the pad
// reader's update, the elements' after-control step and the two draw passes.
class CountingPad : public kxPadInput {
 public:
  void Update() override { g_ran.push_back("pad"); }
};

class LayerElement : public kxUiObject {
 public:
  explicit LayerElement(int32_t layer) : kxUiObject(kKindNoFile, layer) {}
  void Ctrl() override {}
  void Draw() override { g_ran.push_back(layerIndex == 0 ? "drawGame" : "drawOrtho"); }
  void AfterCtrl() override { g_ran.push_back(layerIndex == 0 ? "after" : "afterOrtho"); }
};

TEST_F(FrameTaskTest, TheUiManagerTasksStopOnlyUnderTheirBits) {
  kxUiManager manager;
  manager.padInput = new CountingPad();  // the manager's end deletes it
  kxFramework::Get().uiManager = &manager;
  Register();
  {
    LayerElement game(0), ortho(1);
    const std::set<std::string> all = {"pad", "after", "afterOrtho", "drawGame", "drawOrtho"};
    struct Case {
      const char* name;
      uint32_t blockMask;
      std::set<std::string> stopped;
    } const cases[] = {
        {"nothing blocked", 0, {}},
        {"bit 17 stops neither draw pass", 0x20000, {}},
        {"bit 18 stops both draw passes", 0x40000, {"drawGame", "drawOrtho"}},
        {"bits 0-3 leave the pad update", 0xf, {}},
        {"bit 4 stops the pad update", 0x10, {"pad"}},
        {"bit 15 stops the pad update and the after-control pass", 0x8000, {"pad", "after", "afterOrtho"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      game.RequestDraw();
      ortho.RequestDraw();
      const std::set<std::string> ran = RunOneFrameUnder(Tasks(), c.blockMask);
      for (const std::string& label : all) EXPECT_EQ(ran.count(label), c.stopped.count(label) ? 0u : 1u) << label;
    }
  }
  sequence_.DeleteTasks();
  kxFramework::Get().uiManager = nullptr;
}

// A scene that only publishes shared objects, as the battle scenes do.
struct SharingScene : kxScene {
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};

TEST_F(FrameTaskTest, TheCursorStaysClippedWhileABattleRunsUnpaused) {
  platform::window::WindowDesc desc;
  desc.proc = &AppWindowProc;
  auto window = platform::window::MakeScriptedWindow(desc);
  ASSERT_EQ(GetAppWindow(), window.get());
  Register();
  SharingScene owner;
  owner.Begin(nullptr);
  kxSharedObjectRegistry& shared = *kxFramework::Get().sharedObjects;
  int32_t battle = 0, pause = 0;
  auto frame = [&] { Tasks().RunTasks(2, 2, true); };

  frame();
  EXPECT_FALSE(window->IsCursorClipped());
  shared.Set(owner.GetOwnerRecord(), "scene_battle", &battle);
  frame();
  EXPECT_TRUE(window->IsCursorClipped());
  EXPECT_EQ(kxGame::Get().cursorClip, 1);
  shared.Set(owner.GetOwnerRecord(), "scene_battle_pause", &pause);
  frame();  // the pause releases the clip on the next frame
  EXPECT_FALSE(window->IsCursorClipped());
  EXPECT_EQ(kxGame::Get().cursorClip, 0);
  frame();
  EXPECT_FALSE(window->IsCursorClipped());
  shared.Remove(owner.GetOwnerRecord(), "scene_battle_pause");
  frame();  // leaving the pause clips again
  EXPECT_TRUE(window->IsCursorClipped());
  // The window-inactivity mask does not stop it.
  Tasks().PushBlockMask(0xffff);
  shared.Remove(owner.GetOwnerRecord(), "scene_battle");
  frame();
  Tasks().PopBlockMask();
  EXPECT_FALSE(window->IsCursorClipped());

  owner.End();
  window.reset();
  ResetAppWindow();
}

// A game window destroyed while the cursor is clipped (the game ends in a
// battle): the next frame releases the clip without reaching the freed window.
TEST_F(FrameTaskTest, AWindowDestroyedDuringTheClipIsNotReachedAgain) {
  platform::window::WindowDesc desc;
  desc.proc = &AppWindowProc;
  auto window = platform::window::MakeScriptedWindow(desc);
  Register();
  SharingScene owner;
  owner.Begin(nullptr);
  int32_t battle = 0;
  kxFramework::Get().sharedObjects->Set(owner.GetOwnerRecord(), "scene_battle", &battle);
  Tasks().RunTasks(2, 2, true);
  EXPECT_TRUE(window->IsCursorClipped());
  window.reset();
  EXPECT_EQ(GetAppWindow(), nullptr);
  kxFramework::Get().sharedObjects->Remove(owner.GetOwnerRecord(), "scene_battle");
  Tasks().RunTasks(2, 2, true);
  EXPECT_EQ(kxGame::Get().cursorClip, 0);
  owner.End();
  ResetAppWindow();
}

// The play-time task in the running frame loop: the start-up sets the mark
// when the permanent tasks are registered, and every frame adds the time
// since the last one while counting is on.
TEST_F(FrameTaskTest, ThePlayTimeTaskCountsTheFramesOfTheClock) {
  os::FakeClock clock(5000000);
  ScopedSaveRecord save;
  kxInstallSaveDataHooks();
  SetPlayTimeCounting(1);
  Register();
  clock.AdvanceMicroseconds(700000);  // before the first frame: counted by it
  for (int frame = 0; frame < 120; ++frame) {
    clock.AdvanceMicroseconds(16667);
    RunFrame();
  }
  EXPECT_EQ(save->playTime.microseconds, 700000u + 120u * 16667u);
  EXPECT_EQ(GetPlayTimeSeconds(&save->playTime), 2);
  // Counting off (the title screen): frames add nothing, and switching it on
  // again does not count the pause.
  SetPlayTimeCounting(0);
  for (int frame = 0; frame < 60; ++frame) {
    clock.AdvanceMicroseconds(16667);
    RunFrame();
  }
  SetPlayTimeCounting(1);
  clock.AdvanceMicroseconds(16667);
  RunFrame();
  EXPECT_EQ(save->playTime.microseconds, 700000u + 121u * 16667u);
  SetAchievementUnlockHook(nullptr);
}

}  // namespace
