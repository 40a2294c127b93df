#pragma once
// The super-attack cinematic's attacking side of the second form of
// fighter 6_WEK: at the opponent's release the opponent first ends its own
// special states (kxPlayer::OnEnemyCinematicReleased), then the Stand
// style's release runs.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

class kxPlAct_6_WEK_QJ_GHHA_L : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_WEK_QJ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ReleaseOpponent() override;
};
