#include "battle/player/damage/kxdamageinfo.h"

#include <cstring>

#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxskilldefinition.h"

namespace {

// Copies `text` into `out` when it fits with its terminator.
bool CopyIfFits(char* out, size_t size, const char* text) {
  if (text == nullptr) return false;
  const size_t len = strnlen(text, size);
  if (len >= size) return false;
  std::memcpy(out, text, len + 1);
  return true;
}

// Truncates toward zero; values beyond the 32-bit range are held at its
// ends and NaN gives 0.
int32_t TruncTo32(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483520.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

// Keeps the low 16 bits as a signed value.
int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

}  // namespace

void kxDamageSpec::SetCodeDamage(const char* displayName, const char* damageParamName, const kxFlagSet128& bits,
                                 float value) {
  if (displayName != nullptr) {
    const size_t len = strnlen(displayName, sizeof name - 1);
    std::memcpy(name, displayName, len);
    name[len] = '\0';
  }
  if (damageParamName != nullptr) damageId = GetDamageParamIndex(damageParamName);
  attributes = bits;
  enabled = 1;
  damage = value;
}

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

void kxDamageInfo::SetHitEffect(const char* effectSpec, const zokxVector3& basePosition, float offsetX, float offsetY) {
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

void kxDamageInfo::ApplySpecAttributes() { kxHitShapeGroup::GetFlags(spec, &attributes); }

void kxDamageInfo::FillFromAttackSpec(const kxDamageSpec& attack, int32_t kind, const char* name,
                                      const kxPlayer* attacker) {
  spec = attack;
  sourceKind = kind;
  SetSourceName(name);
  damageId = spec.damageId;
  damageLookId = spec.damageLookId;
  reactionRateXY = spec.reactionRateXY;
  reactionRateZ = spec.reactionRateZ;
  knockBack = spec.knockBack;
  stunDamage = static_cast<float>(spec.stunDamage);
  guardDamage = static_cast<float>(spec.guardDamage);
  gaugeAmount = static_cast<float>(spec.gaugeAmount);
  guardStiffFrames = spec.guardStiffFrames;
  hitStiffFrames = spec.hitStiffFrames;
  ApplySpecAttributes();
  hitStopFrames = spec.hitStopFrames;
  guardStopFrames = spec.guardStopFrames;
  if (kind == 6 || kind == 7) {
    damage = spec.damage;
  } else {
    SetScaledDamage(spec.damage, attacker);
  }
  baseDamage = spec.damage;
  subDamage = spec.subDamage;
  lowerLimit = spec.lowerLimit;
}

void kxDamageInfo::ApplySkillDamageEntry(const kxSkillDamageEntry& entry, const kxPlayer* owner) {
  damageId = entry.damageParamIndex;
  SetScaledDamage(entry.amount, owner);
  baseDamage = entry.amount;
  lowerLimit = entry.lowerLimit;
  guardDamage = entry.guardDamage;
  stunDamage = entry.stunDamage;
  reactionRateXY = entry.reacXY;
  reactionRateZ = entry.reacZ;
  kxFlagSet128::Or(attributes, entry.attributes, &attributes);
  hitStopFrames = entry.hitStop;
  guardStopFrames = entry.guardStop;
  gaugeAmount = entry.hhGauge;
  knockBack = TruncTo32(entry.knockBack);
  damageLookId = entry.dmgLookId;
  if (entry.health.GetConditionId() != 0) spec.healthRequests[0] = entry.health;
}

void kxDamageInfo::WriteBackToSpec() {
  spec.damageId = damageId;
  spec.damageLookId = Low16(damageLookId);
  spec.reactionRateXY = reactionRateXY;
  spec.reactionRateZ = reactionRateZ;
  spec.knockBack = knockBack;
  spec.damage = damage;
  spec.stunDamage = Low16(TruncTo32(stunDamage));
  spec.guardDamage = Low16(TruncTo32(guardDamage));
  spec.gaugeAmount = Low16(TruncTo32(gaugeAmount));
}
