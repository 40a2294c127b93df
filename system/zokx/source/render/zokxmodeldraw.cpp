// The drawing passes of model objects (model/zokxmodel.h) and the material
// application (model/zokxmaterial.h). A pass never draws at once: it takes a
// small item from the calling thread's draw command buffer, fills it with
// what the pass knows at submission and adds it to a render layer; when the
// layer renders, the item sets the bridge's per-thread model state and
// issues the bridge's model draw under the chunk's model key.
#include "render/zokxmodeldraw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxview.h"
#include "math/zokxmathutil.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxrenderstate.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/zokxtexture.h"
#include "zokxsystem.h"

namespace {
const zokxModelDrawOps kBridgeOps{&zorxModelDraw,
                                  &zorxModelDrawSkinned,
                                  &zorxModelDrawSkinnedCached,
                                  &zorxModelDrawSkinnedBlur,
                                  &zorxModelDrawSkinnedBlurCached,
                                  &zorxModelDrawMorph,
                                  &zorxSetModelSubPass};
const zokxModelDrawOps* g_ops = &kBridgeOps;

constexpr uint8_t kKindTransparent = 3;
constexpr uint8_t kKindOpaquePl = 8;
constexpr uint8_t kKindZPrePass = 16;
constexpr uint32_t kLayerShadow = 4;
constexpr uint32_t kLayerBlur = 5;
constexpr uint32_t kLayerWater = 19;
constexpr uint32_t kLayerExtra = 27;
constexpr float kNoOutline = 0.99f;

// Items of the four passes. They live in the per-frame draw command buffer
// and are never destroyed one by one.
// Whether the main item the calling thread draws blends by its alpha (see
// FadeBlend); set around each main item's draw.
thread_local bool t_itemFades = false;
struct MainItem : zokxDrawNode {
  zokxModelDrawState state;
  zokxModel* model = nullptr;
  bool fades = false;
  void Draw(zokxLayer* layer) override {
    t_itemFades = fades;
    model->ExecuteMain(&state, layer != nullptr ? layer->GetView() : nullptr);
    t_itemFades = false;
  }
};
struct ExtraItem : zokxDrawNode {
  zokxModelDrawState* saved = nullptr;
  float matrix[16];
  zokxModel* model = nullptr;
  void Draw(zokxLayer*) override { model->ExecuteExtra(matrix, saved); }
};
struct ShadowItem : zokxDrawNode {
  float matrix[16];
  zokxModel* model = nullptr;
  void Draw(zokxLayer*) override { model->ExecuteShadow(matrix); }
};
struct BlurItem : zokxDrawNode {
  float current[16], previous[16], views[4][16];
  zokxModel* model = nullptr;
  void Draw(zokxLayer*) override { model->ExecuteBlur(current, previous, views); }
};

template <class T>
T* NewItem() {
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxDrawCommandBuffer* buffer = env != nullptr ? env->GetCommandBuffer() : nullptr;
  void* memory = buffer != nullptr ? buffer->Allocate(sizeof(T)) : nullptr;
  return memory != nullptr ? new (memory) T() : nullptr;
}

// The layer of `id` in the reference's set for the alpha: null when the set
// has no such layer.
zokxLayer* SetLayer(const zokxLayerSetRef* ref, uint32_t id, float alpha) {
  const zokxLayerSelector* selector = ref != nullptr ? ref->GetSelector(id) : nullptr;
  return selector != nullptr ? selector->Select(alpha) : nullptr;
}

float MaxAxisScale(const zokxMatrix44& m) {
  const zokxVector3 s = m.GetScale();
  return std::max(s.x, std::max(s.y, s.z));
}

void StackTop(float out[16]) { zorxGetMatrix(out); }

void LoadEngineMatrix(const zokxMatrix44& m) {
  float t[16];
  zokxMatrix44::Transposed(m, t);
  zorxLoadMatrix(t);
}

bool IsIdentity(const float m[16]) {
  for (int i = 0; i < 16; ++i)
    if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
  return true;
}

uint32_t AnimationCounter() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr ? static_cast<uint32_t>(s->GetGameTime()) : 0;
}
}  // namespace

void zokxSetModelDrawOps(const zokxModelDrawOps* ops) { g_ops = ops != nullptr ? ops : &kBridgeOps; }
const zokxModelDrawOps& zokxGetModelDrawOps() { return *g_ops; }

