// The fighter's common effects (dust, landing and fall effects of the
// character effect table) and the landing's lettering; effects on the floor
// under a coordinate or bone; the points and frame hooks the effects use;
// and the named skill objects that follow the model.

#include "battle/kxsituationfinish.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxspheresweep.h"
#include "effects/zokxparticlerootmanager.h"
#include "math/kxcollisionpolygon.h"
#include "model/zokxtransformnode.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "zokxsystem.h"

namespace {

// Character effect ids of common effects 0-6.
constexpr int32_t kCommonEffectIds[7] = {43, 46, 44, 45, 49, 48, 49};
constexpr int32_t kCommonLandingLight = 3;
constexpr int32_t kCommonLandingHeavy = 4;
// A landing faster than this (down is negative) counts as heavy.
constexpr float kHeavyLandingSpeed = -42.0f;
constexpr uint32_t kLandingLettering = 6;

void PlayLettering(uint32_t kind, const zokxVector3& p) {
  kxUiSoundEffectParam placement;
  placement.position[0] = p.x;
  placement.position[1] = p.y;
  placement.position[2] = p.z;
  placement.scale = 1.0f;
  kxUiSoundEffectManager::Spawn(kind, placement);
}

}  // namespace

int32_t kxPlayer::GetCommonEffectId(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(sizeof(kCommonEffectIds) / sizeof(kCommonEffectIds[0]))
             ? kCommonEffectIds[index]
             : -1;
}

void kxPlayer::PlayLandingEffect(bool heavy) {
  const bool hard = heavy || (GetGroundState() == kLanded && GetVerticalSpeed() < kHeavyLandingSpeed);
  const zokxVector3& p = GetPositionRef();
  GetEffects()->PlayAt(GetCommonEffectId(hard ? kCommonLandingHeavy : kCommonLandingLight), nullptr, p, 0, -1);
  PlayLettering(kLandingLettering, p);
}

// ---- Effects on the floor ----

namespace {

// Floors of this material take no effects.
constexpr uint32_t kFloorMaterialMask = 0xF0F0F0;
constexpr uint32_t kNoEffectMaterial = 0xE000E0;
constexpr float kFloorReach = 50.0f;
// The floor effects' contact: the first contact of this attribute within
// this reach above and below.
constexpr uint32_t kFloorAttribute = 0x20000000;
constexpr float kFloorAttributeReach = 1000.0f;
constexpr int32_t kCastGroupMask = 1;
constexpr int32_t kSpineEffect = 40;
constexpr int32_t kCommonDust = 0;
constexpr int32_t kCommonFall = 2;
constexpr uint32_t kFallLettering = 5;
// KeepPointInFront: the least distance ahead, the lift over the neck and
// the least height.
constexpr float kFrontDistance = 20.0f;
constexpr float kNeckLift = 20.0f;
constexpr float kLeastHeight = 30.0f;
// The animation clock runs in 1/3000 s.
constexpr uint32_t kAnmTicksPerSecond = 3000;
constexpr float kFeetEffectSpeed = 10.0f;

zokxVector3 Scaled(const zokxVector3& v, float s) { return zokxVector3(v.x * s, v.y * s, v.z * s); }
zokxVector3 Plus(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }

// The way the fighter faces, as a unit vector (zero while it has none).
zokxVector3 Forward(const kxPlayer& p) {
  const zokxVector3& f = p.GetFacingShown();
  const float length = f.Length();
  return length > 0.0f ? Scaled(f, 1.0f / length) : f;
}

// The animation's frame count at the engine's frame rate.
int32_t AnmFrameCount(const kxPlayer& p) {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? static_cast<uint32_t>(system->GetFrameRate()) : 0u;
  const uint32_t ticksPerFrame = rate > 0 ? kAnmTicksPerSecond / rate : 0u;
  return ticksPerFrame > 0 ? static_cast<int32_t>(p.GetCurrentAnmTime() / ticksPerFrame) : 0;
}

}  // namespace

