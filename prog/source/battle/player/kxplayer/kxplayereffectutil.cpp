// The fighter's common effects (dust, landing and fall effects of the
// character effect table) and the landing's lettering.

#include "battle/player/kxplayer.h"
#include "system/ui/kxuisoundeffectmanager.h"

namespace {

// Character effect ids of common effects 0-6.
constexpr int32_t kCommonEffectIds[7] = {43, 46, 44, 45, 49, 48, 49};
constexpr int32_t kCommonLandingLight = 3;
constexpr int32_t kCommonLandingHeavy = 4;
// A landing faster than this (down is negative) counts as heavy.
constexpr float kHeavyLandingSpeed = -42.0f;
constexpr uint32_t kLandingLettering = 6;

}  // namespace

int32_t kxPlayer::GetCommonEffectId(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(sizeof(kCommonEffectIds) / sizeof(kCommonEffectIds[0]))
             ? kCommonEffectIds[index]
             : -1;
}

void kxPlayer::PlayLandingEffect(bool heavy) {
  const bool hard = heavy || (GetGroundState() == kLanded && GetVerticalSpeed() < kHeavyLandingSpeed);
  const zokxVector3& p = GetPositionRef();
  GetEffects()->PlayAt(GetCommonEffectId(hard ? kCommonLandingHeavy : kCommonLandingLight), nullptr, p, 0, -1);
  kxUiSoundEffectParam placement;
  placement.position[0] = p.x;
  placement.position[1] = p.y;
  placement.position[2] = p.z;
  placement.scale = 1.0f;
  kxUiSoundEffectManager::Spawn(kLandingLettering, placement);
}
