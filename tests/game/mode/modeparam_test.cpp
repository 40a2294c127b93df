#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelinput.h"
#include "mode/arcade/kxarcadeparam.h"
#include "mode/kxappearance.h"
#include "mode/kxplayercolorparam.h"
#include "namedrowtablebuilder.h"
#include "versusrosterfixture.h"
#include "zokxrandom.h"

namespace {

using testsupport::NamedRowTableBuilder;

constexpr int32_t kAaa = 101;
constexpr int32_t kBbb = 102;

TEST(PlayerColorParam, ColoursLandInTheirCostumeListsInFileOrder) {
  testsupport::VersusRoster roster;
  roster.Add(kAaa, "1aaa").Add(kBbb, "1bbb").Add(103, "1ccc");
  NamedRowTableBuilder b = NamedRowTableBuilder::PlayerColors();
  b.AddColour("1aaa", 1, 255, 0, 0)
      .AddColour("1aaa", 0, 0, 255, 0)
      .AddColour("1bbb", -1, 1, 2, 3)
      .AddColour("1aaa", 1, 0, 0, 255)
      .AddColour("1bbb", 0, 300, 51, -5)
      .AddColour("1bbb", 40000, 1, 1, 1);
  const std::vector<uint8_t> payload = b.Build();
  kxPlayerColorParam param;
  param.LoadPayload(payload.data(), payload.size());

  zokxVector<kxPlayerColorParam::ColourList> lists;
  param.GetColors(&lists, kAaa);
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_FLOAT_EQ(lists[0][0].g, 1.0f);
  ASSERT_EQ(lists[1].size(), 2u);
  EXPECT_FLOAT_EQ(lists[1][0].r, 1.0f) << "file order";
  EXPECT_FLOAT_EQ(lists[1][1].b, 1.0f);
  EXPECT_FLOAT_EQ(lists[1][1].a, 1.0f);

  // Costume -1 and 40000 are not kept; red 300 is clamped and leaves green
  // as written.
  param.GetColors(&lists, kBbb);
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_FLOAT_EQ(lists[0][0].r, 1.0f);
  EXPECT_FLOAT_EQ(lists[0][0].g, 51.0f / 255.0f);
  EXPECT_FLOAT_EQ(lists[0][0].b, 0.0f);

  for (int32_t id : {103, 999}) {
    param.GetColors(&lists, id);
    ASSERT_EQ(lists.size(), 1u) << id;
    EXPECT_TRUE(lists[0].empty()) << id;
  }
}

TEST(PlayerColorParam, TruncatedOrBrokenPayloadsKeepTheWholeRows) {
  testsupport::VersusRoster roster;
  roster.Add(kAaa, "1aaa");
  NamedRowTableBuilder b = NamedRowTableBuilder::PlayerColors();
  b.AddColour("1aaa", 0, 10, 10, 10).AddColour("1aaa", 0, 20, 20, 20).AddColour("1aaa", 0, 30, 30, 30);
  const size_t rowSize = 24;
  NamedRowTableBuilder unnamed = NamedRowTableBuilder::PlayerColors();
  unnamed.AddColour("", 0, 1, 1, 1).AddColour("", 0, 2, 2, 2).AddColour("", 0, 3, 3, 3);
  std::vector<uint8_t> badName = b.Build();
  // Row 1's name points past the payload.
  badName[NamedRowTableBuilder::RowOffset(rowSize, 1) + 7] = 0x40;
  std::vector<uint8_t> unterminated = b.Build();
  unterminated.pop_back();  // the last name loses its terminator
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    size_t rows;
  } const cases[] = {
      {"whole", b.Build(), 3},
      {"cut inside row 2: the names are gone", b.BuildCut(NamedRowTableBuilder::RowOffset(rowSize, 2) + 10), 0},
      {"cut inside row 2 of rows without codes", unnamed.BuildCut(NamedRowTableBuilder::RowOffset(rowSize, 2) + 10), 2},
      {"declared above the rows", NamedRowTableBuilder(b).DeclareCount(1000).Build(), 3},
      {"declared below the rows", NamedRowTableBuilder(b).DeclareCount(2).Build(), 2},
      {"name outside the payload", badName, 2},
      {"name without its terminator", unterminated, 2},
      {"header only", b.BuildCut(12), 0},
  };
  for (const Case& c : cases) {
    kxPlayerColorParam param;
    param.LoadPayload(c.payload.data(), c.payload.size());
    EXPECT_EQ(param.GetEntries().size(), c.rows) << c.name;
  }
}

