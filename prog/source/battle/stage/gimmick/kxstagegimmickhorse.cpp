#include "battle/stage/gimmick/kxstagegimmickhorse.h"

#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "zokxrandom.h"

namespace {

constexpr const char* kHorseRouteNames[kxStageGimmickHorse::kRouteCount] = {"sd02aroute00", "sd02aroute01",
                                                                            "sd02aroute02"};
constexpr const char* kHorseModelNames[3] = {"sd02agimzaw01_nut00", "sd02agimzaw01_run00", "sd02agimzaw01_run01"};
constexpr const char* kHorseStoneNames[2] = {"sd02agimstone00_nut00", "sd02agimstone00"};
constexpr const char* kHorseSwitchName = "sd02a_gimmick_area00";
constexpr const char* kHorseSwitchNode = "gim_switch";
constexpr const char* kHorseSymbolName = "sd02aroutedamagesymbol00";
constexpr float kHorseSwitchScale = 1.0555556f;
constexpr float kHorseBoxHalf[3] = {100.0f, 100.0f, 120.0f};
// The box sits this far ahead of the mount point.
constexpr float kHorseBoxLead = 90.0f;
constexpr float kHorseCapsuleRadius = 150.0f;
constexpr float kHorseCapsuleHalfHeight = 200.0f;
constexpr float kHorseCapsules[kxStageGimmickHorse::kCapsuleCount][2] = {
    {-537, 140}, {-372, 25}, {-223, -185}, {-15, -219}, {146, -348}, {297, -478}, {448, -532}};
constexpr float kHorseRunSpeed = 1.2f;
// Units a second of the horse's speed along its route.
constexpr float kHorseVelocity = 400.0f;
// The horse fades while the camera comes this close: a sphere of the
// camera's against one of the horse's.
constexpr float kHorseCameraRadius = 150.0f;
constexpr float kHorseBodyRadius = 300.0f;
constexpr float kHorseAlphaStep = 0.2f;
constexpr int32_t kHorseCutInSound = 4157;
constexpr int32_t kHorseStoneSound = 4155;
constexpr int32_t kHorseRunFadeFrames = 30;
constexpr int32_t kHorseDemoWaitTicks = 10;
constexpr int32_t kHorseCameraTicks = 30;
constexpr int32_t kHorseSymbolFadeTicks = 30;
// Updates between a hit and its slow motion.
constexpr int32_t kHorseSlowDelay = 2;

constexpr int32_t kHorseVoiceBoot = 6;
constexpr int32_t kHorseVoiceHit[3] = {10, 11, 12};
constexpr int32_t kHorseHitNotice = 3;
constexpr int32_t kHorseSeHit = 10;
constexpr int32_t kHorseHitEffect = 8;
constexpr uint32_t kHorseCatchLettering = 44;
constexpr uint32_t kHorseFirstCatchLettering = 26;

// Route 2's letterings: three of a kind at the horse, each 90 further
// right and 20 (up or down, drawn once per row) from the one before.
struct HorseLettering {
  int32_t frame;
  uint32_t id;
  float x, y;
};
constexpr HorseLettering kHorseLetterings[] = {
    {90, 36, -400, -300},  {95, 37, 100, 0},    {100, 38, -300, 100}, {105, 39, 200, -200},
    {110, 40, -500, -200}, {115, 41, 300, 100}, {120, 42, -400, 100}, {125, 43, -600, -200},
    {130, 36, -400, -300}, {135, 37, 100, 0},   {140, 38, -300, 100}, {145, 39, 200, -200},
    {150, 40, -500, -200}, {155, 41, 300, 100}, {160, 42, -400, 100}, {165, 43, -600, -200}};

// Route 2's notices: banner, gimmick sound (-1 none), gimmick voice.
struct HorseNotice {
  int32_t frame, banner, sound, voice;
};
constexpr HorseNotice kHorseNotices[] = {{0, 0, 43, 7}, {35, 1, -1, 8}, {70, 2, -1, 9}};

zokxVector3 HorseAxis(const zokxMatrix44& m, int32_t column) {
  return zokxVector3(m.m[0][column], m.m[1][column], m.m[2][column]);
}

const zokxTransformNode* HorseMount(const kxStageGimmickAnm& route) {
  const zokxModel* mount = kxStageGimmick::FindModelInAnm(route.GetPlayer(), kxStageGimmickHorse::kMountNode, 1);
  return mount != nullptr ? mount->node : nullptr;
}

void HorseSpawn(uint32_t id, const zokxVector3& world, float x, float y) {
  kxUiSoundEffectParam param;
  param.position[0] = world.x;
  param.position[1] = world.y;
  param.position[2] = world.z;
  param.offset[0] = x;
  param.offset[1] = y;
  kxUiSoundEffectManager::Spawn(id, param);
}

bool HorseEitherInHitStop() {
  for (int32_t side = 0; side < 2; ++side)
    if (const kxPlayer* fighter = kxGame::GetDuelPlayer(side); fighter != nullptr && fighter->IsInHitStop())
      return true;
  return false;
}

}  // namespace

