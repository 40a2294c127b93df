#pragma once
// What the fighter's hit application files share: the attribute bits and
// source kinds they read, the grab-kind test and the lookups of the
// characters a hit record names.

#include <cstdint>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "zokxsystem.h"

namespace kxhit {

// Attribute bits of a hit record.
enum Bit : int32_t {
  kThrow = 5,
  kStrengthLow = 6,
  kStrengthMiddle = 7,
  kStrengthHigh = 8,
  kHitCamera = 10,
  kDirectionFinish = 13,
  kNotDie = 14,
  kHha = 16,
  kGha = 17,
  kDoubleHitSound = 21,
  kRipple = 23,
  kExecGreatHeart = 29,
  kAttr34 = 34,
  kAbsorbLife = 41,
  kAbsorbGauge = 42,
  kForcedStandup = 47,
  kAttr48 = 48,
  kGaugeDamage = 50,
  kNoShake = 52,
  kGrabOnCounter = 57,
  kAttr65 = 65,
  kAttr68 = 68,
  kAbsorbWhiteLife = 77,
  kNoGaugeGain = 80,
};

// Source kinds of a hit record.
enum Source : int32_t {
  kSourceGroup = 0,
  kSourceScripted = 2,
  kSourceSkill = 4,
  kSourceGimmick = 5,
  kSourceStatus = 6,
  kSourceSelf = 7,
};

// Rows of the grab kinds 7, 17 and 19.
inline bool IsGrabKind(const kxDamageParamRow* row) {
  return row != nullptr && (row->reactionKind == 7 || row->reactionKind == 17 || row->reactionKind == 19);
}
inline int32_t RowKind(const kxDamageParamRow* row) { return row != nullptr ? row->reactionKind : 0; }

// The record's hit-mode word (0 normal; 1 and 2 give the attacker no gauge;
// 2 starts no reaction and cannot knock out), which the damage resolution
// carries with the result.
inline int32_t HitMode(const kxDamageInfo& hit) { return hit.hitResultAux; }

// The fighter a record's object id names, null when it names none.
inline kxPlayer* FindPlayer(const kxPlayer& self, int32_t objectId) {
  if (objectId < 0) return nullptr;
  return IsKindOf<kxPlayer>(self.GetCharacterManager().Find(static_cast<uint32_t>(objectId)));
}
inline kxPlayer* FindAttacker(const kxPlayer& self, const kxDamageInfo& hit) {
  return FindPlayer(self, hit.attackerObjectId);
}

// Strength 1 for a middle hit, 2 for a heavy one, else 0 (the model shake's
// and the camera's strength index).
inline int32_t ShakeStrength(const kxFlagSet128& attributes) {
  return attributes.Has(kStrengthMiddle) ? 1 : attributes.Has(kStrengthHigh) ? 2 : 0;
}

// The engine's frame rate, 60 without an engine.
inline int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 60;
}

}  // namespace kxhit
