#pragma once
// The rider's side of the super-attack cinematic (id 126, "GhaFlwHrs"): a
// cinematic that starts with the opponent's super attack throws the rider
// off; any other puts the horse away and the rider goes on on foot.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_GHHA_F_Horseback : public kxPlAct_GHHA_Follower {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_F_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_HorsebackStyle* rider = nullptr;
};