// ---- material ----
void zokxMaterial::Apply(zokxModelDrawState* state) const { Apply(state, AnimationCounter()); }

void zokxMaterial::Apply(zokxModelDrawState* s, uint32_t counter) const {
  const float* f = values;
  const float a[4] = {f[0], f[1], f[8], f[9]};
  const float b[4] = {f[2], f[3], f[10], f[11]};
  float c[4] = {f[4], f[5], f[12], f[13]};
  const float d[4] = {f[6], f[7], f[14], f[15]};
  if (chunk->materialFlags & 0x20) c[0] = alternate;
  std::memcpy(s->materialA, a, 16);
  std::memcpy(s->materialB, b, 16);
  std::memcpy(s->materialC, c, 16);
  std::memcpy(s->materialD, d, 16);
  s->materialE[0] = value16;
  s->materialE[1] = value17;
  s->materialE[2] = s->materialE[3] = 0.0f;
  s->word[0] = wordB;
  s->word[3] = wordA;
  s->outline[0] = outline / 255.0f;
  for (int i = 0; i < 4; ++i) s->scroll[i] = Scroll(f[12 + i], counter);
  const uint32_t entries = std::min<uint32_t>(chunk->groupCount, chunk->groupTotal);
  for (uint32_t k = 0; k < entries; ++k)
    zokxModelDrawState::AddShader(s, static_cast<int32_t>(chunk->textureGroups[k].shaderEntry));
}

// ---- model: shared pieces ----
float zokxModel::GetEffectiveAlpha() const {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  float a = (env != nullptr ? env->modelAlpha : 1.0f) * alpha;
  for (const zokxTransformNode* n = node; n != nullptr; n = n->parent) a *= n->value;
  return a;
}

void zokxModel::MakeBillboard(zokxMatrix44& m, const zokxView* view) const {
  if (view == nullptr) return;
  const zokxVector3 t = m.GetTranslation();
  const zokxVector3 s(m.GetAxisX().Length(), m.GetAxisY().Length(), m.GetAxisZ().Length());
  zokxMatrix44 scaled;
  zokxMatrix44::ScaleLocal(scaled, s, view->billboardRotation);
  scaled.SetTranslation(t);
  m = scaled;
}

bool zokxModel::IsCulled(const zokxView* view, uint32_t cullingFlags, float scale) const {
  if (chunk == nullptr || view == nullptr) return false;
  if (IsSkinned()) {
    if (cullingFlags != 0) return false;
    const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
    if (env != nullptr && env->simpleCulling != 0) {
      if (node == nullptr) return false;
      const zokxVector3 p = node->GetWorldMatrix().GetTranslation();
      const zokxVector3 d(p.x - view->eye.x, p.y - view->eye.y, p.z - view->eye.z);
      const float along = d.x * view->viewDirection.x + d.y * view->viewDirection.y + d.z * view->viewDirection.z;
      return along < 0.0f && d.x * d.x + d.y * d.y + d.z * d.z > 1000000.0f;
    }
  }
  // A view without culling values (never given a camera) culls nothing.
  if (node == nullptr || (view->cullNear == 0.0f && view->cullFar == 0.0f)) return false;
  const zokxMatrix44& w = node->GetWorldMatrix();
  zokxVector3 centre;
  zokxMatrix44::TransformPoint(w, centre, zokxVector3(chunk->sphere[0], chunk->sphere[1], chunk->sphere[2]));
  const float radius = chunk->sphere[3] * MaxAxisScale(w) * scale;
  return !view->IsSphereVisible(zokxPointRadius(centre, radius));
}

