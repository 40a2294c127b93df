#pragma once
// The hit record and its authored attack record (kxDamageSpec).
//
// kxDamageSpec is the authored part of an attack: a fixed 496-byte record
// that attackers copy whole between hit-shape groups, skill settings, motion
// events, status conditions and hit records, so its layout is part of the
// data contract (the offsets are checked below). kxDamageInfo is the record
// an attacker fills and queues on the defender; both sides read every field.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "cmn/kxhealthrequest.h"
#include "battle/player/kxdamageattribute.h"
#include "math/zokxvector.h"

class kxPlayer;
struct kxDamageParamRow;
struct kxSkillDamageEntry;

struct kxDamageSpec {
  static constexpr int32_t kSize = 496;
  static constexpr int32_t kNameSize = 64;
  static constexpr int32_t kEffectNameSize = 32;
  static constexpr int32_t kHealthRequestCount = 5;

  int32_t attributePreset = 0;  // index into the attack-kind table; 0 none
  int32_t reserved4 = 0;
  kxFlagSet128 attributes;  // bits authored for this attack
  char name[kNameSize] = "none";
  int16_t damageId = -1;  // damage-parameter row
  int16_t reserved90 = -1;
  int32_t damageLookId = 0;  // damage-effect row
  float reactionRateXY = 1.0f;
  float reactionRateZ = 1.0f;
  int32_t knockBack = 0;
  int32_t reserved108[3] = {};
  int32_t stunDamage = 0;
  int32_t guardDamage = 0;
  int32_t gaugeAmount = 0;
  int32_t guardStiffFrames = 0;
  int32_t hitStiffFrames = 0;
  // 1 in every constructed or reset damage spec. Motion-event attack
  // blocks keep their hit count here and their hit interval in the word
  // after it (see kxPlayerMultiHitGenerator).
  int32_t enabled = 1;
  int32_t reserved144 = 0;
  int32_t hitStopFrames = 0;
  int32_t guardStopFrames = 0;
  int32_t active = 0;
  int32_t reserved160[2] = {};
  kxHealthRequest healthRequests[kHealthRequestCount];
  float damage = 0.0f;
  float subDamage = 0.0f;
  float lowerLimit = 0.0f;  // 0: the defender's own minimum
  int32_t reserved300[9] = {};
  char effectName[kEffectNameSize] = "";       // hit effect on the defender
  char effectCoordName[kEffectNameSize] = "";  // attacker bone; "" = hit position
  int32_t effectOffsetX = 0;                   // mirrored by the attacker's facing
  int32_t effectOffsetY = 0;
  int32_t reserved408[22] = {};

