#include "battle/stage/gimmick/kxstagegimmickzembucar.h"

#include <cstdio>

#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxchunk.h"
#include "zokxrandom.h"

namespace {

constexpr const char* kZembuBystanderNames[2] = {"sd03a_gim_vurl_nut00", "sd03a_gim_cut_in00"};
constexpr const char* kZembuSwitchName = "sd03a_gimmick_area00";
constexpr const char* kZembuSwitchNode = "gim_switch";
constexpr float kZembuSwitchScale = 7.0f;
constexpr float kZembuBoxHalf[3] = {100.0f, 200.0f, 60.0f};
// The box sits this far ahead of the car's node.
constexpr float kZembuBoxLead = 300.0f;
constexpr float kZembuCapsuleRadius = 100.0f;
constexpr float kZembuCapsuleHalfHeight = 200.0f;
// Animation time: 100 units a tick of 1/30 s.
constexpr int32_t kZembuUnitsPerTick = 100;

constexpr int32_t kZembuDemoWaitTicks = 10;
constexpr int32_t kZembuCollisionTick = 60;
constexpr int32_t kZembuBlinkEndTick = 80;
constexpr int32_t kZembuRouteFadeTick = 100;
constexpr int32_t kZembuRouteFadeTicks = 96;
constexpr int32_t kZembuEngineFadeTicks = 30;
constexpr int32_t kZembuCameraTicks = 30;
// The time-stop jumps: a car inside [80, 95) goes back to 80, one inside
// [95, 110) on to 110.
constexpr int32_t kZembuStopBack = 80;
constexpr int32_t kZembuStopSplit = 95;
constexpr int32_t kZembuStopOn = 110;

constexpr int32_t kZembuVoiceBoot = 19;
constexpr int32_t kZembuVoiceWarning = 20;
constexpr int32_t kZembuSeWarning = 43;
constexpr int32_t kZembuSeCutIn = 9;
constexpr int32_t kZembuSeCaught = 10;
constexpr int32_t kZembuCaughtEffect = 8;
constexpr uint32_t kZembuCatchLettering = 44;
constexpr uint32_t kZembuFirstCatchLettering = 26;

struct ZembuTickSound {
  int32_t tick, sound;
};
constexpr ZembuTickSound kZembuSounds[] = {{1, 11},  {5, 13},  {15, 14}, {15, 13}, {25, 15},
                                           {35, 15}, {45, 15}, {55, 15}, {77, 12}, {103, 12}};
constexpr ZembuTickSound kZembuVoices[] = {{15, 23}, {25, 24}, {55, 25}, {77, 26}};
// Banner, then voice.
constexpr ZembuTickSound kZembuBannerTicks[] = {{0, 1}, {35, 2}};
constexpr int32_t kZembuBannerVoices[] = {21, 22};
constexpr int32_t kZembuCutInSoundTicks[] = {34, 49};

struct ZembuLettering {
  int32_t tick;
  uint32_t id;
  float x, y;
};
// The id of the single lettering; the others come three at a time.
constexpr uint32_t kZembuSingleLettering = 61;
constexpr ZembuLettering kZembuLetterings[] = {{65, 61, 0, 0},      {70, 36, -400, -300}, {75, 37, 100, 0},
                                               {80, 38, -300, 100}, {85, 39, 200, -200},  {90, 40, -500, -200},
                                               {95, 41, 300, 100},  {100, 42, -400, 100}, {105, 43, -600, -200}};

zokxVector3 ZembuAxis(const zokxMatrix44& m, int32_t column) {
  return zokxVector3(m.m[0][column], m.m[1][column], m.m[2][column]);
}

int32_t ZembuFrames(int32_t ticks) { return kxStageGimmick::TicksToFrames(ticks); }

void ZembuSpawn(uint32_t id, const zokxVector3& world, float x, float y) {
  kxUiSoundEffectParam param;
  param.position[0] = world.x;
  param.position[1] = world.y;
  param.position[2] = world.z;
  param.offset[0] = x;
  param.offset[1] = y;
  kxUiSoundEffectManager::Spawn(id, param);
}

}  // namespace

kxStageGimmickSetup kxStageGimmickZembuCar::CarRecord() {
  kxStageGimmickSetup record;
  record.file = kRouteFile;
  record.anmName = kCarAnm;
  record.routeFile = kRouteFile;
  record.routeName = kRouteAnm;
  return record;
}

