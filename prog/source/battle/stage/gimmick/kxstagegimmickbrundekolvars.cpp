#include "battle/stage/gimmick/kxstagegimmickbrundekolvars.h"

#include <cmath>
#include <cstdio>

#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxkernelmemory.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuianm.h"
#include "zokxrandom.h"

namespace {

using Kolvars = kxStageGimmickBrundeKolvars;

// The creature's animations, by Motion.
constexpr const char* kKolvarsMotions[7] = {"gim_sa07a_xow02_gim_nutlp00", "gim_sa07a_xow01_gim_nutlp00",
                                            "gim_s07a_xow01_atk_jump_in",  "gim_s07a_xow01_nut_act",
                                            "gim_s07a_xow01_turn_l",       "gim_s07a_xow01_atk_jump_out",
                                            "gim_s07a_xow01_turn_jump"};
constexpr const char* kKolvarsPropName = "gim_sa07a_7yuq01_nut00";
constexpr const char* kKolvarsCutInName = "gim_sa07a_xow01_cut_in00";
constexpr const char* kKolvarsSwitchName = "sa07a_gimmick_area00";
constexpr const char* kKolvarsDangerName = "sa07a_gimmick_danger00";
constexpr const char* kKolvarsSwitchNode = "gim_switch";
constexpr float kKolvarsSwitchScale = 7.0f;
// The danger marker's reach around its spot.
constexpr float kKolvarsDangerRadius = 150.0f;
constexpr float kKolvarsDangerHalfHeight = 200.0f;

constexpr int32_t kKolvarsDemoWaitTicks = 10;
constexpr int32_t kKolvarsSlowTicks = 30;
constexpr int32_t kKolvarsMarkerFadeTicks = 30;
constexpr float kKolvarsReturnSpeed = 0.65f;
constexpr int32_t kKolvarsLastNotice = 2;
constexpr int32_t kKolvarsHitNotice = 3;

constexpr int32_t kKolvarsVoiceCutIn = 76;
constexpr int32_t kKolvarsVoiceNotice = 77;
constexpr int32_t kKolvarsVoiceRest = 78;
constexpr int32_t kKolvarsVoiceLeap = 80;
constexpr int32_t kKolvarsVoiceHit = 81;
constexpr int32_t kKolvarsSeNotice = 43;
constexpr int32_t kKolvarsSeCutIn[2] = {49, 50};
constexpr int32_t kKolvarsSeLeapBack = 51;
constexpr int32_t kKolvarsSeHit = 10;
constexpr int32_t kKolvarsHitEffect = 8;
constexpr uint32_t kKolvarsHitLettering = 44;
constexpr uint32_t kKolvarsBigLettering = 26;

// Times of the cut-in (1/3000 s): the voice, the sound effects, the
// lettering's end; of the resting loop: its voice.
constexpr int32_t kKolvarsCutInVoiceTime = 3000;
constexpr int32_t kKolvarsCutInSeTimes[2] = {6500, 12000};
constexpr int32_t kKolvarsLetteringEndTime = 7500;
constexpr int32_t kKolvarsRestVoiceTime = 25000;
constexpr int32_t kKolvarsLeapBackSeTime = 300;
// The leaps' flight (times of the leap animations) and the turns.
constexpr int32_t kKolvarsFlightFrom = 450;
constexpr int32_t kKolvarsFlightTo = 1750;
constexpr int32_t kKolvarsLandedTime = 3000;
constexpr int32_t kKolvarsTurnFrom = 500;
constexpr int32_t kKolvarsTurnTo = 1750;
constexpr int32_t kKolvarsTurnBackFrom = 100;
constexpr int32_t kKolvarsTurnBackTo = 1000;

// The step of the animation went over time `t` (previous <= t < current).
bool KolvarsPasses(const kxAdvBaseAnm& anm, int32_t t) {
  const zokxAnm* player = anm.GetPlayer();
  return player != nullptr && player->previousFrame <= t && t < player->frame;
}

zokxVector3 KolvarsLerp(const zokxVector3& a, const zokxVector3& b, float k) {
  return zokxVector3(a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k);
}

zokxQuaternion KolvarsRotationZ(float angle) {
  zokxQuaternion q;
  zokxQuaternion::RotationZ(q, angle);
  return q;
}

zokxQuaternion KolvarsProduct(const zokxQuaternion& a, const zokxQuaternion& b) {
  zokxQuaternion out;
  zokxQuaternion::Multiply(a, out, b);
  return out;
}

zokxQuaternion KolvarsSlerp(const zokxQuaternion& a, const zokxQuaternion& b, float t) {
  zokxQuaternion out;
  zokxQuaternion::Slerp(a, out, b, t);
  return out;
}

}  // namespace

