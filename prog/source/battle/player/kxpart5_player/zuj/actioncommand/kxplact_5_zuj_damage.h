#pragma once
// The lock (38) and throw (18) damages of the fighter of id 20: a Zovidad
// running when they begin is suspended (ended with the crisis kept, the
// Zovidad hair on the own body, the Stand hidden) and resumed with the
// Stand out when they end: after the lock's own end, before the throw's.
// Both answer their bases' type information.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_lock.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_Dmg_Lock : public kxPlAct_Dmg_Lock {
 public:
  kxPlAct_5_ZUJ_Dmg_Lock(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_ZUJ* zuj;
  int32_t zovidadSuspended = 0;
};

class kxPlAct_5_ZUJ_Dmg_Throw : public kxPlAct_Dmg_Throw {
 public:
  kxPlAct_5_ZUJ_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_ZUJ* zuj;
  int32_t zovidadSuspended = 0;
};
