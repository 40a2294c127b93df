#pragma once
// The super-attack start of fighter 6_WEK: the Stand style's start; when it
// ends without going on to the cinematic (125) the fighter plays its end
// effect.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

class kxPlayer_6_WEK;

class kxPlAct_6_WEK_GHHA_S : public kxPlAct_GHHA_S_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_WEK_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_6_WEK* wek = nullptr;
};
