#pragma once
// The particle chunk: the emitters of one particle effect, each with its
// 192-byte block of emission parameters, and the resources, emission
// positions, force fields and switch-time tables that belong to them. The
// big-endian payload is read once into native arrays; the chunk is then
// read-only data for every particle root built from it.

#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

class zokxEffectInterface;

// Emission parameters of one emitter, as stored (192 bytes). A fresh block
// holds the defaults; a loaded one takes every byte from the file.
struct zokxParticleEmitterParams {
  static constexpr uint16_t kFlagRandomScalePerAxis = 0x1;
  static constexpr uint16_t kFlagColorKeys = 0x2;
  static constexpr uint16_t kFlagStopEndsParticles = 0x4;
  static constexpr uint16_t kFlagSpreadAlongMovement = 0x10;

  zokxParticleEmitterParams();
  // Swaps every multi-byte field between file and native byte order; the
  // bytes kept as stored are left alone.
  void ByteSwap();

  uint8_t emissionMode;  // 1 bursts, else continuous
  uint8_t shape;         // 0 point, 1 circle, 2 sphere, 3-5 lines between positions
  uint8_t directionMode;
  uint8_t followMode;
  uint8_t rotationMode;
  uint8_t frameRate;  // low six bits; 0 keeps the engine's rate
  uint16_t flags;
  uint32_t scope;        // scope mask of the particles spawned
  int16_t emitterLife;   // frames, -1 endless
  uint8_t reserved0[2];  // kept
  float emissionRate;    // per second, or the burst count
  float emissionRadius;
  float innerRadiusRatio;
  int16_t particleLife;  // frames
  uint8_t reserved1[2];  // kept
  float lifeRandom;
  float speed;
  float speedRandom;
  float spreadAngle[2];
  float spreadRandom[2];
  float fadeIn;
  float fadeOut;
  float forceBase;
  float forceRandom;
  float scaleKey1[3];
  float scaleRandom[3];
  float scaleKey2[3];
  float scaleKey3[3];
  float scaleMiddle;  // share of the particle life; 0: no scale animation
  float colorKey1[4];
  float colorKey2[4];
  float colorKey3[4];
  float colorMiddle;
  uint8_t reserved2[12];
};
static_assert(sizeof(zokxParticleEmitterParams) == 192, "the emitter parameter block is stored as is");

struct zokxParticleEmitterEntry {
  uint32_t reference = 0;  // page-local index of the animation chunk's entry
  uint32_t second = 0;     // kept
  zokxChunkMapEntry* mapEntry = nullptr;
  uint32_t raw = 0;  // kept as stored
  alignas(16) zokxParticleEmitterParams params;
};

struct zokxParticleResourceEntry {
  // The kind the loader gives a resource no loaded document holds; the
  // resource field then holds the map entry, to be resolved later.
  static constexpr uint32_t kUnresolved = 6;

  uint32_t reference = 0;
  uint32_t emitter = 0;  // emitter number, from 1
  uint64_t placeholder = 0;
  uint32_t raw = 0;
  // The resolved chunk, the map entry (kind 6), or null.
  void* resource = nullptr;
  uint64_t raw5 = 0;
  uint32_t value = 0;  // handed to the resource list
  uint32_t kind = 0;   // 1-5, 6 unresolved
};

// The 32 bytes after a position or force-field record's head: a vector,
// two words, twelve bytes kept as stored. Positions read the words as the
// "left out of the pick between two sources" and "translation only" flags.
struct zokxParticleObjectParams {
  float vector[3] = {0.0f, -1.0f, 0.0f};
  uint32_t words[2] = {1, 1};
  uint8_t raw[12] = {};
};
static_assert(sizeof(zokxParticleObjectParams) == 32, "stored block");

