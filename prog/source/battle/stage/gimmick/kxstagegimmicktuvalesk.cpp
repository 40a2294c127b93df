#include "battle/stage/gimmick/kxstagegimmicktuvalesk.h"

#include <cmath>
#include <cstdio>

#include "animation/zokxanm.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxkernelmemory.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "sound/kxsndsys.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "zokxrandom.h"

namespace {

// The actor's animation of each step.
constexpr const char* kTuvaleskStepNames[10] = {
    "sd03b_gim_vabo_nut00",    "sd03b_gim_vabo_nut01",   "sd03b_gim_vabo_nut_atk",  "sd03b_gim_vabo_dow00",
    "sd03b_gim_vabo_lan00",    "sd03b_gim_vabo_lanlp00", "sd03b_gim_vabo_escape00", "sd03b_gim_vabo_dmg00",
    "sd03b_gim_vabo_return00", "sd03b_gim_cut_in00"};
constexpr const char* kTuvaleskDangerName = "sd03b_gimmick_danger00";
constexpr const char* kTuvaleskSwitchName = "sd03b_gimmick_area00";
constexpr const char* kTuvaleskSwitchNode = "gim_switch";

// The box around him and his damage sphere.
constexpr float kTuvaleskHalf[3] = {75.0f, 75.0f, 40.0f};
constexpr float kTuvaleskSphereSize = 100.0f;
constexpr int32_t kTuvaleskSphereGroup = 70;
// The fighters' attack groups and the skill objects' groups the sphere
// meets.
constexpr int32_t kTuvaleskAttackGroups[2] = {9, 10};
constexpr int32_t kTuvaleskSkillGroups[2] = {64, 65};
constexpr int32_t kTuvaleskSpherePriority = 7;
constexpr uint32_t kTuvaleskAttackPass = 2;

// The danger capsule through the chosen point.
constexpr float kTuvaleskCapsuleRadius = 150.0f;
constexpr float kTuvaleskCapsuleHalfHeight = 200.0f;

// Heights and speeds (per update).
constexpr float kTuvaleskVisitHeight = 500.0f;
constexpr float kTuvaleskFirstDropHeight = 1000.0f;
constexpr float kTuvaleskDropPerUpdate = 50.0f;
constexpr float kTuvaleskKnockSpeed = 10.0f;
constexpr float kTuvaleskKnockDecay = 0.9998f;
constexpr int32_t kTuvaleskKnockMoveTime = 5800;

// Ticks of 1/30 s.
constexpr int32_t kTuvaleskBootWaitTicks = 20;
constexpr int32_t kTuvaleskLandWindowTicks = 3;
constexpr int32_t kTuvaleskUnitsPerTick = 100;
constexpr int32_t kTuvaleskStandTicks = 90;
constexpr int32_t kTuvaleskReadyTicks = 60;

// Effects, sounds and voices.
constexpr int32_t kTuvaleskLandEffect = 46;
constexpr int32_t kTuvaleskKnockEffect = 6;
constexpr int32_t kTuvaleskHitEffect = 113;
constexpr int32_t kTuvaleskThudSound = 0x1010;
constexpr int32_t kTuvaleskSeHit = 20;
constexpr int32_t kTuvaleskSeFall = 7;
constexpr int32_t kTuvaleskSeEscape = 8;
constexpr int32_t kTuvaleskCutInSounds[4][2] = {{3, 3}, {14, 4}, {15, 5}, {33, 6}};
constexpr int32_t kTuvaleskVoiceBoot = 13;
constexpr int32_t kTuvaleskVoiceNotice[4] = {14, 15, 16, 17};
constexpr int32_t kTuvaleskVoiceKnocked = 18;

// The boot states' voice, switch fades and wait.
constexpr kxStageGimmickBooted::BootLook kTuvaleskBootLook = {kTuvaleskVoiceBoot, 0, 30, 1, kTuvaleskBootWaitTicks};

void TuvaleskPlayRaw(int32_t soundId) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(soundId, -1);
}

}  // namespace

