#pragma once
// Motion events carried by a character's animations: the 200-byte event
// record, the 283 command names (the record's `kind` indexes them) and the
// effect ids of the effect commands.

#include <cstddef>
#include <cstdint>

struct kxDamageSpec;

constexpr int32_t kxMotionEventCommandCount = 283;

// Frames of a record with a special meaning.
constexpr int32_t kxMotionEventFrameSpecial0 = 9990;
constexpr int32_t kxMotionEventFrameSpecial1 = 9998;
constexpr int32_t kxMotionEventFrameSpecial2 = 9999;

struct kxMotionEventRecord {
  int32_t mode;  // small selector of a few commands
  uint8_t unread4[4];
  char text[32];           // first text argument
  uint32_t requiredFlags;  // all must be set in the character's condition word
  uint32_t excludedFlags;  // the event does not fire when all are set (0: none)
  int32_t frame;           // duel frame (30 per second) at which it fires
  uint16_t kind;           // command number 0..282
  uint8_t kindParams[2];
  int32_t a0, a1, a2, a3, a4;
  float value;
  uint8_t unread80[4];
  char text2[32];
  char text3[32];
  uint8_t unread148[4];
  // The damage record of the kinds that carry one (32, 34, 36, 38, 40,
  // 48-51, 97, 193), owned by the event; null for the other kinds. Files
  // hold a reserved word here. Multi-hit attacks keep their hit count at
  // record offset 140 and their hit interval at 144.
  kxDamageSpec* damage;
  uint8_t unread160[40];
};
static_assert(sizeof(kxMotionEventRecord) == 200);
static_assert(offsetof(kxMotionEventRecord, requiredFlags) == 40);
static_assert(offsetof(kxMotionEventRecord, frame) == 48);
static_assert(offsetof(kxMotionEventRecord, kind) == 52);
static_assert(offsetof(kxMotionEventRecord, value) == 76);
static_assert(offsetof(kxMotionEventRecord, text2) == 84);
static_assert(offsetof(kxMotionEventRecord, text3) == 116);
static_assert(offsetof(kxMotionEventRecord, damage) == 152);

// The command's name ("ME_ENEMY_CTRL_ON" for 0); null outside 0..282.
const char* kxGetMotionEventCommandName(int32_t kind);
// Whether events of a kind are followed by a damage record in the files.
bool kxMotionEventHasDamage(int32_t kind);
// The command number of a name, -1 when none.
int32_t kxFindMotionEventCommand(const char* name);
// The effect id an effect command plays for its `a0`: a fixed table of 53
// pairs; a value not in it gives 5.
int32_t kxGetMotionEventEffectId(int32_t a0);
