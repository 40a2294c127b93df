#pragma once
// The shooting decorator of fighter 6_QAW: the wrapped move is a shooting
// move, and every skill object its motion launches fires one shot (the
// owner's shot counter numbers them from 0 in each run).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_6_QAW;

class kxPlAct_6_QAW_SPMD_Shoot : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_QAW_SPMD_Shoot(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  ~kxPlAct_6_QAW_SPMD_Shoot() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  kxPlayer_6_QAW* qaw = nullptr;
};
