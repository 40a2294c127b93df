#pragma once
// The special move that ends a Stand-style fighter's time stop
// ("timeStopEnd"): a Stand-owner move without the cancel effect; its
// "actID" becomes the fighter's time-stop end action, which the fighter's
// own time-stop handling takes when the stop is over.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlAct_SPM_TimeStopEnd : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_TimeStopEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_SPM_TimeStopEnd() override = default;
  bool ReadParameters(const cmnXmlElement* element) override;
};
