#pragma once
// Damage attributes: the 128-bit flag set every damage spec record and hit
// record carries, its named one-bit constants, the attack-kind table that
// turns an attack's kind number into a set, and the small tests that
// classify hits by attribute and by damage-parameter row kind. Bit n lives
// in byte n / 8 at bit n % 8, so bits 0-63 are the first little-endian
// 64-bit word.

#include <cstdint>

struct kxFlagSet128 {
  uint8_t bytes[16] = {};

  constexpr void Clear() {
    for (uint8_t& b : bytes) b = 0;
  }
  // Bits outside 0-127 are ignored.
  constexpr void Set(int32_t bit) {
    if (bit >= 0 && bit < 128) bytes[bit >> 3] = static_cast<uint8_t>(bytes[bit >> 3] | (1u << (bit & 7)));
  }
  constexpr bool Has(int32_t bit) const { return bit >= 0 && bit < 128 && (bytes[bit >> 3] >> (bit & 7) & 1u) != 0; }
  // Whether any bit of this set is also set in `mask`.
  constexpr bool Test(const kxFlagSet128& mask) const {
    uint8_t any = 0;
    for (int i = 0; i < 16; ++i) any = static_cast<uint8_t>(any | (bytes[i] & mask.bytes[i]));
    return any != 0;
  }
  constexpr bool IsEmpty() const {
    uint8_t any = 0;
    for (uint8_t b : bytes) any = static_cast<uint8_t>(any | b);
    return any == 0;
  }
  static constexpr void And(const kxFlagSet128& a, const kxFlagSet128& b, kxFlagSet128* out) {
    for (int i = 0; i < 16; ++i) out->bytes[i] = static_cast<uint8_t>(a.bytes[i] & b.bytes[i]);
  }
  static constexpr void Or(const kxFlagSet128& a, const kxFlagSet128& b, kxFlagSet128* out) {
    for (int i = 0; i < 16; ++i) out->bytes[i] = static_cast<uint8_t>(a.bytes[i] | b.bytes[i]);
  }
  // The set with only `bit` set.
  static constexpr kxFlagSet128 Bit(int32_t bit) {
    kxFlagSet128 s;
    s.Set(bit);
    return s;
  }
  constexpr kxFlagSet128 operator|(const kxFlagSet128& o) const {
    kxFlagSet128 s;
    Or(*this, o, &s);
    return s;
  }
  bool operator==(const kxFlagSet128&) const = default;
};
static_assert(sizeof(kxFlagSet128) == 16);

// The named attributes, one bit each (name, bit). Bits 82-127 are never set.
// clang-format off
#define KX_DAMAGE_ATTRIBUTES(X) \
  X(Projectile, 0) \
  X(GuardImp, 1) \
  X(PlaceHigh, 2) \
  X(PlaceMiddle, 3) \
  X(PlaceLow, 4) \
  X(Throw, 5) \
  X(StrengthLow, 6) \
  X(StrengthMiddle, 7) \
  X(StrengthHigh, 8) \
  X(DownAttack, 9) \
  X(HitCamera, 10) \
  X(KnockDown, 11) \
  X(CounterThrow, 12) \
  X(DirectionFinish, 13) \
  X(NotDie, 14) \
  X(ChipDamageA, 15) \
  X(AttrHHA, 16) \
  X(AttrGHA, 17) \
  X(StylishMoveImp, 18) \
  X(HitLettering, 19) \
  X(EraseSkillObject, 20) \
  X(DoubleHitSound, 21) \
  X(ForbidCntCombo, 22) \
  X(Ripple, 23) \
  X(Freeze, 24) \
  X(Fire, 25) \
  X(NoStandStyleCounter, 26) \
  X(Attr27, 27) \
  X(Attr28, 28) \
  X(ExecGreatHeart, 29) \
  X(kelzibu, 30) \
  X(PairCameraOnBlow, 31) \
  X(Attr32, 32) \
  X(Attr33, 33) \
  X(Attr34, 34) \
  X(Attr35, 35) \
  X(OwnerThrow, 36) \
  X(CounterProjectile, 37) \
  X(Attr38, 38) \
  X(IgnoreCombo, 39) \
  X(ForbidCounter, 40) \
  X(AbsorbLife, 41) \
  X(absorbHhg, 42) \
  X(Electric, 43) \
  X(TurnVictim, 44) \
  X(AttrReflect, 45) \
  X(Attr46, 46) \
  X(bForcedStandup, 47) \
  X(Attr48, 48) \
  X(ghaThrow, 49) \
  X(dmgOpHH, 50) \
  X(NoDefenderGaugeGain, 51) \
  X(NoShake, 52) \
  X(NoCounterLow, 53) \
  X(NoCounterMiddle, 54) \
  X(NoCounterHigh, 55) \
  X(AdditionalHitEffect, 56) \
  X(GrabOnCounter, 57) \
  X(ElectricHitLook, 58) \
  X(bZipper, 59) \
  X(ChipDamageB, 60) \
  X(NoDamageCancel, 61) \
  X(IgnoreReactDamageRate, 62) \
  X(Attr63, 63) \
  X(SteamHitLook, 64) \
  X(Attr65, 65) \
  X(HideVictimModel, 66) \
  X(NoThrowRangeCheck, 67) \
  X(Attr68, 68) \
  X(UltraViolet, 69) \
  X(Attr70, 70) \
  X(Attr71, 71) \
  X(Attr72, 72) \
  X(DontCounterHit, 73) \
  X(HitPosCheck, 74) \
  X(Attr75, 75) \
  X(Attr76, 76) \
  X(absorbWhiteLife, 77) \
  X(Attr78, 78) \
  X(IgnoreDownDamageRate, 79) \
  X(NoGaugeGain, 80) \
  X(CAComboRev, 81)
