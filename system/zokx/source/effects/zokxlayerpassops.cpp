#include "effects/zokxlayerpassops.h"

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxviewstate.h"
#include "zokxsystem.h"

namespace {

void Clear(uint32_t flags) { zorxClear(flags); }
void Nothing() {}
void NoTarget(int32_t) {}
// A layer sprite as a bridge sprite: the two extra values are its rotation
// (65536 a turn) and anchor code.
void DrawSprite(const zokxLayerSpriteDesc& s) {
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
  zorxDrawSprite(&d);
}
void NoState(int32_t, int32_t, uint32_t) {}
void NoCopy(float, float, float, float, int32_t, float, float, float, float) {}
void SystemScale(float* sx, float* sy) {
  const zokxSystem* system = zokxSystem::Get();
  *sx = system != nullptr ? system->GetScaleX() : 1.0f;
  *sy = system != nullptr ? system->GetScaleY() : 1.0f;
}

zokxLayerPassOps g_bridge = {
    &Clear,
    &zorxSetClearColor,
    &NoTarget,
    &Nothing,
    &zorxSetViewport,
    &zorxBeginSequence,
    &zorxNextSequence,
    &zorxLoadIdentity,
    &zorxPushMatrix,
    &zorxPopMatrix,
    &zorxScaleMatrix,
    &DrawSprite,
    &NoState,
    &NoState,
    &zorxGetProjectionMatrixSignedDepth,
    &zorxSetProjectionMatrix,
    &zorxSetOrthoProjection,
    &NoCopy,
    &SystemScale,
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