kxStageGimmickTuvalesk::kxStageGimmickTuvalesk(kxGameObjectContainerInterface& container)
    : kxStageGimmickBooted(container, kTuvaleskBootLook) {
  SetBannerCount(kBannerCount);
  strike_.contacts.reserve(2);
  kxStageGimmickManager::EndDirection();
}

kxStageGimmickTuvalesk::~kxStageGimmickTuvalesk() {
  Component* sphere = sphere_;
  DeleteComponent(sphere);
  sphere_ = nullptr;
}

void kxStageGimmickTuvalesk::Setup(const kxStageGimmickSetup& setup) {
  char name[24];
  for (int32_t i = 0; i < kPointCount; ++i) {
    std::snprintf(name, sizeof name, "gim_danger%02d", i);
    points_[i].position = ReadSpecNode(kFile, name);
    points_[i].area.Load(kFile, kTuvaleskDangerName);
    points_[i].area.Hide();
    points_[i].area.SetPosition(points_[i].position);
  }
  switchPosition_ = ReadSpecNode(kFile, kTuvaleskSwitchNode);
  switch_.Load(kFile, kTuvaleskSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.HoldOpacity(1.0f);
  actor_.anm.Setup(kFile, kTuvaleskStepNames, 10);
  actor_.position.Set(0.0f, 0.0f, 0.0f);
  actor_.anm.position = actor_.position;
  ResetActor();
  actor_.firstDrop = 0;
  notices_.Clear();
  notices_.SetOwner(this, &ShowCountdownNotice);
  RegisterStates();
  ChangeState(states_, "NoBoot", 0);
  strike_.Create(this, zokxVector3(kTuvaleskHalf[0], kTuvaleskHalf[1], kTuvaleskHalf[2]), setup.position);
  CreateSphere();
}

void kxStageGimmickTuvalesk::RegisterStates() {
  using T = kxStageGimmickTuvalesk;
  states_.AddState("Ready", this, &T::EnterReady, nullptr);
  states_.AddState("NoBoot", this, nullptr, nullptr);
  states_.AddState("BootWait", this, &T::EnterBootWait, &T::LeaveBootWait);
  states_.AddState("FirstBoot", this, &T::EnterFirstBoot, &T::LeaveFirstBootShown);
  states_.AddState("Notice", this, &T::EnterNotice, nullptr);
  states_.AddState("Gimmick", this, &T::EnterGimmick, nullptr);
  states_.AddStateEvent("Ready", "Update", this, &T::UpdateReady);
  states_.AddStateEvent("NoBoot", "Update", this, &T::UpdateNoBoot);
  states_.AddStateEvent("BootWait", "Update", this, &T::UpdateBootWait);
  states_.AddStateEvent("FirstBoot", "Update", this, &T::UpdateFirstBoot);
  states_.AddStateEvent("Notice", "Update", this, &T::UpdateNotice);
  states_.AddStateEvent("Gimmick", "Update", this, &T::UpdateGimmick);
}

void kxStageGimmickTuvalesk::CreateSphere() {
  if (sphere_ != nullptr) return;
  PushHeap();
  sphere_ = kxNew<BVSphere>(this, this, &OnSphereContact);
  PopHeap();
  if (sphere_ == nullptr) return;
  sphere_->ownerKind = Component::kOwnerGimmick;
  sphere_->priority = kTuvaleskSpherePriority;
  sphere_->passBits = kTuvaleskAttackPass;
  kxCollisionGroupSet group, mask;
  group.Set(kTuvaleskSphereGroup);
  for (int32_t bit : kTuvaleskAttackGroups) mask.Set(bit);
  for (int32_t bit : kTuvaleskSkillGroups) mask.Set(bit);
  sphere_->SetGroup(group);
  sphere_->SetMask(mask);
  sphere_->Set(actor_.position, zokxVector3(0.0f, 0.0f, 0.0f), kTuvaleskSphereSize);
  sphere_->Register();
  sphere_->Disable();
}

void kxStageGimmickTuvalesk::SetSphereEnabled(int32_t on) {
  sphereOn_ = on;
  SetComponentEnabled(sphere_, on);
}

void kxStageGimmickTuvalesk::OnSphereContact(void* self, kxCollisionContact* contact) {
  if (self != nullptr && contact != nullptr) static_cast<kxStageGimmickTuvalesk*>(self)->OnDamageSphereHit(*contact);
}

// ---- notices

void kxStageGimmickTuvalesk::ShowCountdownNotice(void* self, int32_t notice) {
  static_cast<kxStageGimmickTuvalesk*>(self)->ShowTuvaleskNotice(notice);
}

void kxStageGimmickTuvalesk::ShowTuvaleskNotice(int32_t notice) {
  if (notice < 0 || notice > 3) return;
  ShowBanner(notice);
  if (notice == 3) kxStageGimmickSound::StopAllVoices();
  kxStageGimmickSound::PlayVoice(kTuvaleskVoiceNotice[notice]);
}

// ---- the actor

void kxStageGimmickTuvalesk::ResetActor() {
  actor_.active = 1;
  actor_.position.Set(0.0f, 0.0f, 0.0f);
  actor_.anm.position = actor_.position;
  actor_.facing.Set(0.0f, 1.0f, 0.0f);
  SetStep(kWaitFirst);
  strike_.SetEnabled(0);
}

void kxStageGimmickTuvalesk::SetStep(int32_t step) {
  actor_.step = step;
  actor_.frames = 0;
  actor_.anm.Change(step);
  switch (step) {
    case kFall: {
      // He faces away from the camera, across the floor.
      zokxVector3 eye;
      if (GetViewPosition(&eye)) {
        const float dx = actor_.position.x - eye.x, dy = actor_.position.y - eye.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0.0f) actor_.facing.Set(dx / length, dy / length, 0.0f);
      }
      break;
    }
    case kLand:
      SetSphereEnabled(1);
      PlayEffectAt(kTuvaleskLandEffect, actor_.position);
      TuvaleskPlayRaw(kTuvaleskThudSound);
      break;
    case kEscape:
    case kKnocked: SetSphereEnabled(0); break;
    case kReturn:
      actor_.position.Set(0.0f, 0.0f, 0.0f);
      actor_.facing.Set(0.0f, 1.0f, 0.0f);
      break;
    default: break;
  }
  actor_.anm.position = actor_.position;
}

