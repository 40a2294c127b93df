#include "battle/skill/kxskillactorservices.h"

#include <algorithm>
#include <cmath>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxspheresweep.h"
#include "math/kxcollisionpolygon.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zokxsystem.h"

namespace {

constexpr float kThreshold = kxSkillActorServices::kLengthThreshold;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  zokxVector3 out;
  return zokxVector3::Cross(a, out, b);
}
bool IsZero(const zokxVector3& v) { return v.LengthSquared() <= kThreshold; }
zokxVector3 Unit(const zokxVector3& v) {
  zokxVector3 n = v;
  n.Normalize();
  return n;
}
zokxVector3 RotatedAbout(const zokxVector3& v, const zokxVector3& axis, float radians) {
  zokxMatrix44 r;
  zokxMatrix44::RotationAxis(r, axis, radians);
  zokxVector3 out;
  return zokxMatrix44::TransformVector(r, out, v);
}

const kxStagePartList* StageParts() {
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  const kxStageObjectList* list = stage != nullptr ? stage->GetObject(0) : nullptr;
  return list != nullptr ? &list->collisions : nullptr;
}

// The position of the object registered under `id` in the world-object or
// weak-point registries (the game's registries of positioned objects).
bool FindPositioned(int32_t id, zokxVector3* out) {
  kxGameObject* found = kxGameObjectRegistry::Get()->Find(static_cast<uint32_t>(id));
  const kxGameActor* actor = dynamic_cast<const kxGameActor*>(found);
  if (actor == nullptr || dynamic_cast<const kxCharacterBase*>(actor) != nullptr) return false;
  *out = actor->GetPositionRef();
  return true;
}

}  // namespace

int32_t kxSkillQuantisedAngleUnits(const zokxVector3& a, const zokxVector3& b) {
  const float c = std::clamp(zokxVector3::Dot(a, b), -1.0f, 1.0f);
  const double theta = std::acos(static_cast<double>(c));
  return static_cast<int32_t>(theta * kxSkillActorServices::kUnitsPerRadian + 0.5);
}

const kxSkillActionDef* kxSkillActorServices::GetActionDef() const { return skill_->GetActionDef(-1); }

float kxSkillActorServices::GetActorParam(int32_t index) const {
  const kxSkillActionDef* action = GetActionDef();
  if (action == nullptr || index < 0 || index >= kSkillActorParamCount) return 0.0f;
  return action->actorParams[index];
}

kxSkillActionTimer& kxSkillActorServices::GetFrameCounter() const { return skill_->timer; }

float kxSkillActorServices::GetGeneralValue(const char* name) const { return skill_->GetGeneralValue(name); }

const kxSkillDefinition* kxSkillActorServices::GetDefinition() const { return skill_->GetSkillRecord(); }

kxSkillDamageEntry kxSkillActorServices::GetDamageEntry(int32_t index) const {
  const kxSkillActionDef* action = GetActionDef();
  if (action != nullptr) {
    auto it = action->damages.find(index);
    if (it != action->damages.end()) return it->second;
  }
  return kxSkillDamageEntry();
}

float kxSkillActorServices::GetSpeedRate() const { return skill_->GetOwnerSpeedRate(); }

void kxSkillActorServices::SetPosition(const zokxVector3& position) {
  const kxSkillActor* actor = skill_->GetActor();
  if (actor == nullptr || actor->positionWritesAllowed != 0) skill_->SetPosition(position);
}

void kxSkillActorServices::RequestAction(int32_t id) { skill_->RequestAction(id); }

void kxSkillActorServices::AttackCharacter(kxCharacterBase* character, const zokxVector3& position, int32_t flag) {
  // Only fighters take a skill's hit.
  skill_->AttackCharacterAt(dynamic_cast<kxPlayer*>(character), position, flag);
}

void kxSkillActorServices::NotifyReturned() {
  skill_->lastHitActionId = -1;
  skill_->lastHit = kxDamageInfo();
  skill_->FireReturned();
}

void kxSkillActorServices::StopAllHits() { skill_->ResetCollisions(); }

void kxSkillActorServices::StopCharacterHit() { skill_->ResetCharacterCollision(); }

void kxSkillActorServices::PlayModelAnimation(zokxChunkAnm* anm) {
  const kxSkillActionDef* action = GetActionDef();
  skill_->visuals.SetModelAnimation(anm, action != nullptr ? action->useStageTexture : 0, 1);
}

void kxSkillActorServices::Vanish() {
  StopAllHits();
  skill_->RequestRemoval(0.0f);
}

void kxSkillActorServices::SetAngles(float pitch, float yaw, float roll) { skill_->SetRotation(pitch, yaw, roll); }

float kxSkillActorServices::AddRandomRoll(float range) {
  if (kxCharacterBase* owner = skill_->GetOwner()) skill_->roll += owner->RandSigned(range);
  return skill_->roll;
}