// The arcade tables installed as the process-wide object for the lookups.
class ArcadeParamTest : public ::testing::Test {
 protected:
  void SetUp() override { kxArcadeParam::Create(); }
  void TearDown() override { kxArcadeParam::Destroy(); }
  static kxArcadeParam& Param() { return *kxArcadeParam::Get(); }
};

TEST_F(ArcadeParamTest, CpuLevelsGradesAndRewards) {
  NamedRowTableBuilder cpu = NamedRowTableBuilder::ArcadeCpu();
  cpu.Add("NORMAL", {0, 1, 2, 3, 4, 5, 6, 7}).Add("HARD", {4, 4, 4, 4, 4, 4, 4, 4});
  NamedRowTableBuilder result = NamedRowTableBuilder::ArcadeResult();
  result.Add("JUDGE_TOTAL_8", {40000, 30000, 20000, 10000, 0});
  NamedRowTableBuilder reward = NamedRowTableBuilder::ArcadeReward();
  reward.AddReward("R_A", 2, {1, 0, 0, 0, 0}, 100)
      .AddReward("R_B", 3, {0, 0, 0, 0, 2}, 200)
      .AddReward("R_A", 4, {9, 9, 9, 9, 9}, 999);
  const std::vector<uint8_t> c = cpu.Build(), r = result.Build(), w = reward.Build();
  Param().LoadCpuPayload(c.data(), c.size());
  Param().LoadResultPayload(r.data(), r.size());
  Param().LoadRewardPayload(w.data(), w.size());

  struct Case {
    const char* name;
    int32_t got, want;
  } const cases[] = {
      {"NORMAL battle 1", GetArcadeCpuLevel(2, 0), 0},
      {"NORMAL battle 8", GetArcadeCpuLevel(2, 7), 7},
      {"HARD battle 3", GetArcadeCpuLevel(3, 2), 4},
      {"no VERYEASY row", GetArcadeCpuLevel(0, 0), 2},
      {"no difficulty 5", GetArcadeCpuLevel(5, 0), 2},
      {"30000 is grade 1", GetArcadeTotalGrade(30000), 1},
      {"29999 is grade 2", GetArcadeTotalGrade(29999), 2},
      {"50000 is grade 0", GetArcadeTotalGrade(50000), 0},
      {"negative matches none", GetArcadeTotalGrade(-1), 0},
      {"10000 more for grade 0", GetArcadePointsToNextGrade(1, 30000), 10000},
      {"grade 0 has no next", GetArcadePointsToNextGrade(0, 30000), 0},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want) << k.name;

  // Of two rows named alike the first is kept; the second's file index is
  // therefore never found.
  EXPECT_EQ(Param().GetRewardRowCount(), 2u);
  ASSERT_NE(Param().FindRewardRow(0), nullptr);
  EXPECT_EQ(Param().FindRewardRow(0)->gold, 100);
  EXPECT_EQ(Param().FindRewardRow(1)->required[4], 2);
  EXPECT_EQ(Param().FindRewardRow(2), nullptr);
  EXPECT_EQ(Param().FindCpuRow(nullptr), nullptr);
  EXPECT_EQ(Param().FindResultRow("JUDGE_TOTAL_7"), nullptr);
}