// The first stage contact on the segment `reach` above to `reach` below the
// point along the up axis; false without one or on a no-effect floor.
static bool FindEffectFloor(kxPlayer& p, const zokxVector3& point, float reach, zokxVector3* out) {
  const zokxVector3& up = p.GetUp();
  const zokxVector3 from = Plus(point, Scaled(up, reach));
  kxStageHitList hits;
  if (p.CastStage(&hits, kxSweepSphere{Scaled(up, -2.0f * reach), from, 0.0f}, kCastGroupMask) < 0.0f) return false;
  for (const kxCollisionHitPoint& hit : hits.entries) {
    if (!kxCollisionHitList::Holds(hit)) break;
    if (hit.triangle == nullptr) continue;
    if ((hit.triangle->attribute[0] & kFloorMaterialMask) == kNoEffectMaterial) return false;
    *out = hit.point;
    return true;
  }
  return false;
}

int32_t kxPlayer::PlayEffectOnFloorAt(int32_t effect, const zokxVector3& point, const zokxVector3& direction) {
  zokxVector3 floor;
  if (!FindEffectFloor(*this, point, kFloorReach, &floor)) return -1;
  return GetEffects()->PlayDirected(effect, nullptr, floor, GetUp(), &direction, -1);
}

int32_t kxPlayer::PlayEffectOnFloorAtCoord(int32_t effect, const char* coord, const zokxVector3& direction) {
  zokxVector3 point;
  if (!GetCoordPosition(&point, coord)) return -1;
  return PlayEffectOnFloorAt(effect, point, direction);
}

void kxPlayer::PlayGroundEffect(int32_t kind, const char* coordName) {
  const int32_t effect = GetCommonEffectId(kind);
  if (effect < 0 || coordName == nullptr) return;
  PlayEffectOnFloorAtCoord(effect, coordName, Forward(*this));
}

int32_t kxPlayer::PlayEffectOnFloorAtBone(int32_t effect, const char* bone, const zokxVector3& direction) {
  zokxVector3 point;
  if (GetModelPosition(&point, bone) == 0) return -1;
  return PlayEffectOnFloorAt(effect, point, direction);
}

int32_t kxPlayer::PlayFootstepDust(int32_t* latch, const char* bone, float reach) {
  if (latch == nullptr) return -1;
  zokxVector3 point, floor;
  // The bone is a coordinate of the model, named in full.
  if (!GetClumpPosition(&point, bone) || !FindEffectFloor(*this, point, reach, &floor)) {
    *latch = 0;
    return -1;
  }
  if (*latch != 0) return -1;
  *latch = 1;
  if (m_footstepSound != 0) PlayFloorSound();
  zokxVector3 forward = Forward(*this);
  return GetEffects()->PlayDirected(GetCommonEffectId(kCommonDust), nullptr, floor, GetUp(), &forward, -1);
}

void kxPlayer::PlayFootstepsDust(float reach) {
  const char* code = GetCharaCodeWithColour();
  const zokxString base = zokxString(code != nullptr ? code : "") + "t0 ";
  PlayFootstepDust(&m_footLatch[0], (base + "l foot").c_str(), reach);
  PlayFootstepDust(&m_footLatch[1], (base + "r foot").c_str(), reach);
}

float kxPlayer::PlayFeetEffect(int32_t step, int32_t count) {
  (void)step, (void)count;
  zokxVector3 forward = Forward(*this);
  int32_t played = 0;
  if (PlayEffectOnFloorAtBone(GetCommonEffectId(kCommonDust), "l foot", forward) != -1) ++played;
  if (PlayEffectOnFloorAtBone(GetCommonEffectId(kCommonDust), "r foot", forward) != -1) ++played;
  return static_cast<float>(played);
}

void kxPlayer::PlayFallEffect() {
  const zokxVector3& p = GetPositionRef();
  if (const zokxTransformNode* trall = FindCoord("trall")) {
    zokxVector3 at = p;
    if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) {
      zokxVector3 centre = at;
      stages->GetCenter(&centre);
      at.z = centre.z;
    }
    zokxMatrix44 m = trall->GetWorldMatrix();
    m.SetTranslation(at.x, at.y, at.z);
    kxEffectRequest request;
    request.SetMatrix(m);
    GetEffects()->Play(GetCommonEffectId(kCommonFall), nullptr, request);
  }
  PlayLettering(kFallLettering, p);
}

// ---- Wall and guard effects ----

