#pragma once
// Falling (id 11): the fall loop after a jump or any airborne action,
// forward, straight or backward by the jump that led here, until the
// landing.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Fall : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Fall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  // 0 forward, 1 straight, 2 backward.
  int32_t fallKind = 1;
  // A landing stiffness applies when the fall ends (after a jump or a high
  // jump).
  int32_t stiffPending = 0;
  int32_t highFall = 0;
  int32_t fromAirRecovery = 0;
};
