#include "render/zokxparticleemitter.h"

#include <cmath>

#include "animation/zokxeffectinterface.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxtransformnode.h"
#include "render/zokxparticleelm.h"
#include "zokxrandom.h"

namespace {
constexpr float kTiny = 1.1754944e-38f;

zokxParticleRootManager* Manager() { return zokxParticleRootManager::GetInstance(); }

// Milliseconds of an animation time (3000 units a second).
uint32_t Milliseconds(int32_t units) { return static_cast<uint32_t>(static_cast<int64_t>(units) * 1000 / 3000); }

// An angle drawn over a whole turn, brought into (-pi, pi].
float RandomAngle() {
  float a = zokxRandomLcg2Float(zokxParticleEmitter::kTwoPi);
  if (a > zokxParticleEmitter::kPi)
    a -= zokxParticleEmitter::kTwoPi;
  else if (a < -zokxParticleEmitter::kPi)
    a += zokxParticleEmitter::kTwoPi;
  return a;
}

float AxisLength(const zokxMatrix44& m) {
  zokxVector3 x;
  zokxMatrix44::TransformVector(m, x, zokxVector3(1.0f, 0.0f, 0.0f));
  return x.Length();
}

zokxVector3 Vec(const float* f) { return zokxVector3(f[0], f[1], f[2]); }
}  // namespace

zokxParticleEmitter::zokxParticleEmitter() : frameRate(zokxParticleEngineFrameRate()) {
  // The four lists belong to the emitter; they hang beneath it so that
  // draw jobs over them are dropped with it.
  particles.parent = this;
  positions.parent = this;
  resources.parent = this;
  forceFields.parent = this;
  particles.SetState(kAttached);
  positions.SetState(kAttached);
  resources.SetState(kAttached);
  forceFields.SetState(kAttached);
}

zokxParticleEmitter::~zokxParticleEmitter() {
  for (zokxParticleNode* n = forceFields.GetFirst(); n != nullptr; n = n->next)
    Manager()->UnregisterForceFields(static_cast<zokxParticleForceField*>(n), false);
}

int32_t zokxParticleEmitter::Answer(zokxParticleQuery& query) {
  if (query.kind != zokxParticleQuery::kEmitter) return 0;
  return static_cast<zokxParticleEmitterQuery&>(query).Store(this);
}

void zokxParticleEmitter::SetParams(const zokxParticleEmitterParams* p) {
  params = p;
  if (p != nullptr && (p->frameRate & 0x3F) != 0) frameRate = p->frameRate & 0x3F;
}

void zokxParticleEmitter::SetTimingTable(const zokxParticleTimingTable* table) {
  timing = table;
  if (owner == nullptr) return;
  previousTime = currentTime;
  currentTime = Milliseconds(owner->GetFrame());
  if (table == nullptr) return;
  while (keyIndex < static_cast<int32_t>(table->count) &&
         (table->words[keyIndex] & zokxParticleTimingTable::kFrameMask) < currentTime)
    ++keyIndex;
}

void zokxParticleEmitter::SetPattern(int32_t p) {
  pattern = p;
  for (zokxParticleNode* n = particles.GetFirst(); n != nullptr; n = n->next)
    static_cast<zokxParticle*>(n)->SetPattern(p);
}

void zokxParticleEmitter::SetScaleAll(const zokxVector3& v) {
  const float d = v.LengthSquared() - 3.0f;
  if (d * d < 1.1920929e-7f) return;
  keepSourceScale = 0;
  for (zokxParticleNode* n = particles.GetFirst(); n != nullptr; n = n->next)
    static_cast<zokxParticle*>(n)->scaleMultiplier = v;
}

void zokxParticleEmitter::EndParticles() {
  if (zokxParticleIsDeferred())
    particles.KillAll();
  else
    particles.RemoveAll();
}

