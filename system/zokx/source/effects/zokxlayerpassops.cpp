#include "effects/zokxlayerpassops.h"

#include "effects/zokxscreenpass.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxrenderstate.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxviewstate.h"
#include "zokxsystem.h"

namespace {

void Clear(uint32_t flags) { zorxClear(flags); }
// A layer sprite as a bridge sprite: the two extra values are its rotation
// (65536 a turn) and anchor code.
zorxSpriteDesc BridgeSprite(const zokxLayerSpriteDesc& s) {
  zorxSpriteDesc d;
  d.x = s.position[0];
  d.y = s.position[1];
  d.z = s.position[2];
  d.u = s.origin[0];
  d.v = s.origin[1];
  d.width = s.size[0];
  d.height = s.size[1];
  d.scaleX = s.scale[0];
  d.scaleY = s.scale[1];
  const float r = s.extra[0], a = s.extra[1];
  d.rotation = r > -2147483648.0f && r < 2147483648.0f ? static_cast<int32_t>(r) : 0;
  d.anchor = a >= 0.0f && a <= 8.0f ? static_cast<uint32_t>(a) : 9u;  // 9: no anchor offset
  for (int i = 0; i < 4; ++i) d.color[i] = s.colour[i];
  d.flags = s.flags;
  d.texture = s.textureId;
  d.shader = s.shader;
  return d;
}
void DrawSprite(const zokxLayerSpriteDesc& s) {
  const zorxSpriteDesc d = BridgeSprite(s);
  zorxDrawSprite(&d);
}
void DrawSpriteMulti(const zokxLayerSpriteDesc& s, const uint32_t* textures, uint32_t count) {
  const zorxSpriteDesc d = BridgeSprite(s);
  zorxDrawSpriteMultiTexture(&d, textures, static_cast<uint8_t>(count));
}
void BlendOverride(int32_t target, int32_t on, int32_t colour, int32_t alpha) {
  if (on != 0) zorxSetBlendOverride(target, static_cast<uint32_t>(colour), static_cast<uint32_t>(alpha));
  zorxEnableBlendOverride(target, on);
}
// Render-state changes as function commands at the stages of the mask.
void Enqueue(zorxFunction function, void* argument, uint32_t stages) {
  if ((stages & zokxStageFirst) != 0) zorxEnqueueFunction(function, argument);
  if ((stages & zokxStageSecond) != 0) zorxEnqueueFunctionStage2(function, argument);
  if ((stages & zokxStageThird) != 0) zorxEnqueueFunctionStage4(function, argument);
}
void WriteMask(int32_t target, int32_t mask, uint32_t stages) {
  if (const int32_t* pair = zokxRsArgument(target, mask))
    Enqueue(&zokxRsSetWriteMask, const_cast<int32_t*>(pair), stages);
}
void BlendEnable(int32_t target, int32_t on, uint32_t stages) {
  if (const int32_t* pair = zokxRsArgument(target, on != 0 ? 1 : 0))
    Enqueue(&zokxRsSetBlendEnable, const_cast<int32_t*>(pair), stages);
}
void SetTarget(int32_t id) { zorxSetRenderTarget(id); }
void DefaultTarget() { zorxSetDefaultRenderTarget(); }
void BackBufferTarget() { zorxSetBackBufferRenderTarget(); }
void ScreenCopy(float x, float y, float w, float h, int32_t texture, float sx, float sy, float sw, float sh) {
  zokxFilterCopyRect(x, y, w, h, texture, sx, sy, sw, sh);
}
void ShaderParam(int32_t shader, const char* name, const float* values) {
  zorxSetShaderParamByName(shader, name, values);
}
void ShaderTexture(int32_t shader, const char* name, int32_t texture, uint32_t sampler) {
  const int index = zorxGetShaderParam(shader, name);
  if (index >= 0) zorxSetShaderTexture(index, static_cast<uint32_t>(texture), sampler, 0.0f);
}
void Stencil(int32_t kind, uint32_t stages) {
  zorxFunction f = kind == 0 ? &zokxRsStencilWrite : kind == 1 ? &zokxRsStencilTest : &zokxRsStencilOff;
  Enqueue(f, nullptr, stages);
}
int32_t BindTarget(int32_t id) { return zorxSetRenderTargetOpt(id, 0) != 0 ? 1 : 0; }
void DrawPolygon(const zorxPolygonDesc& desc, const void* vertices, uint32_t count) {
  zorxDrawPolygon(&desc, vertices, count);
}
void IdentityView() {
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  zorxSetViewMatrix(kIdentity);
}
void Viewport(float* v) { zorxGetViewport(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]); }
void SystemScale(float* sx, float* sy) {
  const zokxSystem* system = zokxSystem::Get();
  *sx = system != nullptr ? system->GetScaleX() : 1.0f;
  *sy = system != nullptr ? system->GetScaleY() : 1.0f;
}

zokxLayerPassOps g_bridge = {
    &Clear,
    &zorxSetClearColor,
    &SetTarget,
    &DefaultTarget,
    &zorxSetViewport,
    &zorxBeginSequence,
    &zorxNextSequence,
    &zorxLoadIdentity,
    &zorxPushMatrix,
    &zorxPopMatrix,
    &zorxScaleMatrix,
    &DrawSprite,
    &WriteMask,
    &BlendEnable,
    &zorxGetProjectionMatrixSignedDepth,
    &zorxSetProjectionMatrix,
    &zorxSetOrthoProjection,
    &ScreenCopy,
    &SystemScale,
    &ShaderParam,
    &ShaderTexture,
    &Viewport,
    &zorxGetViewMatrix,
    &zorxSetViewMatrix,
    &IdentityView,
    &BackBufferTarget,
    &BlendOverride,
    &DrawSpriteMulti,
    &BindTarget,
    &Stencil,
    &zorxSetClearStencil,
    &DrawPolygon,
};

const zokxLayerPassOps* g_ops = &g_bridge;

}  // namespace

const zokxLayerPassOps& zokxGetLayerPassOps() { return *g_ops; }
void zokxSetLayerPassOps(const zokxLayerPassOps* ops) { g_ops = ops != nullptr ? ops : &g_bridge; }
zokxLayerPassOps& zokxBridgeLayerPassOps() { return g_bridge; }

void zokxBeginScreenSpace() {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  float sx = 1.0f, sy = 1.0f;
  ops.getScreenScale(&sx, &sy);
  ops.pushMatrix();
  ops.loadIdentity();
  ops.scaleMatrix(sx, sy, 1.0f);
}

void zokxEndScreenSpace() { zokxGetLayerPassOps().popMatrix(); }
