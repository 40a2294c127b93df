#pragma once
// The fourth special move of fighter WWW ("6voq_spm04"), through its Stand:
// it wears the "Dravomi" effect (and the Stand "QifCloud") while it runs.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlayer_X_WWW;

class kxPlAct_X_WWW_SPM04 : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_X_WWW_SPM04(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_X_WWW_SPM04() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_X_WWW* voq;
};
