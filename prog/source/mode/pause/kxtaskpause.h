#pragma once
// The pause task: a permanent frame task ("kxTaskPause::Ctrl", priority 10,
// mask 0, so no block mask stops it) that watches the pads with a reader of
// its own and, while the current scene is one in the pause scene table,
// requests the pause when start is pressed. In the round-main battle scene
// (19) it opens the battle pause (15) while the round is undecided: with
// value 0, with 15 when the practice dummy records or plays back (the
// practice settings open at once), with 16 for practice's quick reset
// (select and start held together). The player who pressed start becomes
// the menus' focus slot.
//
// One task lives at a time: the application creates it at start-up; its
// constructor makes it the living one and its destructor forgets it. The
// static operations do nothing while none lives.

#include <cstdint>

#include "kxpadinput.h"
#include "kxtask.h"
#include "std/zokxmap.h"

class kxTaskPause : public kxTaskBase {
 public:
  static constexpr int32_t kPriority = 10;
  static constexpr uint32_t kButtonSelect = 0x1;
  static constexpr uint32_t kButtonStart = 0x8;
  // Pause kinds of the table: the non-battle pause (76) and the battle
  // pause (15).
  static constexpr uint8_t kKindNotBattle = 0;
  static constexpr uint8_t kKindBattle = 1;
  static constexpr int32_t kRoundMainScene = 19;
  static constexpr int32_t kBattlePauseScene = 15;
  static constexpr int32_t kNotBattlePauseScene = 76;
  // The values the battle pause receives.
  static constexpr int32_t kValuePlain = 0;
  static constexpr int32_t kValuePracticeStart = 15;
  static constexpr int32_t kValueQuickReset = 16;

  kxTaskPause();
  ~kxTaskPause() override;

  // The living task, or null.
  static kxTaskPause* GetInstance();
  static void Enable();
  static void Disable();
  // The task's pad reader, null without a task.
  static kxPadInput* GetPadInput();

  // The frame step.
  void Ctrl();
  int32_t IsEnabled() const { return enabled_; }
  // The kind registered for a scene, -1 when it has none.
  int32_t GetPauseKind(int32_t sceneId) const;

 private:
  zokxMap<int32_t, uint8_t> scenes_;
  int32_t enabled_ = 1;
  kxPadInput pads_;
};