kxStageGimmickBrundeKolvars::kxStageGimmickBrundeKolvars(kxGameObjectContainerInterface& container)
    : kxStageGimmick(container) {
  SetBannerCount(kBannerCount);
  contacts_.reserve(2);
}

kxStageGimmickBrundeKolvars::~kxStageGimmickBrundeKolvars() {
  Component* sphere = sphere_;
  DeleteComponent(sphere);
  sphere_ = nullptr;
}

void kxStageGimmickBrundeKolvars::Setup(const kxStageGimmickSetup& /*setup*/) {
  creature_.Setup(kFile, kKolvarsMotions, 7);
  creature_.Change(kFirstRest);
  creature_.Update();
  creature_.SetFrame(creature_.GetEndFrame());
  creature_.Update();
  creature_.drawEnabled = 0;
  static const char* const kProp[1] = {kKolvarsPropName};
  static const char* const kCutIn[1] = {kKolvarsCutInName};
  prop_.Setup(kFile, kProp, 1);
  prop_.drawEnabled = 0;
  cutIn_.Setup(kFile, kCutIn, 1);
  cutIn_.drawEnabled = 0;
  switchPosition_ = ReadSpecNode(kFile, kKolvarsSwitchNode);
  switch_.Load(kFile, kKolvarsSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.anm.scale.Set(kKolvarsSwitchScale, kKolvarsSwitchScale, kKolvarsSwitchScale);
  switch_.Update();
  switch_.HoldOpacity(1.0f);
  switch_.anm.drawEnabled = 0;
  danger_.Load(kFile, kKolvarsDangerName);
  char name[24];
  for (int32_t i = 0; i < kSpotCount; ++i) {
    std::snprintf(name, sizeof name, "gim_danger%02d", static_cast<int>(i));
    spots_[i] = ReadSpecNode(kFile, name);
  }
  CreateSphere();
  RegisterStates();
  ChangeState(states_, "STANDBY", 0);
}

void kxStageGimmickBrundeKolvars::RegisterStates() {
  using T = kxStageGimmickBrundeKolvars;
  states_.AddState("STANDBY", this, &T::EnterStandby, nullptr);
  states_.AddState("ACTIVE_DEMO_WAIT", this, &T::EnterDemoWait, nullptr);
  states_.AddState("ACTIVE_DEMO", this, &T::EnterDemo, nullptr);
  states_.AddState("ACTIVE", this, &T::EnterActive, nullptr);
  states_.AddState("Driving", this, &T::EnterDriving, nullptr);
  states_.AddState("WAITE", this, &T::EnterWaite, nullptr);
  states_.AddState("SLEEP", this, nullptr, nullptr);
  states_.AddStateEvent("STANDBY", "Update", this, &T::UpdateStandby);
  states_.AddStateEvent("ACTIVE_DEMO_WAIT", "Update", this, &T::UpdateDemoWait);
  states_.AddStateEvent("ACTIVE_DEMO", "Update", this, &T::UpdateDemo);
  states_.AddStateEvent("ACTIVE", "Update", this, &T::UpdateActive);
  states_.AddStateEvent("Driving", "Update", this, &T::UpdateDriving);
  states_.AddStateEvent("WAITE", "Update", this, &T::UpdateWaite);
}

void kxStageGimmickBrundeKolvars::CreateSphere() {
  if (sphere_ != nullptr) return;
  PushHeap();
  sphere_ = kxNew<BVSphere>(this, this, &OnSphereContact);
  PopHeap();
  if (sphere_ == nullptr) return;
  sphere_->ownerKind = Component::kOwnerGimmick;
  sphere_->priority = 5;
  sphere_->passBits = 2;
  kxCollisionGroupSet group, mask;
  group.Set(kxStageGimmickStrike::kGimmickGroup);
  mask.Set(kxStageGimmickStrike::kDamageGroup[0]);
  mask.Set(kxStageGimmickStrike::kDamageGroup[1]);
  sphere_->SetGroup(group);
  sphere_->SetMask(mask);
  sphere_->Set(zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 0.0f), kSphereRadius);
  sphere_->Register();
  sphere_->Disable();
}