namespace {
// The bridge's model parameters while an item of `m` draws.
struct ModelParams {
  explicit ModelParams(const zokxModel& m) {
    patterned = (m.chunk->modelFlags & zokxChunkModel::kPatternTextures) && m.pattern != 0;
    if (patterned) zorxSetTextureIdBase(m.pattern);
    zorxSetModelParams(m.modelFloat, m.modelFloatScale);
    if (m.modelInt != 0)
      zorxSetModelFlag(1);
    else
      zorxClearModelFlag();
  }
  ~ModelParams() {
    zorxResetModelParams();
    zorxClearModelFlag();
    if (patterned) zorxSetTextureIdBase(0);
  }
  bool patterned;
};

// A model that does not blend by its materials, drawn with an alpha below
// 1 (faded out or in), blends its colour over what lies behind by that
// alpha while its item draws: the bridge's model fade tells its meshes to
// blend and the colour target's blend is overridden; what the thread had
// before comes back afterwards.
class FadeBlend {
 public:
  FadeBlend(const zokxModel& m, float alpha) {
    if (alpha >= 1.0f || (m.chunk->modelFlags & zokxChunkModel::kBlended)) return;
    const zorxDrawContext* dc = zorxGetDrawContext();
    wasOn_ = dc != nullptr && (dc->blendOverrideMask & 1u) != 0;
    if (dc != nullptr) saved_ = dc->blendOverrides[0];
    wasFade_ = zorxGetModelFade();
    active_ = true;
    zorxSetBlendOverride(0, kFadeColour, kFadeAlpha);
    zorxEnableBlendOverride(0, 1);
    zorxSetModelFade(alpha);
  }
  ~FadeBlend() {
    if (!active_) return;
    zorxSetModelFade(wasFade_);
    zorxSetBlendOverride(0, saved_.colorPreset, saved_.alphaPreset);
    zorxEnableBlendOverride(0, wasOn_ ? 1 : 0);
  }
  FadeBlend(const FadeBlend&) = delete;
  FadeBlend& operator=(const FadeBlend&) = delete;

 private:
  // Colour: source alpha over inverse source alpha; alpha: source alpha
  // added to what is there.
  static constexpr uint32_t kFadeColour = 1;
  static constexpr uint32_t kFadeAlpha = 2;
  bool active_ = false;
  bool wasOn_ = false;
  float wasFade_ = 1.0f;
  zorxBlendOverride saved_{};
};

void DrawSkinned(zokxModel* m) {
  const float* palette = m->GetPalette();
  if (m->paletteCacheA == -1)
    g_ops->drawSkinned(m->chunk->modelKey, palette, &m->paletteCacheA);
  else
    g_ops->drawSkinnedCached(m->chunk->modelKey, palette, &m->paletteCacheA);
}

// Rigid draw with the deformer's targets (at most seven: the base weight
// and the seven target weights fill the eight entries) or plain; true when
// the morph form was used.
bool DrawRigid(zokxModel* m) {
  float weights[zokxModel::kMaxMorphTargets + 1] = {};
  int32_t ids[zokxModel::kMaxMorphTargets + 1] = {};
  const uint32_t n = m->deformer != nullptr ? m->deformer->Fill(weights, ids, zokxModel::kMaxMorphTargets) : 0;
  if (n > 0) {
    g_ops->drawMorph(m->chunk->modelKey, weights, ids, std::min(n, zokxModel::kMaxMorphTargets));
    return true;
  }
  g_ops->draw(m->chunk->modelKey);
  return false;
}

// A scripted run's report of the models an interface element draws
// (renderbridge/zorxdrawnparts.h): the model is a drawn part while its
// items are queued, with its box moved by its node's world matrix and
// whether every material's first texture is one flat colour.
class DrawnModelPart {
 public:
  explicit DrawnModelPart(const zokxModel& model)
      : model_(model), on_(zorxIsRecordingDrawnParts() && zorxCurrentDrawnElement() != nullptr) {
    if (on_) outer_ = zorxBeginDrawnPart();
  }
  ~DrawnModelPart() {
    if (!on_) return;
    zorxDrawnPart part;
    const zokxChunkModel* chunk = model_.chunk;
    if (chunk != nullptr && chunk->box != nullptr) {
      part.kind = 'm';
      zokxVector3 lo, hi;
      chunk->box->GetMin(lo);
      chunk->box->GetMax(hi);
      const zokxMatrix44& w = model_.node != nullptr ? model_.node->GetWorldMatrix() : zokxMatrix44::IdentityMatrix();
      part.x0 = part.y0 = FLT_MAX;
      part.x1 = part.y1 = -FLT_MAX;
      for (int k = 0; k < 8; ++k) {
        zokxVector3 p;
        zokxMatrix44::TransformPoint(w, p,
                                     zokxVector3((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z));
        part.x0 = std::min(part.x0, p.x);
        part.y0 = std::min(part.y0, p.y);
        part.x1 = std::max(part.x1, p.x);
        part.y1 = std::max(part.y1, p.y);
        part.depth += p.z / 8.0f;
      }
      for (const zokxMaterial* material : model_.materialObjects) {
        const zokxChunkTexture* texture = material != nullptr ? material->GetTexture(0, 0) : nullptr;
        const int8_t flat = texture != nullptr ? zorxTextureFlatColour(texture->GetId()) : zorxDrawnPart::kNoTexture;
        // Flat only when every textured material is (see-through when all are).
        if (flat == 0 || (flat == 1 && part.flat != 0) || (flat == 2 && part.flat == zorxDrawnPart::kNoTexture))
          part.flat = flat;
      }
    }
    zorxEndDrawnPart(outer_, std::move(part));
  }
  DrawnModelPart(const DrawnModelPart&) = delete;
  DrawnModelPart& operator=(const DrawnModelPart&) = delete;

 private:
  const zokxModel& model_;
  const bool on_;
  uint32_t outer_ = 0;
};
}  // namespace

// ---- main pass ----
void zokxModel::DrawModel() {
  if (chunk == nullptr || IsHidden()) return;
  const float effective = GetEffectiveAlpha();
  if (effective <= 0.0f) return;
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr) return;
  const DrawnModelPart report(*this);
  const uint32_t option = drawOption;
  const bool previousWanted = zokxModelDrawState::NeedsPrevious(chunk->parameterMask);
  zokxMatrix44 world, previous, root;
  if (IsSkinned() && clump != nullptr) {
    world = clump->GetWorldMatrix();
    previous = clump->GetPreviousWorldMatrix();
    if (zokxTransformNode* first = clump->GetCoordNode(0)) root = first->GetWorldMatrix();
  } else if (node != nullptr) {
    world = node->GetWorldMatrix();
    previous = node->GetPreviousWorldMatrix();
    root = world;
  }
  const float* centre = chunk->sphere;
  const uint16_t flagsOfChunk = chunk->modelFlags;
  // A clump faded all the way out shows nothing: its models queue no item
  // (drawn at its own depth, it would fight a copy drawn after it under
  // another look).
  const bool ownFadeRules = (option & 1) || (flagsOfChunk & zokxChunkModel::kSecondPass);
  if (!ownFadeRules && clump != nullptr && clump->fade.active && clump->fade.value <= 0.0f) return;

