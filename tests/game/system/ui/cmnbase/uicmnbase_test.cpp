// The common menu screen base: its default state handlers, the flags they
// set and the key-help and window helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuitransition.h"
#include "uiwindowfixture.h"

namespace {

using testsupport::UiWindowFixture;

// A base screen whose key-help bar and window are plain transitions.
class CmnBaseProbe : public kxUiCmnBase {
 public:
  kxUiTransition* GetKeyHelpTransition() const override { return bar; }
  kxUiTransition* GetWindowTransition() const override { return window; }
  void SetInputEnabled(int32_t on) override {
    setterCalls.push_back(on);
    kxUiCmnBase::SetInputEnabled(on);
  }
  void Force(int32_t s) { SetState(s); }
  kxUiTransition* bar = nullptr;
  kxUiTransition* window = nullptr;
  std::vector<int32_t> setterCalls;
};

class CmnBaseTest : public UiWindowFixture {
 protected:
  // Opens the probe to state 3 with input on.
  void OpenProbe() {
    probe_.ResetState();
    probe_.RequestOpenClose(kxUiObjectBase::kRequestOpen);
    Press(0);
    probe_.Ctrl();
    ASSERT_EQ(probe_.GetState(), kxUiCmnBase::kCmnOpen);
    ASSERT_TRUE(probe_.IsInputEnabled());
  }
  CmnBaseProbe probe_;
};

TEST_F(CmnBaseTest, DefaultHandlersFrameByFrame) {
  struct Frame {
    uint32_t pressed;
    int32_t state;
    int32_t cancelled;
    std::vector<int32_t> sounds;
  };
  struct Case {
    const char* name;
    bool inputOn;
    std::vector<Frame> frames;
  };
  const std::vector<Case> cases = {
      {"input off ignores every button",
       false,
       {{kDecide, 3, 0, {}}, {kCancel, 3, 0, {}}, {kDecide | kCancel, 3, 0, {}}}},
      {"decide and cancel together count as decide", true, {{kDecide | kCancel, 3, 0, {1}}, {0, 3, 0, {1}}}},
      {"cancel closes, then closed the frame after",
       true,
       {{kCancel, 4, 1, {2}}, {0, 5, 1, {2}}, {kCancel, 5, 1, {2}}}},
      {"other buttons do nothing", true, {{0x10 | 0x100, 3, 0, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenProbe();
    probe_.SetResult(7);
    probe_.SetInputEnabled(c.inputOn ? 1 : 0);
    sound_.played.clear();
    for (const Frame& f : c.frames) {
      Press(f.pressed);
      probe_.Ctrl();
      EXPECT_EQ(probe_.GetState(), f.state);
      EXPECT_EQ(probe_.IsCancelled(), f.cancelled != 0);
      EXPECT_EQ(sound_.played, f.sounds);
      if (f.cancelled != 0) {
        EXPECT_EQ(probe_.GetResult(), 0);
      }
    }
  }
}

TEST_F(CmnBaseTest, OpenStartAndOpeningStepOneStateAFrame) {
  probe_.ResetState();
  probe_.Force(kxUiCmnBase::kCmnOpenStart);
  Press(0);
  probe_.Ctrl();
  EXPECT_EQ(probe_.GetState(), kxUiCmnBase::kCmnOpening);
  EXPECT_FALSE(probe_.IsInputEnabled());
  probe_.Ctrl();
  EXPECT_EQ(probe_.GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_TRUE(probe_.IsInputEnabled());
  probe_.Force(42);
  probe_.Ctrl();
  EXPECT_EQ(probe_.GetState(), 42) << "an unknown state runs no handler";
}

TEST_F(CmnBaseTest, ResetAfterCancelClearsFlagsThroughTheSetters) {
  OpenProbe();
  Press(kCancel);
  probe_.Ctrl();
  ASSERT_TRUE(probe_.IsCancelled());
  probe_.SetResult(3);
  probe_.setterCalls.clear();
  probe_.ResetState();
  EXPECT_EQ(probe_.GetState(), kxUiCmnBase::kCmnIdle);
  EXPECT_FALSE(probe_.IsCancelled());
  EXPECT_EQ(probe_.GetResult(), 0);
  EXPECT_FALSE(probe_.IsInputEnabled());
  EXPECT_EQ(probe_.setterCalls, (std::vector<int32_t>{0})) << "input goes off through the override";
}

TEST_F(CmnBaseTest, KeyHelpAndWindowHelpersSkipTheirOwnPhaseAndNullTargets) {
  // Null bar and window: nothing happens.
  OpenKeyHelp(&probe_);
  CloseKeyHelp(&probe_);
  OpenWindow(&probe_);
  CloseWindow(&probe_);

  kxUiTransition bar;
  kxUiTransition window;
  probe_.bar = &bar;
  probe_.window = &window;
  bar.SetSteps(4);
  for (int i = 0; i < 2; ++i) bar.Step();
  ASSERT_EQ(bar.GetPhase(), kxUiTransition::kOpening);
  const float mid = bar.GetProgress();
  OpenKeyHelp(&probe_);
  bar.Step();
  EXPECT_GT(bar.GetProgress(), mid) << "an opening bar is not restarted";
  for (int i = 0; i < 8; ++i) bar.Step();
  ASSERT_EQ(bar.GetPhase(), kxUiTransition::kOpened);
  OpenKeyHelp(&probe_);
  bar.Step();
  EXPECT_EQ(bar.GetPhase(), kxUiTransition::kOpened) << "an open bar stays open";

  CloseKeyHelp(&probe_);
  EXPECT_EQ(bar.GetPhase(), kxUiTransition::kClosing);
  bar.Step();
  bar.Step();
  const float closing = bar.GetProgress();
  CloseKeyHelp(&probe_);
  bar.Step();
  EXPECT_LT(bar.GetProgress(), closing) << "a closing bar keeps closing";

  // The window follows the same rules on its own transition.
  for (int i = 0; i < 8; ++i) window.Step();
  ASSERT_EQ(window.GetPhase(), kxUiTransition::kOpened);
  CloseWindow(&probe_);
  EXPECT_EQ(window.GetPhase(), kxUiTransition::kClosing);
  for (int i = 0; i < 8; ++i) window.Step();
  ASSERT_EQ(window.GetPhase(), kxUiTransition::kClosed);
  CloseWindow(&probe_);
  window.Step();
  EXPECT_EQ(window.GetPhase(), kxUiTransition::kClosed);
  OpenWindow(&probe_);
  EXPECT_EQ(window.GetPhase(), kxUiTransition::kOpening);
}

// A screen with its own two tasks that counts its draws.
class CmnBaseTaskProbe : public kxUiCmnBase {
 public:
  CmnBaseTaskProbe() : kxUiCmnBase("CmnBaseTaskProbe::Ctrl", 29, 0, "CmnBaseTaskProbe::Draw", 115, 0) {}
  void Draw() override {
    ++draws;
    kxUiCmnBase::Draw();
  }
  int32_t draws = 0;
};

TEST_F(CmnBaseTest, BlockedControlTaskFreezesTheStatesWhileDrawingGoesOn) {
  testsupport::InstallKernelManagers(false);
  {
    kxTaskManager& tasks = *kxFramework::Get().taskManager;
    CmnBaseTaskProbe screen;
    screen.RequestOpenClose(kxUiObjectBase::kRequestOpen);
    tasks.PushBlockMask(0x8000u);  // the UI control tasks' bit
    for (int i = 0; i < 3; ++i) tasks.RunAllTasks(true);
    EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpening);
    EXPECT_EQ(screen.draws, 3);
    tasks.PopBlockMask();
    tasks.RunAllTasks(true);
    EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpen);
    EXPECT_EQ(screen.draws, 4);
  }
  testsupport::RemoveKernelManagers();
}

}  // namespace
