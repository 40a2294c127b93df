#pragma once
// Jump preparation (id 10).

#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"

class kxPlAct_Jmp_Prepare : public kxPlAct_Jmp {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
