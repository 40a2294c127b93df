#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/damageparam/kxdamageparam.h"
#include "fightertablebuilder.h"
#include "cmn/kxgame.h"
#include "tgbinloadsystem.h"

namespace {

using namespace testsupport;

DamageGroupSpec Group(std::vector<std::string> names, int32_t declaredCount = -1) {
  DamageGroupSpec group;
  for (const std::string& name : names) {
    DamageRowSpec row;
    row.name = name;
    row.stopFrames = static_cast<int32_t>(name.size());
    group.rows.push_back(row);
  }
  group.declaredCount = declaredCount;
  return group;
}

TEST(DamageParam, GroupsRowsAndMends) {
  Bytes running = DamageParamPayload({Group({"A", "B"}), Group({"C", "D"}, 3)}, false);
  Bytes cutRow = DamageParamPayload({Group({"A", "B"})});
  cutRow.resize(4 + 204 + 100);
  std::vector<DamageGroupSpec> many;
  for (int g = 0; g < 130; ++g) many.push_back(Group({"G" + std::to_string(g)}));
  struct Case {
    const char* what;
    Bytes payload;
    int32_t count;
  };
  const Case cases[] = {
      {"two groups, then 0", DamageParamPayload({Group({"A", "B"}), Group({"C"})}), 3},
      {"first count 0", DamageParamPayload({Group({"A"}, 0), Group({"B"})}), 0},
      {"a negative count ends the list after earlier groups",
       DamageParamPayload({Group({"A", "B"}), Group({"C"}, -4), Group({"D"})}), 2},
      {"130 groups use 128", DamageParamPayload(many), 128},
      {"the payload ends between groups", DamageParamPayload({Group({"A"})}, false), 1},
      {"a group runs past the end", running, 0},
      {"the last row is cut short", cutRow, 0},
      {"32767 rows", DamageParamPayloadOfRows(32767, 300), 32767},
      {"32768 rows", DamageParamPayloadOfRows(32768, 300), 0},
      {"no payload", Bytes{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxDamageParam table;
    table.BuildFromPayload(c.payload.data(), c.payload.size());
    EXPECT_EQ(table.GetCount(), c.count);
    EXPECT_EQ(table.GetRow(-1), nullptr);
    EXPECT_EQ(table.GetRow(c.count), nullptr);
    if (c.count > 0) {
      EXPECT_NE(table.GetRow(c.count - 1), nullptr);
    }
  }
}

TEST(DamageParam, RowFieldsNamesAndAccessors) {
  DamageRowSpec full;
  full.name = std::string(64, 'N');  // fills its field
  full.reactionSpeedXY = 1.5f;
  full.reactionSpeedZ = -2.0f;
  full.stopFrames = 8;
  full.reactionKind = 19;
  full.paramA = 2;
  full.paramB = 3;
  full.reactionText = std::string(32, 'T');
  full.reactionFrames = 15;
  DamageGroupSpec first = Group({"DAMAGE_ID_NONE", "DAMAGE_ID_SMALL_UC"});
  first.rows.push_back(full);
  const Bytes payload = DamageParamPayload({first, Group({"DAMAGE_ID_SMALL_UC", "LAST"})});
  kxDamageParam table;
  table.BuildFromPayload(payload.data(), payload.size());
  ASSERT_EQ(table.GetCount(), 5);

  kxGame::Get().owned.damageParam = &table;
  EXPECT_EQ(GetDamageParamIndex("DAMAGE_ID_NONE"), 0);
  EXPECT_EQ(GetDamageParamIndex("DAMAGE_ID_SMALL_UC"), 1);  // the first row of the name
  EXPECT_EQ(GetDamageParamIndex(std::string(64, 'N').c_str()), 2);
  EXPECT_EQ(GetDamageParamIndex("UNKNOWN"), -1);
  EXPECT_EQ(GetDamageParam(3)->stopFrames, 18);  // the later twin stays reachable by number
  EXPECT_EQ(GetDamageParam(4), table.GetRow(4));
  EXPECT_EQ(GetDamageParam(5), nullptr);
  EXPECT_EQ(GetDamageParam(-1), nullptr);
  const kxDamageParamRow* row = GetDamageParam(2);
  EXPECT_EQ(row->reactionSpeedXY, 1.5f);
  EXPECT_EQ(row->reactionSpeedZ, -2.0f);
  EXPECT_EQ(row->reactionKind, 19);
  EXPECT_EQ(row->paramA, 2);
  EXPECT_EQ(row->paramB, 3);
  EXPECT_EQ(row->reactionFrames, 15);
  EXPECT_EQ(std::string(row->reactionText), std::string(31, 'T'));
  kxGame::Get().owned.damageParam = nullptr;
  EXPECT_EQ(GetDamageParamIndex("DAMAGE_ID_NONE"), -1);
  EXPECT_EQ(GetDamageParam(0), nullptr);
}

TEST(DamageEffect, RowsInsideThePayloadOnly) {
  const std::vector<DamageEffectSpec> rows = {{1, -1}, {2, 0}, {3, 1}};
  Bytes cut = DamageEffectPayload(rows);
  cut.resize(cut.size() - 1);
  struct Case {
    const char* what;
    Bytes payload;
    int32_t count;
  };
  const Case cases[] = {
      {"three rows", DamageEffectPayload(rows), 3},
      {"count above the rows", DamageEffectPayload(rows, 1 << 28), 3},
      {"last row cut short", cut, 2},
      {"negative count", DamageEffectPayload(rows, -3), 0},
      {"no payload", Bytes{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxDamageEffect table;
    table.BuildFromPayload(c.payload.data(), c.payload.size());
    EXPECT_EQ(table.GetCount(), c.count);
    kxGame::Get().owned.damageEffect = &table;
    EXPECT_EQ(GetDamageEffect(c.count), nullptr);
    EXPECT_EQ(GetDamageEffect(-1), nullptr);
    if (c.count > 0) {
      EXPECT_EQ(GetDamageEffect(0)->lookKind, 1);
      EXPECT_EQ(GetDamageEffect(c.count - 1)->hitSoundIndex, c.count - 2);
      EXPECT_EQ(GetDamageEffect(0)->carried0, 1000);
    }
    kxGame::Get().owned.damageEffect = nullptr;
  }
  EXPECT_EQ(GetDamageEffect(0), nullptr);
}

TEST(DamageTables, FilesMissingFailedAndDuplicated) {
  TgbinLoadSystem sys;
  {
    kxDamageParam params;
    kxDamageEffect effects;
    EXPECT_EQ(params.RequestLoad(), 0);
    EXPECT_EQ(effects.RequestLoad(), 0);
    EXPECT_TRUE(params.IsLoaded());
    params.Build();
    EXPECT_EQ(params.GetCount(), 0);
  }
  // Of two "damageprm" chunks the first is the table.
  ASSERT_TRUE(
      sys.Write(kxDamageParam::kPath, TableContainer({{"other", DamageParamPayload({Group({"X", "Y", "Z"})})},
                                                      {"damageprm", DamageParamPayload({Group({"A"})})},
                                                      {"damageprm", DamageParamPayload({Group({"B", "C"})})}})));
  // Not a container: the load fails, which counts as arrived.
  ASSERT_TRUE(sys.Write(kxDamageEffect::kPath, Bytes(40, 0xEE)));
  kxDamageParam params;
  kxDamageEffect effects;
  ASSERT_EQ(params.RequestLoad(), 1);
  ASSERT_EQ(effects.RequestLoad(), 1);
  EXPECT_EQ(TgbinLoadSystem::WaitDone(kxDamageParam::kPath), 2u);
  EXPECT_NE(TgbinLoadSystem::WaitDone(kxDamageEffect::kPath), 99u);
  EXPECT_TRUE(params.IsLoaded());
  EXPECT_TRUE(effects.IsLoaded());
  params.Build();
  params.ReleaseDocument();
  effects.Build();
  effects.ReleaseDocument();
  EXPECT_EQ(params.GetCount(), 1);
  EXPECT_STREQ(params.GetRowName(0), "A");
  EXPECT_EQ(effects.GetCount(), 0);
  params.Clear();
  EXPECT_EQ(params.GetCount(), 0);
  EXPECT_EQ(params.FindIndex("A"), -1);
}

}  // namespace
