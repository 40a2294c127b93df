#include "battle/skill/kxskilleventdispatcher.h"

#include <cstdlib>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxeffectmanager.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"

namespace {

constexpr float kLengthThreshold = 1.1920929e-7f;
// One 30-Hz frame in seconds, as the frame condition scales its argument.
constexpr float kThirtiethSecond = 0.033333335f;
constexpr float kCloseToTargetDistance = 80.0f;
constexpr float kOwnerSightDistance = 200.0f;
constexpr float kMoveStopSpeed = 1.0f;
// The camera shake of the shake command: 15 frames at 30 Hz in time units
// of 3000 per second, its decay and amplitude.
constexpr uint32_t kShakeDuration = 1500;
constexpr float kShakeDecay = 0.95f;
constexpr float kShakeAmplitude = 10.0f;
// Shot types the effect placement reads.
constexpr int32_t kShotTypeEnemyFoot = 3;
constexpr int32_t kShotTypeHit = 5;
// Effect ids with a meaning of their own: a child skill, and the effect a
// broken object does not play.
constexpr int32_t kEffectChildSkill = 5;
constexpr int32_t kEffectSkippedWhenBroken = 20;
// Skills with an exception: placed at the contact point; caught on either
// side.
constexpr uint32_t kLetteringAtContact = 0x76ff703bu;
constexpr uint32_t kCatchedOnEitherSide = 0xab88870cu;
// Skills that a fighter's attack shapes do not count as body touches for.
constexpr uint32_t kNoAttackShapeTouch[] = {0x77d5cad4u, 0x7314d763u, 0x038bac19u};

// Surface attribute bits of world contacts.
constexpr uint32_t Bit(int n) { return 1u << n; }
constexpr uint32_t kSurfacePlayerWall = Bit(0);
constexpr uint32_t kSurfaceSolid = Bit(1);
constexpr uint32_t kSurfaceWallA = Bit(16);
constexpr uint32_t kSurfaceFloor = Bit(29);
constexpr uint32_t kSurfaceWallB = Bit(30);
constexpr uint32_t kSurfaceRoof = Bit(31);

constexpr int32_t kKindCharacter = 1, kKindSkill = 2, kKindWorld = 3;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
bool IsZero(const zokxVector3& v) { return v.LengthSquared() <= kLengthThreshold; }
zokxVector3 Normalised(zokxVector3 v) {
  if (!IsZero(v)) v.Normalize();
  return v;
}

int32_t TextAsInt(const kxSkillName& text) { return static_cast<int32_t>(std::strtol(text.text, nullptr, 10)); }

uint32_t SurfaceAttributes(const kxGameObjectSkill& skill) {
  return static_cast<uint32_t>(skill.eventArgs.contactFlags & 0xffffffffu);
}

bool IsWorldContact(const kxGameObjectSkill& skill) { return skill.eventArgs.contactKind == kKindWorld; }

int32_t EntryCount(const kxSkillActionDef& action) {
  const size_t stored = action.events.size();
  return static_cast<int32_t>(action.eventCount < stored ? action.eventCount : stored);
}

// P moved by the offsets along the three axes (each normalised unless zero).
zokxVector3 OffsetAlong(zokxVector3 p, const zokxVector3 axes[3], const zokxVector3& offset) {
  const float values[3] = {offset.x, offset.y, offset.z};
  for (int32_t i = 0; i < 3; ++i)
    if (values[i] != 0.0f) p = Add(p, Scale(Normalised(axes[i]), values[i]));
  return p;
}

}  // namespace

struct kxSkillEventDispatcher::Tables {
  Condition frame[kTriggerCount] = {};
  Condition worldAndFriend[kTriggerCount] = {};
  Condition defaultHit[kTriggerCount] = {};
  Condition hitResult[kTriggerCount] = {};
};

