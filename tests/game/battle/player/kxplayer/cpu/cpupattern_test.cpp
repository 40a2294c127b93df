#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/player/kxplayer/cpu/kxcpupattern.h"
#include "cpudatabuilder.h"
#include "zokxhash.h"

namespace {

using testsupport::CpuAttributes;

uint32_t Hash(const char* text) { return NameCrc32String(text); }

CpuAttributes RowAt(const char* rid, const char* position, const char* opStatus, const char* rate,
                    CpuAttributes more = {}) {
  CpuAttributes row = {{"rid", rid}, {"Position", position}, {"OpStatus", opStatus}, {"Rate", rate}};
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

class CpuActionTable : public ::testing::Test {
 protected:
  void Build(const std::vector<CpuAttributes>& rows) { testsupport::BuildCpuPattern(rows, defs_, &pattern_); }

  // The rids of the candidates in `band` under `opStatus` for `keys`; -1
  // alone when CollectCandidates answers 0.
  std::vector<int> Candidates(const char* band, const char* opStatus, const kxCpuKeyList& keys = {}) {
    kxCpuSituation situation;
    situation.band = kxHashedName(band);
    kxCpuActionTable::RowList out;
    if (!pattern_.table.CollectCandidates(situation, kxHashedName(opStatus), keys, &out)) return {-1};
    std::vector<int> rids;
    for (const kxCpuActionRow* row : out) rids.push_back(row->rid);
    return rids;
  }

  kxCpuActionRow* ById(uint32_t rid) {
    kxCpuActionRow* row = &sentinel_;  // GetRowById stores null when it finds nothing
    const int found = pattern_.table.GetRowById(rid, &row);
    EXPECT_EQ(found, row != nullptr ? 1 : 0);
    return row;
  }

  kxCpuActionDefMap defs_;
  kxCpuPattern pattern_;
  kxCpuActionRow sentinel_;
};

TEST_F(CpuActionTable, CandidatesFollowBandStateAndFileOrder) {
  Build({
      RowAt("1", "NEAR", "NEUTRAL", "1"), RowAt("2", "FAR", "NEUTRAL", "1"), RowAt("3", "near", "neutral", "1"),
      RowAt("4", "NEAR", "DOWN", "1"), RowAt("5", "Middle", "NEUTRAL", "1"), RowAt("6", "NEAR", "NEUTRAL", "1"),
      RowAt("7", "CLOSE", "NEUTRAL", "1"),  // no band: kept as a row only
  });
  EXPECT_EQ(pattern_.rows.size(), 7u);
  EXPECT_EQ(Candidates("NEAR", "NEUTRAL"), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(Candidates("MIDDLE", "NEUTRAL"), (std::vector<int>{5}));
  EXPECT_EQ(Candidates("FAR", "NEUTRAL"), (std::vector<int>{2}));
  EXPECT_EQ(Candidates("NEAR", "DOWN"), (std::vector<int>{4}));
  EXPECT_EQ(Candidates("NEAR", "ATTACK"), (std::vector<int>{-1})) << "no row under that state";
  EXPECT_EQ(Candidates("None", "NEUTRAL"), (std::vector<int>{-1})) << "no band";
  EXPECT_EQ(Candidates("near", "NEUTRAL"), (std::vector<int>{-1})) << "situation bands are not upper-cased";
  EXPECT_EQ(pattern_.table.CountKey(kxCpuActionTable::kBandNear, Hash("NEUTRAL")), 3u);
  EXPECT_EQ(pattern_.table.CountKey(3, Hash("NEUTRAL")), 0u);
  EXPECT_EQ(ById(7), nullptr) << "a row without band is not indexed by id";
}

TEST_F(CpuActionTable, RateLimitsUsesUntilTheBandIsReset) {
  Build({RowAt("1", "NEAR", "NEUTRAL", "3"), RowAt("2", "NEAR", "NEUTRAL", "0")});
  kxCpuActionRow* row = ById(1);
  ASSERT_NE(row, nullptr);
  for (uint32_t uses = 0; uses < 3; ++uses) {
    row->useCount = uses;
    EXPECT_EQ(Candidates("NEAR", "NEUTRAL"), (std::vector<int>{1})) << "use count " << uses;
  }
  row->useCount = 3;
  EXPECT_EQ(Candidates("NEAR", "NEUTRAL"), (std::vector<int>{})) << "rate 0 never qualifies";

  pattern_.table.ResetUseCounts(kxHashedName("FAR"));
  EXPECT_EQ(row->useCount, 3u) << "another band";
  pattern_.table.ResetUseCounts(kxHashedName("NEAR"));
  EXPECT_EQ(Candidates("NEAR", "NEUTRAL"), (std::vector<int>{1}));
}

TEST_F(CpuActionTable, ResetUseCountsOfNoneResetsEveryBand) {
  Build({RowAt("1", "NEAR", "A", "1"), RowAt("2", "MIDDLE", "A", "1"), RowAt("3", "FAR", "A", "1")});
  struct Case {
    const char* position;
    std::vector<uint32_t> counts;
  };
  const Case cases[] = {
      {"NONE", {5, 5, 5}},  // a different hash: nothing
      {"none", {5, 5, 5}},
      {"MIDDLE", {5, 0, 5}},
      {"None", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (kxCpuActionRow& row : pattern_.rows) row.useCount = 5;
    pattern_.table.ResetUseCounts(kxHashedName(c.position));
    std::vector<uint32_t> counts;
    for (const kxCpuActionRow& row : pattern_.rows) counts.push_back(row.useCount);
    EXPECT_EQ(counts, c.counts) << c.position;
  }
}

TEST_F(CpuActionTable, ConditionsMustAllBeInTheKeys) {
  Build({RowAt("1", "NEAR", "NEUTRAL", "1"), RowAt("2", "NEAR", "NEUTRAL", "1", {{"Cond1", "A"}, {"Cond2", "B"}}),
         RowAt("3", "NEAR", "NEUTRAL", "1", {{"Cond1", "C"}})});
  const uint32_t a = Hash("A"), b = Hash("B"), c = Hash("C");
  EXPECT_EQ(Candidates("NEAR", "NEUTRAL", {}), (std::vector<int>{1}));
  EXPECT_EQ(Candidates("NEAR", "NEUTRAL", {a}), (std::vector<int>{1}));
  EXPECT_EQ(Candidates("NEAR", "NEUTRAL", {a, b, c}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Candidates("NEAR", "NEUTRAL", {b, b, a}), (std::vector<int>{1, 2}));

  // With a key: only rows whose conditions name it.
  kxCpuSituation situation;
  kxCpuActionTable::RowList out;
  ASSERT_EQ(pattern_.table.CollectCandidatesWithKey(situation, kxHashedName("NEUTRAL"), {a, b, c}, c, &out), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->rid, 3);
}

TEST_F(CpuActionTable, RowIdIndexGrowsByHundredsAndIgnoresIdsItCannotHold) {
  kxCpuActionTable& table = pattern_.table;
  EXPECT_EQ(table.GetIdIndexSize(), 0u);
  struct Step {
    int32_t rid;
    uint32_t size;  // of the index afterwards
  };
  const Step steps[] = {
      {5, 105},           {50, 105}, {200, 300}, {0, 300},  // not indexed
      {-4, 300},                                            // not indexed
      {65535, 65635},                                       // the largest indexed id
      {65536, 65635},                                       // beyond: in its band only
      {INT32_MAX, 65635},
  };
  for (const Step& s : steps) {
    kxCpuActionRow& row = pattern_.AppendRow();
    row.rid = s.rid;
    row.position = kxHashedName("FAR");
    row.opStatus = kxHashedName("X");
    table.AddRow(&row);
    EXPECT_EQ(table.GetIdIndexSize(), s.size) << s.rid;
  }
  EXPECT_EQ(ById(5)->rid, 5);
  EXPECT_EQ(ById(200)->rid, 200);
  EXPECT_EQ(ById(65535)->rid, 65535);
  EXPECT_EQ(ById(0), nullptr);
  EXPECT_EQ(ById(6), nullptr);
  EXPECT_EQ(ById(65536), nullptr);
  EXPECT_EQ(ById(2147483647u), nullptr);
  EXPECT_EQ(ById(4294967292u), nullptr);  // -4 as unsigned
  EXPECT_EQ(table.CountKey(kxCpuActionTable::kBandFar, Hash("X")), 8u) << "every row stays in its band";

  // A later row of the same id takes the slot; both stay in the band.
  kxCpuActionRow& again = pattern_.AppendRow();
  again.rid = 5;
  again.position = kxHashedName("NEAR");
  table.AddRow(&again);
  EXPECT_EQ(ById(5), &again);
}

}  // namespace
