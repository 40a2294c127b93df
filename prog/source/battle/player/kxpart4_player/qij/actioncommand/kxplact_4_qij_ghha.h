#pragma once
// The super attack of the fighter QIJ. Its start (id 124) ends with the
// Stand's effect 167 at its hips; its leader (id 125) holds the round timer
// while the demo runs, and its release rewinds the round: each fighter
// 500 behind its start point (QIJ at its own side's), the opponent shown,
// both reset for the round and the opponent landing (155 when it is down
// for good), the Stand back at once; then the fighter recovers
// "GHALifeRcvVal" of life, the round "GHATimeRcvCnt" seconds, the timer
// runs again and "ResetPowerUp" is posted.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

class kxPlAct_4_QIJ_GHHA_S : public kxPlAct_GHHA_S_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_QIJ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
      : kxPlAct_GHHA_S_Stand(owner, manager, name, priority) {}
  void OnEnterEnd(zokxString state) override;
};

class kxPlAct_4_QIJ_GHHA_L : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kBehindStart = 500.0f;

  kxPlAct_4_QIJ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
      : kxPlAct_GHHA_L_Stand(owner, manager, name, priority) {}
  void StartDemo() override;
  void ReleaseOpponent() override;
};
