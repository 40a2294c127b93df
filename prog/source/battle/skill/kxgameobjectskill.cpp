#include "battle/skill/kxgameobjectskill.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxplayer.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskillcontact.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillinteraction.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "battle/ui/player/kxuibattlearrow.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxstagecollisionbase.h"
#include "kxkernelmemory.h"
#include "math/kxcollisionpolygon.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kLengthThreshold = 1.1920929e-7f;
// The action a player runs while it cancels into its gauge move.
constexpr int32_t kGaugeCancelAction = 141;
// The sound bank of character voices.
constexpr int32_t kVoiceBank = 2;
// The stage bounds: parts' box grown by this on x and y, lowered by the
// second below.
constexpr float kStageMargin = 1000.0f;
constexpr float kStageDepth = 150.0f;
// Triangles the inner adjustment casts against.
constexpr uint32_t kAdjustInnerFilter = 0x10000u;
// The floor's surface bit, and the motion event that tells the owner an
// object reached a floor.
constexpr uint32_t kFloorSurface = 0x20000000u;
constexpr int32_t kFloorReport = 12;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

bool HashIn(uint32_t hash, std::initializer_list<uint32_t> hashes) {
  for (uint32_t h : hashes)
    if (h == hash) return true;
  return false;
}

template <size_t N>
bool HashIn(uint32_t hash, const uint32_t (&hashes)[N]) {
  for (uint32_t h : hashes)
    if (h == hash) return true;
  return false;
}

// Skills by id hash with contact rules of their own: consumed once per
// update step by the same fighter's attack (A); not reflected while the
// attacker's side has the reflect guard (B); broken by attacks that break
// listed projectiles (C); health-only even with damage (D); no contact hit
// while their continuous hits run (E).
constexpr uint32_t kListA[] = {0xd097c4a1u, 0xd456d916u, 0xa4c9a26cu, 0x77d5cad4u, 0x7314d763u,
                               0x038bac19u, 0x075de8c4u, 0x4bdd7533u, 0x37cf21f6u, 0x330e3c41u,
                               0x24cb572au, 0x7a5913eau, 0x7e980e5du, 0x695d6536u};
constexpr uint32_t kListB[] = {0x94827269u, 0x90436fdeu, 0x878604b5u, 0x357775f9u, 0x31b6684eu, 0x26730325u};
constexpr uint32_t kListC[] = {0xbaa8491fu, 0xb7eb6fc6u, 0x42b747b2u, 0x3b4ea05fu, 0x877511a6u,
                               0xef106b27u, 0x64a7210eu, 0x2312db9bu, 0x65b611abu, 0x4782e47du,
                               0x4ac1c2a4u, 0x4e00df13u, 0x548692a1u, 0x59c5b478u, 0x5d04a9cfu,
                               0xb1eef577u, 0x820e6e32u, 0x058028adu, 0x13130319u};
constexpr uint32_t kListD[] = {0x6ba0eb18u, 0x7c658073u, 0x6f61f6afu};
constexpr uint32_t kListE[] = {0x9aef3cacu, 0x9e2e211bu};

// Contact categories by the touched shape's groups: fighters' damage
// shapes, attack shapes, second-class shapes, Stand damage shapes.
struct ContactSet {
  int32_t a, b;
};
constexpr ContactSet kSetDamage{4, 5};
constexpr ContactSet kSetAttack{9, 10};
constexpr ContactSet kSetSecondClass{68, 69};
constexpr ContactSet kSetStandDamage{19, 20};
bool InSet(const kxCollisionContact& c, ContactSet set) { return c.otherGroups.Has(set.a) || c.otherGroups.Has(set.b); }

// Hit-record attribute bits the contacts read and set.
constexpr int32_t kAttrSkill = 0;
constexpr int32_t kAttrGuardShave = 15;
constexpr int32_t kAttrBreakProjectiles = 20;
constexpr int32_t kAttrReflect = 45;
constexpr int32_t kAttrBreakListed = 48;
// The status condition under which list-B skills are not reflected.
constexpr int32_t kReflectGuardCondition = 75;
// The fighter whose skills hit through skill invincibility.
constexpr int32_t kSkillInvincibleAnnulChara = 72;
constexpr int32_t kSkillSourceKind = 4;
constexpr int32_t kReflectedResult = 11;
// The result a second-class hit is queued with; its result takes the
// defender from the defender itself.
constexpr int32_t kSecondClassResult = 12;

// The serial of the next hit record (see ResetHitSerial).
int32_t g_hitSerial = 0;

kxCharacterBase* FindCharacter(int32_t objectId) {
  const kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr || objectId < 0) return nullptr;
  return dynamic_cast<kxCharacterBase*>(characters->Find(static_cast<uint32_t>(objectId)));
}

const kxSkillDefinition* DefinitionOf(int32_t skillIndex) {
  const kxSkillManager* manager = GetGameSkillManager();
  return manager != nullptr ? manager->Get(skillIndex) : nullptr;
}

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? static_cast<float>(rate) : 30.0f;
}

// Time units of one frame at the duel's slow-motion rate.
int32_t FrameTimeUnits() {
  float slow = 1.0f;
  if (const kxDuelManager* duel = kxGame::Get().owned.duelManager) slow = duel->GetTimerManager().slow.rate;
  return static_cast<int32_t>(3000.0f * slow / FrameRate());
}

const kxStageObjectList* StageObject() {
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  return stage != nullptr ? stage->GetObject(0) : nullptr;
}

const uint32_t kGetEndSupportHash = kxEventNameHash("GetEndSupport");

}  // namespace

kxGameObjectSkill::kxGameObjectSkill(kxGameObjectContainerInterface& container) : kxGameActor(container) {}

kxGameObjectSkill::~kxGameObjectSkill() {
  PushHeap();
  if (actionControl.actor != nullptr) {
    kxDelete(actionControl.actor);
    actionControl.actor = nullptr;
  }
  if (services != nullptr) {
    kxDelete(services);
    services = nullptr;
  }
  PopHeap();
  if (listening_ != 0) {
    if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
    listening_ = 0;
  }
}

int32_t kxGameObjectSkill::Initialize() {
  PushHeap();
  if (services == nullptr) services = kxNew<kxSkillActorServices>(this);
  PopHeap();
  if (services == nullptr) return 0;
  objectId = -1;
  velocity = zokxVector3();
  orientation = zokxMatrix44();
  roll = pitch = yaw = 0.0f;
  targetId = initialTargetId = -1;
  characterHitRadius = worldHitRadius = skillHitRadius = 0.0f;
  actionFrameCount = 0;
  timer = kxSkillActionTimer();
  side = spawnSide = skillIndex = -1;
  for (kxSkillCollision& c : collisions) c.Reset();
  for (int32_t i = 0; i < kSoundSlots; ++i) {
    soundCountdown[i] = -1;
    soundRepeats[i] = 0;
  }
  DeleteTasks();
  collisionOffset = zokxVector3();
  scale = zokxVector3(1.0f, 1.0f, 1.0f);
  damageSpec = kxDamageSpec();
  inherited = cleared = ignoreCancellation = 0;
  breakerId = -1;
  lastDamageKind = 0;
  priorityOverride = 0;
  enabled = active = 1;
  damageOwner = ignoreWorldContacts = 0;
  hitCentreOffset = zokxVector3();
  spawnFrame = mirror = hitCounter = 0;
  creatorActionFrame = creationStamp = contextC = -1;
  hasValueA = hasValueD = 0;
  contextA = 1;
  contextB = 0;
  contextE = 0;
  name[0] = '\0';
  visuals.Reset();
  if (listening_ == 0) {
    if (kxEventManager* events = kxFramework::Get().eventManager) {
      events->AddListener(this, &kxGameObjectSkill::OnEvent);
      listening_ = 1;
    }
  }
  return 1;
}

