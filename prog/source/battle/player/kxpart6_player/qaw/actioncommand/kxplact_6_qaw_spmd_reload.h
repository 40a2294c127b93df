#pragma once
// The reload decorator of fighter 6_QAW: marks the move of "reloadSpmId" as
// a reload move, which the bullet meter shows while it runs. Everything else
// is the wrapped move's.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_6_QAW;

class kxPlAct_6_QAW_SPMD_Reload : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_QAW_SPMD_Reload(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  ~kxPlAct_6_QAW_SPMD_Reload() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_6_QAW* qaw = nullptr;
};
