#pragma once
// Marks a Stand special move: the Stand enters its "SpecialMove" state when
// a chain of special moves begins and leaves it when the chain ends in an
// action that is not a special move, and a press of the style button during
// the move (or the computer's wish) starts stand rush.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxCharacter_Stand;

class kxPlAct_SPMD_Performer_Stand : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Performer_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  // "precedenceLand", "disbaleStandRush" (spelled so in the data) and the
  // reserve frames from the Stand's "standRushReserveTimeCount".
  bool ReadParameters(const cmnXmlElement* element) override;

  kxCharacter_Stand* stand = nullptr;
  int32_t precedenceLand = 0;
  int32_t disbaleStandRush = 0;
  int32_t reserveFrames = 3;

 private:
  // Starts stand rush when the style button was pressed within the reserve
  // frames (or the computer wants it); with `honourDisable` not while
  // "disbaleStandRush" is set.
  void DetectStandRush(bool honourDisable);
};
