#pragma once
// The team fighter's appeal as a support character (id 159): its member,
// when it is the partner, strikes the same three poses at the same moments.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportappeal.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SupportAppeal : public kxPlAct_SupportAppeal {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void OnEnterLp(zokxString previousState) override;
  void OnEnterEd(zokxString previousState) override;

  kxPlayer_5_WOJ* woj = nullptr;

 private:
  void MemberPlays(int32_t anmId);
};
