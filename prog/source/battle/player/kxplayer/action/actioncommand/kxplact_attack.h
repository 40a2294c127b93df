#pragma once
// Base of the attacks, special moves and cinematic leaders: the posture the
// attack starts in (air, standing, crouching), the attack flags its
// animation starts with, and the two cancel windows the attack's hit events
// open. Until a window opens, no other attack and no jump may interrupt it.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Attack : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // Postures.
  static constexpr int32_t kAir = 0, kStanding = 1, kCrouching = 2;

  kxPlAct_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanCancelInto(int32_t requestedId) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  // Decides the posture: air when airborne, else crouching when the
  // controller or the lever asks for it, else standing.
  virtual void UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous);
  // The attack's own reaction to an action event; true.
  virtual bool OnAttackMotionEvent(int32_t kind, int32_t parameter);
  virtual int32_t GetAirState() const { return posture; }
  virtual void SetAttackFlags(uint32_t flags) { attackFlags = flags; }
  virtual void AddAttackFlags(uint32_t bits) { attackFlags |= bits; }
  virtual void RemoveAttackFlags(uint32_t bits) { attackFlags &= ~bits; }
  virtual uint32_t GetAttackFlags() const { return attackFlags; }
  virtual bool IsCancelWindowOpen() const { return windowA != 0 || windowB != 0; }

  int32_t posture = kStanding;
  uint32_t attackFlags = 0;
  // A: other attacks and the jump may interrupt; B: also the stylish guard.
  int32_t windowA = 0;
  int32_t windowB = 0;
};
