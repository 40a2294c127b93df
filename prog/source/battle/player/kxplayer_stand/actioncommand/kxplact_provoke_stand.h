#pragma once
// The taunt of a Stand-style fighter (id 144): refused during stand rush; a
// Stand that lacks the taunt's animation is withdrawn for it, and a taunt
// that ends in its loop brings the Stand back beside the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"

class kxPlayer_StandStyle;

class kxPlAct_Provoke_Stand : public kxPlAct_Provoke {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Provoke_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Provoke_Stand() override = default;
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_StandStyle* style;
  int32_t standWithdrawn = 0;
};
