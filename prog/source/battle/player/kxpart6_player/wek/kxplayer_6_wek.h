#pragma once
// The fighter of character id 43. What stands here is what its HUD meter
// reads: the number of words it has collected (0 to 14), and its special
// mode, whose value 2 keeps the stage gimmicks still.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_6_WEK : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_6_WEK(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_6_WEK() = default;

  int32_t wordCount = 0;
  int32_t specialMode = 0;
  // 2 holds the stage's sound effects.
  int32_t stageSeState = 0;
  // The Stand it fights with: 0 QEZ, 1 WUK, 2 JEV.
  int32_t standMode = 0;
};
