#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_qortact4_executability.h"

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_SPMD_QortAct4_Executability, "kxPlAct_7_QAV_SPMD_QortAct4_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_7_QAV_SPMD_QortAct4_Executability::kxPlAct_7_QAV_SPMD_QortAct4_Executability(kxPlAct_SpecialMove* inner,
                                                                                     kxPlayer* owner,
                                                                                     kxPlayerActionManager* manager,
                                                                                     const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {}

bool kxPlAct_7_QAV_SPMD_QortAct4_Executability::IsExecutable(int32_t button) {
  if (qav == nullptr || qav->act4ObjectId != -1) return false;
  return CallInnerIsExecutable(button);
}
