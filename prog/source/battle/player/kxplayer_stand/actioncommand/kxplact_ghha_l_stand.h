#pragma once
// The super-attack cinematic's leader for a Stand-style fighter (id 125): the
// Stand goes at once when the demo starts, comes out beside the fighter when
// the opponent is released, and is brought back as it was before the super
// attack when the leader ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

class kxPlayer_StandStyle;

class kxPlAct_GHHA_L_Stand : public kxPlAct_GHHA_Leader {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_L_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_GHHA_L_Stand() override = default;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void StartDemo() override;
  void ReleaseOpponent() override;

  kxPlayer_StandStyle* style;
};
