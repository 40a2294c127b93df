#pragma once
// The render operations that the layer passes with their own draw record
// (stencil, after-image, motion blur) and the screen-space brackets use. By
// default they go to the render bridge; the bridge's sprite, render-target
// and blend-state operations are reached through hooks that the bridge
// installs, and tests install a recorder in their place.

#include <cstdint>

struct zorxPolygonDesc;

// A screen-aligned sprite.
struct zokxLayerSpriteDesc {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float origin[2] = {0.0f, 0.0f};
  float size[2] = {0.0f, 0.0f};
  float scale[2] = {1.0f, 1.0f};
  float extra[2] = {0.0f, 0.0f};
  float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  uint32_t flags = 0;
  uint32_t textureId = 0;
  int32_t shader = -1;  // a shader of the loaded packs, with flag 0x4000
};

// Ordering stages of the current draw sequence a render-state change is
// queued at.
enum : uint32_t {
  zokxStageFirst = 1,
  zokxStageSecond = 2,
  zokxStageThird = 4,
  zokxStageAll = 7,
};

struct zokxLayerPassOps {
  void (*clear)(uint32_t flags);
  void (*setClearColor)(float r, float g, float b, float a);
  void (*setRenderTarget)(int32_t targetId);
  void (*setDefaultRenderTarget)();
  void (*setViewport)(float x, float y, float width, float height, float nearZ, float farZ);
  void (*beginSequence)();
  void (*nextSequence)();
  void (*loadIdentity)();
  void (*pushMatrix)();
  void (*popMatrix)();
  void (*scaleMatrix)(float x, float y, float z);
  void (*drawSprite)(const zokxLayerSpriteDesc& sprite);
  // Colour write mask (15 all channels, 0 none) of a render target.
  void (*setTargetWriteMask)(int32_t target, int32_t mask, uint32_t stage);
  void (*setTargetBlendEnable)(int32_t target, int32_t on, uint32_t stage);
  void (*getProjection)(float* out16);
  void (*setProjection)(const float* m16);
  void (*setOrthoProjection)(float left, float right, float bottom, float top, float nearZ, float farZ);
  // Copies a texture rectangle over a destination rectangle with the copy
  // shader.
  void (*drawScreenCopy)(float x, float y, float w, float h, int32_t textureId, float sx, float sy, float sw, float sh);
  // The system object's render-to-screen scale factors.
  void (*getScreenScale)(float* sx, float* sy);
  // A parameter of a shader (four floats, as many as it declares), set for
  // the calling thread's next draw with that shader; an undeclared name is
  // skipped.
  void (*setShaderParam)(int32_t shader, const char* name, const float* values);
  // A texture parameter of a shader with its sampler value.
  void (*setShaderTexture)(int32_t shader, const char* name, int32_t textureId, uint32_t sampler);
  // The calling thread's viewport: x, y, width, height, minimum and maximum
  // depth.
  void (*getViewport)(float* out6);
  void (*getViewMatrix)(float* out16);
  void (*setViewMatrix)(const float* m16);
  void (*setIdentityView)();
  // The window's back buffer, even while the frame draws into a scene target.
  void (*setBackBufferTarget)();
  // Blend override of a colour target: while on, every draw blends into it
  // with the colour and alpha blend presets, whatever blend it asks for.
  void (*setBlendOverride)(int32_t target, int32_t on, int32_t colourPreset, int32_t alphaPreset);
  // A sprite with several textures, bound in order.
  void (*drawSpriteMulti)(const zokxLayerSpriteDesc& sprite, const uint32_t* textureIds, uint32_t count);
  // Binds a render target and says whether it could (0: no target of that
  // id; later draws then go where they went before).
  int32_t (*bindRenderTarget)(int32_t targetId);
  // A stencil set-up queued at the stages: 0 every drawn pixel marks the
  // stencil, 1 marked pixels are rejected, 2 stencil off.
  void (*stencilCommand)(int32_t kind, uint32_t stage);
  // The stencil value later clears write.
  void (*setClearStencil)(uint32_t value);
  // A polygon of the render bridge (a vertex array in one of its layouts).
  void (*drawPolygon)(const zorxPolygonDesc& desc, const void* vertices, uint32_t vertexCount);
};

// The operations in force; SetOps(null) restores the bridge's.
const zokxLayerPassOps& zokxGetLayerPassOps();
void zokxSetLayerPassOps(const zokxLayerPassOps* ops);
// The bridge's operations (the defaults of SetOps(null)); the bridge fills
// the hooks it provides.
zokxLayerPassOps& zokxBridgeLayerPassOps();

// Screen-space drawing: push the matrix stack, identity scaled by the system
// object's two screen scale factors; paired with zokxEndScreenSpace.
void zokxBeginScreenSpace();
void zokxEndScreenSpace();
