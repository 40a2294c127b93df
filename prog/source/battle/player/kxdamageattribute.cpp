#include "battle/player/kxdamageattribute.h"

#include "battle/player/damageparam/kxdamageparam.h"
#include "kxdebugprintf.h"

namespace {

using namespace kxDamageAttr;

struct AttackKindTable {
  kxFlagSet128 sets[kAttackKindCount];

  AttackKindTable() {
    const kxFlagSet128 kinds[kAttackKindCount] = {
        AttrNone,
        GuardImp,
        KnockDown,
        DownAttack,
        NoStandStyleCounter,
        ForbidCntCombo,
        DoubleHitSound,
        DirectionFinish,
        NotDie,
        PlaceHigh,
        PlaceMiddle,
        PlaceLow,
        Throw,
        Projectile,
        PlaceHigh | StrengthLow,
        PlaceMiddle | StrengthLow,
        PlaceLow | StrengthLow,
        PlaceHigh | StrengthMiddle,
        PlaceMiddle | StrengthMiddle,
        PlaceLow | StrengthMiddle,
        PlaceHigh | StrengthHigh,
        PlaceMiddle | StrengthHigh,
        PlaceLow | StrengthHigh,
        HitCamera,
        PlaceHigh | StrengthLow | HitCamera,
        PlaceMiddle | StrengthLow | HitCamera,
        PlaceLow | StrengthLow | HitCamera,
        PlaceHigh | StrengthMiddle | HitCamera,
        PlaceMiddle | StrengthMiddle | HitCamera,
        PlaceLow | StrengthMiddle | HitCamera,
        PlaceHigh | StrengthHigh | HitCamera,
        PlaceMiddle | StrengthHigh | HitCamera,
        PlaceLow | StrengthHigh | HitCamera,
        Attr28 | PlaceHigh,
        ExecGreatHeart | PlaceHigh,
        kelzibu,
        DontCounterHit,
        HitPosCheck,
    };
    for (int32_t k = 0; k < kAttackKindCount; ++k) sets[k] = kinds[k];
  }
};

constexpr int32_t kRowThrow = 7;
constexpr int32_t kRowKind17 = 17;
constexpr int32_t kRowKind19 = 19;

}  // namespace

const kxFlagSet128& GetAttackKindAttributesOf(uint32_t kind) {
  static const AttackKindTable table;  // built once, on first use
  if (kind >= static_cast<uint32_t>(kAttackKindCount)) return AttrNone;
  return table.sets[kind];
}

const kxFlagSet128& GetAttackKindAttributes(int32_t kind) {
  return GetAttackKindAttributesOf(static_cast<uint32_t>(kind));
}

bool IsSpecialDamageKind(int32_t rowKind) {
  return rowKind == kRowThrow || rowKind == kRowKind17 || rowKind == kRowKind19;
}

bool IsSpecialDamageParam(int32_t damageParamIndex) {
  if (damageParamIndex < -32768 || damageParamIndex > 32767) return false;
  const kxDamageParamRow* row = GetDamageParam(static_cast<int16_t>(damageParamIndex));
  return row != nullptr && IsSpecialDamageKind(row->reactionKind);
}

bool CanCounterHit(const kxCounterQuery& q) {
  if (q.attackerArmourTakesCounter) return false;
  const bool throwLike = q.incomingRowKind == kRowThrow || q.incomingRowKind == kRowKind19 || q.counter.Test(Throw);
  if (throwLike && !q.counter.Test(CounterThrow)) return false;
  if (q.incomingFromSubCharacter) return false;
  if (q.incoming.Test(ForbidCounter) || q.incoming.Test(Attr34)) return false;
  if (q.incoming.Test(Projectile) && !q.counter.Test(CounterProjectile)) return false;
  if (q.incoming.Test(PlaceHigh) && q.counter.Test(NoCounterHigh)) return false;
  if (q.incoming.Test(PlaceMiddle) && q.counter.Test(NoCounterMiddle)) return false;
  if (q.incoming.Test(PlaceLow) && q.counter.Test(NoCounterLow)) return false;
  if (q.counter.Test(AttrGHA)) return true;
  if (q.counter.Test(AttrHHA)) return !q.incoming.Test(AttrGHA);
  return !q.incoming.Test(AttrHHA) && !q.incoming.Test(AttrGHA);
}

bool CountsForCombo(const kxFlagSet128& attributes, int32_t rowKind, int32_t sourceKind) {
  if (attributes.Test(ForbidCntCombo)) return false;
  return attributes.Test(RealHit) || IsSpecialDamageKind(rowKind) || sourceKind == 2;
}

void ReportParamVersionMismatch(const char* chunkName, int32_t version) {
  kxDebugPrintf(
      "(%s)のバージョンが、\nプログラム側で想定しているバージョンと一致しません。\nプログラマに連絡してください。\n"
      "プログラムVersion=%d, パラメータVersion=%d\n\n\n",
      chunkName != nullptr ? chunkName : "", GetProgramParamVersion(), version);
}
