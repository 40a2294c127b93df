// The special-move data reader: the id, animation and effect notations, the
// trigger and condition translations of the commands, the entry lists a
// file gives, and what a damaged or missing file gives.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_groupset.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "characterdatabuilder.h"
#include "fightertablebuilder.h"
#include "cmn/xml/cmnxmlattribute.h"
#include "cmn/xml/cmnxmlelement.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

using namespace testsupport;

const char* TypeOf(const cmnXmlElement* element) {
  const cmnXmlAttribute* a = element != nullptr ? element->FindAttribute("type") : nullptr;
  return a != nullptr ? a->value : "";
}

TEST(SpmDataNotation, IdsOfTheFamilies) {
  struct Case {
    const char* number;
    const char* kind;
    int32_t id;
  };
  const Case cases[] = {
      {"1", "spm", 67}, {"45", "spm", 111}, {"46", "spm", 0}, {"0", "spm", 0}, {"1", "nmm", 52}, {"15", "nmm", 66},
      {"16", "nmm", 0}, {"10", "hha", 123}, {"11", "hha", 0}, {"3", "SPM", 0}, {"3", "", 0},     {"x", "spm", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kxSpmData::ParseSpmIdPair(c.number, c.kind), c.id) << c.number << c.kind;
  EXPECT_EQ(kxSpmData::ParseSpmIdPair(nullptr, "spm"), 0);

  struct Text {
    const char* text;
    int32_t action, nmm, spmNumber;
  };
  const Text texts[] = {
      {"3", 69, 54, 69},    {"45", 111, 0, 111}, {"3_nmm", 54, 54, 69}, {"2_hha", 115, 53, 68},   {"3_spm", 69, 54, 69},
      {"3_xyz", 0, 54, 69}, {"0", 0, 0, 0},      {"abc", 0, 0, 0},      {"-2147483648", 0, 0, 0},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(kxSpmData::ParseSpmActionId(t.text), t.action);
    EXPECT_EQ(kxSpmData::ParseNmmActionId(t.text), t.nmm);
    EXPECT_EQ(kxSpmData::ParseSpmNumberActionId(t.text), t.spmNumber);
  }
}

TEST(SpmDataNotation, AnimationsEffectsAndBooleans) {
  struct Case {
    const char* text;
    int32_t id;
  };
  const Case animations[] = {
      {"HA_2_0", 483},        // main motion of super attack 2
      {"HA_2_3", 486},        // its third sub-motion
      {"HA_1", 477},          // a short number after the prefix
      {"HA_10", 486},         //
      {"SP_1", 463},          // PL_ANM_BAS_SPECIAL_01
      {"NM_1", 293},          // not "M_": the longer prefix is tried first
      {"M_1", 383},           //
      {"R_1", 343},           //
      {"S_1", 423},           //
      {"1", 303},             // PL_ANM_SPA_01
      {"0", 0},               //
      {"SP_0", 0},            // the number part must be positive
      {"SP_", 0},             // a prefix alone counts as no prefix: a plain number 0
      {"-4", 0},              //
      {"400", 0},             // beyond the animation table
      {"HA_999999999_9", 0},  // no overflow, outside the table
      {"", 0},
  };
  for (const Case& c : animations) EXPECT_EQ(kxSpmData::ParseSpmAnimationId(c.text), c.id) << c.text;

  const Case effects[] = {{"1", 0}, {"3", 2}, {"0", 5}, {"x", 5}, {"-2", -3}};
  for (const Case& c : effects) EXPECT_EQ(kxSpmData::ParseSpmEffectIndex(c.text), c.id) << c.text;

  EXPECT_EQ(kxSpmData::ParseSpmBool("true"), 1);
  for (const char* text : {"True", "1", "true ", ""}) EXPECT_EQ(kxSpmData::ParseSpmBool(text), 0) << text;
}

TEST(SpmDataNotation, TriggersReadBothWays) {
  struct Case {
    int64_t padBit;
    int32_t code;
  };
  // The first matching row wins: 32768 is code 13, never 11.
  const Case cases[] = {
      {128, 1},          {2, 2},      {512, 5}, {32768, 13}, {16384, 10}, {1073741824, 15}, {4608, 19},
      {-2147483648, 20}, {-32768, 0}, {7, 0},   {0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kxPlayerInput::KindFromBits(static_cast<uint32_t>(c.padBit)), c.code) << c.padBit;
  EXPECT_EQ(kxPlayerInput::TriggerBits(11), 32768u);
  EXPECT_EQ(kxPlayerInput::TriggerBits(13), 32768u);
  EXPECT_EQ(kxPlayerInput::TriggerBits(20), 0x80000000u);
}

// Files read through the document manager.
class SpmDataFile : public ::testing::Test {
 protected:
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(sys_.Write(path, bytes));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr);
  }
  TgbinLoadSystem sys_;
};

