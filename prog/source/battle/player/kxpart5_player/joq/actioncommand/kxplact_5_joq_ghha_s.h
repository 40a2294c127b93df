#pragma once
// The super-attack start of the revolver fighter (action 124): every
// companion holds at its breast; a start that does not go on into the
// attacking side sends them back to idle at once.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_JOQ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_GHHA_S() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_JOQ* joq = nullptr;
};
