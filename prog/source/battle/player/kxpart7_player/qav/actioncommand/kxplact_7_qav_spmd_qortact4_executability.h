#pragma once
// The fourth act's condition ("7qav_qortAct4_Exec"): the move waits while
// the gunman's fourth-act skill object lives.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_SPMD_QortAct4_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_QAV_SPMD_QortAct4_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                            const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;

  kxPlayer_7_QAV* qav = nullptr;
};
