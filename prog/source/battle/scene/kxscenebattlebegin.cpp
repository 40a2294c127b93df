#include "battle/scene/kxscenebattlebegin.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/scene/kxscenebattle.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "network/kxnetbattlescenectrl.h"
#include "network/kxnetmanager.h"
#include "ui/kxuifade.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kActionNeutral = 1;
constexpr int32_t kActionBattleBegin = 146;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
int32_t Mode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}
kxPlayer* Fighter(int32_t side) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetPlayer(side) : nullptr;
}
kxSceneBattleBegin* Self(kxStateTableScene* scene) { return static_cast<kxSceneBattleBegin*>(scene); }
uint32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}
bool SkipOnSlot(int32_t slot) {
  const kxPadFrame* frame = kxNetManager::GetPadFrame(slot);
  return frame != nullptr && (frame->pressed & kxSceneBattleBegin::kSkipBit) != 0;
}

}  // namespace

kxSceneBattleBegin::kxSceneBattleBegin() {
  static const Handler table[] = {&StateBoth, &StateSide0, &StateSide1, &StateSkipped, &StateReady};
  SetStateTable(table, 5);
}

kxSceneBattleBegin::~kxSceneBattleBegin() {
  if (ended_ == 0) {
    DeleteTasks();
    kxBattleDirectionManager::EndDirection(1);
  }
}

void kxSceneBattleBegin::Begin(const char* /*previousName*/) {
  BeginBase();
  ended_ = 0;
  held_ = 0;
  kxDuelManager* duel = Duel();
  const int32_t mode = Mode();
  int32_t value = -1;
  if (duel != nullptr) {
    const kxPlayer* p0 = duel->GetPlayer(0);
    const kxPlayer* p1 = duel->GetPlayer(1);
    duel->SetSpeakingPair(p0 != nullptr ? p0->GetCharaCode() : "", p1 != nullptr ? p1->GetCharaCode() : "");
    value = duel->GetSpeakingLineKindValue(1);
  }
  firstSpeaker = value == -1 ? 0 : value;
  int32_t first = value != 0 && value != -1 ? kSide1 : kSide0;
  if (mode == 3) first = kReady;

  if (mode != 3)
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeIn(0);
  kxSceneBattle::ResetCamera();
  kxSceneBattle::ResetSideForRound(-1);
  kxSceneBattle::SetFightersInput(false, false);
  kxBattleDirectionManager::BeginDirection(-1, 1);
  AddTask("kxSceneBattleBegin::UpdateState", kStatePriority, kTaskMask, this, &kxSceneBattleBegin::UpdateState);
  ChangeState(first);
}

void kxSceneBattleBegin::Update() {
  if (held_ != 0 || entranceDone == 0) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePushNow(kNextScene);
}

void kxSceneBattleBegin::End() {
  DeleteTasks();
  kxBattleDirectionManager::EndDirection(1);
  ended_ = 1;
  EndBase();
}

void kxSceneBattleBegin::OnSceneChanged(kxSceneChangeParamBase* /*param*/) { kxNetBattleSceneCtrl::PermitStep(); }

void kxSceneBattleBegin::UpdateState() {
  held_ = kxNetBattleSceneCtrl::IsHolding() ? 1 : 0;
  if (held_ != 0) return;
  kxStateTableScene::Update();
}

bool kxSceneBattleBegin::IsSkipPressed() {
  const int32_t mode = Mode();
  if (mode == 15) return false;
  const kxDuelManager* duel = Duel();
  if (mode == 14 && duel != nullptr) {
    for (int32_t side = 0; side < 2; ++side) {
      const kxDuelInput* p = duel->GetDuelParam().GetPlayerParam(side);
      if (p != nullptr && !p->IsCpu() && SkipOnSlot(p->GetSlot())) return true;
    }
    return false;
  }
  if (SkipOnSlot(0)) return true;
  const kxDuelInput* side1 = duel != nullptr ? duel->GetDuelParam().GetPlayerParam(1) : nullptr;
  return side1 != nullptr && !side1->IsCpu() && SkipOnSlot(1);
}

bool kxSceneBattleBegin::UpdateEntrance(int32_t phase, int32_t side) {
  const int32_t other = side == 0 ? 1 : 0;
  switch (phase) {
    case kEnter:
      kxSceneBattle::SetFighterShown(Fighter(other), false);
      kxSceneBattle::ChangeFighterAction(kActionBattleBegin, side);
      return false;
    case kFrame: {
      const bool done = kxSceneBattle::IsActionDone(kActionBattleBegin, side);
      if (!done && IsSkipPressed()) ChangeState(kSkipped);
      return done;
    }
    default:
      kxSceneBattle::ChangeFighterAction(kActionNeutral, side);
      kxSceneBattle::SetFighterShown(Fighter(other), true);
      return false;
  }
}

void kxSceneBattleBegin::StateBoth(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleBegin* self = Self(scene);
  if (self->UpdateEntrance(phase, -1) && phase == kFrame && self->GetState() == kBoth) self->ChangeState(kReady);
}

void kxSceneBattleBegin::StateSide0(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleBegin* self = Self(scene);
  if (self->UpdateEntrance(phase, 0) && phase == kFrame && self->GetState() == kSide0)
    self->ChangeState(self->firstSpeaker != 0 ? kReady : kSide1);
}

void kxSceneBattleBegin::StateSide1(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleBegin* self = Self(scene);
  if (self->UpdateEntrance(phase, 1) && phase == kFrame && self->GetState() == kSide1)
    self->ChangeState(self->firstSpeaker == 1 ? kSide0 : kReady);
}

void kxSceneBattleBegin::StateSkipped(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (const kxBattleSceneHooks& hooks = kxSceneBattle::GetHooks(); hooks.stopSpeakingLines != nullptr)
      hooks.stopSpeakingLines();
  } else if (phase == kFrame) {
    scene->ChangeState(kReady);
  }
}

void kxSceneBattleBegin::StateReady(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleBegin* self = Self(scene);
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) {
      fade->SetColor(zokxColor(0, 0, 0, 0));
      fade->FadeIn(kFadeTime);
    }
    kxSceneBattle::ChangeFighterAction(kActionNeutral, -1);
    kxSceneBattle::ReviveFighters(-1);
    const int32_t mode = Mode();
    self->holdFrames = mode == 6 || mode == 7 ? static_cast<int32_t>(kFadeTime / (3000 / FrameRate())) : -1;
    return;
  }
  if (phase != kFrame) return;
  kxSceneBattle::ResetCamera();
  kxBattleDirectionManager::EndDirection(1);
  bool waited = false;
  if (self->holdFrames != -1) {
    --self->holdFrames;
    waited = self->holdFrames < 0;
  } else {
    const kxUiFade* fade = kxFramework::Get().fade;
    waited = fade == nullptr || fade->IsDone();
  }
  if (!waited) return;
  if (self->battleUiStarted == 0) {
    kxSceneBattle::StartBattleUi();
    self->battleUiStarted = 1;
  }
  self->entranceDone = 1;
}
