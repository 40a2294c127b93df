#pragma once
// Decorator "5woj_quf": the partner-mode gate of a move. "execType" 1 (the
// default) allows it in member mode only, 2 in Stand mode only, any other
// value in both; in member mode never while the member's trap is held.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SPMD_Quf : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SPMD_Quf(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_WOJ* woj = nullptr;
  int32_t execType = 1;
};
