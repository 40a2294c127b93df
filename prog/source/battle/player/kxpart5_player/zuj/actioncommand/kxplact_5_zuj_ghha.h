#pragma once
// The super attack of the fighter of id 20: the start (124, inside its
// gauge decorator) is refused while Zovidad runs; the leader (125) starts
// Zovidad when it releases the opponent (its cinematic ends without the
// finish pose) and keeps the Stand out at its end while Zovidad runs. The
// receiving side (126) resumes a Zovidad the opponent's super attack
// suspended when it ends. The start and the leader answer their bases'
// type information.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_f_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_GHHA_Start : public kxPlAct_GHHA_S_Stand {
 public:
  kxPlAct_5_ZUJ_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;

  kxPlayer_5_ZUJ* zuj;
};

class kxPlAct_5_ZUJ_GHHA_Leader : public kxPlAct_GHHA_L_Stand {
 public:
  kxPlAct_5_ZUJ_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ReleaseOpponent() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  // The cinematic's step: the colour variants wear the third hair; at the
  // animation's end the leader falls or stands (no finish pose), which
  // leaves the cinematic and so starts Zovidad.
  int32_t UpdateDemo(int32_t argument) override;

  kxPlayer_5_ZUJ* zuj;
};

class kxPlAct_GHHA_F_ZUJ_01 : public kxPlAct_GHHA_F_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_F_ZUJ_01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_ZUJ* zuj;
};
