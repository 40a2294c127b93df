#pragma once
// Jump preparation of a special move (id 15).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_Jmp_Prepare : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