const kxSkillEventDispatcher::Tables& kxSkillEventDispatcher::GetTables() {
  static const Tables tables = [] {
    Tables t;
    t.frame[kFrameElapsed] = &kxSkillEventDispatcher::FrameElapsed;
    t.frame[kAnimationEnd] = &kxSkillEventDispatcher::AnimationEnd;
    t.frame[kHitCharacterFinal] = &kxSkillEventDispatcher::HitCharacterFinal;
    t.frame[kCloseToTarget] = &kxSkillEventDispatcher::CloseToTarget;
    t.frame[kCloseToTargetHorizontal] = &kxSkillEventDispatcher::CloseToTargetHorizontal;
    t.frame[kOutOfOwnerSight] = &kxSkillEventDispatcher::OutOfOwnerSight;
    t.frame[kMoveStop] = &kxSkillEventDispatcher::MoveStop;
    t.worldAndFriend[kHitWorldWall] = &kxSkillEventDispatcher::HitWorldWall;
    t.worldAndFriend[kHitWorldPlayerWall] = &kxSkillEventDispatcher::HitWorldPlayerWall;
    t.worldAndFriend[kHitWorldFloor] = &kxSkillEventDispatcher::HitWorldFloor;
    t.worldAndFriend[kHitWorldRoof] = &kxSkillEventDispatcher::HitWorldRoof;
    t.worldAndFriend[kHitSkillFriend] = &kxSkillEventDispatcher::HitSkillFriend;
    t.defaultHit[kHitCharacterDefault] = &kxSkillEventDispatcher::HitCharacterDefault;
    t.defaultHit[kHitWorldDefault] = &kxSkillEventDispatcher::HitWorldDefault;
    t.defaultHit[kHitSkillDefault] = &kxSkillEventDispatcher::HitSkillDefault;
    t.hitResult[kHitCharacterGuard] = &kxSkillEventDispatcher::HitCharacterGuard;
    t.hitResult[kHitCharacterJustGuard] = &kxSkillEventDispatcher::HitCharacterJustGuard;
    t.hitResult[kHitCharacterSucceed] = &kxSkillEventDispatcher::HitCharacterSucceed;
    return t;
  }();
  return tables;
}

bool kxSkillEventDispatcher::Begin(kxGameObjectSkill& skill, int32_t mode) {
  characterOnce_ = worldOnce_ = skillOnce_ = 0;
  mode_ = mode;
  action_ = skill.GetActionDef(-1);
  return action_ != nullptr;
}

void kxSkillEventDispatcher::Dispatch(kxGameObjectSkill& skill, int32_t mode) {
  if (!Begin(skill, mode)) return;
  const Tables& tables = GetTables();
  const Condition* walk[2] = {nullptr, nullptr};
  if (mode == kModeFrame) {
    walk[0] = tables.frame;
  } else if (mode == kModeContact) {
    walk[0] = tables.worldAndFriend;
    walk[1] = tables.defaultHit;
  } else if (mode == kModeHitResult) {
    walk[0] = tables.hitResult;
  }
  const kxSkillActionDef& action = *action_;
  const int32_t count = EntryCount(action);
  for (const Condition* table : walk) {
    if (table == nullptr) continue;
    for (int32_t i = 0; i < count; ++i) {
      if (skill.removalRequested != 0) return;
      const kxSkillEventEntry& entry = action.events[static_cast<size_t>(i)];
      if (entry.type < 0 || entry.type >= kTriggerCount) continue;
      const Condition condition = table[entry.type];
      if (condition != nullptr && (this->*condition)(skill, entry)) Execute(skill, entry);
    }
  }
  HitPointStep(skill);
}

void kxSkillEventDispatcher::HitPointStep(kxGameObjectSkill& skill) {
  if (skill.hitPoints > 0 || action_ == nullptr) return;
  // Broken in this frame by the enemy fighter's attack or its Stand's: the
  // object turns to its broken action instead of its hit-point event.
  if (skill.broken != 0 && skill.breakKind == 1) {
    if (const kxPlayer* enemy = skill.GetEnemyPlayer()) {
      const kxPlayer* stand = enemy->GetStand();
      if (skill.breakerId == static_cast<int32_t>(enemy->GetObjectId()) ||
          (stand != nullptr && skill.breakerId == static_cast<int32_t>(stand->GetObjectId()))) {
        skill.RequestAction(kBrokenAction);
        return;
      }
    }
  }
  const int32_t count = EntryCount(*action_);
  for (int32_t i = 0; i < count && skill.removalRequested == 0; ++i) {
    const kxSkillEventEntry& entry = action_->events[static_cast<size_t>(i)];
    if (entry.type != kHitPoint) continue;
    Execute(skill, entry);
    return;
  }
}

int32_t kxSkillEventDispatcher::Scan(kxGameObjectSkill& skill, int32_t type) {
  if (!Begin(skill, kModeNone)) return 0;
  const kxSkillActionDef& action = *action_;
  const int32_t count = EntryCount(action);
  int32_t executed = 0;
  for (int32_t i = 0; i < count && skill.removalRequested == 0; ++i) {
    const kxSkillEventEntry& entry = action.events[static_cast<size_t>(i)];
    if (entry.type != type) continue;
    Execute(skill, entry);
    ++executed;
  }
  return executed;
}