TEST_F(SpmDataFile, EntriesDecoratorsAndCommandsInDocumentOrder) {
  SpmDataBuilder b("1aaa");
  b.Move({"spm", "1", "normal"})
      .Decorator({"spm", "1", "slomo"})
      .Move({"spm", "2", "hiJump", "3", "7"})
      .Decorator({"spm", "1", "connect"})
      .Decorator({"spm", "2", "fallSPMD"})
      .Move({"spm", "1", "normalLoop"})  // a second entry of the id gets its decorators too
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 2}}, "32768", "0", 12)
      .Command({"spm", "1"}, {{6, 0}}, "512", "1", 8, true)
      .Command({"nmm", "2"}, {{4, 0}}, "7", "2", 5)
      .Command({"nmm", "2"}, {{4, 0}}, "512", "x", 5);
  Put(b.Path(), b.Build(false));  // the payload has no final zero byte
  kxSpmData data;
  ASSERT_EQ(data.Load(b.Path().c_str(), b.ChunkName().c_str()), 1);

  const zokxVector<kxSpmData::Entry>& entries = data.GetEntries();
  ASSERT_EQ(entries.size(), 3u);
  struct EntryRow {
    int32_t id, priority, listNum;
    const char* name;
    const char* type;
    std::vector<std::string> decorators;
  };
  const EntryRow rows[] = {
      {67, 6, -1, "spm_1", "normal", {"slomo", "connect"}},
      {68, 3, 7, "spm_2", "hiJump", {"fallSPMD"}},
      {67, 6, -1, "spm_1", "normalLoop", {"slomo", "connect"}},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].id, rows[i].id);
    EXPECT_EQ(entries[i].priority, rows[i].priority);
    EXPECT_EQ(entries[i].commandListNum, rows[i].listNum);
    EXPECT_STREQ(entries[i].name.c_str(), rows[i].name);
    EXPECT_STREQ(TypeOf(entries[i].element), rows[i].type);
    std::vector<std::string> decorators;
    for (const cmnXmlElement* d : entries[i].decorators) decorators.push_back(TypeOf(d));
    EXPECT_EQ(decorators, rows[i].decorators);
  }

  const zokxVector<kxSpmData::Command>& commands = data.GetCommands();
  ASSERT_EQ(commands.size(), 4u);
  struct CommandRow {
    int32_t id, kind, window, condition, asDerived;
    std::vector<uint32_t> keys;
  };
  const CommandRow expected[] = {
      {67, 13, 12, 1, 0, {2, 4, 32}},  // "0": on the ground
      {67, 5, 8, 2, 1, {32}},          // "1": in the air; kept for decorators
      {53, 0, 5, 0, 0, {8}},           // "2": anywhere; a pad bit outside the table
      {53, 5, 5, 1, 0, {8}},           // other text: on the ground
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(commands[i].id, expected[i].id);
    EXPECT_EQ(commands[i].command.kind, expected[i].kind);
    EXPECT_EQ(commands[i].command.window, expected[i].window);
    EXPECT_EQ(commands[i].condition, expected[i].condition);
    EXPECT_EQ(commands[i].asDerived, expected[i].asDerived);
    std::vector<uint32_t> keys;
    for (const kxInputCommand::Step& s : commands[i].command.steps) keys.push_back(s.condition);
    EXPECT_EQ(keys, expected[i].keys);
  }
  EXPECT_EQ(commands[0].command.steps[2].minFrames, 2);
}

