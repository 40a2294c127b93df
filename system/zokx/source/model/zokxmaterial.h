// The run-time material of a material chunk: sixteen floats (the offsets
// and then the scales of the chunk's four texture-coordinate transforms),
// two more values, the alternate value, two words and the outline byte.
// Animation and game code change the values; every item of a model,
// primitive or batch applies them to its draw state when it executes
// (Apply, with the drawing passes in render/zokxmodeldraw.cpp).
#pragma once

#include <cstdint>

#include "tgbin/zokxchunkobject.h"

class zokxChunkMapEntry;
class zokxChunkMaterial;
class zokxChunkTexture;
class zokxObjectTable;
struct zokxModelDrawState;

class zokxMaterial : public zokxChunkObject {
 public:
  // Takes the chunk's values and registers in `owner` when one is given.
  zokxMaterial(const zokxChunkMaterial* chunk, zokxObjectTable* owner);
  ~zokxMaterial() override = default;

  // Copies every value again from the chunk (undoes animated changes).
  void Reset();
  // Writes material vectors A-E, the word slot, the texture scroll and the
  // outline slot into the draw state and adds the shaders of the chunk's
  // entries. The scroll follows the engine's animation counter; the second
  // form takes the counter.
  void Apply(zokxModelDrawState* state) const;
  void Apply(zokxModelDrawState* state, uint32_t counter) const;
  // The fractional part of (counter x 0.1 / 3000) x speed, keeping its sign;
  // 0 for a speed that is nearly zero.
  static float Scroll(float speed, uint32_t counter);
  // Texture chunk `index` of entry `entry` of the chunk (its map entry,
  // which names it even when it did not load), null when the slot is
  // missing or names another kind of chunk.
  zokxChunkMapEntry* GetTextureChunk(uint32_t entry, uint32_t index) const;
  // The loaded texture of that slot, null when missing or not loaded.
  zokxChunkTexture* GetTexture(uint32_t entry, uint32_t index) const;

  // Copies every value of `source` (the animated ones of an LOD material).
  void CopyValues(const zokxMaterial& source);

  const zokxChunkMaterial* chunk;
  zokxObjectTable* owner;
  float values[16];
  float value16 = 0, value17 = 0;
  float alternate = 0;
  uint32_t wordA = 0;  // the chunk's material value, as float bits
  uint32_t wordB = 0;  // the chunk's parameter D, as float bits
  float outline = 0;   // 0 to 255
};