void kxSkillActorServices::SetBoxHit(const zokxVector3& halfExtents, const zokxVector3& offset) {
  skill_->boxHalfExtents = halfExtents;
  skill_->collisionOffset = offset;
  skill_->SetupCharacterCollision(kxSkillCollision::kBox, kxSkillCollision::kCharacter, skill_->side, false);
}

float kxSkillActorServices::GetFrameFactor() const {
  float s = GetSpeedRate();
  if (kxGame::IsEvenDuelFrame() || !kxGame::IsDrawRate60()) {
    const zokxSystem* system = zokxSystem::Get();
    const uint32_t rate = system != nullptr ? system->GetFrameRate() : 30;
    if (rate > 0) s *= 30.0f / static_cast<float>(rate);
  }
  return s;
}

bool kxSkillActorServices::HomingTurn(float viewAngle, float yawRate, float pitchRate) {
  zokxVector3& v = skill_->velocity;
  const zokxVector3 d = Sub(targetPoint_, skill_->GetPositionRef());
  if (IsZero(d) || IsZero(v)) return false;
  const zokxVector3 dn = Unit(d);
  const zokxVector3 vn = Unit(v);
  const float c = std::clamp(zokxVector3::Dot(vn, dn), -1.0f, 1.0f);
  if (static_cast<float>(kxSkillQuantisedAngleUnits(vn, dn)) * kDegreesPerUnit > viewAngle * 0.5f) return false;
  zokxVector3 dh(dn.x, dn.y, 0.0f);
  zokxVector3 vh(vn.x, vn.y, 0.0f);
  if (IsZero(dh) || IsZero(vh)) return false;
  dh = Unit(dh);
  vh = Unit(vh);
  const float s = GetFrameFactor();
  const float phi = static_cast<float>(kxSkillQuantisedAngleUnits(vh, dh)) * kRadiansPerUnit;
  const float yawStep = std::min(yawRate * kRateScale, phi) * s;
  zokxVector3 yawAxis(0.0f, 0.0f, 1.0f);
  if (c > -1.0f) {
    const zokxVector3 axis = Cross(vh, dh);
    if (!IsZero(axis)) yawAxis = Unit(axis);
  }
  zokxVector3 w = RotatedAbout(vn, yawAxis, yawStep);
  if (pitchRate > 0.0f) {
    const zokxVector3 u = Unit(RotatedAbout(vn, yawAxis, phi));
    const float psi = static_cast<float>(kxSkillQuantisedAngleUnits(u, dn)) * kRadiansPerUnit;
    const float pitchStep = std::min(pitchRate * kRateScale, psi) * s;
    zokxVector3 pitchAxis = Cross(w, zokxVector3(0.0f, 0.0f, 1.0f));
    if (u.z > dn.z) pitchAxis = Scale(pitchAxis, -1.0f);
    if (!IsZero(pitchAxis)) w = RotatedAbout(w, Unit(pitchAxis), pitchStep);
  }
  v = Scale(w, v.Length());
  return true;
}

bool kxSkillActorServices::Steer(float viewAngle, float rateX, float rateY, float rateZ) {
  zokxVector3& v = skill_->velocity;
  const zokxVector3 d = Sub(targetPoint_, skill_->GetPositionRef());
  if (IsZero(d) || IsZero(v)) return false;
  const zokxVector3 dn = Unit(d);
  if (static_cast<float>(kxSkillQuantisedAngleUnits(Unit(v), dn)) * kDegreesPerUnit > viewAngle * 0.5f) return false;
  const float g = v.Length();
  const float s = GetFrameFactor();
  v.x += dn.x * g * rateX * s;
  v.y += dn.y * g * rateY * s;
  v.z += dn.z * g * rateZ * s;
  if (!IsZero(v)) v = Scale(Unit(v), g);
  return true;
}

void kxSkillActorServices::Bank(const zokxVector3& turnVector) {
  const float m = GetActorParam(kSkillParamBankRollMax);
  const float k = GetActorParam(kSkillParamBankStrong);
  const float p = GetActorParam(kSkillParamBankSpring);
  float& roll = skill_->roll;
  if (k != 0.0f && roll > -m && roll < m && !IsZero(turnVector)) {
    float q = zokxVector3::Dot(Unit(turnVector), skill_->orientation.GetAxisX());
    if (q * q < kBankDeadZone) q = 0.0f;
    if (q > 0.0f) roll = std::min(roll + k, m);
    if (q < 0.0f) roll = std::max(roll - k, -m);
  }
  if (p != 0.0f) roll = (1.0f - p) * roll;
}

void kxSkillActorServices::OrientToVelocity(bool horizontal) {
  zokxVector3 v = skill_->velocity;
  if (horizontal) v.z = 0.0f;
  const zokxVector3 back = Scale(v, -1.0f);
  if (IsZero(back)) return;
  const zokxVector3 y = Unit(back);
  zokxVector3 x = Cross(y, zokxVector3(0.0f, 0.0f, 1.0f));
  if (IsZero(x)) return;
  x = Unit(x);
  const zokxVector3 z = Cross(x, y);
  skill_->orientation = zokxMatrix44::FromColumns(x, y, z, zokxVector3());
}

