// The effect parameter table read from its file: records by id and class,
// the records the reader skips, the payload it leaves as it was, and the
// table after the file is let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/effect/kxeffect.h"
#include "battle/effect/kxeffectparam.h"
#include "animation/zokxchunkanm.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battleeffectbuilder.h"
#include "fightertablebuilder.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::EffectParamDesc;

const std::string kLongName(40, 'n');

std::vector<EffectParamDesc> Records() {
  return {
      {5, 1, "data/effect/ecmn.tgbin", "ecmn_rush_txt00"},    {22, 2, "data/effect/ecmn.tgbin", "ecmn_rush_loop00"},
      {23, 5, "data/effect/ecmn.tgbin", "ecmn_clash_hit00"},  {325, 3, "data/effect/last.tgbin", kLongName},
      {400, 1, "data/effect/ecmn.tgbin", "beyond_the_table"}, {-1, 1, "data/effect/ecmn.tgbin", "negative"},
      {30, 0, "data/effect/ecmn.tgbin", "class_0"},           {31, 6, "data/effect/ecmn.tgbin", "class_6"},
  };
}

TEST(EffectParamFile, RecordsByIdWithTheirClassesAndTextsInTheirFields) {
  const std::vector<uint8_t> payload = testsupport::BuildEffectParamPayload(Records());
  const std::vector<uint8_t> before = payload;
  kxEffectParam param;
  ASSERT_TRUE(param.LoadFromPayload(payload.data(), payload.size()));
  EXPECT_EQ(payload, before) << "the reader only reads the chunk";
  EXPECT_EQ(param.GetCount(), 8);

  struct Case {
    const char* name;
    int32_t id;
    int32_t classNumber;  // 0: no record
    const char* anm;
  } const cases[] = {
      {"class 1", 5, 1, "ecmn_rush_txt00"},   {"class 2", 22, 2, "ecmn_rush_loop00"},
      {"class 5", 23, 5, "ecmn_clash_hit00"}, {"class 0 is skipped", 30, 0, ""},
      {"class 6 is skipped", 31, 0, ""},      {"an id the file does not list", 6, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kxEffectParamRecord* r = param.GetEntry(c.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->classNumber, c.classNumber);
    EXPECT_STREQ(r->anmName.c_str(), c.anm);
    EXPECT_EQ(param.GetFactories()[c.id] != nullptr, c.classNumber != 0);
  }
  // A name that fills its field has no terminator: it is cut at 32 bytes.
  EXPECT_EQ(std::string(param.GetEntry(325)->anmName.c_str()), std::string(32, 'n'));
  EXPECT_STREQ(param.GetEntry(325)->path.c_str(), "data/effect/last.tgbin");
  EXPECT_EQ(param.GetEntry(400), nullptr) << "id 400 lies outside the table";
  EXPECT_EQ(param.GetFactories()[5], kxEffect::GetFactory(1));
  EXPECT_EQ(param.GetFactories()[23], kxEffect::GetFactory(5));
}

TEST(EffectParamFile, ACountBeyondThePayloadEndsTheList) {
  struct Case {
    const char* name;
    int32_t declared;
    size_t cut;  // bytes dropped from the end
    bool has23;
  } const cases[] = {
      {"as many as written", -1, 0, true},
      {"a count far beyond the records", 0x7fffffff, 0, true},
      {"the third record cut short", -1, testsupport::kEffectParamRecordSize * 5 + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> payload = testsupport::BuildEffectParamPayload(Records(), c.declared);
    payload.resize(payload.size() - c.cut);
    kxEffectParam param;
    ASSERT_TRUE(param.LoadFromPayload(payload.data(), payload.size()));
    EXPECT_EQ(param.GetEntry(5)->classNumber, 1);
    EXPECT_EQ(param.GetEntry(23)->classNumber != 0, c.has23);
  }
  kxEffectParam param;
  const uint8_t three[3] = {0, 0, 1};
  EXPECT_FALSE(param.LoadFromPayload(three, sizeof three)) << "no room for the count";
}

TEST(EffectParamFile, TheTableOutlivesItsFile) {
  testsupport::TgbinLoadSystem sys(1);
  kxEffectParam param;
  EXPECT_FALSE(param.RequestFile()) << "no file yet";
  EXPECT_FALSE(param.Load());
  const testsupport::GameDataFile file = testsupport::BuildEffectParamFile(Records());
  ASSERT_TRUE(sys.Write(file.path, file.bytes));
  ASSERT_TRUE(param.RequestFile());
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxEffectParam::kPath), 2u);
  EXPECT_TRUE(param.IsFileLoaded());
  ASSERT_TRUE(param.Load());
  param.ReleaseFile();
  zokxTgbinDocManager::Get().Update();
  EXPECT_STREQ(param.GetEntry(22)->anmName.c_str(), "ecmn_rush_loop00");
  EXPECT_STREQ(param.GetEntry(22)->path.c_str(), "data/effect/ecmn.tgbin");
  EXPECT_EQ(param.GetEntry(22)->classNumber, 2);
  param.Clear();
  EXPECT_EQ(param.GetEntry(22)->classNumber, 0);
  EXPECT_EQ(param.GetCount(), 0);
}

