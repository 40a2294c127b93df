#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpucommondata.h"
#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "cmn/xml/cmnxml.h"
#include "cpudatabuilder.h"
#include "zokxhash.h"

namespace {

using testsupport::CpuAttributes;

uint32_t Hash(const char* text) { return NameCrc32String(text); }

std::vector<std::string> StepUids(const kxCpuActionRow& row) {
  std::vector<std::string> uids;
  for (const kxCpuActionStep& step : row.steps) uids.emplace_back(step.uid.c_str());
  return uids;
}

class CpuDataReader : public ::testing::Test {
 protected:
  void SetUp() override {
    kxCpuActionNameTable::Get().Build();
    testsupport::BuildCpuActionDefs(
        {{{"uid", "ATKL"}, {"id", "ATK_L"}}, {{"uid", "AtkM"}, {"id", "ATK_M"}}, {{"uid", "Jump"}, {"id", "JMP"}}},
        &defs_);
  }
  void TearDown() override {
    cmnXml::Free(&root_);
    kxCpuCommonData::Get().Clear();
    kxCpuActionNameTable::Get().Clear();
  }

  // The one row a "Data" element with these attributes gives.
  const kxCpuActionRow& Row(const CpuAttributes& attributes) {
    testsupport::BuildCpuPattern({attributes}, defs_, &pattern_);
    return pattern_.rows.front();
  }

  // A root parsed from text; freed by the fixture.
  const cmnXmlElement* Parse(const std::string& xml) {
    kxCpuDataReader reader;
    EXPECT_EQ(
        reader.ParsePayload(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<uint32_t>(xml.size()), &root_),
        1);
    return root_;
  }

