#pragma once
// The support leave of the fighter of id 37 (id 160): no jump. "Prepare"
// plays the leave animation at once; at its end the fighter falls back to
// its base action, disappears and the action goes back to "Default".

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlAct_5_WIQ_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_WIQ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void OnEnterPrepare(zokxString previousState) override;
  int32_t UpdatePrepare(int32_t argument) override;
};
