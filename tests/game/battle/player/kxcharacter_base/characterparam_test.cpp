#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "characterdatabuilder.h"
#include "characterfixture.h"
#include "cmn/kxgame.h"
#include "kxdebugprintf.h"
#include "motionparambuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::CharacterDataBuilder;
using testsupport::CharacterFixture;
using testsupport::MotionEventSpec;
using testsupport::MotionParamBuilder;
using testsupport::MotionRowSpec;
using testsupport::RecordingCharacter;
using testsupport::TgbinLoadSystem;

constexpr int32_t kNut = 41;  // "PL_ANM_BAS_NUT"
constexpr int32_t kSNut = 51;
constexpr int32_t kRNut = 61;

std::vector<std::string> g_messages;
void Collect(const char* message) { g_messages.emplace_back(message); }

class CharacterParams : public ::testing::Test {
 protected:
  void SetUp() override {
    anmIds.AddAnimationNames();
    kxGame::Get().owned.anmIdTable = &anmIds;
    g_messages.clear();
    kxSetDebugPrintfSink(&Collect);
  }
  void TearDown() override {
    kxSetDebugPrintfSink(nullptr);
    kxGame::Get().owned.anmIdTable = nullptr;
  }
  const zokxTgbinDocument* Put(const std::string& path, const MotionParamBuilder& builder) {
    EXPECT_TRUE(sys.Write(path, builder.Build()));
    return zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false);
  }
  static std::string Motion(const kxMotionRow& row) { return std::string(row.motionName, strnlen(row.motionName, 32)); }

  TgbinLoadSystem sys;
  kxConstParamTable anmIds;
  CharacterFixture fixture;
};

TEST_F(CharacterParams, PlacesRowsByAnimationNameAndReportsOtherVersions) {
  MotionParamBuilder b("t_mot");
  b.Version(1000)
      .AddRow({"PL_ANM_NONE", "none_mot", 4})
      .AddRow({"PL_ANM_BAS_NUT", "first"})
      .AddRow({"PL_ANM_BAS_NUT", "second", 6, 1, 3, 9})
      .AddRow({"PL_ANM_BAS_S_NUT", "DUMMY"})
      .AddRow({"PL_ANM_BAS_R_NUT", "dummy"})
      .AddRow({"PL_ANM_NO_SUCH_ID", "lost"})
      .AddRow({"pl_anm_bas_s_nut", "wrong case"})
      .AddRow({"PL_ANM_SNAILS_NUT", "EMPTY"});
  const zokxTgbinDocument* doc = Put("data/t.tgbin", b);
  ASSERT_NE(doc, nullptr);
  RecordingCharacter* c = fixture.Make();
  c->LoadMotionSet(doc, "t_mot", 2);

  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_NE(g_messages[0].find("(t_mot)"), std::string::npos);
  EXPECT_NE(g_messages[0].find("Version=1001, "), std::string::npos);
  EXPECT_NE(g_messages[0].find("Version=1000\n"), std::string::npos);

  const kxMotionSet& set = c->GetMotionSet(2);
  ASSERT_EQ(set.rowCount, 672);
  struct Slot {
    int32_t id;
    const char* motion;  // "" unfilled
  };
  const Slot slots[] = {{0, "none_mot"}, {kNut, "second"}, {kSNut, ""}, {kRNut, "dummy"}, {662, ""}, {671, ""}};
  for (const Slot& s : slots) EXPECT_EQ(Motion(set.rows[s.id]), s.motion) << s.id;
  EXPECT_EQ(set.rows[0].blend, 4);
  EXPECT_EQ(set.rows[kNut].blend, 6);
  EXPECT_EQ(set.rows[kNut].hold, 1);
  EXPECT_EQ(set.rows[kNut].loopStart, 3);
  EXPECT_EQ(set.rows[kNut].loopEnd, 9);
  // An unfilled row: loop words -1, no events.
  EXPECT_EQ(set.rows[kSNut].loopStart, -1);
  EXPECT_EQ(set.rows[kSNut].loopEnd, -1);
  EXPECT_EQ(set.rows[kSNut].events, nullptr);
  EXPECT_EQ(set.rows[kSNut].eventCount, 0);
  // Sets 0 and 1 are untouched; indexes past 2 do nothing.
  EXPECT_EQ(c->GetMotionSet(0).rows, nullptr);
  c->LoadMotionSet(doc, "t_mot", 3);
  EXPECT_EQ(Motion(c->GetMotionSet(2).rows[kNut]), "second");
}