TEST_F(ArcadeParamTest, TruncatedTablesAndRewardFlagRange) {
  NamedRowTableBuilder cpu = NamedRowTableBuilder::ArcadeCpu();
  cpu.Add("EASY", {1, 1, 1, 1, 1, 1, 1, 1}).Add("NORMAL", {2, 2, 2, 2, 2, 2, 2, 2});
  // The payload ends inside the second row's name: the first row stays.
  const std::vector<uint8_t> whole = NamedRowTableBuilder(cpu).DeclareCount(1000).Build();
  const std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
  Param().LoadCpuPayload(cut.data(), cut.size());
  EXPECT_NE(Param().FindCpuRow("EASY"), nullptr);
  EXPECT_EQ(Param().FindCpuRow("NORMAL"), nullptr);
  // A first-row offset of 0 holds no table.
  std::vector<uint8_t> none = cpu.Build();
  for (size_t i = 8; i < 16; ++i) none[i] = 0;
  Param().LoadCpuPayload(none.data(), none.size());
  EXPECT_EQ(Param().FindCpuRow("NORMAL"), nullptr);

  // Reward rows at file index 32,768 and above have no save flag.
  NamedRowTableBuilder reward = NamedRowTableBuilder::ArcadeReward();
  for (int32_t i = 0; i < kxArcadeParam::kRewardFlags + 2; ++i) reward.AddReward("", 0, {0, 0, 0, 0, 0}, i);
  const std::vector<uint8_t> many = reward.Build();
  kxArcadeParam own;
  own.LoadRewardPayload(many.data(), many.size());
  EXPECT_EQ(own.GetRewardRowCount(), 1u) << "empty names all hash alike";
  NamedRowTableBuilder named = NamedRowTableBuilder::ArcadeReward();
  for (int32_t i = 0; i < kxArcadeParam::kRewardFlags + 2; ++i)
    named.AddReward("R" + std::to_string(i), 0, {0, 0, 0, 0, 0}, i);
  const std::vector<uint8_t> bytes = named.Build();
  kxArcadeParam full;
  full.LoadRewardPayload(bytes.data(), bytes.size());
  EXPECT_EQ(full.GetRewardRowCount(), static_cast<size_t>(kxArcadeParam::kRewardFlags));
  EXPECT_NE(full.FindRewardRow(kxArcadeParam::kRewardFlags - 1), nullptr);
  EXPECT_EQ(full.FindRewardRow(kxArcadeParam::kRewardFlags), nullptr);
}

TEST_F(ArcadeParamTest, WithoutTheObjectTheLookupsFallBack) {
  kxArcadeParam::Destroy();
  EXPECT_EQ(kxArcadeParam::Get(), nullptr);
  EXPECT_EQ(GetArcadeCpuLevel(2, 0), 2);
  EXPECT_EQ(GetArcadeTotalGrade(50000), 0);
  EXPECT_EQ(GetArcadePointsToNextGrade(2, 0), 0);
}

// The appearance variation over a roster with custom card items.
class AppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roster.Add(kAaa, "1aaa").Add(kBbb, "1bbb");
    roster.AddItem("1aaa", kCustomCardCostume, 1, 'A');      // costume 1
    roster.AddItem("1aaa", kCustomCardCostume, 1, 'B');      // costume 2
    roster.AddItem("1aaa", kCustomCardCostume, 20000, 'C');  // reserved
    roster.AddItem("1aaa", kCustomCardCostume, 20010, 'D');  // reserved
    roster.AddItem("1aaa", kCustomCardCostume, 3, 'E');      // hidden
    roster.AddItem("1aaa", kCustomCardColour, 1, 'A');       // colour 2
    roster.AddItem("1aaa", kCustomCardColour, 20005, 'F');   // reserved
    roster.AddItem("1aaa", kCustomCardColour, 20011, 'G');   // colour 8
    roster.InstallCards();
  }
  testsupport::VersusRoster roster;
};