void kxGameObjectSkill::Setup(uint32_t id, int32_t index, int32_t newSide, const zokxVector3& position,
                              const zokxVector3& direction, const zokxVector3& upAxis, const zokxVector3& newScale,
                              int32_t newTargetId, uint8_t modelPatternByte) {
  const kxSkillDefinition* definition = DefinitionOf(index);
  if (definition == nullptr) {
    skillIndex = index;
    RequestRemoval(0.0f);
    return;
  }
  objectId = static_cast<int32_t>(id);
  side = spawnSide = newSide;
  skillIndex = index;
  SetPosition(position);
  velocity = direction;
  characterHitRadius = worldHitRadius = skillHitRadius = 0.0f;
  actionFrameCount = 0;
  targetId = initialTargetId = newTargetId;
  timer = kxSkillActionTimer();
  hitPoints = definition->hitPoint;
  scale = newScale;
  active = 1;
  hitCentreOffset = boxHalfExtents = worldHitVector = skillHitVector = zokxVector3();
  elapsedTime = 0.0f;
  rootSkillIndex = index;
  rootObjectId = objectId;
  rootObject = this;
  // The up axis is the reference the object turns about when it is laid
  // along its velocity.
  zokxMatrix44::SetColumn(orientation, 2, upAxis);
  if (services != nullptr) services->OrientAlongVelocity(false);
  const kxPlayer* sidePlayer = kxGame::GetDuelPlayer(side);
  mirror = sidePlayer != nullptr && sidePlayer->GetModelFlip() != 0 ? 1 : 0;
  visuals.modelPattern = modelPatternByte;
  AddTask("kxGameObjectSkill::ctrl", kCtrlPriority, kCtrlMask, this, &kxGameObjectSkill::Ctrl);
  AddTask("kxGameObjectSkill::draw", kDrawPriority, kDrawMask, this, &kxGameObjectSkill::Draw);
  AddTask("kxGameObjectSkill::CtrlAfterCollision", kAfterCollisionPriority, kAfterCollisionMask, this,
          &kxGameObjectSkill::CtrlAfterCollision);
  spawnFrame = kxGame::GetDuelFrame();
  SaveState();
}

