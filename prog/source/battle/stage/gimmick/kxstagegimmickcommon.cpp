#include "battle/stage/gimmick/kxstagegimmickcommon.h"

#include <cmath>

#include "adventure/base/kxadvbasecoord.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "math/kxboundingvolume.h"
#include "sound/kxsndsys.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "ui/kxuianm.h"
#include "zokxrandom.h"

namespace {

// The parts' collision: the gimmicks' group, tested against the fighters'
// damage shapes in the attack pass.
constexpr int32_t kCommonGimmickGroup = 67;
constexpr int32_t kCommonDamageGroups[2] = {4, 5};
constexpr uint32_t kCommonAttackPass = 2;
constexpr int32_t kCommonPriority = 5;
constexpr int32_t kCommonDemoWaitTicks = 10;
constexpr int32_t kCommonSoundFadeTicks = 30;

uint32_t CommonDraw(uint32_t count) { return count == 0 ? 0u : static_cast<uint32_t>(zokxRandom()) % count; }

}  // namespace

kxStageGimmickCommon::kxStageGimmickCommon(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {}

kxStageGimmickCommon::~kxStageGimmickCommon() { ReleaseParts(); }

void kxStageGimmickCommon::Setup(const kxStageGimmickSetup& /*setup*/) {
  const char* file = GetSpecFileName();
  using T = kxStageGimmickCommon;
  states_.AddState("Sleep", this, &T::EnterSleep, &T::LeaveSleep);
  states_.AddState("DangerRequest", this, &T::EnterDangerRequest, &T::LeaveDangerRequest);
  states_.AddState("DangerExecute", this, &T::EnterDangerExecute, &T::LeaveDangerExecute);
  states_.AddState("Wait", this, &T::EnterWait, &T::LeaveWait);
  states_.AddStateEvent("Sleep", "Update", this, &T::StepSleep);
  states_.AddStateEvent("DangerRequest", "Update", this, &T::StepDangerRequest);
  states_.AddStateEvent("DangerExecute", "Update", this, &T::StepDangerExecute);
  states_.AddStateEvent("Wait", "Update", this, &T::StepWait);
  firstDemoName_ = GetFirstDemoAnmName();
  if (file != nullptr && firstDemoName_ != nullptr) {
    states_.AddState("FirstDemoWait", this, &T::EnterFirstDemoWait, &T::LeaveFirstDemoWait);
    states_.AddState("FirstDemo", this, &T::EnterFirstDemo, &T::LeaveFirstDemo);
    states_.AddStateEvent("FirstDemoWait", "Update", this, &T::StepFirstDemoWait);
    states_.AddStateEvent("FirstDemo", "Update", this, &T::StepFirstDemo);
    firstDemo_.Setup(file, &firstDemoName_, 1);
    firstDemo_.drawEnabled = 0;
    hasFirstDemo_ = 1;
  }

  if (const char* model = GetAreaModelName(); model != nullptr && file != nullptr) {
    area_.Load(file, model);
    if (const char* node = GetAreaNodeName()) {
      kxAdvBaseCoord coord;
      coord.Load(file, node);
      if (coord.HasNode()) {
        zokxVector3 position;
        coord.GetPosition(position);
        area_.SetPosition(position);
      }
    }
    const float scale = GetAreaScale();
    area_.anm.scale.Set(scale, scale, scale);
    area_.Update();
    area_.HoldOpacity(1.0f);
    // The trigger test reads the size as the radius over 100.
    const float size = GetAreaRadius() / kxStageGimmickAreaMarker::kRadiusPerScale;
    area_.anm.scale.Set(size, size, size);
    hasArea_ = 1;
    areaActive_ = 0;
  }

  const int32_t partCount = GetPartCount() < 0 ? 0 : GetPartCount();
  parts_.resize(static_cast<size_t>(partCount));
  for (int32_t i = partCount - 1; i >= 0; --i) {
    auto part = std::make_unique<Part>();
    part->owner = this;
    part->index = i;
    part->anmName = GetPartAnmName(i);
    if (file != nullptr && part->anmName != nullptr) part->anm.Setup(file, &part->anmName, 1);
    part->anm.drawEnabled = 0;
    if (const char* danger = GetPartDangerModelName(); file != nullptr && danger != nullptr)
      part->danger.Load(file, danger);
    PushHeap();
    Component* component = nullptr;
    if (GetPartShapeKind() == kShapeSphere) {
      auto* sphere = kxNew<BVSphere>(this, part.get(), &OnPartContact);
      if (sphere != nullptr)
        sphere->Set(zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 0.0f), GetPartRadius(i));
      component = sphere;
    } else {
      auto* box = kxNew<BVObb>(this, part.get(), &OnPartContact);
      if (box != nullptr) {
        box->SetHalfExtentsVector(zokxVector3(GetPartHalfExtentXY(i), GetPartHalfExtentXY(i), GetPartHalfExtentZ(i)));
        box->SetAxes(zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 1.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f));
      }
      component = box;
    }
    PopHeap();
    if (component != nullptr) {
      component->ownerKind = Component::kOwnerGimmick;
      component->priority = kCommonPriority;
      component->passBits = kCommonAttackPass;
      kxCollisionGroupSet group, mask;
      group.Set(kCommonGimmickGroup);
      mask.Set(kCommonDamageGroups[0]);
      mask.Set(kCommonDamageGroups[1]);
      component->SetGroup(group);
      component->SetMask(mask);
      component->Register();
      component->Disable();
    }
    part->collision = component;
    parts_[static_cast<size_t>(i)] = std::move(part);
  }

  const int32_t spotCount = GetSpotCount() < 0 ? 0 : GetSpotCount();
  spots_.assign(static_cast<size_t>(spotCount), Spot{});
  for (int32_t i = 0; i < spotCount; ++i) {
    const char* node = GetSpotNodeName(i);
    zokxVector3 position(0.0f, 0.0f, 0.0f);
    if (file != nullptr && node != nullptr) position = ReadSpecNode(file, node);
    spots_[static_cast<size_t>(i)].x = position.x;
    spots_[static_cast<size_t>(i)].y = position.y;
    if (i == 0) floorHeight_ = position.z;
  }

  ClearHitCounts();
  ChangeState(states_, "Sleep", 1);
}

