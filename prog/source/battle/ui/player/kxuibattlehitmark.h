#pragma once
// The practice hit-level marks over the opponent of side 0: for every hit
// the opponent receives, a mark for the height it landed at (high, middle,
// low), a throw mark or a guard-break mark, placed above the opponent on
// the screen and kept inside the screen's safe area. They show only while
// the practice option for them is on, and rest while a battle direction
// runs.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiBattleHitMark : public kxUiBattleObject {
 public:
  enum Mark : int32_t { kHigh = 0, kMiddle = 1, kLow = 2, kThrow = 3, kGuardBreak = 4, kMarkCount = 5 };
  // The save record's option word that switches the marks on.
  static constexpr int32_t kOptionOffset = 58612;
  // The safe area the marks stay inside.
  static constexpr float kRight = 1216.0f, kLeft = 64.0000153f, kBottom = 684.0f, kTop = 36.0000076f;

  kxUiBattleHitMark() = default;

  // Builds the five marks under `parent` and starts listening to battle
  // directions.
  void Build(int32_t side, kxUiObject* parent);
  // While enabled, shows the marks of the hit the opponent received this
  // duel frame; then the screen step.
  void Ctrl() override;
  // The screen's release; the listener goes.
  void ReleaseAll() override;
  // Shows mark i over the opponent (nothing while the option is off).
  void ShowMark(int32_t mark);

  int32_t IsEnabled() const { return enabled_; }
  int32_t GetSide() const { return side_; }

 private:
  static void OnEvent(void* owner, const kxEventRecord* event);

  int32_t side_ = 0;
  int32_t enabled_ = 1;
};
