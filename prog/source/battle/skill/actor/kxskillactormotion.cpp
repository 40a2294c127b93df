#include "battle/skill/actor/kxskillactormotion.h"

#include <algorithm>
#include <cmath>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "cmn/kxspheresweep.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace kxSkillMotion {

zokxVector3 UnitOrSelf(const zokxVector3& v) {
  if (v.LengthSquared() <= kLengthThreshold) return v;
  zokxVector3 n = v;
  n.Normalize();
  return n;
}

float QuantisedRadians(float radians) {
  constexpr double kTwoPi = 6.283185307179586;
  const double units = std::round(static_cast<double>(radians) * (65536.0 / kTwoPi));
  return static_cast<float>(units * (kTwoPi / 65536.0));
}

float QuantisedDegreesToRadians(float degrees) {
  return QuantisedRadians(static_cast<float>(static_cast<double>(degrees) * (3.141592653589793 / 180.0)));
}

}  // namespace kxSkillMotion

using kxSkillMotion::Add;
using kxSkillMotion::kLengthThreshold;
using kxSkillMotion::Scale;
using kxSkillMotion::Sub;

namespace {

const kxStageCollisionMeshList* StageObjectZero() {
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  const kxStageObjectList* list = stage != nullptr ? stage->GetObject(0) : nullptr;
  return list != nullptr ? &list->collisions : nullptr;
}

bool IsDegenerateAxis(const zokxVector3& a) {
  return !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.z) || a.LengthSquared() <= kLengthThreshold;
}

}  // namespace

bool kxStageHasObject() { return StageObjectZero() != nullptr; }

float kxStageSweepSphere(kxCollisionHitList* hits, const zokxVector3& start, const zokxVector3& move, float radius,
                         int32_t filter) {
  hits->Clear();
  const kxStageCollisionMeshList* meshes = StageObjectZero();
  if (meshes == nullptr) return -1.0f;
  const kxSweepSphere cast{move, start, radius};
  return filter != 0 ? SweepSphereThroughMeshesMasked(hits, cast, *meshes, filter)
                     : SweepSphereThroughMeshes(hits, cast, *meshes);
}

void kxSkillFloorBounce(zokxVector3* position, zokxVector3* move, const zokxVector3& n, float c, float friction,
                        float restitution) {
  const float d = zokxVector3::Dot(*move, n);
  const zokxVector3 tangential = Scale(Sub(*move, Scale(n, d)), 1.0f - friction);
  const zokxVector3 bounce = Scale(n, -d * restitution);
  *position = Add(Add(*position, Scale(*move, c)), n);
  const float k = bounce.LengthSquared() >= 4.0f ? 0.98f : 0.5f;
  *move = Add(Scale(bounce, k), tangential);
}

void kxSkillRollStep(kxSkillActorServices* services, const zokxVector3& previous, int32_t rolling, bool flat) {
  if (services == nullptr || rolling == 0 || flat) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const zokxVector3 d = Sub(skill->GetPositionRef(), previous);
  if (d.LengthSquared() <= kLengthThreshold) return;
  zokxVector3 dn = d;
  dn.Normalize();
  zokxVector3 a;
  zokxVector3::Cross(zokxVector3(0.0f, 0.0f, 1.0f), a, dn);
  if (a.LengthSquared() <= kLengthThreshold) return;
  zokxMatrix44& m = skill->orientation;
  // The world axis in the object's own frame (the orientation is a rotation:
  // its inverse is its transpose).
  const zokxVector3 local(m.m[0][0] * a.x + m.m[1][0] * a.y + m.m[2][0] * a.z,
                          m.m[0][1] * a.x + m.m[1][1] * a.y + m.m[2][1] * a.z,
                          m.m[0][2] * a.x + m.m[1][2] * a.y + m.m[2][2] * a.z);
  const float degrees = std::clamp(d.Length() * 18.849556f / std::max(skill->worldHitRadius, 1.0f), -180.0f, 180.0f);
  if (!IsDegenerateAxis(local)) {
    zokxMatrix44 r;
    zokxMatrix44::RotationAxis(r, kxSkillMotion::UnitOrSelf(local), degrees * 0.017453292f);
    zokxMatrix44::Multiply(m, m, r);
  }
  if (IsDegenerateAxis(m.GetAxisX()) || IsDegenerateAxis(m.GetAxisY()) || IsDegenerateAxis(m.GetAxisZ())) {
    const zokxVector3 t = m.GetTranslation();
    m.SetIdentity();
    m.SetTranslation(t);
  }
}
