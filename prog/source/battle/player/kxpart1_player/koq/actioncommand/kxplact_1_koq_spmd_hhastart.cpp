#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_hhastart.h"

#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_KOQ_SPMD_HHAStart, "kxPlAct_1_KOQ_SPMD_HHAStart", kxPlAct_SPMD_HHAStart);

kxPlAct_1_KOQ_SPMD_HHAStart::kxPlAct_1_KOQ_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SPMD_HHAStart(inner, owner, manager, name, priority) {}

kxCharacter_Member* kxPlAct_1_KOQ_SPMD_HHAStart::Partner() const {
  return owner != nullptr ? IsKindOf<kxCharacter_Member>(owner->GetStand()) : nullptr;
}

void kxPlAct_1_KOQ_SPMD_HHAStart::ReleasePartner() {
  if (partnerShown == 0) return;
  if (kxCharacter_Member* m = Partner()) m->moveHold = 0;
  partnerShown = 0;
}

void kxPlAct_1_KOQ_SPMD_HHAStart::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPMD_HHAStart::Begin(previousId, previous);
  partnerShown = 0;
  if (enemyCtrlOff == 0) return;
  if (kxCharacter_Member* m = Partner()) {
    m->LeaveReadyState();
    m->Disappear();
    m->moveHold = 1;
  }
}

void kxPlAct_1_KOQ_SPMD_HHAStart::EndDirection() {
  if (begun == 0 || ended != 0) return;
  kxPlAct_SPMD_Direction::EndDirection();
  if (enemyCtrlOff == 0) return;
  if (kxCharacter_Member* m = Partner()) {
    m->PostEnableCtrl(0);
    m->Appear();
    partnerShown = 1;
  }
}

bool kxPlAct_1_KOQ_SPMD_HHAStart::Ctrl() {
  ReleasePartner();
  return kxPlAct_SPMD_HHAStart::Ctrl();
}

void kxPlAct_1_KOQ_SPMD_HHAStart::End(int32_t nextId, kxPlayerActionCommand* next) {
  ReleasePartner();
  kxPlAct_SPMD_HHAStart::End(nextId, next);
  // A move that ends before its direction does shows the partner in its
  // own end; no later step of this move would let the partner follow.
  ReleasePartner();
}
