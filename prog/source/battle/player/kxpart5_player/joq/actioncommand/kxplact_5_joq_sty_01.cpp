#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_sty_01.h"

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_STY_01, "kxPlAct_5_JOQ_STY_01", kxPlAct_Style);

namespace {
constexpr int32_t kJoqStyleActionButton = 9;
}  // namespace

kxPlAct_5_JOQ_STY_01::kxPlAct_5_JOQ_STY_01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {
  stateManager.AddState(kStateStart, this, &kxPlAct_5_JOQ_STY_01::EnterStart, nullptr);
  stateManager.AddStateEvent(kStateStart, "Update", this, &kxPlAct_5_JOQ_STY_01::UpdateStart);
  stateManager.AddState(kStateLoop, this, &kxPlAct_5_JOQ_STY_01::EnterLoop, nullptr);
  stateManager.AddStateEvent(kStateLoop, "Update", this, &kxPlAct_5_JOQ_STY_01::UpdateLoop);
  stateManager.AddState(kStateEnd, this, &kxPlAct_5_JOQ_STY_01::EnterEnd, nullptr);
  stateManager.AddStateEvent(kStateEnd, "Update", this, &kxPlAct_5_JOQ_STY_01::UpdateEnd);
}

kxPlAct_5_JOQ_STY_01::~kxPlAct_5_JOQ_STY_01() = default;

bool kxPlAct_5_JOQ_STY_01::CanStart(int32_t previousId) {
  if (joq == nullptr) return false;
  switch (previousId) {
    case 1:
    case 2:
    case 85:
    case 86:
    case 98: return joq->HasIdleYov();
    case 49:
    case 50:
    case 51:
    case 52: {
      const auto* attack = manager != nullptr ? IsKindOf<kxPlAct_Attack>(manager->GetCurrentAction()) : nullptr;
      return attack != nullptr && attack->IsCancelWindowOpen() && joq->HasIdleYov();
    }
    default: return false;
  }
}

void kxPlAct_5_JOQ_STY_01::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  cpuInterval = 1;
  if (joq != nullptr && joq->IsCpuActive() != 0) {
    if (const kxCpuSequencer* cpu = joq->GetCpu()) {
      int32_t g1 = 0, g2 = 0, g3 = 0;
      cpu->GetGeneralParams(&g1, &g2, &g3);
      cpuInterval = g2;
    }
  }
  firstTick = true;
  ChangeState(kStateStart);
}

void kxPlAct_5_JOQ_STY_01::End(int32_t nextId, kxPlayerActionCommand* next) {
  firstTick = false;
  kxPlayerActionCommand::End(nextId, next);
}

void kxPlAct_5_JOQ_STY_01::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (owner != nullptr && manager != nullptr)
    manager->LoadCommandList(owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}

bool kxPlAct_5_JOQ_STY_01::Ctrl() {
  CtrlStateManager();
  firstTick = false;
  return true;
}

void kxPlAct_5_JOQ_STY_01::TickCall() {
  if (joq == nullptr) return;
  if (joq->IsCpuActive() != 0) {
    if (cpuDelay < 1) {
      int32_t g1 = 0, g2 = 0, g3 = 0;
      if (const kxCpuSequencer* cpu = joq->GetCpu()) cpu->GetGeneralParams(&g1, &g2, &g3);
      if (cpuCalls >= g1) return;
      ++cpuCalls;
      called = joq->CallYovToGun();
      cpuDelay = cpuInterval;
    } else {
      --cpuDelay;
    }
    return;
  }
  kxPlayerInput& input = joq->GetInput();
  const bool pressed = input.TestButtonAt(kJoqStyleActionButton, 0, false);
  if (!firstTick && !pressed) return;
  called = joq->CallYovToGun();
  if (pressed) input.MarkUsed(0);
}

void kxPlAct_5_JOQ_STY_01::EnterStart(zokxString state) {
  (void)state;
  cpuCalls = 0;
  cpuDelay = cpuInterval;
  PlayAnm(kStartAnm);
  if (owner != nullptr && manager != nullptr) manager->ResetCommandList(owner->GetCurrentAnmId());
}

int32_t kxPlAct_5_JOQ_STY_01::UpdateStart(int32_t argument) {
  (void)argument;
  TickCall();
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kStateLoop);
  return 1;
}

void kxPlAct_5_JOQ_STY_01::EnterLoop(zokxString state) {
  (void)state;
  loopCountdown = 0;
  PlayAnm(kLoopAnm);
  if (owner != nullptr && manager != nullptr) manager->ResetCommandList(owner->GetCurrentAnmId());
}

int32_t kxPlAct_5_JOQ_STY_01::UpdateLoop(int32_t argument) {
  (void)argument;
  TickCall();
  --loopCountdown;
  if (loopCountdown > 0) return 1;
  if (called)
    called = false;
  else
    RequestState(kStateEnd);
  loopCountdown = kWindow;
  return 1;
}

void kxPlAct_5_JOQ_STY_01::EnterEnd(zokxString state) {
  (void)state;
  PlayAnm(kEndAnm);
  if (owner != nullptr && manager != nullptr) manager->ResetCommandList(owner->GetCurrentAnmId());
}

int32_t kxPlAct_5_JOQ_STY_01::UpdateEnd(int32_t argument) {
  (void)argument;
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}
