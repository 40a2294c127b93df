#pragma once
// Special move "Hhhh01" of the fighter of id 15: when it ends into the
// landing, the landing runs its "landTouchActId" action at its end.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_2_ZIV_SPA3 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_ZIV_SPA3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t landTouchActId = 0;
};
