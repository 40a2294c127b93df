#pragma once
// A special move that continues into another one when it touches the
// opponent: on motion event "touchType" (9, the landing, by default)
// "touchDrvID" is requested (kind 6). With "touchCheck" a move of touch type
// 9 that starts on the ground derives at once.
// The class is a decorator, but its registry entry names kxPlAct_SpecialMove as
// its parent: kind tests see a plain special move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_TouchDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRequestKind = 6;

  kxPlAct_SPMD_TouchDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsDerivedFired() const override { return touched != 0; }

  int32_t touchDrvID = 0;
  int32_t touchType = 9;
  int32_t touchCheck = 0;
  int32_t touched = 0;
};
