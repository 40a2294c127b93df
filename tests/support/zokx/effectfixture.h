// Effects for tests of code that plays effects by id: an effect that runs
// until it is stopped and counts what reaches it, a factory table that makes
// one for every effect id, and a scope that runs the effect manager on that
// table.
#pragma once

#include <cstdint>

#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"

namespace testsupport {

class StillEffect : public zokxEffect {
 public:
  int32_t Init(int32_t slotIndex) override {
    (void)slotIndex;
    return initResult;
  }
  int32_t Step() override {
    ++steps;
    return stepResult;
  }
  int32_t Draw() override {
    ++draws;
    return 1;
  }
  void SetPaused(int32_t on) override { ++(on != 0 ? pausedCalls : resumedCalls); }

  int32_t initResult = 1;
  int32_t stepResult = 1;
  int32_t steps = 0;
  int32_t draws = 0;
  int32_t pausedCalls = 0;
  int32_t resumedCalls = 0;
};

// Effect ids 0 .. kStillEffectIds - 1 each make a StillEffect.
constexpr int32_t kStillEffectIds = 326;
const zokxEffectManager::Factory* StillEffectFactories();

// The effect manager emptied and initialised with `table` (StillEffect
// factories by default) for the scope; emptied again at its end.
class ScopedEffectManager {
 public:
  explicit ScopedEffectManager(const zokxEffectManager::Factory* table = StillEffectFactories(),
                               int32_t count = kStillEffectIds);
  ~ScopedEffectManager();
  ScopedEffectManager(const ScopedEffectManager&) = delete;
  ScopedEffectManager& operator=(const ScopedEffectManager&) = delete;

  zokxEffectManager* operator->() const { return zokxEffectManager::GetInstance(); }
};

}  // namespace testsupport
