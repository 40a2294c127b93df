#pragma once
// The landing of a Stand-style fighter (id 12): a Stand still attacking from
// an air attack goes back to its idle, and the Stand turns with the
// fighter when the landing hands over to anything but the neutral.
#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"

class kxPlayer_StandStyle;

class kxPlAct_Land_Stand : public kxPlAct_Land {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Land_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Land_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_StandStyle* style;
  int32_t landedFromAttack = 0;
};
