#include "battle/stage/gimmick/kxstagegimmickhorse.h"

#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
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

namespace {

constexpr const char* kHorseRouteName = "sd02aroute00";
constexpr const char* kHorseModelNames[3] = {"sd02agimzaw01_nut00", "sd02agimzaw01_run00", "sd02agimzaw01_run01"};
constexpr const char* kHorseStoneName = "sd02agimstone00_nut00";
constexpr const char* kHorseSwitchName = "sd02a_gimmick_area00";
constexpr const char* kHorseSwitchNode = "gim_switch";
constexpr const char* kHorseSymbolName = "sd02aroutedamagesymbol00";
constexpr float kHorseSwitchScale = 1.0555556f;
constexpr float kHorseBoxHalf[3] = {100.0f, 100.0f, 120.0f};
constexpr float kHorseCapsuleRadius = 150.0f;
constexpr float kHorseCapsuleHalfHeight = 200.0f;
constexpr float kHorseCapsules[kxStageGimmickHorse::kCapsuleCount][2] = {
    {-537, 140}, {-372, 25}, {-223, -185}, {-15, -219}, {146, -348}, {297, -478}, {448, -532}};
constexpr float kHorseRunSpeed = 1.2f;
constexpr int32_t kHorseCutInSound = 4157;
constexpr int32_t kHorseRunFadeFrames = 30;

}  // namespace

kxStageGimmickHorse::kxStageGimmickHorse(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {
  SetBannerCount(4);
  strike_.contacts.reserve(2);
  kxStageGimmickManager::EndDirection();
}

kxStageGimmickHorse::~kxStageGimmickHorse() { StopRunSound(0); }

void kxStageGimmickHorse::Setup(const kxStageGimmickSetup& setup) {
  placement_ = setup.position;
  route_.Setup(kFile, &kHorseRouteName, 1);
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
    zokxVector3 at;
    node.GetPosition(at);
    stone_.Setup(kFile, &kHorseStoneName, 1);
    stone_.position = at;
    stone_.Change(0);
    stone_.Update();
    switch_.Load(kFile, kHorseSwitchName);
    switch_.SetPosition(at);
    switch_.anm.scale.Set(kHorseSwitchScale, kHorseSwitchScale, 1.0f);
    switch_.Update();
    switch_.Show();
    hasSwitch_ = 1;
  }
  strike_.Create(this, zokxVector3(kHorseBoxHalf[0], kHorseBoxHalf[1], kHorseBoxHalf[2]), placement_);
  using T = kxStageGimmickHorse;
  states_.AddState("Idling", this, &T::EnterIdling, nullptr);
  states_.AddState("StartDemoWait", this, &T::EnterStartDemoWait, nullptr);
  states_.AddState("StartDemo", this, &T::EnterStartDemo, nullptr);
  states_.AddState("Driving", this, &T::EnterDriving, nullptr);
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
        const int32_t slot = sound->PlayAt(kRunSound, zokxVector3(0.0f, 0.0f, 0.0f), nullptr, 0, -1);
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
  StopRunSound(0);
  soundPaused_ = 1;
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
  const zokxModel* mount = FindModelInAnm(route_.GetPlayer(), kMountNode, 1);
  if (mount == nullptr || mount->node == nullptr) return zokxVector3(0.0f, -1.0f, 0.0f);
  const zokxMatrix44 m = mount->node->GetWorldMatrix();
  return zokxVector3(-m.m[0][1], -m.m[1][1], -m.m[2][1]);
}

void kxStageGimmickHorse::ApplyDamage() {
  if (!IsBattleInPlay()) {
    strike_.Clear();
    return;
  }
  const zokxVector3 direction = GetHitDirection();
  strike_.ApplyDamage(*this, &direction);
}

void kxStageGimmickHorse::EnterIdling(zokxString) {
  if (const zokxModel* mount = FindModelInAnm(route_.GetPlayer(), kMountNode, 1))
    if (mount->node != nullptr) model_.position = mount->node->GetWorldMatrix().GetTranslation();
  model_.Change(0);
}

void kxStageGimmickHorse::EnterStartDemoWait(zokxString) {
  DisableFightersControl();
  model_.Park();
}

void kxStageGimmickHorse::EnterStartDemo(zokxString) {
  model_.Change(1);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kHorseCutInSound, -1);
  kxStageGimmickManager::BeginDirection(model_.GetPlayer());
  ShowNotice();
  NotifyCutInBegin();
}

void kxStageGimmickHorse::EnterDriving(zokxString) {
  model_.Change(2);
  model_.SetPlaySpeed(kHorseRunSpeed);
  strike_.SetEnabled(1);
  ClearHitCounts();
  route_.Change(0);
  kxStageGimmickManager::EndDirection();
  StopRunSound(kHorseRunFadeFrames);
  if (kxSndSys* sound = kxSndSys::GetInstance())
    soundSlot = sound->PlayAt(kRunSound, zokxVector3(0.0f, 0.0f, 0.0f), nullptr, 0, -1);
  if (hasSwitch_ != 0) switch_.FadeOut(1);
}
