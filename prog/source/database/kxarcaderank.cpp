#include "database/kxarcaderank.h"

namespace {

kxArcadeRank::Limits g_arcadeRankLimits;

// The highest rank whose lowest score `score` reaches; a limit of 0 ends the
// table.
int32_t RankAgainst(const int32_t (&limits)[kxArcadeRank::kRanks - 1], int32_t score) {
  int32_t rank = 0;
  for (int32_t i = 0; i < kxArcadeRank::kRanks - 1; ++i) {
    if (limits[i] <= 0 || score < limits[i]) break;
    rank = i + 1;
  }
  return rank;
}

}  // namespace

int32_t kxArcadeRank::GetStageRank(int32_t score) { return RankAgainst(g_arcadeRankLimits.stage, score); }

int32_t kxArcadeRank::GetTotalRank(int32_t total) { return RankAgainst(g_arcadeRankLimits.total, total); }

int32_t kxArcadeRank::GetRankScore(int32_t total, int32_t /*rank*/) { return total; }

void kxArcadeRank::SetLimits(const Limits* limits) { g_arcadeRankLimits = limits != nullptr ? *limits : Limits{}; }

const kxArcadeRank::Limits& kxArcadeRank::GetLimits() { return g_arcadeRankLimits; }
