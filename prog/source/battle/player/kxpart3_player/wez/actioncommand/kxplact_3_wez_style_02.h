#pragma once
// The WEZ ability's toggle (action 112, "Stand"): on the ground it switches
// the ability on or off with the call or the dismissal pose.

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_3_WEZ;

class kxPlAct_3_WEZ_Style_02 : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WEZ_Style_02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_3_WEZ* wez;
};
