#pragma once
// The crouch (slot 2): the bullets glide down to the crouching height as
// it crouches and back up as it rises.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_Nut_Crouch : public kxPlAct_Nut_Crouch {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterNutC(zokxString previousState) override;
  void OnEnterCNut(zokxString previousState) override;

  kxPlayer_3_VUZ* vuz = nullptr;
};
