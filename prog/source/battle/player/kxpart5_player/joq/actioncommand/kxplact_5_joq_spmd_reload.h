#pragma once
// The reload decorator of the revolver fighter: marks the move of
// "reloadSpmId" as a reload move (the HUD shows its reload while it runs);
// with "forSPM02" the move needs a companion hanging in the air or kicking.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_SPMD_Reload : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_JOQ_SPMD_Reload(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_SPMD_Reload() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_JOQ* joq = nullptr;
  int32_t forSpm02 = 0;
};
