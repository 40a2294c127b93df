#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_supportleave.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WIQ_SupportLeave, "kxPlAct_5_WIQ_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_5_WIQ_SupportLeave::kxPlAct_5_WIQ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {}

void kxPlAct_5_WIQ_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  ChangeState(kPrepare);
}

void kxPlAct_5_WIQ_SupportLeave::OnEnterPrepare(zokxString previousState) {
  (void)previousState;
  PlayAnm(kLeaveAnm);
}

int32_t kxPlAct_5_WIQ_SupportLeave::UpdatePrepare(int32_t argument) {
  (void)argument;
  if (owner == nullptr || !owner->IsAnmEnd()) return 1;
  manager->RequestFallAndApply();
  owner->Disappear();
  ChangeState(kxActStateDefault);
  return 1;
}