void kxStageGimmickCommon::ReleaseParts() {
  for (std::unique_ptr<Part>& part : parts_) {
    if (part == nullptr) continue;
    DeleteComponent(part->collision);
  }
  parts_.clear();
}

void kxStageGimmickCommon::Release() {
  firstDemo_.drawEnabled = 0;
  firstDemo_.playing = 0;
  hasFirstDemo_ = 0;
  hasArea_ = 0;
  areaActive_ = 0;
  area_.anm.drawEnabled = 0;
  ReleaseParts();
  spots_.clear();
  freeHead_ = -1;
  if (soundSlot >= 0) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->FadeOutSlot(soundSlot, kCommonSoundFadeTicks);
    soundSlot = -1;
  }
}

kxStageGimmickCommon::Part* kxStageGimmickCommon::GetPart(int32_t index) {
  return index >= 0 && index < GetPartTotal() ? parts_[static_cast<size_t>(index)].get() : nullptr;
}

Component* kxStageGimmickCommon::GetPartComponent(int32_t index) const {
  return index >= 0 && index < GetPartTotal() ? parts_[static_cast<size_t>(index)]->collision : nullptr;
}

void kxStageGimmickCommon::OnPartContact(void* self, kxCollisionContact* contact) {
  auto* part = static_cast<Part*>(self);
  if (part == nullptr || contact == nullptr || !IsBattleInPlay()) return;
  part->contacts.push_back(*contact);
  part->hit = 1;
}

void kxStageGimmickCommon::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  for (std::unique_ptr<Part>& part : parts_) {
    part->contacts.clear();
    part->hit = 0;
  }
  if (hasFirstDemo_ != 0) firstDemo_.Update();
  for (std::unique_ptr<Part>& part : parts_) {
    part->anm.Update();
    part->danger.Step();
    part->danger.Update();
  }
}

void kxStageGimmickCommon::Draw() {
  if (hasFirstDemo_ != 0) firstDemo_.Draw();
  if (!MayAct()) return;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (hasArea_ != 0 && duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) area_.Draw();
  for (std::unique_ptr<Part>& part : parts_) {
    part->anm.Draw();
    part->danger.Draw();
  }
}