TEST_F(AppearanceTest, KeepModeChangesOnlyAClash) {
  struct Case {
    const char* name;
    kxAppearanceTriple reference, target;
    bool changes;
  } const cases[] = {
      {"other character", {kBbb, 0, 0}, {kAaa, 0, 0}, false},
      {"other costume", {kAaa, 1, 0}, {kAaa, 0, 0}, false},
      {"other colour", {kAaa, 0, 1}, {kAaa, 0, 0}, false},
      {"same look", {kAaa, 0, 0}, {kAaa, 0, 0}, true},
  };
  zokxRandomSeed(7);
  for (const Case& c : cases) {
    for (int32_t draw = 0; draw < 20; ++draw) {
      kxAppearanceTriple t = c.target;
      kxAppearance::Vary(c.reference, &t, true);
      EXPECT_EQ(t.a, c.target.a) << c.name;
      if (c.changes) {
        EXPECT_NE(t.b, 0) << c.name;
        EXPECT_TRUE(t.b == 1 || t.b == 2 || t.b == 8) << c.name << " " << t.b;
      } else {
        EXPECT_EQ(t.b, c.target.b) << c.name;
      }
    }
  }
}

TEST_F(AppearanceTest, RandomModeNeverPicksReservedOrHiddenItems) {
  zokxRandomSeed(11);
  std::set<int32_t> costumes, colours;
  for (int32_t draw = 0; draw < 400; ++draw) {
    kxAppearanceTriple t{kAaa, 9, 9};
    kxAppearance::Vary({kAaa, 0, 0}, &t, false);
    costumes.insert(t.a);
    if (t.a == 0) {
      colours.insert(t.b);
      EXPECT_NE(t.b, 0) << "the reference's own look";
    }
  }
  EXPECT_EQ(costumes, (std::set<int32_t>{0, 1, 2}));
  EXPECT_EQ(colours, (std::set<int32_t>{1, 2, 8}));
  // A character without items: costume 0, colour 0 or 1.
  std::set<int32_t> plain;
  for (int32_t draw = 0; draw < 100; ++draw) {
    kxAppearanceTriple t{kBbb, 5, 5};
    kxAppearance::Vary({kAaa, 0, 0}, &t, false);
    EXPECT_EQ(t.a, 0);
    plain.insert(t.b);
  }
  EXPECT_EQ(plain, (std::set<int32_t>{0, 1}));
}

TEST_F(AppearanceTest, WithoutTheCardTableNothingChangesAndTheSidesAvoidClashes) {
  roster.cards.Remove();
  kxAppearanceTriple t{kAaa, 0, 0};
  kxAppearance::Vary({kAaa, 0, 0}, &t, true);
  kxAppearance::Vary({kAaa, 0, 0}, &t, false);
  EXPECT_EQ(t.a, 0);
  EXPECT_EQ(t.b, 0);
  roster.InstallCards();

  // Side 0 plays 1aaa with 1bbb as support; side 1 the same pair: both of
  // side 1's looks move away from side 0's.
  zokxRandomSeed(3);
  kxDuelInput side0, side1;
  side0.Reset(0);
  side1.Reset(1);
  side0.SetCharaId(kAaa);
  side0.SetSupport(kBbb, 0, 0);
  side1.SetCharaId(kAaa);
  side1.SetSupport(kBbb, 0, 0);
  side0.AvoidClashWith(&side1, true);
  EXPECT_EQ(side1.GetCostume(), 0);
  EXPECT_NE(side1.GetColour(), 0);
  EXPECT_EQ(side1.GetSupportVariant(), 0);
  EXPECT_EQ(side1.GetSupportColour(), 1);
}

TEST_F(AppearanceTest, PicksRepeatFromOneSeed) {
  auto picks = [] {
    zokxRandomSeed(1234);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < 50; ++i) {
      kxAppearanceTriple t{kAaa, 0, 0};
      kxAppearance::Vary({kAaa, 0, 0}, &t, false);
      out.push_back(t.a * 100 + t.b);
    }
    return out;
  };
  EXPECT_EQ(picks(), picks());
}

}  // namespace