kxStageGimmickHorse::kxStageGimmickHorse(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {
  SetBannerCount(kBannerCount);
  strike_.contacts.reserve(2);
  kxStageGimmickManager::EndDirection();
}

kxStageGimmickHorse::~kxStageGimmickHorse() { StopRunSound(0); }

void kxStageGimmickHorse::Setup(const kxStageGimmickSetup& setup) {
  placement_ = setup.position;
  route_.Setup(kFile, kHorseRouteNames, kRouteCount);
  route_.position = placement_;
  route_.Change(0);
  route_.Update();
  model_.Setup(kFile, kHorseModelNames, 3);
  model_.position = placement_;
  symbol_.Load(kFile, kHorseSymbolName);
  symbol_.SetPosition(placement_);
  kxAdvBaseCoord node;
  node.Load(kFile, kHorseSwitchNode);
  if (node.HasNode()) {
    node.GetPosition(switchPosition_);
    stone_.Setup(kFile, kHorseStoneNames, 2);
    stone_.position = switchPosition_;
    stone_.Change(0);
    stone_.Update();
    switch_.Load(kFile, kHorseSwitchName);
    switch_.SetPosition(switchPosition_);
    switch_.anm.scale.Set(kHorseSwitchScale, kHorseSwitchScale, 1.0f);
    switch_.Update();
    switch_.Show();
    hasSwitch_ = 1;
  }
  strike_.Create(this, zokxVector3(kHorseBoxHalf[0], kHorseBoxHalf[1], kHorseBoxHalf[2]), placement_);
  using T = kxStageGimmickHorse;
  states_.AddState("Idling", this, &T::EnterIdling, nullptr);
  states_.AddState("StartDemoWait", this, &T::EnterStartDemoWait, nullptr);
  states_.AddState("StartDemo", this, &T::EnterStartDemo, &T::LeaveStartDemo);
  states_.AddState("Driving", this, &T::EnterDriving, nullptr);
  states_.AddStateEvent("Idling", "Update", this, &T::UpdateIdling);
  states_.AddStateEvent("StartDemoWait", "Update", this, &T::UpdateStartDemoWait);
  states_.AddStateEvent("StartDemo", "Update", this, &T::UpdateStartDemo);
  states_.AddStateEvent("Driving", "Update", this, &T::UpdateDriving);
  ChangeState(states_, "Idling", 1);
  for (const auto& p : kHorseCapsules) {
    kxStageGimmickDangerArea::Capsule c;
    c.start.Set(p[0], p[1], kHorseCapsuleHalfHeight);
    c.end.Set(p[0], p[1], -kHorseCapsuleHalfHeight);
    c.radius = kHorseCapsuleRadius;
    symbol_.AddCapsule(c);
  }
}

void kxStageGimmickHorse::StopRunSound(int32_t fadeFrames) {
  if (soundSlot < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    if (fadeFrames > 0)
      sound->FadeOutSlot(soundSlot, fadeFrames);
    else
      sound->StopSlot(soundSlot);
  }
  soundSlot = -1;
}

void kxStageGimmickHorse::Update() {
  if (MayActOutsideLock()) {
    if (soundPaused_ != 0) {
      const int32_t old = soundSlot;
      soundSlot = -1;
      if (kxSndSys* sound = kxSndSys::GetInstance()) {
        const int32_t slot = sound->PlayAt(kRunSound, GetMountPosition(), nullptr, 0, -1);
        if (old >= 0) sound->StopSlot(old);
        soundSlot = slot;
      }
      soundPaused_ = 0;
    }
    states_.Update();
    states_.SendEvent("Update", 0);
    strike_.hitLast = nullptr;
    return;
  }
  HideBanners();
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  const zokxAnm* player = model_.GetPlayer();
  if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
  if (soundSlot >= 0) {
    StopRunSound(0);
    soundPaused_ = 1;
  }
}

void kxStageGimmickHorse::Draw() {
  if (drawEnabled == 0 || !MayAct()) return;
  model_.Draw();
  symbol_.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (hasSwitch_ != 0 && duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  if (hasSwitch_ != 0) stone_.Draw();
}

zokxVector3 kxStageGimmickHorse::GetHitDirection() const {
  const zokxTransformNode* mount = HorseMount(route_);
  if (mount == nullptr) return zokxVector3(0.0f, -1.0f, 0.0f);
  const zokxVector3 y = HorseAxis(mount->GetWorldMatrix(), 1);
  return zokxVector3(-y.x, -y.y, -y.z);
}

zokxVector3 kxStageGimmickHorse::GetMountPosition() const {
  const zokxTransformNode* mount = HorseMount(route_);
  return mount != nullptr ? mount->GetWorldMatrix().GetTranslation() : zokxVector3(0.0f, 0.0f, 0.0f);
}

void kxStageGimmickHorse::ApplyDamage() {
  if (!IsBattleInPlay()) {
    strike_.Clear();
    return;
  }
  const zokxVector3 direction = GetHitDirection();
  strike_.ApplyDamage(*this, &direction);
}

// ---- the questions of the battle

int32_t kxStageGimmickHorse::HasDanger() const { return symbol_.anm.drawEnabled != 0 ? 1 : 0; }

int32_t kxStageGimmickHorse::IsInDanger(const zokxVector3& position) const {
  return symbol_.Contains(position) ? 1 : 0;
}

int32_t kxStageGimmickHorse::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("Idling") ? 1 : 0;
}

int32_t kxStageGimmickHorse::IsInTriggerRange(const kxPlayer* fighter) const {
  return hasSwitch_ != 0 ? IsWithinFloorRange(fighter, switchPosition_, kTriggerRange) : 0;
}

void kxStageGimmickHorse::Boot() {
  ChangeState(states_, "StartDemoWait", 0);
  kxStageGimmickSound::PlayVoice(kHorseVoiceBoot);
}

// ---- the battle's calls

void kxStageGimmickHorse::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    slowFrames_ = kHorseSlowDelay;
    if (noticeCooldown_ <= 0.0f) {
      ShowBanner(kHorseHitNotice);
      for (int32_t voice : kHorseVoiceHit) kxStageGimmickSound::PlayVoice(voice);
      noticeCooldown_ = kNoticeCooldown;
    }
    PlayEffectAt(kHorseHitEffect, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kHorseSeHit);
    Catch c;
    c.frames = TicksToFrames(1);
    c.position = hit.hitPosition;
    catches_.push_back(c);
    // A hit that flies back at the camera is followed by the route's camera.
    const zokxVector3 reversed(-hit.attackDirection.x, -hit.attackDirection.y, -hit.attackDirection.z);
    if (IsAlongView(reversed)) kxStageGimmickManager::BeginDirection(route_.GetPlayer());
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

void kxStageGimmickHorse::OnRoundEnd() {
  symbol_.Hide();
  symbolFading_ = 0;
  if (states_.IsState("Driving")) SelectRoute(1);
  slowFrames_ = directionFrames_ = 0;
  strike_.Clear();
  StopGimmickAudio();
  ClearHitCounts();
  caughtLettering_ = 0;
  catches_.clear();
  noticeCooldown_ = 0.0f;
  routeRepeat_ = 0;
  kxStageGimmickManager::EndDirection();
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickHorse::OnTimeStopBegin() {
  StopGimmickAudio();
  if (states_.IsState("Driving") && route_.GetPlayer() != nullptr) {
    const int32_t frame = route_.GetFrame();
    const int32_t back = kStopBack * 100, split = kStopSplit * 100, on = kStopOn * 100;
    if (frame >= back && frame < on) {
      route_.SetFrame(frame < split ? back : on);
      // The stopped clock holds the route where it was put.
      route_.SetSpeed(0.0f);
      route_.Update();
      PlaceHorse();
      PlaceBox();
    }
  }
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  const zokxAnm* player = model_.GetPlayer();
  if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
}

// ---- the route

void kxStageGimmickHorse::SelectRoute(int32_t index) {
  routeIndex_ = index;
  route_.Change(index);
}

// After route 0 comes route 2, after route 2 route 1; route 1 runs twice
// before route 2 comes again.
void kxStageGimmickHorse::NextRoute() {
  int32_t next = 1;
  if (routeIndex_ == 0) {
    next = 2;
  } else if (routeIndex_ == 1 && ++routeRepeat_ > 1) {
    next = 2;
    routeRepeat_ = 0;
  }
  SelectRoute(next);
}

// The step of this update went over the time of route frame `frame`
// (previous <= t < current), so a frame fires once, frame 0 included.
bool kxStageGimmickHorse::RoutePasses(int32_t frame) const {
  const zokxAnm* player = route_.GetPlayer();
  if (player == nullptr) return false;
  const int32_t at = frame * 100;
  return player->previousFrame <= at && at < player->frame;
}

void kxStageGimmickHorse::PlaceHorse() {
  const zokxTransformNode* mount = HorseMount(route_);
  if (mount == nullptr) return;
  const zokxMatrix44& m = mount->GetWorldMatrix();
  model_.matrix = m;
  model_.useMatrix = 1;
  model_.position = m.GetTranslation();
  const zokxVector3 y = HorseAxis(m, 1);
  const float speed = kxDuelSpeedRate * kHorseVelocity;
  velocity_.Set(-y.x * speed, -y.y * speed, -y.z * speed);
}

void kxStageGimmickHorse::PlaceBox() {
  zokxVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
  if (const zokxTransformNode* mount = HorseMount(route_)) {
    const zokxMatrix44& m = mount->GetWorldMatrix();
    x = HorseAxis(m, 0);
    y = HorseAxis(m, 1);
    z = HorseAxis(m, 2);
  }
  const zokxVector3 at = GetMountPosition();
  strike_.Place(zokxVector3(at.x - kHorseBoxLead * y.x, at.y - kHorseBoxLead * y.y, at.z - kHorseBoxLead * y.z), x, y,
                z);
}

// The horse fades out while the camera is inside it and back in after.
void kxStageGimmickHorse::StepHorseAlpha() {
  zokxVector3 eye;
  bool near = false;
  if (GetViewPosition(&eye)) {
    const zokxVector3 at = model_.useMatrix != 0 ? model_.matrix.GetTranslation() : model_.position;
    const float dx = eye.x - at.x, dy = eye.y - at.y, dz = eye.z - at.z;
    const float reach = kHorseCameraRadius + kHorseBodyRadius;
    near = dx * dx + dy * dy + dz * dz < reach * reach;
  }
  alpha_ += near ? -kHorseAlphaStep : kHorseAlphaStep;
  alpha_ = alpha_ < 0.0f ? 0.0f : (alpha_ > 1.0f ? 1.0f : alpha_);
  model_.SetAlpha(alpha_);
}

// Route 2's symbol: shown with the hit counts cleared, pulsing faster
// until frame 120, faded from frame 170; hidden once the fade ran out.
void kxStageGimmickHorse::StepSymbol() {
  if (routeIndex_ == 2) {
    if (RoutePasses(kSymbolShowFrame)) {
      symbol_.Show();
      symbolFading_ = 0;
      ClearHitCounts();
    }
    const float tick = route_.GetTick();
    if (symbol_.anm.drawEnabled != 0 && tick >= static_cast<float>(kSymbolShowFrame) &&
        tick < static_cast<float>(kSymbolRampEndFrame)) {
      const float progress =
          (tick - static_cast<float>(kSymbolShowFrame)) / static_cast<float>(kSymbolRampEndFrame - kSymbolShowFrame);
      const float rate = static_cast<float>(zokxAnmFrameRate());
      symbol_.SetBlinkStep((30.0f / (rate > 0.0f ? rate : 30.0f)) * (0.1f + 0.15f * progress));
    }
    if (RoutePasses(kSymbolFadeFrame) && symbol_.anm.drawEnabled != 0) {
      symbol_.FadeOut(kHorseSymbolFadeTicks);
      symbolFading_ = 1;
    }
  }
  symbol_.Update();
  if (symbolFading_ != 0 && symbol_.fade.mode != kxStageGimmickFade::kFadeOut) {
    symbol_.Hide();
    symbolFading_ = 0;
  }
}

void kxStageGimmickHorse::StepRouteTables() {
  if (routeIndex_ != 2) return;
  const zokxVector3 at = GetMountPosition();
  for (const HorseLettering& row : kHorseLetterings) {
    if (!RoutePasses(row.frame)) continue;
    const float d = static_cast<uint32_t>(zokxRandom()) % 2u == 0 ? 20.0f : -20.0f;
    for (int32_t k = 0; k < 3; ++k)
      HorseSpawn(row.id, at, row.x + 90.0f * static_cast<float>(k), row.y + d * static_cast<float>(k));
  }
  for (const HorseNotice& row : kHorseNotices) {
    if (!RoutePasses(row.frame)) continue;
    ShowBanner(row.banner);
    if (row.sound >= 0) kxStageGimmickSound::PlaySe(row.sound);
    kxStageGimmickSound::PlayVoice(row.voice);
  }
}

void kxStageGimmickHorse::StepCatches() {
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
      kxUiSoundEffectManager::Spawn(kHorseCatchLettering, param);
    }
    if (caughtLettering_ == 0) {
      caughtLettering_ = 1;
      HorseSpawn(kHorseFirstCatchLettering, GetMountPosition(), -200.0f, 150.0f);
    }
  }
  if (!counting) catches_.clear();
}

