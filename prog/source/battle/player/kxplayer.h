#pragma once
// A fighter as the shell sees it: its per-fighter busy flag (non-zero while
// the fighter is not ready for the duel to go on). The player core owns the
// class and fills the flag.

#include <cstdint>

class kxPlayer {
 public:
  kxPlayer() = default;
  virtual ~kxPlayer() = default;

  int32_t busyFlag = 0;
};
