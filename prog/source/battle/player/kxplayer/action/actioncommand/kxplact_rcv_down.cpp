#include "battle/player/kxplayer/action/actioncommand/kxplact_rcv_down.h"

#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Rcv_Down, "kxPlAct_Rcv_Down", kxPlayerActionCommand);

kxPlAct_Rcv_Down::kxPlAct_Rcv_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_Rcv_Down::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (kxPlayerDamageExpression* looks = owner->GetDamageExpression()) looks->EndHitLooks();
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(0);
  PlayAnm(kAnm);
  owner->PlayVoiceSlot(kVoice, 0, 1.0f);
}

void kxPlAct_Rcv_Down::PostBegin(int32_t, kxPlayerActionCommand*) {
  if (owner != nullptr) manager->ResetCommandList(owner->GetCurrentAnmId());
}

bool kxPlAct_Rcv_Down::IsUpHeld() const {
  if (owner == nullptr) return false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) return cpu->IsJumpMode() != 0;
  return owner->GetInput().IsHighDirection();
}

bool kxPlAct_Rcv_Down::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd()) return true;
  if (IsUpHeld() && manager->RequestAction(kPlActJmpPrepare, kJumpKind)) return true;
  manager->RequestFallOrFallback();
  return true;
}