void kxStageGimmickTuvalesk::StepActor() {
  if (actor_.active == 0 || IsActorHeld() || kxBattleDirectionManager::IsDirectionKind(1, -1)) return;
  actor_.previous = actor_.position;
  ++actor_.frames;
  kxStageGimmickAnm& anm = actor_.anm;
  const bool finished = anm.GetPlayer() == nullptr || anm.IsEnd();
  switch (actor_.step) {
    case kWaitFirst:
      if (finished) SetStep(kWait);
      break;
    case kVisit:
      if (finished && notices_.IsDone()) {
        actor_.position.Set(actor_.target.x, actor_.target.y, actor_.target.z + kTuvaleskVisitHeight);
        SetStep(kFall);
      }
      break;
    case kFall:
      if (anm.PassesTick(2)) kxStageGimmickSound::PlaySeAt(kTuvaleskSeFall, actor_.position);
      if (notices_.IsDone()) {
        strike_.SetEnabled(1);
        actor_.position.z -= kTuvaleskDropPerUpdate;
        if (actor_.position.z <= 0.0f) {
          actor_.position.z = 0.0f;
          SetStep(kLand);
        }
      }
      break;
    case kLand:
      if (finished) SetStep(kStand);
      break;
    case kStand:
      if (kxStageGimmickBooted::IsPastTicks(actor_.frames, kTuvaleskStandTicks)) SetStep(kEscape);
      break;
    case kEscape:
      if (anm.PassesTick(3)) kxStageGimmickSound::PlaySeAt(kTuvaleskSeEscape, actor_.position);
      if (finished) SetStep(kReturn);
      break;
    case kKnocked: {
      const zokxVector3 velocity(actor_.knockDirection.x * actor_.knockSpeed,
                                 actor_.knockDirection.y * actor_.knockSpeed,
                                 actor_.knockDirection.z * actor_.knockSpeed);
      actor_.knockSpeed *= kTuvaleskKnockDecay;
      if (anm.GetFrame() < kTuvaleskKnockMoveTime)
        actor_.position.Set(actor_.position.x + velocity.x, actor_.position.y + velocity.y,
                            actor_.position.z + velocity.z);
      if (finished) {
        SetStep(kEscape);
        actor_.knockSpeed = 0.0f;
      }
      break;
    }
    case kCutIn:
      for (const auto& row : kTuvaleskCutInSounds)
        if (anm.PassesTick(row[0])) kxStageGimmickSound::PlaySeAt(row[1], actor_.position);
      break;
    default: break;
  }
  anm.position = actor_.position;
  anm.Update();
}

