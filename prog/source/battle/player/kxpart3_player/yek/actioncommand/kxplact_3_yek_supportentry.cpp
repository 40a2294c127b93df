#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportentry.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SupportEntry, "kxPlAct_3_YEK_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_3_YEK_SupportEntry::kxPlAct_3_YEK_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority) {}
