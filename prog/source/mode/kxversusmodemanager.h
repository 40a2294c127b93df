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

  // The team battle's record as the round end reads and advances it.
  struct TeamRecord {
    // The round's winner keeps the life it has left for the next round.
    int32_t keepLife = 1;
    // Set once the team match is decided.
    int32_t matchOver = 0;
    // Per side the life carried into the next round, -1 none.
    float carriedLife[2] = {-1.0f, -1.0f};
  };
  // Records the decided round in the team record (the team battle's own
  // rules decide when the team match is over).
  void UpdateTeamRecord() {}

  // The gold reward calculator: the battle formula by the result's total
  // grade ("ID_GP" of the battle result parameters), the tournament
  // formula and the tournament prize by the rank setting. 0 without the
  // parameters.
  static int32_t CalcBattleGold(int32_t totalGrade);
  static int32_t CalcTournamentGold(bool finalMatch, bool won, bool semiFinal);
  static int32_t CalcTournamentPrize(int32_t rank);

  int32_t winCount = 0;
  PlayerRow rows[2];
  TeamRecord team;
};