void kxSkillEventDispatcher::FireActCommands(kxGameObjectSkill& skill) {
  const int32_t phase = skill.eventArgs.phase;
  if (phase < 0 || phase > 9) {
    Begin(skill, kModeNone);
    return;
  }
  Scan(skill, kActCommand1 + phase);
}

void kxSkillEventDispatcher::FireStartGhha(kxGameObjectSkill& skill) {
  if (!Begin(skill, kModeNone)) return;
  if (Scan(skill, kStartGhha) > 0) return;
  // No entry for it: the object ends with its particles.
  kxSkillEventEntry fallback;
  fallback.type = kStartGhha;
  fallback.command = kCommandKill;
  Execute(skill, fallback);
  skill.visuals.KillParticles();
}

void kxSkillEventDispatcher::Execute(kxGameObjectSkill& skill, const kxSkillEventEntry& entry) {
  const int32_t effects = entry.effectCount < 0                        ? 0
                          : entry.effectCount > kSkillEventEffectCount ? kSkillEventEffectCount
                                                                       : entry.effectCount;
  for (int32_t i = 0; i < effects; ++i) SpawnEffect(skill, entry.effects[i]);
  bool moved = false;
  if (entry.disableAttackHit != 0) {
    skill.ResetCharacterCollision();
    moved = true;
  } else if (entry.enableAttackHit != 0) {
    if (const kxSkillActionDef* action = skill.GetActionDef(-1)) {
      const bool box = action->hitShapeCount > 0 && !action->hitShapes.empty() &&
                       action->hitShapes[0].shapeKind == kxSkillCollision::kBox;
      skill.SetupCharacterCollision(box ? kxSkillCollision::kBox : kxSkillCollision::kSphere,
                                    kxSkillCollision::kCharacter, skill.side, action->hitMySide != 0);
      moved = true;
    }
  }
  if (entry.offsetEnable != 0) {
    skill.hitCentreOffset = entry.offset;
    moved = true;
  }
  if (moved) skill.UpdateCollisionShapes();
  if (entry.command > kCommandNone && entry.command < kCommandCount) {
    if (kxSkillActor* actor = skill.GetActor()) actor->OnEvent(skill.GetServices(), entry);
    RunCommand(skill, entry);
  }
}

void kxSkillEventDispatcher::RunCommand(kxGameObjectSkill& skill, const kxSkillEventEntry& entry) {
  switch (entry.command) {
    case kCommandChangeAction: skill.RequestAction(TextAsInt(entry.commandParameter)); break;
    case kCommandKill:
    case kCommandStick:
      skill.ResetCollisions();
      skill.RequestRemoval(0.0f);
      break;
    case kCommandShake: {
      const int32_t axis = TextAsInt(entry.commandParameter);
      zokxVector3 amplitude;
      if (axis == 0) amplitude.x = kShakeAmplitude;
      if (axis == 1) amplitude.y = kShakeAmplitude;
      if (axis == 2) amplitude.z = kShakeAmplitude;
      kxCmnScreenManager* screens = GetGameScreenManager();
      if (kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr)
        table->Shake(amplitude, kShakeDuration, kShakeDecay, 0);
      break;
    }
    case kCommandCatched:
      if (skill.side == skill.spawnSide || skill.GetSkillIdHash() == kCatchedOnEitherSide) {
        if (kxPlayer* owner = dynamic_cast<kxPlayer*>(skill.GetOwner())) owner->OnSkillEvent(0, &skill);
        skill.ResetCollisions();
        skill.RequestRemoval(0.0f);
      }
      break;
    case kCommandMultiVelocity:
      skill.velocity = Scale(skill.velocity, static_cast<float>(TextAsInt(entry.commandParameter)) * 0.01f);
      break;
    case kCommandIgnoreBgHit: skill.ignoreWorldContacts = 1; break;
    default: break;
  }
}

