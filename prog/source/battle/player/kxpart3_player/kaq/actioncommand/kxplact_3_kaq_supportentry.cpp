#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_supportentry.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KAQ_SupportEntry, "kxPlAct_3_KAQ_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_3_KAQ_SupportEntry::kxPlAct_3_KAQ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority) {}

bool kxPlAct_3_KAQ_SupportEntry::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}
