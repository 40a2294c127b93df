#pragma once
// The guard stance of a Stand-style fighter (id 133): refused during stand
// rush.
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"

class kxPlayer_StandStyle;

class kxPlAct_Guard_Nut_Stand : public kxPlAct_Guard_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Guard_Nut_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Guard_Nut_Stand() override = default;
  bool CanStart(int32_t currentId) override;

  kxPlayer_StandStyle* style;
};