TEST_F(SpmDataFile, ElementsWithoutTheirRequiredAttributesAreSkipped) {
  SpmDataBuilder b("1aaa");
  b.Move({"spm", "1", "normal"})
      .Move({"spm", "", "normal"})  // no "actID"
      .Move({"", "3", "normal"})    // no "actKind"
      .Move({"spm", "4", ""})       // no "type"
      .Decorator({"spm", "1", ""})  // no "type"
      .Decorator({"spm", "1", "slomo"})
      .Raw("<EntrySPM actID=\"1\"><Command condition=\"0\" trigger=\"512\" enableTime=\"3\"/></EntrySPM>")
      .Raw(
          "<EntrySPM actID=\"1\" actKind=\"spm\">"
          "<Command trigger=\"512\" enableTime=\"3\"/>"  // no "condition"
          "<Command condition=\"0\" enableTime=\"3\"/>"  // no "trigger"
          "<Command condition=\"0\" trigger=\"512\"/>"   // no "enableTime"
          "<Command condition=\"0\" trigger=\"512\" enableTime=\"3\">"
          "<ComElement key=\"2\"/><ComElement time=\"1\"/><ComElement key=\"6\" time=\"0\"/>"
          "<ComElement key=\"-2147483648\" time=\"0\"/>"  // the smallest key: bit 31
          "</Command></EntrySPM>");
  Put(b.Path(), b.Build());
  kxSpmData data;
  ASSERT_EQ(data.Load(b.Path().c_str(), b.ChunkName().c_str()), 1);
  ASSERT_EQ(data.GetEntries().size(), 1u);
  EXPECT_EQ(data.GetEntries()[0].id, 67);
  ASSERT_EQ(data.GetEntries()[0].decorators.size(), 1u);
  EXPECT_STREQ(TypeOf(data.GetEntries()[0].decorators[0]), "slomo");
  ASSERT_EQ(data.GetCommands().size(), 1u);
  std::vector<uint32_t> keys;
  for (const kxInputCommand::Step& s : data.GetCommands()[0].command.steps) keys.push_back(s.condition);
  EXPECT_EQ(keys, (std::vector<uint32_t>{32, 0x80000000u}));
}

TEST_F(SpmDataFile, MissingOrUnreadableDataLoadsNothing) {
  kxSpmData data;
  struct Case {
    const char* what;
    const char* path;
    const char* chunk;
    int32_t loaded;
  };
  // A container with another chunk, and one whose text is no XML.
  TgbinWriter other;
  other.AddBinaryChunk("1bbb_SPM", {'<', 's', '/', '>'});
  Put("data/spm/1bbb_SPM.tgbin", other.Write());
  TgbinWriter broken;
  broken.AddBinaryChunk("1ccc_SPM", {'<', 's', 'p', 'm', '>', '<', 'S'});
  Put("data/spm/1ccc_SPM.tgbin", broken.Write());
  const Case cases[] = {
      {"no document", "data/spm/1aaa_SPM.tgbin", "1aaa_SPM", 0},
      {"no such chunk", "data/spm/1bbb_SPM.tgbin", "1aaa_SPM", 0},
      {"an empty name", "", "1aaa_SPM", 0},
      {"an empty chunk name", "data/spm/1bbb_SPM.tgbin", "", 0},
      {"text the reader cannot parse", "data/spm/1ccc_SPM.tgbin", "1ccc_SPM", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data.Load(c.path, c.chunk), c.loaded) << c.what;
    EXPECT_TRUE(data.GetEntries().empty()) << c.what;
    EXPECT_TRUE(data.GetCommands().empty()) << c.what;
  }
}

