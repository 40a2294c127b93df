#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_spmd_mode_executability.h"

#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KAQ_SPMD_Mode_Executability, "kxPlAct_3_KAQ_SPMD_Mode_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_3_KAQ_SPMD_Mode_Executability::kxPlAct_3_KAQ_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner,
                                                                             kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_3_KAQ_SPMD_Mode_Executability::IsExecutable(int32_t button) {
  const auto* kaq = IsKindOf<const kxPlayer_3_KAQ>(owner);
  if (kaq == nullptr || kaq->fakeMode == 0) return false;
  return CallInnerIsExecutable(button);
}
