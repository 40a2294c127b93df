#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "kxdebugprintf.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw_Cancel, "kxPlAct_Throw_Cancel", kxPlayerActionCommand);

kxPlAct_Throw_Cancel::kxPlAct_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

int32_t kxPlAct_Throw_Cancel::GetElapsedFrames() const { return manager->GetClockFrames(); }

bool kxPlAct_Throw_Cancel::CanStart(int32_t currentId) {
  if (owner == nullptr) return false;
  if (IsKindOf<kxPlAct_Throw>(manager->GetAction(currentId)) == nullptr) return true;
  if (anmId == 0 || !owner->HasAnm(anmId)) {
    kxDebugPrintf("[投げ抜け]モーションが無いので実行できません。[%s][AnmId=%d]\n", GetName(), anmId);
    return false;
  }
  return owner->GetGroundState() == kxCharacterBase::kStanding;
}

void kxPlAct_Throw_Cancel::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (!PlayAnm(anmId)) manager->RequestFallOrFallback();
  FaceAlongDuelAxis(1, 1);
  p.UpdateFacing(0);
  p.GetMovement().forwardSpeed = p.GetScaledMoveSpeed(kSlideRate);
  const kxPlayer* opponent = GetEnemy();
  if (p.GetSide() == 1 ||
      (p.GetSide() == 0 && opponent != nullptr && opponent->GetActionManager().GetCurrentId() == kPlActDmgAir))
    p.RequestDuelFreeze(10, false);
  if (manager->GetCurrentId() == kPlActThrowDefence) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayVoice(GetVoiceId(), p.GetSide(), 0, p.GetPositionRef());
  }
}

bool kxPlAct_Throw_Cancel::Ctrl() {
  if (owner == nullptr) return true;
  if (GetElapsedFrames() <= kSlideFrames) owner->GetMovement().forwardSpeed = owner->GetScaledMoveSpeed(kSlideRate);
  if (owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Throw_Cancel::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
}
