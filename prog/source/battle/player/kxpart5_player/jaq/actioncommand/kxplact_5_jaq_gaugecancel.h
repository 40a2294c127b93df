#pragma once
// The gauge cancel (action 141) of the fighter of id 77: it also sends its Stand's
// hold, while held or released by the button, into its ending (the object
// stays active for its active time instead of vanishing).

#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"

class kxStand_5_XOJ;

class kxPlAct_5_JAQ_GaugeCancel : public kxPlAct_GaugeCancel_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_JAQ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_JAQ_GaugeCancel() override = default;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  // The fighter's Stand when it is an XOJ.
  kxStand_5_XOJ* GetXoj() const;
};
