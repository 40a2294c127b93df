#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "stagebuilder.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxhash.h"

namespace {

using testsupport::StagePlacementDesc;
using testsupport::StageRecordDesc;

StageRecordDesc Record(const std::string& key, std::vector<std::string> files = {"data/stage/a.tgbin"}) {
  StageRecordDesc r;
  r.key = key;
  r.files = std::move(files);
  return r;
}

void Put64(std::vector<uint8_t>& b, size_t at, int64_t v) {
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(StageId, KeysMapToTheDatabaseIds) {
  struct Case {
    const char* key;
    uint32_t id;
    int32_t index;
  } const cases[] = {
      {"STAGE_1_YEKCASTLE", 0x23EF2730u, 0},     {"STAGE_2_MORVANTO", 0x9EB710D5u, 1}, {"STAGE_8_QIX", 0xAB6CCE1Du, 11},
      {"STAGE_3_ZEMBU_BRIDGE", 0x840099BEu, 12}, {"STAGE_7_TEMBY", 0xBBCED2F1u, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(kxStageKeyToId(c.key), c.id);
    EXPECT_EQ(kxStageIndexOfId(c.id), c.index);
    EXPECT_EQ(kxStageIdOfIndex(c.index), c.id);
  }
  // Other keys hash; an unknown id falls back to index 4.
  EXPECT_EQ(kxStageKeyToId("STAGE_9_NOWHERE"), NameCrc32String("STAGE_9_NOWHERE"));
  EXPECT_EQ(kxStageKeyToId(""), 0u);
  EXPECT_EQ(kxStageKeyToId(nullptr), 0u);
  EXPECT_EQ(kxStageIndexOfId(NameCrc32String("STAGE_9_NOWHERE")), 4);
  EXPECT_EQ(kxStageIndexOfId(NameCrc32String("STAGE_2_MORVANTO")), 4);
}

TEST(StageInfo, RecordFieldsAndEnvironmentBlock) {
  StageRecordDesc r = Record("STAGE_2_MORVANTO", {"data/stage/sd02a.tgbin", "data/stage/sd02a_b.tgbin"});
  StagePlacementDesc p;
  p.file = "data/stage/sd02a.tgbin";
  p.name = "sd02a_ground";
  p.coordFile = "data/stage/sd02a.tgbin";
  p.coordName = "dmy_ground";
  p.kind = 3, p.speed = 0.5f, p.option = 1, p.playMode = 1, p.waitMin = 30, p.waitMax = 90;
  r.placements = {p};
  r.colours[0] = 0x336699FFu;  // 51, 102, 153, 255
  r.colour7 = 0xFF000080u;
  r.direction[0] = 0.5f, r.direction[1] = -0.5f, r.direction[2] = -0.7f;
  r.directionFlag = 0;
  r.values1[0] = 0;  // the colour conversion switch
  const std::vector<uint8_t> payload = testsupport::BuildStageInfoPayload({r});
  kxStageInfoManager manager;
  manager.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  const kxStageInfo* info = manager.Find(0x9EB710D5u);
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->GetKey(), "STAGE_2_MORVANTO");
  ASSERT_EQ(info->GetFileCount(), 2);
  EXPECT_STREQ(info->GetFile(1), "data/stage/sd02a_b.tgbin");
  ASSERT_EQ(info->GetPlacementCount(), 1);
  const kxStagePlacement* placed = info->GetPlacement(0);
  EXPECT_STREQ(placed->name, "sd02a_ground");
  EXPECT_STREQ(placed->coordName, "dmy_ground");
  EXPECT_EQ(placed->kind, 3);
  EXPECT_FLOAT_EQ(placed->speed, 0.5f);
  EXPECT_EQ(placed->waitMax, 90);
  const kxStageEnvParam& env = info->GetEnvParam();
  // colour0 is the block's first colour, colour7 the one at byte 144.
  EXPECT_FLOAT_EQ(env.ambient[0], 0.2f);
  EXPECT_FLOAT_EQ(env.ambient[1], 0.4f);
  EXPECT_FLOAT_EQ(env.ambient[2], 0.6f);
  EXPECT_FLOAT_EQ(env.ambient[3], 1.0f);
  EXPECT_FLOAT_EQ(env.fogColor[0], 1.0f);
  EXPECT_FLOAT_EQ(env.fogColor[3], 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(env.lightDirection[1], -0.5f);
  EXPECT_EQ(env.shadowEnabled, 0);
  EXPECT_EQ(env.colorConvertEnabled, 0);
  EXPECT_EQ(env.fogMode, 1);
  EXPECT_EQ(env.softFocusEnabled, 1);
}

TEST(StageInfo, LookupsAndAccessorBounds) {
  StageRecordDesc first = Record("STAGE_4_ZEQ", {"data/stage/first.tgbin"});
  StageRecordDesc again = Record("STAGE_4_ZEQ", {"data/stage/second.tgbin"});
  first.placements.resize(2);
  const std::vector<uint8_t> payload = testsupport::BuildStageInfoPayload({first, again});
  kxStageInfoManager manager;
  manager.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  EXPECT_EQ(manager.GetCount(), 1);
  const kxStageInfo* info = manager.Find(kxStageKeyToId("STAGE_4_ZEQ"));
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->GetFile(0), "data/stage/first.tgbin");  // a twice-given key keeps the first
  EXPECT_EQ(info->GetFile(-1), nullptr);
  EXPECT_EQ(info->GetFile(info->GetFileCount()), nullptr);
  EXPECT_EQ(info->GetPlacement(-1), nullptr);
  EXPECT_EQ(info->GetPlacement(2), nullptr);
  EXPECT_NE(info->GetPlacement(1), nullptr);
  EXPECT_EQ(manager.Find(0), nullptr);
  manager.Clear();
  EXPECT_EQ(manager.Find(kxStageKeyToId("STAGE_4_ZEQ")), nullptr);
}

// Payloads whose counts or offsets do not fit: the loader keeps what lies
// inside and reads nothing outside (the sanitizers would catch a stray read).
TEST(StageInfo, DamagedPayloadsStayInsideTheirBytes) {
  const std::vector<uint8_t> good =
      testsupport::BuildStageInfoPayload({Record("STAGE_1_YEKCASTLE"), Record("STAGE_3_ZEMBU"), Record("STAGE_6_QW")});
  const size_t r0 = testsupport::StageInfoRecordAt(0);
  const size_t r1 = testsupport::StageInfoRecordAt(1);
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>&);
    int32_t records;    // records loaded
    const char* key0;   // first record's key ("" when read at its own field)
    int32_t files0;     // first record's file count
    const char* file0;  // its first file, when it has one
  };
  static size_t s0, s1;
  s0 = r0, s1 = r1;
  const Case cases[] = {
      {"intact", [](std::vector<uint8_t>&) {}, 3, "STAGE_1_YEKCASTLE", 1, "data/stage/a.tgbin"},
      // The strings and arrays lie after the records, so the kept record's
      // key and files are cut away too and read as empty.
      {"cut inside the second record keeps the first", [](std::vector<uint8_t>& b) { b.resize(s1 + 100); }, 1, "", 0,
       nullptr},
      {"record offset past the end loads nothing", [](std::vector<uint8_t>& b) { Put64(b, 8, 1 << 20); }, 0, nullptr, 0,
       nullptr},
      {"key offset 0 reads its own zero field: an empty key", [](std::vector<uint8_t>& b) { Put64(b, s0, 0); }, 3, "",
       1, nullptr},
      {"array offset 0: the entry is the array field itself, read once",
       [](std::vector<uint8_t>& b) { Put64(b, s0 + 16, 0); }, 3, "STAGE_1_YEKCASTLE", 1, ""},
      {"array outside stays empty", [](std::vector<uint8_t>& b) { Put64(b, s0 + 16, -static_cast<int64_t>(s0) - 64); },
       3, "STAGE_1_YEKCASTLE", 0, nullptr},
      {"array too long for the bytes stays empty", [](std::vector<uint8_t>& b) { Put32(b, s0 + 8, 0x10000000u); }, 3,
       "STAGE_1_YEKCASTLE", 0, nullptr},
      {"negative count gives no entries", [](std::vector<uint8_t>& b) { Put32(b, s0 + 8, 0xFFFFFFFFu); }, 3,
       "STAGE_1_YEKCASTLE", 0, nullptr},
      {"string without terminator stays empty",
       [](std::vector<uint8_t>& b) {
         Put64(b, s0, static_cast<int64_t>(b.size()) - 3 - static_cast<int64_t>(s0));
         b[b.size() - 3] = 'X', b[b.size() - 2] = 'Y', b[b.size() - 1] = 'Z';
       },
       3, "", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    // A copy of exactly the damaged size, so a read past it is caught.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    kxStageInfoManager manager;
    const bool whole = manager.LoadPayload(exact.data(), static_cast<int64_t>(exact.size()));
    EXPECT_EQ(manager.GetCount(), c.records);
    // Records lost to the damage make the load report it (for the file's
    // stderr line); damage inside a kept record does not.
    EXPECT_EQ(whole, c.records == 3);
    if (c.key0 == nullptr) continue;
    const kxStageInfo* info = manager.Find(kxStageKeyToId(c.key0));
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetKey(), c.key0);
    EXPECT_EQ(info->GetFileCount(), c.files0);
    if (c.file0 != nullptr) {
      EXPECT_STREQ(info->GetFile(0), c.file0);
    }
    EXPECT_EQ(std::memcmp(exact.data(), bytes.data(), bytes.size()), 0);  // the payload is not written
  }
}