void zokxParticleEmitter::FollowOwnerTime() {
  zokxParticleRootManager* m = Manager();
  const uint32_t end = Milliseconds(owner->GetEndFrame());
  previousTime = currentTime;
  currentTime = Milliseconds(owner->GetFrame());
  if (currentTime < previousTime) {
    // The animation looped: the table starts over once it was used up.
    if (keyIndex >= static_cast<int32_t>(timing->count)) {
      keyIndex = 0;
      previousTime = 0;
    }
    spawnedAtZero = 0;
  }
  if (keyIndex >= static_cast<int32_t>(timing->count) || currentTime == end) return;
  const uint32_t word = timing->words[keyIndex];
  if (currentTime < (word & zokxParticleTimingTable::kFrameMask)) return;
  if ((word & zokxParticleTimingTable::kStart) != 0) {
    if (persistent == 0) emitting = 1;
  } else if ((word & zokxParticleTimingTable::kStopAndEnd) != 0 && particles.GetFirst() != nullptr) {
    if (persistent == 0) emitting = 0;
    m->killFlag = 1;
    EndParticles();
    m->killFlag = 0;
  } else if (persistent == 0) {
    emitting = 0;
  }
  ++keyIndex;
}

int32_t zokxParticleEmitter::Ctrl(zokxParticleNode*) {
  zokxParticleRootManager* m = Manager();
  const float savedScale = m->timeScale;
  float scale = 1.0f;
  if (timing != nullptr && owner != nullptr) {
    scale = owner->GetSpeed() * rateMultiplier;
    if (publishSpeed != 0) m->timeScale = scale;
    FollowOwnerTime();
  }
  if (paused != 0) {
    m->timeScale = savedScale;
    return 1;
  }
  positions.Ctrl(nullptr);
  ++framesSinceStart;
  if (params != nullptr) {
    bool moved = currentTime != previousTime;
    // A still owner emits once, at its time 0.
    if (!moved && currentTime == 0 && spawnedAtZero == 0) {
      moved = true;
      spawnedAtZero = 1;
    }
    if (moved) {
      const int32_t sources = positions.GetChildCount();
      if (sources >= 1 && emitting != 0 && stopped == 0) {
        uint32_t count;
        if (params->emissionMode == 1) {
          count = static_cast<uint32_t>(params->emissionRate);
          if (persistent == 0) emitting = 0;
        } else {
          remainder += params->emissionRate / static_cast<float>(zokxParticleEngineFrameRate()) * scale;
          count = remainder > 0.0f ? static_cast<uint32_t>(remainder) : 0u;
        }
        if (count != 0) {
          remainder -= static_cast<float>(count);
          Emit(count, sources);
        }
      }
      if (params->emitterLife != -1 && static_cast<int64_t>(params->emitterLife) < framesSinceStart) Stop();
    }
  }
  if (forceFields.GetFirst() != nullptr) {
    forceFields.Ctrl(&particles);
    if (forceFields.GetFirst() != nullptr) m->RegisterForceFields(&forceFields, 1);
  }
  if (particles.GetFirst() != nullptr) particles.Ctrl(&positions);
  if (forceFields.GetFirst() != nullptr) m->ClearForceFields(1);
  m->timeScale = savedScale;
  return stopped != 0 && particles.GetChildCount() == 0 ? 0 : 1;
}

void zokxParticleEmitter::Emit(uint32_t count, int32_t sources) {
  if (resources.GetFirst() == nullptr || params == nullptr) return;
  const int32_t resourceCount = resources.GetChildCount();
  const zokxParticleResourceRecord* first = resources.GetRecord(0);
  const zokxParticleEmitterParams& q = *params;
  for (uint32_t i = 0; i < count; ++i) {
    const zokxParticleResourceRecord* record = first;
    if (resourceCount > 1) record = resources.GetRecord(zokxRandomLcg2() % resourceCount);
    const float base = static_cast<float>(q.particleLife);
    const int32_t lifeFrames = static_cast<int32_t>(base * zokxRandomLcg2Float(q.lifeRandom) + base);
    if (record == nullptr || lifeFrames <= 0) continue;
    zokxParticle* p = zokxParticle::Create(*record);
    if (p == nullptr) continue;
    if (particles.AddChild(p) == 0) {
      zokxDestroy(p);
      continue;
    }
    p->followMode = q.followMode;
    p->SetLife(static_cast<uint32_t>(lifeFrames), q.fadeIn, q.fadeOut);
    p->scopeMask = q.scope;
    p->frameRate = frameRate;
    p->SetPattern(pattern);
    p->forceResponse = zokxRandomLcg2Float(q.forceRandom) + q.forceBase;

    float radius = q.emissionRadius;
    switch (q.shape) {
      case 0: SpawnAround(p, 0.01f, 0.01f, sources); break;
      case 1:
        if (radius < kTiny) radius = 1.0f;
        SpawnAround(p, radius, 0.0f, sources);
        break;
      case 2:
        if (radius < kTiny) radius = 1.0f;
        SpawnAround(p, radius, radius, sources);
        break;
      case 3:
      case 4:
      case 5:
        if (sources > 1)
          SpawnAlong(p, radius, sources, q.shape - 3);
        else
          SpawnAround(p, radius, radius, sources);
        break;
      default: break;  // not placed
    }

    if (q.rotationMode == 1) {
      zokxVector3 r;
      r.x = RandomAngle();
      r.y = RandomAngle();
      r.z = RandomAngle();
      p->SetRotation(r);
    } else if (q.rotationMode == 2) {
      p->alignToMotion = 1;
    } else if (q.rotationMode == 3) {
      p->alignToMotion = 1;
      p->SetRotation(zokxVector3(0.0f, RandomAngle(), 0.0f));
    }
    SetupKeys(p);
  }
}