void kxStageGimmickCommon::OnRoundEnd() {
  ChangeState(states_, "Sleep", 0);
  if (hasArea_ != 0) {
    area_.HoldOpacity(1.0f);
    areaActive_ = 1;
  }
  firstDemo_.drawEnabled = 0;
  firstDemo_.playing = 0;
  for (std::unique_ptr<Part>& part : parts_) {
    part->anm.drawEnabled = 0;
    part->anm.playing = 0;
    part->active = 0;
    part->danger.Hide();
    SetPartLive(*part, 0);
  }
  kxStageGimmickManager::EndDirection();
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

int32_t kxStageGimmickCommon::HasDanger() const { return states_.IsState("DangerExecute") ? 1 : 0; }

int32_t kxStageGimmickCommon::IsInDanger(const zokxVector3& position) const {
  for (const std::unique_ptr<Part>& part : parts_)
    if (part->danger.Contains(position)) return 1;
  return 0;
}

int32_t kxStageGimmickCommon::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("Sleep") ? 1 : 0;
}

int32_t kxStageGimmickCommon::IsInTriggerRange(const kxPlayer* fighter) const {
  if (hasArea_ == 0 || fighter == nullptr) return 0;
  zokxVector3 position;
  fighter->GetPosition(&position);
  return area_.Contains(position) ? 1 : 0;
}

void kxStageGimmickCommon::Boot() {
  if (hasFirstDemo_ != 0) {
    ChangeState(states_, firstDemoPending != 0 ? "FirstDemoWait" : "DangerRequest", 1);
  } else {
    ChangeState(states_, "DangerRequest", 1);
    areaActive_ = 0;
  }
  OnDangerRequest();
}

// ---- states

void kxStageGimmickCommon::OnSleepEnter() { areaActive_ = 1; }

void kxStageGimmickCommon::OnFirstDemoWaitEnter() { DisableFightersControl(); }

void kxStageGimmickCommon::OnFirstDemoEnter() {
  DisableFightersControl();
  firstDemo_.drawEnabled = 1;
  firstDemo_.Change(0);
  kxStageGimmickManager::BeginDirection(firstDemo_.GetPlayer());
  ShowNotice();
  NotifyCutInBegin();
}

void kxStageGimmickCommon::OnFirstDemoLeave() {
  EnableFightersControl();
  kxStageGimmickManager::EndDirection();
  firstDemo_.drawEnabled = 0;
  firstDemo_.playing = 0;
  HideNotice();
  NotifyCutInEnd();
  firstDemoPending = 0;
}

void kxStageGimmickCommon::RemoveFreeSpot(int32_t spot) {
  if (spot < 0) return;
  if (freeHead_ == spot) {
    freeHead_ = spots_[static_cast<size_t>(spot)].next;
    return;
  }
  for (int32_t s = freeHead_; s >= 0; s = spots_[static_cast<size_t>(s)].next) {
    Spot& here = spots_[static_cast<size_t>(s)];
    if (here.next == spot) {
      here.next = spots_[static_cast<size_t>(spot)].next;
      return;
    }
  }
}

