#pragma once
// The arcade ranks: the rank of a stage score, the rank (0-4) of a run's best
// total, and the rank score of a best total with its rank. The arcade mode's
// rank table sets the limits; without one every score is rank 0 and a rank
// score is the total itself.

#include <cstdint>

class kxArcadeRank {
 public:
  static constexpr int32_t kRanks = 5;

  // The lowest score of ranks 1-4, ascending, for stage scores and for best
  // totals; a table of zeros (the start) puts every score in rank 0.
  struct Limits {
    int32_t stage[kRanks - 1] = {};
    int32_t total[kRanks - 1] = {};
  };

  static int32_t GetStageRank(int32_t score);
  static int32_t GetTotalRank(int32_t total);
  static int32_t GetRankScore(int32_t total, int32_t rank);

  // The limits in use; null restores the empty table.
  static void SetLimits(const Limits* limits);
  static const Limits& GetLimits();
};