void kxGameObjectSkill::Start() {
  const kxSkillDefinition* definition = GetSkillRecord();
  if (definition == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  RequestAction(definition->firstActionId);
  ApplyActionChange();
}

void kxGameObjectSkill::Release() {
  removalRequested = 0;
  PushHeap();
  if (kxSkillActor* actor = actionControl.actor) {
    actor->End(services);
    kxDelete(actor);
    actionControl.actor = nullptr;
  }
  if (services != nullptr) {
    kxDelete(services);
    services = nullptr;
  }
  PopHeap();
  visuals.StopAddedEffects();
  visuals.RemoveLetterings();
  visuals.DeleteModel();
  DeleteTasks();
  ResetCollisions();
  if (listening_ != 0) {
    if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
    listening_ = 0;
  }
}

void kxGameObjectSkill::SetName(const char* text) {
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  if (length >= static_cast<size_t>(kNameLength)) return;
  std::memcpy(name, text, length + 1);
}

kxSkillAttackSource kxGameObjectSkill::GetAttackSource() const {
  kxSkillAttackSource source;
  source.actionId = creatorActionId;
  source.actionFrame = creatorActionFrame;
  source.duelFrame = creationStamp;
  source.startFrame = contextC;
  source.hasSpecialMove = hasValueA;
  source.specialMove = contextA;
  source.hasNormalAttack = hasValueD;
  source.normalAttack = contextD;
  source.actionWord = contextB;
  source.hitWord[0] = contextE;
  source.hitWord[1] = contextF;
  return source;
}

void kxGameObjectSkill::CopyChain(const kxGameObjectSkill& parent) {
  rootSkillIndex = parent.rootSkillIndex;
  rootObjectId = parent.rootObjectId;
  rootObject = parent.rootObject;
  elapsedTime = parent.elapsedTime;
}

// ---- Actions

void kxGameObjectSkill::RequestAction(int32_t id) {
  actionControl.requestedId = id;
  actionControl.pending = 1;
}

void kxGameObjectSkill::ApplyActionChange() {
  kxSkillActionControl& control = actionControl;
  if (control.pending == 0 || control.requestedId < 0) return;
  const kxSkillDefinition* definition = GetSkillRecord();
  if (definition == nullptr) return;
  // An id the table does not hold (data may name any id) stays pending.
  const kxSkillActionDef* action = definition->GetAction(control.requestedId);
  if (action == nullptr) return;
  if (reflected != 0 && control.requestedId == 1 && HashIn(definition->idHash, {0x8e778fb5u, 0x9d73f969u, 0x99b2e4deu}))
    return;
  visuals.StopAddedEffects();
  visuals.RemoveLetterings();
  int32_t carried = 0;
  if (control.actor != nullptr) {
    carried = control.actor->carriedValue;
    control.actor->End(services);
    PushHeap();
    kxDelete(control.actor);
    PopHeap();
    control.actor = nullptr;
  }
  HideHudMarker();
  control.previousId = control.currentId;
  control.currentId = control.requestedId;
  control.requestedId = -1;
  control.pending = 0;
  actionFrameCount = 0;
  timer.Restart();
  if (HashIn(definition->idHash, {0xf1f058fcu, 0x878b1d22u})) targetId = initialTargetId;
  if (action->hitShapeCount > 0 && !action->hitShapes.empty()) {
    const kxSkillHitShape& shape = action->hitShapes[0];
    characterHitRadius = shape.hitRadius > 0.0f ? shape.hitRadius : 0.0f;
    worldHitRadius = shape.hitRadiusWorld > 0.0f ? shape.hitRadiusWorld : 0.0f;
    skillHitRadius = shape.hitRadiusSkill > 0.0f ? shape.hitRadiusSkill : 0.0f;
    boxHalfExtents = shape.obbHalfExtents;
  } else {
    characterHitRadius = worldHitRadius = skillHitRadius = 0.0f;
    boxHalfExtents = zokxVector3();
  }
  worldHitVector = zokxVector3(worldHitRadius);
  skillHitVector = zokxVector3(skillHitRadius);
  pitch = action->actorParams[kSkillParamRotPitch];
  yaw = action->actorParams[kSkillParamRotYaw];
  roll = action->actorParams[kSkillParamRotRoll];
  PushHeap();
  control.actor = kxSkillActorFactory::GetInstance()->Create(action->actorType);
  PopHeap();
  if (reflected == 0) {
    if (action->belongEnemy != 0) {
      sideFlipped = 1;
      side ^= 1;
    } else {
      side = spawnSide;
      sideFlipped = 0;
    }
  }
  if (control.actor != nullptr) {
    control.actor->Begin(services);
    if (carryFlag != 0) control.actor->carriedValue = carried;
  }
  animationVariant = mirror != 0 ? 1 : 0;
  if (const kxPlayer* enemy = GetEnemyPlayer()) {
    for (int32_t id : action->charaSpecificIds)
      if (id == enemy->GetCharaId()) animationVariant = 2;
  }
  visuals.LoadActionAnimation(*this, *action, GetSkillRecord());
  visuals.Update(*this, 0);
  SetupActionCollision(*action);
  for (int32_t i = 0; i < kSoundSlots; ++i) {
    const bool used = static_cast<uint32_t>(i) < action->soundCount && static_cast<size_t>(i) < action->sounds.size();
    soundCountdown[i] = used ? action->sounds[i].delay : -1;
    soundRepeats[i] = used ? action->sounds[i].repeat : 0;
  }
  visuals.StartAddedEffects(*action);
  visuals.StartLetterings(*action);
  damageOwner = action->damageOwner;
  ignoreCancellation = action->ignoreCancellation;
  if (action->uiUse != 0) ShowHudMarker(*action);
}

void kxGameObjectSkill::SetupActionCollision(const kxSkillActionDef& action) {
  ResetCollisions();
  const kxSkillDefinition* definition = GetSkillRecord();
  if (definition == nullptr || definition->hasHit == 0) return;
  const bool box =
      action.hitShapeCount > 0 && !action.hitShapes.empty() && action.hitShapes[0].shapeKind == kxSkillCollision::kBox;
  if (action.characterHitDisable == 0)
    SetupCharacterCollision(box ? kxSkillCollision::kBox : kxSkillCollision::kSphere, kxSkillCollision::kCharacter,
                            side, action.hitMySide != 0);
  if (action.skillHitDisable == 0)
    SetupSkillCollision(kxSkillCollision::kSphere, kxSkillCollision::kSkill, side, false);
  if (action.worldHitDisable == 0)
    SetupWorldCollision(kxSkillCollision::kSphere, kxSkillCollision::kWorld, side, false);
  hitCentreOffset = action.hitShapeCount > 0 && !action.hitShapes.empty() ? action.hitShapes[0].offset : zokxVector3();
  UpdateCollisionShapes();
}

// ---- The update step

bool kxGameObjectSkill::CanUpdate() {
  if (removalRequested != 0 || enabled == 0) return false;
  if (GetSkillRecord() == nullptr) {
    RequestRemoval(0.0f);
    return false;
  }
  if (const kxPlayer* own = kxGame::GetDuelPlayer(side))
    if (!own->IsCtrlEnabled()) return false;
  for (int32_t s = 0; s < 2; ++s) {
    const kxPlayer* player = kxGame::GetDuelPlayer(s);
    if (player == nullptr || player->GetActionManager().GetCurrent().id != kGaugeCancelAction) continue;
    if (const kxPlayer* enemy = player->GetEnemy())
      if (!enemy->IsCtrlEnabled()) return false;
  }
  for (int32_t s = 0; s < 2; ++s)
    if (const kxPlayer* player = kxGame::GetDuelPlayer(s))
      if (player->IsInHitStop()) return false;
  if (timeStopFrozen != 0) return false;
  if (const kxCharacterBase* owner = GetOwner())
    if (owner->IsTimeStopped()) return false;
  if (const kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    const kxDuelTimerManager& t = duel->GetTimerManager();
    const bool frozen =
        t.stopA.countdown > 0 || t.stopB.countdown > 0 || t.stopA.requested != 0 || t.stopB.requested != 0;
    if (frozen && !(active != 0 && kxGame::IsDrawRate60() && kxGame::IsOddDuelFrame())) return false;
  }
  for (int32_t kind : {4, 6, 9})
    if (kxBattleDirectionManager::IsDirectionKind(kind, -1)) return false;
  return true;
}

void kxGameObjectSkill::SaveState() {
  saved.position = GetPositionRef();
  saved.velocity = velocity;
  saved.orientation = orientation;
  saved.yaw = yaw;
  saved.pitch = pitch;
  saved.roll = roll;
}

void kxGameObjectSkill::RestoreState() {
  SetPosition(saved.position);
  velocity = saved.velocity;
  orientation = saved.orientation;
  yaw = saved.yaw;
  pitch = saved.pitch;
  roll = saved.roll;
}

void kxGameObjectSkill::Ctrl() {
  const float rate = GetOwnerSpeedRate();
  if (!CanUpdate()) {
    active = 0;
    return;
  }
  if (kxBattleDirectionManager::IsDirectionKind(13, -1) && kxIsCameraAnimating() &&
      !HashIn(GetSkillIdHash(), {0x0ae8ca94u, 0x300181b9u, 0xefee4390u}))
    Vanish();
  active = 1;
  worldContacts.clear();
  broken = 0;
  reHitList.clear();
  const bool even = kxGame::IsEvenDuelFrame();
  if (even) {
    if (actionControl.actor != nullptr) actionControl.actor->PreCtrl(services, actionControl.currentId);
    ApplyActionChange();
    SaveState();
  } else if (kxGame::IsOddDuelFrame() && GetActionDef(-1) != nullptr && GetCurrentActorType() != 0) {
    // The odd frame of 60 frames per second recomputes the duel step from
    // the state of the even frame.
    RestoreState();
  }
  if (timer.position >= 0.0f && actionControl.actor != nullptr) actionControl.actor->Tick(services);
  PrepareDispatch();
  dispatcher.DispatchFrame(*this);
  AdjustInner();
  visuals.Update(*this, timer.steppedForward != 0 ? FrameTimeUnits() : 0);
  if (actionControl.actor != nullptr) actionControl.actor->PostCtrl(services);
  visuals.PlaceAddedEffects();
  visuals.UpdateLetterings(*this);
  UpdateCollisionShapes();
  UpdateSounds();
  actionFrameCount += 1;
  animationStarted = 1;
  timer.position += rate;
  timer.Update();
  elapsedTime += static_cast<float>(FrameTimeUnits());
  CheckStageBounds();
  cleared = 0;
}

void kxGameObjectSkill::CtrlAfterCollision() {
  if (active == 0 || !kxGame::IsOddDuelFrame()) return;
  ProcessWorldContacts();
  if (actionControl.actor != nullptr) actionControl.actor->CtrlAfterCollision(services);
}

void kxGameObjectSkill::Draw() {
  if (GetSkillRecord() == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  if (removalRequested != 0 || visible == 0) return;
  visuals.Draw(*this);
}

void kxGameObjectSkill::UpdateSounds() {
  const kxSkillActionDef* action = GetActionDef(-1);
  if (action == nullptr) return;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool decided = duel != nullptr && duel->GetJudge().GetRecord(-1).result != 0;
  for (int32_t i = 0; i < kSoundSlots; ++i) {
    if (soundCountdown[i] > 0) {
      soundCountdown[i] -= 1;
      continue;
    }
    if (soundCountdown[i] != 0 || static_cast<size_t>(i) >= action->sounds.size()) continue;
    const kxSkillSoundEntry& entry = action->sounds[i];
    kxSndSys* sound = kxSndSys::GetInstance();
    if (!decided && sound != nullptr) {
      if ((entry.soundId >> 12) == kVoiceBank)
        sound->PlayVoice(entry.soundId, side, 0, GetPositionRef());
      else
        sound->PlayAtMoving(entry.soundId, GetPositionRef(), entry.doppler != 0 ? velocity : zokxVector3());
    }
    const int32_t left = soundRepeats[i];
    soundRepeats[i] = left - 1;
    soundCountdown[i] = left == 1 ? -1 : entry.interval;
  }
}

void kxGameObjectSkill::AdjustInner() {
  const kxSkillActionDef* action = GetActionDef(-1);
  const kxStageObjectList* stage = StageObject();
  if (action == nullptr || action->adjustInner == 0 || stage == nullptr) return;
  zokxVector3 c;
  kxStageObjectManager::Get()->GetCenter(&c);
  const zokxVector3 d = Sub(GetPositionRef(), c);
  kxCollisionHitList hits;
  hits.Clear();
  const kxTriangleFilter filter(kAdjustInnerFilter, 0);
  if (!IntersectSegmentStage(&hits, c, Add(c, d), stage->collisions, &filter)) return;
  const float f = hits.entries[0].time;
  if (!(f >= 0.0f)) return;
  for (const kxCollisionHitPoint& hit : hits.entries) {
    if (!kxCollisionHitList::Holds(hit) || hit.triangle == nullptr || (hit.triangle->attribute[0] & 1u) == 0) continue;
    zokxVector3 h = Add(c, Scale(d, f));
    zokxVector3 inward(-d.x, -d.y, 0.0f);
    if (inward.LengthSquared() > kLengthThreshold) {
      inward.Normalize();
      const float value = action->actorParams[kSkillParamAdjustInnerValue];
      h.x += inward.x * value;
      h.y += inward.y * value;
    }
    SetPosition(h);
    return;
  }
}

void kxGameObjectSkill::CheckStageBounds() {
  const kxStageObjectList* stage = StageObject();
  if (stage == nullptr || stage->collisions.empty()) return;
  zokxVector3 lo, hi;
  bool any = false;
  for (const kxStageCollisionBase* part : stage->collisions) {
    const kxCollisionPolygon* mesh = part != nullptr ? part->GetPolygon() : nullptr;
    if (mesh == nullptr || mesh->GetTriangleCount() <= 0) continue;
    const zokxVector3& a = mesh->GetGridMin();
    const zokxVector3& b = mesh->GetGridMax();
    if (!any) {
      lo = a;
      hi = b;
      any = true;
    } else {
      lo = zokxVector3(std::fmin(lo.x, a.x), std::fmin(lo.y, a.y), std::fmin(lo.z, a.z));
      hi = zokxVector3(std::fmax(hi.x, b.x), std::fmax(hi.y, b.y), std::fmax(hi.z, b.z));
    }
  }
  if (!any) return;
  lo.x -= kStageMargin;
  lo.y -= kStageMargin;
  hi.x += kStageMargin;
  hi.y += kStageMargin;
  lo.z -= kStageDepth;
  const zokxVector3& p = GetPositionRef();
  if (p.x < lo.x || p.y < lo.y || p.z < lo.z || p.x > hi.x || p.y > hi.y || p.z > hi.z) RequestRemoval(0.0f);
}

// ---- HUD marker

void kxGameObjectSkill::ShowHudMarker(const kxSkillActionDef& action) {
  zokxMatrix44 model;
  if (!visuals.GetModelMatrix(&model)) return;
  zokxVector3 point = GetPositionRef();
  const zokxVector3 axes[3] = {model.GetAxisX(), model.GetAxisY(), model.GetAxisZ()};
  const float offsets[3] = {action.uiOffset.x, action.uiOffset.y, action.uiOffset.z};
  for (int32_t i = 0; i < 3; ++i) {
    zokxVector3 axis = axes[i];
    if (axis.LengthSquared() > kLengthThreshold) axis.Normalize();
    point = Add(point, Scale(axis, offsets[i]));
  }
  ShowSideArrow(side, kxUiBattleArrow::kShow, &point);
}

void kxGameObjectSkill::HideHudMarker() { ShowSideArrow(side, kxUiBattleArrow::kHide, nullptr); }

// ---- Events

void kxGameObjectSkill::PrepareDispatch() { eventArgs.Reset(); }

void kxGameObjectSkill::FireEvent(int32_t phase) {
  eventArgs.Reset();
  eventArgs.phase = phase;
  eventArgs.point = zokxVector3(0.0f, 0.0f, 1.0f);
  if (const kxSkillDefinition* definition = GetSkillRecord()) eventArgs.priority = definition->priority;
  dispatcher.FireActCommands(*this);
}

void kxGameObjectSkill::FireOwnerDamaged() {
  eventArgs.Reset();
  eventArgs.point = zokxVector3(0.0f, 0.0f, 1.0f);
  if (const kxSkillDefinition* definition = GetSkillRecord()) eventArgs.priority = definition->priority;
  dispatcher.FireOwnerDamaged(*this);
}

void kxGameObjectSkill::FireStartGhha() {
  eventArgs.Reset();
  dispatcher.FireStartGhha(*this);
}

void kxGameObjectSkill::FireReturned() {
  eventArgs.Reset();
  dispatcher.FireReturned(*this);
}

void kxGameObjectSkill::CopyLaunchRecord(kxSkillSpawnRequest* request) const {
  if (request == nullptr) return;
  request->contextG = contextG;
  request->creatorActionId = creatorActionId;
  request->creatorActionFrame = creatorActionFrame;
  request->contextB = contextB;
  request->hasValueD = hasValueD != 0 ? 1 : 0;
  request->valueD = hasValueD != 0 ? contextD : 0;
  request->hasValueA = hasValueA != 0 ? 1 : 0;
  request->valueA = hasValueA != 0 ? contextA : 0;
  request->creationStamp = creationStamp;
  request->contextC = contextC;
  request->contextE = contextE;
  request->contextF = contextF;
}

void kxGameObjectSkill::FireChildSkill(const kxSkillEventEffect& effect, const zokxVector3& position,
                                       const zokxVector3& direction, const zokxVector3& upAxis) {
  const kxSkillManager* manager = GetGameSkillManager();
  if (manager == nullptr) return;
  if (reflected != 0 &&
      HashIn(GetSkillIdHash(), {0xd0ad4786u, 0xd46c5a31u, 0xc3a9315au, 0xf5edebd0u, 0xf12cf667u, 0xe6e99d0cu}))
    return;
  const int32_t index = manager->FindByName(effect.name.text);
  if (index < 0) return;
  kxSkillSpawnRequest request(index, side, position, direction, upAxis, zokxVector3(1.0f, 1.0f, 1.0f));
  request.targetId = targetId;
  request.inherit = inherited != 0 ? 1 : 0;
  CopyLaunchRecord(&request);
  request.enemyPosition = enemyPoint;
  request.hitPosition = lastHitPosition;
  request.damageRate = damageRate;
  request.ownerCharacterId = ownerCharacterId;
  request.parentDamage = &damageSpec;
  request.creatorFlag = visuals.modelPattern;
  std::vector<int32_t> ids;
  SpawnSkillsByShotType(request, effect, &ids);
  // The owner hears of the newest object fired by this name.
  auto* owner = dynamic_cast<kxPlayer*>(GetOwner());
  if (owner == nullptr || ids.empty()) return;
  if (kxGameObjectSkill* fired = FindSkillObject(ids.back()))
    owner->OnSkillFired((std::string("EffectFire_") + effect.name.text).c_str(), fired);
}

void kxGameObjectSkill::OnEvent(void* listener, const kxEventRecord* record) {
  auto* self = static_cast<kxGameObjectSkill*>(listener);
  if (self == nullptr || record == nullptr || record->nameHash != kGetEndSupportHash) return;
  if (!HashIn(self->GetSkillIdHash(), {0xeee783beu, 0x22159064u, 0x9c3da5fcu})) return;
  const kxPlayer* owner = dynamic_cast<const kxPlayer*>(self->GetOwner());
  if (owner == nullptr || !owner->IsSupportFighter()) return;
  self->ResetCollisions();
  self->RequestRemoval(0.0f);
}

// ---- Steering

void kxGameObjectSkill::Vanish() {
  visuals.KillParticles();
  RequestRemoval(0.0f);
}

void kxGameObjectSkill::Reflect(int32_t reflectingSide) {
  const kxSkillDefinition* definition = GetSkillRecord();
  const kxSkillActionDef* action = GetActionDef(-1);
  if (definition == nullptr || action == nullptr) return;
  if (definition->reflectEnable == 0 || reflected != 0 || action->notReflect != 0) {
    reflectRefused = 1;
    return;
  }
  if (HashIn(definition->idHash, {0x91741ecfu, 0x95b50378u, 0x82706813u})) {
    FireEvent(0);
    return;
  }
  visuals.PlayReflectEffect(*this);
  kxPlayer* reflector = kxGame::GetDuelPlayer(reflectingSide);
  if (reflector != nullptr) {
    // Along the reflector's facing, laid flat; the speed is kept.
    zokxVector3 f = reflector->GetFacingShown();
    f.z = 0.0f;
    if (f.LengthSquared() > 0.0f)
      f.Normalize();
    else
      f = zokxVector3(1.0f, 0.0f, 0.0f);
    velocity = Scale(f, velocity.Length());
  }
  sideFlipped = 1;
  side ^= 1;
  if (definition->hasHit != 0) {
    if (action->characterHitDisable == 0) collisions[kCollisionCharacter].SetSide(side, action->hitMySide != 0);
    if (action->skillHitDisable == 0) collisions[kCollisionSkill].SetSide(side, false);
    if (action->worldHitDisable == 0) collisions[kCollisionWorld].SetSide(side, false);
    UpdateCollisionShapes();
  }
  reflected = 1;
  if (reflector != nullptr) {
    reflectorId = static_cast<int32_t>(reflector->GetObjectId());
    // The fighter of the reflecting side hears of it.
    reflector->OnSkillEvent(3, this);
  }
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    kxDuelJudge& judge = duel->GetJudge();
    if (judge.HasGoals() && side == 0) judge.NotifyScm("SCM_FLIP_PRJ", false);
  }
}

void kxGameObjectSkill::Hide() {
  visible = 0;
  visuals.Hide();
}

void kxGameObjectSkill::Show() {
  const bool wasHidden = visible == 0;
  visible = 1;
  visuals.Show(wasHidden);
}

void kxGameObjectSkill::SetFrame(uint64_t frame, bool alsoAnimation) {
  actionFrameCount = frame;
  timer.position = static_cast<float>(frame);
  if (alsoAnimation) visuals.Update(*this, 0);
}

void kxGameObjectSkill::RestartTime(int32_t frame) {
  const int32_t from = frame > 0 ? frame : 0;
  SetFrame(static_cast<uint64_t>(from), false);
  elapsedTime = static_cast<float>(from) * static_cast<float>(FrameTimeUnits());
}

void kxGameObjectSkill::FaceVelocity() {
  const float flat = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
  if (flat <= 0.0f && velocity.z == 0.0f) return;
  yaw = std::atan2(velocity.y, velocity.x);
  pitch = std::atan2(velocity.z, flat);
}

int32_t kxGameObjectSkill::GetAnimationPhase() const {
  if (animationStarted == 0) return 0;
  return visuals.IsAnimationFinished() ? 2 : 1;
}

void kxGameObjectSkill::SetTransform(const zokxMatrix44& matrix) {
  orientation = matrix;
  orientation.SetTranslation(0.0f, 0.0f, 0.0f);
  SetPosition(matrix.GetTranslation());
  visuals.PlaceAddedEffects();
}

void kxGameObjectSkill::SetRotation(float newPitch, float newYaw, float newRoll) {
  pitch = newPitch;
  yaw = newYaw;
  roll = newRoll;
}

void kxGameObjectSkill::GetRotation(float* outPitch, float* outYaw, float* outRoll) const {
  if (outPitch != nullptr) *outPitch = pitch;
  if (outYaw != nullptr) *outYaw = yaw;
  if (outRoll != nullptr) *outRoll = roll;
}

void kxGameObjectSkill::SetActorCarriedValue(int32_t value) {
  if (actionControl.actor != nullptr) actionControl.actor->carriedValue = value;
}

int32_t kxGameObjectSkill::QueryActor(const char* text) const {
  return actionControl.actor != nullptr ? actionControl.actor->Query(text) : 0;
}

void kxGameObjectSkill::NotifyActor(const char* text) {
  if (actionControl.actor != nullptr) actionControl.actor->Command(text);
}

// ---- Collision

bool kxGameObjectSkill::SetupCharacterCollision(int32_t shapeKind, int32_t collisionKind, int32_t forSide,
                                                bool hitMySide) {
  return collisions[kCollisionCharacter].Setup(shapeKind, collisionKind, this, forSide, hitMySide);
}

bool kxGameObjectSkill::SetupSkillCollision(int32_t shapeKind, int32_t collisionKind, int32_t forSide, bool hitMySide) {
  return collisions[kCollisionSkill].Setup(shapeKind, collisionKind, this, forSide, hitMySide);
}

bool kxGameObjectSkill::SetupWorldCollision(int32_t shapeKind, int32_t collisionKind, int32_t forSide, bool hitMySide) {
  return collisions[kCollisionWorld].Setup(shapeKind, collisionKind, this, forSide, hitMySide);
}

void kxGameObjectSkill::DisableCollisions() {
  for (kxSkillCollision& c : collisions) c.Disable();
}

void kxGameObjectSkill::EnableCollisions() {
  for (kxSkillCollision& c : collisions) c.Enable();
}

void kxGameObjectSkill::ResetCollisions() {
  for (kxSkillCollision& c : collisions) c.Reset();
}

void kxGameObjectSkill::ResetCharacterCollision() { collisions[kCollisionCharacter].Reset(); }

void kxGameObjectSkill::UpdateCollisionShapes() {
  if (GetSkillRecord() == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  // The shapes turn with the object's angles on top of its orientation.
  zokxMatrix44 rotation;
  BuildRotationMatrix(&rotation);
  const zokxVector3 x = rotation.GetAxisX();
  const zokxVector3 y = rotation.GetAxisY();
  const zokxVector3 z = rotation.GetAxisZ();
  const kxSkillActionDef* action = GetActionDef(-1);
  zokxVector3 point = GetPositionRef();
  zokxMatrix44 attach;
  if (action != nullptr && !action->hitAttachName.IsEmpty() &&
      visuals.GetCoordMatrix(action->hitAttachName.text, &attach))
    point = attach.GetTranslation();
  const zokxVector3 base = Add(point, collisionOffset);
  zokxVector3 local;
  if (action != nullptr && action->hitShapeCount > 0)
    local = Add(Add(Scale(x, hitCentreOffset.x), Scale(y, hitCentreOffset.y)), Scale(z, hitCentreOffset.z));
  const zokxVector3 centre = Add(base, local);
  collisions[kCollisionCharacter].UpdateShape(centre, characterHitRadius, &velocity, &x, &y, &z, &boxHalfExtents);
  collisions[kCollisionWorld].UpdateShape(base, worldHitRadius, &velocity, nullptr, nullptr, nullptr, nullptr);
  collisions[kCollisionSkill].UpdateShape(centre, skillHitRadius, &velocity, nullptr, nullptr, nullptr, nullptr);
}

void kxGameObjectSkill::CharacterContactFn(void* skill, kxCollisionContact* contact) {
  auto* self = static_cast<kxGameObjectSkill*>(skill);
  if (self == nullptr || contact == nullptr) return;
  self->OnCharacterContact(*contact);
}

bool kxGameObjectSkill::IsOwnerTimeStopped() const {
  const kxCharacterBase* owner = GetOwner();
  return owner != nullptr && owner->IsTimeStopped();
}

void kxGameObjectSkill::OnCharacterContact(const kxCollisionContact& contact) {
  if (active == 0) return;
  const bool characterContact = contact.otherOwnerKind == Component::kOwnerPlayer;
  kxCharacterBase* touched = characterContact ? FindCharacter(contact.otherOwnerId) : nullptr;
  kxPlayer* touchedPlayer = dynamic_cast<kxPlayer*>(touched);
  // A time-stopped fighter's second-class shapes are not touched.
  if (characterContact && InSet(contact, kSetSecondClass) && touchedPlayer != nullptr && touchedPlayer->IsTimeStopped())
    return;
  // A support character's touch counts as its side's fighter's.
  int32_t hitId = contact.otherOwnerId;
  if (touchedPlayer != nullptr && touchedPlayer->IsSupportFighter())
    if (const kxPlayer* main = kxGame::GetDuelPlayer(touchedPlayer->GetSide()))
      hitId = static_cast<int32_t>(main->GetObjectId());
  bool reHit = false;
  for (size_t i = 0; i < reHitList.size(); ++i) {
    if (reHitList[i] != hitId) continue;
    reHitList.erase(reHitList.begin() + static_cast<std::ptrdiff_t>(i));
    reHit = true;
    break;
  }
  // A time-stopped owner's skill records nothing, so that the touch is
  // handled once the stop ends and the shapes touch again.
  if (IsOwnerTimeStopped()) return;
  kxSkillCollision& characterCollision = collisions[kCollisionCharacter];
  if (characterCollision.HasHit(hitId) && !reHit) return;
  if (hitId != -1) characterCollision.AddHit(hitId);
  if (cleared != 0 || removalRequested != 0) return;
  if (const kxSkillActor* actor = actionControl.actor)
    if (actor->checkEachHit != 0 && actor->suppressContacts != 0) return;
  if (GetSkillRecord() == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  if (characterContact && !IsDefenderOpen(touched)) return;
  if (dynamic_cast<kxCharacter_Member*>(touched) != nullptr)
    if (kxPlayer* owner = dynamic_cast<kxPlayer*>(GetOwner())) owner->OnSkillEvent(4, this);
  kxSkillContact result = MakeContactResult();
  lastHitPosition = contact.point;
  if (result.ownPriority != 0 && characterContact && InSet(contact, kSetAttack)) {
    if (!ClashWithPlayerAttack(result, contact)) {
      characterCollision.RemoveHit(hitId);
      if (touchedPlayer != nullptr && touchedPlayer->TestSkillContactState() && touchedPlayer->GetCharaId() == 98)
        return;
    }
  }
  if (result.otherPriority < result.ownPriority) {
    if (contact.otherOwnerKind == Component::kOwnerProjectile) SkillVersusSkill(result, contact);
    kxPlayer* target = touchedPlayer;
    if (result.otherPriority < result.ownPriority && characterContact && target != nullptr) {
      const kxSkillActor* actor = actionControl.actor;
      const bool holding = HashIn(GetSkillIdHash(), kListE) && actor != nullptr && actor->contHitsActive != 0;
      if (!holding) {
        if (reflectRefused != 0 && target->TestSkillContactState())
          HitContactedCharacter(result, contact, 0);
        else if (InSet(contact, kSetSecondClass))
          HitContactedCharacter(result, contact, 1);
        else if (InSet(contact, kSetDamage))
          HitContactedCharacter(result, contact, 0);
      }
      StandHitTest(contact, *target);
    }
  }
  kxCollisionContact record = contact;
  if (actionControl.actor != nullptr) actionControl.actor->OnContact(services, &result, &record);
  if (result.fireEvent != 0) DispatchContact(result, record);
}

bool kxGameObjectSkill::IsDefenderOpen(kxCharacterBase* touched) const {
  kxPlayer* defender = dynamic_cast<kxPlayer*>(touched);
  if (defender == nullptr && touched != nullptr)
    if (const kxPlayer* owner = dynamic_cast<const kxPlayer*>(GetOwner())) defender = owner->GetLinkedPlayer();
  if (defender == nullptr) return true;
  if (defender->IsInvincible() || defender->GetMotionEventState().blowInvincible != 0) return false;
  if (defender->GetMotionEventState().skillInvincible == 0) return true;
  const kxSkillActionDef* action = GetActionDef(-1);
  const kxPlayer* owner = dynamic_cast<const kxPlayer*>(GetOwner());
  return (action != nullptr && action->skillInvincibleAnnul != 0) || IsBodyPartsHit() ||
         (owner != nullptr && owner->GetCharaId() == kSkillInvincibleAnnulChara);
}

void kxGameObjectSkill::StandHitTest(const kxCollisionContact& contact, const kxPlayer& target) const {
  bool standHit = InSet(contact, kSetDamage) && InSet(contact, kSetStandDamage);
  if (!standHit) {
    const auto* style = dynamic_cast<const kxPlayer_StandStyle*>(&target);
    standHit = style != nullptr && target.GetStand() != nullptr && style->IsStandOut();
  }
  const kxPlayer* owner = dynamic_cast<const kxPlayer*>(GetOwner());
  if (!standHit || owner == nullptr || owner->GetSide() != 0) return;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || !duel->GetJudge().HasGoals()) return;
  if (kxPlayer* side0 = kxGame::GetDuelPlayer(0)) side0->SetStandDamageFlag();
}

bool kxGameObjectSkill::ClashWithPlayerAttack(kxSkillContact& result, const kxCollisionContact& contact) {
  kxCharacterBase* touched = FindCharacter(contact.otherOwnerId);
  kxPlayer* attacker = dynamic_cast<kxPlayer*>(touched);
  if (attacker == nullptr) return false;
  bool hitsLeft = true;
  if (const kxPlayer* own = kxGame::GetDuelPlayer(side)) {
    const kxMultiHitState* multiHit = attacker->GetMultiHitState();
    hitsLeft = multiHit == nullptr || multiHit->CanHit(static_cast<int32_t>(own->GetObjectId()));
  }
  const kxHitShapeGroup* group = attacker->GetHitShapeGroup(0);
  if (attacker->IsTimeStopped() || group == nullptr) return false;
  kxDamageInfo hit;
  attacker->BuildAttackRecord(&hit, group->spec, 0, group->name.c_str(), kxGame::GetDuelPlayer(side));
  if (kxPlayer* own = kxGame::GetDuelPlayer(side)) own->ModifyClashDamage(this, &hit);
  if (IsBrokenBy(GetActionDef(-1), hit) && hitsLeft) {
    LoseHitPoints(hitPoints, static_cast<int32_t>(attacker->GetObjectId()), 1);
    return true;
  }
  if (hit.attributes.Has(kAttrBreakProjectiles) && hitsLeft) return true;
  const uint32_t hash = GetSkillIdHash();
  if (hit.attributes.Has(kAttrReflect)) {
    result.fireEvent = HashIn(hash, kListA) ? 1 : 0;
    const kxPlayer* attackerMain = kxGame::GetDuelPlayer(attacker->GetSide());
    if (HashIn(hash, kListB) && attackerMain != nullptr &&
        attackerMain->GetHealthConditionCount(kReflectGuardCondition) != 0) {
      result.fireEvent = 1;
      return false;
    }
    Reflect(hit.attackerSide);
    if (reflectRefused != 0) result.fireEvent = 1;
    return true;
  }
  if (!HashIn(hash, kListA)) return false;
  int32_t id = static_cast<int32_t>(attacker->GetObjectId());
  if (attacker->IsSupportFighter())
    if (const kxPlayer* main = kxGame::GetDuelPlayer(attacker->GetSide()))
      id = static_cast<int32_t>(main->GetObjectId());
  for (int32_t listed : reHitList)
    if (listed == id) return false;
  PushHeap();
  reHitList.push_back(id);
  PopHeap();
  return true;
}

bool kxGameObjectSkill::IsBrokenBy(const kxSkillActionDef* action, const kxDamageInfo& hit) const {
  if (action == nullptr) return false;
  return (hit.attributes.Has(kAttrBreakListed) && HashIn(GetSkillIdHash(), kListC)) ||
         (action->notBreak == 0 && hit.attributes.Has(kAttrBreakProjectiles));
}

void kxGameObjectSkill::HitContactedCharacter(kxSkillContact& result, const kxCollisionContact& contact,
                                              int32_t secondClass) {
  // Only fighters take a skill's hit.
  kxPlayer* defender = dynamic_cast<kxPlayer*>(FindCharacter(contact.otherOwnerId));
  if (defender == nullptr) return;
  AttackCharacter(result, defender, contact.point, secondClass);
}

kxSkillContact kxGameObjectSkill::MakeContactResult() const {
  kxSkillContact result;
  const kxSkillDefinition* definition = GetSkillRecord();
  result.ownPriority = definition != nullptr ? static_cast<uint32_t>(definition->priority) : 0u;
  result.position = GetPositionRef();
  return result;
}

void kxGameObjectSkill::DispatchContact(const kxSkillContact& result, const kxCollisionContact& contact) {
  eventArgs.contactKind = contact.otherOwnerKind;
  eventArgs.contactGroups = contact.otherGroups;
  eventArgs.priority = static_cast<int32_t>(result.otherPriority);
  eventArgs.result = result.hit.hitResult;
  eventArgs.contactFlags =
      static_cast<uint64_t>(contact.otherSubPart[0]) | static_cast<uint64_t>(contact.otherSubPart[1]) << 32;
  eventArgs.point = contact.point;
  eventArgs.normal = contact.otherNormal;
  eventArgs.contactObjectId = contact.otherOwnerId;
  dispatcher.DispatchContact(*this);
}

void kxGameObjectSkill::OnSkillContact(const kxCollisionContact& contact) {
  // The refusals up to the skill record have no effect of their own, so the
  // cheap ones go first.
  if (active == 0 || cleared != 0 || removalRequested != 0) return;
  kxGameObjectSkill* other = FindSkillObject(contact.otherOwnerId);
  if (other == nullptr || other->side != side) return;
  // A fighter's and its support's skills touch only when the fighter's
  // skill allows it (two skills of one owner are never such a pair).
  if (other->ownerCharacterId != ownerCharacterId) {
    const kxPlayer* owner = dynamic_cast<const kxPlayer*>(GetOwner());
    const kxPlayer* otherOwner = dynamic_cast<const kxPlayer*>(other->GetOwner());
    if (owner != nullptr && otherOwner != nullptr && owner->IsSupportFighter() != otherOwner->IsSupportFighter() &&
        otherOwner->GetSide() == side) {
      const kxGameObjectSkill& main = owner->IsSupportFighter() ? *other : *this;
      const kxSkillActionDef* action = main.GetActionDef(-1);
      if (action != nullptr && action->hitMySideAssistSkill == 0) return;
    }
  }
  const kxSkillDefinition* definition = GetSkillRecord();
  if (definition == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  kxSkillCollision& skillCollision = collisions[kCollisionSkill];
  if (skillCollision.HasHit(contact.otherOwnerId) || IsOwnerTimeStopped()) return;
  if (contact.otherOwnerKind != Component::kOwnerProjectile) return;
  // The other object's skill shapes (character, world or skill collision).
  if (!contact.otherGroups.Has(64) && !contact.otherGroups.Has(65) && !contact.otherGroups.Has(66)) return;
  kxSkillContact result = MakeContactResult();
  const kxSkillDefinition* otherDefinition = other->GetSkillRecord();
  result.otherPriority = otherDefinition != nullptr ? static_cast<uint32_t>(otherDefinition->priority) : 0u;
  lastHitPosition = contact.point;
  kxCollisionContact record = contact;
  if (actionControl.actor != nullptr) actionControl.actor->OnSkillContact(services, &result, &record);
  if (result.fireEvent != 0) DispatchContact(result, record);
  skillCollision.AddHit(contact.otherOwnerId);
}

void kxGameObjectSkill::ProcessWorldContacts() {
  // Only the first contact of the frame counts.
  if (worldContacts.empty() || cleared != 0 || removalRequested != 0 || ignoreWorldContacts != 0) return;
  if (GetSkillRecord() == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  kxCollisionContact record = worldContacts.front();
  if (collisions[kCollisionWorld].HasHit(record.otherOwnerId) || IsOwnerTimeStopped()) return;
  kxSkillContact result = MakeContactResult();
  result.ownPriority = 0;
  lastHitPosition = record.point;
  // A floor reached tells the owner's current action which object arrived
  // (motion event 12 with the object's id).
  if ((record.otherSubPart[0] & kFloorSurface) != 0)
    if (kxPlayer* owner = dynamic_cast<kxPlayer*>(GetOwner())) owner->NotifyMotionEvent(kFloorReport, objectId);
  if (actionControl.actor != nullptr) actionControl.actor->OnListedContact(services, &result, &record);
  if (result.fireEvent != 0) DispatchContact(result, record);
}

void kxGameObjectSkill::SkillVersusSkill(kxSkillContact& result, const kxCollisionContact& contact) {
  kxGameObjectSkill* other = FindSkillObject(contact.otherOwnerId);
  if (other == nullptr || other->GetSkillRecord() == nullptr) return;
  const kxSkillDefinition* definition = GetSkillRecord();
  if (definition == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  // This object reflected by the other first; when it is, the other is
  // not tested.
  if (TryReflectBy(result, contact, *other)) return;
  if (other->TryReflectBy(result, contact, *this)) return;
  kxSkillInteraction::GetInstance()->AddCollideResult(objectId, other->objectId);
  if (other->damageOwner == 0) return;
  kxDamageInfo hit;
  if (!BuildDamageInfo(&hit, *definition, contact.point)) return;
  kxPlayer* victim = kxGame::GetDuelPlayer(other->side);
  kxPlayer* owner = dynamic_cast<kxPlayer*>(GetOwner());
  if (victim == nullptr || owner == nullptr) return;
  owner->SetHitShapeGroup(4, &hit.spec, hit.sourceName);
  if (kxPlayerDamage* damage = victim->GetDamage()) damage->QueueDamage(hit);
  RememberHit(hit, static_cast<int32_t>(victim->GetObjectId()), contact.point);
  result.hit = hit;
}

bool kxGameObjectSkill::TryReflectBy(kxSkillContact& result, const kxCollisionContact& contact,
                                     kxGameObjectSkill& other) {
  const kxSkillDefinition* otherDefinition = other.GetSkillRecord();
  if (otherDefinition == nullptr) return false;
  kxDamageInfo hit;
  if (!other.BuildDamageInfo(&hit, *otherDefinition, contact.point)) return false;
  if (!hit.attributes.Has(kAttrReflect)) return false;
  result.fireEvent = 0;
  Reflect(hit.attackerSide);
  kxPlayer* otherOwner = dynamic_cast<kxPlayer*>(other.GetOwner());
  if (reflected != 0) {
    if (otherOwner != nullptr) otherOwner->OnSkillEvent(1, this);
    return true;
  }
  if (otherOwner != nullptr) otherOwner->OnSkillEvent(2, this);
  return false;
}

void kxGameObjectSkill::RememberHit(const kxDamageInfo& hit, int32_t defenderId, const zokxVector3& position) {
  lastHitActionId = actionControl.currentId;
  lastHit = hit;
  for (const HitPlace& place : hitPlaces)
    if (place.serial == hit.serial) return;
  HitPlace place;
  place.serial = hit.serial;
  place.defenderId = defenderId;
  place.position = position;
  PushHeap();
  hitPlaces.push_back(place);
  PopHeap();
}

void kxGameObjectSkill::ResetHitSerial() { g_hitSerial = 0; }

bool kxGameObjectSkill::BuildDamageInfo(kxDamageInfo* out, const kxSkillDefinition& definition,
                                        const zokxVector3& position) {
  if (out == nullptr) return false;
  kxCharacterBase* ownerCharacter = GetOwner();
  if (ownerCharacter == nullptr) return false;
  if (const kxPlayer* enemy = GetEnemyPlayer())
    if (enemy->skillHitBlock != 0) return false;
  const kxPlayer* owner = dynamic_cast<const kxPlayer*>(ownerCharacter);
  kxDamageInfo& h = *out;
  h.Reset();
  h.serial = g_hitSerial++;
  h.sourceKind = kSkillSourceKind;
  h.hitPosition = position;
  h.attackerObjectId = reflected != 0 ? reflectorId : ownerCharacterId;
  h.attackerSide = side;
  h.senderObjectId = objectId;
  // Of the creator's context the record has a place only for the start
  // frame of the creating action.
  h.attackerActionStartFrame = contextC;
  kxSkillActor* actor = actionControl.actor;
  const kxSkillActionDef* action = GetActionDef(-1);
  if (actor != nullptr && actor->HasDamageEntry(services)) {
    kxSkillDamageEntry entry;
    actor->GetDamageEntry(services, &entry);
    h.ApplySkillDamageEntry(entry, owner);
    // A health-only action leaves the condition to its own step.
    if (IsHealthOnly(action)) h.spec.healthRequests[0] = kxHealthRequest();
  } else {
    h.damageId = -1;
    h.reactionRateXY = damageSpec.reactionRateXY;
    h.reactionRateZ = damageSpec.reactionRateZ;
    if (damageSpec.attributePreset != 0) {
      kxFlagSet128 preset;
      kxHitShapeGroup::GetFlags(damageSpec, &preset);
      if (!preset.IsEmpty()) h.attributes = preset;
    }
    h.hitStopFrames = damageSpec.hitStopFrames;
    h.guardStopFrames = damageSpec.guardStopFrames;
  }
  if (velocity.LengthSquared() > 0.0f) {
    h.attackDirection = velocity;
    h.attackDirection.Normalize();
  } else {
    zokxVector3 back = Scale(orientation.GetAxisY(), -1.0f);
    h.attackDirection = back.LengthSquared() > 0.0f ? back : zokxVector3(1.0f, 0.0f, 0.0f);
    if (back.LengthSquared() > 0.0f) h.attackDirection.Normalize();
  }
  h.attributes.Set(kAttrSkill);
  if (definition.guardShaveDisable == 0) h.attributes.Set(kAttrGuardShave);
  if (actor != nullptr) actor->OnBuildDamage(&h, services);
  if (kxPlayer* ownerPlayer = dynamic_cast<kxPlayer*>(ownerCharacter)) ownerPlayer->ModifySkillDamage(&h, this);
  // The record carries the object's own damage values, but the status
  // condition its damage entry requests stays the record's.
  const kxHealthRequest request = h.spec.healthRequests[0];
  const kxDamageSpec own = damageSpec;
  h.spec = own;
  if (request.conditionId != 0) h.spec.healthRequests[0] = request;
  h.WriteBackToSpec();
  h.SetSourceName(name[0] != '\0' ? name : definition.idName.text);
  return true;
}

void kxGameObjectSkill::AttackCharacterAt(kxPlayer* defender, const zokxVector3& position, int32_t secondClass) {
  kxSkillContact result = MakeContactResult();
  AttackCharacter(result, defender, position, secondClass);
}

void kxGameObjectSkill::AttackCharacter(kxSkillContact& result, kxPlayer* defender, const zokxVector3& position,
                                        int32_t secondClass) {
  const kxSkillDefinition* definition = GetSkillRecord();
  if (definition == nullptr) {
    RequestRemoval(0.0f);
    return;
  }
  if (defender == nullptr) return;
  // Characters carry no weak point yet: the enemy point stays.
  lastHitPosition = enemyPoint;
  const kxSkillActionDef* action = GetActionDef(-1);
  const bool sameSide = defender->GetSide() == side;
  if (result.ownPriority >= result.otherPriority && CanDealDamage()) {
    if (action->hitMySideNoDamage != 0 && sameSide) return;
    kxDamageInfo hit;
    if (!BuildDamageInfo(&hit, *definition, position) || hit.damageId == -1) return;
    if (sameSide) hit.gaugeAmount = 0.0f;
    kxPlayer* owner = dynamic_cast<kxPlayer*>(GetOwner());
    if (owner == nullptr) return;
    owner->SetHitShapeGroup(4, &hit.spec, hit.sourceName);
    hitCounter += 1;
    if (secondClass != 0) {
      hit.hitPosition = position;
      hit.hitResult = kSecondClassResult;
      if (kxMultiHitState* multiHit = owner->GetMultiHitState())
        if (const kxPlayer* sideFighter = kxGame::GetDuelPlayer(defender->GetSide()))
          multiHit->CountHit(static_cast<int32_t>(sideFighter->GetObjectId()));
    }
    if (kxPlayerDamage* damage = defender->GetDamage()) damage->QueueDamage(hit);
    LoseHitPoints(1, objectId, 3);
    RememberHit(hit, static_cast<int32_t>(defender->GetObjectId()), position);
    result.hit = hit;
  }
  if (IsHealthOnly(action) && !defender->IsSupportFighter()) {
    kxPlayer* sideFighter = kxGame::GetDuelPlayer(defender->GetSide());
    kxSkillActor* actor = actionControl.actor;
    if (sideFighter != nullptr && actor != nullptr) {
      kxSkillDamageEntry entry;
      actor->GetDamageEntry(services, &entry);
      if (entry.health.GetConditionId() != 0)
        if (kxHealthManager* health = sideFighter->GetHealthManager()) health->Add(entry.health);
    }
  }
}

void kxGameObjectSkill::OnHitResult(const kxDamageInfo& hit, kxPlayer* defender) {
  if (hit.hitResult == kReflectedResult) Reflect(hit.attackerSide);
  int32_t defenderId = -1;
  zokxVector3 point;
  if (hit.hitResult == kSecondClassResult) {
    defenderId = defender != nullptr ? static_cast<int32_t>(defender->GetObjectId()) : -1;
    point = hit.hitPosition;
  } else {
    for (const HitPlace& place : hitPlaces) {
      if (place.serial != hit.serial) continue;
      defenderId = place.defenderId;
      point = place.position;
      break;
    }
  }
  if (actionControl.actor != nullptr) actionControl.actor->OnDamageResult(services, hit, defenderId, point);
  hitPlaces.clear();
  eventArgs.Reset();
  eventArgs.result = hit.hitResult;
  if (defender != nullptr) eventArgs.otherObjectId = static_cast<int32_t>(defender->GetObjectId());
  dispatcher.DispatchHitResult(*this);
}

bool kxGameObjectSkill::CanDealDamage() const {
  const kxSkillActionDef* action = GetActionDef(-1);
  return action != nullptr && action->noDamage == 0 && damageEnabled != 0;
}

bool kxGameObjectSkill::IsHealthOnly(const kxSkillActionDef* action) const {
  return action != nullptr && action->healthOnly != 0 && (action->noDamage != 0 || HashIn(GetSkillIdHash(), kListD));
}

bool kxGameObjectSkill::IsFacingAwayFromEnemy() const {
  const kxCharacterBase* owner = GetOwner();
  const kxPlayer* enemy = GetEnemyPlayer();
  if (owner == nullptr || enemy == nullptr) return false;
  zokxVector3 d = Sub(enemy->GetPositionRef(), owner->GetPositionRef());
  d.z = 0.0f;
  const zokxVector3 back = Scale(orientation.GetAxisY(), -1.0f);
  zokxVector3 f(back.x, back.y, 0.0f);
  if (f.LengthSquared() == 0.0f) {
    f = orientation.GetAxisZ();
    if (back.z > 0.0f) f = Scale(f, -1.0f);
    f.z = 0.0f;
  }
  return d.x * f.x + d.y * f.y < 0.0f;
}

void kxGameObjectSkill::LoseHitPoints(int32_t amount, int32_t breaker, int32_t kind) {
  lastDamageKind = kind;
  const int32_t before = hitPoints;
  hitPoints -= amount;
  if (before > 0 && hitPoints <= 0) {
    breakerId = breaker;
    broken = 1;
    breakKind = kind;
  }
}

void kxGameObjectSkill::WorldContactFn(void* skill, kxCollisionContact* contact) {
  auto* self = static_cast<kxGameObjectSkill*>(skill);
  if (self == nullptr || contact == nullptr || self->active == 0 || self->ignoreWorldContacts != 0) return;
  self->PushHeap();
  self->worldContacts.push_back(*contact);
  self->PopHeap();
}

void kxGameObjectSkill::SkillContactFn(void* skill, kxCollisionContact* contact) {
  auto* self = static_cast<kxGameObjectSkill*>(skill);
  if (self == nullptr || contact == nullptr) return;
  self->OnSkillContact(*contact);
}

bool kxGameObjectSkill::HasHitCharacter(int32_t characterId) const {
  return collisions[kCollisionCharacter].HasHit(characterId);
}

// ---- Queries

const kxSkillDefinition* kxGameObjectSkill::GetSkillRecord() const { return DefinitionOf(skillIndex); }

uint32_t kxGameObjectSkill::GetSkillIdHash() const {
  const kxSkillDefinition* definition = GetSkillRecord();
  return definition != nullptr ? definition->idHash : 0;
}

const char* kxGameObjectSkill::GetSkillName() const {
  const kxSkillDefinition* definition = GetSkillRecord();
  return definition != nullptr ? definition->idName.text : "Unknown";
}

const kxSkillActionDef* kxGameObjectSkill::GetActionDef(int32_t actionId) const {
  const kxSkillDefinition* definition = GetSkillRecord();
  if (definition == nullptr) return nullptr;
  return definition->GetAction(actionId < 0 ? actionControl.currentId : actionId);
}

int32_t kxGameObjectSkill::GetCurrentActorType() const {
  const kxSkillActionDef* action = GetActionDef(-1);
  return action != nullptr ? action->actorType : 0;
}

float kxGameObjectSkill::GetGeneralValue(const char* key) const {
  const kxSkillActionDef* action = GetActionDef(-1);
  return action != nullptr && key != nullptr ? action->GetGeneralValue(key) : 0.0f;
}

int32_t kxGameObjectSkill::GetPriority() const {
  if (priorityOverride != 0) return priorityOverride;
  const kxSkillDefinition* definition = GetSkillRecord();
  return definition != nullptr ? definition->priority : 0;
}

kxCharacterBase* kxGameObjectSkill::GetOwner() const {
  if (ownerCharacterId == -1) return nullptr;
  const kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr) return nullptr;
  return dynamic_cast<kxCharacterBase*>(characters->Find(static_cast<uint32_t>(ownerCharacterId)));
}

kxPlayer* kxGameObjectSkill::GetEnemyPlayer() const { return side < 0 ? nullptr : kxGame::GetDuelPlayer(side ^ 1); }

float kxGameObjectSkill::GetOwnerSpeedRate() const {
  const kxCharacterBase* owner = GetOwner();
  return owner != nullptr ? owner->GetSpeedRate() : 1.0f;
}

float kxGameObjectSkill::DistanceToTarget(bool ignoreHeight) const {
  zokxVector3 point;
  bool found = false;
  const kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  const kxCharacterBase* chara =
      characters != nullptr ? dynamic_cast<const kxCharacterBase*>(characters->Find(static_cast<uint32_t>(targetId)))
                            : nullptr;
  if (chara != nullptr && !targetCoordName.empty()) found = chara->GetCoordPosition(&point, targetCoordName.c_str());
  if (!found && targetId != -1) {
    // World objects and weak points: the positioned objects that are no
    // characters.
    const kxGameActor* actor =
        dynamic_cast<const kxGameActor*>(kxGameObjectRegistry::Get()->Find(static_cast<uint32_t>(targetId)));
    if (actor != nullptr && dynamic_cast<const kxCharacterBase*>(actor) == nullptr) {
      point = actor->GetPositionRef();
      found = true;
    }
  }
  if (!found) return 0.0f;
  zokxVector3 d = Sub(point, GetPositionRef());
  if (ignoreHeight) d.z = 0.0f;
  return d.Length();
}

void kxGameObjectSkill::BuildRotationMatrix(zokxMatrix44* out) const {
  if (out == nullptr) return;
  zokxMatrix44 r;
  zokxMatrix44::RotationZXY(r, yaw * kDegToRad, pitch * kDegToRad, roll * kDegToRad);
  zokxMatrix44::Concat(r, *out, orientation);
}

bool kxGameObjectSkill::IsBodyPartsHit() const {
  const kxSkillDefinition* definition = GetSkillRecord();
  const kxSkillActionDef* action = GetActionDef(-1);
  return definition != nullptr && definition->bodyPartsEnable != 0 && (action == nullptr || action->notBodyParts == 0);
}

// ---- Registry queries

void CollectSkillObjectsBySide(zokxVector<kxGameObjectSkill*>* list, int32_t side) {
  if (list == nullptr) return;
  list->clear();
  CollectCharactersBySide(list, side);
}

kxGameObjectSkill* FindSkillObject(int32_t objectId) {
  const kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  return registry != nullptr ? registry->FindSkill(static_cast<uint32_t>(objectId)) : nullptr;
}

namespace {

template <class Match, class Append>
void WalkSkills(int32_t side, Match match, Append append) {
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  if (registry == nullptr) return;
  for (kxGameObjectSkill* o = registry->First(); o != nullptr; o = registry->Next())
    if ((side == -1 || o->side == side) && match(*o)) append(o);
}

}  // namespace

void CollectSkillObjectIdsByName(zokxVector<int32_t>* list, const char* idText, int32_t side) {
  if (list == nullptr) return;
  list->clear();
  if (idText == nullptr) return;
  const uint32_t hash = NameCrc32String(idText);
  WalkSkills(
      side,
      [&](const kxGameObjectSkill& o) {
        const kxSkillDefinition* d = o.GetSkillRecord();
        return d != nullptr && d->idHash == hash && std::strcmp(d->idName.text, idText) == 0;
      },
      [&](kxGameObjectSkill* o) { list->push_back(static_cast<int32_t>(o->GetId())); });
}

void CollectSkillObjectIdsByIdHash(zokxVector<int32_t>* list, uint32_t idHash, int32_t side) {
  if (list == nullptr) return;
  list->clear();
  WalkSkills(
      side, [&](const kxGameObjectSkill& o) { return o.GetSkillIdHash() == idHash && o.GetSkillRecord() != nullptr; },
      [&](kxGameObjectSkill* o) { list->push_back(static_cast<int32_t>(o->GetId())); });
}

void CollectSkillObjectsByIdHash(zokxVector<kxGameObjectSkill*>* list, uint32_t idHash, int32_t side) {
  if (list == nullptr) return;
  list->clear();
  WalkSkills(
      side, [&](const kxGameObjectSkill& o) { return o.GetSkillIdHash() == idHash && o.GetSkillRecord() != nullptr; },
      [&](kxGameObjectSkill* o) { list->push_back(o); });
}
