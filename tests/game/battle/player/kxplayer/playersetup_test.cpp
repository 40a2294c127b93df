// The fighter's set-up from its data files: constant parameters and the
// named values, the model, the standing animation and Nut, the skill slot
// names, the skill rows of the parameter file and the named skills.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxskillmanager.h"
#include "characterdatabuilder.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "constparambuilder.h"
#include "motionparambuilder.h"
#include "skilldefinitionbuilder.h"
#include "skillslotbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

using namespace testsupport;

// A fighter that notes which costume parts set-up asked it for.
class CostumeFighter : public kxPlayer {
 public:
  void AttachCostumeParts(int32_t costume) override { costumes.push_back(costume); }
  std::vector<int32_t> costumes;
};

// Character data of three fighters: 1aaa with its own constants, a model,
// a standing animation and skill rows; 1bbb with nothing of its own; 1ccc
// without any data at all.
class PlayerSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterSpec a, b;
    a.id = 1;
    a.code = "1aaa";
    a.row.modelCodes = {"1aaa00", "1aaa01", "1aaa02"};
    a.row.guardGaugeMax = 120;
    b.id = 2;
    b.code = "1bbb";
    ASSERT_TRUE(chars_.Add(a).Add(b).Install());
    // The animation-name map the motion rows are placed by.
    anmIds_.AddAnimationNames();
    kxGame::Get().owned.anmIdTable = &anmIds_;
  }
  void TearDown() override { kxGame::Get().owned.anmIdTable = nullptr; }
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(sys_.Write(path, bytes));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr) << path;
  }
  void PutConstants() {
    Put("data/spc_param/0cmn01_constParam.tgbin", ConstParamBuilder("0cmn01_constParam")
                                                      .Add("BufferFrame_ATK", "4")
                                                      .Add("GravityRateActionCount", "2.9")
                                                      .Add("GrdPowRcvExtTargetRate", "0.75")
                                                      .Build());
    Put("data/spc_param/1aaa_constParam.tgbin", ConstParamBuilder("1aaa_constParam")
                                                    .Add("BufferFrame_ATK", "7")
                                                    .Add("GravityRateLActionCount", "-2.9")
                                                    .Add("GuardRecoverDelayCount", "12.5")
                                                    .Add("GrdPowRcvDmgRate", "0.25")
                                                    .Build());
  }
  // The fighter's parameter file: its standing row and, when given, its
  // skill rows.
  void PutParamFile(const std::vector<uint8_t>& skillRows, bool withRows = true) {
    TgbinWriter w;
    MotionParamBuilder motions("1aaaprm_mot");
    motions.AddRow({"PL_ANM_BAS_NUT", "1aaa00_nut"});
    w.AddBinaryChunk("1aaaprm_mot", motions.Payload());
    if (withRows) w.AddBinaryChunk("1aaaprm_sklslot", skillRows);
    Put("data/spc/1aaaprm.bin.tgbin", w.Write());
  }
  // The body of each model code and the motion file of the first.
  void PutModels(const std::vector<std::string>& models) {
    for (const std::string& model : models) {
      CharacterModelBuilder b(model);
      Put(b.BodyPath(), b.BodyFile());
    }
    Put("data/spc/1aaa00mot.tgbin", CharacterModelBuilder(models[0]).MotionFile({{"1aaa00_nut", 3000, true}}));
    files_.AddFile(1, "data/spc/1aaa00mot.tgbin", 0);
  }

  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  kxCharaFileSet files_;
  kxConstParamTable anmIds_;
};