  // Back to the initial values: zeroed, then "none", -1, rates 1.0, enabled 1.
  void Reset() { *this = kxDamageSpec(); }
  // Explicit attribute set |= bits.
  void AddAttributes(const kxFlagSet128& bits) { kxFlagSet128::Or(attributes, bits, &attributes); }
  // Damage built in code ("DAMAGE_ID_FREEZE" and the like): the display
  // name when given (cut to the field), the damage-parameter row by name
  // when given, the explicit attribute set, the flag word 1 and the damage.
  void SetCodeDamage(const char* displayName, const char* damageParamName, const kxFlagSet128& bits, float value);
};
static_assert(sizeof(kxDamageSpec) == kxDamageSpec::kSize);
static_assert(std::is_trivially_copyable_v<kxDamageSpec>);
static_assert(offsetof(kxDamageSpec, attributePreset) == 0);
static_assert(offsetof(kxDamageSpec, attributes) == 8);
static_assert(offsetof(kxDamageSpec, name) == 24);
static_assert(offsetof(kxDamageSpec, damageId) == 88);
static_assert(offsetof(kxDamageSpec, damageLookId) == 92);
static_assert(offsetof(kxDamageSpec, reactionRateXY) == 96);
static_assert(offsetof(kxDamageSpec, reactionRateZ) == 100);
static_assert(offsetof(kxDamageSpec, knockBack) == 104);
static_assert(offsetof(kxDamageSpec, stunDamage) == 120);
static_assert(offsetof(kxDamageSpec, guardDamage) == 124);
static_assert(offsetof(kxDamageSpec, gaugeAmount) == 128);
static_assert(offsetof(kxDamageSpec, guardStiffFrames) == 132);
static_assert(offsetof(kxDamageSpec, hitStiffFrames) == 136);
static_assert(offsetof(kxDamageSpec, enabled) == 140);
static_assert(offsetof(kxDamageSpec, reserved144) == 144);
static_assert(offsetof(kxDamageSpec, hitStopFrames) == 148);
static_assert(offsetof(kxDamageSpec, guardStopFrames) == 152);
static_assert(offsetof(kxDamageSpec, active) == 156);
static_assert(offsetof(kxDamageSpec, healthRequests) == 168);
static_assert(offsetof(kxDamageSpec, damage) == 288);
static_assert(offsetof(kxDamageSpec, subDamage) == 292);
static_assert(offsetof(kxDamageSpec, lowerLimit) == 296);
static_assert(offsetof(kxDamageSpec, effectName) == 336);
static_assert(offsetof(kxDamageSpec, effectCoordName) == 368);
static_assert(offsetof(kxDamageSpec, effectOffsetX) == 400);
static_assert(offsetof(kxDamageSpec, effectOffsetY) == 404);

// Where and which hit effect to play.
struct kxHitEffectPlacement {
  static constexpr int32_t kNameSize = 32;

  zokxVector3 basePosition;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float offsetZ = 0.0f;
  float scale = 1.0f;
  int32_t carried[6] = {0, 1, 1, 0, 1, 0};  // copied unchanged
  char name[kNameSize] = "";

  // Every field but the name back to its initial value.
  void Reset();
};

class kxDamageInfo {
 public:
  static constexpr int32_t kSourceNameSize = 256;
  static constexpr int32_t kExtraNameCount = 4;
  static constexpr int32_t kExtraNameSize = 64;

  // Constructed in its reset state.
  kxDamageInfo() = default;
  kxDamageInfo(const kxDamageInfo&) = default;
  kxDamageInfo& operator=(const kxDamageInfo&) = default;
  virtual ~kxDamageInfo() = default;

  // Every field to its reset value; the effect name is kept.
  void Reset();

  // Copied when non-null and shorter than 256 characters; otherwise the old
  // name stays.
  void SetSourceName(const char* text);
  void SetDamageId(int16_t id) { damageId = id; }
  void SetDamage(float value) { damage = value; }
  // damage = value x the attacker's style rate, not below the attacker's
  // minimum damage; a value of 0 or less is stored unchanged.
  void SetScaledDamage(float value, const kxPlayer* attacker);
  // Nothing unless the effect name has at least two characters.
  void SetHitEffect(const char* effectSpec, const zokxVector3& basePosition, float offsetX, float offsetY);
  // Stored when fewer than four are stored and the text is non-null and
  // shorter than 64 characters; the count rises only with a stored name.
  void AddExtraName(const char* text);
  // The index-th extra name; "" outside the stored ones.
  const char* GetExtraName(int32_t index) const;
  // Results 1 (hit), 2 (guard crushed) and 3 (hit keeping the reaction).
  bool IsHitResult() const { return hitResult == 1 || hitResult == 2 || hitResult == 3; }
  // Throw reaction kinds 7, 17, 19 with the throw judgement set.
  bool IsThrowable(int32_t reactionKind) const {
    return (reactionKind == 7 || reactionKind == 17 || reactionKind == 19) && throwable != 0;
  }
  // The record's reaction speeds against its damage-parameter row.
  float GetReactionSpeedXY(const kxDamageParamRow& row) const;
  float GetReactionSpeedZ(const kxDamageParamRow& row) const;
  // attributes = the preset's bits | the damage spec's own bits. A preset
  // outside the table adds nothing.
  void ApplySpecAttributes();

