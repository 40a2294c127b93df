#pragma once
// The move that starts the YEK fighter's High Tension ("3yek_highTension"):
// its "actID" is the action the fighter's motion command "HIGH_TENSION"
// switches to; it starts only against the listed opponents while High
// Tension is off, and its end turns High Tension on.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_3_YEK_SPM_HighTension : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_YEK_SPM_HighTension(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