int32_t kxStageGimmickCommon::TakeNearestSpot(float x, float y) {
  int32_t best = -1;
  float bestDistance = kSpotReach;
  for (int32_t s = freeHead_; s >= 0; s = spots_[static_cast<size_t>(s)].next) {
    const Spot& spot = spots_[static_cast<size_t>(s)];
    const float d = std::sqrt((spot.x - x) * (spot.x - x) + (spot.y - y) * (spot.y - y));
    if (d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  RemoveFreeSpot(best);
  return best;
}

int32_t kxStageGimmickCommon::TakeSpotAfter(int32_t steps) {
  if (freeHead_ < 0) return -1;
  int32_t s = freeHead_;
  for (int32_t i = 0; i < steps; ++i) {
    s = spots_[static_cast<size_t>(s)].next;
    if (s < 0) s = freeHead_;
  }
  RemoveFreeSpot(s);
  return s;
}

std::vector<int32_t> kxStageGimmickCommon::GetFreeSpots() const {
  std::vector<int32_t> out;
  for (int32_t s = freeHead_; s >= 0 && out.size() <= spots_.size(); s = spots_[static_cast<size_t>(s)].next)
    out.push_back(s);
  return out;
}

void kxStageGimmickCommon::ResetFreeSpots() {
  const int32_t spotCount = static_cast<int32_t>(spots_.size());
  for (int32_t s = 0; s < spotCount; ++s) spots_[static_cast<size_t>(s)].next = s - 1;
  freeHead_ = spotCount - 1;
  for (std::unique_ptr<Part>& part : parts_) part->spot = -1;
}

void kxStageGimmickCommon::OnDangerRequestEnter() {
  const int32_t spotCount = static_cast<int32_t>(spots_.size());
  ResetFreeSpots();

  // The fighter with the better share of life (against a draw from the
  // shared frame count) chooses first.
  int32_t chosen[2] = {-1, -1};
  const kxPlayer* fighters[2] = {kxGame::GetDuelPlayer(0), kxGame::GetDuelPlayer(1)};
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const float c = duel != nullptr ? static_cast<float>(duel->GetFrameCount() % 10) * 0.1f : 0.0f;
  const float life0 = fighters[0] != nullptr ? fighters[0]->GetLifeRatio() : 0.0f;
  const float life1 = fighters[1] != nullptr ? fighters[1]->GetLifeRatio() : 0.0f;
  const int32_t first = c + life0 >= life1 + (1.0f - c) ? 0 : 1;
  for (int32_t side : {first, 1 - first}) {
    if (fighters[side] == nullptr) continue;
    zokxVector3 p;
    fighters[side]->GetPosition(&p);
    chosen[side] = TakeNearestSpot(p.x, p.y);
  }

  const int32_t partCount = GetPartTotal();
  if (partCount > 1) {
    const int32_t a = static_cast<int32_t>(CommonDraw(static_cast<uint32_t>(partCount)));
    const int32_t r = static_cast<int32_t>(CommonDraw(static_cast<uint32_t>(partCount - 1)));
    const int32_t b = (a + r + 1) % partCount;
    parts_[static_cast<size_t>(a)]->spot = chosen[0];
    parts_[static_cast<size_t>(b)]->spot = chosen[1];
  }
  for (int32_t i = partCount - 1; i >= 0; --i) {
    Part& part = *parts_[static_cast<size_t>(i)];
    if (part.spot >= 0) continue;
    // More parts than spots leave the rest without one (they stay out of
    // the cycle).
    if (freeHead_ < 0) continue;
    part.spot = TakeSpotAfter(static_cast<int32_t>(CommonDraw(static_cast<uint32_t>(spotCount))) + 1);
  }
  for (std::unique_ptr<Part>& part : parts_) {
    if (part->spot < 0) {
      part->active = 0;
      continue;
    }
    const Spot& spot = spots_[static_cast<size_t>(part->spot)];
    part->position.Set(spot.x, spot.y, floorHeight_);
    part->danger.SetPosition(part->position);
    part->danger.Show();
    part->active = 1;
  }
  warningIndex_ = 0;
  warning_ = nullptr;
  ClearHitCounts();
}

void kxStageGimmickCommon::UpdateDangerRequest() {
  if (warning_ == nullptr) {
    warning_ = CreateWarning(warningIndex_);
  } else {
    kxUiAnm* anm = IsKindOf<kxUiAnm>(warning_);
    if (anm == nullptr || anm->IsFinished() != 0) {
      warning_ = CreateWarning(warningIndex_ + 1);
      warningIndex_ = warning_ != nullptr ? warningIndex_ + 1 : -1;
    }
  }
  if (warningIndex_ == -1 && CanExecuteDanger()) ChangeState(states_, "DangerExecute", 0);
}

void kxStageGimmickCommon::SetPartLive(Part& part, int32_t on) {
  part.live = on != 0 ? 1 : 0;
  SetComponentEnabled(part.collision, part.live);
}

float kxStageGimmickCommon::GetPartHalfHeight(int32_t index) const {
  return GetPartShapeKind() == kShapeSphere ? GetPartRadius(index) : GetPartHalfExtentZ(index);
}

void kxStageGimmickCommon::OnDangerExecuteEnter() {
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    Part& part = *parts_[static_cast<size_t>(i)];
    if (part.active == 0) continue;
    part.anm.position = part.position;
    part.anm.Change(0);
    part.anm.drawEnabled = 1;
    PlacePartCollision(i, zokxVector3(part.position.x, part.position.y, part.position.z + GetPartHalfHeight(i)));
    part.processed = 0;
    part.hit = 0;
  }
  executeIndex_ = 0;
  execute_ = nullptr;
}

void kxStageGimmickCommon::UpdateHitWindows() {
  for (int32_t i = 0; i < GetPartTotal(); ++i) {
    Part& part = *parts_[static_cast<size_t>(i)];
    if (part.active == 0) continue;
    if (part.anm.PassesTick(GetPartHitOnTick(i))) SetPartLive(part, 1);
    if (part.anm.PassesTick(GetPartHitOffTick(i))) SetPartLive(part, 0);
  }
}

void kxStageGimmickCommon::UpdateDangerExecute() {
  UpdateHitWindows();
  for (int32_t i = GetPartTotal() - 1; i >= 0; --i) {
    Part& part = *parts_[static_cast<size_t>(i)];
    if (part.hit == 0 || part.processed != 0) continue;
    if (executeIndex_ >= 0) {
      execute_ = CreateExecuteEffect();
      if (execute_ == nullptr) executeIndex_ = -1;
    }
    ScanPartHits(part, i);
  }
  bool ended = true;
  for (const std::unique_ptr<Part>& part : parts_)
    if (part->active != 0 && part->anm.GetPlayer() != nullptr && !part->anm.IsEnd()) ended = false;
  if (ended && CanFinishDanger()) ChangeState(states_, "Wait", 0);
}

void kxStageGimmickCommon::ScanPartHits(Part& part, int32_t index) {
  bool seen[2] = {false, false};
  for (const kxCollisionContact& contact : part.contacts) {
    int32_t side = -1;
    if (contact.otherGroups.Has(kCommonDamageGroups[0]))
      side = 0;
    else if (contact.otherGroups.Has(kCommonDamageGroups[1]))
      side = 1;
    if (side < 0 || seen[side]) continue;
    kxPlayer* fighter = kxGame::GetDuelPlayer(side);
    if (fighter == nullptr) continue;
    seen[side] = true;
    OnPartHit(part, fighter, contact, index);
  }
}

void kxStageGimmickCommon::PlacePartCollision(int32_t index, const zokxVector3& position) {
  Component* component = GetPartComponent(index);
  if (component == nullptr) return;
  if (GetPartShapeKind() == kShapeSphere) {
    if (auto* sphere = IsKindOf<BVSphere>(component))
      sphere->Set(position, zokxVector3(0.0f, 0.0f, 0.0f), GetPartRadius(index));
  } else if (auto* box = IsKindOf<BVObb>(component)) {
    box->SetCenter(position);
  }
}

void kxStageGimmickCommon::OnDangerExecuteLeave() {
  for (std::unique_ptr<Part>& part : parts_) {
    part->anm.drawEnabled = 0;
    part->danger.FadeOut(kFadeOutTicks);
    SetPartLive(*part, 0);
  }
}

void kxStageGimmickCommon::UpdateSleep() {
  if (hasArea_ != 0) area_.Update();
  ProcessTrigger();
}

void kxStageGimmickCommon::UpdateFirstDemoWait() {
  if (hasArea_ != 0) area_.Update();
  if (states_.GetFrameCount() > TicksToFrames(kCommonDemoWaitTicks) && CanStartFirstDemo())
    ChangeState(states_, "FirstDemo", 0);
}

void kxStageGimmickCommon::UpdateFirstDemo() {
  if (firstDemo_.GetPlayer() == nullptr || firstDemo_.IsEnd()) ChangeState(states_, "DangerRequest", 0);
}

void kxStageGimmickCommon::UpdateWait() {
  if (IsTriggerAllowed() && CanRequestDanger()) ChangeState(states_, "DangerRequest", 0);
}

bool kxStageGimmickCommon::CanRequestDanger() const { return states_.GetFrameCount() > TicksToFrames(450); }

bool kxStageGimmickCommon::CanStartFirstDemo() const { return states_.GetFrameCount() > TicksToFrames(20); }

bool kxStageGimmickCommon::CanExecuteDanger() const { return states_.GetFrameCount() > TicksToFrames(100); }
