#pragma once
// The round timer of the battle HUD: the remaining round time as two
// digits, or the infinity mark when the round has no time limit. From 10
// seconds down the digits are red, pop in (larger and faint, settling over
// six frames) on every change and tick once a second while the round is
// undecided.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiBattleTimer : public kxUiBattleObject {
 public:
  enum Part : int32_t {
    kBase = 0,
    kInfinity = 1,
    kTens = 2,
    kOnes = 3,
    kRedTens = 4,
    kRedOnes = 5,
    kPartCount = 6,
  };
  // At this many seconds or fewer the digits are red and pop.
  static constexpr int32_t kRedSeconds = 10;
  static constexpr float kPopScale = 1.6f;
  static constexpr float kPopScaleStep = 0.1f;
  static constexpr float kPopAlpha = 0.1f;
  static constexpr float kPopAlphaStep = 0.2f;
  static constexpr int32_t kTickSound = 13;

  kxUiBattleTimer() = default;

  // Builds the base with the infinity mark (no time limit) or with the
  // four digit parts, under `parent` (the HUD root); then a forced update.
  void Build(kxUiObject* parent);
  // Parts 0 and 1 at their base depth plus z.
  void SetDepthOffset(float z);
  // The shown time follows the judge (see the top); `force` applies it
  // even when unchanged.
  void UpdateAll(int32_t force) override;

  int32_t GetShownValue() const { return shown_; }
  float GetPopScale() const { return popScaleX_; }
  float GetPopAlpha() const { return popAlpha_; }

  // The judge's remaining round time in whole seconds, -1 without a limit
  // or without a duel.
  static int32_t GetRemainTime();

 private:
  void ShowDigit(int32_t whitePart, int32_t redPart, int32_t digit, int32_t seconds, bool changed);

  int32_t shown_ = -2;
  float popScaleX_ = 1.0f, popScaleY_ = 1.0f;
  float popAlpha_ = 1.0f;
};
