// The dynamics chunk: the spring chains of one clump (the coord each chain
// starts at and its parameters), one flag word per spring node and the
// collision ellipsoids on the clump's coords. It builds no object of its
// own: it registers itself with its clump chunk, and clumps built from that
// chunk make their spring controller from it.
#pragma once

#include <cstdint>

#include "math/zokxvector.h"
#include "tgbin/zokxchunk.h"

struct zokxChunkDynamicsSpring {
  float damping = 0.0f;
  float lengthStrength = 0.0f;
  float stiffness = 0.0f;
  float follow = 0.0f;
  uint16_t coordIndex = 0xFFFF;
  uint16_t nodeCount = 0;  // entries of the node flags this chain owns
};

struct zokxChunkDynamicsShape {
  static constexpr uint16_t kBound = 0x0001;
  static constexpr uint16_t kNoChain = 0xFFFF;
  zokxVector3 centre{0, 0, 0};  // in the coord's space
  zokxVector3 radii{0, 0, 0};
  uint16_t coordIndex = 0xFFFF;
  uint16_t chainIndex = kNoChain;
  uint16_t flags = 0;
  uint16_t* chainList = nullptr;  // chain indices ended by 0xFFFF, or null
};

class zokxChunkDynamics : public zokxChunk {
 public:
  ~zokxChunkDynamics() override;
  // A short read ends the load with what was read so far.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Makes this chunk the dynamics of its clump chunk (when it names one).
  void PostLoad(zokxTgbinParser* parser) override;

  zokxChunkMapEntry* clumpEntry = nullptr;  // from version 104
  zokxChunkDynamicsSpring* springs = nullptr;
  uint32_t springCount = 0;
  zokxChunkDynamicsShape* shapes = nullptr;
  uint32_t shapeCount = 0;
  uint16_t* nodeFlags = nullptr;
  uint32_t nodeFlagCount = 0;

 private:
  void Free();
};
