#pragma once
// Walking (id 3): forward or backward along the duel axis while the lever
// is held to a side, always facing the opponent. A backward walk becomes
// the guard stance when the fighter may guard.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Run : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Run(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  // Picks forward or backward from the lever (or the controller), faces
  // along the axis that way and plays the matching walk.
  virtual void UpdateWalkDirection();
  virtual bool IsFrontWalkAnm(int32_t anm) const;
  virtual bool IsBackWalkAnm(int32_t anm) const;

  // The walking speed of the walk that plays (halved under the heavy and
  // snails conditions).
  float GetWalkSpeed() const;
  // The lever or the controller keeps the walk going.
  bool KeepWalking() const;

  int32_t frontAnm = 72;
  int32_t backAnm = 73;
};
