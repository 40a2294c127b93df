// The rated match's point table and the rank table, read from the payloads
// their content builders write.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>
#include <string>
#include <vector>

#include "network/kxnetresultparammanager.h"
#include "network/kxnetrankparammanager.h"
#include "netparambuilder.h"
#include "network/kxnetrecordkeeping.h"

using testsupport::NetRankParamBuilder;
using testsupport::NetResultParamBuilder;

namespace {

kxNetResultParamManager NetResultTableOf(const NetResultParamBuilder& b) {
  kxNetResultParamManager m;
  const std::vector<uint8_t> payload = b.Build();
  m.LoadPayload(payload.data(), payload.size());
  return m;
}

TEST(NetResultTable, PointChangesOfARatedMatch) {
  // Base 100 for grade 0; bonus rows largest difference first.
  NetResultParamBuilder b;
  b.Add(0, 100).Add(1, 1).Add(2, 2).Add(3, 3).Add(4, 300);
  b.Add(500, 50).Add(0, 20).Add(-1000, 5);
  const kxNetResultParamManager m = NetResultTableOf(b);
  struct Case {
    const char* what;
    int32_t points0, points1, result, grade;
    int32_t change0, change1;
  } const cases[] = {
      {"a draw changes nothing", 1000, 5000, 1, 4, 0, 0},
      {"side 0 wins, first matching row {0, 20}", 1000, 1200, 2, 0, 120, -40},
      {"side 1 wins against a stronger side 0", 1600, 1000, 3, 0, -50, 150},
      {"no row matches a difference below -1000", 5000, 1000, 2, 0, 100, -33},
      {"gain 1 costs the loser 0", 1000, -5000, 2, 1, 1, 0},
      {"gain 2 costs the loser 0", -5000, 1000, 3, 2, 0, 2},
      {"gain 3 costs the loser 1", 1000, -5000, 2, 3, 3, -1},
      {"gain 300 costs the loser 100", 1000, -5000, 2, 4, 300, -100},
      {"a grade outside 0-4 adds no base", 1000, 1000, 2, 5, 20, -6},
      {"a negative grade adds no base", 1000, 1000, 3, -1, -6, 20},
  };
  for (const Case& c : cases) {
    int32_t d0 = 0, d1 = 0;
    m.Compute(&d0, &d1, c.points0, c.points1, c.result, c.grade);
    EXPECT_EQ(d0, c.change0) << c.what;
    EXPECT_EQ(d1, c.change1) << c.what;
  }
  int32_t d0 = 7, d1 = 8;
  m.Compute(&d0, &d1, 0, 0, 9, 0);
  EXPECT_EQ(d0, 7) << "an unknown result leaves the outputs";
  EXPECT_EQ(d1, 8);
}

TEST(NetResultTable, ATableOfExtremeValuesKeepsTheChangeInsideThePointsRange) {
  // Base and bonus near the ends of the range: their sum is held at the
  // range's end, not wrapped round to the other sign.
  for (const auto& [base, bonus, gain] : {std::tuple{INT32_MAX, 100, INT32_MAX}, {INT32_MIN, -100, INT32_MIN}}) {
    const kxNetResultParamManager m = NetResultTableOf(
        NetResultParamBuilder().Add(0, base).Add(1, 0).Add(2, 0).Add(3, 0).Add(4, 0).Add(INT32_MIN, bonus));
    int32_t d0 = 0, d1 = 0;
    m.Compute(&d0, &d1, 0, 0, 2, 0);
    EXPECT_EQ(d0, gain) << base;
    EXPECT_EQ(d1<0, gain> 0) << base;
  }
}

TEST(NetResultTable, AShortTableGivesNoBaseForTheGradesItLacks) {
  const kxNetResultParamManager m = NetResultTableOf(NetResultParamBuilder().Add(0, 100).Add(1, 50));
  int32_t d0 = 0, d1 = 0;
  m.Compute(&d0, &d1, 0, 0, 2, 1);
  EXPECT_EQ(d0, 50);
  m.Compute(&d0, &d1, 0, 0, 2, 3);
  EXPECT_EQ(d0, 0) << "grade 3 lies past the two entries";
}

TEST(NetParamTables, DamagedPayloadsLoadEmpty) {
  const std::vector<uint8_t> results = NetResultParamBuilder::Synthetic().Build();
  const std::vector<uint8_t> ranks = NetRankParamBuilder::Synthetic().Build();
  auto patched = [](std::vector<uint8_t> bytes, size_t at, int64_t value, size_t width) {
    std::memcpy(bytes.data() + at, &value, width);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case resultCases[] = {
      {"truncated inside the entries", std::vector<uint8_t>(results.begin(), results.end() - 4)},
      {"shorter than the header", std::vector<uint8_t>(results.begin(), results.begin() + 12)},
      {"a count past the chunk", patched(results, 4, 12, 4)},
      {"a negative count", patched(results, 4, -1, 4)},
      {"an entry offset past the chunk", patched(results, 8, static_cast<int64_t>(results.size()), 8)},
      {"a negative entry offset", patched(results, 8, -8, 8)},
  };
  for (const Case& c : resultCases) {
    kxNetResultParamManager m = NetResultTableOf(NetResultParamBuilder().Add(0, 5));
    m.LoadPayload(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(m.GetCount(), 0) << c.what;
    int32_t d0 = 0, d1 = 0;
    m.Compute(&d0, &d1, 0, 0, 2, 0);
    EXPECT_EQ(d0, 0) << c.what;
  }
  // The first entry's text offset sits at 16 + 8.
  constexpr size_t textField = 24;
  const Case rankCases[] = {
      {"truncated inside the texts", std::vector<uint8_t>(ranks.begin(), ranks.end() - 1)},
      {"a count past the chunk", patched(ranks, 4, 31, 4)},
      {"a negative count", patched(ranks, 4, -3, 4)},
      {"a text offset past the chunk", patched(ranks, textField, static_cast<int64_t>(ranks.size()), 8)},
      {"a text offset before the chunk", patched(ranks, textField, -100, 8)},
  };
  for (const Case& c : rankCases) {
    kxNetRankParamManager m;
    m.LoadPayload(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(m.GetCount(), 0) << c.what;
    EXPECT_EQ(m.RankOf(100000), 0) << c.what;
    EXPECT_STREQ(m.RankNameOf(100000), "") << c.what;
  }
}

TEST(NetRankTable, RanksByMinimumPointsAndLoadsOnce) {
  NetRankParamBuilder b;
  b.Add(1, 0, "rank_a").Add(2, 100, "rank_b").Add(3, 250, "rank_c");
  const std::vector<uint8_t> payload = b.Build();
  kxNetRankParamManager m;
  m.LoadPayload(payload.data(), payload.size());
  struct Case {
    uint32_t points;
    int32_t rank;
  } const cases[] = {{0, 1}, {99, 1}, {100, 2}, {249, 2}, {250, 3}, {9999999, 3}};
  for (const Case& c : cases) EXPECT_EQ(m.RankOf(c.points), c.rank) << c.points;
  m.LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(m.GetCount(), 3) << "a second load appends nothing";
  EXPECT_EQ(m.GetEntries().size(), 3u);

  kxNetRankParamManager high;
  const std::vector<uint8_t> fromTen = NetRankParamBuilder().Add(5, 10, "rank_a").Build();
  high.LoadPayload(fromTen.data(), fromTen.size());
  EXPECT_EQ(high.RankOf(9), 0) << "below every entry";

  // Installed as the network's tables: the rank lookups and the points
  // range of the next match.
  kxNetResultParamManager results = NetResultTableOf(NetResultParamBuilder::Synthetic());
  kxNetSetParamTables(&results, &m);
  EXPECT_EQ(kxNetGetRankCount(), 3);
  EXPECT_EQ(kxNetGetRankId(260), 3);
  kxNetSetMatchStartPoints(1000);
  int64_t low = 0, highGain = 0;
  kxNetEstimatePointsRange(0, 1000, &low, &highGain);
  // Synthetic: a win at an equal score earns base 30 + bonus 3; a loss
  // costs a third of the opponent's gain.
  EXPECT_EQ(highGain, 33);
  EXPECT_EQ(low, -11);
  kxNetEstimatePointsRange(1, 1000, nullptr, nullptr);
  kxNetGetPointsRange(&low, &highGain);
  EXPECT_EQ(highGain, 33);
  EXPECT_EQ(low, -11);
  kxNetSetParamTables(nullptr, nullptr);
  EXPECT_EQ(kxNetGetRankId(260), 0);
  EXPECT_EQ(kxNetGetRankName(260), nullptr);
  kxNetResetMatchStart();
}

}  // namespace
