#pragma once
// The super-attack cinematic's attacking side of fighter 6_WEK: its begin
// marks the fighter (no further super-attack start until the next set-up),
// the cinematic begins on the ground, and the opponent's release passes
// the fighter into JEV mode before the Stand style's release.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

class kxPlayer_6_WEK;

class kxPlAct_6_WEK_GHHA_L : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_WEK_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void StartDemo() override;
  void ReleaseOpponent() override;

  kxPlayer_6_WEK* wek = nullptr;
};
