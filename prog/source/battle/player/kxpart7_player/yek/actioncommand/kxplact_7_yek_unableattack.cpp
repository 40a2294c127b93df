#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_unableattack.h"

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_UnableAttack, "kxPlAct_7_YEK_UnableAttack", kxPlAct_UnableAttack);

kxPlAct_7_YEK_UnableAttack::kxPlAct_7_YEK_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_UnableAttack(owner, manager, name, priority), rider(IsKindOf<kxPlayer_7_YEK>(owner)) {}

void kxPlAct_7_YEK_UnableAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (rider != nullptr) rider->ShakeInVIQMode();
  crouching = manager->IsCrouchingActionId(previousId) ? 1 : 0;
  PlayAnm(crouching != 0 ? kAnmCrouch : kAnmStand);
  PlaySealedVoice();
}

bool kxPlAct_7_YEK_UnableAttack::Ctrl() {
  if (owner == nullptr) return true;
  if (owner->GetShake().remainingFrames > 0) return true;
  if (crouching != 0) {
    PlayAnm(kAnmCrouch);
    manager->RequestAction(kPlActNutCrouch, 0);
  } else {
    manager->RequestFallOrFallback();
  }
  return true;
}
