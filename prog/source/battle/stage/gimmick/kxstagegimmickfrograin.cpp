#include "battle/stage/gimmick/kxstagegimmickfrograin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "std/zokxvector.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/kxstageobjectmanager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxobjecttable.h"
#include "zokxrandom.h"

namespace {

constexpr const char* kFrogFallName = "sd06b_gimmick_frg_fall00";
constexpr const char* kFrogDangerName = "sd06b_gimmick_frg_danger00";
constexpr const char* kFrogSwitchName = "sd06b_gimmick_area00";
constexpr const char* kFrogSwitchNode = "gim_switwch";
constexpr const char* kFrogCameraName = "sd06bwtr01_act01_cam";
constexpr const char* kFrogWaterNames[3] = {"sd06bwtr01_act00", "sd06bwtr01_act01", "sd06bwtr01_act02"};

constexpr int32_t kFrogSignTicks = 100;
constexpr int32_t kFrogDemoWaitTicks = 10;
constexpr int32_t kFrogSignFadeOut = 10;
constexpr float kFrogSignRadius = 150.0f;
constexpr float kFrogSignHalfHeight = 200.0f;
constexpr int32_t kFrogBanner = 3;
constexpr int32_t kFrogHitEffect = 105;
constexpr int32_t kFrogHitSound = 4111;
constexpr int32_t kFrogCroaks[2] = {12295, 12296};
constexpr int32_t kFrogDropSound = 12297;
constexpr int32_t kFrogVoiceBoot = 48;

// {tick, gimmick sound} while the frogs fall.
constexpr int32_t kFrogSounds[13][2] = {{27, 29}, {32, 30}, {37, 29}, {42, 30}, {47, 29}, {52, 30}, {57, 29},
                                        {62, 30}, {67, 29}, {72, 30}, {77, 29}, {82, 30}, {87, 29}};
// {tick, banner, gimmick sound (0 none), gimmick voice} of each rain.
constexpr int32_t kRainRows[3][4] = {{0, 0, 43, 49}, {35, 1, 0, 50}, {70, 2, 0, 51}};

void FrogPlaySoundAt(int32_t soundId, const zokxVector3& position) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(soundId, position, nullptr, 0, -1);
}

}  // namespace

// ---- a group

kxStageGimmickFrogGroup::kxStageGimmickFrogGroup(kxGameObjectContainerInterface& container)
    : kxStageGimmick(container) {
  SetBannerCount(kFrogBanner + 1);
}

kxStageGimmickFrogGroup::~kxStageGimmickFrogGroup() = default;

void kxStageGimmickFrogGroup::Prepare() {
  fall_.Setup(kFile, &kFrogFallName, 1);
  // The fall waits on its last frame, at the origin, until the first drop.
  fall_.position = zokxVector3(0.0f, 0.0f, 0.0f);
  fall_.SetFrame(fall_.GetEndFrame());
  danger_.Load(kFile, kFrogDangerName);
  using T = kxStageGimmickFrogGroup;
  states_.AddState("NoDisp", this, nullptr, nullptr);
  states_.AddState("DangerSign", this, nullptr, nullptr);
  states_.AddState("Active", this, &T::EnterActive, &T::LeaveActive);
  states_.AddStateEvent("NoDisp", "Update", this, &T::UpdateNoDisp);
  states_.AddStateEvent("DangerSign", "Update", this, &T::UpdateDangerSign);
  states_.AddStateEvent("Active", "Update", this, &T::UpdateActive);
  ChangeState(states_, "NoDisp", 1);
  strike_.Create(this, zokxVector3(kBoxHalfXY, kBoxHalfXY, kBoxHalfZ), position_);
  strike_.hitStop = kHitStop;
}

void kxStageGimmickFrogGroup::Update() {
  if (MayActOutsideLock()) {
    states_.Update();
    states_.SendEvent("Update", 0);
    danger_.Step();
    danger_.Update();
    strike_.hitLast = nullptr;
  } else if (states_.IsState("Active")) {
    zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
    const zokxAnm* player = fall_.GetPlayer();
    if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
    ChangeState(states_, "NoDisp", 1);
  }
}

void kxStageGimmickFrogGroup::Draw() {
  fall_.Draw();
  danger_.Draw();
}

void kxStageGimmickFrogGroup::OnRoundEnd() {
  ChangeState(states_, "NoDisp", 1);
  hitNotified_ = 0;
  fall_.Park();
  danger_.FadeOut(1);
  SetBoxLive(0);
}

int32_t kxStageGimmickFrogGroup::IsInDanger(const zokxVector3& position) const {
  return danger_.Contains(position) ? 1 : 0;
}

