// The clump chunk: a model group's coord hierarchy (coord chunks and their
// parent indices), its model-group lists, optional bounds and the bind-pose
// world matrix of every coord, computed while it loads.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "tgbin/zokxchunk.h"

struct zokxClumpBounds {
  zokxVector3 minimum;
  zokxVector3 maximum;
};

// Model chunks of one group (an entry may be null) and the group's value.
struct zokxClumpModelGroup {
  zokxChunkMapEntry** models = nullptr;
  uint32_t count = 0;
  float value = 0.0f;
};

class zokxChunkClump : public zokxChunk {
 public:
  static constexpr uint16_t kNoParent = 0xFFFF;

  ~zokxChunkClump() override;
  // A new zokxClump over this chunk, options 1 and 0.
  void* CreateInstance(zokxObjectTable* owner) override;
  // Refuses (fails the load on) a parent index not below its child's, a
  // coord entry without a loaded coord chunk, and counts larger than what is
  // left of the file.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  uint32_t GetFlags() const { return flags; }
  uint32_t GetCoordCount() const { return coordCount; }
  // The coord chunk's engine-layout matrix; a shared identity without one.
  const zokxMatrix44* GetCoordMatrix(uint32_t index) const;
  float GetCoordValue(uint32_t index) const;
  // Copies the 64-byte bind matrix (chunk layout) of the coord.
  void GetBindMatrix(uint32_t index, float out[16]) const;
  zokxChunk* GetDynamics() const;

  zokxClumpBounds* bounds = nullptr;
  uint16_t* parentIndices = nullptr;
  zokxClumpModelGroup* modelGroups = nullptr;
  uint32_t modelGroupCount = 0;
  zokxClumpModelGroup* extraModelGroups = nullptr;
  uint32_t extraModelGroupCount = 0;
  zokxChunkMapEntry** coordEntries = nullptr;
  uint32_t coordCount = 0;
  uint32_t flags = 0;
  float (*bindMatrices)[16] = nullptr;  // chunk (transposed) layout
  zokxChunkMapEntry* dynamicsEntry = nullptr;
  uint32_t version = 0;
  uint16_t referenceCoordIndex = kNoParent;
  // Non-zero: clumps built from this chunk start with their shadow switch
  // off. The payload has no field for it, so a loaded chunk keeps 0.
  uint8_t noShadow = 0;

 private:
  bool ReadGroups(zokxTgbinParser* parser, zokxBinaryStream* stream, zokxClumpModelGroup* groups, uint32_t n);
};
