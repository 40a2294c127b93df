#pragma once
// The records a CPU data file turns into: action definitions ("Action"
// elements of an "ActionDefine"), action rows ("Data" elements of a pattern's
// "ActionTable") with their steps, and a pattern's rate parameters
// ("BaseParam"). kxCpuDataReader fills them; the defaults below are those of
// an attribute the file leaves out.

#include <cstdint>

#include "battle/player/kxplayer/cpu/kxcpusituation.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

// One action a fighter knows: the common action it requests and how the
// fighter's code should perform it.
class kxCpuActionDef {
 public:
  kxCpuActionDef() = default;
  kxCpuActionDef(const kxCpuActionDef&) = default;
  kxCpuActionDef& operator=(const kxCpuActionDef&) = default;
  virtual ~kxCpuActionDef();

  // "direction" values.
  enum Direction : int32_t { kNone = 0, kFront = 1, kBack = 2, kNear = 3, kFar = 4 };

  zokxString uid;        // upper-cased
  int32_t id = 0;        // common action id, 0 for an unknown name
  int32_t keepTime = 0;  // frames at 30 per second
  int32_t quitTime = 0;
  int32_t strength = 0;  // 0-5
  int32_t level = 0;     // 0-10
  int32_t crouch = 0;    // 0 or 1
  int32_t direction = kNone;
  int32_t stand = 0;     // 0 or 1
  int32_t general1 = 0;  // free parameters each fighter reads its own way
  int32_t general2 = 0;
  int32_t general3 = 0;
  zokxString genStr1;
  zokxString genStr2;
};

// Action definitions by NameCrc32String of the upper-cased uid.
using kxCpuActionDefMap = zokxMap<uint32_t, kxCpuActionDef>;

// One action of a row: requested `delay` frames after the previous one.
struct kxCpuActionStep {
  int32_t delay = 0;
  const kxCpuActionDef* def = nullptr;  // owned by its definition map
  zokxString uid;                       // copy of def->uid
};

// One row of a pattern: where and when it may start, how often, its steps
// and what follows it.
class kxCpuActionRow {
 public:
  // The default state: every field at its "attribute left out" value.
  kxCpuActionRow();
  kxCpuActionRow(const kxCpuActionRow&) = default;
  kxCpuActionRow& operator=(const kxCpuActionRow&) = default;
  virtual ~kxCpuActionRow();

  // Copies step `index` (0-based) into out and returns 1; 0 when the row has
  // fewer steps.
  int GetStep(uint32_t index, kxCpuActionStep* out) const;
  // 1 when every key of `conditions` is in `keys` (also when the row has no
  // conditions); 0 otherwise, in particular for conditions and no keys.
  int ConditionsMet(const kxCpuKeyList& keys) const;
  // 1 when the row's conditions contain `key`.
  int HasCondition(uint32_t key) const;

  int32_t rid = 0;
  kxHashedName position;              // "NEAR", "MIDDLE", "FAR" or "None"
  kxHashedName opStatus;              // upper-cased; "None" when left out
  zokxVector<uint32_t> conditions;    // hashes of Cond1-Cond3, in that order
  int32_t rate = 0;                   // weight and uses until the counts are reset
  kxHashedName combo;                 // as written; "NONE" when left out or "0"
  zokxVector<kxCpuActionStep> steps;  // 0 to 5
  uint32_t useCount = 0;              // raised by the controller on each choice
  kxHashedName stiffCond;             // upper-cased; "0" when left out
  int32_t stiffMax = 0;
  int32_t stiffMin = 0;
  kxHashedName nextCond;   // upper-cased; "0" when left out
  uint8_t nextRate = 100;  // 0-100
  int32_t next = 1;
};

// The rate parameters of a pattern, with every attribute of its "BaseParam"
// kept by name.
class kxCpuBaseParam {
 public:
  struct Value {
    kxHashedName name;
    zokxString text;
  };

  // In the Reset state.
  kxCpuBaseParam() { Reset(); }
  kxCpuBaseParam(const kxCpuBaseParam&) = default;
  kxCpuBaseParam& operator=(const kxCpuBaseParam&) = default;
  virtual ~kxCpuBaseParam();

  // The six fields to their defaults, no values.
  void Reset();
  // Converts the six known names found in values with a non-empty text into
  // their fields (integers for the four rates, floats for the intervals);
  // an absent or empty value keeps the field.
  void ApplyKnownValues();
  // The text stored under `nameKey` (NameCrc32String of the attribute name,
  // exact case), or an empty string shared by every caller.
  const zokxString& FindValue(uint32_t nameKey) const;

  int32_t guardRate = 80;       // percent
  int32_t justGuardRate = 30;   // percent
  float nearInterval = 100.0f;  // distance between the NEAR and MIDDLE bands
  float farInterval = 400.0f;   // distance between the MIDDLE and FAR bands
  int32_t recoverDown = 10;     // percent
  int32_t throwCounter = 0;     // percent
  zokxMap<uint32_t, Value> values;
};

// Index of the band a hash names: 0 "NEAR", 1 "MIDDLE", 2 "FAR", -1 any
// other.
int kxCpuBandIndex(uint32_t hash);

// The C library's atoi and atof as the CPU data reads its numbers, made safe
// and the same on every machine: leading white space, a sign and the leading
// number are read, text without one gives 0. An integer beyond the 32-bit
// range is clamped to it; a float is read in the "C" locale and narrowed,
// values beyond the float range becoming infinities.
int32_t kxCpuAtoi(const char* text);
float kxCpuAtof(const char* text);