TEST_F(CharacterParams, EventsAndDamageRecordsAreReadInSequence) {
  MotionEventSpec off;
  off.kind = 33;  // attack shape off: no damage record
  off.frame = 7;
  auto hit = [](const char* name, int16_t stored) {
    MotionEventSpec e;
    e.kind = 32;
    e.frame = 10;
    e.requiredBits = 3;
    e.damageName = name;
    e.storedDamageIndex = stored;
    e.word108 = 150;
    e.word112 = -20;
    e.word116 = 0x3F800000;  // the bits of 1.0f
    e.lookId = 77;
    return e;
  };
  MotionRowSpec first{"PL_ANM_BAS_NUT", "nut"};
  first.events = {off, hit("", 7)};
  MotionRowSpec second{"PL_ANM_BAS_S_NUT", "s_nut"};
  second.events = {hit("SKL_ATK", 7), hit("SPSKILL_END_X", 7), hit("SKL_ATKno_such", 7), hit("no_such", 7)};
  MotionParamBuilder b("e_mot");
  b.AddRow(first).AddRow(second).AddRow({"PL_ANM_BAS_R_NUT", "after"});
  // 156 + 200 + 696 bytes for the first row, so the later rows start where
  // the reader expects them.
  EXPECT_EQ(b.Payload().size(), 40u + (156 + 200 + 696) + (156 + 4 * 696) + 156);
  const zokxTgbinDocument* doc = Put("data/e.tgbin", b);
  ASSERT_NE(doc, nullptr);

  kxMotionRow* rows = nullptr;
  int32_t count = 0;
  ASSERT_TRUE(kxCharacterBase::LoadParamChunk(doc, "e_mot", &rows, &count));
  ASSERT_EQ(count, 3);
  EXPECT_TRUE(g_messages.empty());
  EXPECT_EQ(Motion(rows[2]), "after");
  ASSERT_EQ(rows[0].eventCount, 2);
  EXPECT_EQ(rows[0].events[0].kind, 33);
  EXPECT_EQ(rows[0].events[0].frame, 7);
  EXPECT_EQ(rows[0].events[0].damage, nullptr);  // the file's reserved word is not kept
  const kxDamageSpec* d = rows[0].events[1].damage;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(rows[0].events[1].requiredFlags, 3u);
  EXPECT_EQ(d->damageId, 7);  // an empty name keeps the stored index
  EXPECT_EQ(d->damage, 150.0f);
  EXPECT_EQ(d->subDamage, -20.0f);
  EXPECT_EQ(d->lowerLimit, 1.0f);
  EXPECT_EQ(d->damageLookId, 77);
  // Without a damage table every name resolves to -1, whatever was stored.
  ASSERT_EQ(rows[1].eventCount, 4);
  for (int32_t e = 0; e < 4; ++e) EXPECT_EQ(rows[1].events[e].damage->damageId, -1) << e;

  // Placing deep-copies events and records: the table outlives the rows.
  RecordingCharacter* c = fixture.Make();
  c->LoadMotionSet(doc, "e_mot", 0);
  kxCharacterBase::FreeMotionRows(rows, count);
  const kxMotionRow& placed = c->GetMotionSet(0).rows[kNut];
  ASSERT_EQ(placed.eventCount, 2);
  ASSERT_NE(placed.events[1].damage, nullptr);
  EXPECT_EQ(placed.events[1].damage->damage, 150.0f);
}

TEST_F(CharacterParams, ChunksRunningPastTheirEndPlaceNothing) {
  MotionEventSpec hit;
  hit.kind = 32;
  MotionRowSpec row{"PL_ANM_BAS_NUT", "nut"};
  row.events = {hit};
  MotionRowSpec lying = row;
  lying.declaredEventCount = 1000000;
  struct Case {
    const char* what;
    MotionParamBuilder builder;
  };
  const Case cases[] = {
      {"damage record cut", MotionParamBuilder("c_mot").AddRow(row).Truncate(1)},
      {"event cut", MotionParamBuilder("c_mot").AddRow(row).Truncate(497)},
      {"row cut", MotionParamBuilder("c_mot").AddRow({"PL_ANM_BAS_NUT", "nut"}).Truncate(1)},
      {"header cut", MotionParamBuilder("c_mot").Truncate(1)},
      {"row count too large", MotionParamBuilder("c_mot").AddRow({"PL_ANM_BAS_NUT", "nut"}).DeclaredRowCount(2)},
      {"huge row count", MotionParamBuilder("c_mot").DeclaredRowCount(0x7FFFFFFF)},
      {"huge event count", MotionParamBuilder("c_mot").AddRow(lying)},
  };
  int32_t n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const zokxTgbinDocument* doc = Put("data/c" + std::to_string(n++) + ".tgbin", k.builder);
    ASSERT_NE(doc, nullptr);
    kxMotionRow* rows = reinterpret_cast<kxMotionRow*>(this);
    int32_t count = -5;
    EXPECT_FALSE(kxCharacterBase::LoadParamChunk(doc, "c_mot", &rows, &count));
    EXPECT_EQ(rows, reinterpret_cast<kxMotionRow*>(this));  // outputs untouched
    EXPECT_EQ(count, -5);
    RecordingCharacter* c = fixture.Make();
    c->LoadMotionSet(doc, "c_mot", 0);
    ASSERT_EQ(c->GetMotionSet(0).rowCount, 672);
    EXPECT_EQ(Motion(c->GetMotionSet(0).rows[kNut]), "");
  }
  // No document, no chunk.
  kxMotionRow* rows = nullptr;
  int32_t count = 0;
  EXPECT_FALSE(kxCharacterBase::LoadParamChunk(nullptr, "c_mot", &rows, &count));
}

