#pragma once
// Frame counts of the battle scenes: the running engine's frame rate (60
// without an engine system) and a duration in duel frames (30 a second) as
// display frames, its whole part.

#include <cstdint>

#include "zokxsystem.h"

inline uint32_t kxBattleFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}

inline int32_t kxDuelToDrawFrames(int32_t duelFrames) {
  return static_cast<int32_t>(static_cast<float>(duelFrames) / (30.0f / static_cast<float>(kxBattleFrameRate())));
}