// ---- states

void kxStageGimmickHorse::EnterIdling(zokxString) {
  model_.position = GetMountPosition();
  model_.useMatrix = 0;
  model_.Change(0);
}

void kxStageGimmickHorse::EnterStartDemoWait(zokxString) {
  DisableFightersControl();
  alpha_ = 1.0f;
  model_.SetAlpha(alpha_);
}

void kxStageGimmickHorse::EnterStartDemo(zokxString) {
  model_.Change(1);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kHorseCutInSound, -1);
  kxStageGimmickManager::BeginDirection(model_.GetPlayer());
  ShowNotice();
  NotifyCutInBegin();
  HideFighters();
}

void kxStageGimmickHorse::LeaveStartDemo(zokxString) {
  EnableFightersControl();
  NotifyCutInEnd();
  ShowFighters();
  kxStageGimmickManager::EndDirection();
  HideNotice();
}

void kxStageGimmickHorse::EnterDriving(zokxString) {
  model_.Change(2);
  model_.SetPlaySpeed(kHorseRunSpeed);
  strike_.SetEnabled(1);
  ClearHitCounts();
  SelectRoute(routeIndex_);
  slowFrames_ = directionFrames_ = 0;
  kxStageGimmickManager::EndDirection();
  StopRunSound(kHorseRunFadeFrames);
  if (kxSndSys* sound = kxSndSys::GetInstance())
    soundSlot = sound->PlayAt(kRunSound, GetMountPosition(), nullptr, 0, -1);
  if (hasSwitch_ != 0) switch_.FadeOut(1);
}