void kxSkillEventDispatcher::SpawnEffect(kxGameObjectSkill& skill, const kxSkillEventEffect& effect) {
  const zokxVector3 skillX = skill.orientation.GetAxisX();
  const zokxVector3 skillY = skill.orientation.GetAxisY();
  const zokxVector3 skillZ = skill.orientation.GetAxisZ();
  zokxVector3 forward, up, position;
  if ((effect.veloDir != 0 || effect.veloDirInv != 0) && !IsZero(skill.velocity)) {
    forward = Normalised(skill.velocity);
    if (effect.veloDirInv != 0) forward = Scale(forward, -1.0f);
    up = Cross(forward, Cross(zokxVector3(0.0f, 0.0f, 1.0f), forward));
    position = skill.GetPositionRef();
  } else if (!effect.coord.IsEmpty()) {
    zokxMatrix44 coord;
    if (skill.visuals.GetCoordMatrix(effect.coord.text, &coord)) {
      forward = Scale(coord.GetAxisY(), -1.0f);
      up = coord.GetAxisZ();
      position = coord.GetTranslation();
    }
  } else if (effect.shotType == kShotTypeEnemyFoot) {
    forward = Scale(skillY, -1.0f);
    up = skillZ;
    if (const kxPlayer* enemy = skill.GetEnemyPlayer()) position = enemy->GetPositionRef();
  } else {
    forward = Scale(skillY, -1.0f);
    up = skillZ;
    position = skill.GetPositionRef();
  }
  if (effect.planeDir != 0) up = skill.eventArgs.normal;
  if (effect.earth != 0) {
    if (const kxStageObjectManager* stage = kxStageObjectManager::Get()) {
      zokxVector3 start;
      stage->GetStartPosition(&start, 0);
      position.z = start.z;
    }
  }
  if (effect.horizontal != 0) {
    const zokxVector3 flat(forward.x, forward.y, 0.0f);
    if (!IsZero(flat)) {
      forward = Normalised(flat);
      up = zokxVector3(0.0f, 0.0f, 1.0f);
    }
  }
  const zokxVector3 skillAxes[3] = {skillX, Scale(skillY, -1.0f), skillZ};
  if (effect.gion != 0) {
    if (effect.name.IsEmpty()) return;
    if (effect.shotType == kShotTypeHit && skill.GetSkillIdHash() == kLetteringAtContact)
      position = skill.lastHitPosition;
    position = OffsetAlong(position, skillAxes, effect.offset);
    kxUiSoundEffectParam param;
    param.position[0] = position.x;
    param.position[1] = position.y;
    param.position[2] = position.z;
    param.scale = 1.0f;
    kxUiSoundEffectManager::SpawnByName(effect.name.text, param);
    return;
  }
  if (effect.effId == kEffectChildSkill) {
    skill.FireChildSkill(effect, position, forward, up);
    return;
  }
  if (effect.effId == kEffectSkippedWhenBroken && skill.GetCurrentActionId() == kBrokenAction) return;
  const zokxVector3 flatAxes[3] = {Cross(up, forward), Scale(forward, -1.0f), up};
  const zokxVector3* axes = effect.horizontal != 0 ? flatAxes : skillAxes;
  position = OffsetAlong(position, axes, effect.offset);
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  if (effects == nullptr) return;
  zokxMatrix44 world;
  zokxMatrix44::SetColumn(world, 0, axes[0]);
  zokxMatrix44::SetColumn(world, 1, axes[1]);
  zokxMatrix44::SetColumn(world, 2, axes[2]);
  world.SetTranslation(position.x, position.y, position.z);
  zokxEffectRequest request;
  request.effectId = effect.effId;
  request.flags = zokxEffectRequest::kMatrix;
  request.matrix = &world;
  request.position = &position;
  skill.eventEffectHandle = effects->PlayRequest(request, nullptr);
}

// ---- Conditions

bool kxSkillEventDispatcher::FrameElapsed(kxGameObjectSkill& skill, const kxSkillEventEntry& entry) {
  const float arg = static_cast<float>(TextAsInt(entry.arg));
  const int32_t frame = static_cast<int32_t>(kxSkillFrameRate() * arg * kThirtiethSecond);
  return skill.IsTimerAt(frame);
}

bool kxSkillEventDispatcher::AnimationEnd(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  return skill.visuals.IsAnimationFinished();
}

bool kxSkillEventDispatcher::HitCharacterDefault(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const kxSkillEventArgs& args = skill.eventArgs;
  if (characterOnce_ != 0 || args.contactKind != kKindCharacter) return false;
  if (args.contactGroups.Has(4) || args.contactGroups.Has(5)) return true;
  const kxPlayer* enemy = skill.GetEnemyPlayer();
  if (enemy == nullptr || !enemy->TestSkillContactState()) return false;
  if (!args.contactGroups.Has(9) && !args.contactGroups.Has(10)) return false;
  const uint32_t hash = skill.GetSkillIdHash();
  for (uint32_t h : kNoAttackShapeTouch)
    if (h == hash) return false;
  return true;
}

bool kxSkillEventDispatcher::HitCharacterFinal(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const kxSkillActor* actor = skill.GetActor();
  return actor != nullptr && actor->contHitsFinished != 0 && actor->contHitsLeft <= 0;
}

