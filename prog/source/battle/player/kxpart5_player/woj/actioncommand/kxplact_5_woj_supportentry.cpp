#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportentry.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SupportEntry, "kxPlAct_5_WOJ_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_5_WOJ_SupportEntry::kxPlAct_5_WOJ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

void kxPlAct_5_WOJ_SupportEntry::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SupportEntry::Begin(previousId, previous);
  if (woj == nullptr) return;
  woj->CallMemberBack(1);
  kxPlayer_5_ZEV* member = woj->GetZevPartner();
  if (member == nullptr) return;
  member->ReturnToOwnerIfDone(1);
  const int32_t side = woj->GetFacing();
  member->supportFacingSide = side;
  member->SetMirrorMode(side == 0 ? 1 : 0);
}

bool kxPlAct_5_WOJ_SupportEntry::Ctrl() {
  kxPlAct_SupportEntry::Ctrl();
  // Also on the step the entry asks for its fall.
  if (kxPlayer_5_ZEV* member = woj != nullptr ? woj->GetZevPartner() : nullptr) member->ReturnToOwnerIfDone(1);
  return true;
}
