#pragma once
// Decorator "hhaStart": the battle direction (kind 9) that opens a super
// attack. The move needs 100 heart-heat gauge and pays it when its direction
// begins, except that a mode-style fighter in mode 2 starts for free and one
// in mode 1 pays; a mode start sets the style's two super flags. The start
// counts the owner's super-attack start and locks its control as a running
// super move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_direction.h"

class kxPlAct_SPMD_HHAStart : public kxPlAct_SPMD_Direction {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                        int32_t priority);
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void BeginDirection() override;
  bool ReadParameters(const cmnXmlElement* element) override;
};
