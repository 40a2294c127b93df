#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_supportleave.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SupportLeave, "kxPlAct_3_VUZ_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_3_VUZ_SupportLeave::kxPlAct_3_VUZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {}

void kxPlAct_3_VUZ_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  leaving = 1;
  if (owner == nullptr) return;
  owner->SetActive(1);
  PlayAnm(kLeaveAnm);
}

bool kxPlAct_3_VUZ_SupportLeave::Ctrl() {
  if (owner == nullptr || leaving == 0) return true;
  owner->RestartFriction();
  owner->GetMovement().forwardSpeed = kLeaveSpeed;
  if (owner->IsAnmEnd()) {
    leaving = 0;
    owner->SetGroundState(kxCharacterBase::kStanding);
    manager->RequestFallAndApply();
    owner->Disappear();
  }
  return true;
}

void kxPlAct_3_VUZ_SupportLeave::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner != nullptr) owner->Disappear();
}
