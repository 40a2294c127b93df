#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_hhastart.h"

#include "battle/kxsituationfinish.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SPMD_HHAStart, "kxPlAct_5_WOJ_SPMD_HHAStart", kxPlAct_SPMD_HHAStart);

kxPlAct_5_WOJ_SPMD_HHAStart::kxPlAct_5_WOJ_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SPMD_HHAStart(inner, owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

kxCharacter_Member* kxPlAct_5_WOJ_SPMD_HHAStart::Member() const {
  return woj != nullptr ? IsKindOf<kxCharacter_Member>(woj->GetStandCharacter()) : nullptr;
}

void kxPlAct_5_WOJ_SPMD_HHAStart::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPMD_HHAStart::Begin(previousId, previous);
  memberReturnPending = 0;
  kxCharacter_Member* member = Member();
  if (enemyCtrlOff == 0 || member == nullptr) return;
  member->LeaveReadyState();
  member->Disappear();
  member->directionHidden = 1;
}

void kxPlAct_5_WOJ_SPMD_HHAStart::EndDirection() {
  if (ended != 0) return;
  kxPlAct_SPMD_HHAStart::EndDirection();
  kxCharacter_Member* member = Member();
  if (enemyCtrlOff == 0 || member == nullptr) return;
  kxPostEventTo("EnableCtrl", 0, member->GetSide());
  member->Appear();
  memberReturnPending = 1;
}

void kxPlAct_5_WOJ_SPMD_HHAStart::ClearMemberHidden() {
  if (memberReturnPending == 0) return;
  if (kxCharacter_Member* member = Member()) member->directionHidden = 0;
  memberReturnPending = 0;
}

bool kxPlAct_5_WOJ_SPMD_HHAStart::Ctrl() {
  ClearMemberHidden();
  return kxPlAct_SPMD_HHAStart::Ctrl();
}

void kxPlAct_5_WOJ_SPMD_HHAStart::End(int32_t nextId, kxPlayerActionCommand* next) {
  ClearMemberHidden();
  kxPlAct_SPMD_HHAStart::End(nextId, next);
}
