#pragma once
// Decorator "Dddd02" of fighter D_DDD: the wrapped move can be cancelled
// into the stand-rush switch. A stand-rush press at most
// "standRushReserveTimeCount" frames old (3) is recorded on the fighter,
// whose next control step on a duel frame asks for action 139 with it;
// "disbaleStandRush" keeps the move's control step from recording it (the
// input step still does). "precedenceLand" lands the move into neutral.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_SPMD_Performer_Stand : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kStandRushButton = 9;

  kxPlAct_D_DDD_SPMD_Performer_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                     const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_D_DDD* fighter = nullptr;
  int32_t precedenceLand = 0;
  int32_t disableStandRush = 0;
  int32_t reserveFrames = 3;

 private:
  // Records a press that holds; `fromCtrl` honours "disbaleStandRush".
  void WatchStandRush(bool fromCtrl);
};
