#pragma once
// A special move that continues into another one when it hits: on motion
// a hit (event 0, "hitType" 0) or a guarded attack (event 1, "hitType" 1)
// "hitDrvID" is requested (kind 2). While the cancel-permission bit 4096 is
// closed, "waitCancelFlag" waits and derives on the first frame it is open;
// without it "checkFlg" lets the hit pass without deriving.
// The class is a decorator, but its registry entry names kxPlAct_SpecialMove as
// its parent: kind tests see a plain special move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_HitDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRequestKind = 2;
  static constexpr uint32_t kCancelBit = 4096;

  kxPlAct_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                          int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsDerivedFired() const override { return derived != 0; }
  // The event of the hit kind this decorator derives on.
  bool IsHitEvent(int32_t kind) const { return (kind == 0 && hitType == 0) || (kind == 1 && hitType == 1); }

  int32_t hitDrvID = 0;
  int32_t hitType = 0;
  int32_t checkFlg = 0;
  int32_t waitCancelFlag = 0;
  int32_t derived = 0;
  int32_t waiting = 0;
};
