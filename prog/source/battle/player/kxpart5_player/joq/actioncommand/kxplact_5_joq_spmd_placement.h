#pragma once
// The placement decorator of the revolver fighter: the wrapped move puts
// companions out into the air, so it needs an idle companion; with
// "execPlacemented" it also needs one already hanging there.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_SPMD_Placement : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_JOQ_SPMD_Placement(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_SPMD_Placement() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_JOQ* joq = nullptr;
  int32_t execPlacemented = 0;
};
