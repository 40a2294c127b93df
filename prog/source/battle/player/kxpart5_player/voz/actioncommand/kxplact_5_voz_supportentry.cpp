#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_supportentry.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_SupportEntry, "kxPlAct_5_VOZ_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_5_VOZ_SupportEntry::kxPlAct_5_VOZ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

void kxPlAct_5_VOZ_SupportEntry::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  BeginAirborne(*this);
  if (voz != nullptr) voz->StyleOn(false);
  StartEntryAnm();
  owner->SetLandingStiffness(-1, -1);
}

bool kxPlAct_5_VOZ_SupportEntry::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}

bool kxPlAct_5_VOZ_SupportEntry::Ctrl() {
  if (owner == nullptr) return true;
  owner->moveFraction = 0.0f;
  if (owner->IsAnmEnd()) manager->RequestAction(kPlActNut, 0);
  return true;
}