kxStageGimmickZembuCar::kxStageGimmickZembuCar(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {
  SetBannerCount(kBannerCount);
  strike_.contacts.reserve(2);
}

kxStageGimmickZembuCar::~kxStageGimmickZembuCar() { StopEngine(0); }

void kxStageGimmickZembuCar::Setup(const kxStageGimmickSetup& setup) {
  placement_ = setup.position;
  const char* carFile = setup.file != nullptr ? setup.file : kRouteFile;
  static const char* const kCarNames[1] = {kCarAnm};
  static const char* const kFenceNames[1] = {kFenceBreakAnm};
  car_.Setup(carFile, kCarNames, 1);
  car_.position = placement_;
  // Parked on its last frame, hidden, until the drive.
  car_.Change(0);
  car_.Update();
  car_.SetFrame(car_.GetEndFrame());
  car_.Update();
  car_.drawEnabled = 0;
  car_.playing = 0;
  fenceBreak_.Setup(carFile, kFenceNames, 1);
  fenceBreak_.position = placement_;
  bystander_.Setup(kFile, kZembuBystanderNames, 2);
  switchPosition_ = ReadSpecNode(kFile, kZembuSwitchNode);
  switch_.Load(kFile, kZembuSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.anm.scale.Set(kZembuSwitchScale, kZembuSwitchScale, kZembuSwitchScale);
  route_.Load(setup.routeFile != nullptr ? setup.routeFile : kRouteFile,
              setup.routeName != nullptr ? setup.routeName : kRouteAnm);
  route_.SetPosition(placement_);
  strike_.Create(this, zokxVector3(kZembuBoxHalf[0], kZembuBoxHalf[1], kZembuBoxHalf[2]), placement_);
  RegisterStates();
  ChangeState(states_, "STANDBY", 1);
}

void kxStageGimmickZembuCar::RegisterStates() {
  using T = kxStageGimmickZembuCar;
  states_.AddState("STANDBY", this, &T::EnterStandby, nullptr);
  states_.AddState("ACTIVE_DEMO_WAIT", this, &T::EnterDemoWait, nullptr);
  states_.AddState("ACTIVE_DEMO", this, &T::EnterDemo, nullptr);
  states_.AddState("ACTIVE", this, &T::EnterActive, nullptr);
  states_.AddState("Driving", this, &T::EnterDriving, nullptr);
  states_.AddState("Finished", this, nullptr, nullptr);
  states_.AddStateEvent("STANDBY", "Update", this, &T::UpdateStandby);
  states_.AddStateEvent("ACTIVE_DEMO_WAIT", "Update", this, &T::UpdateDemoWait);
  states_.AddStateEvent("ACTIVE_DEMO", "Update", this, &T::UpdateDemo);
  states_.AddStateEvent("ACTIVE", "Update", this, &T::UpdateActive);
  states_.AddStateEvent("Driving", "Update", this, &T::UpdateDriving);
  states_.AddStateEvent("Finished", "Update", this, &T::UpdateFinished);
}

zokxVector3 kxStageGimmickZembuCar::GetForward() const {
  zokxVector3 forward(0.0f, -1.0f, 0.0f);
  if (const zokxClump* clump = car_.GetClump())
    if (const auto* coord = static_cast<const zokxTransformNode*>(
            clump->FindObject(&zokxChunkTypeCoord, zokxChunkKey::Make(kCarNode)))) {
      const zokxVector3 y = ZembuAxis(coord->GetWorldMatrix(), 1);
      forward.Set(-y.x, -y.y, -y.z);
    }
  return forward;
}

zokxVector3 kxStageGimmickZembuCar::GetCarPosition() const {
  zokxVector3 at(0.0f, 0.0f, 0.0f);
  car_.GetNodePosition(kCarNode, &at);
  return at;
}

void kxStageGimmickZembuCar::PlaceBox() {
  zokxVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
  if (const zokxClump* clump = car_.GetClump())
    if (const auto* coord = static_cast<const zokxTransformNode*>(
            clump->FindObject(&zokxChunkTypeCoord, zokxChunkKey::Make(kCarNode)))) {
      const zokxMatrix44& m = coord->GetWorldMatrix();
      x = ZembuAxis(m, 0);
      y = ZembuAxis(m, 1);
      z = ZembuAxis(m, 2);
    }
  const zokxVector3 at = GetCarPosition();
  const zokxVector3 forward = GetForward();
  strike_.Place(
      zokxVector3(at.x + kZembuBoxLead * forward.x, at.y + kZembuBoxLead * forward.y, at.z + kZembuBoxLead * forward.z),
      x, y, z);
}

void kxStageGimmickZembuCar::StopBystanderParticles() {
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  const zokxAnm* player = bystander_.GetPlayer();
  if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
}

void kxStageGimmickZembuCar::SetFenceIntact(int32_t on) {
  const zokxClump* clump = FindStageClump(kFenceClump);
  if (clump == nullptr) return;
  if (zokxModel* fence = FindClumpModel(clump, kFenceObject, 0)) {
    if (on != 0)
      fence->flags &= ~zokxModel::kHidden;
    else
      fence->flags |= zokxModel::kHidden;
  }
}

void kxStageGimmickZembuCar::StopEngine(int32_t fadeFrames) {
  if (soundSlot < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    if (fadeFrames > 0)
      sound->FadeOutSlot(soundSlot, fadeFrames);
    else
      sound->StopSlot(soundSlot);
  }
  soundSlot = -1;
}

void kxStageGimmickZembuCar::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    StopBystanderParticles();
    if (states_.IsState("ACTIVE")) halted_ = 1;
    if (soundSlot >= 0) {
      StopEngine(0);
      engineSuspended_ = 1;
    }
    return;
  }
  if (halted_ != 0) {
    if (zokxAnm* traffic = FindStageAnm(kTrafficAnm)) {
      traffic->frame = kTrafficStart;
      traffic->frameValue = static_cast<float>(kTrafficStart);
    }
    halted_ = 0;
  }
  if (engineSuspended_ != 0) {
    if (kxSndSys* sound = kxSndSys::GetInstance())
      soundSlot = sound->PlayAt(kEngineSound, GetCarPosition(), nullptr, 0, -1);
    engineSuspended_ = 0;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  if (!states_.IsState("Finished")) {
    if (bystander_.drawEnabled != 0) bystander_.Update();
    switch_.Update();
    switch_.Update();
  }
  strike_.hitLast = nullptr;
}

void kxStageGimmickZembuCar::OnTimeStopBegin() {
  StopGimmickAudio();
  if (states_.IsState("Driving") && car_.GetPlayer() != nullptr) {
    const int32_t frame = car_.GetFrame();
    if (frame >= kZembuStopBack * kZembuUnitsPerTick && frame < kZembuStopSplit * kZembuUnitsPerTick) {
      car_.SetFrame(kZembuStopBack * kZembuUnitsPerTick);
    } else if (frame >= kZembuStopSplit * kZembuUnitsPerTick && frame < kZembuStopOn * kZembuUnitsPerTick) {
      car_.SetFrame(kZembuStopOn * kZembuUnitsPerTick);
      PlaceBox();
    }
  }
  StopBystanderParticles();
}

void kxStageGimmickZembuCar::OnRoundEnd() {
  if (states_.IsState("STANDBY")) {
    ChangeState(states_, "STANDBY", 1);
    SetFenceIntact(1);
  } else {
    route_.FadeOut(1);
    ChangeState(states_, "Finished", 1);
  }
  car_.SetFrame(0);
  car_.drawEnabled = 0;
  car_.playing = 0;
  fenceBreak_.Park();
  if (zokxAnm* traffic = FindStageAnm(kTrafficAnm)) {
    traffic->frame = 0;
    traffic->frameValue = 0.0f;
  }
  slowFrames_ = cameraFrames_ = 0;
  strike_.Clear();
  strike_.SetEnabled(0);
  halted_ = 0;
  catches_.clear();
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickZembuCar::Draw() {
  if (!states_.IsState("Finished")) {
    bystander_.Draw();
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) {
      switch_.Draw();
      route_.Draw();
    }
  }
  if (drawEnabled != 0) {
    car_.Draw();
    fenceBreak_.Draw();
  }
}

void kxStageGimmickZembuCar::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    slowFrames_ = ZembuFrames(1);
    if (firstCatch_ != 0) {
      firstCatch_ = 0;
      ShowBanner(3);
    }
    const zokxVector3 reversed(-hit.attackDirection.x, -hit.attackDirection.y, -hit.attackDirection.z);
    if (IsAlongView(reversed)) kxStageGimmickManager::BeginDirection(car_.GetPlayer());
    PlayEffectAt(kZembuCaughtEffect, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kZembuSeCaught);
    Catch c;
    c.frames = ZembuFrames(1);
    c.position = hit.hitPosition;
    catches_.push_back(c);
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

int32_t kxStageGimmickZembuCar::HasDanger() const {
  return states_.IsState("ACTIVE_DEMO") || states_.IsState("ACTIVE") || states_.IsState("Driving") ? 1 : 0;
}

int32_t kxStageGimmickZembuCar::IsInDanger(const zokxVector3& position) const {
  return route_.Contains(position) ? 1 : 0;
}

int32_t kxStageGimmickZembuCar::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("STANDBY") ? 1 : 0;
}

