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

  // One of the two player rows of the local versus of game mode 14: a
  // row without a player has a negative player id; its pad slot is the
  // slot of the pad that player uses.
  struct PlayerRow {
    int32_t playerId = -1;
    int32_t padSlot = -1;
    bool HasPlayer() const { return playerId >= 0; }
  };
  // Row 0 or 1; an empty row for another index.
  const PlayerRow& GetPlayerRow(int32_t row) const;

  int32_t winCount = 0;
  PlayerRow rows[2];
};
