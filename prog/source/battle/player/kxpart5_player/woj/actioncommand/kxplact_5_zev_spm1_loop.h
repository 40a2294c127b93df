#pragma once
// The member's hook loop ("5zev_spm01_lp"): it can start only while the
// member's hook is fastened to the opponent, runs in the member's own
// special-move state apart from its owner's animation, and lasts while the
// string holds the opponent; then the member goes to "endActID".

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_5_ZEV;

class kxPlAct_5_ZEV_SPM1_Loop : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_ZEV_SPM1_Loop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_5_ZEV* zev = nullptr;
  int32_t endActId = 0;
};
