#include "ui/kxuiclump.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxobjecttable.h"
#include "ui/kxuianm.h"
#include "zokxhash.h"

KX_IMPLEMENT_TYPEINFO(kxUiClump, "kxUiClump", kxUiObject);

namespace {

template <int32_t (*Rule)(zokxMatrix44&, const zokxMatrix44&)>
int32_t FollowClump(kxUiObject* element, const zokxMatrix44& world) {
  auto* clump = static_cast<kxUiClump*>(element);
  const int32_t changed = Rule(clump->localMatrix, world);
  if (changed != 0) clump->dirty = 1;
  return changed;
}

// A clump element has no "pos_scale".
const kxUiNodeAttachment::Kind kClumpFollowModes[] = {{"pos", &FollowClump<&kxUiFollowPos>},
                                                      {"matrix", &FollowClump<&kxUiFollowWholeMatrix>},
                                                      {"pos_only", &FollowClump<&kxUiFollowPosOnly>}};

int32_t FollowClumpOpacity(kxUiObject* element, float opacity) {
  auto* e = static_cast<kxUiClump*>(element);
  if (e->clump == nullptr || e->clump->value == opacity) return 0;
  e->clump->value = opacity;
  return 1;
}

bool NodeMatches(const zokxTransformNode* node, const zokxChunkKey& key) {
  if (node == nullptr || !key.set) return false;
  for (const zokxChunkMapEntry* e : {node->boundEntry, node->entry})
    if (e != nullptr && e->GetNameKey().set && e->GetNameKey().hash == key.hash) return true;
  return false;
}

}  // namespace

kxUiClump::kxUiClump(int32_t layerIndex_) : kxUiObject(1, layerIndex_) {}

kxUiClump::~kxUiClump() {
  PushHeap();
  zokxDestroy(clump);
  clump = nullptr;
  delete tint;
  tint = nullptr;
  PopHeap();
  ReleaseChild();
}

int32_t kxUiClump::Load(const char* path, const char* name) {
  PushHeap();
  localMatrix.SetIdentity();
  if (clump != nullptr) {
    PopHeap();
    return 1;
  }
  adjustBits = 0;
  offset = zokxVector3(0, 0, 0);
  postScale = zokxVector3(1, 1, 1);
  fileName.assign(path != nullptr ? path : "");
  SetNodeName(name);
  auto* chunk = static_cast<zokxChunkClump*>(FindChunk(path, &nodeKey, &zokxChunkTypeClump));
  if (chunk != nullptr) {
    holdsFileReference = 1;
    dirty = 1;
    clump = new (__FILE__, __LINE__) zokxClump(chunk, nullptr, 0, 0);
  }
  PopHeap();
  return clump != nullptr ? 1 : 0;
}

void kxUiClump::SetPosition(float x, float y, float z) {
  if (kxUiSetMatrixTranslation(localMatrix, x, y, z)) dirty = 1;
}

void kxUiClump::SetScale(float x, float y, float z) {
  if (kxUiSetMatrixScale(localMatrix, x, y, z)) dirty = 1;
}

void kxUiClump::SetMatrix(const zokxMatrix44& matrix) {
  localMatrix = matrix;
  dirty = 1;
}

void kxUiClump::SetOffset(const zokxVector3* value) {
  if (kxUiSetAdjustOffset(offset, adjustBits, adjustSwitch, value)) dirty = 1;
}

void kxUiClump::SetPostScale(const zokxVector3& scale) {
  if (kxUiSetAdjustPostScale(postScale, adjustBits, adjustSwitch, scale)) dirty = 1;
}

zokxMatrix44 kxUiClump::AdjustedMatrix() const {
  zokxMatrix44 m = localMatrix;
  if (adjustSwitch != 0) {
    m.m[0][3] += offset.x;
    m.m[1][3] += offset.y;
    m.m[2][3] += offset.z;
    if ((adjustBits & 2u) != 0) ApplyOffsetAndScale(&m, nullptr, &postScale);
  }
  return m;
}

void kxUiClump::UpdateTransform() {
  if (clump == nullptr) return;
  clump->SetMatrix(AdjustedMatrix());
  clump->UpdateMatrices();
  dirty = 0;
}

