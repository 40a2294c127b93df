#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportEntry, "kxPlAct_SupportEntry", kxPlayerActionCommand);

kxPlAct_SupportEntry::kxPlAct_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_SupportEntry::Ctrl() {
  CtrlStateManager();
  return true;
}