void kxStageGimmickBrundeKolvars::SetSphereEnabled(int32_t on) {
  sphereOn_ = on;
  SetComponentEnabled(sphere_, on);
}

void kxStageGimmickBrundeKolvars::OnSphereContact(void* self, kxCollisionContact* contact) {
  if (self != nullptr && contact != nullptr) static_cast<Kolvars*>(self)->CollectContact(*contact);
}

void kxStageGimmickBrundeKolvars::CollectContact(const kxCollisionContact& contact) {
  if (!IsBattleInPlay()) return;
  kxStageGimmickStrike::Contact c;
  if (contact.otherGroups.Has(kxStageGimmickStrike::kDamageGroup[0]))
    c.side = 0;
  else if (contact.otherGroups.Has(kxStageGimmickStrike::kDamageGroup[1]))
    c.side = 1;
  else
    return;
  if (const kxPlayer* fighter = kxGame::GetDuelPlayer(c.side); fighter != nullptr && fighter->gimmickExempt != 0)
    return;
  c.point = contact.point;
  contacts_.push_back(c);
}

void kxStageGimmickBrundeKolvars::ChangeMotion(int32_t motion) {
  creature_.Change(motion);
  creature_.SetSpeed(1.0f);
}

zokxVector3 kxStageGimmickBrundeKolvars::BodyPosition() const {
  zokxVector3 at(0.0f, 0.0f, 0.0f);
  creature_.GetNodePosition(kBodyNode, &at);
  return at;
}

int32_t kxStageGimmickBrundeKolvars::NearestSpot(const zokxVector3* spots, int32_t count, const zokxVector3& at) {
  int32_t best = -1, nearest = -1;
  float bestD = 0.0f, nearestD = 0.0f;
  // From the last spot down: a tie keeps the one examined first.
  for (int32_t i = count - 1; i >= 0; --i) {
    const float dx = spots[i].x - at.x, dy = spots[i].y - at.y;
    const float d = dx * dx + dy * dy;
    if (nearest < 0 || d < nearestD) {
      nearest = i;
      nearestD = d;
    }
    if (d < kSpotReach * kSpotReach && (best < 0 || d < bestD)) {
      best = i;
      bestD = d;
    }
  }
  return best >= 0 ? best : nearest;
}

// ---- the gimmick

void kxStageGimmickBrundeKolvars::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
    const zokxAnm* player = cutIn_.GetPlayer();
    if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  if (cutIn_.drawEnabled != 0) {
    cutIn_.SetSpeed(1.0f);
    cutIn_.Update();
  }
  switch_.Update();
  switch_.Update();
  hitLast_ = nullptr;
}

void kxStageGimmickBrundeKolvars::Draw() {
  if (MayAct()) {
    cutIn_.Draw();
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) {
      switch_.Draw();
      danger_.Draw();
    }
  }
  creature_.Draw();
  prop_.Draw();
}

void kxStageGimmickBrundeKolvars::OnRoundBegin() {
  if (states_.IsState("SLEEP")) ChangeState(states_, "WAITE", 1);
}