TEST(StageInfo, LoadReadsTheLoadedStageFile) {
  testsupport::TgbinLoadSystem load;
  kxStageInfoManager manager;
  manager.Load();  // not loaded: the table stays empty
  EXPECT_EQ(manager.GetCount(), 0);
  ASSERT_TRUE(load.Write(kxStageInfo::kPath, testsupport::BuildStageInfoFile({Record("STAGE_5_TEBU")})));
  zokxTgbinDocManager::Get().RequestLoad(kxStageInfo::kPath);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxStageInfo::kPath), zokxTgbinLoadRecord::kLoaded);
  EXPECT_EQ(manager.GetGimmickDamageParam(), nullptr) << "no table before the stage file is read";
  manager.Load();
  EXPECT_NE(manager.Find(kxStageKeyToId("STAGE_5_TEBU")), nullptr);
  EXPECT_NE(manager.GetGimmickDamageParam(), nullptr) << "the stage table makes its gimmick damage table";
  manager.Clear();
  EXPECT_EQ(manager.GetCount(), 0);
  EXPECT_EQ(manager.GetGimmickDamageParam(), nullptr) << "and deletes it with its records";
}

}  // namespace

namespace {

// Every stage of the stage select stands on an arena of its own: the
// generated stage table gives each stage key its own container and light
// set, and no two arenas look alike (their pictures from the fighters'
// camera differ in most texels) nor share a material, backdrop and props.
// Where a theme is held does not change its props: a copy of a table theme
// seeds as the table's entry, and a theme outside the table (a fighter's own
// stage) seeds alike wherever its copies lie (the seed once came from the
// theme's address, so such a stage came out differently in every process).
TEST(StageInfo, AThemesPropSeedDoesNotDependOnWhereTheThemeIsHeld) {
  const std::vector<testsupport::ArenaTheme>& themes = testsupport::ArenaThemes();
  for (size_t i = 0; i < themes.size(); ++i) {
    SCOPED_TRACE(themes[i].stageKey);
    const testsupport::ArenaTheme copy = themes[i];
    EXPECT_EQ(testsupport::ArenaPropSeed(themes[i]), static_cast<uint32_t>(i) + 40u);
    EXPECT_EQ(testsupport::ArenaPropSeed(copy), testsupport::ArenaPropSeed(themes[i]));
  }
  testsupport::ArenaTheme own = themes.front();
  own.stageKey = "STAGE_OF_ITS_OWN";
  const auto held = std::make_unique<testsupport::ArenaTheme>(own);
  EXPECT_EQ(testsupport::ArenaPropSeed(*held), testsupport::ArenaPropSeed(own));
  EXPECT_NE(testsupport::ArenaPropSeed(own), testsupport::ArenaPropSeed(themes.front()));
  EXPECT_EQ(testsupport::ArenaContainerDesc(*held).propSeed, testsupport::ArenaContainerDesc(own).propSeed);
}

TEST(StageInfo, EveryStageOfTheTableHasAnArenaOfItsOwn) {
  testsupport::TgbinLoadSystem load;
  std::vector<std::string> containers;
  for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles()) {
    if (file.path.find("HIGH_SPEC") != std::string::npos) {
      ASSERT_TRUE(load.Write(kxStageInfo::kPath, file.bytes));
    }
    if (file.path.rfind("data/stage/arena", 0) == 0) containers.push_back(file.path);
  }
  zokxTgbinDocManager::Get().RequestLoad(kxStageInfo::kPath);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxStageInfo::kPath), zokxTgbinLoadRecord::kLoaded);
  kxStageInfoManager manager;
  manager.Load();
  struct Stage {
    std::string key, container;
    const kxStageEnvParam* env;
    std::vector<uint32_t> picture;
  };
  std::vector<Stage> stages;
  for (int32_t i = 0; i < kStageIndexCount; ++i) {
    const char* key = kxStageKeyOfIndex(i);
    SCOPED_TRACE(key);
    const kxStageInfo* info = manager.Find(kxStageIdOfIndex(i));
    ASSERT_NE(info, nullptr);
    ASSERT_GE(info->GetFileCount(), 1);
    const std::string container = info->GetFile(0);
    EXPECT_NE(std::find(containers.begin(), containers.end(), container), containers.end())
        << container << " is not a generated arena";
    // The floor, tree and grass all come from the stage's own container.
    for (int32_t p = 0; p < 3; ++p) EXPECT_EQ(container, info->GetPlacement(p)->file);
    EXPECT_EQ(container, testsupport::ArenaPathOfStage(key));
    stages.push_back(
        {key, container, &info->GetEnvParam(), testsupport::ArenaPicture(testsupport::ArenaThemeOfStage(key), 96, 54)});
  }
  EXPECT_EQ(containers.size(), stages.size()) << "one arena a stage";
  auto same = [](const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; };
  for (size_t a = 0; a < stages.size(); ++a)
    for (size_t b = a + 1; b < stages.size(); ++b) {
      SCOPED_TRACE(stages[a].key + " and " + stages[b].key);
      EXPECT_NE(stages[a].container, stages[b].container);
      const kxStageEnvParam &ea = *stages[a].env, &eb = *stages[b].env;
      EXPECT_FALSE(same(ea.ambient, eb.ambient) && same(ea.lightColor, eb.lightColor) &&
                   same(ea.lightDirection, eb.lightDirection))
          << "one light set";
      const testsupport::ArenaTheme &ta = testsupport::ArenaThemeOfStage(stages[a].key),
                                    &tb = testsupport::ArenaThemeOfStage(stages[b].key);
      EXPECT_FALSE(ta.material == tb.material && ta.backdrop == tb.backdrop && ta.props == tb.props)
          << "the same ground, backdrop and props";
      // Texels whose colours differ by more than 24 in some channel.
      size_t apart = 0;
      for (size_t t = 0; t < stages[a].picture.size(); ++t) {
        const uint32_t x = stages[a].picture[t], y = stages[b].picture[t];
        for (int shift : {24, 16, 8})
          if (std::abs(static_cast<int>((x >> shift) & 0xFF) - static_cast<int>((y >> shift) & 0xFF)) > 24) {
            ++apart;
            break;
          }
      }
      EXPECT_GT(apart, stages[a].picture.size() / 3) << "the pictures look alike";
    }
}

}  // namespace
