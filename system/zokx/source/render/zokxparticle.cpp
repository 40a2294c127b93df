#include "render/zokxparticle.h"

#include <cmath>

#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkbillboard.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "render/zokxparticleforcefieldcache.h"
#include "render/zokxparticleforcefieldlist.h"
#include "render/zokxparticleposlist.h"
#include "render/zokxparticleresourcelist.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
constexpr float kTiny = 1.1754944e-38f;
constexpr float kPi = 3.14159265358979323846f;

zokxParticleRootManager* Manager() { return zokxParticleRootManager::GetInstance(); }

// An angle brought into [-pi, pi) on a grid of 2^20 steps a turn.
float WrapAngle(float angle) {
  const auto steps = static_cast<int64_t>((angle + kPi) * 1048576.0f / (2.0f * kPi));
  return static_cast<float>(steps & 0xFFFFF) * (2.0f * kPi) / 1048576.0f - kPi;
}

void AddScaled(zokxVector3& to, const zokxVector3& v, float k) {
  to.x += v.x * k;
  to.y += v.y * k;
  to.z += v.z * k;
}
}  // namespace

zokxParticle::zokxParticle() = default;

zokxParticle::~zokxParticle() {
  // The driver goes with the particle when it has not run yet.
  if (driverId <= 0) return;
  zokxParticleRootManager* m = Manager();
  zokxParticleNode* driver = m->FindById(driverId);
  if (driver == nullptr) return;
  if (kind == kModel) static_cast<zokxParticleClumpNode*>(driver)->Forget();
  if (kind == kAnimation) static_cast<zokxParticleAnmNode*>(driver)->Forget();
  m->RemoveChild(driver);
}

zokxParticle* zokxParticle::Create(const zokxParticleResourceRecord& resource) {
  void* res = resource.resource;
  uint32_t kind = resource.kind;
  if (kind == 6 && res != nullptr) {
    // Not loaded when the particle chunk was: resolved once its document
    // has loaded.
    auto* entry = static_cast<zokxChunkMapEntry*>(res);
    zokxChunk* chunk = entry->GetChunk();
    const zokxChunkType* type = entry->GetType();
    res = chunk;
    if (chunk != nullptr) {
      if (type == &zokxChunkTypeBillboard)
        kind = 5;
      else if (type == &zokxChunkTypeAnm)
        kind = 2;
      else if (type == &zokxChunkTypeClump)
        kind = 1;
    }
  }
  if (res == nullptr || kind == 6) return nullptr;
  auto* p = ZOKX_NEW zokxParticle();
  if (p == nullptr) return nullptr;
  zokxParticleNode* driver = nullptr;
  switch (kind) {
    case 1:
      if (p->MakeModel(static_cast<zokxChunkClump*>(res))) driver = ZOKX_NEW zokxParticleClumpNode(p);
      break;
    case 2:
      if (p->MakeAnimation(static_cast<zokxChunkAnm*>(res))) driver = ZOKX_NEW zokxParticleAnmNode(p);
      break;
    case 3:
    case 4: p->MakeTextureBillboard(static_cast<zokxChunkTexture*>(res), resource.value, kind == 4 ? 1 : 0); break;
    case 5: p->MakeBillboard(static_cast<zokxChunkBillboard*>(res)); break;
    default: break;  // an empty element: it dies at its first update
  }
  if (driver != nullptr) {
    int32_t id = -1;
    if (Manager()->AddChild(driver, &id) != 0)
      p->driverId = id;
    else
      zokxDestroy(driver);
  }
  return p;
}

int32_t zokxParticle::Answer(zokxParticleQuery& query) {
  if (query.kind != zokxParticleQuery::kParticle) return 0;
  query.node = this;
  return 1;
}

void zokxParticle::ApplyForceFields(const zokxParticleForceFieldCache* cache) {
  if (cache == nullptr) return;
  for (int32_t i = 0; i < cache->GetCount(); ++i) {
    const zokxParticleForceField* f = cache->Get(i);
    const zokxParticleForceParams* b = f != nullptr ? f->GetParams() : nullptr;
    if (b == nullptr) continue;
    zokxVector3 d;
    zokxVector3::Sub(position, d, f->worldPosition);
    const float dist = d.Length();
    const float range = f->GetRange();
    if (!(dist < range) && b->rangeFlag != 0) continue;
    const float s = b->strength * b->strengthRatio + b->strength;
    float w = 1.0f;
    if (b->rangeFlag != 0 && std::fabs(range) > kTiny) {
      if (b->falloff == 1)
        w = 1.0f - dist / range;
      else if (b->falloff == 2)
        w = dist / range;
    }
    const float k = w * s * forceResponse * stepFactor * timeScale;
    const zokxVector3 fieldVector(b->vector[0], b->vector[1], b->vector[2]);
    switch (b->kind) {
      case 0: {  // swirl about the field's direction
        zokxVector3 axis = f->fieldDirection;
        if (!(axis.LengthSquared() > kTiny)) break;
        axis.Normalize();
        const float angle = std::fabs(f->scale) > kTiny ? k / f->scale : k;
        zokxMatrix44 r;
        zokxMatrix44::RotationAxis(r, axis, angle);
        zokxVector3 turned;
        zokxMatrix44::TransformVector(r, turned, d);
        zokxVector3 target;
        zokxVector3::Add(f->worldPosition, target, turned);
        zokxVector3::Sub(target, target, position);
        zokxVector3::Add(displacement, displacement, target);
        break;
      }
      case 1: {  // speed
        const float v = s * forceResponse * stepFactor * timeScale;
        speedFactor += v;
        if (v < 0.0f && speedFactor < 0.0f) speedFactor = 0.0f;
        break;
      }
      case 2: {  // attract
        zokxVector3 v;
        zokxVector3::Sub(f->worldPosition, v, position);
        if (v.Length() > kTiny) {
          v.Normalize();
          AddScaled(velocity, v, k);
        }
        break;
      }
      case 3:  // push at once
        AddScaled(position, f->fieldDirection, k);
        break;
      case 4:  // spin
        AddScaled(rotation, fieldVector, k);
        rotationDirty = 1;
        break;
      case 5:  // grow
        AddScaled(scaleFactor, fieldVector, k);
        break;
      case 6:  // wind
        AddScaled(velocity, f->fieldDirection, k);
        break;
      default: break;
    }
  }
}

