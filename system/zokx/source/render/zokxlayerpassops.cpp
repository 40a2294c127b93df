#include "render/zokxlayerpassops.h"

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxviewstate.h"
#include "zokxsystem.h"

namespace {

void Clear(uint32_t flags) { zorxClear(flags); }
void Nothing() {}
void NoTarget(int32_t) {}
void NoSprite(const zokxLayerSpriteDesc&) {}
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
    &NoSprite,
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