int32_t kxStageGimmickZembuCar::IsInTriggerRange(const kxPlayer* fighter) const {
  return IsWithinFloorRange(fighter, switchPosition_, kTriggerRange);
}

void kxStageGimmickZembuCar::Boot() {
  ChangeState(states_, "ACTIVE_DEMO_WAIT", 1);
  kxStageGimmickSound::PlayVoice(kZembuVoiceBoot);
}

// ---- states

void kxStageGimmickZembuCar::EnterStandby(zokxString) {
  bystander_.Change(0);
  switch_.Show();
  route_.Hide();
  kxStageGimmickManager::EndDirection();
}

void kxStageGimmickZembuCar::EnterDemoWait(zokxString) { DisableFightersControl(); }

void kxStageGimmickZembuCar::EnterDemo(zokxString) {
  bystander_.Change(1);
  NotifyCutInBegin();
  switch_.FadeOut(1);
  kxStageGimmickManager::BeginDirection(bystander_.GetPlayer());
  if (zokxAnm* traffic = FindStageAnm(kTrafficAnm)) {
    traffic->frame = kTrafficStart;
    traffic->frameValue = static_cast<float>(kTrafficStart);
  }
  ShowNotice();
}

void kxStageGimmickZembuCar::EnterActive(zokxString) {
  bystander_.drawEnabled = 0;
  kxStageGimmickManager::EndDirection();
  EnableFightersControl();
  NotifyCutInEnd();
  route_.Show();
  route_.ClearCapsules();
  char name[24];
  for (int32_t i = 0; i < kCapsuleCount; ++i) {
    std::snprintf(name, sizeof name, "gim_cpu_%02d", i);
    kxAdvBaseCoord node;
    node.Load(kFile, name);
    if (!node.HasNode()) continue;
    zokxVector3 at;
    node.GetPosition(at);
    kxStageGimmickDangerArea::Capsule capsule;
    capsule.start.Set(at.x, at.y, at.z + kZembuCapsuleHalfHeight);
    capsule.end.Set(at.x, at.y, at.z - kZembuCapsuleHalfHeight);
    capsule.radius = kZembuCapsuleRadius;
    route_.AddCapsule(capsule);
  }
  HideNotice();
}

