#pragma once
// The pause task as the battle HUD reads it: the record of the input device
// the pause was last driven with (the side it belongs to and the device
// kind, 1 pad or 2 keyboard), which the practice input history copies so
// that its button icons match the player's device. One task lives at a
// time; its constructor makes it the living one and its destructor forgets
// it. The task's frame step (watching the start button and requesting the
// pause scene) is not built yet, so the running game makes none.

#include <cstdint>

struct kxTaskPauseInputRecord {
  int32_t side = -1;       // the side whose device it is; -1 none
  int32_t deviceKind = 1;  // 1 pad, 2 keyboard
};

class kxTaskPause {
 public:
  kxTaskPause();
  ~kxTaskPause();
  kxTaskPause(const kxTaskPause&) = delete;
  kxTaskPause& operator=(const kxTaskPause&) = delete;

  // The living task, or null.
  static kxTaskPause* GetInstance();
  // The living task's input-device record; null without a task.
  static const kxTaskPauseInputRecord* GetInputRecord();

  kxTaskPauseInputRecord inputRecord;
};
