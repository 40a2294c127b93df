// The positioned skill start of "ME_ENTRY_SKILL_ANY": the event names the
// skill, the record after it places it (a model coordinate, the opponent,
// or a coordinate the object stays attached to), offsets it along the
// fighter's axes and aims it, in a cone around the facing, at a coordinate
// of the opponent or at a live skill object.
//
// The skill request reaches the skill objects of both sides, so inside a
// work step the start is recorded and made at the duel's join; a start that
// fails there arms its event again, as one refused at once stays pending.

#include <cmath>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "cmn/kxgame.h"
#include "model/zokxtransformnode.h"
#include "zokxsystem.h"

namespace {

using kxmotion::Field;

constexpr int32_t kPlaceAtCoord = 55;
constexpr int32_t kPlaceAtEnemy = 56;
constexpr int32_t kPlaceAttached = 275;
constexpr float kPi = 3.14159265358979f;

zokxVector3 Normalized(const zokxVector3& v) {
  const float length = v.Length();
  return length > 0.0f ? zokxVector3(v.x / length, v.y / length, v.z / length) : v;
}

float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Rotates v about the unit axis by `radians` (Rodrigues).
zokxVector3 Rotate(const zokxVector3& v, const zokxVector3& axis, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const zokxVector3 k = Cross(axis, v);
  const float d = Dot(axis, v) * (1.0f - c);
  return zokxVector3(v.x * c + k.x * s + axis.x * d, v.y * c + k.y * s + axis.y * d, v.z * c + k.z * s + axis.z * d);
}

// An angle in radians through the 65,536-step angle unit: rounded to the
// step, halves away from zero.
float RoundToAngleUnits(float radians) {
  const float units = std::round(radians * 10430.378f);
  return units * (2.0f * kPi / 65536.0f);
}

bool IsPlacementKind(int32_t kind) { return kind == kPlaceAtCoord || kind == kPlaceAtEnemy || kind == kPlaceAttached; }

}  // namespace

// The aim of the skill start: d (target - base) when it lies within the
// cone of `coneDegrees` around the unit facing f, f turned toward d to the
// cone's edge when it lies outside but in front, f when d is behind.
zokxVector3 kxAimInCone(const zokxVector3& f, const zokxVector3& d, float coneDegrees) {
  const float length = d.Length();
  if (length <= 0.0f) return f;
  const zokxVector3 u(d.x / length, d.y / length, d.z / length);
  const float cosine = Dot(u, f);
  if (cosine <= 0.0f) return f;
  const float cone = std::round(coneDegrees * 182.04445f) * (2.0f * kPi / 65536.0f);
  const float angle = RoundToAngleUnits(std::acos(cosine > 1.0f ? 1.0f : cosine));
  if (angle <= cone) return d;
  // f + tan(cone) / tan(angle) x (u / cos(angle) - f) lies at the cone's
  // edge in the plane of f and d.
  const float k = std::tan(cone) / std::tan(angle);
  const zokxVector3 toward(u.x / cosine - f.x, u.y / cosine - f.y, u.z / cosine - f.z);
  return zokxVector3(f.x + toward.x * k, f.y + toward.y * k, f.z + toward.z * k);
}

int32_t kxPlayer::OnME_ENTRY_SKILL_ANY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  // What the fighter's own data decides stays pending at once.
  if (next == nullptr || !IsPlacementKind(next->kind)) return 0;
  Field name(event->text);
  if (LookupNamedId(m_skillDefs, FindNameIndex(name.c_str())) < 0) return 0;
  if (DeferMotionEvent(&kxPlayer::OnME_ENTRY_SKILL_ANY, event, next)) return 1;
  return ExecPositionedMotionEvent(event, next);
}

