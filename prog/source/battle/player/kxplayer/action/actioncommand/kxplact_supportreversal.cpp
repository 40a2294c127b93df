#include "battle/player/kxplayer/action/actioncommand/kxplact_supportreversal.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportReversal, "kxPlAct_SupportReversal", kxPlayerActionCommand);

kxPlAct_SupportReversal::kxPlAct_SupportReversal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_SupportReversal::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxPlAct_SupportEntry::BeginAirborne(*this);
  if (owner->HasAnm(kxPlAct_SupportEntry::kReversalAnm)) PlayAnm(kxPlAct_SupportEntry::kReversalAnm);
  owner->PlayVoiceSlot(kxPlAct_SupportEntry::kEntryVoice, 0, 1.0f);
  owner->SetLandingStiffness(-1, -1);
}

void kxPlAct_SupportReversal::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner != nullptr) owner->ResetHeight();
}

bool kxPlAct_SupportReversal::CtrlInterFrame() {
  if (owner != nullptr) owner->moveFraction = 0.0f;
  return true;
}

bool kxPlAct_SupportReversal::OnMotionEvent(int32_t kind, int32_t) {
  kxPlAct_SupportEntry::OnLandingEvent(*this, kind);
  return true;
}

bool kxPlAct_SupportReversal::Ctrl() {
  kxPlAct_SupportEntry::CtrlAirborne(*this);
  return true;
}
