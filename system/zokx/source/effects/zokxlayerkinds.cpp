#include "effects/zokxlayerkinds.h"

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxoutlinefilter.h"
#include "effects/zokxposteffectdecal.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxreducedcomposite.h"
#include "effects/zokxreductionbuffer.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxview.h"
#include "model/zokxchunkmodel.h"
#include "zokxsystem.h"

namespace {
zokxDrawPoolJoin g_particleJoin = nullptr;
zokxDrawPoolJoin g_trailJoin = nullptr;
// The first "OUTLINE" and the first "REFRACTION" layer of the process top
// up the work textures; later ones do not.
bool g_outlineToppedUp = false;
bool g_refractionToppedUp = false;

// Work textures the passes borrow: kind 0, format 1, usage 1.
constexpr uint32_t kWorkFormat = 1;
constexpr uint32_t kWorkUsage = 1;
// The mask plane is colour target 1.
constexpr int32_t kMaskPlane = 1;

float RenderWidth() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderWidth() != 0 ? static_cast<float>(s->GetRenderWidth()) : zokxViewLogicalWidth();
}
float RenderHeight() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderHeight() != 0 ? static_cast<float>(s->GetRenderHeight()) : zokxViewLogicalHeight();
}
uint32_t RenderW() { return static_cast<uint32_t>(RenderWidth()); }
uint32_t RenderH() { return static_cast<uint32_t>(RenderHeight()); }

// At least three full-screen work textures, each following the render size
// and made by its first borrow.
void TopUpWorkTextures() {
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  if (textures == nullptr) return;
  const uint32_t w = RenderW(), h = RenderH();
  for (uint32_t n = textures->CountMatching(zokxRenderTexture::kSingle, w, h, kWorkFormat, kWorkUsage); n < 3; ++n)
    if (zokxRenderTexture* t =
            textures->CreateTexture(w, h, kWorkFormat, 0, kWorkUsage, zokxRenderTexture::kMadeOnFirstUse))
      t->SetResizeCallback(&zokxPostEffectManager::OnWorkTextureResize, nullptr);
}

// The view's rectangle in render pixels and its depth range.
struct RenderRect {
  float x = 0, y = 0, w = 0, h = 0, minDepth = 0, maxDepth = 1;
};
RenderRect RectOf(const zokxView* view) {
  RenderRect r;
  if (view == nullptr) {
    r.w = RenderWidth();
    r.h = RenderHeight();
    return r;
  }
  float sx = 1.0f, sy = 1.0f;
  zokxGetLayerPassOps().getScreenScale(&sx, &sy);
  r.x = view->viewportX * sx;
  r.y = view->viewportY * sy;
  r.w = view->viewportWidth * sx;
  r.h = view->viewportHeight * sy;
  r.minDepth = view->minDepth;
  r.maxDepth = view->maxDepth;
  return r;
}

// One colour plane of the scene (0 colour, 1 mask) into a work texture:
// a resolve while multisampling, else an unfiltered copy over the view's
// render rectangle.
void CopyScenePlane(zokxRenderTexture* into, int32_t plane, const zokxView* view) {
  const zokxSceneTargets t = zokxGetSceneTargets();
  if (t.multisample != 0) {
    zokxResolveMsaaPlane(into->GetTargetId(0), plane);
    return;
  }
  if (t.scene == nullptr) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const RenderRect r = RectOf(view);
  ops.setRenderTarget(into->GetTargetId(0));
  ops.setViewport(r.x, r.y, r.w, r.h, r.minDepth, r.maxDepth);
  ops.beginSequence();
  zokxFilterBlit(t.scene->GetTargetId(static_cast<uint32_t>(plane)), r.x, r.y, r.w, r.h, 1.0f, 1.0f, 0, r.x, r.y);
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}

// The quarter-size texture follows the render size.
void RecreateQuarter(zokxRenderTexture* texture, void*) {
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance())
    textures->Recreate(texture, -1, static_cast<int32_t>(RenderW() / 4), static_cast<int32_t>(RenderH() / 4), -1, -1);
}
}  // namespace

void zokxResetLayerWorkTextureFlags() {
  g_outlineToppedUp = false;
  g_refractionToppedUp = false;
}

void zokxSetShadowPassJoins(zokxDrawPoolJoin particles, zokxDrawPoolJoin trails) {
  g_particleJoin = particles;
  g_trailJoin = trails;
}

zokxShadowPassJoins zokxGetShadowPassJoins() { return {g_particleJoin, g_trailJoin}; }

// The cascades are fitted every frame (the atlas is cleared even with
// shadows off, when something was drawn into it); the casters draw once per
// cascade. The first pass with nodes in every table, so the frame joins the
// particle and trail draw workers here.
void zokxLayerShadow::Draw() {
  if (zokxShadowProjection* shadows = zokxShadowProjection::GetInstance()) {
    const bool casters = (flags & kSwitchedOff) == 0 && HasNodes() && shadows->IsEnabled();
    shadows->SetCamera(GetView());
    shadows->Fit(casters);
    if (casters) shadows->DrawCascades(this);
  }
  if (g_particleJoin != nullptr) g_particleJoin();
  if (g_trailJoin != nullptr) g_trailJoin();
}