void kxStageGimmickTuvalesk::StartVisit() {
  actor_.frames = 0;
  actor_.target = points_[point_].position;
  if (actor_.firstDrop == 0) {
    SetStep(kVisit);
    return;
  }
  actor_.position.Set(actor_.target.x, actor_.target.y, actor_.target.z + kTuvaleskFirstDropHeight);
  SetStep(kFall);
  actor_.anm.Update();
  actor_.firstDrop = 0;
}

void kxStageGimmickTuvalesk::ChoosePoint() {
  const kxPlayer* a = kxGame::GetDuelPlayer(0);
  const kxPlayer* b = kxGame::GetDuelPlayer(1);
  if (a != nullptr && b != nullptr) {
    zokxVector3 pa, pb;
    a->GetPosition(&pa);
    b->GetPosition(&pb);
    const zokxVector3 mid((pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, (pa.z + pb.z) * 0.5f);
    float best = 0.0f;
    for (int32_t i = 0; i < kPointCount; ++i) {
      const zokxVector3& p = points_[i].position;
      const float d = (p.x - mid.x) * (p.x - mid.x) + (p.y - mid.y) * (p.y - mid.y) + (p.z - mid.z) * (p.z - mid.z);
      if (i == 0 || d < best) {
        best = d;
        point_ = i;
      }
    }
  } else {
    point_ = static_cast<int32_t>(static_cast<uint32_t>(zokxRandom()) % kPointCount);
  }
  kxStageGimmickDangerArea& area = points_[point_].area;
  const zokxVector3& p = points_[point_].position;
  area.ClearCapsules();
  area.Show();
  kxStageGimmickDangerArea::Capsule c;
  c.start.Set(p.x, p.y, p.z + kTuvaleskCapsuleHalfHeight);
  c.end.Set(p.x, p.y, p.z - kTuvaleskCapsuleHalfHeight);
  c.radius = kTuvaleskCapsuleRadius;
  area.AddCapsule(c);
}

void kxStageGimmickTuvalesk::UpdatePose() {
  const float yaw = std::atan2(-actor_.facing.y, -actor_.facing.x);
  // In 1/65536 of a turn, rounded half away from zero, turned a quarter.
  const float units = yaw * 65536.0f / 6.28318530718f;
  const int32_t angle = static_cast<int32_t>(std::lround(units)) + 0x4000;
  const float turned = static_cast<float>(static_cast<int16_t>(angle & 0xFFFF)) * 6.28318530718f / 65536.0f;
  const float c = std::cos(turned), s = std::sin(turned);
  zokxMatrix44 m;
  m.m[0][0] = c, m.m[0][1] = -s;
  m.m[1][0] = s, m.m[1][1] = c;
  actor_.anm.rotation = m;
  actor_.anm.position = actor_.position;
}

void kxStageGimmickTuvalesk::FollowActor() {
  zokxVector3 spine;
  float z = 0.0f;
  if (actor_.anm.GetNodePosition(kSpineNode, &spine)) z = spine.z;
  strike_.Place(zokxVector3(actor_.position.x, actor_.position.y, z));
}

void kxStageGimmickTuvalesk::UpdatePoints() {
  for (Point& p : points_) {
    p.area.Step();
    p.area.Update();
  }
}

bool kxStageGimmickTuvalesk::InLandingWindow() const {
  return actor_.step == kLand && actor_.anm.GetFrame() < kTuvaleskLandWindowTicks * kTuvaleskUnitsPerTick;
}

bool kxStageGimmickTuvalesk::InAttackWindow() const { return actor_.step == kFall || InLandingWindow(); }

// ---- the gimmick

void kxStageGimmickTuvalesk::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
    const zokxAnm* player = actor_.anm.GetPlayer();
    if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  FollowActor();
  if (sphere_ != nullptr) sphere_->Set(actor_.position, actor_.facing, kTuvaleskSphereSize);
  if (InAttackWindow() && strike_.HasContacts()) {
    const zokxVector3 down(0.0f, 0.0f, -1.0f);
    strike_.ApplyDamage(*this, &down);
  }
  strike_.Clear();
}