class CodedCharacter : public RecordingCharacter {
 public:
  using RecordingCharacter::RecordingCharacter;
  const char* GetCharaCode() const override { return "1abc01"; }
};

TEST_F(CharacterParams, CommonSetUpOverlayAndCodeMotions) {
  testsupport::CharacterSpec spec;
  spec.id = 1;
  spec.code = "1abc01";
  spec.row.modelCodes = {"1abc01"};
  CharacterDataBuilder data(sys);
  data.Add(spec);
  ASSERT_TRUE(data.Install());

  Put("data/spc/1abc01prm.bin.tgbin", MotionParamBuilder("1abc01prm_mot")
                                          .AddRow({"PL_ANM_BAS_NUT", "own_nut"})
                                          .AddRow({"PL_ANM_BAS_S_NUT", "own_s_nut"}));
  Put("data/spc/Xcmn01prm.bin.tgbin", MotionParamBuilder("Xcmn01prm_mot")
                                          .AddRow({"PL_ANM_BAS_NUT", "<code>_cmn_nut"})
                                          .AddRow({"PL_ANM_BAS_R_NUT", "<code>_r_nut", 5})
                                          .AddRow({"PL_ANM_NONE", "cmn_plain"})
                                          .AddRow({"PL_ANM_SNAILS_NUT", "<code>abcdefghijklmnopqrstuvwxyz"}));
  CodedCharacter* c = kxNew<CodedCharacter>(fixture.Manager());
  fixture.Manager().AddCharacter(c);
  c->SetCharaId(1);
  ASSERT_TRUE(c->LoadCommonParams());
  EXPECT_EQ(Motion(c->GetMotionSet(0).rows[kNut]), "own_nut");
  EXPECT_EQ(Motion(c->GetMotionSet(1).rows[kNut]), "<code>_cmn_nut");

  // The overlay file places its rows over set 0 once loaded.
  Put("data/spc/1abc01prm_gha.bin.tgbin",
      MotionParamBuilder("1abc01prm_gha").AddRow({"PL_ANM_BAS_S_NUT", "gha_s_nut"}));
  ASSERT_TRUE(c->LoadCommonParams());
  EXPECT_EQ(Motion(c->GetMotionSet(0).rows[kNut]), "own_nut");
  EXPECT_EQ(Motion(c->GetMotionSet(0).rows[kSNut]), "gha_s_nut");

  c->ResolveCodeMotions(0);
  const kxMotionRow* own = c->GetMotionSet(0).rows;
  EXPECT_EQ(Motion(own[kNut]), "own_nut");        // a named row is kept
  EXPECT_EQ(Motion(own[kRNut]), "1abc01_r_nut");  // filled from the common row
  EXPECT_EQ(own[kRNut].blend, 5);
  EXPECT_EQ(Motion(own[0]), "");  // no placeholder: not copied
  // A common name filling all 32 bytes is read as 31 characters, and the
  // substituted name keeps to the 31 the field holds.
  EXPECT_EQ(Motion(own[662]), "1abc01abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(own[662].motionName[31], '\0');
}

TEST_F(CharacterParams, CodeMotionsNeedAModelCode) {
  Put("data/spc/Xcmn01prm.bin.tgbin", MotionParamBuilder("Xcmn01prm_mot").AddRow({"PL_ANM_BAS_R_NUT", "<code>_r_nut"}));
  RecordingCharacter* c = fixture.Make();
  c->LoadCommonParams();
  c->ResolveCodeMotions(0);
  EXPECT_EQ(Motion(c->GetMotionSet(0).rows[kRNut]), "");
}

}  // namespace
