#pragma once
// Decorator "jumpDirExecutability": an air move that may start only out of
// jumps of the directions "jumpDir" names (bit 0x1 front, 0x2 up, 0x4
// back); 0, the default, imposes nothing.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_JumpDir_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_JumpDir_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                     const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t jumpDir = 0;
};