// clang-format on

// The attribute constants: every user compares against these same values.
// Constant-initialised, so they hold their bits before any start-up code
// runs.
namespace kxDamageAttr {
#define KX_DAMAGE_ATTRIBUTE_CONSTANT(name, bit) inline constexpr kxFlagSet128 name = kxFlagSet128::Bit(bit);
KX_DAMAGE_ATTRIBUTES(KX_DAMAGE_ATTRIBUTE_CONSTANT)
#undef KX_DAMAGE_ATTRIBUTE_CONSTANT
#define KX_DAMAGE_ATTRIBUTE_COUNT(name, bit) +1
inline constexpr int32_t kCount = 0 KX_DAMAGE_ATTRIBUTES(KX_DAMAGE_ATTRIBUTE_COUNT);
#undef KX_DAMAGE_ATTRIBUTE_COUNT
// The empty set; skill damage definitions start from it.
inline constexpr kxFlagSet128 AttrNone{};
// The bits of a real attack: a height, a throw, an unguardable or projectile
// bit, or DirectionFinish. A hit carrying one of them counts for the combo
// and breaks what a fighter only keeps while it is not really hit.
inline constexpr kxFlagSet128 RealHit =
    Projectile | GuardImp | PlaceHigh | PlaceMiddle | PlaceLow | Throw | DirectionFinish;
}  // namespace kxDamageAttr
static_assert(kxDamageAttr::kCount == 82);

// The attack-kind table has 38 entries (kinds 0-37).
constexpr int32_t kAttackKindCount = 38;

// The attribute set of an attack kind. Kinds come from data files: a kind
// outside 0-37 gives the empty set.
const kxFlagSet128& GetAttackKindAttributes(int32_t kind);
// The same for the low 32 bits of an attack-kind word read as unsigned.
const kxFlagSet128& GetAttackKindAttributesOf(uint32_t kind);

// Damage-parameter rows of kind 7 are throws; 17 and 19 belong to the same
// special class.
bool IsSpecialDamageKind(int32_t rowKind);
// The row of that damage-parameter index exists and is of kind 7, 17 or 19.
bool IsSpecialDamageParam(int32_t damageParamIndex);

// The counter test: whether a counter attack (the full attribute set of the
// defender's counter group) takes an incoming hit, once the defender's own
// preconditions passed. `incomingRowKind` is the kind of the hit's
// damage-parameter row (-1 without a row); `attackerArmourTakesCounter` is
// set when the attacker's no-reaction mode would take the counter attack.
struct kxCounterQuery {
  kxFlagSet128 counter;
  kxFlagSet128 incoming;
  int32_t incomingRowKind = -1;
  bool incomingFromSubCharacter = false;
  bool attackerArmourTakesCounter = false;
};
bool CanCounterHit(const kxCounterQuery& query);

// Whether a hit counts as an attack for the combo count: it carries a
// height, a throw, an unguardable or projectile bit or DirectionFinish, or
// its row is of a special kind, or it is scripted damage (source kind 2);
// never with ForbidCntCombo.
bool CountsForCombo(const kxFlagSet128& attributes, int32_t rowKind, int32_t sourceKind);

// Versions of versioned parameter chunks. GetParamChunkVersion is what the
// motion-row and situation-finish loaders compare a chunk's version with;
// GetProgramParamVersion is what the fighter parameter loader compares with
// and what the mismatch report prints as the program's version.
constexpr int32_t GetParamChunkVersion() { return 1001; }
constexpr int32_t GetProgramParamVersion() { return 1001; }
// The debug report of a chunk whose version differs; loading goes on.
void ReportParamVersionMismatch(const char* chunkName, int32_t version);