bool kxSkillEventDispatcher::HitCharacterGuard(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const int32_t result = skill.eventArgs.result;
  bool guarded = result == 6 || result == 10 || result == 12;
  if (result == 9) {
    const kxCharacterManager* characters = kxGame::Get().owned.characterManager;
    const kxPlayer* hit = characters != nullptr && skill.eventArgs.otherObjectId >= 0
                              ? characters->FindPlayer(static_cast<uint32_t>(skill.eventArgs.otherObjectId))
                              : nullptr;
    guarded = hit != nullptr && hit->IsSkillGuardResult();
  }
  if (guarded) characterOnce_ = 1;
  return guarded;
}

bool kxSkillEventDispatcher::HitCharacterJustGuard(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const int32_t result = skill.eventArgs.result;
  if (result != 5 && result != 13) return false;
  characterOnce_ = 1;
  return true;
}

bool kxSkillEventDispatcher::HitCharacterSucceed(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const int32_t result = skill.eventArgs.result;
  if (result != 1 && result != 2 && result != 3) return false;
  characterOnce_ = 1;
  return true;
}

bool kxSkillEventDispatcher::HitWorldDefault(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  return worldOnce_ == 0 && IsWorldContact(skill) && (SurfaceAttributes(skill) & kSurfaceSolid) != 0;
}

bool kxSkillEventDispatcher::HitWorldWall(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const uint32_t a = SurfaceAttributes(skill);
  if (!IsWorldContact(skill) || (a & kSurfaceSolid) == 0 || (a & (kSurfaceWallA | kSurfaceWallB)) == 0) return false;
  worldOnce_ = 1;
  return true;
}

bool kxSkillEventDispatcher::HitWorldPlayerWall(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const uint32_t a = SurfaceAttributes(skill);
  if (!IsWorldContact(skill) || (a & kSurfacePlayerWall) == 0 || (a & (kSurfaceWallA | kSurfaceWallB)) == 0)
    return false;
  worldOnce_ = 1;
  return true;
}

bool kxSkillEventDispatcher::HitWorldFloor(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const uint32_t a = SurfaceAttributes(skill);
  if (!IsWorldContact(skill) || (a & kSurfaceSolid) == 0 || (a & kSurfaceFloor) == 0) return false;
  worldOnce_ = 1;
  return true;
}

bool kxSkillEventDispatcher::HitWorldRoof(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  if (!IsWorldContact(skill) || (SurfaceAttributes(skill) & kSurfaceRoof) == 0) return false;
  worldOnce_ = 1;
  return true;
}

bool kxSkillEventDispatcher::HitSkillDefault(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  if (skillOnce_ != 0 || skill.eventArgs.contactKind != kKindSkill) return false;
  const kxGameObjectSkill* other = FindSkillObject(skill.eventArgs.contactObjectId);
  const kxSkillDefinition* definition = skill.GetSkillRecord();
  return other != nullptr && definition != nullptr && other->ownerCharacterId != skill.ownerCharacterId &&
         skill.eventArgs.priority >= definition->priority;
}

bool kxSkillEventDispatcher::HitSkillFriend(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  if (skill.eventArgs.contactKind != kKindSkill) return false;
  const kxGameObjectSkill* other = FindSkillObject(skill.eventArgs.contactObjectId);
  const kxSkillDefinition* definition = skill.GetSkillRecord();
  if (other == nullptr || definition == nullptr || other->side != skill.side ||
      skill.eventArgs.priority < definition->priority)
    return false;
  skillOnce_ = 1;
  return true;
}

bool kxSkillEventDispatcher::CloseToTarget(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  return skill.DistanceToTarget(false) < kCloseToTargetDistance;
}

bool kxSkillEventDispatcher::CloseToTargetHorizontal(kxGameObjectSkill& skill, const kxSkillEventEntry& entry) {
  return skill.DistanceToTarget(true) < static_cast<float>(TextAsInt(entry.arg));
}

bool kxSkillEventDispatcher::OutOfOwnerSight(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  const kxCharacterBase* owner = skill.GetOwner();
  if (owner == nullptr) return false;
  zokxVector3 facing = owner->GetFacingShown();
  facing.z = 0.0f;
  if (IsZero(facing)) return false;
  const zokxVector3 d = Sub(skill.GetPositionRef(), owner->GetPositionRef());
  return Dot(d, Normalised(facing)) <= kOwnerSightDistance;
}

bool kxSkillEventDispatcher::MoveStop(kxGameObjectSkill& skill, const kxSkillEventEntry&) {
  if (skill.velocity.Length() > kMoveStopSpeed) return false;
  const kxSkillActor* actor = skill.GetActor();
  if (actor == nullptr || actor->acceleration.LengthSquared() == 0.0f) return true;
  return skill.worldHitRadius > skill.GetPositionRef().z;
}