void kxStageGimmickBrundeKolvars::OnRoundEnd() {
  // A gimmick once set off sleeps through the round change and comes back
  // in "WAITE".
  ChangeState(states_, states_.IsState("STANDBY") ? "STANDBY" : "SLEEP", 1);
  creature_.SetFrame(0);
  creature_.drawEnabled = 0;
  creature_.StopEffects();
  creature_.Update();
  danger_.Hide();
  hitCooldown_ = slowFrames_ = 0;
  contacts_.clear();
  SetSphereEnabled(0);
  bigLettering_ = 0;
  catches_.clear();
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickBrundeKolvars::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    hitCooldown_ = TicksToFrames(1);
    if (firstHit_ == 0) {
      ShowBanner(kKolvarsHitNotice);
      kxStageGimmickSound::PlayVoice(kKolvarsVoiceHit);
    }
    firstHit_ = 1;
    PlayEffectAt(kKolvarsHitEffect, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kKolvarsSeHit);
    Catch c;
    c.frames = TicksToFrames(1);
    c.position = hit.hitPosition;
    catches_.push_back(c);
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

int32_t kxStageGimmickBrundeKolvars::HasDanger() const {
  return states_.IsState("ACTIVE_DEMO") || states_.IsState("ACTIVE") || states_.IsState("Driving") ? 1 : 0;
}

int32_t kxStageGimmickBrundeKolvars::IsInDanger(const zokxVector3& position) const {
  return danger_.anm.drawEnabled != 0 && danger_.Contains(position) ? 1 : 0;
}

int32_t kxStageGimmickBrundeKolvars::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("STANDBY") ? 1 : 0;
}

int32_t kxStageGimmickBrundeKolvars::IsInTriggerRange(const kxPlayer* fighter) const {
  return IsWithinFloorRange(fighter, switchPosition_, kTriggerRange);
}

void kxStageGimmickBrundeKolvars::Boot() { ChangeState(states_, "ACTIVE_DEMO_WAIT", 0); }

// ---- notices

// Notices 0 .. 2 one after the other, the sound and voice with the first.
// A notice the HUD cannot give counts as played out, so the sequence moves
// on and no cue repeats.
void kxStageGimmickBrundeKolvars::StepNotices() {
  if (noticeIndex_ < 0) return;
  if (noticeShown_ == 0) {
    noticeShown_ = 1;
    notice_ = ShowBanner(noticeIndex_);
    kxStageGimmickSound::PlaySe(kKolvarsSeNotice);
    kxStageGimmickSound::PlayVoice(kKolvarsVoiceNotice);
    if (notice_ != nullptr) return;
  } else if (notice_ != nullptr) {
    const kxUiAnm* anm = IsKindOf<kxUiAnm>(notice_);
    if (anm != nullptr && anm->IsFinished() == 0) return;
  }
  ++noticeIndex_;
  if (noticeIndex_ > kKolvarsLastNotice) {
    noticeIndex_ = -1;
    notice_ = nullptr;
    return;
  }
  notice_ = ShowBanner(noticeIndex_);
}

// ---- states

void kxStageGimmickBrundeKolvars::EnterStandby(zokxString) {
  prop_.Change(0);
  prop_.drawEnabled = 1;
  switch_.Show();
  danger_.Hide();
  kxStageGimmickManager::EndDirection();
}

void kxStageGimmickBrundeKolvars::EnterDemoWait(zokxString) { DisableFightersControl(); }

void kxStageGimmickBrundeKolvars::EnterDemo(zokxString) {
  cutIn_.Change(0);
  cutIn_.RestartEffects();
  HideFighters();
  prop_.drawEnabled = 0;
  prop_.StopEffects();
  switch_.FadeOut(1);
  kxStageGimmickManager::BeginDirection(cutIn_.GetPlayer());
  ShowNotice();
}

