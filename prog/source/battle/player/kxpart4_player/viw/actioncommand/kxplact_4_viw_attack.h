#pragma once
// The normal attacks of VIW's Fury mode (ids 49 to 51 while it runs). They
// never take the crouching posture from the lever, stand during the easy
// beat chain, and the light one chains into the easy beat's next step on a
// fresh light press once its hit window opens.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_4_VIW_Attack : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Air or standing, never crouching.
  void UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) override;
};

class kxPlAct_4_VIW_NormalAttack : public kxPlAct_4_VIW_Attack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override { return (void)currentId, true; }
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;

  void SetAnimationIds(int32_t air, int32_t standing, int32_t crouching);

  int32_t animationIds[3] = {261, 255, 258};
};

class kxPlAct_4_VIW_Attack_L : public kxPlAct_4_VIW_NormalAttack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  // The chain's test and step; true when the next step started.
  bool TryChain();

  int32_t windowOpen = 0;
};

class kxPlAct_4_VIW_Attack_M : public kxPlAct_4_VIW_NormalAttack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};

class kxPlAct_4_VIW_Attack_H : public kxPlAct_4_VIW_NormalAttack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