void zokxParticleEmitter::SpawnAround(zokxParticle* p, float radius, float radius2, int32_t sources) {
  int32_t s = 0;
  if (sources > 1) s = zokxRandomLcg2() % sources;
  zokxParticlePos* source = positions.GetSource(s);
  if (source == nullptr) return;
  zokxVector3 dir = source->params != nullptr ? Vec(source->params->vector) : zokxVector3();
  if (dir.LengthSquared() < kTiny) dir.Set(0.0f, 0.0f, 1.0f);

  zokxVector3 base = source->storedPosition;
  float m = 1.0f;
  zokxMatrix44 M;
  const bool hasObject = source->object != nullptr;
  const bool translationOnly = source->params != nullptr && source->params->words[1] != 0;
  if (hasObject) {
    M = zokxParticlePos::ObjectMatrix(source->object);
    base = M.GetTranslation();
    if (!translationOnly) {
      if (keepSourceScale == 0 && M.GetAxisX().LengthSquared() >= 1.1920929e-7f &&
          M.GetAxisY().LengthSquared() >= 1.1920929e-7f && M.GetAxisZ().LengthSquared() >= 1.1920929e-7f)
        M.NormalizeAxes();
      zokxMatrix44::TransformVector(M, dir, dir);
      if (dir.LengthSquared() != 0.0f) dir.Normalize();
    }
    m = AxisLength(M);
  }

  const float a = zokxRandomLcg2Range(-kPi, kPi);
  const float b = zokxRandomLcg2Range(-kPi, kPi);
  const float v = zokxRandomLcg2Float(params->innerRadiusRatio);
  const float r = zokxRandomLcg2Range((1.0f - v) * radius * m, m * radius);
  zokxMatrix44 rot;
  if (radius2 == 0.0f)
    zokxMatrix44::RotationZ(rot, a);
  else
    zokxMatrix44::RotationYZX(rot, 0.0f, a, b);
  zokxVector3 offset;
  zokxMatrix44::TransformVector(rot, offset, zokxVector3(r, 0.0f, 0.0f));
  if (hasObject && !translationOnly) zokxMatrix44::TransformVector(M, offset, offset);
  zokxVector3 position;
  zokxVector3::Add(base, position, offset);

  if ((params->flags & zokxParticleEmitterParams::kFlagSpreadAlongMovement) != 0 &&
      source->currentMotion.LengthSquared() > kTiny && source->previousMotion.LengthSquared() > kTiny) {
    // Somewhere along the source's last movement.
    const float t = zokxRandomLcg2Float(1.0f);
    zokxVector3 cur, prev, w;
    zokxVector3::Normalized(source->currentMotion, cur);
    zokxVector3::Normalized(source->previousMotion, prev);
    zokxVector3::Lerp(cur, w, prev, t * 0.5f + 0.5f);
    w.Normalize();
    zokxVector3::Scale(w, w, t * source->currentMotion.Length());
    zokxVector3::Sub(w, w, source->currentMotion);
    zokxVector3::Add(position, position, w);
    zokxVector3::Add(base, base, w);
  }
  p->position = position;
  p->spawnScale = m;
  p->sourceIndex = s;
  if (params->directionMode == 3) {
    zokxVector3 d;
    zokxVector3::Normalized(dir, d);
    SetVelocity(p, position, base, &d);
  } else {
    SetVelocity(p, position, base, nullptr);
  }
}

