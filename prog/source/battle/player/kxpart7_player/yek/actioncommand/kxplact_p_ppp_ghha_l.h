#pragma once
// The leader of the fighter 102's super-attack cinematic (id 125): the
// fighter gets off its horse for the demo, the opponent stops tracking it,
// and the companion is called back beside it as the opponent is released.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_GHHA_L : public kxPlAct_GHHA_Leader {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_P_PPP_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void ReleaseOpponent() override;
  void OnEnterDemo(zokxString state) override;
  int32_t UpdateDemo(int32_t argument) override;

  kxPlayer_P_PPP* player = nullptr;
};
