// Drawing of clumps (model/zokxclump.h): culling, level selection, the
// matrix palette of skinned models, the main pass of the current level and
// the blur and shadow passes of the draw level, and the end-of-frame flip.
#include <algorithm>
#include <cmath>

#include "effects/zokxdrawenv.h"
#include "effects/zokxview.h"
#include "effects/zokxzsortmanager.h"
#include "memory/zokxmemory.h"
#include "math/zokxmathutil.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "renderbridge/zorxmatrixstack.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
// A model object of a model chunk (billboards and other kinds aside).
bool IsModelObject(const zokxModel* m) {
  return m != nullptr && m->chunk != nullptr && m->entry != nullptr && m->entry->GetType() == &zokxChunkTypeModel;
}

float MaxAxisScale(const zokxMatrix44& m) {
  const zokxVector3 s = m.GetScale();
  return std::max(s.x, std::max(s.y, s.z));
}
}  // namespace

void zokxClump::CreateZSortEntries() {
  if (zsort != nullptr) return;
  PushHeap();
  zsort = ZOKX_NEW zokxZSortHandle();
  if (zsort != nullptr) {
    zsort->CreateEntries();
    zsort->Insert();
  }
  PopHeap();
}

void zokxClump::DestroyZSortEntries() {
  if (zsort == nullptr) return;
  PushHeap();
  zsort->Remove();
  zsort->DestroyEntries();
  zokxDestroy(zsort);
  zsort = nullptr;
  PopHeap();
}

void zokxClump::Draw() {
  // A clump built unposed (no palette, no draw levels) draws nothing.
  if (!(flags & kVisible) || palette == nullptr) return;
  UpdateWorldChainForDraw();
  for (uint32_t k = 0; k < coordCount; ++k) coordNodes[k]->UpdateWorldChainForDraw();
  if (chunk == nullptr || chunk->version < 100) {
    // Groups per coord: every model draws.
    ForEachModel([this](zokxModel* m) {
      if (!m->IsHidden()) m->Draw(chunk != nullptr ? chunk->flags : 0);
    });
    return;
  }
  DrawModels();
}

void zokxClump::DrawModels() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const zokxView* view = zokxView::GetCurrent();
  const zokxMatrix44& world = GetWorldMatrix();

  // Culling against the view (main 3D pass only, clumps with a box only).
  bool culled = false;
  if (env != nullptr && env->passKind == 1 && view != nullptr && hasBounds &&
      !(view->cullNear == 0.0f && view->cullFar == 0.0f)) {
    const zokxVector3& lo = bounds.minimum;
    const zokxVector3& hi = bounds.maximum;
    zokxVector3 centre;
    zokxMatrix44::TransformPoint(world, centre,
                                 zokxVector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f));
    const zokxVector3 d(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
    const float radius = 0.5f * std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * MaxAxisScale(world);
    culled = !view->IsSphereVisible(zokxPointRadius(centre, radius));
  }

  for (const MaterialLink& link : materialLinks) link.target->CopyValues(*link.source);
  for (const LevelLink& link : levelLinks)
    link.other->flags = (link.other->flags & ~0xFFFFu) | (link.first->flags & 0xFFFFu);

  // The palette: (inverse clump placement x coord world) x inverse rest,
  // in the bridge's row order, rebuilt only after the matrices changed.
  if (skinned && (matricesUpdated & 1) && palette != nullptr) {
    zokxMatrix44 inv, m, p;
    zokxMatrix44::Invert(local, inv);
    for (uint32_t i = 0; i < coordCount; ++i) {
      zokxMatrix44::Multiply(inv, m, coordNodes[i]->GetWorldMatrix());
      zokxMatrix44::Multiply(m, p, inverseRest[i]);
      zokxMatrix44::Transposed(p, palette[i]);
    }
    matricesUpdated &= ~1u;
  }

  // Level of detail from the distance to the camera.
  bool changed = false;
  if (flags & kManyLevels) {
    const zokxVector3 camera = view != nullptr ? view->eye : zokxVector3(0, 0, 0);
    const zokxVector3 at = (referenceNode != nullptr ? referenceNode->GetWorldMatrix() : world).GetTranslation();
    const zokxVector3 d(at.x - camera.x, at.y - camera.y, at.z - camera.z);
    float distances[64];
    const uint32_t n = std::min<uint32_t>(groupCount, 64);
    for (uint32_t k = 0; k < n; ++k) distances[k] = groups[k].value;
    const uint16_t level = ChooseLevel(forcedLevel, distances, n, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    changed = level != currentLevel;
    currentLevel = level;
  }

  if (!culled) {
    zorxPushMatrix();
    DrawMain(changed);
    zorxPopMatrix();
  }
  // Blur and shadow items come also from clumps outside the view: their
  // passes see other volumes.
  zorxPushMatrix();
  zorxLoadIdentity();
  DrawBlurAndShadow();
  zorxPopMatrix();
}

void zokxClump::DrawMain(bool levelChanged) {
  zorxLoadIdentity();
  if (currentLevel >= groupCount) return;
  const Group& level = groups[currentLevel];
  for (uint32_t i = 0; i < level.count; ++i) {
    zokxModel* m = level.models[i];
    if (m == nullptr) continue;
    if (levelChanged && IsModelObject(m)) m->paletteCacheB = -1;
    m->extraPassAllowed = extraPass;
    if (!m->IsHidden()) m->Draw(chunk->flags);
  }
}

void zokxClump::DrawBlurAndShadow() {
  // Without draw levels there is nothing to walk; a short level is walked
  // by its own count.
  if (extraGroupCount == 0 || chunk->extraModelGroupCount == 0) return;
  const uint32_t L = std::min<uint32_t>(currentLevel, extraGroupCount - 1);
  const Group& level = extraGroups[L];
  const uint32_t n = std::min(chunk->extraModelGroups[0].count, level.count);
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const bool blur = env != nullptr && env->motionBlur != 0 && (flags & kMotionBlur);
  for (uint32_t i = 0; i < n; ++i) {
    zokxModel* m = level.models[i];
    if (!IsModelObject(m)) continue;
    const uint16_t f = m->chunk->modelFlags;
    auto blurStep = [&] {
      if (blur)
        m->DrawBlur();
      else
        m->paletteCacheB = -1;
    };
    if (f & zokxChunkModel::kBlur) blurStep();
    if (shadowSwitch != 0 && (f & (zokxChunkModel::kShadow | zokxChunkModel::kNoShadow)) == zokxChunkModel::kShadow)
      m->DrawShadow();
    if (!(f & (zokxChunkModel::kBlur | zokxChunkModel::kShadow))) blurStep();
  }
}

void zokxClump::FinishFrame() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env != nullptr && env->motionBlur != 0 && (flags & kMotionBlur)) {
    FlipWorldBuffers();
    for (uint32_t k = 0; k < coordCount; ++k) coordNodes[k]->FlipWorldBuffers();
    if (extraGroupCount > 0 && chunk != nullptr && chunk->extraModelGroupCount > 0) {
      const uint32_t n = std::min(chunk->extraModelGroups[0].count, extraGroups[0].count);
      for (uint32_t i = 0; i < n; ++i)
        if (zokxModel* m = extraGroups[0].models[i]; IsModelObject(m)) m->blurIndex = m->blurIndex == 0 ? 1 : 0;
    }
  }
  previousLocal = local;
}
