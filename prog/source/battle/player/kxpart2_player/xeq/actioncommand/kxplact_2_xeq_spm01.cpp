#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm01.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_SPM01, "kxPlAct_2_XEQ_SPM01", kxPlAct_SpecialMove);

kxPlAct_2_XEQ_SPM01::kxPlAct_2_XEQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_2_XEQ_SPM01::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}
