#pragma once
// The super-attack cinematic's attacking side of fighter 6_ZIJ: against the
// fighter of id 36 it plays the second start and start-camera animations
// (505, 506) in place of the first (501, 502); the end stays 503.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

class kxPlAct_6_ZIJ_GHHA_Leader : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRivalStartAnm = 505;
  static constexpr int32_t kRivalStartCamAnm = 506;
  static constexpr int32_t kEndAnm = 503;

  kxPlAct_6_ZIJ_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // A linked player of id 36 switches the start animations before the
  // cinematic begins.
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void UseRivalAnimations();
};
