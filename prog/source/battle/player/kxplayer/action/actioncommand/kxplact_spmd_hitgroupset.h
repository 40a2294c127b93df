#pragma once
// Decorator "hitGroupSet": the owner's event-group bit of "eventGroupID"
// (1-5: 256, 512, 1024, 2048, 4096) is cleared when the move starts and set
// when its attack hits (and, with "onGuardEnable", when it is guarded or
// caught).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_HitGroupSet : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_HitGroupSet(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  uint32_t GetGroupBit() const;

  int32_t eventGroupID = 0;
  int32_t onGuardEnable = 0;
};
