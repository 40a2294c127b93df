#pragma once
// The normal attacks of the stand-power fighter QAZ, registered at 49 to 51
// while its Stand is out: standing on the ground, in the air otherwise
// (never crouching); a low direction or the air refuses them, and no
// normal attack or move runs into one.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlayer_3_QAZ;

class kxPlAct_3_QAZ_Attack : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_3_QAZ* fighter = nullptr;
};

class kxPlAct_3_QAZ_NormalAttack : public kxPlAct_3_QAZ_Attack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void SetAnimationIdFor(int32_t postureIndex, int32_t animationId);
  void SetAnimationIds(int32_t air, int32_t standing, int32_t crouching);

  // Air, standing, crouching.
  int32_t animationIds[3] = {261, 255, 258};
};

class kxPlAct_3_QAZ_Attack_L : public kxPlAct_3_QAZ_NormalAttack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;

  // Set by the blow's chain events (kinds 0 and 1): while it is, a fresh
  // light press steps into the EasyBeat chain.
  int32_t chainWindow = 0;

 private:
  bool TryChain();
};

class kxPlAct_3_QAZ_Attack_M : public kxPlAct_3_QAZ_NormalAttack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};

class kxPlAct_3_QAZ_Attack_H : public kxPlAct_3_QAZ_NormalAttack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
