#pragma once
// One side's guard gauge on the life frame, coloured by how much guard
// power is left: blue above 40 %, yellow above 30 %, red at 30 % and less,
// when a second white gauge blinks over it.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiAnm;

class kxUiBattleGuardGauge : public kxUiBattleObject {
 public:
  enum Part : int32_t { kGauge = 0, kBlink = 1, kPartCount = 2 };
  struct Colour {
    float r, g, b, amount;
  };
  static constexpr Colour kBlue = {0.23137255f, 0.6392157f, 1.0f, 1.0f};
  static constexpr Colour kYellow = {1.0f, 0.99f, 0.15f, 1.0f};
  static constexpr Colour kRed = {1.0f, 0.25f, 0.0f, 1.0f};
  static constexpr float kYellowRatio = 0.4f;  // above: blue
  static constexpr float kRedRatio = 0.3f;     // above: yellow; at or below: red and blinking

  kxUiBattleGuardGauge() = default;

  // Builds both gauges on `parent`, the side's life frame.
  void Build(int32_t side, kxUiObject* parent);
  void UpdateAll(int32_t force) override;
  static const Colour& ColourOf(float ratio);

  int32_t GetSide() const { return side_; }
  kxUiAnm* GetAnm(int32_t part) const;

 private:
  int32_t side_ = 0;
  float lastRatio_ = 0.0f;
};
