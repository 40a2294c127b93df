#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/kxgame.h"
#include "kxdebugprintf.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GaugeGuard, "kxPlAct_GaugeGuard", kxPlAct_SpecialMove);

namespace {

constexpr int32_t kEventGuarded = 13;
constexpr int32_t kButtonFourth = 9;
constexpr int32_t kShakeFrames = 20;
constexpr float kShakeStrength = 1.2f;

}  // namespace

kxPlAct_GaugeGuard::kxPlAct_GaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {
  startAnimationId = kAnmStart;
  stateManager.AddState(kxActStateStart, this, &kxPlAct_GaugeGuard::OnEnterStart, &kxPlAct_GaugeGuard::OnLeaveStart);
  stateManager.AddStateEvent(kxActStateStart, "Update", this, &kxPlAct_GaugeGuard::UpdateStart);
  stateManager.AddState(kxActStateLoop, this, &kxPlAct_GaugeGuard::OnEnterLoop, &kxPlAct_GaugeGuard::OnLeaveLoop);
  stateManager.AddStateEvent(kxActStateLoop, "Update", this, &kxPlAct_GaugeGuard::UpdateLoop);
  stateManager.AddState(kxActStateEnd, this, &kxPlAct_GaugeGuard::OnEnterEnd, nullptr);
  stateManager.AddStateEvent(kxActStateEnd, "Update", this, &kxPlAct_GaugeGuard::UpdateEnd);
}

bool kxPlAct_GaugeGuard::CanStart(int32_t) {
  if (owner == nullptr || !owner->CanGaugeGuard() || !(owner->GetGauge() > 0.0f)) return false;
  if (owner->HasAnm(kAnmStart)) return true;
  kxDebugPrintf("PL_ANM_GRD_GAUGE_STのアニムが見つかりません\n");
  if (manager != nullptr) manager->RequestFallOrFallback();
  return false;
}

void kxPlAct_GaugeGuard::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  RequestState(kxActStateStart);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetJudge().HasGoals() && owner != nullptr && owner->GetSide() == 0)
    duel->GetJudge().NotifyScm("SCM_STYLE_GUARD", false);
}

bool kxPlAct_GaugeGuard::Ctrl() {
  CtrlStateManager();
  return true;
}

bool kxPlAct_GaugeGuard::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventGuarded && owner != nullptr) {
    owner->PlayGuardEffect();
    owner->StartShake(0, kShakeFrames, kShakeStrength);
  }
  return true;
}

bool kxPlAct_GaugeGuard::IsGuardHeld() const {
  if (owner == nullptr || !(owner->GetGauge() > 0.0f)) return false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) return cpu->IsWithinKeepTime(loopFrames) != 0;
  const kxPlayerInput& input = owner->GetInput();
  const bool button = input.TestButton(kButtonFourth) || input.TestButtonAt(kButtonFourth, 0, false);
  // Back: away from the side the fighter faces.
  return button && input.IsSideDirection(owner->GetFacing() == 1);
}

// ---- "Start": the guard is up.

void kxPlAct_GaugeGuard::OnEnterStart(zokxString) {
  if (owner == nullptr) return;
  owner->SetGaugeGuardWord(1);
  owner->gaugeGuardWords[0] = 1;
  owner->gaugeGuardWords[1] = 0;
  PlayAnm(kAnmStart);
  manager->ResetCommandList(kAnmStart);
}

void kxPlAct_GaugeGuard::OnLeaveStart(zokxString) {
  if (owner == nullptr) return;
  owner->SetGaugeGuardWord(0);
  owner->gaugeGuardWords[0] = 0;
  owner->gaugeGuardWords[1] = 0;
}

int32_t kxPlAct_GaugeGuard::UpdateStart(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kxActStateLoop);
  return 1;
}

// ---- "Loop": each frame held costs gauge.

void kxPlAct_GaugeGuard::OnEnterLoop(zokxString) {
  if (owner != nullptr) owner->SetGaugeGuardWord(1);
  PlayAnm(kAnmLoop);
  manager->ResetCommandList(kAnmLoop);
  loopFrames = 0;
}

void kxPlAct_GaugeGuard::OnLeaveLoop(zokxString) {
  if (owner != nullptr) owner->SetGaugeGuardWord(0);
  loopFrames = 0;
}

int32_t kxPlAct_GaugeGuard::UpdateLoop(int32_t) {
  if (!IsGuardHeld()) {
    RequestState(kxActStateEnd);
    return 1;
  }
  ++loopFrames;
  owner->ConsumeGaugeGuardCost();
  // The frame that empties the gauge ends the loop.
  if (!(owner->GetGauge() > 0.0f)) RequestState(kxActStateEnd);
  return 1;
}

// ---- "End": the guard comes down, then neutral.

void kxPlAct_GaugeGuard::OnEnterEnd(zokxString) {
  PlayAnm(kAnmEnd);
  manager->ResetCommandList(kAnmEnd);
}

int32_t kxPlAct_GaugeGuard::UpdateEnd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}