int32_t kxStageGimmickHorse::UpdateIdling(int32_t) {
  model_.SetSpeed(kxDuelSpeedRate);
  model_.Update();
  StepHorseAlpha();
  symbol_.Update();
  switch_.Update();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickHorse::UpdateStartDemoWait(int32_t) {
  if (states_.GetFrameCount() == 0 && hasSwitch_ != 0) {
    stone_.Change(1);
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kHorseStoneSound, -1);
  }
  stone_.Update();
  model_.Update();
  if (states_.GetFrameCount() > TicksToFrames(kHorseDemoWaitTicks)) {
    ChangeState(states_, "StartDemo", 0);
    kxStageGimmickManager::EndDirection();
  }
  return 0;
}

int32_t kxStageGimmickHorse::UpdateStartDemo(int32_t) {
  stone_.Update();
  model_.Update();
  if (model_.GetPlayer() == nullptr || model_.IsEnd()) ChangeState(states_, "Driving", 0);
  return 0;
}

int32_t kxStageGimmickHorse::UpdateDriving(int32_t) {
  if (!MayActOutsideLock() || HorseEitherInHitStop()) return 0;
  const float rate = kxDuelSpeedRate;
  noticeCooldown_ -= rate;
  if (noticeCooldown_ < 0.0f) noticeCooldown_ = 0.0f;
  // The slow motion after a hit, then the camera's hold: 30 updates from
  // the update that starts the slow motion.
  if (slowFrames_ > 0) {
    if (--slowFrames_ == 0) {
      StartSlowMotion();
      directionFrames_ = kHorseCameraTicks;
    }
  } else if (directionFrames_ > 0 && --directionFrames_ == 0) {
    kxStageGimmickManager::EndDirection();
  }
  if (strike_.HasContacts()) ApplyDamage();
  route_.SetSpeed(rate);
  route_.Update();
  model_.SetSpeed(rate);
  model_.Update();
  PlaceHorse();
  StepHorseAlpha();
  symbol_.SetSpeed(rate);
  symbol_.Step();
  switch_.Update();
  if (model_.IsEnd()) model_.Change(2);
  if (route_.GetPlayer() != nullptr && route_.IsEnd()) NextRoute();
  StepSymbol();
  PlaceBox();
  StepRouteTables();
  StepCatches();
  return 0;
}
