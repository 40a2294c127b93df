// Light callbacks by light-set index. Before a draw, the per-draw constant
// setup asks the draw environment for the callback of the draw's light-set
// index; a callback fills the shader light block for the object's position,
// and without one the draw environment's own light block is used.
#pragma once

#include <cstdint>

#include "std/zokxmemorylistold.h"

class zokxDrawEnv;
struct zokxShaderLightBlock;
struct zokxVector3;

// Fills a freshly initialised light block for the draw environment asking
// and the position for which the lights are chosen.
using zokxLightCallback = void (*)(zokxShaderLightBlock* block, zokxDrawEnv* env, const zokxVector3* position);

class zokxLightCallbackTable : public zokxMemoryListOld {
 public:
  explicit zokxLightCallbackTable(uint32_t slotCount) : zokxMemoryListOld(slotCount) {}

  // Slot (index mod 256) takes the callback (null empties it). An index
  // whose low 8 bits reach the slot count is ignored (false).
  bool SetCallback(uint32_t index, zokxLightCallback callback);
  // The callback of slot (index mod 256), null for an empty slot or one
  // beyond the table.
  zokxLightCallback GetCallback(uint32_t index) const;
};

// The draw environment's light-callback lookup: the callback of the table
// pushed on it under parameter 9, or null when no table is pushed.
zokxLightCallback zokxGetDrawEnvLightCallback(const zokxDrawEnv* env, uint32_t lightSet);

// The light block a draw uses: the table's callback for the light-set index
// fills `scratch` (initialised first) and is returned; without a table or a
// callback, the draw environment's own block.
const zokxShaderLightBlock* zokxSelectDrawLights(const zokxLightCallbackTable* table, uint32_t lightSet,
                                                 zokxDrawEnv* env, const zokxVector3* position,
                                                 const zokxShaderLightBlock* own, zokxShaderLightBlock* scratch);
