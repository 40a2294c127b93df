#pragma once
// The trail chunk: the trails of one trail set (ribbons drawn behind two
// moving coordinates, such as the edge and the grip of a blade), each with
// its 80-byte parameter block, and the resources (the billboard a trail is
// drawn with), positions (the two coordinates it follows), force fields and
// switch-time tables that belong to each trail by its trail number. The
// big-endian payload is read once into native arrays; the effect manager
// builds a trail group with one trail per record from it.

#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

class zokxEffectInterface;

// The parameters of one trail (80 bytes, native order after loading). A
// trail points at the block inside the chunk until it makes its own copy.
struct zokxTrailParams {
  static constexpr uint16_t kFlagAlphaFade = 0x1;  // alpha fades while stopping
  static constexpr uint16_t kFlagWidthFade = 0x2;  // width fades while stopping
  static constexpr uint16_t kFlagWidthKeys = 0x10;

  uint32_t word0;
  uint32_t historyLength;  // L: sampled frames kept
  uint32_t subdivisions;   // S: most points made between two samples
  uint16_t flags;
  uint8_t alphaFadeStep;  // 1/255 per update
  uint8_t widthFadeStep;
  float colorKey1[4];   // newest end
  float colorKey2[4];   // at the colour middle
  float colorKey3[4];   // oldest end
  float colorMiddle;    // 0-1; 0: key 2 to key 3 only
  uint16_t widthKey1;   // 1/255 of the full width, newest end
  uint16_t widthKey2;   // at the width middle
  uint16_t widthKey3;   // oldest end
  uint8_t widthMiddle;  // 1/255 of the length; 0: key 2 to key 3 only
  uint8_t byte75;
  uint32_t raw76;  // kept as stored
};
static_assert(sizeof(zokxTrailParams) == 80, "the trail parameter block is stored as is");

// A force field's parameters (32 bytes).
struct zokxTrailForceFieldParams {
  static constexpr uint32_t kKindPush = 1;  // the only kind that moves points
  static constexpr uint32_t kFalloffConstant = 0x1;
  static constexpr uint32_t kFalloffLinear = 0x2;   // 1 - d / r
  static constexpr uint32_t kFalloffInverse = 0x4;  // d / r
  static constexpr uint32_t kWorldAxes = 0x10;      // the coordinate's rotation is ignored

  float direction[3];  // in the coordinate's space; zero means (0, 0, 1)
  float velocityFactor;
  uint32_t kind;
  float radius;  // in units of 100
  float strength;
  uint32_t falloff;
};
static_assert(sizeof(zokxTrailForceFieldParams) == 32, "the force-field block is stored as is");

struct zokxTrailEntry {
  uint32_t reference = 0;    // page-local index of the animation chunk's entry
  uint32_t trailNumber = 0;  // the records of this trail carry the same number
  zokxChunkMapEntry* mapEntry = nullptr;
  zokxTrailParams params = {};
};

struct zokxTrailResourceEntry {
  static constexpr uint32_t kResolved = 2;

  uint32_t reference = 0;
  uint32_t trailNumber = 0;
  zokxChunkMapEntry* mapEntry = nullptr;
  zokxChunk* resource = nullptr;  // the billboard chunk, once resolved
  uint32_t state = 0;             // 0 not yet resolved, 2 resolved
  uint32_t words[2] = {0, 0};     // kept as stored
};

struct zokxTrailPositionEntry {
  uint32_t reference = 0;
  uint32_t trailNumber = 0;
  zokxChunkMapEntry* mapEntry = nullptr;
  uint32_t params[4] = {0, 0, 0, 0};  // kept
  int32_t secondReference = -1;       // the owner object's reference, -1 none
  zokxChunkMapEntry* secondEntry = nullptr;
};

struct zokxTrailForceFieldEntry {
  uint32_t reference = 0;
  uint32_t trailNumber = 0;
  zokxChunkMapEntry* mapEntry = nullptr;
  zokxTrailForceFieldParams params = {};
  int32_t secondReference = -1;
  zokxChunkMapEntry* secondEntry = nullptr;
};