  // The record's part of a fighter attack's hit: the whole damage spec,
  // the source kind and name, the values taken from the damage spec, the
  // attribute set and the damage (scaled by the attacker except for source
  // kinds 6 and 7). The attacker adds its ids, facing, hit effect and
  // action details.
  void FillFromAttackSpec(const kxDamageSpec& attack, int32_t kind, const char* name, const kxPlayer* attacker);
  // The values a skill object's damage setting supplies; the setting's
  // condition, when it has one, becomes the first status-condition request.
  void ApplySkillDamageEntry(const kxSkillDamageEntry& entry, const kxPlayer* owner);
  // Writes the record's values back into its damage spec: ids and look id
  // as 16-bit values, stun, guard and gauge amounts truncated to 16 bits.
  void WriteBackToSpec();

  kxDamageSpec spec;
  int32_t sourceKind = 0;
  char sourceName[kSourceNameSize] = "";
  int32_t attackerSide = -1;
  int32_t attackerObjectId = -1;
  int32_t senderObjectId = -1;
  int16_t damageId = -1;
  int32_t damageLookId = 0;
  int32_t hitResult = 0;
  int32_t hitResultAux = 0;
  zokxVector3 attackDirection{1.0f, 0.0f, 0.0f};
  zokxVector3 hitPosition;
  int32_t comboHitCount = 0;
  float damage = 0.0f;
  float baseDamage = 0.0f;
  float subDamage = 0.0f;
  float lowerLimit = 0.0f;
  float guardDamage = 0.0f;
  float stunDamage = 0.0f;
  float ownKindDamage = 0.0f;
  int32_t reserved0 = 0;
  int32_t guardStiffFrames = 0;
  int32_t hitStiffFrames = 0;
  float gaugeAmount = 0.0f;
  kxFlagSet128 attributes;
  float reactionRateXY = 0.0f;
  float reactionRateZ = 0.0f;
  float reactionAddXY = 0.0f;
  float reactionAddZ = 0.0f;
  int32_t hitStopFrames = 0;
  int32_t guardStopFrames = 0;
  int32_t knockBack = 0;
  kxHitEffectPlacement effect;
  int32_t addHitStopFrames = 0;
  char extraNames[kExtraNameCount][kExtraNameSize] = {};
  int32_t extraNameCount = 0;
  int32_t counterHit = 0;
  // The value a counter shape's record carries (its owner's to set); a
  // received counter result hands it to the countered fighter.
  float counterValue = 0.0f;
  int32_t deferredMark = 0;
  const void* attackerAction = nullptr;  // the attacker's action object, not owned
  int32_t attackerAirState = 1;          // posture: 0 air, 1 standing, 2 crouching
  int32_t attackerActionArg = 0;
  int32_t attackerActionSlot = 0;
  int32_t attackerButton = 0;
  // The attacking bodies (0 the fighter, 1 and 2 its other bodies).
  int32_t attackBodyA = 0;
  int32_t attackBodyB = 0;
  float reservedRate = -1.0f;
  int32_t attackerFlags = 0;
  int32_t attackerLinked = 0;
  int32_t throwable = 1;
  int32_t downHit = 0;
  int32_t serial = 0;
  int32_t attackerActionStartFrame = -1;
  int32_t stylishGuardValue = 0;
  float comboRateFactor = 1.0f;
  // Set for a hit whose knock-out does not notify the judge's waits.
  int32_t noScmNotice = 0;
  // The attacker's combo-opening timer state when the record was built.
  int32_t comboOpening = 0;
  // Set when a sub-character attacked through the fighter.
  int32_t proxyAttack = 0;
  // Frames of invincibility the hit adds to its row's after it lands, and
  // the damage the defender's hit application applied.
  int32_t invincibleFrames = 0;
  float appliedDamage = 0.0f;
};