void zokxLayerZPrePass::Draw() {
  if ((flags & kSwitchedOff) != 0) return;
  // The system has no separate pre-pass target: the depth goes into the
  // target in force.
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  if (zokxView* view = GetView()) view->Apply();
  ops.beginSequence();
  ops.clear(2);
  if (HasNodes()) DrawNodes();
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}

void zokxLayerOpaque::Draw() {
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  if (sceneCopySwitch != 0) zokxCopySceneMaskToScratch();
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  if (ops.setBlendOverride != nullptr) ops.setBlendOverride(kMaskPlane, 1, 1, 2);
  BeginPass();
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageFirst | zokxStageThird);
  if (stencilMarkSwitch != 0 && ops.stencilCommand != nullptr) {
    ops.stencilCommand(0, zokxStageFirst);
    ops.stencilCommand(1, zokxStageSecond);
    ops.stencilCommand(2, zokxStageThird);
  }
  DrawNodes();
  EndPass();
  if (ops.setBlendOverride != nullptr) ops.setBlendOverride(kMaskPlane, 0, 0, 0);
}

zokxLayerOutline::zokxLayerOutline(const char* layerName, zokxView* view) : zokxLayer(layerName, view) {
  if (g_outlineToppedUp) return;
  g_outlineToppedUp = true;
  TopUpWorkTextures();
}

void zokxLayerOutline::Draw() {
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  zokxRenderTexture* copy =
      textures != nullptr ? textures->Acquire(zokxRenderTexture::kSingle, RenderW(), RenderH(), kWorkFormat, kWorkUsage)
                          : nullptr;
  // The nodes' shaders read the mask plane through the scratch targets.
  if (copy != nullptr) {
    CopyScenePlane(copy, 1, GetView());
    textures->Release(copy);
  }
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  BeginPass();
  ops.setTargetWriteMask(0, 0, zokxStageFirst);
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageFirst);
  DrawNodes();
  EndPass();
  ops.setTargetWriteMask(0, 15, zokxStageFirst);
}

void zokxLayerPostOutline::Draw() {
  // On a black scene nothing was drawn into there are no lines: the pass
  // would give the scene back as it is.
  if ((flags & kSwitchedOff) != 0 || zokxIsSceneUntouched()) return;
  const zokxSceneTargets t = zokxGetSceneTargets();
  zokxOutlineFilter* outline = zokxOutlineFilter::GetInstance();
  outline->SetView(GetView());
  if (t.scene != nullptr)
    outline->SetTargets(t.scene->GetTargetId(0), t.scene->GetTargetId(1), t.scene->GetDepthTargetId());
  outline->Draw();
  if (t.multisample != 0) zokxRestoreMsaaScene();
}

void zokxLayerPostDecal::Draw() {
  if ((flags & kSwitchedOff) != 0) return;
  const zokxSceneTargets t = zokxGetSceneTargets();
  zokxPostEffectDecal* decal = zokxPostEffectDecal::Get();
  decal->view = GetView();
  if (t.scene != nullptr)
    decal->SetTargets(t.scene->GetTargetId(0), t.scene->GetTargetId(1), t.scene->GetDepthTargetId());
  decal->Update();
  if (t.multisample != 0) zokxRestoreMsaaScene();
}

void zokxLayerReduction2::Draw() {
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  if (textures == nullptr) return;
  zokxView* view = GetView();
  const RenderRect r = RectOf(view);
  const float scale = zokxReductionBuffer::GetScale();
  const auto w = static_cast<uint32_t>(r.w * scale), h = static_cast<uint32_t>(r.h * scale);
  zokxRenderTexture* work =
      textures->Acquire(zokxRenderTexture::kMulti, w, h, zokxReductionBuffer::GetColorFormat(), 4);
  if (work == nullptr) return;
  const float ww = static_cast<float>(work->GetWidth()), wh = static_cast<float>(work->GetHeight());
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const zokxSceneTargets t = zokxGetSceneTargets();
  const zokxRenderTexture* depthSource = t.multisample != 0 ? t.resolved : t.scene;

  ops.setRenderTarget(work->GetTargetId(0));
  ops.setViewport(0.0f, 0.0f, ww, wh, r.minDepth, r.maxDepth);
  ops.beginSequence();
  ops.setClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  ops.clear(3);
  // The scene's depth over the view's rectangle into the whole texture,
  // colour writes off; then the nodes test against it.
  ops.setTargetWriteMask(0, 0, zokxStageFirst);
  ops.setTargetWriteMask(kMaskPlane, 0, zokxStageFirst);
  if (depthSource != nullptr)
    zokxFilterCopyRect(0.0f, 0.0f, ww, wh, depthSource->GetDepthTargetId(), r.x, r.y, r.w, r.h);
  ops.setTargetWriteMask(0, 15, zokxStageFirst);
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageFirst | zokxStageThird);
  ops.setTargetBlendEnable(kMaskPlane, 0, zokxStageFirst);
  if (view != nullptr) view->Apply();
  DrawNodes();
  ops.nextSequence();
  ops.setDefaultRenderTarget();

  BeginPass();
  ops.setTargetBlendEnable(kMaskPlane, 1, zokxStageSecond);
  ops.setTargetBlendEnable(kMaskPlane, 0, zokxStageThird);
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxReducedComposite composite;
  composite.width = view != nullptr ? view->viewportWidth : r.w;
  composite.height = view != nullptr ? view->viewportHeight : r.h;
  composite.colour[0] = composite.colour[1] = composite.colour[2] = 1.0f;
  composite.colour[3] = env != nullptr ? env->reductionBlend : 0.6f;
  composite.textureId = work->GetTargetId(0);
  composite.effectTextureId = work->GetTargetId(1);
  composite.reducedDepthId = work->GetDepthTargetId();
  composite.reducedWidth = static_cast<float>(w);
  composite.reducedHeight = static_cast<float>(h);
  if (depthSource != nullptr) {
    composite.fullDepthId = depthSource->GetDepthTargetId();
    composite.fullWidth = static_cast<float>(depthSource->GetWidth());
    composite.fullHeight = static_cast<float>(depthSource->GetHeight());
  }
  composite.fullOffsetX = r.x;
  composite.fullOffsetY = r.y;
  composite.fullScaleWidth = composite.width;
  composite.fullScaleHeight = composite.height;
  composite.extraFlags = 1;
  composite.variant = env != nullptr ? static_cast<int32_t>(env->reductionSecond) : 0;
  composite.Draw();
  EndPass();
  textures->Release(work);
}

