#include "effects/zokxlayerkinds.h"

#include "effects/zokxdrawenv.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxview.h"

namespace {
zokxDrawPoolJoin g_particleJoin = nullptr;
zokxDrawPoolJoin g_trailJoin = nullptr;
}  // namespace

void zokxSetShadowPassJoins(zokxDrawPoolJoin particles, zokxDrawPoolJoin trails) {
  g_particleJoin = particles;
  g_trailJoin = trails;
}

zokxShadowPassJoins zokxGetShadowPassJoins() { return {g_particleJoin, g_trailJoin}; }

// Out of line, so that each kind's operation table lives in this file.
#define ZOKX_PLAIN_LAYER_DRAW(Class)   \
  void Class::Draw() {                 \
    if (HasNodes()) zokxLayer::Draw(); \
  }

ZOKX_PLAIN_LAYER_DRAW(zokxLayerZPrePass)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerOpaque)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerOutline)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerPostOutline)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerPostDecal)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerReduction2)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerOpaqueClearZ)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerRefraction)

// The cascades are fitted every frame (the atlas is cleared even with
// shadows off); the casters draw once per cascade. The first pass with
// nodes in every table, so the frame joins the particle and trail draw
// workers here.
void zokxLayerShadow::Draw() {
  if (zokxShadowProjection* shadows = zokxShadowProjection::GetInstance()) {
    shadows->SetCamera(GetView());
    shadows->Fit();
    if ((flags & kSwitchedOff) == 0 && HasNodes() && shadows->IsEnabled()) shadows->DrawCascades(this);
  }
  if (g_particleJoin != nullptr) g_particleJoin();
  if (g_trailJoin != nullptr) g_trailJoin();
}

// The post-effect pass over the whole window (not the layer's own rectangle),
// then the result back into the multisampled scene.
void zokxLayerPostEffect::Draw() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env != nullptr && env->postEffectSwitch == 0) return;
  zokxView* view = GetView();
  float kept[4] = {};
  if (view != nullptr) {
    kept[0] = view->viewportX;
    kept[1] = view->viewportY;
    kept[2] = view->viewportWidth;
    kept[3] = view->viewportHeight;
    view->SetViewport(0, 0, zokxViewLogicalWidth(), zokxViewLogicalHeight());
  }
  zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
  post->SetCamera(view);
  post->Draw();
  if (zokxGetSceneTargets().multisample != 0) zokxRestoreMsaaScene();
  if (view != nullptr) view->SetViewport(kept[0], kept[1], kept[2], kept[3]);
}

zokxLayerShadow::~zokxLayerShadow() = default;
zokxLayerZPrePass::~zokxLayerZPrePass() = default;
zokxLayerOpaque::~zokxLayerOpaque() = default;
zokxLayerOutline::~zokxLayerOutline() = default;
zokxLayerPostOutline::~zokxLayerPostOutline() = default;
zokxLayerPostDecal::~zokxLayerPostDecal() = default;
zokxLayerReduction2::~zokxLayerReduction2() = default;
zokxLayerOpaqueClearZ::~zokxLayerOpaqueClearZ() = default;
zokxLayerRefraction::~zokxLayerRefraction() = default;
zokxLayerPostEffect::~zokxLayerPostEffect() = default;