void kxSkillActorServices::OrientToDirection(const zokxVector3& direction) {
  const zokxVector3 back = Scale(direction, -1.0f);
  if (IsZero(back)) return;
  const zokxVector3 y = Unit(back);
  zokxMatrix44& m = skill_->orientation;
  zokxVector3 x = Cross(y, m.GetAxisZ());
  zokxVector3 z;
  if (!IsZero(x)) {
    x = Unit(x);
    z = Unit(Cross(x, y));
  } else {
    z = Cross(m.GetAxisX(), y);
    if (IsZero(z)) return;
    z = Unit(z);
    x = Unit(Cross(y, z));
  }
  m = zokxMatrix44::FromColumns(x, y, z, zokxVector3());
}

void kxSkillActorServices::OrientAlongVelocity(bool horizontal) {
  zokxVector3 v = skill_->velocity;
  if (horizontal) v.z = 0.0f;
  OrientToDirection(v);
}

bool kxSkillActorServices::UpdateTargetPoint(int32_t kind, const zokxVector3& offset) {
  zokxVector3 base;
  if (kind == 0) {
    if (skill_->targetId == -1) return false;
    kxCharacterBase* chara = nullptr;
    if (kxCharacterManager* characters = kxGame::Get().owned.characterManager)
      chara = dynamic_cast<kxCharacterBase*>(characters->Find(static_cast<uint32_t>(skill_->targetId)));
    const bool atCoord = chara != nullptr && !skill_->targetCoordName.empty() &&
                         chara->GetCoordPosition(&base, skill_->targetCoordName.c_str());
    if (!atCoord && !FindPositioned(skill_->targetId, &base)) return false;
  } else if (kind == 1 || kind == 2) {
    kxCharacterBase* chara = kind == 1 ? static_cast<kxCharacterBase*>(skill_->GetEnemyPlayer()) : skill_->GetOwner();
    if (chara == nullptr) return false;
    base = chara->GetPositionRef();
    base.z += chara->GetBodyHeight() * 0.5f;
  } else {
    return false;
  }
  if (const kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    kxDuelManager::Vec3 axis;
    if (duel->GetDuelAxis(&axis) != 0) {
      const float sign = skill_->side == 1 ? 1.0f : -1.0f;
      // y is x turned by +90 degrees about the up axis.
      base.x += sign * (offset.x * axis.x + offset.y * -axis.y);
      base.y += sign * (offset.x * axis.y + offset.y * axis.x);
      base.z += offset.z;
    }
  }
  targetPoint_ = base;
  return true;
}

bool kxSkillActorServices::SweepSphere(zokxVector3* outMove, kxSkillSweepHit* outHit, const kxSkillSweepSphere& sphere,
                                       int32_t filter) {
  const kxStagePartList* parts = StageParts();
  if (parts == nullptr) return false;
  bool result = false;
  zokxVector3 move = sphere.move;
  for (int32_t pass = 0; pass < kSweepPasses; ++pass) {
    kxCollisionHitList hits;
    hits.Clear();
    const kxSweepSphere cast{move, sphere.start, sphere.radius};
    const float t = filter != 0 ? SweepSphereThroughMeshesMasked(&hits, cast, *parts, filter)
                                : SweepSphereThroughMeshes(&hits, cast, *parts);
    if (t < 0.0f) break;
    if (hits.count <= 0 || !kxCollisionHitList::Holds(hits.entries[0])) continue;
    const kxCollisionHitPoint& first = hits.entries[0];
    zokxVector3 normal(0.0f, 0.0f, 1.0f);
    uint32_t attributes[2] = {0, 0};
    if (first.triangle != nullptr) {
      normal = first.triangle->normal;
      attributes[0] = first.triangle->attribute[0];
      attributes[1] = first.triangle->attribute[1];
    }
    const zokxVector3 rest = Scale(move, 1.0f - first.time);
    const float d = zokxVector3::Dot(normal, rest);
    if (d < 0.0f) move = Add(move, Scale(normal, 1.0f - d));
    if (outHit != nullptr) {
      outHit->point = first.point;
      outHit->normal = normal;
      outHit->attributes[0] = attributes[0];
      outHit->attributes[1] = attributes[1];
    }
    result = true;
  }
  if (outMove != nullptr) *outMove = move;
  return result;
}

bool kxSkillActorServices::ProbeGround(kxCollisionHitList* outHits) {
  const kxStagePartList* parts = StageParts();
  if (parts == nullptr) return false;
  const float speed = skill_->velocity.Length();
  const zokxVector3& p = skill_->GetPositionRef();
  const kxSweepSphere cast{zokxVector3(0.0f, 0.0f, -(kProbeDepth + speed)), zokxVector3(p.x, p.y, p.z + speed),
                           skill_->worldHitRadius};
  kxCollisionHitList hits;
  hits.Clear();
  if (SweepSphereThroughMeshes(&hits, cast, *parts) < 0.0f) return false;
  if (outHits != nullptr) *outHits = hits;
  return true;
}