  for (uint32_t e = 0; e < env->GetLayerRefCount(); ++e) {
    const float t = std::min(effective, 1.0f);
    zokxLayer* layer = zokxSelectLayer(this, drawKind, t, env->GetLayerRefAt(e));
    if (layer != nullptr && layer->GetView() == nullptr) layer = zokxSelectLayer(this, drawKind, t, nullptr);
    if (layer == nullptr) continue;
    if (env->cullingMode == 1 && IsCulled(layer->GetView(), env->cullingFlags, 1.0f)) continue;
    MainItem* item = NewItem<MainItem>();
    if (item == nullptr) continue;
    item->model = this;

    float fade = clump != nullptr && clump->fade.active ? clump->fade.value : 1.0f;
    if (ownFadeRules)
      fade = ownFade != 0 ? ownFade / 255.0f : 0.0f;
    else if (env->dimming != 0 && (env->dimmingAll != 0 || drawKind == kKindOpaquePl))
      fade = 0.1f;
    outlineModulation = static_cast<uint32_t>(env->outlineSwitch);
    if (!(option & 1))
      for (float& v : outlineValues) v = kNoOutline;

    zokxModelDrawState::Setup(&item->state, layer->GetView(), root, world, previousWanted ? &previous : nullptr, 0.0f,
                              t, fade, 0.0f, drawValue, centre, chunk->parameterMask);
    lastDrawState = &item->state;
    if (drawFlags & zokxChunkModel::kDrawUnbounded) {
      item->state.boundMin[0] = item->state.boundMin[1] = item->state.boundMin[2] = 0.0f;
      item->state.boundMax[0] = item->state.boundMax[1] = FLT_MAX;
      item->state.boundMax[2] = 0.0f;
    }
    // A model faded out or in blends over what lies behind it (see
    // FadeBlend), so it draws after the layer's other nodes have. The
    // interface's model layers (those that copy the scene's mask plane)
    // draw it opaque where it stands: a menu's faded rows share their
    // windows' depth.
    item->fades = t < 1.0f && !(flagsOfChunk & zokxChunkModel::kBlended) && layer->sceneCopySwitch == 0;
    if (item->fades)
      layer->AddLateNode(item);
    else
      layer->AddNode(item);
    if (extraPassAllowed != 0 && (flagsOfChunk & zokxChunkModel::kSecondPass) &&
        !((flagsOfChunk & zokxChunkModel::kBlended) && item->state.params[1] != 1.0f) && drawKind != kKindZPrePass &&
        drawKind != kKindTransparent)
      DrawExtra();
    paletteCacheA = -1;
  }
}

