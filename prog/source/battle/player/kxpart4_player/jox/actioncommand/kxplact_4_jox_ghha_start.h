#pragma once
// The super-attack start of the fighter JOX (id 124, inside its gauge
// decorator): after the start animation the move always loops with the
// timed mode "bomb" (rate 0.2) running on the gauge; the loop ends when the
// time is out (the Stand's last object detonates, phase 0) or when that
// object is gone. A heavy hit the fighter took from its own skill during
// the move ends with phase 3 once the heavy condition is over.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

class kxGameObjectSkill;
class kxPlayer_4_JOX;

class kxPlAct_4_JOX_GHHA_Start : public kxPlAct_GHHA_S_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_JOX_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  int32_t UpdateStart(int32_t argument) override;
  int32_t UpdateLoop(int32_t argument) override;
  void OnEnterEnd(zokxString state) override;
  void OnEnterSucceed(zokxString state) override;

  kxPlayer_4_JOX* jox = nullptr;

 private:
  // The object the fighter's Stand made last, while it exists.
  kxGameObjectSkill* StandObject() const;
};
