#pragma once
// Special move "2qaj_mode" of the fighter of id 18: starts with its mode
// animation ("modeAnmID") while the fighter is in a mode, else with its
// start animation ("startAnmID").

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_2_QAJ_Mode : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_QAJ_Mode(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t startAnimationIdOfMove = 0;
  int32_t modeAnimationId = 0;
};