// One trail's switch times: `count` words, each a time in animation units
// (3000 a second) in its low 31 bits and in bit 31 whether the trail emits
// from then on (1) or stops emitting (0).
struct zokxTrailTimingTable {
  static constexpr uint32_t kTimeMask = 0x7FFFFFFFu;
  static constexpr uint32_t kEmit = 0x80000000u;

  uint32_t count = 0;
  uint32_t* words = nullptr;
};

class zokxChunkTrail : public zokxChunk {
 public:
  // Five groups of {word, count, extra}: the counts of the trail, resource,
  // position and force-field records and of the timing tables; the last
  // extra is the timing blob's size in bytes.
  struct Header {
    struct Group {
      uint32_t word;
      uint16_t count;
      uint16_t extra;
    } groups[5];
  };
  static_assert(sizeof(Header) == 40, "stored header");

  // Chunks up to this version have the short position and force-field
  // records and store their switch times in 30ths of a second.
  static constexpr uint16_t kLastShortVersion = 120;

  zokxChunkTrail() = default;
  ~zokxChunkTrail() override;

  // Reads the payload. A short read ends it at once (the parser then fails
  // the file); a timing table that does not lie inside the timing blob
  // fails the load.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Links this chunk to the animation chunk its first trail record names.
  void PostLoad(zokxTgbinParser* parser) override;

  // A section whose array is missing counts as empty.
  uint32_t GetTrailCount() const { return trails_ ? header_.groups[0].count : 0; }
  uint32_t GetResourceCount() const { return resources_ ? header_.groups[1].count : 0; }
  uint32_t GetPositionCount() const { return positions_ ? header_.groups[2].count : 0; }
  uint32_t GetForceFieldCount() const { return forceFields_ ? header_.groups[3].count : 0; }
  uint32_t GetTimingTableCount() const { return timingTables_ ? header_.groups[4].count : 0; }
  const Header& GetHeader() const { return header_; }

  zokxTrailEntry* GetTrails() const { return trails_; }
  zokxTrailResourceEntry* GetResources() const { return resources_; }
  const zokxTrailPositionEntry* GetPositions() const { return positions_; }
  const zokxTrailForceFieldEntry* GetForceFields() const { return forceFields_; }
  const uint32_t* GetTimingWords() const { return timingWords_; }

  // The resolved resource chunk of resource record `index`; null out of
  // range or while unresolved.
  zokxChunk* GetResource(uint32_t index) const;
  // Resolves resource record `index` when it is not resolved yet: the first
  // loaded document holding its chunk gives the chunk (null when it has
  // none) and the record is marked resolved. Nothing while no document
  // holds it.
  void ResolveResource(uint32_t index);
  // The object position record `index` names inside `owner`'s animation:
  // the pair (name of the second reference, or any owner; name of the
  // first), then once more with any path in place of the owner. Null out of
  // range, without a map entry or without an owner.
  void* FindPositionObject(uint32_t index, zokxEffectInterface* owner) const;
  // The same over the force-field records, without the second attempt.
  void* FindForceFieldObject(uint32_t index, zokxEffectInterface* owner) const;
  // Timing table `index`; null past the table count.
  const zokxTrailTimingTable* GetTimingTable(uint32_t index) const;

 private:
  void Free();
  bool LoadTrails(zokxTgbinParser* parser, zokxBinaryStream* stream);
  bool LoadResources(zokxTgbinParser* parser, zokxBinaryStream* stream);
  bool LoadPositions(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm);
  bool LoadForceFields(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm);
  bool LoadTiming(zokxTgbinParser* parser, zokxBinaryStream* stream, bool convertTimes);

  Header header_ = {};
  zokxTrailEntry* trails_ = nullptr;
  zokxTrailResourceEntry* resources_ = nullptr;
  zokxTrailPositionEntry* positions_ = nullptr;
  zokxTrailForceFieldEntry* forceFields_ = nullptr;
  zokxTrailTimingTable* timingTables_ = nullptr;
  uint32_t* timingWords_ = nullptr;
};