void kxStageGimmickFrogGroup::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (!IsBattleInPlay()) return;
  if (hitNotified_ == 0) {
    hitNotified_ = 1;
    ShowBanner(kFrogBanner);
  }
  PlayEffectAt(kFrogHitEffect, hit.hitPosition);
  FrogPlaySoundAt(kFrogHitSound, hit.hitPosition);
  FrogPlaySoundAt(kFrogCroaks[static_cast<uint32_t>(zokxRandom()) % 2u], position_);
  kxStageGimmick::OnHitApplied(hit, defender);
}

void kxStageGimmickFrogGroup::SetBoxLive(int32_t on) {
  boxLive_ = on;
  strike_.SetEnabled(on);
}

void kxStageGimmickFrogGroup::SetPosition(const zokxVector3& position) {
  position_ = position;
  fall_.position = position;
  danger_.SetPosition(position);
}

void kxStageGimmickFrogGroup::StartDangerSign() {
  ChangeState(states_, "DangerSign", 1);
  danger_.Show();
  danger_.ClearCapsules();
  kxStageGimmickDangerArea::Capsule c;
  c.start.Set(position_.x, position_.y, kFrogSignHalfHeight);
  c.end.Set(position_.x, position_.y, -kFrogSignHalfHeight);
  c.radius = kFrogSignRadius;
  danger_.AddCapsule(c);
}

void kxStageGimmickFrogGroup::EnterActive(zokxString) {
  fall_.Change(0);
  SetBoxLive(0);
  FrogPlaySoundAt(kFrogDropSound, position_);
  ClearHitCounts();
}

void kxStageGimmickFrogGroup::LeaveActive(zokxString) {
  SetBoxLive(0);
  strike_.Clear();
  hitNotified_ = 0;
  danger_.FadeOut(kFrogSignFadeOut);
  danger_.ClearCapsules();
}

int32_t kxStageGimmickFrogGroup::UpdateNoDisp(int32_t) {
  fall_.Update();
  return 0;
}

int32_t kxStageGimmickFrogGroup::UpdateDangerSign(int32_t) {
  fall_.Update();
  if (states_.GetFrameCount() > TicksToFrames(kFrogSignTicks)) ChangeState(states_, "Active", 0);
  return 0;
}

int32_t kxStageGimmickFrogGroup::UpdateActive(int32_t) {
  if (strike_.HasContacts()) strike_.ApplyDamage(*this, nullptr);
  for (const auto& row : kFrogSounds)
    if (fall_.PassesTick(row[0])) kxStageGimmickSound::PlaySeAt(row[1], position_);
  strike_.Place(zokxVector3(fall_.position.x, fall_.position.y, fall_.position.z + kBoxLift));
  if (fall_.PassesTick(kBoxOnTick)) SetBoxLive(1);
  if (fall_.PassesTick(kBoxOffTick)) SetBoxLive(0);
  fall_.Update();
  if (fall_.GetPlayer() == nullptr || fall_.IsEnd()) ChangeState(states_, "NoDisp", 0);
  return 0;
}

// ---- the rain

kxStageGimmickFrogRain::kxStageGimmickFrogRain(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {
  SetBannerCount(3);
}

kxStageGimmickFrogRain::~kxStageGimmickFrogRain() {
  kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr) return;
  for (uint32_t id : groups_)
    if (id != 0 && characters->Find(id) != nullptr) characters->Remove(id);
}

void kxStageGimmickFrogRain::Setup(const kxStageGimmickSetup& /*setup*/) {
  kxAdvBaseCoord node;
  node.Load(kFile, kFrogSwitchNode);
  if (node.HasNode()) {
    node.GetPosition(switchPosition_);
    switch_.Load(kFile, kFrogSwitchName);
    switch_.SetPosition(switchPosition_);
    hasSwitch_ = 1;
  }
  using T = kxStageGimmickFrogRain;
  states_.AddState("Idling", this, &T::EnterIdling, nullptr);
  states_.AddState("StartDemoWait", this, &T::EnterStartDemoWait, nullptr);
  states_.AddState("StartDemo", this, &T::EnterStartDemo, &T::LeaveStartDemo);
  states_.AddState("Falling", this, &T::EnterFalling, nullptr);
  states_.AddState("FallingBreak", this, nullptr, nullptr);
  states_.AddStateEvent("Idling", "Update", this, &T::UpdateIdling);
  states_.AddStateEvent("StartDemoWait", "Update", this, &T::UpdateStartDemoWait);
  states_.AddStateEvent("StartDemo", "Update", this, &T::UpdateStartDemo);
  states_.AddStateEvent("Falling", "Update", this, &T::UpdateFalling);
  states_.AddStateEvent("FallingBreak", "Update", this, &T::UpdateFallingBreak);
  ChangeState(states_, "Idling", 1);
  if (kxCharacterManager* characters = kxGame::Get().owned.characterManager) {
    for (uint32_t& id : groups_) {
      id = characters->Create<kxStageGimmickFrogGroup>();
      if (auto* group = static_cast<kxStageGimmickFrogGroup*>(characters->Find(id))) group->Prepare();
    }
  }
  camera_.Setup(kFile, &kFrogCameraName, 1);
  water_.Setup(kFile, kFrogWaterNames, 3);
  water_.Change(0);
}