void zokxParticleEmitter::SpawnAlong(zokxParticle* p, float radius, int32_t sources, int32_t lineMode) {
  int32_t n = sources;
  if (positions.excludedCount != sources) n = sources - positions.excludedCount;
  if (n <= 0) n = sources;
  const int32_t c = zokxRandomLcg2() % n;
  zokxParticleNode* a = nullptr;
  if (c == 0) {
    a = positions.GetFirst();
  } else {
    int32_t counted = 0;
    for (zokxParticleNode* s = positions.GetFirst(); s != nullptr; s = s->next) {
      if (s->IsExcluded() != 0) continue;
      if (counted == c) {
        a = s;
        break;
      }
      ++counted;
    }
  }
  zokxParticleNode* b = a != nullptr ? a->next : nullptr;
  if (a == nullptr || b == nullptr) {
    b = positions.GetTail();
    a = b != nullptr ? b->previous : nullptr;
  }
  auto* A = static_cast<zokxParticlePos*>(a);
  auto* B = static_cast<zokxParticlePos*>(b);
  if (A == nullptr || B == nullptr || a == &positions) return;

  float e = 1.0f;
  if (A->object != nullptr) e = AxisLength(zokxParticlePos::ObjectMatrix(A->object));
  const zokxVector3 aPos = A->Position();
  const zokxVector3 bPos = B->Position();
  zokxVector3 seg;
  zokxVector3::Sub(bPos, seg, aPos);
  if (!(seg.Length() > kTiny)) seg.Set(0.0f, -1.0f, 0.0f);
  zokxVector3 dirn;
  zokxVector3::Normalized(seg, dirn);
  zokxVector3 pos;
  zokxVector3::Scale(dirn, pos, seg.Length() * zokxRandomLcg2Float(1.0f));
  zokxVector3::Add(aPos, pos, pos);

  const float g = zokxRandomLcg2Range(-kPi, kPi);
  const float h = zokxRandomLcg2Range(-kPi, kPi);
  const float v = zokxRandomLcg2Float(params->innerRadiusRatio);
  zokxMatrix44 rz, rx;
  zokxMatrix44::RotationZ(rz, g);
  zokxMatrix44::RotationX(rx, h);
  zokxVector3 offset;
  zokxMatrix44::TransformVector(rz, offset, zokxVector3(1.0f, 0.0f, 0.0f));
  zokxMatrix44::TransformVector(rx, offset, offset);
  zokxVector3::Scale(offset, offset, zokxRandomLcg2Range((1.0f - v) * radius * e, e * radius));
  zokxVector3::Add(pos, pos, offset);
  p->position = pos;
  p->spawnScale = e;
  p->sourceIndex = c;

  zokxVector3 base, dir;
  const zokxVector3* dirOrNone = &dir;
  if (lineMode == 0) {
    base = (zokxRandomLcg2() & 1) != 0 ? aPos : bPos;
    zokxVector3::Sub(pos, dir, base);
    if (dir.Length() > 3.526483e-38f)
      dir.Normalize();
    else
      dirOrNone = nullptr;
  } else if (lineMode == 1) {
    base = aPos;
    dir = dirn;
  } else {
    base = bPos;
    zokxVector3::Negate(dirn, dir);
  }
  SetVelocity(p, pos, base, dirOrNone);
}

