#pragma once
// Decorator: watches the skill object named "SkillName" that the move (or
// an earlier move of the side) set up; with "TriggerType" 1, once that
// object is gone, "ToggleAct" is requested and the watch stops.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "std/zokxstring.h"

class kxPlAct_SPMD_TriggerSkill : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TriggerSkill(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t triggerType = 0;
  zokxString skillName;
  uint32_t skillNameKey = 0;
  int32_t foundSkillId = -1;
  int32_t found = 0;
  int32_t stopped = 0;
  int32_t toggleActId = 0;
};