kxStageGimmickFrogGroup* kxStageGimmickFrogRain::GetGroup(int32_t group) const {
  kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr || group < 0 || group >= kGroupCount || groups_[group] == 0) return nullptr;
  return static_cast<kxStageGimmickFrogGroup*>(characters->Find(groups_[group]));
}

void kxStageGimmickFrogRain::Update() {
  if (MayActOutsideLock()) {
    states_.Update();
    states_.SendEvent("Update", 0);
    if (hasSwitch_ != 0) switch_.Update();
  } else {
    HideBanners();
  }
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (kxStageGimmickFrogGroup* group = GetGroup(g)) group->Update();
  water_.Update();
}

void kxStageGimmickFrogRain::Draw() {
  water_.Draw();
  if (!MayAct()) return;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (hasSwitch_ != 0 && duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (kxStageGimmickFrogGroup* group = GetGroup(g)) group->Draw();
}

void kxStageGimmickFrogRain::OnRoundBegin() {
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (kxStageGimmickFrogGroup* group = GetGroup(g)) group->OnRoundBegin();
}

void kxStageGimmickFrogRain::OnTimeStopBegin() {
  StopGimmickAudio();
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (kxStageGimmickFrogGroup* group = GetGroup(g)) group->OnTimeStopBegin();
}

void kxStageGimmickFrogRain::OnTimeStopEnd() {
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (kxStageGimmickFrogGroup* group = GetGroup(g)) group->OnTimeStopEnd();
}

void kxStageGimmickFrogRain::OnRoundEnd() {
  if (!states_.IsState("Idling")) ChangeState(states_, "FallingBreak", 1);
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (kxStageGimmickFrogGroup* group = GetGroup(g)) group->OnRoundEnd();
  kxStageGimmickManager::EndDirection();
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

int32_t kxStageGimmickFrogRain::HasDanger() const {
  return states_.IsState("StartDemo") || states_.IsState("Falling") ? 1 : 0;
}

int32_t kxStageGimmickFrogRain::IsInDanger(const zokxVector3& position) const {
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (const kxStageGimmickFrogGroup* group = GetGroup(g))
      if (group->IsInDanger(position) != 0) return 1;
  return 0;
}

int32_t kxStageGimmickFrogRain::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("Idling") ? 1 : 0;
}

int32_t kxStageGimmickFrogRain::IsInTriggerRange(const kxPlayer* fighter) const {
  return IsWithinFloorRange(fighter, switch_.anm.position, kTriggerRange);
}

void kxStageGimmickFrogRain::Boot() {
  ChangeState(states_, "StartDemoWait", 1);
  kxStageGimmickSound::PlayVoice(kFrogVoiceBoot);
}

void kxStageGimmickFrogRain::SetCandidateSpots(const std::vector<zokxVector3>& spots) {
  candidates_ = spots;
  candidatesRead_ = true;
}

void kxStageGimmickFrogRain::ReadCandidates() {
  if (candidatesRead_) return;
  // The set-up runs while the stage is being built, before the stage object
  // manager holds it: the spots are read once the stage is there.
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  if (stage == nullptr || stage->GetObject(0) == nullptr) return;
  candidatesRead_ = true;
  const zokxClump* clump = FindStageClump(kSpotClump);
  if (clump == nullptr) return;
  char name[24];
  for (int32_t i = 0; i < kCandidateCount; ++i) {
    std::snprintf(name, sizeof name, "gim_frog%02d", i);
    zokxVector3 position(0.0f, 0.0f, 0.0f);
    if (const zokxModel* model = FindClumpModel(clump, name, 0))
      if (model->node != nullptr) position = model->node->GetWorldMatrix().GetTranslation();
    candidates_.push_back(position);
  }
}

void kxStageGimmickFrogRain::ChooseSpots() {
  if (hasSwitch_ != 0) switch_.FadeOut(1);
  const int32_t count = static_cast<int32_t>(candidates_.size());
  // The candidate nearest the side's fighter other than `taken`; ties keep
  // the lower index.
  auto nearest = [&](int32_t side, int32_t taken) {
    const kxPlayer* fighter = kxGame::GetDuelPlayer(side);
    if (fighter == nullptr) return -1;
    zokxVector3 p;
    fighter->GetPosition(&p);
    int32_t best = -1;
    float bestDistance = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
      if (i == taken) continue;
      const zokxVector3& c = candidates_[i];
      const float d = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y) + (c.z - p.z) * (c.z - p.z);
      if (best < 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return best;
  };
  const int32_t a = nearest(0, -1);
  const int32_t b = nearest(1, a);
  std::vector<int32_t> rest;
  for (int32_t i = 0; i < count; ++i)
    if (i != a && i != b) rest.push_back(i);
  // With no candidate left the third group takes the origin (no draw).
  int32_t c = -1;
  if (!rest.empty()) c = rest[static_cast<uint32_t>(zokxRandom()) % static_cast<uint32_t>(rest.size())];
  const int32_t spots[kGroupCount] = {a, b, c};
  for (int32_t g = 0; g < kGroupCount; ++g) {
    groupSpots_[g] = spots[g];
    kxStageGimmickFrogGroup* group = GetGroup(g);
    if (group == nullptr) continue;
    group->SetPosition(spots[g] >= 0 && spots[g] < count ? candidates_[spots[g]] : zokxVector3(0.0f, 0.0f, 0.0f));
    group->StartDangerSign();
  }
}

void kxStageGimmickFrogRain::EnterIdling(zokxString) { ReadCandidates(); }

void kxStageGimmickFrogRain::SetWaterMaterials(int32_t lit) {
  const zokxAnm* player = water_.GetPlayer();
  if (player == nullptr) return;
  zokxVector<zokxClump*> clumps;
  player->FindClumps(nullptr, &clumps, false);
  const float one = 1.0f;
  uint32_t oneBits;
  std::memcpy(&oneBits, &one, sizeof oneBits);
  for (const zokxClump* clump : clumps) {
    if (clump == nullptr || clump->objects == nullptr) continue;
    zokxObjectList materials;
    clump->objects->CollectByType(&zokxChunkTypeMaterial, &materials);
    for (zokxChunkObject* object : materials) {
      auto* material = static_cast<zokxMaterial*>(object);
      if (lit != 0)
        material->wordA = oneBits;
      else
        material->Reset();
    }
  }
}

void kxStageGimmickFrogRain::EnterStartDemoWait(zokxString) { DisableFightersControl(); }

void kxStageGimmickFrogRain::EnterStartDemo(zokxString) {
  kxStageGimmickManager::BeginDirection(camera_.GetPlayer());
  camera_.Change(0);
  water_.Change(1);
  ShowNotice();
  NotifyCutInBegin();
}

void kxStageGimmickFrogRain::LeaveStartDemo(zokxString) {
  kxStageGimmickManager::EndDirection();
  EnableFightersControl();
  NotifyCutInEnd();
  water_.Change(2);
  HideNotice();
}

void kxStageGimmickFrogRain::EnterFalling(zokxString) { ChooseSpots(); }

int32_t kxStageGimmickFrogRain::UpdateIdling(int32_t) {
  ReadCandidates();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickFrogRain::UpdateStartDemoWait(int32_t) {
  SetWaterMaterials(1);
  if (states_.GetFrameCount() > TicksToFrames(kFrogDemoWaitTicks)) {
    SetWaterMaterials(0);
    kxStageGimmickManager::EndDirection();
    ChangeState(states_, "StartDemo", 0);
  }
  return 0;
}

int32_t kxStageGimmickFrogRain::UpdateStartDemo(int32_t) {
  camera_.Update();
  if (camera_.GetPlayer() == nullptr || camera_.IsEnd()) ChangeState(states_, "Falling", 0);
  return 0;
}

int32_t kxStageGimmickFrogRain::UpdateFalling(int32_t) {
  const int32_t frames = states_.GetFrameCount();
  for (const auto& row : kRainRows) {
    if (TicksToFrames(row[0]) != frames) continue;
    ShowBanner(row[1]);
    if (row[2] != 0 && rainSoundPlayed_ == 0) {
      rainSoundPlayed_ = 1;
      kxStageGimmickSound::PlaySe(row[2]);
    }
    if (row[3] != 0) kxStageGimmickSound::PlayVoice(row[3]);
  }
  for (int32_t g = 0; g < kGroupCount; ++g)
    if (const kxStageGimmickFrogGroup* group = GetGroup(g))
      if (group->IsHidden()) {
        ChangeState(states_, "FallingBreak", 0);
        break;
      }
  return 0;
}

int32_t kxStageGimmickFrogRain::UpdateFallingBreak(int32_t) {
  if (IsTriggerAllowed() && states_.GetFrameCount() > TicksToFrames(kPauseTicks)) ChangeState(states_, "Falling", 0);
  return 0;
}
