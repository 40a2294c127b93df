#pragma once
// The taunt of the fighter of id 20 (144): never in Zovidad, never while the
// Stand is disabled; otherwise the Stand style's taunt.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_provoke_stand.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_Provoke : public kxPlAct_Provoke_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZUJ_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanCancelInto(int32_t requestedId) override;
  bool CanStart(int32_t currentId) override;

  kxPlayer_5_ZUJ* zuj;
};
