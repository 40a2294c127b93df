#include "sound/kxsoundtable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "kxrandom.h"
#include "zokxrandom.h"

namespace {

constexpr int32_t Fighter(int32_t cue) { return (2 << 12) + cue; }

class SoundTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    table_ = new kxSoundTable();
    table_->Setup();
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }
  static const kxSoundTable::Table* Player(const char* name) {
    const kxSoundTable::Table* t = table_->FindPlayerBankTable(name);
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  static kxSoundTable* table_;
};
kxSoundTable* SoundTable::table_ = nullptr;

// The walk's single requests, each from a fixed seed.
TEST_F(SoundTable, ResolvesSingleRequests) {
  struct Case {
    const char* what;
    const kxSoundTable::Table* table;
    int32_t id;
    int32_t expected;
    bool draws;  // a number is taken from the generator
  };
  const kxSoundTable::Table* stage = table_->FindSharedBankTable("sd01a_mob");
  ASSERT_NE(stage, nullptr);
  const Case cases[] = {
      {"a group marker (chance 100)", Player("PL_6wek01"), Fighter(150), Fighter(150), false},
      {"the cue after a pair's last entry", Player("PL_1yek01"), Fighter(1), Fighter(1), false},
      {"the sixth cue of a six-variant run", Player("PL_1yek01"), Fighter(53), Fighter(53), false},
      {"an id of bank 7 in the sd01a_mob table", stage, (7 << 12) + 1, (7 << 12) + 1, false},
      {"a null table", nullptr, Fighter(40), Fighter(40), false},
      {"never plays", Player("PL_1jix01"), Fighter(40), -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxSndLcg draw(12345);
    EXPECT_EQ(kxSoundTable::Resolve(c.table, c.id, draw), c.expected);
    EXPECT_EQ(draw.GetState() != 12345u, c.draws);
  }
  // Banks without a table keep every id.
  for (const char* name : {"commse0", "gimmick", "sd02a_mob", "sd03b_mob", "sd04b_mob", "sd07a_mob"}) {
    EXPECT_EQ(table_->FindSharedBankTable(name), nullptr) << name;
    EXPECT_EQ(table_->FindPlayerBankTable(name), nullptr) << name;
  }
  // The cue after a run's end has no entry of its own: it is group 10 by
  // default.
  EXPECT_EQ(kxSoundTable::FindEntry(Player("PL_1yek01"), Fighter(1)), nullptr);
  EXPECT_EQ(kxSndVariation{}.group, 10);
}

TEST_F(SoundTable, WalksFollowTheirChains) {
  // "PL_1jix01" cue 40 never plays, whatever is drawn.
  kxSndLcg draw(7);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(kxSoundTable::Resolve(Player("PL_1jix01"), Fighter(40), draw), -1);
  // "PL_6wek02" cue 74 goes to cue 77 when it is not kept, never to 75.
  std::set<int32_t> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(kxSoundTable::Resolve(Player("PL_6wek02"), Fighter(74), draw));
  EXPECT_EQ(seen, (std::set<int32_t>{Fighter(74), Fighter(77)}));
  // A chain that loops ends with -1 after 64 steps, one number a step.
  kxSoundTable::Table loop;
  loop.emplace(Fighter(1), kxSndVariation{0.0f, Fighter(2), 10});
  loop.emplace(Fighter(2), kxSndVariation{0.0f, Fighter(1), 10});
  kxSndLcg counted(99), reference(99);
  EXPECT_EQ(kxSoundTable::Resolve(&loop, Fighter(1), counted), -1);
  for (int i = 0; i < kxSoundTable::kMaxSteps; ++i) reference.NextFloat();
  EXPECT_EQ(counted.GetState(), reference.GetState());
}

// The walk draws from its own generator of the engine's linear formula and
// leaves the engine's generator, which the duel keeps in step, alone.
TEST_F(SoundTable, DrawsFromItsOwnGeneratorOfTheEngineFormula) {
  zokxRandomLcgSetState(424242);
  kxSndLcg own(424242);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(own.NextFloat(), kxRandomFloat()) << i;
  zokxRandomLcgSetState(5);
  kxSndLcg draw(5);
  for (int i = 0; i < 100; ++i) kxSoundTable::Resolve(Player("PL_1yek01"), Fighter(48), draw);
  kxSndLcg fresh(5);
  EXPECT_EQ(kxRandomFloat(), fresh.NextFloat()) << "a walk moved the engine's generator";
  zokxRandomResetForTest();
}

TEST_F(SoundTable, ShareOfEachVariantOverManyRequests) {
  struct Case {
    const char* what;
    int32_t first;
    std::vector<double> shares;  // percent per cue along the run, then silence
  };
  const Case cases[] = {
      {"15/18 pair", 38, {15.0, 15.3, 69.7}},
      {"10/11 pair", 46, {10.0, 9.9, 80.1}},
      {"six-variant run", 48, {100.0 / 6, 100.0 / 6, 100.0 / 6, 100.0 / 6, 100.0 / 6, 100.0 / 6, 0.0}},
  };
  constexpr int kRequests = 100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> counts(c.shares.size(), 0);
    kxSndLcg draw(2024);
    for (int i = 0; i < kRequests; ++i) {
      const int32_t id = kxSoundTable::Resolve(Player("PL_1yek01"), Fighter(c.first), draw);
      const size_t slot = id == -1 ? counts.size() - 1 : static_cast<size_t>(id - Fighter(c.first));
      ASSERT_LT(slot, counts.size());
      ++counts[slot];
    }
    for (size_t k = 0; k < counts.size(); ++k)
      EXPECT_NEAR(100.0 * counts[k] / kRequests, c.shares[k], 1.0) << "cue " << c.first + static_cast<int>(k);
  }
  // The second cue of a 15/18 pair requested directly starts the walk there.
  kxSndLcg draw(3);
  int kept = 0;
  for (int i = 0; i < kRequests; ++i) kept += kxSoundTable::Resolve(Player("PL_1yek01"), Fighter(39), draw) != -1;
  EXPECT_NEAR(100.0 * kept / kRequests, 18.0, 1.0);
}