void kxStageGimmickTuvalesk::Draw() {
  if (!MayAct()) return;
  for (Point& p : points_) p.area.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  if (actor_.active != 0 && !IsActorHeld() && !kxBattleDirectionManager::IsDirectionKind(1, -1)) {
    UpdatePose();
    actor_.anm.Draw();
  }
}

void kxStageGimmickTuvalesk::OnRoundBegin() { roundStarted_ = 1; }

void kxStageGimmickTuvalesk::OnTimeStopBegin() {
  kxStageGimmick::OnTimeStopBegin();
  if (actor_.step == kFall) {
    actor_.position.z = 0.0f;
    strike_.SetEnabled(0);
    SetStep(kStand);
    SetSphereEnabled(1);
    UpdatePose();
  }
  FollowActor();
}

void kxStageGimmickTuvalesk::OnRoundEnd() {
  kxStageGimmick::OnRoundEnd();
  HideBanners();
  if (states_.IsState("NoBoot")) return;
  ChangeState(states_, "Ready", 0);
  points_[point_].area.FadeOut(1);
  points_[point_].area.ClearCapsules();
  SetSphereEnabled(0);
  strike_.SetEnabled(0);
}

void kxStageGimmickTuvalesk::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    PlayEffectAt(kTuvaleskHitEffect, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kTuvaleskSeHit);
    ShowTuvaleskNotice(3);
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

void kxStageGimmickTuvalesk::OnDamageSphereHit(const kxCollisionContact& contact) {
  zokxVector3 direction(0.0f, 0.0f, 0.0f);
  if (contact.otherOwnerKind == Component::kOwnerProjectile) {
    const kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
    const bool meets =
        contact.otherGroups.Has(kTuvaleskSkillGroups[0]) || contact.otherGroups.Has(kTuvaleskSkillGroups[1]);
    const kxGameObjectSkill* skill = meets && skills != nullptr && contact.otherOwnerId >= 0
                                         ? skills->FindSkill(static_cast<uint32_t>(contact.otherOwnerId))
                                         : nullptr;
    if (skill != nullptr) {
      direction.Set(skill->velocity.x, skill->velocity.y, 0.0f);
      if (direction.x == 0.0f && direction.y == 0.0f) direction = actor_.facing;
    }
  } else if (contact.otherOwnerKind == Component::kOwnerPlayer) {
    const bool meets =
        contact.otherGroups.Has(kTuvaleskAttackGroups[0]) || contact.otherGroups.Has(kTuvaleskAttackGroups[1]);
    kxCharacterManager* characters = kxGame::Get().owned.characterManager;
    kxPlayer* fighter = meets && characters != nullptr && contact.otherOwnerId >= 0
                            ? IsKindOf<kxPlayer>(characters->Find(static_cast<uint32_t>(contact.otherOwnerId)))
                            : nullptr;
    // A Stand's or a helper's attack counts as its fighter's.
    if (fighter != nullptr && fighter->IsSubCharacter())
      if (kxPlayer* main = kxGame::GetDuelPlayer(fighter->GetSide())) fighter = main;
    if (fighter != nullptr) direction = fighter->GetFacingShown();
  }
  const float length = direction.Length();
  if (length > 0.0f) direction.Set(direction.x / length, direction.y / length, direction.z / length);
  SetStep(kKnocked);
  actor_.knockDirection = direction;
  actor_.knockSpeed = kTuvaleskKnockSpeed;
  PlayEffectAt(kTuvaleskKnockEffect, actor_.position);
  TuvaleskPlayRaw(kTuvaleskThudSound);
  kxStageGimmickSound::StopAllVoices();
  kxStageGimmickSound::PlayVoice(kTuvaleskVoiceKnocked);
}

