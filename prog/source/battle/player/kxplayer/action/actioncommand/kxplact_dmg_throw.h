#pragma once
// Being thrown (id 18): held by the thrower until its throw lets go; within
// the escape window two attack buttons (or the throw button) break free into
// the throw defence and send the thrower into its throw cancel.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Throw : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanCancelInto(int32_t requestedId) override;
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  // The escape input of this frame (`firstFrame`: the window's first).
  virtual bool IsEscapeInput(bool firstFrame);

  // The escape window of the hit: the frames of the damage-parameter row while the grab allowed an escape, else 0.
  int32_t GetEscapeFrames() const;
};
