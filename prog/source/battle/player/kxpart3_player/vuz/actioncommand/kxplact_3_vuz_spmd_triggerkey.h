#pragma once
// Decorator "3vuz_triggerKey": its keyed command is registered with the
// fighter when the data is read (the bullet charge looks it up), and its
// "holdFrame" is the charge's length; starting the move only starts the
// inner move.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerkey.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_SPMD_TriggerKey : public kxPlAct_SPMD_TriggerKey {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_SPMD_TriggerKey(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