void kxStageGimmickBrundeKolvars::EnterActive(zokxString) {
  cutIn_.drawEnabled = 0;
  ChangeMotion(kRest);
  creature_.position.Set(0.0f, 0.0f, 0.0f);
  rotation_ = zokxQuaternion();
  zokxQuaternion::ToMatrix44(rotation_, creature_.rotation);
  creature_.drawEnabled = 1;
  creature_.Update();
  phase_ = 1;
  kxStageGimmickManager::EndDirection();
  EnableFightersControl();
  ShowFighters();
  // The target: the fighter ahead on life is the likelier, by a draw of
  // the duel's shared generator (made whether or not both fighters exist).
  const float r = static_cast<float>(static_cast<uint32_t>(zokxRandom()) % 10u) * 0.1f;
  const kxPlayer* fighters[2] = {kxGame::GetDuelPlayer(0), kxGame::GetDuelPlayer(1)};
  if (fighters[0] != nullptr && fighters[1] != nullptr)
    target_ = fighters[0]->GetLifeRatio() + r >= fighters[1]->GetLifeRatio() + (1.0f - r) ? 0 : 1;
  else
    target_ = fighters[0] != nullptr ? 0 : (fighters[1] != nullptr ? 1 : -1);
  zokxVector3 at(0.0f, 0.0f, 0.0f);
  if (target_ >= 0) fighters[target_]->GetPosition(&at);
  spotIndex_ = NearestSpot(spots_, kSpotCount, at);
  const zokxVector3& spot = spots_[spotIndex_];
  danger_.Show();
  danger_.SetPosition(spot);
  danger_.ClearCapsules();
  kxStageGimmickDangerArea::Capsule capsule;
  capsule.start.Set(spot.x, spot.y, spot.z + kKolvarsDangerHalfHeight);
  capsule.end.Set(spot.x, spot.y, spot.z - kKolvarsDangerHalfHeight);
  capsule.radius = kKolvarsDangerRadius;
  danger_.AddCapsule(capsule);
  noticeIndex_ = 0;
  noticeShown_ = 0;
  notice_ = nullptr;
  jumpTarget_ = spot;
}

void kxStageGimmickBrundeKolvars::EnterDriving(zokxString) {
  firstHit_ = 0;
  zokxMatrix44 body;
  if (creature_.GetNodeMatrix(kBodyNode, &body)) {
    jumpStart_ = body.GetTranslation();
    jumpStart_.z = 0.0f;
    zokxQuaternion::FromMatrix(savedFacing_, body);
  }
  zokxVector3 direction(jumpTarget_.x - jumpStart_.x, jumpTarget_.y - jumpStart_.y, 0.0f);
  direction.Normalize();
  phase_ = 2;
  // The yaw goes through the engine's 16-bit angle, a quarter turn on.
  const float turn = std::atan2(direction.y, direction.x) * 10430.378f;
  const int32_t units = static_cast<int32_t>(turn < 0.0f ? turn - 0.5f : turn + 0.5f) + 0x4000;
  const float yaw = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(units))) * 9.58738e-5f;
  rotation_ = KolvarsRotationZ(yaw);
  ChangeMotion(kJumpIn);
  creature_.position = jumpStart_;
  zokxQuaternion::ToMatrix44(rotation_, creature_.rotation);
  creature_.Update();
  hitCooldown_ = slowFrames_ = 0;
  kxStageGimmickManager::EndDirection();
  bigLettering_ = 0;
  ClearHitCounts();
  kxStageGimmickSound::PlayVoice(kKolvarsVoiceLeap);
}

void kxStageGimmickBrundeKolvars::EnterWaite(zokxString) {
  ChangeMotion(kRest);
  creature_.position.Set(0.0f, 0.0f, 0.0f);
  rotation_ = zokxQuaternion();
  zokxQuaternion::ToMatrix44(rotation_, creature_.rotation);
  creature_.drawEnabled = 1;
  creature_.Update();
}

int32_t kxStageGimmickBrundeKolvars::UpdateStandby(int32_t) {
  ProcessTrigger();
  prop_.SetSpeed(1.0f);
  prop_.Update();
  return 0;
}

int32_t kxStageGimmickBrundeKolvars::UpdateDemoWait(int32_t) {
  if (states_.GetFrameCount() > TicksToFrames(kKolvarsDemoWaitTicks)) ChangeState(states_, "ACTIVE_DEMO", 0);
  return 0;
}

