#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_supportentry.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WUJ_SupportEntry, "kxPlAct_4_WUJ_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_4_WUJ_SupportEntry::kxPlAct_4_WUJ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority) {}

bool kxPlAct_4_WUJ_SupportEntry::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}

bool kxPlAct_4_WUJ_SupportEntry::Ctrl() {
  if (owner == nullptr) return true;
  owner->moveFraction = 0.0f;
  if (owner->IsAnmEnd()) {
    owner->SetGroundState(kxCharacterBase::kStanding);
    GetManager()->RequestAction(kPlActNut, 0);
  }
  return true;
}
