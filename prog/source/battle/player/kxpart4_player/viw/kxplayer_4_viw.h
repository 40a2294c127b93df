#pragma once
// The fighter VIW of source group 4 (character id 29). What stands here is
// what other fighters read of it: whether its Fury mode runs.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_4_VIW : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_4_VIW(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_4_VIW() = default;

  int32_t fury = 0;
};
