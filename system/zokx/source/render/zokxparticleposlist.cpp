#include "render/zokxparticleposlist.h"

#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"

namespace {
constexpr float kTiny = 1.1754944e-38f;
}  // namespace

const zokxMatrix44& zokxParticlePos::ObjectMatrix(zokxTransformNode* object) {
  object->UpdateWorldChain();
  return object->GetWorldMatrix();
}

int32_t zokxParticlePos::Answer(zokxParticleQuery& query) {
  if (query.kind != zokxParticleQuery::kPosition) return 0;
  return static_cast<zokxParticlePositionQuery&>(query).Store(this);
}

int32_t zokxParticlePos::Attach(zokxParticleNode*) {
  SetState(kAttached);
  currentMotion = zokxVector3();
  previousMotion = zokxVector3();
  GetPosition(lastPosition);
  speedRatio = 0.0f;
  Ctrl(nullptr);
  return 1;
}

bool zokxParticlePos::GetPosition(zokxVector3& out) const {
  if (object != nullptr) storedPosition = ObjectMatrix(object).GetTranslation();
  out = storedPosition;
  return true;
}

bool zokxParticlePos::GetDirection(zokxVector3& out) const {
  out = direction;
  return true;
}

int32_t zokxParticlePos::IsExcluded() const { return params != nullptr && params->words[0] != 0 ? 1 : 0; }

int32_t zokxParticlePos::Ctrl(zokxParticleNode*) {
  zokxVector3 here;
  GetPosition(here);
  zokxVector3 there;
  if (next != nullptr && IsExcluded() == 0 && next->GetPosition(there)) {
    zokxVector3::Sub(there, direction, here);
    if (direction.Length() > kTiny) direction.Normalize();
  }
  const float before = currentMotion.Length();
  previousMotion = currentMotion;
  zokxVector3::Sub(here, currentMotion, lastPosition);
  lastPosition = here;
  const float now = currentMotion.Length();
  if (before != 0.0f && now != 0.0f) {
    float r = now / before;
    if (r > 1.0f) r = 1.0f;
    speedRatio = speedRatio * 0.5f + r * r * 0.5f;
    if (speedRatio < kTiny) speedRatio = 0.0f;
  }
  return 1;
}

void zokxParticlePos::Freeze() {
  if (object == nullptr) return;
  storedMatrix = ObjectMatrix(object);
  storedPosition = storedMatrix.GetTranslation();
  object = nullptr;
  kind = kFrozen;
}

int32_t zokxParticlePosList::Add(zokxParticleDescriptor& d) {
  if (d.kind == zokxParticleDescriptor::kNone) return 0;
  PushHeap();
  auto* source = ZOKX_NEW zokxParticlePos();
  // The source's kind and object are set before it joins the list, so that
  // its first update already sees them.
  if (source != nullptr) {
    source->params = d.params;
    if (d.kind == zokxParticleDescriptor::kVector) {
      source->kind = zokxParticlePos::kFixed;
      source->storedPosition = d.vector;
    } else if (d.kind == zokxParticleDescriptor::kObject) {
      source->kind = zokxParticlePos::kObject;
      source->object = d.object;
    } else {
      source->kind = zokxParticlePos::kMapEntry;
      source->mapEntry = d.mapEntry;
    }
  }
  if (source == nullptr || AddChild(source) == 0) {
    zokxDestroy(source);
    PopHeap();
    return 0;
  }
  d.node = source;
  if (source->IsExcluded() != 0) ++excludedCount;
  PopHeap();
  return 1;
}

zokxParticlePos* zokxParticlePosList::GetSource(int32_t index) const {
  zokxParticleNode* n = GetFirst();
  for (int32_t i = 0; i < index && n != nullptr; ++i) n = n->next;
  return static_cast<zokxParticlePos*>(n);
}

void zokxParticlePosList::FreezeAll() {
  for (zokxParticleNode* n = GetFirst(); n != nullptr; n = n->next) static_cast<zokxParticlePos*>(n)->Freeze();
}