int32_t kxPlayer::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr || next == nullptr || !IsPlacementKind(next->kind)) return 0;
  const kxMotionEventRecord& place = *next;
  Field name(event->text);
  const int32_t skillId = LookupNamedId(m_skillDefs, FindNameIndex(name.c_str()));
  if (skillId < 0) return 0;

  // The base: a model coordinate, or the opponent's transform.
  zokxMatrix44 base;
  zokxVector3 basePoint;
  Field placeText(place.text);
  if (place.kind == kPlaceAtEnemy) {
    const kxPlayer* opponent = GetEnemy();
    if (opponent == nullptr) return 0;
    opponent->ComputeModelMatrix(&base);
    basePoint = opponent->GetPositionRef();
    if (std::strcmp(placeText.c_str(), "SET_FLOOR") == 0) basePoint.z = 0.0f;
  } else {
    const zokxTransformNode* coord = FindCoord(placeText.c_str());
    if (coord == nullptr) return 0;
    base = coord->GetWorldMatrix();
    basePoint = base.GetTranslation();
  }

  // Axes, height along z.
  zokxVector3 forward = GetFacingTarget();
  forward.z = 0.0f;
  zokxVector3 up(0.0f, 0.0f, 1.0f);
  if (forward.Length() <= 0.0f) {
    const zokxVector3 y = base.GetAxisY();
    forward.Set(-y.x, -y.y, -y.z);
    up = base.GetAxisZ();
  }
  forward = Normalized(forward);
  const bool mirrored = GetModelFlip() != 0;
  zokxVector3 side = Cross(up, forward);
  if (mirrored) side.Set(-side.x, -side.y, -side.z);

  zokxVector3 offset = GetSkillOffset();
  if (offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f)
    offset.Set(static_cast<float>(place.a2), static_cast<float>(place.a4), static_cast<float>(place.a3));
  basePoint.x += forward.x * offset.x + side.x * offset.y;
  basePoint.y += forward.y * offset.x + side.y * offset.y;
  basePoint.z += offset.z;

  // Direction: at the opponent's coordinate, else at the named skill
  // object, else by the record's angles.
  bool aimed = false;
  zokxVector3 target;
  Field targetCoord(place.text2);
  if (!targetCoord.Empty()) {
    if (const kxPlayer* opponent = GetEnemy()) {
      if (const zokxTransformNode* coord = opponent->FindCoord(targetCoord.c_str())) {
        target = coord->GetWorldMatrix().GetTranslation();
        aimed = true;
      }
    }
  }
  Field targetObject(place.text3);
  if (!aimed && !targetObject.Empty()) {
    if (kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager) {
      for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next()) {
        if (std::strncmp(o->name, targetObject.c_str(), sizeof o->name) != 0) continue;
        target = o->GetPositionRef();
        aimed = true;
        break;
      }
    }
  }
  zokxVector3 direction;
  if (aimed) {
    zokxVector3 d;
    zokxVector3::Sub(target, d, basePoint);
    direction = kxAimInCone(forward, d, place.value);
  } else if (place.kind == kPlaceAttached) {
    const zokxVector3 y = base.GetAxisY();
    direction.Set(-y.x, -y.y, -y.z);
  } else {
    const float yaw = static_cast<float>(mirrored ? -place.a0 : place.a0) * kPi / 180.0f;
    direction = Rotate(forward, up, yaw);
    const zokxVector3 pitchAxis = Normalized(Cross(up, direction));
    if (pitchAxis.Length() > 0.0f)
      direction = Rotate(direction, pitchAxis, static_cast<float>(place.a1) * kPi / 180.0f);
  }
  direction = Normalized(direction);

  // The request with the acting character's context.
  kxSkillSpawnRequest request(skillId, m_side, basePoint, direction, up);
  request.parentDamage = event->damage;
  Field tag(event->text2);
  request.SetName(tag.c_str());
  request.ownerCharacterId = GetSkillOwnerId();
  const kxPlayerActionManager& actions = GetActionManager();
  request.creatorActionId = actions.GetCurrentId();
  request.creatorActionFrame = actions.GetFrameCounter().wholeFrames;
  request.contextC = actions.GetCurrent().startFrame;
  request.contextE = attackHitLanded[0];
  request.contextF = attackHitLanded[1];
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  request.creationStamp = duel != nullptr ? duel->GetTimerManager().GetFrameCount() : -1;
  request.contextG = -1;
  request.scale = zokxVector3(1.0f, 1.0f, 1.0f);
  kxPlayerActionCommand* action = actions.GetCurrentAction();
  if (IsKindOf<kxPlAct_SpecialMove>(action) != nullptr) {
    request.hasValueA = 1;
    request.valueA = actions.GetCurrentId();
  } else if (kxPlAct_NormalAttack* attack = IsKindOf<kxPlAct_NormalAttack>(action)) {
    request.hasValueD = 1;
    request.valueD = attack->forcedPosture;
  }
  // The owner keeps at most its limit group's count of such objects.
  LimitSkillObjects(request);
  // The fighter hears of the object before its first action starts, so
  // that an actor asking the fighter about it (the follow target) finds it.
  struct Made {
    kxPlayer* self;
    const kxSkillDefinition* definition;
  } made{this, nullptr};
  if (const kxSkillManager* skills = kxGame::Get().owned.skillManager) made.definition = skills->Get(skillId);
  if (made.definition != nullptr) {
    request.onMadeContext = &made;
    request.onMade = [](void* context, int32_t id) {
      const Made& m = *static_cast<const Made*>(context);
      m.self->OnSkillStarted(id, m.definition);
    };
  }
  const int32_t handle = request.Spawn();
  if (handle < 0) return 0;

  m_lastSkillObjectId = handle;
  GetActionManager().NotifyMotionEvent(18, handle);
  OnMotionSkillCreated(handle);
  return 1;
}
