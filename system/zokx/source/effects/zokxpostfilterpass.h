#pragma once
// Small helpers the post filter passes share: work textures borrowed from
// the render texture manager, the passes' screen sprites and their named
// parameters, and the end of a pass.

#include <cstdint>

#include "effects/zokxlayerpassops.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"

namespace zokxPostPass {

// Sampler values of texture parameters.
constexpr uint32_t kSamplerClamp = 0x33;   // trilinear, clamped
constexpr uint32_t kSamplerBorder = 0x66;  // trilinear, border
constexpr uint32_t kSamplerPointClamp = 0x11033;

// A free screen-size work texture (kind 0, usage 1); null when none.
inline zokxRenderTexture* Acquire(int32_t width, int32_t height, uint32_t format) {
  zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance();
  if (m == nullptr || width <= 0 || height <= 0) return nullptr;
  return m->Acquire(zokxRenderTexture::kSingle, static_cast<uint32_t>(width), static_cast<uint32_t>(height), format, 1);
}
inline void Release(zokxRenderTexture* texture) {
  if (zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance()) m->Release(texture);
}
inline int32_t Plane0(const zokxRenderTexture* texture) { return texture != nullptr ? texture->GetTargetId(0) : -1; }
inline float Width(const zokxRenderTexture* t) { return static_cast<float>(t->GetWidth()); }
inline float Height(const zokxRenderTexture* t) { return static_cast<float>(t->GetHeight()); }

// Clears the whole texture to (0, 0, 0, 0).
inline void ClearWhole(const zokxRenderTexture* t) { zokxFilterClearRect(Plane0(t), 0.0f, 0.0f, Width(t), Height(t)); }

// A white sprite at (x, y), depth 300.
inline zokxLayerSpriteDesc Sprite(float x, float y, float width, float height, uint32_t flags, int32_t texture,
                                  int32_t shader) {
  zokxLayerSpriteDesc s;
  s.position[0] = x;
  s.position[1] = y;
  s.position[2] = 300.0f;
  s.size[0] = width;
  s.size[1] = height;
  for (float& c : s.colour) c = 1.0f;
  s.flags = flags;
  s.textureId = static_cast<uint32_t>(texture);
  s.shader = shader;
  return s;
}

inline void Param(int32_t shader, const char* name, float a, float b, float c, float d) {
  const float v[4] = {a, b, c, d};
  zokxGetLayerPassOps().setShaderParam(shader, name, v);
}
inline void Texture(int32_t shader, const char* name, int32_t texture, uint32_t sampler) {
  zokxGetLayerPassOps().setShaderTexture(shader, name, texture, sampler);
}
// The post passes' viewport with the system's depth range.
inline void Viewport(float x, float y, float width, float height) {
  zokxPostEffectManager::GetInstance()->SetViewport(x, y, width, height);
}
inline void Viewport(const float* rect) { Viewport(rect[0], rect[1], rect[2], rect[3]); }
// Binds the target and begins a sequence.
inline void Begin(int32_t target) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setRenderTarget(target);
  ops.beginSequence();
}
// Binds the target, sets the viewport and begins a sequence.
inline void Open(int32_t target, float x, float y, float width, float height) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setRenderTarget(target);
  Viewport(x, y, width, height);
  ops.beginSequence();
}
inline void Open(int32_t target, const float* rect) { Open(target, rect[0], rect[1], rect[2], rect[3]); }
// Identity and the sprite; with `push` inside a matrix push and pop.
inline void DrawSprite(const zokxLayerSpriteDesc& sprite, bool push = false) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  if (push) ops.pushMatrix();
  ops.loadIdentity();
  ops.drawSprite(sprite);
  if (push) ops.popMatrix();
}
// Next sequence and the default target.
inline void End() {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}
// A pass that writes the scene keeps off its mask plane (target 1) from the
// sequence start to the third stage.
inline void MaskPlaneOff() {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setTargetWriteMask(1, 0, zokxStageFirst);
  ops.setTargetWriteMask(1, 15, zokxStageThird);
}

}  // namespace zokxPostPass