// The force field's own block (48 bytes).
struct zokxParticleForceParams {
  uint8_t kind = 0;   // 0-6
  uint8_t local = 0;  // 0: the vector turns with the object's matrix
  uint8_t rangeFlag = 1;
  uint8_t byte3 = 0;       // kept
  uint32_t scope = 0x101;  // 1 own emitter, 0x100 whole root, 0x10000 every root
  float range = 500.0f;
  uint32_t falloff = 1;
  float strength = 0.0f;
  float strengthRatio = 0.0f;
  uint8_t raw[8] = {};
  float vector[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // kinds 4 and 5
};
static_assert(sizeof(zokxParticleForceParams) == 48, "stored block");

struct zokxParticlePositionEntry {
  uint32_t reference = 0;
  uint32_t emitter = 0;
  zokxChunkMapEntry* mapEntry = nullptr;
  uint32_t raw = 0;
  zokxParticleObjectParams params;
  int32_t secondReference = -1;  // the owner object's reference, -1 none
  zokxChunkMapEntry* secondEntry = nullptr;
};

struct zokxParticleForceFieldEntry {
  uint32_t reference = 0;
  uint32_t emitter = 0;
  zokxChunkMapEntry* mapEntry = nullptr;
  uint32_t raw = 0;
  zokxParticleObjectParams params;
  zokxParticleForceParams force;
  int32_t secondReference = -1;
  zokxChunkMapEntry* secondEntry = nullptr;
};

// One emitter's switch times: `count` words inside the chunk's timing blob,
// each a frame in the low 28 bits with bit 31 "start" and bit 30 "stop and
// end the live particles" (neither: stop).
struct zokxParticleTimingTable {
  static constexpr uint32_t kFrameMask = 0x0FFFFFFFu;
  static constexpr uint32_t kStart = 0x80000000u;
  static constexpr uint32_t kStopAndEnd = 0x40000000u;

  uint32_t count = 0;
  const uint32_t* words = nullptr;
};

class zokxChunkParticle : public zokxChunk {
 public:
  // Five groups of {word, count, extra}; the counts are those of the
  // emitter, resource, position and force-field records and the timing
  // tables, the last extra the timing blob's size in bytes.
  struct Header {
    struct Group {
      uint32_t word;
      uint16_t count;
      uint16_t extra;
    } groups[5];
  };
  static_assert(sizeof(Header) == 40, "stored header");

  // Records up to this chunk version have the short position and
  // force-field forms (no second reference).
  static constexpr uint16_t kLastShortVersion = 119;

  zokxChunkParticle() = default;
  ~zokxChunkParticle() override;

  // Reads the payload. A short read ends it at once (the parser then fails
  // the file); a timing blob whose tables run past its bytes fails the load.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Links this chunk to the animation chunk its first emitter names.
  void PostLoad(zokxTgbinParser* parser) override;

  // A section whose array is missing counts as empty.
  uint32_t GetEmitterCount() const { return emitters_ ? header_.groups[0].count : 0; }
  uint32_t GetResourceCount() const { return resources_ ? header_.groups[1].count : 0; }
  uint32_t GetPositionCount() const { return positions_ ? header_.groups[2].count : 0; }
  uint32_t GetForceFieldCount() const { return forceFields_ ? header_.groups[3].count : 0; }
  uint32_t GetTimingTableCount() const { return timingTables_ ? header_.groups[4].count : 0; }
  const Header& GetHeader() const { return header_; }

  const zokxParticleEmitterEntry* GetEmitters() const { return emitters_; }
  const zokxParticleResourceEntry* GetResources() const { return resources_; }
  const zokxParticlePositionEntry* GetPositions() const { return positions_; }
  const zokxParticleForceFieldEntry* GetForceFields() const { return forceFields_; }
  const uint32_t* GetTimingWords() const { return timingWords_; }

  // The map entry of position record `index`; null past the count.
  zokxChunkMapEntry* GetPositionEntry(uint32_t index) const;
  // The object position record `index` names inside `owner`'s animation:
  // the pair (name of the second reference, or any owner; name of the
  // first). Null out of range, without a map entry or without an owner.
  void* FindPositionObject(uint32_t index, zokxEffectInterface* owner) const;
  zokxChunkMapEntry* GetForceFieldEntry(uint32_t index) const;
  void* FindForceFieldObject(uint32_t index, zokxEffectInterface* owner) const;
  // Emitter `index`'s switch table; null past the table count (an emitter
  // without a table never switches).
  const zokxParticleTimingTable* GetTimingTable(uint32_t index) const;

 private:
  void Free();
  bool LoadEmitters(zokxTgbinParser* parser, zokxBinaryStream* stream);
  bool LoadResources(zokxTgbinParser* parser, zokxBinaryStream* stream);
  bool LoadPositions(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm);
  bool LoadForceFields(zokxTgbinParser* parser, zokxBinaryStream* stream, bool longForm);
  bool LoadTiming(zokxTgbinParser* parser, zokxBinaryStream* stream);

  Header header_ = {};
  zokxParticleEmitterEntry* emitters_ = nullptr;
  zokxParticleResourceEntry* resources_ = nullptr;
  zokxParticlePositionEntry* positions_ = nullptr;
  zokxParticleForceFieldEntry* forceFields_ = nullptr;
  zokxParticleTimingTable* timingTables_ = nullptr;
  uint32_t* timingWords_ = nullptr;
};