int32_t kxStageGimmickBrundeKolvars::UpdateDemo(int32_t) {
  if (cutIn_.GetPlayer() == nullptr || cutIn_.IsEnd()) {
    ChangeState(states_, "ACTIVE", 0);
    return 0;
  }
  if (KolvarsPasses(cutIn_, kKolvarsCutInVoiceTime)) kxStageGimmickSound::PlayVoice(kKolvarsVoiceCutIn);
  if (KolvarsPasses(cutIn_, kKolvarsLetteringEndTime)) HideNotice();
  for (int32_t i = 0; i < 2; ++i)
    if (KolvarsPasses(cutIn_, kKolvarsCutInSeTimes[i])) kxStageGimmickSound::PlaySe(kKolvarsSeCutIn[i]);
  return 0;
}

int32_t kxStageGimmickBrundeKolvars::UpdateActive(int32_t) {
  creature_.SetSpeed(1.0f);
  creature_.Update();
  danger_.SetSpeed(1.0f);
  danger_.Step();
  danger_.Update();
  StepNotices();
  if (noticeIndex_ < 0) ChangeState(states_, "Driving", 0);
  return 0;
}

int32_t kxStageGimmickBrundeKolvars::UpdateWaite(int32_t) {
  if (IsTriggerAllowed() && states_.GetFrameCount() > TicksToFrames(kRestTicks)) ChangeState(states_, "ACTIVE", 0);
  creature_.SetSpeed(1.0f);
  creature_.Update();
  if (KolvarsPasses(creature_, kKolvarsRestVoiceTime)) kxStageGimmickSound::PlayVoice(kKolvarsVoiceRest);
  return 0;
}

int32_t kxStageGimmickBrundeKolvars::UpdateDriving(int32_t) {
  if (!MayActOutsideLock()) return 0;
  for (int32_t side = 0; side < 2; ++side)
    if (const kxPlayer* fighter = kxGame::GetDuelPlayer(side); fighter != nullptr && fighter->IsInHitStop()) return 0;
  StepLeap();
  return 0;
}

void kxStageGimmickBrundeKolvars::StepLeap() {
  // 1. The slow motion after a hit, then the camera's hold.
  if (hitCooldown_ > 0) {
    if (--hitCooldown_ == 0) {
      StartSlowMotion();
      slowFrames_ = TicksToFrames(kKolvarsSlowTicks);
    }
  } else if (slowFrames_ > 0 && --slowFrames_ == 0) {
    kxStageGimmickManager::EndDirection();
  }
  // 2. This frame's contacts.
  if (!contacts_.empty()) {
    DealContactDamage();
    contacts_.clear();
  }
  // 3. The leap by phase.
  const int32_t t = creature_.GetFrame();
  float speed = 1.0f;
  switch (phase_) {
    case 2:
    case 5:
      if (t >= kKolvarsFlightFrom && t < kKolvarsFlightTo)
        creature_.position = KolvarsLerp(
            jumpStart_, jumpTarget_,
            static_cast<float>(t - kKolvarsFlightFrom) / static_cast<float>(kKolvarsFlightTo - kKolvarsFlightFrom));
      else if (t >= kKolvarsFlightTo)
        creature_.position = jumpTarget_;
      if (phase_ == 5 && KolvarsPasses(creature_, kKolvarsLeapBackSeTime))
        kxStageGimmickSound::PlaySe(kKolvarsSeLeapBack);
      if (!creature_.IsEnd()) break;
      if (phase_ == 2) {
        phase_ = 3;
        ChangeMotion(kLanded);
        creature_.position = jumpTarget_;
        danger_.FadeOut(kKolvarsMarkerFadeTicks);
      } else {
        phase_ = 6;
        zokxMatrix44 body;
        if (creature_.GetNodeMatrix(kBodyNode, &body)) {
          ChangeMotion(kTurnBack);
          creature_.position = body.GetTranslation();
          speed = kKolvarsReturnSpeed;
        }
        turnStart_ = rotation_;
        turnEnd_ = savedFacing_;
      }
      break;
    case 3:
      if (t >= kKolvarsLandedTime) {
        phase_ = 4;
        ChangeMotion(kTurn);
        turnStart_ = rotation_;
        turnEnd_ = KolvarsProduct(turnStart_, KolvarsRotationZ(0.5f * static_cast<float>(M_PI)));
        const zokxVector3 start = jumpStart_;
        jumpStart_ = jumpTarget_;
        jumpTarget_ = start;
      }
      break;
    case 4:
      if (t >= kKolvarsTurnFrom && t < kKolvarsTurnTo)
        rotation_ = KolvarsSlerp(
            turnStart_, turnEnd_,
            static_cast<float>(t - kKolvarsTurnFrom) / static_cast<float>(kKolvarsTurnTo - kKolvarsTurnFrom));
      if (creature_.IsEnd()) {
        phase_ = 5;
        rotation_ = KolvarsProduct(rotation_, KolvarsRotationZ(0.5f * static_cast<float>(M_PI)));
        ChangeMotion(kJumpOut);
      }
      break;
    case 6:
      speed = kKolvarsReturnSpeed;
      if (t >= kKolvarsTurnBackFrom && t < kKolvarsTurnBackTo)
        rotation_ = KolvarsSlerp(turnStart_, turnEnd_,
                                 static_cast<float>(t - kKolvarsTurnBackFrom) /
                                     static_cast<float>(kKolvarsTurnBackTo - kKolvarsTurnBackFrom));
      if (creature_.IsEnd()) {
        kxStageGimmickManager::EndDirection();
        ChangeState(states_, "WAITE", 0);
        return;
      }
      break;
    default: break;
  }
  // 4. The creature and the marker step.
  zokxQuaternion::ToMatrix44(rotation_, creature_.rotation);
  creature_.SetSpeed(speed);
  creature_.Update();
  danger_.SetSpeed(1.0f);
  danger_.Step();
  danger_.Update();
  // 5. The sphere hurts only while the creature lands (the time this
  // update placed it by).
  const int32_t landing = phase_ == 2 && t >= kLandFrom && t < kLandTo ? 1 : 0;
  if (landing != sphereOn_) SetSphereEnabled(landing);
  if (phase_ == 2 && sphere_ != nullptr) sphere_->Set(BodyPosition(), zokxVector3(0.0f, 0.0f, 0.0f), kSphereRadius);
  StepCatches();
}

