// The menus' pad reader as the game runs it, for scene tests: the presses a
// test gives for the next frame are read at the pad's place in the frame
// (after the screens' frame tasks) and kept and given back as the screens'
// holds ask (kxPadInput::HoldPresses).
#pragma once

#include <cstdint>

#include "kxeventmanager.h"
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

}  // namespace testsupport
