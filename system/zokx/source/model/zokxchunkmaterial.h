// The material chunk: base values, up to four texture-coordinate transforms,
// optional parameters and groups of texture chunks.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

// One texture group. The shader fields are written by a sprite2 chunk's
// PostLoad; the entries are texture chunks of this or another file.
struct zokxMaterialTextureGroup {
  uint32_t shaderId = 0;
  uint32_t shaderEntry = 0;
  uint8_t shaderFlags = 0;
  zokxChunkMapEntry** entries = nullptr;  // null for an empty group
  uint8_t entryCount = 0;                 // low byte of the stored count
};

class zokxChunkMaterial : public zokxChunk {
 public:
  zokxChunkMaterial();
  ~zokxChunkMaterial() override;
  // A zokxMaterial copying the values.
  void* CreateInstance(zokxObjectTable* owner) override;
  // Header by version: 2 bytes up to 96, 8 bytes for 97 and 98, 12 from 99;
  // then the blocks of the set flag bits; then the groups.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  zokxMaterialTextureGroup* textureGroups = nullptr;
  uint32_t groupTotal = 0;  // records in textureGroups (the full stored count)
  uint8_t groupCount = 0;   // low byte of the stored count
  uint32_t materialFlags = 0;
  float materialValue = 1.0f;
  float opacity = 204.0f / 255.0f;
  float uvOffsets[4][2] = {};
  float uvScales[4][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
  float paramPair[2] = {0, 0};
  float paramC = 0;
  float paramD = 0;
  // Render settings copied from the first ZOD material of a mesh that uses
  // the material (the model chunk writes them; primitives and trails read
  // them): flags word, colour blend code, second value, cull code (0 none,
  // 1 front, 2 back) and the two depth-bias words as float bits.
  uint16_t renderValue = 0;
  uint16_t blendValue = 0;
  uint16_t secondValue = 0;
  uint16_t cullCode = 0;
  uint32_t slopeBiasBits = 0;
  uint32_t depthBiasBits = 0;
};
