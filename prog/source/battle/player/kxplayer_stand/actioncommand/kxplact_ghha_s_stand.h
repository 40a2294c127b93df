#pragma once
// The super-attack start of a Stand-style fighter (id 124, inside its gauge
// decorator): the Stand is put away at the start, placed beside the fighter
// for the cut-in and the strike, attacks with the fighter at the end, and
// comes back as it was unless the cinematic's leader takes over (the leader
// brings it back at its own end).

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_StandStyle;

class kxPlAct_GHHA_S_Stand : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_S_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_GHHA_S_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterCutin(zokxString state) override;
  void OnLeaveCutin(zokxString state) override;
  void OnEnterStart(zokxString state) override;
  void OnEnterEnd(zokxString state) override;

  kxPlayer_StandStyle* style;

 private:
  // The Stand faces as the fighter does and moves along the fighter's
  // horizontal facing.
  void PlaceStand();
};