namespace {

constexpr int32_t kWallEffect = 50;
constexpr float kWallEffectLeastMove = 0.1f;
constexpr uint32_t kWallEffectExcluded = 8;
constexpr int32_t kWallEffectFade = 10;
constexpr float kGuardEffectAhead = 30.0f;

}  // namespace

int32_t kxPlayer::PlayWallEffect(int32_t effect) {
  zokxVector3 pelvis;
  if (!GetCoordPosition(&pelvis, "pelvis")) return -1;
  const kxStageContact& wall = GetGroundContact();
  const zokxVector3& n = wall.normal;
  // The pelvis taken along the normal onto the wall's plane.
  const float d = (pelvis.x - wall.point.x) * n.x + (pelvis.y - wall.point.y) * n.y + (pelvis.z - wall.point.z) * n.z;
  const zokxVector3 at(pelvis.x - d * n.x, pelvis.y - d * n.y, pelvis.z - d * n.z);
  kxEffectRequest request;
  request.SetMatrix(zokxMatrix44::FromColumns(zokxVector3(-n.y, n.x, 0.0f), zokxVector3(-n.x, -n.y, 0.0f),
                                              zokxVector3(0.0f, 0.0f, 1.0f), at));
  return GetEffects()->Play(effect, "DISP", request);
}

void kxPlayer::CheckWallEffect(const zokxVector3& displacement) {
  if (kxSituationFinish::Get().IsActive()) return;
  if (!(displacement.Length() > kWallEffectLeastMove)) return;
  const uint32_t attribute = static_cast<uint32_t>(GetGroundContact().attribute);
  if ((attribute & kFloorMaterialMask) != kNoEffectMaterial || (attribute & kWallEffectExcluded) != 0) return;
  kxCharacterEffect* effects = GetEffects();
  if (effects->IsPlaying("DISP")) return;
  effects->StopByName("DISP", kWallEffectFade);
  PlayWallEffect(kWallEffect);
}

void kxPlayer::UpdateGuardEffect() {
  kxCharacterEffect* effects = GetEffects();
  if (!effects->IsPlaying("GUARD")) return;
  zokxVector3 spine;
  const zokxTransformNode* trall = FindCoord("trall");
  if (trall == nullptr || !GetCoordPosition(&spine, "spine1")) return;
  zokxMatrix44 m = trall->GetWorldMatrix();
  const zokxVector3 at = Plus(spine, Scaled(Forward(*this), kGuardEffectAhead));
  m.SetTranslation(at.x, at.y, at.z);
  effects->SetMatrix("GUARD", m);
}

int32_t kxPlayer::PlaySpineEffect() {
  zokxVector3 point;
  if (!GetCoordPosition(&point, "spine")) return -1;
  zokxVector3 forward = Forward(*this);
  if (!(forward.Length() > 0.0f)) forward.Set(1.0f, 0.0f, 0.0f);
  return GetEffects()->PlayDirected(kSpineEffect, nullptr, point, GetUp(), &forward, -1);
}

// The point moved onto the first floor contact above or below it, if any;
// the effect placed plainly there or oriented to the up axis.
static int32_t PlayFloorEffectAtPoint(kxPlayer& p, zokxVector3 point, int32_t effect, int32_t plain) {
  zokxVector3 contact;
  if (p.CastForAttribute(point, p.GetUp(), kFloorAttribute, kFloorAttributeReach, kFloorAttributeReach, &contact) != 0)
    point = contact;
  if (plain != 0) return p.GetEffects()->PlayAt(effect, nullptr, point, 0, -1);
  return p.GetEffects()->PlayDirected(effect, nullptr, point, p.GetUp(), nullptr, -1);
}

int32_t kxPlayer::PlayFloorEffectAtCoord(const char* coord, int32_t effect, int32_t plain) {
  zokxVector3 point;
  if (GetModelPosition(&point, coord) == 0) return -1;
  return PlayFloorEffectAtPoint(*this, point, effect, plain);
}

int32_t kxPlayer::PlayFloorEffectAtRoot(int32_t effect, int32_t plain) {
  zokxVector3 point;
  if (!GetCoordPosition(&point, "t0")) return -1;
  return PlayFloorEffectAtPoint(*this, point, effect, plain);
}

int32_t kxPlayer::PlayRootDust0() {
  RefreshGroundInfo();
  return PlayFloorEffectAtRoot(GetCommonEffectId(5), 0);
}

