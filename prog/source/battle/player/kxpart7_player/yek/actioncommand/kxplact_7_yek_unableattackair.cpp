#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_unableattackair.h"

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_UnableAttackAir, "kxPlAct_7_YEK_UnableAttackAir", kxPlAct_UnableAttackAir);

kxPlAct_7_YEK_UnableAttackAir::kxPlAct_7_YEK_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_UnableAttackAir(owner, manager, name, priority), rider(IsKindOf<kxPlayer_7_YEK>(owner)) {}

void kxPlAct_7_YEK_UnableAttackAir::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner != nullptr) {
    if (rider != nullptr) rider->ShakeInVIQMode();
    PlayAnm(kAnmStand);
    owner->SetDirectionOnDuelAxis(owner->GetFacing(), 1, 1);
    owner->GetMovement().forwardSpeed = 0.5f;
    owner->ResetVerticalMove(2.0f);
  }
  PlaySealedVoice();
}
