#pragma once
// The shooting decorator of the revolver fighter: the wrapped move fires a
// bullet of "bulletType" (0 unsteered with riders, 1-3 to a hanging
// companion, 4 a shot that uses no bullet, 5 and above at the opponent).
// The move may start only while the fighter can fire that type; the
// bullet its motion launches is recorded and steered before the wrapped
// move hears of it.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_SPMD_Shoot : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  // A skill object of the move's motion was made (value: its object id).
  static constexpr int32_t kSkillCreatedEvent = 18;

  kxPlAct_5_JOQ_SPMD_Shoot(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_SPMD_Shoot() override;
  bool IsExecutable(int32_t button) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_JOQ* joq = nullptr;
  int32_t bulletType = 0;
};
