#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_styleactionmark.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_StyleActionMark, "kxPlAct_SPMD_StyleActionMark", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_StyleActionMark::kxPlAct_SPMD_StyleActionMark(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {
  // The innermost move of the chain: the wrapped object itself when it is a
  // plain move.
  kxPlAct_SpecialMove* innermost = IsKindOf<kxPlAct_SpecialMove_Decorator>(inner) != nullptr ? GetInnermost() : inner;
  if (innermost != nullptr) innermost->SetStyleActionMark(1);
}
