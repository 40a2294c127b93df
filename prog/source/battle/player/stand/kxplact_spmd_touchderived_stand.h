#pragma once
// The Stand's touch-derived decorator: with "changeOwner" the follow-up
// goes to the owner ("touchOwnerActID", else "touchDrvID"), or, during
// stand rush, stays with the Stand ("touchStandRushActID", else Fall). It
// does not set the touched flag of its base.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_touchderived.h"

class kxCharacter_Stand;

class kxPlAct_SPMD_TouchDerived_Stand : public kxPlAct_SPMD_TouchDerived {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TouchDerived_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxCharacter_Stand* stand = nullptr;
  int32_t changeOwner = 0;
  int32_t touchOwnerActID = 0;
  int32_t changeOwnerForcedPosPlayer = 1;
  int32_t touchStandRushActID = 0;
};
