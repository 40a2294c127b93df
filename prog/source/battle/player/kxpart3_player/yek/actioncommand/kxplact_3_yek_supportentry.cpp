#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportentry.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SupportEntry, "kxPlAct_3_YEK_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_3_YEK_SupportEntry::kxPlAct_3_YEK_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority) {}

bool kxPlAct_3_YEK_SupportEntry::Ctrl() {
  if (owner == nullptr) return true;
  owner->moveFraction = 0.0f;
  // Still coming down: nothing else until it stands on the ground.
  if (owner->GetHeightAboveGround() > 0.0f) return true;
  if (owner->IsAnmEnd()) {
    owner->SetGroundState(kxCharacterBase::kStanding);
    manager->RequestAction(kPlActNut, 0);
  }
  return true;
}

bool kxPlAct_3_YEK_SupportEntry::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}