TEST_F(PlayerSetup, NamedValuesComeFromTheFightersFileThenTheCommonFile) {
  PutConstants();
  struct Case {
    const char* what;
    int32_t chara;
    float bufferAtk, guardDamageRate, guardFrames, targetRate;
    int32_t gravity, gravityL;
  };
  const Case cases[] = {
      {"own file over the common file", 1, 7.0f, 0.25f, 12.0f, 0.75f, 2, -2},
      {"the common file alone", 2, 4.0f, 0.5f, 30.0f, 0.75f, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlayer fighter;
    fighter.SetupPlayer(c.chara, 0, 0, 0, nullptr, false);
    const kxPlayerTuning& t = fighter.GetTuning();
    EXPECT_EQ(t.bufferFrameAtk, c.bufferAtk);
    EXPECT_EQ(t.bufferFrameSpm, 0.0f) << "named by neither file";
    EXPECT_EQ(t.gravityRateActionCount, c.gravity) << "2.9 truncated";
    EXPECT_EQ(t.gravityRateLActionCount, c.gravityL) << "-2.9 truncated toward zero";
    EXPECT_EQ(fighter.GetGrdPowRcvDmgRate(), c.guardDamageRate);
    // The easy-beat rates were 1.0 before set-up; absent, they become 0.
    EXPECT_EQ(t.hhGaugeRateAttackerEasyBeat, 0.0f);
    const kxGuardPower& guard = fighter.GetGuardPowerRecord();
    EXPECT_EQ(guard.delayCount, c.guardFrames);
    EXPECT_EQ(guard.initialRate + guard.rateRange, c.targetRate);
    EXPECT_EQ(guard.startFraction, 0.5f) << "kept";
  }
}

TEST_F(PlayerSetup, WithoutAnyFileTheFighterStillSetsUpOnDefaults) {
  kxPlayer fighter;
  fighter.SetupPlayer(3, 1, 0, 0, nullptr, false);
  EXPECT_TRUE(fighter.IsSetUp());
  EXPECT_EQ(fighter.GetTuning().bufferFrameAtk, 0.0f);
  EXPECT_EQ(fighter.GetGrdPowRcvDmgRate(), 0.5f);
  EXPECT_EQ(fighter.GetGuardPower(), 1.0f) << "no parameter row: the guard power keeps its value";
  EXPECT_EQ(fighter.GetActionManager().GetCurrentId(), 1);
  EXPECT_NE(fighter.GetModel(), nullptr);
  EXPECT_NE(fighter.GetDamage(), nullptr);
  EXPECT_NE(fighter.GetMultiHitState(), nullptr);
  EXPECT_NE(fighter.GetRecoveryLife(), nullptr);
  EXPECT_NE(fighter.GetCombo(), nullptr);
}

TEST_F(PlayerSetup, TheFighterStandsInNutPlayingAnimation41WithItsCostume) {
  PutParamFile({});
  PutModels({"1aaa00", "1aaa02"});
  struct Case {
    const char* what;
    int32_t costume;
    std::vector<int32_t> parts;
  };
  const Case cases[] = {{"costume 0 adds no parts", 0, {}}, {"costume 2 adds its parts", 2, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CostumeFighter fighter;
    fighter.Setup(1, 0, c.costume, 3, &files_, false);
    EXPECT_TRUE(fighter.IsSetUp());
    EXPECT_EQ(fighter.GetActionManager().GetCurrentId(), 1);
    EXPECT_EQ(fighter.GetActionManager().GetOwner(), &fighter);
    ASSERT_NE(fighter.GetModel(), nullptr);
    EXPECT_NE(fighter.GetModel()->clump, nullptr);
    EXPECT_EQ(fighter.GetModel()->anmId, 41);
    EXPECT_STREQ(fighter.GetModel()->GetAnmName(), "1aaa00_nut");
    EXPECT_EQ(fighter.GetModel()->owner, &fighter);
    EXPECT_EQ(fighter.GetCostume(), c.costume);
    EXPECT_EQ(fighter.GetColour(), 3);
    EXPECT_EQ(fighter.GetGuardPower(), 120.0f);
    EXPECT_EQ(fighter.GetGuardPowerMax(), 120.0f);
    EXPECT_EQ(fighter.costumes, c.parts);
  }
}

TEST(SkillSlotNames, TheListPlacesEveryFightersSlots) {
  struct Case {
    const char* name;
    int32_t index;
  };
  const Case cases[] = {
      {"CMN_SLOT_000", 0},
      {"0VUQ_SLOT_01", 47},
      {"1KOQ_SLOT_01", 107},
      {"3JUQ_SLOT_30", 416},
      {"5ZUJ_SLOT_20", 686},
      {"CMN_SLOT_047", 687},
      {"5WIQ_SLOT_06", 692},
      {"5WIQ_SLOT_05", -1},
      {"5JOQ_SLOT_08", 714},
      {"5YUX_SLOT_25", 751},
      {"6QAW_SLOT_01", 972},
      {"5QUY_SLOT_01", 1172},
      {"CMN_SLOT_268", 1291},
      {"8ZEK_SLOT_30", 1321},
      {"8ZEK_SLOT_31", -1},
      {"1koq_slot_01", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(kxPlayer::FindNameIndex(c.name), c.index) << c.name;
  EXPECT_EQ(kxPlayer::FindNameIndex(nullptr), -1);
  // Every name is there once.
  for (int32_t i = 0; i < kxPlayerSkillTable::kSlotCount; ++i)
    ASSERT_EQ(kxPlayer::FindNameIndex(kxPlayerSkillTable::GetSlotName(i)), i) << i;
}

// The skill rows of the fighter's parameter file: whole records only, at
// most 49, up to an "END" record.
TEST_F(PlayerSetup, SkillRowsAreCopiedAsWholeRecordsUpToEndOr49) {
  auto rows = [](int32_t n) {
    std::vector<SkillSlotSpec> r;
    for (int32_t i = 0; i < n; ++i) r.push_back({"ROW_" + std::to_string(i), "f.tgbin", "S"});
    return r;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> payload;
    int32_t copied;
  };
  std::vector<uint8_t> twoAndHalf = SkillSlotPayload(rows(3));
  twoAndHalf.resize(twoAndHalf.size() - 64);
  std::vector<SkillSlotSpec> endSecond = rows(3);
  endSecond[1] = SkillSlotEnd();
  std::vector<SkillSlotSpec> endFirst = rows(2);
  endFirst[0] = SkillSlotEnd();
  const Case cases[] = {
      {"60 records fill 49 rows", SkillSlotPayload(rows(60)), 49},
      {"2 1/2 records without END copy 2", twoAndHalf, 2},
      {"END second", SkillSlotPayload(endSecond), 1},
      {"END first copies nothing", SkillSlotPayload(endFirst), 0},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    TgbinWriter w;
    w.AddBinaryChunk("1aaaprm_sklslot", c.payload);
    const std::string path = "data/spc/rows" + std::to_string(i) + ".tgbin";
    Put(path, w.Write());
    kxPlayer fighter;
    fighter.SetCharaId(1);
    // A row the copy does not reach keeps what it held.
    kxSkillSlotRecord* table = fighter.GetSkillSlots(0);
    for (int32_t r = 0; r < kxMotionSet::kSkillSlotCount; ++r) std::strcpy(table[r].slotName, "OLD");
    fighter.ReadSkillSlots(zokxTgbinDocManager::Get().GetDocument(path.c_str()));
    for (int32_t r = 0; r < kxMotionSet::kSkillSlotCount; ++r)
      EXPECT_EQ(std::string(table[r].slotName), r < c.copied ? "ROW_" + std::to_string(r) : "OLD") << r;
  }
  // A file that is not loaded, or without the chunk, changes nothing.
  kxPlayer fighter;
  fighter.SetCharaId(1);
  std::strcpy(fighter.GetSkillSlots(0)[0].slotName, "OLD");
  EXPECT_EQ(fighter.LoadSkillSlots(), 1);
  fighter.ReadSkillSlots(zokxTgbinDocManager::Get().GetDocument("data/spc/rows0.tgbin"));
  fighter.SetCharaId(2);
  fighter.ReadSkillSlots(zokxTgbinDocManager::Get().GetDocument("data/spc/rows0.tgbin"));
  EXPECT_STREQ(fighter.GetSkillSlots(0)[0].slotName, "ROW_0") << "the first call read 1aaa's chunk";
}

TEST_F(PlayerSetup, TextsOfARowEndWithinTheirFields) {
  // A slot name of 64 characters runs into the file field; it is read as
  // 64 characters, not as the name and the file together.
  const std::string full(64, 'A');
  Put("data/spc/full.tgbin", [&] {
    TgbinWriter w;
    w.AddBinaryChunk("1aaaprm_sklslot", SkillSlotPayload({{full, std::string(32, 'f'), std::string(33, 's')}}));
    return w.Write();
  }());
  kxPlayer fighter;
  fighter.SetCharaId(1);
  fighter.ReadSkillSlots(zokxTgbinDocManager::Get().GetDocument("data/spc/full.tgbin"));
  const kxSkillSlotRecord& row = fighter.GetSkillSlots(0)[0];
  EXPECT_EQ(std::string(row.slotName, strnlen(row.slotName, sizeof row.slotName)), full);
  EXPECT_EQ(strnlen(row.skillName, sizeof row.skillName), 33u);
}

// Named skills: set-up registers the rows whose slot name is known, whose
// file and skill name are given and whose skill name is not "END".
class NamedSkills : public PlayerSetup {
 protected:
  void SetUp() override {
    PlayerSetup::SetUp();
    ASSERT_TRUE(skills_.Initialize(kxSkillManager::kGameCapacity));
    kxGame::Get().owned.skillManager = &skills_;
    SkillFileBuilder file;
    file.Add("fire", SkillXml("FIREBALL").Text());
    file.Add("ice", SkillXml("ICEBALL").Text());
    Put("data/skill/1aaa_skill.tgbin", file.Build());
  }
  void TearDown() override {
    kxGame::Get().owned.skillManager = nullptr;
    PlayerSetup::TearDown();
  }
  kxSkillManager skills_;
};

TEST_F(NamedSkills, SetUpRegistersTheKnownSlotsOfTheRows) {
  PutParamFile(SkillSlotPayload({
      {"1KOQ_SLOT_01", "1aaa_skill.tgbin", "FIREBALL"},
      {"1KOQ_SLOT_02", "1aaa_skill.tgbin", "END"},      // a skill named END: skipped
      {"1KOQ_SLOT_03", "", "ICEBALL"},                  // no file
      {"NOT_A_SLOT", "1aaa_skill.tgbin", "ICEBALL"},    // no such slot name
      {"1KOQ_SLOT_04", "1aaa_skill.tgbin", "UNKNOWN"},  // the manager knows no such skill
      {"1KOQ_SLOT_05", "missing.tgbin", "ICEBALL"},     // the file is not loaded
      {"8ZEK_SLOT_30", "1aaa_skill.tgbin", "ICEBALL"},
  }));
  kxPlayer fighter;
  fighter.SetupPlayer(1, 0, 0, 0, nullptr, false);
  kxPlayerSkillTable& table = fighter.GetSkillTable();
  struct Case {
    int32_t index;
    int32_t id;  // -1: not registered
  };
  const Case cases[] = {{107, skills_.FindByName("FIREBALL")}, {108, -1}, {109, -1}, {110, -1}, {111, -1},
                        {1321, skills_.FindByName("ICEBALL")}, {-1, -1},  {1322, -1}};
  for (const Case& c : cases) EXPECT_EQ(kxPlayer::LookupNamedId(table, c.index), c.id) << c.index;
  EXPECT_NE(skills_.FindByName("FIREBALL"), -1);
  EXPECT_EQ(table.GetMap().size(), 2u);

  // Registering a slot again answers 2 and keeps the first id.
  EXPECT_EQ(kxPlayer::RegisterNamedSkill(table, 107, "data/skill/1aaa_skill.tgbin", "ICEBALL"), 2);
  EXPECT_EQ(kxPlayer::LookupNamedId(table, 107), skills_.FindByName("FIREBALL"));
  EXPECT_EQ(kxPlayer::RegisterNamedSkill(table, 112, "data/skill/missing.tgbin", "ICEBALL"), 1);
  EXPECT_EQ(kxPlayer::RegisterNamedSkill(table, 113, "data/skill/1aaa_skill.tgbin", "UNKNOWN"), 2);
  // Clearing empties the map and keeps the loaded files; releasing gives
  // the skills back to the manager.
  kxPlayer::ClearNamedSkills(table);
  EXPECT_EQ(kxPlayer::LookupNamedId(table, 107), -1);
  EXPECT_TRUE(table.IsSlotLoaded(107));
  const int32_t fire = skills_.FindByName("FIREBALL");
  const int32_t before = skills_.GetReferenceCount(fire);
  kxPlayer::ReleaseNamedSkills(table);
  EXPECT_FALSE(table.IsSlotLoaded(107));
  EXPECT_LT(skills_.GetReferenceCount(fire), before);
}

}  // namespace
