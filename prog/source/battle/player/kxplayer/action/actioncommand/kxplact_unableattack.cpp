#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_UnableAttack, "kxPlAct_UnableAttack", kxPlayerActionCommand);

kxPlAct_UnableAttack::kxPlAct_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_UnableAttack::PlaySealedVoice() {
  if (owner == nullptr || owner->Rand() % 3u != 0u) return;
  owner->PlayVoiceSlot(kFirstVoice + voiceIndex, 0, 1.0f);
  voiceIndex = voiceIndex == 0 ? 1 : 0;
}

void kxPlAct_UnableAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  crouching = manager->IsCrouchingActionId(previousId) ? 1 : 0;
  PlayAnm(crouching != 0 ? kCrouchAnm : kStandAnm);
  PlaySealedVoice();
}

bool kxPlAct_UnableAttack::Ctrl() {
  if (owner == nullptr) return true;
  ApplyDamageRate(owner, 1.0f);
  if (!owner->IsAnmEnd()) return true;
  if (crouching != 0) {
    PlayAnm(kCrouchIdleAnm);
    manager->RequestAction(kPlActNutCrouch, 0);
  } else {
    manager->RequestFallOrFallback();
  }
  return true;
}
