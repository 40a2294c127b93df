#pragma once
// The axis move (action 7): in flight too; without the lettering.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_AxisMove : public kxPlAct_AxisMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  bool IsAirborne() const override;
  int32_t GetLetteringId() const override { return 0; }

  kxPlayer_3_VUZ* vuz = nullptr;
};
