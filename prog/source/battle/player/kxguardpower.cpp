#include "battle/player/kxguardpower.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"

namespace {

// The practice settings while game mode 3 runs; null otherwise.
const kxDuelPracticeSettings* PracticeSettings() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || !duel->GetDuelParam().IsMode3()) return nullptr;
  return &duel->GetDuelParam().practice;
}

}  // namespace

void kxGuardPower::Setup(float start, float initial, float target, float delayFrames) {
  startFraction = start;
  initialRate = initial;
  rateRange = target - initial;
  delayCount = static_cast<int32_t>(delayFrames);
}

float kxGuardPower::GetCap() const {
  const kxDuelPracticeSettings* practice = PracticeSettings();
  if (practice == nullptr) return max;
  return max * static_cast<float>(practice->GetGuardPercent(side)) * 0.01f;
}

void kxGuardPower::Refill() {
  value = GetCap();
  delay = 0;
}

void kxGuardPower::Recover(float amount) {
  const kxDuelPracticeSettings* practice = PracticeSettings();
  const bool forced = practice != nullptr && (practice->guardMode == 1 || practice->guardMode == 2);
  --delay;
  if (delay > 0 && !forced) return;
  const float ratio = value / max;
  if (ratio < startFraction) amount *= (startFraction - ratio) / startFraction * rateRange + initialRate + 1.0f;
  value += amount;
  const float cap = GetCap();
  if (value > cap || forced) value = cap;
}

bool kxGuardPower::IsConsumptionFree() const {
  const kxDuelPracticeSettings* practice = PracticeSettings();
  return practice != nullptr && practice->guardMode == 2;
}

bool kxGuardPower::Consume(float amount, bool testOnly) {
  if (IsConsumptionFree()) return false;
  float result = value - amount;
  if (result < 0.0f) result = 0.0f;
  if (result > max) result = max;
  if (!testOnly) {
    value = result;
    if (delayCount > delay) delay = delayCount;
  }
  return result <= 0.0f;
}