void zokxLayerOpaqueClearZ::Draw() {
  // Without nodes on a scene nothing was drawn into, the depth is still the
  // frame's clear: nothing to clear again.
  if ((flags & kSwitchedOff) != 0 || (!HasNodes() && zokxIsSceneUntouched())) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const zokxSceneTargets t = zokxGetSceneTargets();
  if (t.multisample != 0 && t.resolved != nullptr) {
    ops.setRenderTarget(t.resolved->GetDepthTargetId());
    ops.beginSequence();
    ops.clear(2);
    ops.nextSequence();
    ops.setDefaultRenderTarget();
  }
  BeginPass();
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageFirst | zokxStageThird);
  ops.clear(2);
  if (HasNodes()) DrawNodes();
  EndPass();
}

zokxLayerRefraction::zokxLayerRefraction(const char* layerName, zokxView* view) : zokxLayer(layerName, view) {
  if (g_refractionToppedUp) return;
  g_refractionToppedUp = true;
  TopUpWorkTextures();
}

void zokxLayerRefraction::Draw() {
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  zokxRenderTexture* work[3] = {nullptr, nullptr, nullptr};
  if (textures != nullptr)
    for (zokxRenderTexture*& t : work)
      t = textures->Acquire(zokxRenderTexture::kSingle, RenderW(), RenderH(), kWorkFormat, kWorkUsage);
  // The nodes read the scene colour and the mask plane through the scratch
  // targets 0 and 2.
  if (work[0] != nullptr && work[2] != nullptr) {
    CopyScenePlane(work[0], 0, GetView());
    CopyScenePlane(work[2], 1, GetView());
  }
  if (textures != nullptr)
    for (zokxRenderTexture* t : work) textures->Release(t);
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  BeginPass();
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageFirst);
  ops.setTargetWriteMask(kMaskPlane, 5, zokxStageSecond);
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageThird);
  DrawNodes();
  EndPass();
}

zokxLayerPostEffect::zokxLayerPostEffect(const char* layerName, zokxView* view) : zokxLayer(layerName, view) {
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  if (textures == nullptr) return;
  quarter_ = textures->CreateTexture(RenderW() / 4, RenderH() / 4, kWorkFormat, 0, kWorkUsage,
                                     zokxRenderTexture::kMadeOnFirstUse);
  if (quarter_ != nullptr) quarter_->SetResizeCallback(&RecreateQuarter, nullptr);
}

zokxLayerPostEffect::~zokxLayerPostEffect() {
  if (quarter_ == nullptr) return;
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance()) textures->DestroyTexture(quarter_);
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
  const zokxSceneTargets t = zokxGetSceneTargets();
  // Materials that sample the blurred scene read it at quarter size.
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  zokxRenderTexture* quarter = nullptr;
  if (zokxChunkModel::UsesShader7F00F() && textures != nullptr) {
    const uint32_t qw = RenderW() / 4, qh = RenderH() / 4;
    quarter = textures->Acquire(zokxRenderTexture::kSingle, qw, qh, kWorkFormat, kWorkUsage);
    const zokxRenderTexture* scene = t.multisample != 0 ? t.resolved : t.scene;
    if (quarter != nullptr && scene != nullptr)
      zokxFilterDownsample(quarter->GetTargetId(0), 0.0f, 0.0f, static_cast<float>(qw), static_cast<float>(qh),
                           scene->GetTargetId(0), 0.0f, 0.0f, RenderWidth(), RenderHeight());
  }
  zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
  post->SetCamera(view);
  post->Draw();
  if (textures != nullptr) textures->Release(quarter);
  if (t.multisample != 0) zokxRestoreMsaaScene();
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
