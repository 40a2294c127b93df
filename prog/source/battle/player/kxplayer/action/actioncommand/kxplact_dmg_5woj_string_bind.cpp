#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_5woj_string_bind.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_5WOJ_String_Bind, "kxPlAct_Dmg_5WOJ_String_Bind", kxPlAct_Dmg_Bind);

kxPlAct_Dmg_5WOJ_String_Bind::kxPlAct_Dmg_5WOJ_String_Bind(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Bind(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Dmg_5WOJ_String_Bind::Ctrl() {
  CtrlStateManager();
  return true;
}
