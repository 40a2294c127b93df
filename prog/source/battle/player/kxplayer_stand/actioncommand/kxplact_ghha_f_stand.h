#pragma once
// The receiving side of a super-attack cinematic for a Stand-style fighter
// (id 126): a Stand that is out goes away while the fighter is held.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"

class kxPlayer_StandStyle;

class kxPlAct_GHHA_F_Stand : public kxPlAct_GHHA_Follower {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_F_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_GHHA_F_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_StandStyle* style;
};
