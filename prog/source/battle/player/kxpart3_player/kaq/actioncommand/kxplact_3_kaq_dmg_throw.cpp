#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_dmg_throw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KAQ_Dmg_Throw, "kxPlAct_3_KAQ_Dmg_Throw", kxPlAct_Dmg_Throw);

kxPlAct_3_KAQ_Dmg_Throw::kxPlAct_3_KAQ_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Dmg_Throw(owner, manager, name, priority) {}

bool kxPlAct_3_KAQ_Dmg_Throw::IsEscapeInput(bool firstFrame) {
  (void)firstFrame;
  return true;
}
