#pragma once
// Decorator "1koq_quf": a move of one member style only. "execType" 1 (the
// default) allows the wrapped move only with the second member as partner,
// 2 only with the first member, any other value in both styles.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_1_KOQ_SPMD_Quf : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_KOQ_SPMD_Quf(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t styleRestriction = 1;
};
