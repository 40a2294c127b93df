#pragma once
// The time-stop end pose of the fighter 102: a companion move without the
// cancel effect whose "actID" becomes the action the fighter takes when
// its own time stop ends. Registered as a plain special move.

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spm_owner.h"

class kxPlAct_P_PPP01 : public kxPlAct_P_PPP_SPM_Owner {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_P_PPP01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
};
