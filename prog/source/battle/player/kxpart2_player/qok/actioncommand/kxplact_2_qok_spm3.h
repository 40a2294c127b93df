#pragma once
// The held projectile move: a start, loop and end special move whose motion
// launches skill objects. The move keeps them while its button is held
// (for a computer, while its pattern's keep time lasts) and ends at once
// when none is left; on release it plays its end animation and switches
// every launched object to its second animation. Ended before its end
// phase (a hit, a cancel, the round's end) it takes the objects with it.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxPlayer_2_QOK;

class kxPlAct_2_QOK_SPM3 : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_QOK_SPM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  void OnEnterSt(zokxString state) override;
  void OnEnterLp(zokxString state) override;
  void OnEnterEd(zokxString state) override;
  int32_t UpdateSt(int32_t argument) override;
  int32_t UpdateLp(int32_t argument) override;
  int32_t UpdateEd(int32_t argument) override;

  // Whether the move's button still holds it (the computer: its keep time).
  bool IsHeld() const;

  kxPlayer_2_QOK* qok = nullptr;
  // The animation the launched objects switch to at the end phase.
  int32_t projectileAnm = 0;

 private:
  // Plays a phase's animation with the strength flags; true when it started.
  bool StartQokPhase(int32_t animationId);
};