int32_t kxStageGimmickTuvalesk::HasDanger() const {
  if (states_.IsState("Notice")) return 1;
  if (!states_.IsState("Gimmick")) return 0;
  return actor_.step == kVisit || InAttackWindow() ? 1 : 0;
}

int32_t kxStageGimmickTuvalesk::IsInDanger(const zokxVector3& position) const {
  return points_[point_].area.Contains(position) ? 1 : 0;
}

// ---- states

void kxStageGimmickTuvalesk::EnterFirstBoot(zokxString) {
  SetStep(kCutIn);
  kxStageGimmickManager::BeginDirection(actor_.anm.GetPlayer());
  ShowNotice();
  HideFighters();
}

void kxStageGimmickTuvalesk::EnterGimmick(zokxString) {
  ChoosePoint();
  StartVisit();
  notices_.Start();
  ClearHitCounts();
}

void kxStageGimmickTuvalesk::EnterReady(zokxString) { ResetActor(); }

void kxStageGimmickTuvalesk::EnterNotice(zokxString) { notices_.Start(); }

int32_t kxStageGimmickTuvalesk::UpdateNoBoot(int32_t) {
  StepActor();
  UpdateSwitch();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickTuvalesk::UpdateBootWait(int32_t) {
  StepActor();
  if (IsBootWaitOver()) ChangeState(states_, "FirstBoot", 0);
  UpdateSwitch();
  return 0;
}

int32_t kxStageGimmickTuvalesk::UpdateFirstBoot(int32_t) {
  StepActor();
  UpdateSwitch();
  UpdatePoints();
  if (IsCutInOver(actor_.anm)) {
    actor_.firstDrop = 1;
    EndFirstBoot();
  }
  return 0;
}

int32_t kxStageGimmickTuvalesk::UpdateGimmick(int32_t) {
  notices_.Step();
  StepActor();
  UpdatePoints();
  const bool landed = (actor_.step == kLand && !InLandingWindow()) || actor_.step == kStand || actor_.step == kEscape;
  if (landed) {
    points_[point_].area.FadeOut(1);
    points_[point_].area.ClearCapsules();
  }
  if (actor_.step == kReturn && (actor_.anm.GetPlayer() == nullptr || actor_.anm.IsEnd()))
    ChangeState(states_, "Ready", 0);
  return 0;
}

int32_t kxStageGimmickTuvalesk::UpdateReady(int32_t) {
  StepActor();
  UpdatePoints();
  if (actor_.step == kWait && kxStageGimmickBooted::IsPastTicks(actor_.frames, kTuvaleskReadyTicks))
    ChangeState(states_, "Gimmick", 0);
  return 0;
}

int32_t kxStageGimmickTuvalesk::UpdateNotice(int32_t) {
  notices_.Step();
  StepActor();
  UpdatePoints();
  if (notices_.IsDone()) ChangeState(states_, "Gimmick", 0);
  return 0;
}
