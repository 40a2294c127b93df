#pragma once
// The support leave (action 160): it backs away at 25 per frame playing
// its leave animation (660), then vanishes.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kLeaveAnm = 660;
  static constexpr float kLeaveSpeed = -25.0f;

  kxPlAct_3_VUZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  int32_t leaving = 0;
};
