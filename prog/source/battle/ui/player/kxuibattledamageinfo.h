#pragma once
// The practice damage readout of side 0: a captioned panel at the right
// edge (side 1's would stand at the left edge) with four labelled numbers
// about the damage the side deals: the last hit, the running combo, the
// largest combo and the longest combo in hits. It shows while the practice
// option for it is 1; its values follow the fight whether it shows or not.
//
// Damage is counted in whole points, a fraction below 1 counting as 1. The
// running combo is the defender's two combo totals apart (damage taken less
// the damage of its own conditions).

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxPlayer;
class kxUiClump;
class kxUiFontApp;

class kxUiBattleDamageInfo : public kxUiBattleObject {
 public:
  // The save record's option word that shows the readout (while it is 1).
  static constexpr int32_t kOptionOffset = 58608;
  static constexpr float kRight = 1216.0f, kTop = 260.0f;
  // The attacker whose combo damage keeps its fraction.
  static constexpr int32_t kFractionCharaId = 107;
  static constexpr int32_t kMaxCount = 1000;

  kxUiBattleDamageInfo() = default;

  // Makes the label and value texts and the caption window, all hidden.
  void Build(int32_t side);
  // The screen step; the option's visibility; then the values.
  void Ctrl() override;

  // x truncated toward zero, a value between 0 and 1 counting as 1.
  static int32_t Trunc1(float x);
  // The running combo's damage dealt by `attacker` on `defender`.
  static int32_t ComboDamage(const kxPlayer* attacker, const kxPlayer* defender);

  int32_t GetSide() const { return side_; }
  int32_t GetLastHitDamage() const { return lastHit_; }
  int32_t GetMaxComboDamage() const { return maxCombo_; }
  int32_t GetMaxHits() const { return maxHits_; }
  int32_t IsShown() const { return shown_; }
  kxUiFontApp* GetLabelText() const { return label_; }
  kxUiFontApp* GetValueText() const { return value_; }
  kxUiClump* GetWindow() const { return window_; }

 private:
  void Show(int32_t on);
  void UpdateValues();
  void WriteValues(int32_t combo);

  int32_t side_ = 0;
  int32_t lastHit_ = 0;
  int32_t maxCombo_ = 0;
  int32_t maxHits_ = 0;
  kxUiFontApp* label_ = nullptr;
  kxUiFontApp* value_ = nullptr;
  kxUiClump* window_ = nullptr;
  int32_t shown_ = 0;
};
