#pragma once
// Lying down and getting up (id 20): state "loop" lies for 16 updates (or
// until the down kind changes; a dead fighter stays), state "rise" gets up to
// neutral or a crouch.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Down : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // The loop countdown; the rise comes once it is below 0.
  static constexpr int32_t kLoopCount = 15;

  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  virtual void OnEnterLoop(zokxString previousState);
  virtual void OnEnterRise(zokxString previousState);
  virtual void OnLeaveLoop(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveRise(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateLoop(int32_t argument);
  virtual int32_t UpdateRise(int32_t argument);
};