void zokxModel::ExecuteMain(zokxModelDrawState* state, const zokxView* view) {
  if (chunk == nullptr) return;
  zorxPushMatrix();
  if ((drawFlags & zokxChunkModel::kDrawBillboard) && !state->billboarded) {
    state->billboarded = 1;
    MakeBillboard(state->world, view != nullptr ? view : state->view);
  }
  float* dir = state->direction;
  const float len2 = dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2] + dir[3] * dir[3];
  if (len2 <= 1.1920929e-7f) {
    dir[0] = 1.0f;
    dir[1] = dir[2] = dir[3] = 0.0f;
  } else {
    const float inv = 1.0f / std::sqrt(len2);
    for (int i = 0; i < 4; ++i) dir[i] *= inv;
  }
  for (uint32_t i = 0; i < materialObjects.size(); ++i) {
    zokxMaterial* m = materialObjects[i];
    if (m == nullptr) continue;
    float v = i < outlineValues.size() ? outlineValues[i] : 0.0f;
    if (clump != nullptr && clump->fade.active && v != kNoOutline && outlineModulation != 0) {
      v = 2.0f * v + clump->fade.value;
      if (v >= 0.98f) v -= 0.97f;
    }
    m->outline = v * 255.0f;
    m->Apply(state);
  }
  // The draw state's constants go to the shaders once the materials have
  // named them and filled their values: set up before, no shader would get
  // its lights, matrices or material values.
  zokxModelDrawState::Begin(state, view, chunk->parameterMask);
  const bool second =
      (drawKind == kKindZPrePass || drawKind == kKindTransparent) && (chunk->modelFlags & zokxChunkModel::kSecondPass);
  {
    ModelParams params(*this);
    FadeBlend fadeBlend(*this, t_itemFades ? state->params[1] : 1.0f);
    LoadEngineMatrix(state->world);
    if (IsSkinned()) {
      DrawSkinned(this);
      if (second) {
        g_ops->setSubPass(1);
        DrawSkinned(this);
        g_ops->setSubPass(0);
      }
    } else if (DrawRigid(this)) {
      if (drawKind == kKindZPrePass && (chunk->modelFlags & zokxChunkModel::kSecondPass)) {
        g_ops->setSubPass(1);
        DrawRigid(this);
        g_ops->setSubPass(0);
      }
    } else if (second) {
      g_ops->setSubPass(1);
      g_ops->draw(chunk->modelKey);
      g_ops->setSubPass(0);
    }
  }
  zorxPopMatrix();
}

// ---- extra pass ----
void zokxModel::DrawExtra() {
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr || chunk == nullptr) return;
  const float effective = GetEffectiveAlpha();
  for (uint32_t e = 0; e < env->GetLayerRefCount(); ++e) {
    const zokxLayerSetRef* ref = env->GetLayerRefAt(e);
    const uint32_t id = drawKind == kKindOpaquePl ? kLayerWater : kLayerExtra;
    if (ref == nullptr || ref->GetSelector(id) == nullptr) continue;
    zokxLayer* layer = SetLayer(ref, id, effective);
    if (layer == nullptr) return;
    ExtraItem* item = NewItem<ExtraItem>();
    if (item == nullptr) continue;
    item->model = this;
    item->saved = lastDrawState;
    float top[16];
    StackTop(top);
    ComputeItemMatrix(item->matrix, top);
    paletteCacheA = -1;
    layer->AddNode(item);
  }
}

void zokxModel::ExecuteExtra(const float matrix[16], zokxModelDrawState* saved) {
  if (chunk == nullptr) return;
  zorxLoadMatrix(matrix);
  g_ops->setSubPass(1);
  if (saved != nullptr)
    for (zokxMaterial* m : materialObjects)
      if (m != nullptr) m->Apply(saved);
  if (IsSkinned())
    DrawSkinned(this);
  else
    DrawRigid(this);
  g_ops->setSubPass(0);
}

