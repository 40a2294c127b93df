#include "render/zokxparticleforcefieldlist.h"

#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"

namespace {
constexpr float kTiny = 1.1754944e-38f;
}  // namespace

int32_t zokxParticleForceField::Answer(zokxParticleQuery& query) {
  if (query.kind == zokxParticleQuery::kForceField) return static_cast<zokxParticleForceFieldQuery&>(query).Store(this);
  return zokxParticlePos::Answer(query);
}

bool zokxParticleForceField::GetPosition(zokxVector3& out) const {
  out = worldPosition;
  return true;
}

bool zokxParticleForceField::GetDirection(zokxVector3& out) const {
  out = fieldDirection;
  return true;
}

int32_t zokxParticleForceField::Ctrl(zokxParticleNode*) {
  const int32_t s = GetState();
  if (params_ == nullptr || s == kEnding || s == kDying) return 0;
  zokxMatrix44 m;
  if (object == nullptr) {
    // A frozen field turns with the matrix its object had; its place is
    // the one it had then.
    if (kind == kFrozen)
      m = storedMatrix;
    else
      worldPosition = storedPosition;
  } else {
    const zokxMatrix44& w = ObjectMatrix(object);
    worldPosition = w.GetTranslation();
    if (params_->local == 0) m = w;
  }
  const zokxVector3 own = params != nullptr ? zokxVector3(params->vector[0], params->vector[1], params->vector[2])
                                            : zokxVector3(0.0f, 0.0f, 0.0f);
  if (own.Length() > kTiny) {
    zokxVector3 d;
    zokxVector3::Normalized(own, d);
    if (params_->local == 0) zokxMatrix44::TransformVector(m, d, d);
    fieldDirection = d;
  }
  scale = fieldDirection.Length();
  return 1;
}

void zokxParticleForceField::End() {
  zokxParticleRootManager::GetInstance()->UnregisterForceFields(this, false);
  SetState(kEnding);
}

int32_t zokxParticleForceFieldList::Add(zokxParticleDescriptor& d) {
  if (d.kind == zokxParticleDescriptor::kRefused) return 0;
  PushHeap();
  auto* field = ZOKX_NEW zokxParticleForceField(d.force);
  if (field == nullptr || AddChild(field) == 0) {
    zokxDestroy(field);
    PopHeap();
    return 0;
  }
  field->params = d.params;
  if (d.kind == zokxParticleDescriptor::kVector) {
    field->kind = zokxParticlePos::kFixed;
    field->storedPosition = d.vector;
  } else if (d.kind == zokxParticleDescriptor::kObject) {
    field->kind = zokxParticlePos::kObject;
    field->object = d.object;
  } else {
    field->kind = zokxParticlePos::kMapEntry;
    field->mapEntry = d.mapEntry;
  }
  // Again now that the field knows what it follows.
  field->Attach(this);
  d.node = field;
  PopHeap();
  return 1;
}

void zokxParticleForceFieldList::FreezeAll() {
  for (zokxParticleNode* n = GetFirst(); n != nullptr; n = n->next) static_cast<zokxParticleForceField*>(n)->Freeze();
}