// A fighter whose file lacks its chunk keeps its default table.
TEST_F(SpmDataFile, TheFighterKeepsItsDefaultTableWithoutItsChunk) {
  CharacterDataBuilder chars(sys_);
  CharacterSpec a;
  a.id = 1;
  a.code = "1aaa";
  ASSERT_TRUE(chars.Add(a).Install());
  TgbinWriter wrong;
  wrong.AddBinaryChunk("1aab_SPM", {'<', 's', '/', '>'});
  Put("data/spm/1aaa_SPM.tgbin", wrong.Write());
  kxPlayer fighter;
  fighter.SetupPlayer(1, 0, 0, 0, nullptr, false);
  const kxPlayerActionCommand* before = fighter.GetActionManager().GetAction(67);
  fighter.LoadSpecialMoves();
  EXPECT_EQ(fighter.GetActionManager().GetAction(67), before);
  EXPECT_TRUE(fighter.GetSpecialMoveCommands(false).empty());
}

// The generated data folder's fighter: its moves carry the decorators its
// file names, and they act.
TEST_F(SpmDataFile, TheSyntheticFightersMovesCarryTheirDecorators) {
  CharacterDataBuilder chars(sys_);
  CharacterSpec a;
  a.id = kSyntheticFighterId;
  a.code = kSyntheticFighterCode;
  ASSERT_TRUE(chars.Add(a).Install());
  const std::string spmPath = std::string("data/spm/") + kSyntheticFighterCode + "_SPM.tgbin";
  bool found = false;
  for (const GameDataFile& file : BuildFighterTableFiles())
    if (file.path == spmPath) {
      Put(file.path, file.bytes);
      found = true;
    }
  ASSERT_TRUE(found);
  kxPlayer fighter;
  fighter.SetupPlayer(kSyntheticFighterId, 0, 0, 0, nullptr, false);
  fighter.LoadSpecialMoves();

  struct Row {
    int32_t id, trigger;
    std::vector<std::string> chain;  // outermost first
  };
  const Row rows[] = {
      {67, 5, {"kxPlAct_SPMD_Connect", "kxPlAct_SpecialMove"}},
      {68, 6, {"kxPlAct_SPMD_DisableCancelFrom", "kxPlAct_SPMD_DirHoming", "kxPlAct_SpecialMove"}},
      {114, 7, {"kxPlAct_SPMD_HHAStart", "kxPlAct_SpecialMove"}},
      {69, 7, {"kxPlAct_SPMD_GroupSet", "kxPlAct_SpecialMove"}},
      // The time stop of the Stand fighter the file belongs to: a plain
      // fighter knows the command but not the Stand style's move.
      {78, 5, {}},
  };
  const zokxVector<kxSpmCommandRecord>& commands = fighter.GetSpecialMoveCommands(false);
  ASSERT_EQ(commands.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(commands[i].actionId, rows[i].id);
    EXPECT_EQ(commands[i].command.kind, rows[i].trigger);
    std::vector<std::string> chain;
    kxPlayerActionCommand* action = fighter.GetActionManager().GetAction(rows[i].id);
    while (action != nullptr) {
      chain.push_back(action->GetTypeInfo()->name);
      kxPlAct_SpecialMove_Decorator* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(action);
      action = d != nullptr ? d->GetInner() : nullptr;
    }
    EXPECT_EQ(chain, rows[i].chain);
  }

  auto* second = static_cast<kxPlAct_SpecialMove*>(fighter.GetActionManager().GetAction(68));
  EXPECT_TRUE(second->CanStart(1)) << "from neutral";
  EXPECT_FALSE(second->CanStart(49)) << "out of a light attack";
  auto* super = static_cast<kxPlAct_SpecialMove*>(fighter.GetActionManager().GetAction(114));
  fighter.SetGauge(99.0f);
  EXPECT_FALSE(super->IsExecutable(7));
  fighter.SetGauge(100.0f);
  EXPECT_TRUE(super->IsExecutable(7));
  // The group move: event group 3 around a move that starts the third
  // special-attack motion.
  auto* group = IsKindOf<kxPlAct_SPMD_GroupSet>(fighter.GetActionManager().GetAction(69));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->eventGroupBit, 1024u);
  EXPECT_EQ(group->GetStartAnimationId(), 305);
}

}  // namespace
