#pragma once
// The fighter's quick mount (id 140, "QuickHourseback"): the rider's own,
// also out of a normal move (52-66), not only out of a normal attack.
// Fighters of the group that mount the same way derive it.

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_quick_horseback.h"

class kxPlAct_7_YEK_Quick_Horseback : public kxPlAct_Quick_Horseback {
  KX_DECLARE_TYPEINFO()
 public:
  using kxPlAct_Quick_Horseback::kxPlAct_Quick_Horseback;
  bool CanStart(int32_t currentId) override;
};
