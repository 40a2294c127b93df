#pragma once
// The least form of the tutorial window the battle scenes open.
// Each is a task object: its Ctrl step (registered with Create) moves it
// through its phases; pressing decide or cancel on the menu pads answers
// what a player would. Their looks belong to the UI screens that replace
// them.

#include <cstdint>

#include "kxtask.h"

// A window with its own Ctrl and Draw steps.
class kxUiBattleWidget : public kxTaskBase {
 public:
  ~kxUiBattleWidget() override = default;
  // Registers "<name>::Ctrl" and "<name>::Draw" at the priorities with the
  // mask.
  void Create(const char* ctrlName, int32_t ctrlPriority, const char* drawName, int32_t drawPriority, uint32_t mask);
  virtual void Ctrl() {}
  virtual void Draw() {}

 protected:
  // The decide and cancel presses of the menu pads this frame.
  static bool DecidePressed();
  static bool CancelPressed();
};

// A tutorial page: finished once the player confirms it.
class kxUiTutorial : public kxUiBattleWidget {
 public:
  void Start() { started = 1; }
  void LoadTutorial(const char* name);
  void SetOffset(int32_t value) { offset = value; }
  // The second offset of the pop-ups that open over a window.
  void SetOffsetY(int32_t value) { offsetY = value; }
  bool IsFinished() const { return finished != 0; }
  void Ctrl() override;

  int32_t started = 0;
  int32_t finished = 0;
  int32_t offset = 0;
  int32_t offsetY = 0;
  char tutorialName[64] = {};
};