void zokxParticleEmitter::SetVelocity(zokxParticle* p, const zokxVector3& position, const zokxVector3& base,
                                      const zokxVector3* dir) {
  const zokxParticleEmitterParams& q = *params;
  zokxVector3 v;
  auto addDirection = [&]() {
    if (dir == nullptr) return;
    if (v.Length() > kTiny) v.Normalize();
    zokxVector3::Add(v, v, *dir);
  };
  switch (q.directionMode) {
    case 0:
      zokxVector3::Sub(position, v, base);
      addDirection();
      break;
    case 1:
      zokxVector3::Sub(base, v, position);
      addDirection();
      break;
    case 2: {
      const float z = zokxRandomLcg2Range(-1.0f, 1.0f);
      const float y = zokxRandomLcg2Range(-1.0f, 1.0f);
      const float x = zokxRandomLcg2Range(-1.0f, 1.0f);
      v.Set(x, y, z);
      addDirection();
      break;
    }
    case 3: {
      const float alpha = std::fabs(q.spreadAngle[1] * q.spreadRandom[1] + q.spreadAngle[1]);
      const float beta = std::fabs(q.spreadAngle[0] * q.spreadRandom[0] + q.spreadAngle[0]);
      const float bz = zokxRandomLcg2Range(-alpha, alpha);
      const float cx = zokxRandomLcg2Range(-beta, beta);
      zokxMatrix44 r;
      zokxMatrix44::RotationYXZ(r, 0.0f, cx, bz);
      zokxMatrix44::TransformVector(r, v, zokxVector3(0.0f, 1.0f, 0.0f));
      if (dir != nullptr && dir->LengthSquared() != 0.0f) {
        // The rotation whose y axis is the direction.
        zokxVector3 d;
        zokxVector3::Normalized(*dir, d);
        const float g = std::sqrt(d.y * d.y + d.z * d.z);
        zokxVector3 xa, za;
        if (g != 0.0f) {
          xa.Set(g, -d.x * d.y / g, -d.x * d.z / g);
          za.Set(0.0f, -d.z / g, d.y / g);
        } else {
          xa.Set(0.0f, -d.x, 0.0f);
          d.Set(d.x, 0.0f, 0.0f);
          za.Set(0.0f, 0.0f, 1.0f);
        }
        const zokxMatrix44 D = zokxMatrix44::FromColumns(xa, d, za, zokxVector3());
        zokxMatrix44::TransformVector(D, v, v);
      }
      break;
    }
    default: break;
  }
  if (v.Length() > kTiny) v.Normalize();
  zokxVector3::Scale(v, p->velocity, p->spawnScale * (q.speed * zokxRandomLcg2Float(q.speedRandom) + q.speed));
}

void zokxParticleEmitter::SetupKeys(zokxParticle* p) {
  const zokxParticleEmitterParams& q = *params;
  const zokxVector3 variation = Vec(q.scaleRandom);
  zokxVector3 r;
  if ((q.flags & zokxParticleEmitterParams::kFlagRandomScalePerAxis) == 0) {
    const float u = std::fabs(zokxRandomLcg2Float(1.0f));
    zokxVector3::Scale(variation, r, u);
  } else {
    r.z = std::fabs(zokxRandomLcg2Float(variation.z));
    r.y = std::fabs(zokxRandomLcg2Float(variation.y));
    r.x = std::fabs(zokxRandomLcg2Float(variation.x));
  }
  const zokxVector3 grow(1.0f + r.x, 1.0f + r.y, 1.0f + r.z);
  zokxVector3 k1, k2, k3;
  zokxVector3::Multiply(Vec(q.scaleKey1), k1, grow);
  zokxVector3::Multiply(Vec(q.scaleKey2), k2, grow);
  zokxVector3::Multiply(Vec(q.scaleKey3), k3, grow);
  p->SetScaleKeys(k1, k2, k3, q.scaleMiddle);
  auto color = [](const float* c) { return zokxVector4(c[0], c[1], c[2], c[3]); };
  p->SetColorKeys(color(q.colorKey1), color(q.colorKey2), color(q.colorKey3), q.colorMiddle);
  p->currentScale = k1;
}

void zokxParticleEmitter::Stop() {
  positions.FreezeAll();
  forceFields.FreezeAll();
  if (persistent == 0) emitting = 0;
  if (params != nullptr && (params->flags & zokxParticleEmitterParams::kFlagStopEndsParticles) != 0) EndParticles();
  owner = nullptr;
  stopped = 1;
}

void zokxParticleEmitter::End() {
  zokxParticleRootManager* m = Manager();
  for (zokxParticleNode* n = forceFields.GetFirst(); n != nullptr; n = n->next)
    m->UnregisterForceFields(static_cast<zokxParticleForceField*>(n), true);
  zokxParticleNodeList* lists[] = {&positions, &resources, &forceFields, &particles};
  for (zokxParticleNodeList* l : lists) {
    l->RemoveAll();
    l->End();
  }
  SetState(kEnding);
}

void zokxParticleEmitter::Kill() {
  if (!zokxParticleIsDeferred()) return;
  zokxParticleNodeList* lists[] = {&positions, &resources, &forceFields, &particles};
  for (zokxParticleNodeList* l : lists) l->KillAll();
}

int32_t zokxParticleEmitter::Draw() {
  if (hidden == 0) particles.Draw();
  return 1;
}

void zokxParticleEmitter::ReleaseEmitter() {
  Stop();
  particles.RemoveAll();
  particles.End();
  owner = nullptr;
  timing = nullptr;
}