void kxUiClump::SetMatrixNow(const zokxMatrix44& matrix) {
  localMatrix = matrix;
  if (clump == nullptr) return;
  clump->SetMatrix(AdjustedMatrix());
  clump->UpdateMatrices();
}

void kxUiClump::SetAlpha(float alpha) {
  if (clump != nullptr) clump->value = alpha;
}

float kxUiClump::GetAlpha() const { return clump != nullptr ? kxUiNodeOpacity(clump) : 0.0f; }

void kxUiClump::SetColor(float r, float g, float b, float a) {
  PushHeap();
  if (tint == nullptr) tint = new kxUiTint();
  PopHeap();
  if (tint != nullptr) tint->Set(r, g, b, a);
}

zokxTransformNode* kxUiClump::FindNode(const zokxChunkKey& key) {
  if (clump == nullptr) return nullptr;
  for (uint32_t i = 0; i < clump->coordCount; ++i)
    if (NodeMatches(clump->coordNodes[i], key)) return clump->coordNodes[i];
  return nullptr;
}

void kxUiClump::MeasureSize() {
  width = height = radius = 0.0f;
  if (clump == nullptr || !clump->hasLocalBounds) return;
  clump->UpdateWorldBounds();
  const zokxClumpBounds& b = clump->worldBounds;
  width = std::fabs(b.minimum.x - b.maximum.x);
  height = std::fabs(b.minimum.y - b.maximum.y);
  const float depth = std::fabs(b.minimum.z - b.maximum.z);
  radius = 0.5f * std::sqrt(width * width + height * height + depth * depth);
}

float kxUiClump::GetWidth() {
  if (clump == nullptr) return 0.0f;
  if (width < 0.0f) MeasureSize();
  return width;
}

float kxUiClump::GetRadius() {
  if (clump == nullptr) return 0.0f;
  if (radius < 0.0f) MeasureSize();
  return radius;
}

float kxUiClump::GetHeight() {
  if (clump == nullptr) return 0.0f;
  if (height < 0.0f) MeasureSize();
  return height;
}

void kxUiClump::SetMaterialVector(const zokxChunkKey& key, float x, float y) {
  if (clump == nullptr || clump->objects == nullptr || !key.set) return;
  zokxObjectList materials;
  clump->objects->CollectByType(&zokxChunkTypeMaterial, &materials);
  for (zokxChunkObject* o : materials) {
    const zokxChunkMapEntry* e = o->entry;
    if (e == nullptr || !e->GetNameKey().set || e->GetNameKey().hash != key.hash) continue;
    auto* material = static_cast<zokxMaterial*>(o);
    material->value16 = x;
    material->value17 = y;
    return;
  }
}

void kxUiClump::AttachTo(kxUiObject* target, const char* name, const char* mode, int32_t followOpacity) {
  if (target == nullptr) return;
  PushHeap();
  if (attachment == nullptr) attachment = new kxUiNodeAttachment();
  // An unknown mode follows nothing (the shared attachment would keep the
  // kind it had).
  attachment->follow = nullptr;
  attachment->Attach(this, target, name, mode, kClumpFollowModes, std::size(kClumpFollowModes), followOpacity,
                     &FollowClumpOpacity);
  PopHeap();
  dirty = 1;
}

void kxUiClump::ReleaseChild() {
  PushHeap();
  delete attachment;
  attachment = nullptr;
  PopHeap();
}

void kxUiClump::Ctrl() {
  if (clump == nullptr) return;
  int32_t needUpdate = dirty;
  clump->ClearDirty();
  if (attachment != nullptr) {
    zokxTransformNode* node = attachment->node;
    if (node != nullptr && attachment->follow != nullptr && (dirty != 0 || node->changed != 0))
      if (attachment->follow(this, node->GetWorldMatrix()) == 1) needUpdate = 1;
    if (attachment->opacityEnabled != 0 && node != nullptr) {
      const float opacity = kxUiNodeOpacity(node);
      if (opacity != GetAlpha()) clump->value = opacity;
    }
  }
  if (needUpdate != 0) UpdateTransform();
}

void kxUiClump::Draw() {
  if (clump == nullptr) return;
  kxUiNoteDrawnLettering(*this, clump);
  kxUiDrawTinted(tint, [this] { clump->Draw(); });
}