  kxCpuActionDefMap defs_;
  kxCpuPattern pattern_;
  cmnXmlElement* root_ = nullptr;
};

TEST_F(CpuDataReader, RowConversions) {
  struct Case {
    const char* name;
    CpuAttributes attributes;
    std::function<void(const kxCpuActionRow&)> check;
  };
  const Case cases[] = {
      {"defaults",
       {},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.rid, 0);
         EXPECT_EQ(r.position.hash, Hash("None"));
         EXPECT_EQ(r.opStatus.hash, Hash("None"));
         EXPECT_TRUE(r.conditions.empty());
         EXPECT_EQ(r.rate, 0);
         EXPECT_EQ(r.combo.hash, Hash("NONE"));
         EXPECT_TRUE(r.steps.empty());
         EXPECT_EQ(r.stiffCond.hash, Hash("0"));
         EXPECT_EQ(r.nextCond.hash, Hash("0"));
         EXPECT_EQ(r.nextRate, 100);
         EXPECT_EQ(r.next, 1);
       }},
      {"lower-case Act1 finds an upper-case uid",
       {{"Act1", "atkl"}},
       [](const kxCpuActionRow& r) {
         ASSERT_EQ(StepUids(r), std::vector<std::string>{"ATKL"});
         EXPECT_EQ(r.steps[0].def->id, 49);
         EXPECT_EQ(r.steps[0].delay, 0);
       }},
      {"Act2 \"0\" ends the steps",
       {{"Act1", "AtkL"}, {"Act2", "0"}, {"Act3", "Jump"}, {"Delay3", "4"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(StepUids(r), std::vector<std::string>{"ATKL"}); }},
      {"an undefined Act1 leaves Act2 with Delay2",
       {{"Act1", "Nowhere"}, {"Act2", "Jump"}, {"Delay2", "7"}, {"Act3", "AtkM"}, {"Delay3", "2"}},
       [](const kxCpuActionRow& r) {
         ASSERT_EQ(StepUids(r), (std::vector<std::string>{"JUMP", "ATKM"}));
         EXPECT_EQ(r.steps[0].delay, 7);
         EXPECT_EQ(r.steps[1].delay, 2);
       }},
      {"a missing DelayN is 0, a missing ActN ends the steps",
       {{"Act1", "AtkL"}, {"Act2", "AtkM"}, {"Act4", "Jump"}},
       [](const kxCpuActionRow& r) {
         ASSERT_EQ(StepUids(r), (std::vector<std::string>{"ATKL", "ATKM"}));
         EXPECT_EQ(r.steps[1].delay, 0);
       }},
      {"Combo \"0\" is NONE", {{"Combo", "0"}}, [](const kxCpuActionRow& r) { EXPECT_EQ(r.combo.hash, Hash("NONE")); }},
      {"Combo keeps its case",
       {{"Combo", "hit"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.combo.hash, Hash("hit"));
         EXPECT_STREQ(r.combo.name.c_str(), "hit");
       }},
      {"Position near is NEAR",
       {{"Position", "near"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(r.position.hash, Hash("NEAR")); }},
      {"Position Middle is MIDDLE",
       {{"Position", "Middle"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(r.position.hash, Hash("MIDDLE")); }},
      {"another Position is None",
       {{"Position", "CLOSE"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(r.position.hash, Hash("None")); }},
      {"OpStatus is upper-cased, so \"None\" becomes NONE",
       {{"OpStatus", "None"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(r.opStatus.hash, Hash("NONE")); }},
      {"StiffMin without StiffCond is 0",
       {{"StiffMin", "12"}, {"StiffMax", "30"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.stiffMin, 0);
         EXPECT_EQ(r.stiffMax, 0);
       }},
      {"StiffCond reads both limits",
       {{"StiffCond", "succeed"}, {"StiffMin", "12"}, {"StiffMax", "30"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.stiffCond.hash, Hash("SUCCEED"));
         EXPECT_EQ(r.stiffMin, 12);
         EXPECT_EQ(r.stiffMax, 30);
       }},
      {"NextRate 250 is 100",
       {{"NextCond", "hit"}, {"NextRate", "250"}, {"Next", "20"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.nextCond.hash, Hash("HIT"));
         EXPECT_EQ(r.nextRate, 100);
         EXPECT_EQ(r.next, 20);
       }},
      {"NextRate -3 is 0",
       {{"NextCond", "HIT"}, {"NextRate", "-3"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(r.nextRate, 0); }},
      {"NextRate 40 stays",
       {{"NextCond", "HIT"}, {"NextRate", "40"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(r.nextRate, 40); }},
      {"NextRate and Next without NextCond keep their defaults",
       {{"NextRate", "40"}, {"Next", "9"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.nextRate, 100);
         EXPECT_EQ(r.next, 1);
       }},
      {"Cond2 \"0\" keeps Cond1 and Cond3 in order",
       {{"Cond1", "hp_over50"}, {"Cond2", "0"}, {"Cond3", "CROUCH_ON"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.conditions, (zokxVector<uint32_t>{Hash("HP_OVER50"), Hash("CROUCH_ON")}));
       }},
      {"an empty Cond is skipped",
       {{"Cond1", ""}, {"Cond2", "A"}},
       [](const kxCpuActionRow& r) { EXPECT_EQ(r.conditions, zokxVector<uint32_t>{Hash("A")}); }},
      {"rid and Rate are read like atoi",
       {{"rid", " 12x"}, {"Rate", "3.9"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.rid, 12);
         EXPECT_EQ(r.rate, 3);
       }},
      {"numbers beyond 32 bits are clamped",
       {{"rid", "99999999999"}, {"Rate", "-99999999999"}},
       [](const kxCpuActionRow& r) {
         EXPECT_EQ(r.rid, INT_MAX);
         EXPECT_EQ(r.rate, INT_MIN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Row(c.attributes));
  }
}

TEST_F(CpuDataReader, ActionDefinitions) {
  kxCpuActionDefMap defs;
  testsupport::BuildCpuActionDefs(
      {
          {{"uid", "Full"},
           {"id", "SPM_03"},
           {"keepTime", "30"},
           {"quitTime", "45"},
           {"strength", "4"},
           {"level", "7"},
           {"crouch", "5"},
           {"direction", "BACK"},
           {"stand", "-1"},
           {"general1", "11"},
           {"general2", "-12"},
           {"general3", "13"},
           {"genStr1", "Left"},
           {"genStr2", "x y"}},
          {{"uid", "full"}, {"id", "NUT"}},                     // same key: the first stays
          {{"uid", "LowerId"}, {"id", "spm_03"}},               // ids are case-sensitive
          {{"uid", "PrefixedId"}, {"id", "PL_ACT_SPM_03"}},     // and written without the prefix
          {{"uid", "LowerDirection"}, {"direction", "front"}},  // directions are exact
          {{"uid", "Near"}, {"direction", "NEAR"}},
          {{"uid", ""}, {"id", "NUT"}},  // no uid: not stored
          {{"id", "NUT"}},
      },
      &defs);
  ASSERT_EQ(defs.size(), 5u);

  const kxCpuActionDef& full = defs.at(Hash("FULL"));
  EXPECT_STREQ(full.uid.c_str(), "FULL");
  EXPECT_EQ(full.id, 67 + 2);
  EXPECT_EQ(full.keepTime, 30);
  EXPECT_EQ(full.quitTime, 45);
  EXPECT_EQ(full.strength, 4);
  EXPECT_EQ(full.level, 7);
  EXPECT_EQ(full.crouch, 1);
  EXPECT_EQ(full.direction, kxCpuActionDef::kBack);
  EXPECT_EQ(full.stand, 1);
  EXPECT_EQ(full.general1, 11);
  EXPECT_EQ(full.general2, -12);
  EXPECT_EQ(full.general3, 13);
  EXPECT_STREQ(full.genStr1.c_str(), "Left");
  EXPECT_STREQ(full.genStr2.c_str(), "x y");

  EXPECT_EQ(defs.at(Hash("LOWERID")).id, 0);
  EXPECT_EQ(defs.at(Hash("PREFIXEDID")).id, 0);
  EXPECT_EQ(defs.at(Hash("LOWERDIRECTION")).direction, kxCpuActionDef::kNone);
  EXPECT_EQ(defs.at(Hash("NEAR")).direction, kxCpuActionDef::kNear);

  // A second read replaces the map; no "ActionDefine" leaves it empty.
  kxCpuDataReader reader;
  reader.ReadActionDefine(Parse("<CpuData><Other/></CpuData>"), &defs, nullptr);
  EXPECT_TRUE(defs.empty());
}

TEST_F(CpuDataReader, BaseParamConversions) {
  struct Case {
    const char* name;
    CpuAttributes attributes;
    std::function<void(const kxCpuBaseParam&)> check;
  };
  const Case cases[] = {
      {"defaults without attributes",
       {},
       [](const kxCpuBaseParam& p) {
         EXPECT_EQ(p.guardRate, 80);
         EXPECT_EQ(p.justGuardRate, 30);
         EXPECT_FLOAT_EQ(p.nearInterval, 100.0f);
         EXPECT_FLOAT_EQ(p.farInterval, 400.0f);
         EXPECT_EQ(p.recoverDown, 10);
         EXPECT_EQ(p.throwCounter, 0);
         EXPECT_TRUE(p.values.empty());
       }},
      {"an empty NearInterval keeps 100.0",
       {{"NearInterval", ""}, {"FarInterval", "650.5"}},
       [](const kxCpuBaseParam& p) {
         EXPECT_FLOAT_EQ(p.nearInterval, 100.0f);
         EXPECT_FLOAT_EQ(p.farInterval, 650.5f);
       }},
      {"GuardRate 55abc is 55", {{"GuardRate", "55abc"}}, [](const kxCpuBaseParam& p) { EXPECT_EQ(p.guardRate, 55); }},
      {"every known field, and the first of a repeated name",
       {{"GuardRate", "1"},
        {"JustGuardRate", "2"},
        {"NearInterval", "3.5"},
        {"FarInterval", "4e2"},
        {"RecoverDown", "5"},
        {"ThrowCounter", "6"},
        {"GuardRate", "99"}},
       [](const kxCpuBaseParam& p) {
         EXPECT_EQ(p.guardRate, 1);
         EXPECT_EQ(p.justGuardRate, 2);
         EXPECT_FLOAT_EQ(p.nearInterval, 3.5f);
         EXPECT_FLOAT_EQ(p.farInterval, 400.0f);
         EXPECT_EQ(p.recoverDown, 5);
         EXPECT_EQ(p.throwCounter, 6);
         EXPECT_STREQ(p.FindValue(Hash("GuardRate")).c_str(), "1");
       }},
      {"names are exact and every attribute is kept",
       {{"guardrate", "5"}, {"Style", "rush"}},
       [](const kxCpuBaseParam& p) {
         EXPECT_EQ(p.guardRate, 80);
         EXPECT_STREQ(p.FindValue(Hash("Style")).c_str(), "rush");
         EXPECT_STREQ(p.FindValue(Hash("guardrate")).c_str(), "5");
         EXPECT_STREQ(p.FindValue(Hash("Missing")).c_str(), "");
         ASSERT_EQ(p.values.size(), 2u);
         EXPECT_STREQ(p.values.at(Hash("Style")).name.name.c_str(), "Style");
       }},
      {"an interval beyond the float range is infinite",
       {{"FarInterval", "1e300"}},
       [](const kxCpuBaseParam& p) { EXPECT_TRUE(std::isinf(p.farInterval)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::CpuPatternData data{"DEFAULT", {}, c.attributes};
    kxCpuBaseParam param;
    param.guardRate = 7;  // Reset first
    kxCpuDataReader reader;
    reader.ReadBaseParam(Parse(testsupport::CpuPatternXml({data})), "DEFAULT", &param);
    c.check(param);
  }
}

TEST_F(CpuDataReader, PatternNamesMatchUpperCasedForRowsAndExactlyForBaseParam) {
  const CpuAttributes row = {{"rid", "1"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}};
  const std::string xml = testsupport::CpuPatternXml({
      {"Other", {row, row}, {{"GuardRate", "1"}}},
      {"VeryHard", {row}, {{"GuardRate", "2"}}},
      {"VERYHARD", {row, row, row}, {{"GuardRate", "3"}}},
  });
  const cmnXmlElement* root = Parse(xml);
  kxCpuDataReader reader;

  // Rows: the first pattern whose upper-cased name matches.
  kxCpuPattern pattern;
  reader.ReadActionTable(root, "VERYHARD", defs_, &pattern);
  EXPECT_EQ(pattern.rows.size(), 1u);
  EXPECT_EQ(pattern.table.CountKey(kxCpuActionTable::kBandNear, Hash("NEUTRAL")), 1u);
  reader.ReadActionTable(root, "VeryHard", defs_, &pattern);  // the file's own spelling never matches
  EXPECT_TRUE(pattern.rows.empty());
  EXPECT_EQ(pattern.table.CountKey(kxCpuActionTable::kBandNear, Hash("NEUTRAL")), 0u);

  // BaseParam: exact names only.
  kxCpuBaseParam param;
  reader.ReadBaseParam(root, "VERYHARD", &param);
  EXPECT_EQ(param.guardRate, 3);
  reader.ReadBaseParam(root, "VeryHard", &param);
  EXPECT_EQ(param.guardRate, 2);
  reader.ReadBaseParam(root, "HARD", &param);
  EXPECT_EQ(param.guardRate, 80);

  // A pattern without a name is skipped; one without BaseParam stops the search.
  const cmnXmlElement* other = Parse(
      "<CpuData><Pattern><ActionTable><Data Position=\"FAR\" OpStatus=\"A\"/></ActionTable></Pattern>"
      "<Pattern name=\"X\"/><Pattern name=\"X\"><BaseParam GuardRate=\"9\"/></Pattern></CpuData>");
  reader.ReadBaseParam(other, "X", &param);
  EXPECT_EQ(param.guardRate, 80);
  reader.ReadActionTable(other, "X", defs_, &pattern);
  EXPECT_TRUE(pattern.rows.empty());
}

TEST_F(CpuDataReader, PayloadWithoutTerminatorIsReadWithinItsSize) {
  // Exactly sized heap blocks: a read past the end is an AddressSanitizer
  // error.
  const std::string texts[] = {
      "<CpuData><ActionDefine><Action uid=\"A\" id=\"NUT\"/></ActionDefine></CpuData>",
      "<CpuData><ActionDefine><Action uid=\"A\" id=\"NU",  // cut inside a value: the part read so far
      "<CpuData",
  };
  const size_t expected[] = {1, 1, 0};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(texts[i]);
    std::vector<uint8_t> payload(texts[i].begin(), texts[i].end());
    kxCpuDataReader reader;
    cmnXmlElement* root = nullptr;
    reader.ParsePayload(payload.data(), static_cast<uint32_t>(payload.size()), &root);
    kxCpuActionDefMap defs;
    reader.ReadActionDefine(root, &defs, nullptr);
    EXPECT_EQ(defs.size(), expected[i]);
    cmnXml::Free(&root);
  }
  // Nothing to parse: no root.
  kxCpuDataReader reader;
  EXPECT_EQ(reader.ParsePayload(nullptr, 0, &root_), 0);
  EXPECT_EQ(reader.ParsePayload(reinterpret_cast<const uint8_t*>("plain"), 5, &root_), 0);
  EXPECT_EQ(root_, nullptr);
}

TEST(CpuDataPaths, FilesOfACharacter) {
  EXPECT_STREQ(kxCpuDataReader::CommonFilePath(), "data/cpu/cmn_cpu.tgbin");
  EXPECT_STREQ(kxCpuDataReader::CharaCommonFilePath("3vej").c_str(), "data/cpu/3vej_cpu_cmn.tgbin");
  EXPECT_STREQ(kxCpuDataReader::PatternFilePath("3vej", "HARD").c_str(), "data/cpu/3vej_cpu_p_HARD.tgbin");
}

}  // namespace
