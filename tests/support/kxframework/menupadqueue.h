// The menus' pad reader as the game runs it, for scene tests: the presses a
// test gives for the next frame are read at the pad's place in the frame
// (after the screens' frame tasks) and kept and given back as the screens'
// holds ask (kxPadInput::HoldPresses).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "kxeventmanager.h"
#include "gateduifactory.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxtask.h"
#include "kxtaskmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"

namespace testsupport {

class MenuPadQueue : public kxPadInput {
 public:
  // Triggered and repeated on the next read, then gone.
  uint32_t next = 0;
  void Update() override {
    ClearMasks();
    AddMasks(0, 0, next, 0, next);
    next = 0;
    KeepOrGivePresses();
  }
};

// Puts a MenuPadQueue in the manager for its life, read by a frame task at
// the game's pad priority; the manager's own reader comes back after.
class MenuPadQueueStep : public kxTaskBase {
 public:
  explicit MenuPadQueueStep(kxUiManager& ui) : ui_(ui), previous_(ui.padInput) {
    ui_.padInput = &pad;
    AddTask("kxUiManager::Ctrl", 70, 0, this, &MenuPadQueueStep::Step);
  }
  ~MenuPadQueueStep() override { ui_.padInput = previous_; }

  // One frame of the game's (its tasks, events and scenes) with the press
  // read after the screens', once the files asked for meanwhile have come.
  void Frame(uint32_t press = 0) {
    pad.next = press;
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
    TgbinLoadSystem::WaitIdle();
  }

  MenuPadQueue pad;

 private:
  void Step() { ui_.UpdatePad(); }
  kxUiManager& ui_;
  kxPadInput* previous_;
};

// The frames of a screen that loads as a slow machine does: at frame t the
// gate is open once t reaches `loadFrames`, `beforeFrame` runs and `button`
// is pressed when `pressAt` names t, each press before the screen takes
// input (`taking`). It ends once the last press is made and the screen has
// taken input for ten frames, or after `limit` frames.
template <typename Taking, typename BeforeFrame>
void PressWhileItLoads(MenuPadQueueStep& step, GatedUiFactory& gate, int32_t loadFrames,
                       const std::vector<int32_t>& pressAt, uint32_t button, Taking taking, BeforeFrame beforeFrame,
                       int32_t limit = 300) {
  const int32_t last = pressAt.empty() ? 0 : pressAt.back();
  int32_t open = 0;
  for (int32_t t = 0; t < limit && (t <= last || open < 10); ++t) {
    gate.open = t >= loadFrames;
    beforeFrame();
    const bool press = std::find(pressAt.begin(), pressAt.end(), t) != pressAt.end();
    if (press) EXPECT_FALSE(taking()) << "the press at frame " << t << " comes before the screen takes input";
    step.Frame(press ? button : 0);
    if (taking()) ++open;
  }
}

}  // namespace testsupport
