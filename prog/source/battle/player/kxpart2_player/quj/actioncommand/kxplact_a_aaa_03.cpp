#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_03.h"

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_A_AAA_03, "kxPlAct_A_AAA_03", kxPlAct_SpecialMove);

kxPlAct_A_AAA_03::kxPlAct_A_AAA_03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_A_AAA_03::IsExecutable(int32_t button) {
  if (owner != nullptr && owner->IsGaugeGainBlocked() != 0) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

void kxPlAct_A_AAA_03::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) owner->UpdateFlags(0, kxPlayer_A_AAA::kSupportBlockBit);
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_A_AAA_03::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (owner != nullptr && owner->IsGaugeGainBlocked() == 0) owner->UpdateFlags(1, kxPlayer_A_AAA::kSupportBlockBit);
}