int32_t kxPlayer::PlayRootDust1() {
  RefreshGroundInfo();
  return PlayFloorEffectAtRoot(GetCommonEffectId(6), 0);
}

int32_t kxPlayer::PlayRootDust2() {
  RefreshGroundInfo();
  return PlayFloorEffectAtRoot(GetCommonEffectId(1), 0);
}

// ---- Points, frame hooks and the model's effects ----

void kxPlayer::KeepPointInFront(zokxVector3* out, const zokxVector3& target) const {
  if (out == nullptr) return;
  zokxVector3 forward = Forward(*this);
  const zokxVector3& p = GetPositionRef();
  zokxVector3 point = target;
  const float ahead = (point.x - p.x) * forward.x + (point.y - p.y) * forward.y + (point.z - p.z) * forward.z;
  if (ahead < kFrontDistance) point = Plus(point, Scaled(forward, kFrontDistance - ahead));
  zokxVector3 neck;
  const float limit = GetCoordPosition(&neck, "neck") ? neck.z + kNeckLift : GetBodyHeight();
  if (limit < point.z)
    point.z = limit;
  else if (point.z < kLeastHeight)
    point.z = kLeastHeight;
  *out = point;
}

void kxPlayer::CallEvery20thFrame() {
  const int32_t count = AnmFrameCount(*this);
  if (count % 20 == 1) OnEvery20thAnmFrame(count / 20, count % 20);
}

float kxPlayer::CallFeetEffectEvery3rdFrame() {
  const float moved = GetMovement().displacement.Length();
  const int32_t count = AnmFrameCount(*this);
  if (moved > kFeetEffectSpeed && count % 3 == 0) return PlayFeetEffect(count / 3, count);
  return moved;
}

void kxPlayer::SetModelEffectsPaused(bool paused) {
  kxGameObjDraw* model = GetModel();
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  if (model == nullptr || roots == nullptr) return;
  const int32_t handle = model->GetMainPlayer().particleHandle;
  if (handle > 0) roots->SetRootPaused(handle, paused ? 1 : 0);
}

// ---- Named skill objects ----

// The named skill objects of the fighter's shown slot show or hide
// themselves; every named object takes the hidden flag.
static void SetNamedSkillsShown(kxPlayer& p, bool shown) {
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr) return;
  const int32_t shownSkill = kxPlayer::LookupNamedId(p.GetSkillTable(), 0);
  for (int32_t i = 0; i < kxPlayer::kNamedEffectCount; ++i) {
    const int32_t id = p.GetNamedEffect(i).skillObjectId;
    kxGameObjectSkill* object = id >= 0 ? objects->FindSkill(static_cast<uint32_t>(id)) : nullptr;
    if (object == nullptr) continue;
    if (object->skillIndex == shownSkill) {
      if (shown)
        object->Show();
      else
        object->Hide();
    }
    object->visible = shown ? 1 : 0;
  }
}

void kxPlayer::ShowNamedSkills() { SetNamedSkillsShown(*this, true); }

void kxPlayer::HideNamedSkills() { SetNamedSkillsShown(*this, false); }

void kxPlayer::UpdateNamedSkills() {
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  for (kxNamedEffect& record : m_namedEffects) {
    if (record.skillObjectId < 0) continue;
    kxGameObjectSkill* object =
        objects != nullptr ? objects->FindSkill(static_cast<uint32_t>(record.skillObjectId)) : nullptr;
    if (object == nullptr) {
      record.skillObjectId = -1;
      continue;
    }
    const zokxTransformNode* first = FindCoord(record.coord.c_str());
    zokxMatrix44 m;
    if (record.kind == 1) {
      m.SetIdentity();
      const zokxVector3& p = GetPositionRef();
      m.SetTranslation(p.x, p.y, p.z);
    } else if (record.kind == 2) {
      const zokxTransformNode* second = FindCoord(record.secondCoord.c_str());
      if (first == nullptr || second == nullptr) continue;
      m = second->GetWorldMatrix();
      const zokxVector3 at = first->GetWorldMatrix().GetTranslation();
      m.SetTranslation(at.x, at.y, at.z);
    } else {
      if (first == nullptr) continue;
      m = first->GetWorldMatrix();
    }
    object->SetTransform(m);
  }
}
