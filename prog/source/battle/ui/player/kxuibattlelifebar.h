#pragma once
// One side's life frame: the normal, damage and recovery bars with the
// special-mode and status variants, the full-life mark, the fighter's face
// and name, the controller label ("1P", "CPU" and the like), the life
// absorption effect and, in the offline versus mode, side 0's win count.
// Side 1's frame is side 0's mirrored; the face, name and label keep their
// reading direction.
//
// The damage bar shows the life just lost: it stays at the old value while
// the hit's action runs (a guard holds it 30 updates), waits while the
// opponent's combo goes on, then drains toward the life at a speed that
// grows from 2 to 4 times the normal one.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxPlayer;
class kxUiAnm;

class kxUiBattleLifeBar : public kxUiBattleObject {
 public:
  enum Part : int32_t {
    kFrame = 0,
    kDamageBar = 1,
    kRecoveryBar = 2,
    kNormalBar = 3,
    kModeBar = 4,
    kStatusBar = 5,
    kFullMark = 6,
    kFace = 7,
    kName = 8,
    kSecondName = 9,
    kLabel = 10,
    kWinText = 11,
    kAbsorption = 12,
    kWinCountBase = 13,
    kPartCount = 14,
  };
  // Kinds of the life absorption effect.
  enum Absorption : int32_t { kAbsorbPlay = 0, kAbsorbReplay = 1, kAbsorbAllow = 2, kAbsorbSuppress = 3 };
  static constexpr const char* kVersusFile = "data/ui/btlsel/vs/vs.tgbin";
  static constexpr const char* kVersusTextFile = "data/ui/btlsel/vs/LANG/vs_txt.tgbin";
  // Life ratio at and under which the active bar pulses.
  static constexpr float kLowLifeRatio = 0.2f;
  static constexpr int32_t kGuardHoldUpdates = 30;

  kxUiBattleLifeBar() = default;

  // Builds the frame for the side under `parent` (the HUD root) with the
  // fighter's code ("unknown" without a fighter).
  void Build(int32_t side, kxUiObject* parent, const char* code);
  // Every frame from the screen step; forced after the build and rebuilds.
  void UpdateAll(int32_t force) override;
  // The life absorption effect: `slot` is the kind (0 and 1 play, 2 allows
  // drawing, 3 suppresses it); only while the judge runs an undecided
  // round. Returns the effect part.
  kxUiObject* ShowPart(int32_t slot, int32_t frames) override;
  // Makes the normal bar again for the fighter's life mode.
  void RebuildNormalBar();
  // Shows the second name instead of the first, where there is one.
  void SetAltName(int32_t on);
  void SetLabelVisible(int32_t on);
  // The width of the full-life mark.
  float GetMaxMarkWidth();
  // Moves the life frame in depth by z on top of its current offset.
  void SetDepth(float z);
  // Opens or closes side 0's versus win count with the HUD.
  void PlayWinCount(int32_t open, int32_t immediate);

  int32_t GetSide() const { return side_; }
  kxUiAnm* GetBar(int32_t part) const;
  // Which of the status, mode and normal bars shows the life now.
  kxUiAnm* GetActiveBar() const { return activeBar_; }
  float GetDamageSpeed() const { return damageSpeed_; }
  bool IsLowLife() const { return lowLife_ != 0; }
  bool IsDrainHeld() const { return holdActive_ != 0; }
  // The digit elements of the versus win count, thousands first (null
  // where the count has no such digit).
  kxUiAnm* GetWinDigit(int32_t index) const { return index >= 0 && index < 4 ? winDigits_[index] : nullptr; }

 private:
  void StartDrainHold(const kxPlayer& player);
  void UpdateDamageDrain(const kxPlayer& player, float target);
  void BuildWinCount();

  int32_t side_ = 0;
  float lastRatio_ = 0.0f;
  float lastRecovery_ = 0.0f;
  float damageSpeed_ = 0.0f;
  int32_t lowLife_ = 0;
  int32_t holdActive_ = 0;
  int32_t holdCounter_ = 0;
  kxUiPulseColorParam* pulse_ = nullptr;
  int32_t absorptionSuppressed_ = 0;
  kxUiAnm* activeBar_ = nullptr;
  kxUiAnm* winDigits_[4] = {};
  char code_[32] = {};
};
