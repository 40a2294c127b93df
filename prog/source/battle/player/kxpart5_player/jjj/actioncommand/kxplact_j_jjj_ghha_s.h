#pragma once
// The super-attack start of the JJJ fighter (id 124, inside its gauge
// decorator): the Stand style's start that begins only on the ground and
// not out of the style action or itself, shows the KKK Stand's super form
// from the end of the cut-in to the end of the action, plays the end
// effect at the Stand as the recovery begins, and never enters "Loop": a
// whiff ends through "End".

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

class kxPlayer_J_JJJ;

class kxPlAct_J_JJJ_GHHA_S : public kxPlAct_GHHA_S_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_J_JJJ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The Stand goes at once; the Stand style's end (it comes back as it was
  // unless the leader follows); the super form ends, and the aura of a
  // Stand that was out at the start is refreshed.
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnLeaveCutin(zokxString state) override;
  int32_t UpdateStart(int32_t argument) override;
  void OnEnterEnd(zokxString state) override;

  // The owner as the JJJ fighter (null for another class).
  kxPlayer_J_JJJ* fighter;
  // Whether the Stand was out when the action began.
  int32_t standSummonedAtBegin = 0;
};
