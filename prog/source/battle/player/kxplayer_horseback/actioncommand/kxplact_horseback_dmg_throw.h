#pragma once
// Being thrown (id 18 of the horseback fighters). On foot it is the ordinary
// thrown reaction. Thrown while riding, the rider is not held: it breaks the
// throw as soon as the escape window allows, flies off in the air reaction
// (17) with its throw-cancel speeds in the hit record, and loses its horse.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_Horseback_Dmg_Throw : public kxPlAct_Dmg_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Horseback_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  // Riding, every input step dismounts again until the action changes.
  bool CtrlInput() override;
  // Riding, the escape needs no input.
  bool IsEscapeInput(bool firstFrame) override;

  kxPlayer_HorsebackStyle* rider = nullptr;
  // Decided at the start and kept for the whole action.
  int32_t riding = 0;
};
