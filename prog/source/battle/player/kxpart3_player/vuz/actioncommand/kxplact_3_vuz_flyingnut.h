#pragma once
// The flying neutral (slot 1 in flight): floats in place, turning round
// toward the opponent (animation 338) or idling (337); either way the body
// turns a step closer to the duel axis every frame.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_FlyingNut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kNutAnm = 337, kTurnAnm = 338;

  kxPlAct_3_VUZ_FlyingNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  // A turn left behind: the fighter faces along the duel axis at once.
  void CompleteTurn();

  kxPlayer_3_VUZ* vuz = nullptr;
  int32_t fromGhha = 0;
  int32_t turning = 0;
};
