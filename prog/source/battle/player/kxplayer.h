#pragma once
// A fighter as the shell sees it: its per-fighter busy flag (non-zero while
// the fighter is not ready for the duel to go on), and what its hit records
// read of it. The player core owns the class and fills these words.

#include <cstdint>

class kxPlayer {
 public:
  kxPlayer() = default;
  virtual ~kxPlayer() = default;

  int32_t busyFlag = 0;
  // Style or mode word; kinds 1 and 2 scale the fighter's attack damage by
  // the matching style rate.
  int32_t styleWord = 0;
  float styleDamageRates[2] = {1.0f, 1.0f};
  // The least damage a scaled hit of this fighter deals.
  float minimumDamageLowerLimit = 0.0f;
};