// The generated data: every look the damage-effect rows name has a row of
// the effect table whose animation is in the common effect file.
TEST(EffectParamFile, EveryDamageLookOfTheGeneratedTablesPlaysAnAnimationOfTheCommonFile) {
  testsupport::TgbinLoadSystem sys(1);
  for (const testsupport::GameDataFile& file : testsupport::BuildFighterTableFiles())
    ASSERT_TRUE(sys.Write(file.path, file.bytes)) << file.path;
  ASSERT_TRUE(sys.Write(testsupport::kCommonEffectPath, testsupport::BuildCommonEffectContainer()));
  kxEffectParam param;
  ASSERT_TRUE(param.RequestFile());
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxEffectParam::kPath), 2u);
  ASSERT_TRUE(param.Load());
  const zokxTgbinDocument* common = zokxTgbinDocManager::Get().LoadAndWait(testsupport::kCommonEffectPath, false);
  ASSERT_NE(common, nullptr);
  kxDamageEffect looks;
  ASSERT_EQ(looks.RequestLoad(), 1);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxDamageEffect::kPath), 2u);
  looks.Build();
  ASSERT_GT(looks.GetCount(), 0);
  for (int32_t i = 0; i < looks.GetCount(); ++i) {
    const int32_t look = looks.GetRow(i)->lookKind;
    SCOPED_TRACE(look);
    const kxEffectParamRecord* record = param.GetEntry(look);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->path.c_str(), testsupport::kCommonEffectPath);
    EXPECT_NE(common->FindChunk(&zokxChunkTypeAnm, record->anmName.c_str()), nullptr) << record->anmName.c_str();
  }
  looks.ReleaseDocument();
  param.ReleaseFile();
}

// The generated data: each of the fighters' common effects (their dust,
// the ground blows' dust, the fall and the landings) has a row of the
// effect table whose animation is in the common effect file.
TEST(EffectParamFile, EveryCommonEffectOfTheFightersPlaysAnAnimationOfTheCommonFile) {
  testsupport::TgbinLoadSystem sys(1);
  for (const testsupport::GameDataFile& file : testsupport::BuildFighterTableFiles())
    ASSERT_TRUE(sys.Write(file.path, file.bytes)) << file.path;
  ASSERT_TRUE(sys.Write(testsupport::kCommonEffectPath, testsupport::BuildCommonEffectContainer()));
  kxEffectParam param;
  ASSERT_TRUE(param.RequestFile());
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxEffectParam::kPath), 2u);
  ASSERT_TRUE(param.Load());
  const zokxTgbinDocument* common = zokxTgbinDocManager::Get().LoadAndWait(testsupport::kCommonEffectPath, false);
  ASSERT_NE(common, nullptr);
  for (int32_t index = 0; index < 7; ++index) {
    const int32_t id = kxPlayer::GetCommonEffectId(index);
    SCOPED_TRACE(testing::Message() << "common effect " << index << ", id " << id);
    ASSERT_NE(param.GetFactories()[id], nullptr);
    const kxEffectParamRecord* record = param.GetEntry(id);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->path.c_str(), testsupport::kCommonEffectPath);
    EXPECT_NE(common->FindChunk(&zokxChunkTypeAnm, record->anmName.c_str()), nullptr) << record->anmName.c_str();
  }
  param.ReleaseFile();
}

}  // namespace
