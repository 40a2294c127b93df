#include "battle/stage/gimmick/kxstagegimmickgelvastrinok.h"

#include <cstdio>

#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "zokxrandom.h"

namespace {

// The stage file's names: the painting's rest, attack and return, its
// route and the cut-in.
constexpr const char* kGelvaPictureNames[3] = {"sd04b_gim_pic_nut00", "sd04b_gim_pic_atk00", "sd04b_gim_pic_return00"};
constexpr const char* kGelvaRouteName = "sd04b_gim_route00";
constexpr const char* kGelvaCutInName = "sd04b_gim_cut_in00";
constexpr const char* kGelvaDangerName = "sd04b_gimmick_danger00";
constexpr const char* kGelvaSwitchName = "sd04b_gimmick_area00";
constexpr const char* kGelvaDangerNode = "gim_danger00";
constexpr const char* kGelvaSwitchNode = "gim_switch";
constexpr int32_t kGelvaRoutePoints = 29;  // "gim_cpu_00" .. "gim_cpu_28"

constexpr float kGelvaHalf = 65.0f;
constexpr float kGelvaLead = 90.0f;
constexpr float kGelvaMinimumSquare = 1.0f / 8388608.0f;  // 2^-23
constexpr float kGelvaZoneRadius = 100.0f;
constexpr float kGelvaZoneHalfHeight = 200.0f;
constexpr float kGelvaCameraRadius = 150.0f;
constexpr float kGelvaPaintingRadius = 65.0f;
constexpr float kGelvaFadeStep = 0.2f;

// Ticks of 1/30 s; animation times are 100 a tick.
constexpr int32_t kGelvaUnitsPerTick = 100;
constexpr int32_t kGelvaBootWaitTicks = 20;
constexpr int32_t kGelvaWaitTicks = 120;
constexpr int32_t kGelvaAttackFrom = 30;
constexpr int32_t kGelvaLeaveBeforeEnd = 35;
constexpr int32_t kGelvaTimeStopEarly = 72;
constexpr int32_t kGelvaTimeStopTo = 30;
constexpr int32_t kGelvaDirectionTicks = 30;
constexpr int32_t kGelvaSwitchFadeOut = 10;
constexpr int32_t kGelvaZoneFadeOut = 30;

// {tick, gimmick sound}: the cut-in's (by ticks in the step) and the
// flight's (by route ticks, at the painting).
constexpr int32_t kGelvaCutInSounds[2][2] = {{3, 16}, {35, 17}};
constexpr int32_t kGelvaFlightSounds[9][2] = {{1, 18},  {33, 19}, {45, 19},  {62, 19}, {74, 19},
                                              {87, 19}, {99, 19}, {112, 19}, {112, 18}};
constexpr int32_t kGelvaHitEffect = 15;
constexpr int32_t kGelvaSeHit = 20;
constexpr int32_t kGelvaVoiceBoot = 27;
constexpr int32_t kGelvaVoiceNotice[4] = {28, 29, 30, 31};

// The boot states' voice, switch fades and wait.
constexpr kxStageGimmickBooted::BootLook kGelvaStrinokBootLook = {kGelvaVoiceBoot, 0, 30, kGelvaSwitchFadeOut,
                                                                  kGelvaBootWaitTicks};

float GelvaClamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

kxStageGimmickGelvaStrinok::kxStageGimmickGelvaStrinok(kxGameObjectContainerInterface& container)
    : kxStageGimmickBooted(container, kGelvaStrinokBootLook) {
  SetBannerCount(kBannerCount);
  strike_.contacts.reserve(2);
  kxStageGimmickManager::EndDirection();
}

kxStageGimmickGelvaStrinok::~kxStageGimmickGelvaStrinok() = default;

void kxStageGimmickGelvaStrinok::Setup(const kxStageGimmickSetup& setup) {
  dangerPosition_ = ReadSpecNode(kFile, kGelvaDangerNode);
  danger_.Load(kFile, kGelvaDangerName);
  danger_.Hide();
  danger_.SetPosition(dangerPosition_);
  switchPosition_ = ReadSpecNode(kFile, kGelvaSwitchNode);
  switch_.Load(kFile, kGelvaSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.HoldOpacity(1.0f);
  pictureAnm_.Setup(kFile, kGelvaPictureNames, 3);
  route_.Setup(kFile, &kGelvaRouteName, 1);
  cutIn_.Setup(kFile, &kGelvaCutInName, 1);
  step_ = kIdle;
  position_.Set(0.0f, 0.0f, 0.0f);
  previous_ = velocity_ = position_;
  SetPicture(kPictureRest);
  SetStagePainting(1.0f);
  notices_.Clear();
  notices_.SetOwner(this, &ShowCountdownNotice);
  RegisterStates();
  ChangeState(states_, "NoBoot", 0);
  strike_.Create(this, zokxVector3(kGelvaHalf, kGelvaHalf, kGelvaHalf), setup.position);
}

void kxStageGimmickGelvaStrinok::RegisterStates() {
  using T = kxStageGimmickGelvaStrinok;
  states_.AddState("Ready", this, &T::EnterReady, nullptr);
  states_.AddState("NoBoot", this, nullptr, nullptr);
  states_.AddState("BootWait", this, &T::EnterBootWait, &T::LeaveBootWait);
  states_.AddState("FirstBoot", this, &T::EnterFirstBoot, &T::LeaveFirstBootShown);
  states_.AddState("Notice", this, &T::EnterNotice, nullptr);
  states_.AddState("Gimmick", this, &T::EnterGimmick, nullptr);
  states_.AddStateEvent("NoBoot", "Update", this, &T::UpdateNoBoot);
  states_.AddStateEvent("BootWait", "Update", this, &T::UpdateBootWait);
  states_.AddStateEvent("FirstBoot", "Update", this, &T::UpdateFirstBoot);
  states_.AddStateEvent("Notice", "Update", this, &T::UpdateNotice);
  states_.AddStateEvent("Gimmick", "Update", this, &T::UpdateGimmick);
}

void kxStageGimmickGelvaStrinok::ShowCountdownNotice(void* self, int32_t notice) {
  static_cast<kxStageGimmickGelvaStrinok*>(self)->ShowGelvaNotice(notice);
}

void kxStageGimmickGelvaStrinok::ShowGelvaNotice(int32_t notice) {
  if (notice < 0 || notice > 3) return;
  ShowBanner(notice);
  if (notice == 3) kxStageGimmickSound::StopAllVoices();
  kxStageGimmickSound::PlayVoice(kGelvaVoiceNotice[notice]);
}

// ---- the painting

void kxStageGimmickGelvaStrinok::SetPicture(int32_t picture) {
  picture_ = picture;
  pictureAnm_.Change(picture);
  strike_.SetEnabled(picture == kPictureAttack ? 1 : 0);
  frames_ = 0;
}

void kxStageGimmickGelvaStrinok::SetStagePainting(float opacity) {
  // The hanging painting shows while its opacity is above 0; a stage
  // without it is left as it is.
  const zokxClump* clump = FindStageClump(kStageClump);
  zokxModel* painting = clump != nullptr ? FindClumpModel(clump, kStagePainting, 0) : nullptr;
  if (painting == nullptr) return;
  if (opacity > 0.0f)
    painting->flags &= ~zokxModel::kHidden;
  else
    painting->flags |= zokxModel::kHidden;
}

void kxStageGimmickGelvaStrinok::ResetActor() {
  position_.Set(0.0f, 0.0f, 0.0f);
  previous_ = velocity_ = position_;
  step_ = kIdle;
  SetPicture(kPictureRest);
  route_.Park();
  cutIn_.Park();
  SetStagePainting(1.0f);
}

void kxStageGimmickGelvaStrinok::StartCutIn() {
  frames_ = 0;
  step_ = kCutIn;
  cutIn_.Change(0);
  kxStageGimmickManager::BeginDirection(cutIn_.GetPlayer());
  SetStagePainting(0.0f);
}

void kxStageGimmickGelvaStrinok::StartVisit() {
  frames_ = 0;
  step_ = kWaiting;
  SetPicture(kPictureRest);
  route_.Change(0);
  route_.Update();
  MoveToRoute();
  target_ = dangerPosition_;
  direction_ = 0;
  directionFrames_ = 0;
}

void kxStageGimmickGelvaStrinok::MoveToRoute() {
  zokxMatrix44 m;
  if (route_.GetNodeMatrix(kRouteNode, &m)) {
    position_.Set(m.m[0][3], m.m[1][3], m.m[2][3]);
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 0.0f;
    pictureAnm_.rotation = m;
    pictureAnm_.position = position_;
  }
  pictureAnm_.Update();
}

void kxStageGimmickGelvaStrinok::StepActor() {
  ++frames_;
  switch (step_) {
    case kCutIn:
      cutIn_.Update();
      for (const auto& row : kGelvaCutInSounds)
        if (frames_ == TicksToFrames(row[0])) kxStageGimmickSound::PlaySe(row[1]);
      break;
    case kWaiting:
      if (kxStageGimmickBooted::IsPastTicks(frames_, kGelvaWaitTicks)) {
        frames_ = 0;
        step_ = kFlying;
      }
      break;
    case kFlying:
      if (picture_ == kPictureRest && route_.GetFrame() >= kGelvaAttackFrom * kGelvaUnitsPerTick)
        SetPicture(kPictureAttack);
      for (const auto& row : kGelvaFlightSounds)
        if (route_.PassesTick(row[0])) kxStageGimmickSound::PlaySeAt(row[1], position_);
      route_.Update();
      if (direction_ != 0 && directionFrames_ > 0 && --directionFrames_ <= 0) kxStageGimmickManager::EndDirection();
      if (route_.GetPlayer() == nullptr ||
          route_.GetFrame() >= route_.GetEndFrame() - kGelvaLeaveBeforeEnd * kGelvaUnitsPerTick) {
        SetPicture(kPictureReturn);
        step_ = kLeaving;
        kxStageGimmickManager::EndDirection();
      }
      break;
    default: break;
  }
  if (picture_ == kPictureAttack && pictureAnm_.IsEnd())
    SetPicture(kPictureReturn);
  else if (picture_ == kPictureReturn && pictureAnm_.IsEnd())
    SetPicture(kPictureRest);
  previous_ = position_;
  // The picture and the route move at the battle's time rate (slow motion
  // slows the flight).
  pictureAnm_.SetSpeed(kxDuelSpeedRate);
  route_.SetSpeed(kxDuelSpeedRate);
  MoveToRoute();
  velocity_.Set(position_.x - previous_.x, position_.y - previous_.y, position_.z - previous_.z);
  // Transparent while the camera's sphere meets the painting's.
  zokxVector3 eye;
  bool near = false;
  if (GetViewPosition(&eye)) {
    const float dx = eye.x - position_.x, dy = eye.y - position_.y, dz = eye.z - position_.z;
    const float reach = kGelvaCameraRadius + kGelvaPaintingRadius;
    near = dx * dx + dy * dy + dz * dz < reach * reach;
  }
  opacity_ = GelvaClamp01(opacity_ + (near ? -kGelvaFadeStep : kGelvaFadeStep));
  pictureAnm_.SetAlpha(opacity_);
}

// ---- the gimmick

void kxStageGimmickGelvaStrinok::PlaceBox() {
  const float square = velocity_.x * velocity_.x + velocity_.y * velocity_.y + velocity_.z * velocity_.z;
  zokxVector3 centre = position_;
  if (square > kGelvaMinimumSquare) {
    const float k = kGelvaLead / velocity_.Length();
    centre.Set(position_.x + velocity_.x * k, position_.y + velocity_.y * k, position_.z + velocity_.z * k);
  }
  strike_.Place(centre);
}

void kxStageGimmickGelvaStrinok::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    pictureAnm_.StopEffects();
    cutIn_.StopEffects();
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  PlaceBox();
  danger_.Step();
  danger_.Update();
  if (picture_ == kPictureAttack && strike_.HasContacts()) {
    zokxVector3 direction(1.0f, 0.0f, 0.0f);
    const float length = velocity_.Length();
    if (length > 0.0f) direction.Set(velocity_.x / length, velocity_.y / length, velocity_.z / length);
    strike_.ApplyDamage(*this, &direction);
  }
  strike_.Clear();
}

void kxStageGimmickGelvaStrinok::Draw() {
  if (!MayAct()) return;
  danger_.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  if (step_ == kCutIn) cutIn_.Draw();
  if (step_ == kFlying || step_ == kLeaving) pictureAnm_.Draw();
}

void kxStageGimmickGelvaStrinok::OnTimeStopBegin() {
  kxStageGimmick::OnTimeStopBegin();
  if (step_ == kFlying) {
    const int32_t early = kGelvaTimeStopEarly * kGelvaUnitsPerTick;
    const int32_t to = kGelvaTimeStopTo * kGelvaUnitsPerTick;
    route_.SetFrame(route_.GetFrame() < early ? to : route_.GetEndFrame() - to);
    route_.Update();
    MoveToRoute();
  }
  PlaceBox();
}

void kxStageGimmickGelvaStrinok::OnRoundEnd() {
  ResetActor();
  danger_.Hide();
  danger_.ClearCapsules();
  switch_.Show();
  switch_.Update();
  switch_.HoldOpacity(1.0f);
  ChangeState(states_, "NoBoot", 0);
  strike_.Clear();
  strike_.SetEnabled(0);
  kxStageGimmickManager::EndDirection();
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickGelvaStrinok::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    PlayEffectAt(kGelvaHitEffect, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kGelvaSeHit);
    ShowGelvaNotice(3);
    StartSlowMotion();
    // A hit aimed back at the camera (within 30 degrees) shows the flight
    // from the route's camera for a moment, once a visit.
    const zokxVector3 back(-hit.attackDirection.x, -hit.attackDirection.y, -hit.attackDirection.z);
    if (direction_ == 0 && IsAlongView(back)) {
      direction_ = 1;
      directionFrames_ = TicksToFrames(kGelvaDirectionTicks);
      kxStageGimmickManager::BeginDirection(route_.GetPlayer());
    }
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

int32_t kxStageGimmickGelvaStrinok::HasDanger() const {
  return states_.IsState("Notice") || states_.IsState("Gimmick") ? 1 : 0;
}

int32_t kxStageGimmickGelvaStrinok::IsInDanger(const zokxVector3& position) const {
  return danger_.Contains(position) ? 1 : 0;
}

// ---- states

void kxStageGimmickGelvaStrinok::EnterFirstBoot(zokxString) {
  StartCutIn();
  ShowNotice();
  HideFighters();
}

void kxStageGimmickGelvaStrinok::EnterGimmick(zokxString) {
  // The route is fixed: the fighters' places change nothing, but without
  // both of them the shared generator is drawn as on the other stages.
  if (kxGame::GetDuelPlayer(0) == nullptr || kxGame::GetDuelPlayer(1) == nullptr) (void)zokxRandom();
  danger_.ClearCapsules();
  danger_.Show();
  char name[24];
  for (int32_t i = 0; i < kGelvaRoutePoints; ++i) {
    std::snprintf(name, sizeof name, "gim_cpu_%02d", i);
    kxAdvBaseCoord coord;
    coord.Load(kFile, name);
    if (!coord.HasNode()) continue;
    zokxVector3 p;
    coord.GetPosition(p);
    kxStageGimmickDangerArea::Capsule c;
    c.start.Set(p.x, p.y, kGelvaZoneHalfHeight);
    c.end.Set(p.x, p.y, -kGelvaZoneHalfHeight);
    c.radius = kGelvaZoneRadius;
    danger_.AddCapsule(c);
  }
  ShowGelvaNotice(0);
  StartVisit();
  notices_.Start();
  ClearHitCounts();
}

void kxStageGimmickGelvaStrinok::EnterReady(zokxString) {
  SetPicture(kPictureRest);
  step_ = kIdle;
  frames_ = 0;
}

void kxStageGimmickGelvaStrinok::EnterNotice(zokxString) { notices_.Start(); }

int32_t kxStageGimmickGelvaStrinok::UpdateNoBoot(int32_t) {
  StepActor();
  UpdateSwitch();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickGelvaStrinok::UpdateBootWait(int32_t) {
  StepActor();
  if (IsBootWaitOver()) ChangeState(states_, "FirstBoot", 0);
  UpdateSwitch();
  return 0;
}

int32_t kxStageGimmickGelvaStrinok::UpdateFirstBoot(int32_t) {
  StepActor();
  UpdateSwitch();
  if (IsCutInOver(cutIn_)) EndFirstBoot();
  return 0;
}

int32_t kxStageGimmickGelvaStrinok::UpdateGimmick(int32_t) {
  notices_.Step();
  StepActor();
  if (picture_ == kPictureReturn) {
    danger_.FadeOut(kGelvaZoneFadeOut);
    danger_.ClearCapsules();
  }
  if (step_ == kLeaving && (pictureAnm_.GetPlayer() == nullptr || pictureAnm_.IsEnd()))
    ChangeState(states_, "Ready", 0);
  return 0;
}

int32_t kxStageGimmickGelvaStrinok::UpdateNotice(int32_t) {
  notices_.Step();
  StepActor();
  if (notices_.IsDone()) ChangeState(states_, "Gimmick", 0);
  return 0;
}
