// The render bridge calls through which model items draw when their layers
// render. The default is the bridge itself; tests install recorders.
#pragma once

#include <cstdint>

struct zokxModelDrawOps {
  void (*draw)(uint32_t key);
  void (*drawSkinned)(uint32_t key, const float* palette, int64_t* cacheId);
  void (*drawSkinnedCached)(uint32_t key, const float* palette, int64_t* cacheId);
  void (*drawSkinnedBlur)(uint32_t key, const float* palette, int64_t* cacheIdA, const int64_t* cacheIdB);
  void (*drawSkinnedBlurCached)(uint32_t key, const float* palette, int64_t* cacheIdA, const int64_t* cacheIdB);
  void (*drawMorph)(uint32_t key, const float* weights, const int32_t* targetIds, uint32_t count);
  void (*setSubPass)(uint32_t index);
};

// Null restores the bridge's calls; the table must outlive its use.
void zokxSetModelDrawOps(const zokxModelDrawOps* ops);
const zokxModelDrawOps& zokxGetModelDrawOps();
