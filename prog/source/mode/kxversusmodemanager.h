#pragma once
// The offline versus mode's manager as the battle reads it: the number of
// battles the player has won in a row, which the battle HUD shows under side
// 0's name plate. The versus mode creates it when it starts and destroys it
// when it ends; without it the count reads 0.

#include <cstdint>

class kxVersusModeManager {
 public:
  // The running versus mode's manager, null outside the mode.
  static kxVersusModeManager* Get();
  // Makes the manager (nothing when one exists) and returns it.
  static kxVersusModeManager* Create();
  static void Destroy();
  // The win count of the running mode; 0 without a manager.
  static int32_t GetCurrentWinCount();

  int32_t winCount = 0;
};
