#pragma once
// Decorator "jumpDirSetting": the move answers "jumpDir" as its jump
// direction (0 front, 1 up, 2 back; -1, the default, none).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_JumpDir_Setting : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_JumpDir_Setting(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  int32_t GetJumpDirection() const override { return jumpDir; }
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t jumpDir = -1;
};
