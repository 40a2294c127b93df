#pragma once
// The golden roll (key "7qek_goldenRollSpm"): its motion, and golden mode
// begins.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_GoldenRoll : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_7_QEK_GoldenRoll(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  kxPlayer_7_QEK* qek = nullptr;
};
