#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportleave.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SupportLeave, "kxPlAct_3_YEK_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_3_YEK_SupportLeave::kxPlAct_3_YEK_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {}

void kxPlAct_3_YEK_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  ChangeState(kStatePrepare);
}

void kxPlAct_3_YEK_SupportLeave::OnEnterPrepare(zokxString previousState) {
  (void)previousState;
  PlayAnm(kLeaveAnm);
}

int32_t kxPlAct_3_YEK_SupportLeave::UpdatePrepare(int32_t argument) {
  (void)argument;
  if (owner == nullptr || !owner->IsAnmEnd()) return 1;
  manager->RequestFallAndApply();
  owner->Disappear();
  RequestState(kxActStateDefault);
  return 1;
}