void kxStageGimmickBrundeKolvars::DealContactDamage() {
  for (const kxStageGimmickStrike::Contact& c : contacts_) {
    if (hitCounts[c.side] > 0) continue;
    ++hitCounts[c.side];
    kxPlayer* fighter = kxGame::GetDuelPlayer(c.side);
    if (fighter == nullptr || fighter == hitLast_ || fighter->GetDamage() == nullptr) continue;
    hitLast_ = fighter;
    kxDamageInfo hit;
    FillDamageInfo(&hit);
    hit.hitPosition = c.point;
    zokxMatrix44 body;
    if (creature_.GetNodeMatrix(kBodyNode, &body))
      hit.attackDirection.Set(-body.m[0][1], -body.m[1][1], -body.m[2][1]);
    else
      hit.attackDirection.Set(0.0f, -1.0f, 0.0f);
    hit.subDamage = kSubDamage;
    hit.hitStopFrames = kHitStopFrames;
    fighter->GetDamage()->QueueDamage(hit);
  }
}

void kxStageGimmickBrundeKolvars::StepCatches() {
  bool counting = false;
  for (Catch& c : catches_) {
    if (c.frames <= 0) continue;
    if (--c.frames > 0) {
      counting = true;
      continue;
    }
    for (int32_t k = 0; k < 3; ++k) {
      kxUiSoundEffectParam param;
      param.position[0] = kNoticeX;
      param.position[1] = kNoticeY;
      param.screen = 1;
      param.rotation = 40.0f * static_cast<float>(static_cast<uint32_t>(zokxRandom()) % 9u);
      kxUiSoundEffectManager::Spawn(kKolvarsHitLettering, param);
    }
    if (bigLettering_ == 0) {
      bigLettering_ = 1;
      const zokxVector3 at = BodyPosition();
      kxUiSoundEffectParam param;
      param.position[0] = at.x;
      param.position[1] = at.y;
      param.position[2] = at.z;
      param.offset[0] = -200.0f;
      param.offset[1] = 150.0f;
      kxUiSoundEffectManager::Spawn(kKolvarsBigLettering, param);
    }
  }
  if (!counting) catches_.clear();
}