TEST_F(SoundTable, ContentHoldsTheTablesAndTheirRules) {
  // The order and the name maps: each name maps to its own table.
  EXPECT_STREQ(kxSoundTable::GetTableName(0), "battle");
  EXPECT_STREQ(kxSoundTable::GetTableName(1), "PL_1yek01");
  EXPECT_STREQ(kxSoundTable::GetTableName(61), "PL_8zek01");
  EXPECT_STREQ(kxSoundTable::GetTableName(67), "sd08a_mob");
  EXPECT_EQ(kxSoundTable::GetTableName(68), nullptr);
  EXPECT_EQ(table_->GetPlayerBankNames().size(), 61u);
  EXPECT_EQ(table_->GetSharedBankNames().size(), 7u);
  for (int32_t i = 0; i < kxSoundTable::kTableCount; ++i) {
    const char* name = kxSoundTable::GetTableName(i);
    const kxSoundTable::Table* t =
        i >= 1 && i <= 61 ? table_->FindPlayerBankTable(name) : table_->FindSharedBankTable(name);
    EXPECT_EQ(t, table_->GetTable(i)) << name;
  }
  // A name is found by its text, not by its address.
  const std::string copy = "PL_3vuz01";
  EXPECT_STREQ(kxSoundTable::GetTableName(45), "PL_3vuz01");
  EXPECT_EQ(table_->FindPlayerBankTable(copy.c_str()), table_->GetTable(45));

  // Entry counts of the tables fixed whole.
  struct Count {
    const char* name;
    size_t entries;
  };
  const Count counts[] = {{"battle", 2},    {"sd01a_mob", 3}, {"sd04a_mob", 4}, {"sd05a_mob", 3},
                          {"sd06b_mob", 1}, {"sd06a_mob", 1}, {"sd08a_mob", 1}, {"PL_3vuz01", 6}};
  for (const Count& c : counts) {
    const kxSoundTable::Table* t =
        table_->FindSharedBankTable(c.name) ? table_->FindSharedBankTable(c.name) : table_->FindPlayerBankTable(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->size(), c.entries) << c.name;
  }
  for (const auto& [id, v] : *table_->FindPlayerBankTable("PL_3vuz01")) {
    EXPECT_EQ(v.chance, 18.0f);
    EXPECT_EQ(v.next, -1);
  }
  // The 14 common-set tables are equal, 48 entries in group 10.
  const char* common[] = {"PL_3yiq01", "PL_3kaq01", "PL_3qoz01", "PL_3waj01", "PL_4zex01", "PL_4zuk01", "PL_5wiq01",
                          "PL_5zaj01", "PL_6zij01", "PL_7qek01", "PL_8viw01", "PL_5voz01", "PL_6voq01", "PL_7yek02"};
  const kxSoundTable::Table& set = *Player(common[0]);
  EXPECT_EQ(set.size(), 48u);
  for (const auto& [id, v] : set) EXPECT_EQ(v.group, 10) << (id & 0xFFF);
  for (const char* name : common) {
    const kxSoundTable::Table& t = *Player(name);
    ASSERT_EQ(t.size(), set.size()) << name;
    for (const auto& [id, v] : set) {
      const kxSndVariation* e = kxSoundTable::FindEntry(&t, id);
      ASSERT_NE(e, nullptr) << name << " cue " << (id & 0xFFF);
      EXPECT_TRUE(e->chance == v.chance && e->next == v.next && e->group == v.group) << name << " cue " << (id & 0xFFF);
    }
  }

  // Named differences: (table, cue, chance, next cue or -1, group); chance -1
  // means the table has no entry there.
  struct Row {
    const char* name;
    int32_t cue;
    float chance;
    int32_t next;
    int32_t group;
  };
  const Row rows[] = {
      {"PL_1jix01", 40, 0, -1, 10},    {"PL_1jix01", 41, -1, 0, 0},     {"PL_2wez01", 40, 30, -1, 10},
      {"PL_3juq01", 40, 30, -1, 10},   {"PL_3xaw01", 40, 30, -1, 10},   {"PL_7yek01", 48, 20, 49, 10},
      {"PL_7yek01", 51, 50, 52, 10},   {"PL_7yek01", 52, -1, 0, 0},     {"PL_7joz01", 142, 17, 143, 10},
      {"PL_7joz01", 146, 50, 147, 10}, {"PL_0vuq01", 48, 17, 49, 11},   {"PL_0vuq01", 53, 100, -1, 11},
      {"PL_6wek02", 74, 50, 77, 10},   {"PL_5joq01", 39, 18, -1, 11},   {"PL_5joq01", 38, 15, 39, 10},
      {"PL_4quk01", 32, -1, 0, 0},     {"PL_4quk01", 34, -1, 0, 0},     {"PL_4xuv01", 127, 50, 128, 10},
      {"PL_4xuv01", 129, 50, 130, 10}, {"PL_8zek01", 76, 50, 77, 10},   {"PL_8zek01", 104, 50, 105, 10},
      {"PL_8zek01", 66, -1, 0, 0},     {"PL_8zek01", 78, -1, 0, 0},     {"PL_8zek01", 80, -1, 0, 0},
      {"PL_6wek01", 149, 50, 150, 11}, {"PL_6wek01", 184, 100, -1, 11}, {"PL_5zuj01", 154, 100, -1, 11},
      {"PL_5zuj01", 167, 50, 168, 11}, {"PL_5zuj01", 156, -1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " cue " + std::to_string(r.cue));
    const kxSndVariation* e = kxSoundTable::FindEntry(Player(r.name), Fighter(r.cue));
    if (r.chance < 0) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->chance, r.chance);
    EXPECT_EQ(e->next, r.next < 0 ? -1 : Fighter(r.next));
    EXPECT_EQ(e->group, r.group);
  }

  // Every table: next stays in the bank, chance 100 ends the chain, no chain
  // visits an id twice, and only one entry skips cues.
  int skips = 0;
  size_t total = 0;
  for (int32_t i = 0; i < kxSoundTable::kTableCount; ++i) {
    const kxSoundTable::Table& t = *table_->GetTable(i);
    total += t.size();
    for (const auto& [id, v] : t) {
      SCOPED_TRACE(std::string(kxSoundTable::GetTableName(i)) + " cue " + std::to_string(id & 0xFFF));
      EXPECT_TRUE(v.chance >= 0.0f && v.chance <= 100.0f && v.chance == static_cast<float>(static_cast<int>(v.chance)));
      if (v.chance == 100.0f) {
        EXPECT_EQ(v.next, -1);
      }
      if (v.next != -1) {
        EXPECT_EQ(v.next >> 12, id >> 12);
        if (v.next != id + 1) ++skips;
      }
      std::set<int32_t> visited{id};
      for (int32_t x = v.next; x != -1;) {
        ASSERT_TRUE(visited.insert(x).second) << "the chain visits " << (x & 0xFFF) << " twice";
        const kxSndVariation* e = kxSoundTable::FindEntry(&t, x);
        x = e != nullptr ? e->next : -1;
      }
    }
  }
  EXPECT_EQ(skips, 1);
  EXPECT_GT(total, 2900u);
}

}  // namespace
