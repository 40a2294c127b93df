#include "battle/player/damage/kxclampedgauge.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"

namespace {

// The duel's speed factor: 1.0 normally and outside a duel, lower in slow
// motion.
float GameSpeedRate() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? kxDuelSpeedRate : 1.0f;
}

}  // namespace

void kxClampedGauge::Tick() {
  if (enabled_ == 0 || stepCount_ <= 0) return;
  value_ = Clamp(value_ + step_);
  --stepCount_;
}

float kxClampedGauge::AddClamped(float delta) { return value_ = Clamp(value_ + delta); }

float kxClampedGauge::SetClamped(float v) { return value_ = Clamp(v); }

void kxClampedGauge::AddRatio(float r) { value_ = Clamp(value_ + (max_ - min_) * r); }

float kxClampedGauge::SetRatio(float r) { return value_ = Clamp(min_ + (max_ - min_) * r); }

void kxTimedGauge::SetTimedMode(int32_t mode, float rate, const void* owner) {
  if (mode == 1) {
    target_ = max_ * 0.33333334f;
    rate_ = -rate;
  } else if (mode == 2) {
    target_ = value_;
    rate_ = -rate;
  } else {
    target_ = 0.0f;
    rate_ = 0.0f;
  }
  target_ = Clamp(target_);
  mode_ = mode;
  owner_ = owner;
}

void kxTimedGauge::TimedTick() {
  if (mode_ == 0) return;
  target_ = Clamp(target_ + GameSpeedRate() * rate_);
  if (mode_ == 2) value_ = Clamp(target_);
}
