#pragma once
// The act condition of the gunman's moves ("7qav_qort"): "qortAct" is a
// mask of the acts (bits 1, 2, 4, 8) the move may run in.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_SPMD_Qort : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_QAV_SPMD_Qort(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                          int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t actMask = 0;
  kxPlayer_7_QAV* qav = nullptr;
};
