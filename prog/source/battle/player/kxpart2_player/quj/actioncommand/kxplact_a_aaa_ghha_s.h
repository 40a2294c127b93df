#pragma once
// The super-attack start of the fighter of id 99: the move plays in UV mode
// and remembers the mode it began in (the fighter's condition bit 0x100
// reads it while the move runs). Connected into its leader cinematic, the
// fighter returns to machine-gun mode; a miss stays in UV mode.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_A_AAA;

class kxPlAct_A_AAA_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_A_AAA_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_A_AAA* quj = nullptr;
  int32_t startedInUvMode = 0;
};