// ---- shadow pass ----
void zokxModel::DrawShadow() {
  if (chunk == nullptr || IsHidden()) return;
  const float effective = GetEffectiveAlpha();
  const zokxShadowProjection* shadows = zokxShadowProjection::GetInstance();
  if ((IsSkinned() || (shadows != nullptr && shadows->skipTransparentModels != 0)) && effective <= 0.0f) return;
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr) return;
  for (uint32_t e = 0; e < env->GetLayerRefCount(); ++e) {
    const zokxLayerSetRef* ref = env->GetLayerRefAt(e);
    if (ref == nullptr || ref->GetSelector(kLayerShadow) == nullptr) continue;
    zokxLayer* layer = SetLayer(ref, kLayerShadow, effective);
    if (layer == nullptr) return;
    ShadowItem* item = NewItem<ShadowItem>();
    if (item == nullptr) continue;
    item->model = this;
    float top[16];
    StackTop(top);
    ComputeItemMatrix(item->matrix, top);
    paletteCacheA = -1;
    layer->AddNode(item);
  }
}

void zokxModel::ExecuteShadow(const float matrix[16]) {
  if (chunk == nullptr) return;
  const zokxShadowProjection* projection = zokxShadowProjection::GetInstance();
  // A caster whose bounding sphere misses the cascade being drawn stays out
  // of it.
  if (shadowCulling != 0 && projection != nullptr && projection->IsCasterCullingOn() && node != nullptr) {
    const zokxMatrix44& w = node->GetWorldMatrix();
    zokxVector3 c;
    zokxMatrix44::TransformPoint(w, c, zokxVector3(chunk->sphere[0], chunk->sphere[1], chunk->sphere[2]));
    const float centre[3] = {c.x, c.y, c.z};
    if (!projection->IsSphereInCurrentCascade(centre,
                                              chunk->sphere[3] * MaxAxisScale(w) * projection->GetCasterSphereScale()))
      return;
  }
  const zokxShaderManager* manager = zokxShaderManager::Get();
  const auto& handles = chunk->shaderHandles;
  auto special = [manager](uint32_t h, zokxShaderManager::Special which) {
    return manager != nullptr && manager->GetSpecialEntry(which) == static_cast<int32_t>(h);
  };
  uint32_t other = 0;
  for (uint32_t h : handles) {
    bool isSpecial = false;
    for (int s = 0; s < zokxShaderManager::kSpecialCount; ++s)
      isSpecial = isSpecial || special(h, static_cast<zokxShaderManager::Special>(s));
    if (!isSpecial) other = 1;
  }
  uint32_t d = other + ((chunk->modelFlags & zokxChunkModel::kSecondPass) ? 1 : 0);
  if (chunk->modelFlags & zokxChunkModel::kBlur) {
    if (d + 1 < handles.size() && !special(handles[d + 1], zokxShaderManager::kShaderE001)) return;
    d += 1;
  }
  if (d >= handles.size()) return;
  zorxLoadMatrix(matrix);
  g_ops->setSubPass(d);
  if (IsSkinned())
    DrawSkinned(this);
  else
    g_ops->draw(chunk->modelKey);
  g_ops->setSubPass(0);
}

