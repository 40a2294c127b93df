#pragma once
// Decorator "2xeq_hitDerived": on its trigger event (kind 0 or 1 by
// "hitType") the fighter follows up with "hitDrvID1", or "hitDrvID2" when
// that is refused, once the derived-move window (cancel bit 4096) is open;
// with "waitCancelFlag" it waits for the window and asks every frame.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_2_XEQ_SPMD_HitDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kDerivedWindow = 4096;
  static constexpr int32_t kRequestKind = 2;

  kxPlAct_2_XEQ_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t hitDrvID1 = 0;
  int32_t hitDrvID2 = 0;
  int32_t hitType = 0;
  int32_t checkFlg = 0;
  int32_t waitCancelFlag = 0;
  int32_t ready = 0;

 private:
  bool RequestDerived();
};