void kxStageGimmickZembuCar::EnterDriving(zokxString) {
  car_.Change(0);
  fenceBreak_.Change(0);
  SetFenceIntact(0);
  route_.Show();
  routeFaded_ = 0;
  slowFrames_ = cameraFrames_ = 0;
  firstCatch_ = 1;
  caughtLettering_ = 0;
  kxStageGimmickManager::EndDirection();
  StopEngine(0);
  if (kxSndSys* sound = kxSndSys::GetInstance())
    soundSlot = sound->PlayAt(kEngineSound, GetCarPosition(), nullptr, 0, -1);
  ClearHitCounts();
  ShowBanner(kZembuBannerTicks[0].sound);
  kxStageGimmickSound::PlayVoice(kZembuBannerVoices[0]);
}

int32_t kxStageGimmickZembuCar::UpdateStandby(int32_t) {
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickZembuCar::UpdateDemoWait(int32_t) {
  if (states_.GetFrameCount() >= ZembuFrames(kZembuDemoWaitTicks)) ChangeState(states_, "ACTIVE_DEMO", 0);
  return 0;
}

int32_t kxStageGimmickZembuCar::UpdateDemo(int32_t) {
  for (int32_t tick : kZembuCutInSoundTicks)
    if (states_.GetFrameCount() == ZembuFrames(tick)) kxStageGimmickSound::PlaySe(kZembuSeCutIn);
  if (bystander_.GetPlayer() == nullptr || bystander_.IsEnd()) ChangeState(states_, "ACTIVE", 0);
  return 0;
}

int32_t kxStageGimmickZembuCar::UpdateActive(int32_t) {
  const zokxAnm* traffic = FindStageAnm(kTrafficAnm);
  if (traffic == nullptr) return 0;
  if (IsTriggerAllowed() && traffic->previousFrame < kTrafficWarning && traffic->frame >= kTrafficWarning) {
    ShowBanner(0);
    kxStageGimmickSound::PlayVoice(kZembuVoiceWarning);
    kxStageGimmickSound::PlaySe(kZembuSeWarning);
  }
  route_.Step();
  route_.Update();
  if (traffic->frame >= kTrafficDrive) ChangeState(states_, "Driving", 0);
  return 0;
}

int32_t kxStageGimmickZembuCar::UpdateFinished(int32_t) {
  route_.Step();
  route_.Update();
  return 0;
}

int32_t kxStageGimmickZembuCar::UpdateDriving(int32_t) {
  if (!MayActOutsideLock()) return 0;
  for (int32_t side = 0; side < 2; ++side) {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    const kxPlayer* fighter = duel != nullptr ? duel->GetPlayer(side) : nullptr;
    if (fighter != nullptr && fighter->IsInHitStop()) return 0;
  }
  StepDrive();
  return 0;
}

void kxStageGimmickZembuCar::StepDrive() {
  // 1. The slow motion after a catch, then the camera's hold.
  if (slowFrames_ > 0) {
    if (--slowFrames_ == 0) {
      StartSlowMotion();
      cameraFrames_ = ZembuFrames(kZembuCameraTicks);
    }
  } else if (cameraFrames_ > 0) {
    if (--cameraFrames_ == 0) kxStageGimmickManager::EndDirection();
  }
  // 2. This frame's contacts.
  if (IsBattleInPlay()) {
    const zokxVector3 forward = GetForward();
    strike_.ApplyDamage(*this, &forward);
  } else {
    strike_.Clear();
  }
  // 3. The car, the fence and the route step.
  car_.Update();
  fenceBreak_.Update();
  route_.Step();
  if (car_.GetPlayer() == nullptr || car_.IsEnd()) {
    kxStageGimmickManager::EndDirection();
    StopEngine(ZembuFrames(kZembuEngineFadeTicks));
    strike_.SetEnabled(0);
    ChangeState(states_, "Finished", 0);
    return;
  }
  // 4. The route blinks faster as the car comes, and fades once it passed.
  const float tick = car_.GetTick();
  if (tick < static_cast<float>(kZembuBlinkEndTick)) {
    const float rate = static_cast<float>(zokxAnmFrameRate());
    const float step =
        (30.0f / (rate > 0.0f ? rate : 30.0f)) * (tick / static_cast<float>(kZembuBlinkEndTick) * 0.15f + 0.1f);
    route_.SetBlinkStep(step);
  }
  if (routeFaded_ == 0 && tick >= static_cast<float>(kZembuRouteFadeTick)) {
    routeFaded_ = 1;
    route_.FadeOut(kZembuRouteFadeTicks);
    route_.ClearCapsules();
  }
  route_.Update();
  // 5. The box rides ahead of the car once it reached the fighters' side.
  strike_.SetEnabled(tick > static_cast<float>(kZembuCollisionTick) ? 1 : 0);
  PlaceBox();
  StepTables();
  StepCatches();
}

void kxStageGimmickZembuCar::StepTables() {
  const zokxVector3 at = GetCarPosition();
  for (const ZembuLettering& row : kZembuLetterings) {
    if (!car_.PassesTick(row.tick)) continue;
    if (row.id == kZembuSingleLettering) {
      ZembuSpawn(row.id, at, row.x, row.y);
      continue;
    }
    const float d = static_cast<uint32_t>(zokxRandom()) % 2u == 0 ? 20.0f : -20.0f;
    for (int32_t k = 0; k < 3; ++k)
      ZembuSpawn(row.id, at, row.x + 90.0f * static_cast<float>(k), row.y + d * static_cast<float>(k));
  }
  // The first banner comes with the drive's start.
  for (int32_t i = 1; i < 2; ++i)
    if (car_.PassesTick(kZembuBannerTicks[i].tick)) {
      ShowBanner(kZembuBannerTicks[i].sound);
      kxStageGimmickSound::PlayVoice(kZembuBannerVoices[i]);
    }
  for (const ZembuTickSound& row : kZembuSounds)
    if (car_.PassesTick(row.tick)) kxStageGimmickSound::PlaySeAt(row.sound, at);
  for (const ZembuTickSound& row : kZembuVoices)
    if (car_.PassesTick(row.tick)) kxStageGimmickSound::PlayVoice(row.sound);
}

void kxStageGimmickZembuCar::StepCatches() {
  for (size_t i = 0; i < catches_.size();) {
    Catch& c = catches_[i];
    if (--c.frames > 0) {
      ++i;
      continue;
    }
    for (int32_t k = 0; k < 3; ++k) {
      kxUiSoundEffectParam param;
      param.position[0] = kNoticeX;
      param.position[1] = kNoticeY;
      param.screen = 1;
      param.rotation = 40.0f * static_cast<float>(static_cast<uint32_t>(zokxRandom()) % 9u);
      kxUiSoundEffectManager::Spawn(kZembuCatchLettering, param);
    }
    if (caughtLettering_ == 0) {
      caughtLettering_ = 1;
      ZembuSpawn(kZembuFirstCatchLettering, GetCarPosition(), -200.0f, 150.0f);
    }
    catches_.erase(catches_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
