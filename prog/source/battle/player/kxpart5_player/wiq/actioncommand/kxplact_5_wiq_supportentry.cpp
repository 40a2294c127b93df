#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_supportentry.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WIQ_SupportEntry, "kxPlAct_5_WIQ_SupportEntry", kxPlAct_SupportEntry);

namespace {
constexpr int32_t kOnTheGround = 2;
}  // namespace

kxPlAct_5_WIQ_SupportEntry::kxPlAct_5_WIQ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority) {}

bool kxPlAct_5_WIQ_SupportEntry::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}

bool kxPlAct_5_WIQ_SupportEntry::Ctrl() {
  if (owner == nullptr) return true;
  owner->moveFraction = 0.0f;
  if (owner->IsAnmEnd()) {
    owner->SetGroundState(kOnTheGround);
    manager->RequestAction(kPlActNut, 0);
  }
  return true;
}
