#pragma once
// The crouching neutral of a Stand-style fighter (id 2): the Stand goes down
// into its crouch (Stand-on loop while out) and turns with the fighter.
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"

class kxPlayer_StandStyle;

class kxPlAct_Nut_Crouch_Stand : public kxPlAct_Nut_Crouch {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut_Crouch_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Nut_Crouch_Stand() override = default;
  void OnEnterNut(zokxString previousState) override;
  int32_t UpdateNut(int32_t argument) override;

  kxPlayer_StandStyle* style;
};