// ---- blur pass ----
void zokxModel::DrawBlur() {
  if (chunk == nullptr || IsHidden() || GetEffectiveAlpha() <= 0.0f) return;
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr || env->blurLayerRef == nullptr || env->blurLayerRef->GetSelector(kLayerBlur) == nullptr) return;
  float chain = 1.0f;
  for (const zokxTransformNode* n = node; n != nullptr; n = n->parent) chain *= n->value;
  zokxLayer* layer = SetLayer(env->blurLayerRef, kLayerBlur, env->modelAlpha * alpha * chain);
  if (layer == nullptr) return;
  BlurItem* item = NewItem<BlurItem>();
  if (item == nullptr) return;
  item->model = this;
  float top[16];
  StackTop(top);
  ComputeItemMatrix(item->current, top);
  // The previous frame's placement under the other blur matrix; the first
  // item of a model (blur matrices still identity) takes the current one.
  zokxMatrix44 base;
  if (IsSkinned() && clump != nullptr)
    base = clump->GetPreviousWorldMatrix();
  else if (node != nullptr)
    base = node->GetPreviousWorldMatrix();
  zokxMatrix44 other, product;
  zokxMatrix44::Transposed(blurMatrices[blurIndex ? 0 : 1], other);
  zokxMatrix44::Multiply(base, product, other);
  zokxMatrix44::Transposed(product, item->previous);
  if (IsIdentity(item->previous)) std::memcpy(item->previous, item->current, 64);
  std::memcpy(&blurMatrices[blurIndex ? 1 : 0].m[0][0], top, 64);
  if (const zokxView* view = layer->GetView()) {
    zokxMatrix44 vp, previousVp;
    zokxMatrix44::Multiply(view->projection, vp, view->view);
    zokxMatrix44::Multiply(view->previousProjection, previousVp, view->previousView);
    const zokxMatrix44* sources[4] = {&vp, &previousVp, &view->projection, &view->previousProjection};
    for (int i = 0; i < 4; ++i) zokxMatrix44::Transposed(*sources[i], item->views[i]);
  } else {
    for (auto& v : item->views) zokxMatrix44::Transposed(zokxMatrix44::IdentityMatrix(), v);
  }
  paletteCacheA = -1;
  layer->AddNode(item);
}

void zokxModel::ExecuteBlur(const float current[16], const float previous[16], const float views[4][16]) {
  if (chunk == nullptr) return;
  const zokxShaderManager* manager = zokxShaderManager::Get();
  if (manager == nullptr) return;
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  auto T = [](const float* m) {
    zokxMatrix44 out;
    zokxMatrix44::Transposed(m, out);
    return out;
  };
  zokxMatrix44 cur, prev, remapped;
  zokxMatrix44::Multiply(T(views[0]), cur, T(current));
  const bool previousView = env != nullptr && env->previousViewSwitch != 0;
  zokxMatrix44::Multiply(T(previousView ? views[0] : views[1]), prev, T(previous));
  float depth[16];
  std::memcpy(depth, previousView ? views[2] : views[3], 64);
  for (int r = 0; r < 4; ++r) depth[r * 4 + 2] = (depth[r * 4 + 2] + depth[r * 4 + 3]) * 0.5f;
  zokxMatrix44::Multiply(T(depth), remapped, prev);

  bool velocity = false, ordinary = false;
  zokxModelDrawState state;
  zokxModelDrawState::Init(&state);
  for (uint32_t h : chunk->shaderHandles) {
    const int32_t handle = static_cast<int32_t>(h);
    if (handle == manager->GetSpecialEntry(zokxShaderManager::kShaderE002) ||
        handle == manager->GetSpecialEntry(zokxShaderManager::kShaderE001) ||
        handle == manager->GetSpecialEntry(zokxShaderManager::kShaderEFFF))
      continue;
    if (handle == manager->GetSpecialEntry(zokxShaderManager::kShaderE000) ||
        handle == manager->GetSpecialEntry(zokxShaderManager::kShaderE100)) {
      zokxModelDrawState::Init(&state);
      std::memset(state.direction, 0, sizeof state.direction);
      std::memcpy(state.velocity[0], &cur.m[0][0], 64);
      std::memcpy(state.velocity[1], &prev.m[0][0], 64);
      std::memcpy(state.velocity[2], &remapped.m[0][0], 64);
      zokxModelDrawState::AddShader(&state, handle);
      velocity = true;
    } else {
      ordinary = true;
    }
  }
  if (!velocity) return;
  const uint32_t subPass = (ordinary ? 1u : 0u) + ((chunk->modelFlags & zokxChunkModel::kSecondPass) ? 1u : 0u);
  if (subPass >= chunk->shaderHandles.size()) return;
  g_ops->setSubPass(subPass);
  zorxLoadMatrix(current);
  if (IsSkinned()) {
    const float* palette = GetPalette();
    if (paletteCacheA == -1)
      g_ops->drawSkinnedBlur(chunk->modelKey, palette, &paletteCacheA, &paletteCacheB);
    else
      g_ops->drawSkinnedBlurCached(chunk->modelKey, palette, &paletteCacheA, &paletteCacheB);
    paletteCacheB = paletteCacheA;
  } else {
    g_ops->draw(chunk->modelKey);
  }
  g_ops->setSubPass(0);
}