void zokxParticle::Follow(const zokxParticlePosList* sources, int32_t mode) {
  const zokxParticlePos* source = sources != nullptr ? sources->GetSource(sourceIndex) : nullptr;
  if (source == nullptr) return;
  if (mode == 1) {
    if (age != 0.0f && source->currentMotion.Length() > kTiny)
      zokxVector3::Add(position, position, source->currentMotion);
  } else if (age == 0.0f) {
    AddScaled(secondVelocity, source->currentMotion, source->speedRatio);
  }
}

int32_t zokxParticle::Ctrl(zokxParticleNode* argument) {
  const auto* sources = static_cast<const zokxParticlePosList*>(argument);
  zokxParticleRootManager* m = Manager();
  stepFactor = static_cast<float>(frameRate) / static_cast<float>(zokxParticleEngineFrameRate());
  timeScale = m->timeScale;
  const zokxVector3 before = position;

  if ((scopeMask & 0x1) != 0) ApplyForceFields(m->GetForceFieldCache(0x1));
  if ((scopeMask & 0x100) != 0) ApplyForceFields(m->GetForceFieldCache(0x100));
  if ((scopeMask & 0x10000) != 0) ApplyForceFields(m->GetForceFieldCache(0x10000));

  const float k = timeScale * speedFactor * stepFactor;
  AddScaled(position, velocity, k);
  AddScaled(position, displacement, speedFactor);
  AddScaled(position, secondVelocity, k);

  if (alignToMotion != 0) {
    zokxVector3 moved;
    zokxVector3::Sub(position, moved, before);
    if (moved.Length() > kTiny) zokxVector3::Normalized(moved, motionDirection);
  }
  if (followMode == 1)
    Follow(sources, 1);
  else if (followMode == 2)
    Follow(sources, 0);

  if (kind != kTexture && kind != kTextureB) {
    zokxMatrix44 M;
    zokxMatrix44::Translation(M, position);
    if (alignToMotion != 0 && motionDirection.Length() > kTiny) {
      // Turned so that its y axis points against its motion.
      zokxVector3 y, up, a, b, x;
      zokxVector3::Negate(motionDirection, y);
      if (y.x == 0.0f && y.y == 0.0f)
        up.Set(0.0f, 1.0f, 0.0f);
      else
        up.Set(0.0f, 0.0f, 1.0f);
      zokxVector3::Cross(y, a, up);
      zokxVector3::Cross(a, b, y);
      zokxVector3::Cross(y, x, b);
      int32_t normalised = 0;
      for (zokxVector3* v : {&x, &y, &b}) {
        if (v->LengthSquared() > kTiny) {
          v->Normalize();
          ++normalised;
        }
      }
      if (normalised == 3) {
        zokxMatrix44 r;
        zokxMatrix44::FromAxes(r, x, y, b);
        zokxMatrix44::Multiply(M, M, r);
      }
    }
    if (rotationDirty != 0) {
      rotation.Set(WrapAngle(rotation.x), WrapAngle(rotation.y), WrapAngle(rotation.z));
      zokxMatrix44::RotationZYX(rotationMatrix, rotation.z, rotation.y, rotation.x);
      rotationDirty = 0;
    }
    zokxMatrix44::Multiply(M, M, rotationMatrix);
    const zokxVector3 s(scaleFactor.x * currentScale.x * spawnScale, scaleFactor.y * currentScale.y * spawnScale,
                        scaleFactor.z * currentScale.z * spawnScale);
    if (s.x > kTiny && s.y > kTiny && s.z > kTiny) {
      zokxMatrix44::ScaleLocal(M, s, M);
      visible = 1;
    } else {
      visible = 0;
    }
    world = M;
  }
  const int32_t result = Update(visible);
  displacement = zokxVector3();
  stepFactor = 1.0f;
  return result;
}

int32_t zokxParticleList::AfterJob() {
  zokxParticleRootManager::GetInstance()->FlushBillboards();
  return 1;
}

int32_t zokxParticleAnmNode::Ctrl(zokxParticleNode*) {
  zokxAnm* anm = element_ != nullptr ? element_->GetAnm() : nullptr;
  if (anm == nullptr) return 0;
  if ((zokxParticleRootManager::GetInstance()->transformSwitch & zokxParticleRootManager::kElementTransform) != 0) {
    zokxMatrix44 m;
    zokxMatrix44::ScaleLocal(m, element_->scaleMultiplier, element_->world);
    anm->SetRootTransform(m);
  }
  anm->Apply();
  anm->ApplyToClumps();
  anm->ResetDynamics(0);
  return 0;
}

int32_t zokxParticleClumpNode::Ctrl(zokxParticleNode*) {
  zokxClump* clump = element_ != nullptr ? element_->GetClump() : nullptr;
  if (clump == nullptr) return 0;
  clump->UpdateMatrices();
  clump->FinishFrame();
  return 0;
}
