#pragma once
// The render-target manager's sampling brackets, as the sprite renderer calls
// them around a sprite that samples a texture.
//
// Only these two operations exist yet: render-target sets (creation,
// binding, companions and copies) are not built, so no set is ever bound and
// both brackets do nothing. The manager that builds sets replaces the
// process-wide object with zorxSetRenderTargetManager.

#include <cstdint>

class zorxShader;

class zorxRenderTargetManager {
 public:
  virtual ~zorxRenderTargetManager() = default;
  // Before a sprite that samples the texture id (-1: none) with the shader
  // (null: the sprite effect's own): copies the bound set into its companion
  // when the draw would read what it writes. Nothing while no set is bound.
  virtual void PrepareSampling(uint32_t textureId, const zorxShader* shader);
  // After that sprite: copies the companion back. Nothing without a copy.
  virtual void FinishSampling();
};

// The process-wide manager (a manager without sets until one is installed).
zorxRenderTargetManager* zorxGetRenderTargetManager();
// Null restores the default; the object must outlive its use.
void zorxSetRenderTargetManager(zorxRenderTargetManager* manager);
