#include "battle/player/damage/kxdamageinfo.h"

#include <cstring>

#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"

namespace {

// Copies `text` into `out` when it fits with its terminator.
bool CopyIfFits(char* out, size_t size, const char* text) {
  if (text == nullptr) return false;
  const size_t len = strnlen(text, size);
  if (len >= size) return false;
  std::memcpy(out, text, len + 1);
  return true;
}

}  // namespace

void kxHitEffectPlacement::Reset() {
  basePosition = zokxVector3();
  offsetX = offsetY = offsetZ = 0.0f;
  scale = 1.0f;
  static constexpr int32_t kCarried[6] = {0, 1, 1, 0, 1, 0};
  std::memcpy(carried, kCarried, sizeof carried);
}

void kxDamageInfo::Reset() {
  char keptName[kxHitEffectPlacement::kNameSize];
  std::memcpy(keptName, effect.name, sizeof keptName);
  *this = kxDamageInfo();
  std::memcpy(effect.name, keptName, sizeof keptName);
}

void kxDamageInfo::SetSourceName(const char* text) { CopyIfFits(sourceName, sizeof sourceName, text); }

void kxDamageInfo::SetScaledDamage(float value, const kxPlayer* attacker) {
  if (value <= 0.0f || attacker == nullptr) {
    damage = value;
    return;
  }
  float rate = 1.0f;
  const int32_t style = attacker->styleWord;
  if (style == 1 || style == 2) rate = attacker->styleDamageRates[style - 1];
  const float scaled = value * rate;
  const float floor = attacker->minimumDamageLowerLimit;
  damage = scaled < floor ? floor : scaled;
}

void kxDamageInfo::SetHitEffect(const char* effectSpec, const zokxVector3& basePosition, float offsetX,
                                float offsetY) {
  if (effectSpec == nullptr || strnlen(effectSpec, 2) < 2) return;
  effect.basePosition = basePosition;
  effect.offsetX = offsetX;
  effect.offsetY = offsetY;
  effect.scale = 1.0f;
  // A name longer than the slot is cut to fit, terminated.
  const size_t len = strnlen(effectSpec, sizeof effect.name - 1);
  std::memcpy(effect.name, effectSpec, len);
  effect.name[len] = '\0';
}

void kxDamageInfo::AddExtraName(const char* text) {
  if (extraNameCount < 0 || extraNameCount >= kExtraNameCount) return;
  if (CopyIfFits(extraNames[extraNameCount], kExtraNameSize, text)) ++extraNameCount;
}

const char* kxDamageInfo::GetExtraName(int32_t index) const {
  if (index < 0 || index >= kExtraNameCount) return "";
  return extraNames[index];
}

float kxDamageInfo::GetReactionSpeedXY(const kxDamageParamRow& row) const {
  return row.reactionSpeedXY * reactionRateXY + reactionAddXY;
}

float kxDamageInfo::GetReactionSpeedZ(const kxDamageParamRow& row) const {
  return row.reactionSpeedZ * reactionRateZ + reactionAddZ;
}

void kxDamageInfo::ApplySpecAttributes() {
  kxFlagSet128::Or(GetAttackKindAttributes(spec.attributePreset), spec.attributes, &attributes);
}
