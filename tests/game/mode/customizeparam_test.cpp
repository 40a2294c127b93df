// The player title, custom card and customisation default tables, the
// customisation session and the customisation screens' start-up tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "customcardtable.h"
#include "customizeparambuilder.h"
#include "kxframework.h"
#include "messagefilebuilder.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customize/kxcustomizedefaultparam.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxcustomizesession.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"
#include "sound/kxsndsys.h"
#include "ui/kxmessagemanager.h"
#include "versusrosterfixture.h"
#include "zokxhash.h"

namespace {

using testsupport::CustomCardParamBuilder;
using testsupport::CustomCardRow;
using testsupport::CustomizeDefaultParamBuilder;
using testsupport::ParamPayloadShape;
using testsupport::PlayerTitleParamBuilder;
using testsupport::PlayerTitleRow;

PlayerTitleRow CustomizeTestTitle(const char* name, int32_t id, int32_t kind, const char* code = "1ttt01") {
  PlayerTitleRow row;
  row.name = name;
  row.bgName = std::string("bg_") + name;
  row.info.code = code;
  row.info.id = id;
  row.info.kind = kind;
  row.info.nameText = std::string("title_text_") + name;
  return row;
}

// The process-wide title table for a case, destroyed at its end when the
// case made it.
class PlayerTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    created_ = PlayerTitleParam::GetInstance() == nullptr;
    table_ = PlayerTitleParam::Create();
    table_->Clear();
  }
  void TearDown() override {
    table_->Clear();
    if (created_) PlayerTitleParam::Destroy();
    GetSaveContentTables().titles.rows.clear();
  }
  void Load(const PlayerTitleParamBuilder& b, const ParamPayloadShape& shape = {}) {
    payload_ = b.Build(shape);
    table_->LoadPayload(payload_.data(), payload_.size());
  }
  PlayerTitleParam* table_ = nullptr;
  std::vector<uint8_t> payload_;
  bool created_ = false;
};

TEST_F(PlayerTitleTest, TheIndexesKeepTheFirstTitleOfANameAndOfAnId) {
  PlayerTitleParamBuilder b;
  b.Add(CustomizeTestTitle("TITLE_A", 5, 1))
      .Add(CustomizeTestTitle("TITLE_B", 6, 3))
      .Add(CustomizeTestTitle("TITLE_A", 7, 2, "2ttt01"))  // repeated name
      .Add(CustomizeTestTitle("TITLE_C", 5, 4))            // repeated id
      .Add(CustomizeTestTitle("TITLE_D", 8, 5, ""));
  Load(b);
  EXPECT_EQ(table_->GetCount(), 4);
  EXPECT_EQ(table_->GetListLength(), 5) << "the repeated name adds a reference";
  const kxPlayerTitle* a = table_->FindByName("TITLE_A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(table_->GetByIndex(2), a);
  EXPECT_EQ(a->info.id, 5);
  EXPECT_EQ(a->bgName, "bg_TITLE_A");
  EXPECT_EQ(table_->FindById(5), a) << "the id index keeps the first";
  EXPECT_EQ(table_->FindById(7), a);
  EXPECT_EQ(table_->IndexOfId(5), 0);
  EXPECT_EQ(table_->IndexOfId(8), 4);
  EXPECT_EQ(table_->IndexOfId(99), 0) << "an unknown id shows title 0";
  EXPECT_EQ(table_->FindByName(nullptr), nullptr);
  EXPECT_EQ(table_->GetByIndex(5), nullptr);
  EXPECT_EQ(table_->GetByIndex(-1), nullptr);
  // The second record's code group holds the first title.
  const std::vector<const kxPlayerTitle*> second = table_->GetTitlesOfCode("2ttt01");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], a);
  EXPECT_EQ(table_->GetTitlesOfCode("1ttt01").size(), 3u);
  // An empty code: the group of the empty string, no character.
  const std::vector<const kxPlayerTitle*> none = table_->GetTitlesOfCode("");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0]->info.charaId, 0);
  EXPECT_TRUE(table_->GetTitlesOfCode("9zzz01").empty());

  struct KindCase {
    const char* name;
    uint32_t flags;
    int32_t isKind3;
  } const kinds[] = {{"TITLE_A", 0x1u, 0}, {"TITLE_B", 0u, 1}, {"TITLE_C", 0x20u, 0}, {"TITLE_D", 0u, 0}};
  for (const KindCase& k : kinds) {
    const kxPlayerTitle* title = table_->FindByName(k.name);
    ASSERT_NE(title, nullptr) << k.name;
    EXPECT_EQ(title->info.initialFlags, k.flags) << k.name;
    EXPECT_EQ(title->info.isKind3, k.isKind3) << k.name;
    EXPECT_EQ(title->info.nameTextHash, NameCrc32String((std::string("title_text_") + k.name).c_str()));
    EXPECT_EQ(title->info.subTextHash, 0u) << "no second text";
  }
  EXPECT_EQ(kxUnlockItemInfo::InitialFlagsOfKind(2), 0x40u);
}

TEST_F(PlayerTitleTest, CountsAndTextsAreReadOnlyInsideTheChunk) {
  // Titles with only their names, which lie after the records (less than a
  // record's size in all).
  PlayerTitleParamBuilder b;
  for (int32_t i = 0; i < 3; ++i) {
    PlayerTitleRow row;
    row.name = "TITLE_" + std::to_string(i);
    row.info.id = i;
    b.Add(row);
  }
  // The names lie after the records: a cut inside the records leaves every
  // name empty (one key), the whole records still read.
  struct Case {
    const char* name;
    ParamPayloadShape shape;
    int32_t records, titles;
  } const cases[] = {
      {"a declared count of 1,000", {1000, static_cast<size_t>(-1)}, 3, 3},
      {"cut inside the third record", {-1, 16 + 80 * 2 + 40}, 2, 1},
      {"cut inside the header", {-1, 12}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table_->Clear();
    Load(b, c.shape);
    EXPECT_EQ(table_->GetListLength(), c.records);
    EXPECT_EQ(table_->GetCount(), c.titles);
  }
  // Cut past the records: the names written after them read as empty.
  table_->Clear();
  Load(b, {-1, 16 + 80 * 3 + 4});  // inside the first name
  EXPECT_EQ(table_->GetCount(), 1) << "every name empty: one key";
  EXPECT_EQ(table_->GetListLength(), 3);
  EXPECT_EQ(table_->GetByIndex(0)->info.code, "");
}

TEST_F(PlayerTitleTest, MarksAndOwnershipGoThroughTheSavesTitleEntries) {
  ScopedSaveRecord save;
  PlayerTitleParamBuilder b;
  b.Add(CustomizeTestTitle("TITLE_NEW", 30, 4)).Add(CustomizeTestTitle("TITLE_OUT", 2000, 4));
  Load(b);
  for (int32_t id : {30, 2000}) {
    kxSaveContentRow row;
    row.name = "TITLE";
    row.saveIndex = id;
    row.releaseKind = 1;
    GetSaveContentTables().titles.rows.push_back(row);
  }
  save->profile.MergeTitle(30, kItemObtainedNew | 0x8000u);
  EXPECT_TRUE(kxIsPlayerTitleOwned(30));
  EXPECT_TRUE(kxHasNewPlayerTitle());
  EXPECT_TRUE(kxHasNewPlayerCardContent());
  kxMarkPlayerTitleSeen(30);
  const uint32_t word = save->profile.GetTitleEntry(30)->state;
  EXPECT_NE(word & kItemObtainedSeen, 0u);
  EXPECT_EQ(word & kItemObtainedNew, 0u);
  EXPECT_TRUE(kxIsPlayerTitleOwned(30));
  EXPECT_FALSE(kxHasNewPlayerTitle());
  // Title id 2,000 belongs to no entry: not owned, and marking it writes no
  // byte of the record.
  std::vector<uint8_t> before(sizeof(kxSaveData));
  std::memcpy(before.data(), &save.Get(), before.size());
  kxMarkPlayerTitleSeen(2000);
  EXPECT_EQ(std::memcmp(before.data(), &save.Get(), before.size()), 0);
  EXPECT_FALSE(kxIsPlayerTitleOwned(2000));
  EXPECT_FALSE(kxIsPlayerTitleOwned(-1));
  // A new card in the match history.
  EXPECT_FALSE(kxHasNewFriendCard());
  save->profile.matchHistory[4].state = kItemObtainedNew | 0x8000u;
  EXPECT_TRUE(kxHasNewFriendCard());
  EXPECT_TRUE(kxHasNewPlayerCardContent());
  save->profile.matchHistory[4].state = kItemObtainedSeen | 0x8000u;
  EXPECT_FALSE(kxHasNewPlayerCardContent());
}

// Records the title music calls.
class TitleMusicSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t player) const override { return player == 0 && playing; }
  void StopBgm(int32_t player) override { calls.push_back("stop " + std::to_string(player)); }
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t PlayBgm(int32_t music, int32_t cue, int32_t player, float fade) override {
    calls.push_back("play " + std::to_string(music) + " " + std::to_string(cue) + " " + std::to_string(player) +
                    (fade < 0.0f ? " default" : ""));
    return 1;
  }
  bool playing = true;
  std::vector<std::string> calls;
};

TEST_F(PlayerTitleTest, TitleTextsAndMusicComeFromTheNameMessage) {
  PlayerTitleParamBuilder b;
  b.Add(CustomizeTestTitle("TITLE_SONG", 1, 2)).Add(CustomizeTestTitle("TITLE_QUIET", 2, 2));
  PlayerTitleRow missing = CustomizeTestTitle("TITLE_NONE", 3, 2);
  missing.info.nameText.reset();
  b.Add(missing);
  Load(b);
  std::vector<testsupport::MessageRecordSpec> records;
  testsupport::MessageRecordSpec song;
  song.id = "title_text_TITLE_SONG";
  song.text = "Singer";
  song.bgmId = 12;
  song.bgmCue = 3;
  records.push_back(song);
  testsupport::MessageRecordSpec quiet;
  quiet.id = "title_text_TITLE_QUIET";
  quiet.text = "Quiet";
  records.push_back(quiet);
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload(records);
  kxMessageManager messages;
  messages.AddTablePayload(NameCrc32String("messageTitle"), "messageTitle", -1, payload.data(),
                           static_cast<uint32_t>(payload.size()));
  kxMessageManager* savedMessages = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  TitleMusicSound sound;
  kxSndSys* previous = kxSndSys::GetInstance();
  kxSndSys::SetInstance(&sound);
  EXPECT_STREQ(kxPlayerTitleText(0), "Singer");
  EXPECT_STREQ(kxPlayerTitleText(1), "Quiet");
  EXPECT_EQ(kxPlayerTitleText(2), nullptr) << "no name text";
  EXPECT_EQ(kxPlayerTitleText(9), nullptr);
  EXPECT_TRUE(kxIsPlayerTitleMusicPlaying(0));
  EXPECT_FALSE(kxIsPlayerTitleMusicPlaying(1)) << "its message names no cue";
  kxPlayPlayerTitleMusic(1);
  EXPECT_TRUE(sound.calls.empty());
  kxPlayPlayerTitleMusic(0);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop 0", "play 12 3 0 default"}));
  kxSndSys::SetInstance(previous);
  kxFramework::Get().messages = savedMessages;
}

// The custom card table for a case, with message texts and a character
// table of two codes.
class CustomCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roster_.Add(3, "3tnt01").Add(109, "9wrd01").Add(110, "9wrd02");
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"medal_name_combine", "<string 1 /> <string 2 />"},
                                                          {"medal_name_prov_1", "Taunt B"},
                                                          {"medal_name_short_prov_1", "Tnt B"},
                                                          {"medal_name_color_2", "Colour C"},
                                                          {"c_name_s_3tnt01", "Tan"},
                                                          {"own_name", "Own name"}}) {
      testsupport::MessageRecordSpec record;
      record.id = id;
      record.text = text;
      records.push_back(record);
    }
    messagePayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageCard"), "messageCard", -1, messagePayload_.data(),
                              static_cast<uint32_t>(messagePayload_.size()));
    savedMessages_ = kxFramework::Get().messages;
    kxFramework::Get().messages = &messages_;
    created_ = kxCustomCardParam::Get() == nullptr;
    table_ = kxCustomCardParam::Create();
    table_->Clear();
  }
  void TearDown() override {
    table_->Clear();
    if (created_) kxCustomCardParam::Destroy();
    kxFramework::Get().messages = savedMessages_;
  }
  static CustomCardRow Item(const std::string& name, const char* code, int32_t kind, const char* variation,
                            int32_t id) {
    CustomCardRow row;
    row.name = name;
    row.kind = kind;
    row.variation = variation;
    row.info.code = code;
    row.info.id = id;
    return row;
  }
  void Load(const CustomCardParamBuilder& b, const ParamPayloadShape& shape = {}) {
    payload_ = b.Build(shape);
    table_->LoadPayload(payload_.data(), payload_.size());
  }
  testsupport::VersusRoster roster_;
  kxMessageManager messages_;
  kxMessageManager* savedMessages_ = nullptr;
  std::vector<uint8_t> messagePayload_;
  std::vector<uint8_t> payload_;
  kxCustomCardParam* table_ = nullptr;
  bool created_ = false;
};

TEST_F(CustomCardTest, ItemsAreFoundByNameIndexIdAndCharacter) {
  CustomCardParamBuilder b;
  b.Add(Item("CARD_A", "8zek01", kCustomCardColour, "C", 40))
      .Add(Item("CARD_B", "8zew01", kCustomCardCostume, "A", 12))
      .Add(Item("CARD_A", "8zek01", kCustomCardTaunt, "A", 41))  // repeated name
      .Add(Item("CARD_C", "8zek01", kCustomCardWord, "", 30))
      .Add(Item("CARD_D", "8zew01", kCustomCardWinPose, "B", 35))
      .Add(Item("CARD_E", "8zek01", 0, "", 10))  // kind 0: never listed
      .Add(Item("CARD_F", "", kCustomCardColour, "A", 11));
  Load(b);
  const kxCustomCardItem* a = table_->FindByNameHash(kxCustomCardParam::HashName("CARD_A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, kCustomCardColour);
  EXPECT_EQ(kxCustomCardFind(kxCustomCardParam::HashName("CARD_A")), a);
  EXPECT_EQ(table_->FindByIndex(2), a) << "the repeated name's file index";
  EXPECT_EQ(table_->FindById(41), a) << "and its id resolve to the first item";
  EXPECT_EQ(table_->GetIdByIndex(2), 40);
  EXPECT_EQ(table_->GetNameHashByIndex(7), -1);
  EXPECT_EQ(table_->GetIdByIndex(-1), -1);
  EXPECT_EQ(table_->GetNameHashById(99), -1);
  EXPECT_EQ(table_->FindById(99), nullptr);

  std::vector<int32_t> ids;
  for (const kxCustomCardItem* item : table_->GetItemsOfChara("8zek01", true)) ids.push_back(item->info.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{12, 30, 35, 40})) << "with the partner's items, by id";
  // Without the partner: the own items in signed name-hash order.
  std::vector<std::pair<int32_t, const kxCustomCardItem*>> expected;
  for (const char* name : {"CARD_A", "CARD_C"})
    expected.emplace_back(kxCustomCardParam::HashName(name), table_->FindByNameHash(kxCustomCardParam::HashName(name)));
  std::sort(expected.begin(), expected.end());
  const std::vector<const kxCustomCardItem*> own = table_->GetItemsOfChara("8zek01", false);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0], expected[0].second);
  EXPECT_EQ(own[1], expected[1].second);
  EXPECT_EQ(table_->GetItemsOfChara("8zew01", true).size(), 2u) << "only 8zek01 takes its partner's";
  EXPECT_TRUE(table_->GetItemsOfChara("", true).empty());
  EXPECT_EQ(table_->GetItemsOfCharaAndKind("8zek01", kCustomCardWord, false).size(), 1u);

  struct NumberCase {
    const char* name;
    int32_t kind;
    const char* variation;
    int32_t number;
  } const numbers[] = {
      {"colour C", kCustomCardColour, "C", 2},  {"colour without letter", kCustomCardColour, "", -1},
      {"empty word", kCustomCardWord, "", 0},   {"word A", kCustomCardWord, "A", -1},
      {"title", kCustomCardPlayerTitle, "", 0},
  };
  for (const NumberCase& n : numbers) {
    kxCustomCardItem item;
    item.kind = n.kind;
    item.variation = n.variation;
    EXPECT_EQ(item.GetNumber(), n.number) << n.name;
  }
}

TEST_F(CustomCardTest, LinesNamesAndAnimationsOfACharactersItems) {
  CustomCardParamBuilder b;
  CustomCardRow taunt = Item("TAUNT_B", "3tnt01", kCustomCardTaunt, "B", 1);
  taunt.tauntLine0 = 1;
  taunt.tauntLine1 = 4;
  CustomCardRow win = Item("WIN_B", "3tnt01", kCustomCardWinPose, "B", 2);
  win.winLine0 = 1;
  win.winLine1 = 2;
  CustomCardRow word = Item("WORDS", "3tnt01", kCustomCardWord, "", 3);
  word.winLine0 = 3;
  word.tauntLine0 = 2;
  CustomCardRow special = Item("SPECIAL", "3tnt01", kCustomCardSpecial, "", 4);
  special.winLine0 = 2;
  special.tauntLine0 = -1;
  CustomCardRow colour = Item("COLOUR_C", "3tnt01", kCustomCardColour, "C", 5);
  colour.info.nameText = "own_name";
  CustomCardRow named = Item("NAMED_TAUNT", "3tnt01", kCustomCardTaunt, "C", 6);
  named.info.nameText = "own_name";
  CustomCardRow farWord = Item("FAR_WORDS", "9wrd01", kCustomCardWord, "", 7);
  farWord.winLine0 = 4;
  // A damaged table's counts and offsets: the lines stop at 99, the last
  // one a two-digit cue name holds.
  CustomCardRow hugeWord = Item("HUGE_WORDS", "8big01", kCustomCardWord, "", 8);
  hugeWord.winLine0 = 0x7FFFFFFF;
  hugeWord.tauntLine0 = 91;
  CustomCardRow hugeSpecial = Item("HUGE_SPECIAL", "8big01", kCustomCardSpecial, "", 9);
  hugeSpecial.winLine0 = 0x7FFFFFFF;
  hugeSpecial.tauntLine0 = 90;
  b.Add(taunt).Add(win).Add(word).Add(special).Add(colour).Add(named).Add(farWord).Add(hugeWord).Add(hugeSpecial);
  Load(b);
  for (const std::vector<int32_t>& lines :
       {table_->GetWordWinLines("8big01", true), table_->GetWordTauntLines("8big01", true)}) {
    ASSERT_EQ(lines.size(), 90u);
    EXPECT_EQ(lines.back(), 99);
  }
  EXPECT_TRUE(table_->GetSpecialWinLines("8big01").empty());
  EXPECT_EQ(table_->GetSpecialTauntLines("8big01"), (std::vector<int32_t>{99}));

  EXPECT_EQ(table_->GetWordWinLines("3tnt01", true), (std::vector<int32_t>{10, 11, 12}));
  EXPECT_EQ(table_->GetWordTauntLines("3tnt01", true), (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(table_->GetSpecialWinLines("3tnt01"), (std::vector<int32_t>{11}));
  EXPECT_TRUE(table_->GetSpecialTauntLines("3tnt01").empty()) << "tauntLine0 -1: no line";
  EXPECT_EQ(table_->GetTauntLines("3tnt01", 1), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(table_->GetWinPoseLines("3tnt01", 1), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(table_->GetWinPoseLines("3tnt01", 4).empty());
  EXPECT_EQ(kxCustomCardFindItemOfLine("3tnt01", 12)->name, "WORDS");
  EXPECT_EQ(kxCustomCardFindItemOfLine("3tnt01", 1)->name, "WIN_B") << "a win pose before a taunt";
  EXPECT_EQ(kxCustomCardFindItemOfLine("3tnt01", 4)->name, "TAUNT_B");
  EXPECT_EQ(kxCustomCardFindItemOfLine("3tnt01", 7), nullptr);
  EXPECT_EQ(kxCustomCardFindItemOfLine("1none01", 12), nullptr) << "no word item";
  EXPECT_EQ(kxCustomCardFindItem("3tnt01", 1, 0, kCustomCardTaunt)->name, "TAUNT_B");
  EXPECT_EQ(kxCustomCardFindItem("3tnt01", 11, 0, kCustomCardWord)->name, "WORDS");
  EXPECT_EQ(kxCustomCardFindItem("3tnt01", 1, 0, 0), nullptr);
  EXPECT_EQ(kxCustomCardFindCostume("3tnt01", 0), nullptr);
  EXPECT_EQ(kxCustomCardGetWinLineSplit(109), 14) << "winLine0 + 10 of its word item";
  EXPECT_EQ(kxCustomCardGetWinLineSplit(3), 0);

  struct NameCase {
    const char* name;
    const char* item;
    bool longForm, withChara, generic;
    const char* text;
  } const names[] = {
      {"taunt 1 with the character", "TAUNT_B", true, true, false, "Tan Taunt B"},
      {"short form", "TAUNT_B", false, true, false, "Tan Tnt B"},
      {"without the character", "TAUNT_B", true, false, false, "Taunt B"},
      {"its own name text", "NAMED_TAUNT", true, false, false, "Own name"},
      {"generic: the family, out of range", "NAMED_TAUNT", true, false, true, ""},
      {"a colour takes its family", "COLOUR_C", true, false, false, "Colour C"},
  };
  for (const NameCase& n : names) {
    std::string out = "stale";
    EXPECT_EQ(table_->GetItemNameText(out, n.item, n.longForm, n.withChara, n.generic), 1) << n.name;
    EXPECT_EQ(out, n.text) << n.name;
  }
  std::string out = "stale";
  EXPECT_EQ(table_->GetItemNameText(out, "NO_SUCH_ITEM", true, true, false), 0);
  EXPECT_EQ(out, "");
  kxCustomCardGetTauntName(out, "3tnt01", 1);
  EXPECT_EQ(out, "Taunt B");
  kxCustomCardMakeTauntLineName(out, "3tnt01", 4);
  EXPECT_EQ(out, "3tnt01_provoke_04");
  kxCustomCardMakeWinLineName(out, "3tnt01", 12);
  EXPECT_EQ(out, "3tnt01_btlwin_12");
  EXPECT_EQ(kxCustomCardTauntStartAnm(0), 546);
  EXPECT_EQ(kxCustomCardTauntLoopAnm(0), 547);
  EXPECT_EQ(kxCustomCardTauntStartAnm(1), 549);
  EXPECT_EQ(kxCustomCardWinAnm(0), 585);
  EXPECT_EQ(kxCustomCardWinAnm(4), 589);
}

TEST_F(CustomCardTest, CostumesAreOwnedThroughTheSavesCardRecordsAndCutChunksKeepWholeRecords) {
  EXPECT_TRUE(kxCustomCardIsCostumeOwned(3, 0)) << "costume 0 without a save";
  CustomCardParamBuilder b;
  b.Add(Item("COSTUME_B", "3tnt01", kCustomCardCostume, "B", 60)).Add(Item("COSTUME_C", "3tnt01", 2, "C", 61));
  Load(b);
  {
    ScopedSaveRecord save;
    EXPECT_FALSE(kxCustomCardIsCostumeOwned(3, 2));
    save->GetCardRecord(60)->state = kItemObtainedSeen | 0x8000u;
    EXPECT_TRUE(kxCustomCardIsCostumeOwned(3, 2)) << "number 1 is costume 2";
    EXPECT_FALSE(kxCustomCardIsCostumeOwned(3, 3));
    EXPECT_FALSE(kxCustomCardIsCostumeOwned(4, 2)) << "a character without code";
  }
  struct Case {
    const char* name;
    ParamPayloadShape shape;
    int32_t items;
  } const cases[] = {
      {"declared 1,000", {1000, static_cast<size_t>(-1)}, 2},
      {"cut in the second record", {-1, 16 + 144 + 100}, 1},
      {"no room for a record", {-1, 20}, 0},
  };
  for (const Case& c : cases) {
    table_->Clear();
    Load(b, c.shape);
    EXPECT_EQ(table_->GetItemCount(), c.items) << c.name;
  }
}

TEST(CustomizeDefault, EntriesAreFoundByTheCharactersCodeAndALoadReplacesThem) {
  testsupport::VersusRoster roster;
  roster.Add(3, "3def01").Add(4, "4def01");
  const bool created = kxCustomizeDefaultParam::Get() == nullptr;
  kxCustomizeDefaultParam* table = kxCustomizeDefaultParam::Create();
  EXPECT_EQ(kxCustomizeDefaultFind(3, 0), nullptr);
  CustomizeDefaultParamBuilder b;
  b.Add({"3def01", 0, 1.0f, 2.0f, 0x3F800000u, 0.5f})
      .Add({"3def01", 0, 9.0f, 9.0f, 0, 9.0f})  // the same slot again: the first wins
      .Add({"3def01", 2, 3.0f, 4.0f, 7, 1.5f})
      .Add({"", 0, 5.0f, 5.0f, 0, 1.0f});
  std::vector<uint8_t> payload = b.Build();
  table->LoadPayload(payload.data(), payload.size());
  const kxCustomizeDefaultEntry* first = kxCustomizeDefaultFind(3, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->position[0], 1.0f);
  EXPECT_EQ(first->value, 0x3F800000u) << "copied by its bits";
  EXPECT_FLOAT_EQ(first->scale, 0.5f);
  EXPECT_EQ(kxCustomizeDefaultFind(3, 2)->value, 7u);
  EXPECT_EQ(kxCustomizeDefaultFind(3, 1), nullptr);
  EXPECT_EQ(kxCustomizeDefaultFind(4, 0), nullptr);
  EXPECT_EQ(kxCustomizeDefaultFind(99, 0), nullptr) << "no code: nothing, even with empty-code entries";
  // A second load replaces; a chunk without entries leaves the table.
  CustomizeDefaultParamBuilder second;
  second.Add({"4def01", 1, 0.0f, 0.0f, 0, 1.0f});
  payload = second.Build();
  table->LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(table->GetCount(), 1);
  EXPECT_EQ(kxCustomizeDefaultFind(3, 0), nullptr);
  EXPECT_NE(kxCustomizeDefaultFind(4, 1), nullptr);
  payload = CustomizeDefaultParamBuilder().Build();
  table->LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(table->GetCount(), 1);
  // A declared count past the entries keeps the whole ones.
  payload = b.Build({1000, 16 + 32 * 2 + 8});
  table->LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(table->GetCount(), 2);
  if (created) kxCustomizeDefaultParam::Destroy();
}

TEST(CustomizeSession, ResetRestoresTheStartUpSelectionAndTheTablesHoldTheirRows) {
  kxCustomizeSelection* state = GetCustomizeSelection();
  state->SelectChara(2);
  EXPECT_EQ(state->loadRequest, 1);
  state->SelectChara(2);
  EXPECT_EQ(state->loadRequest, 0);
  state->victorySlot = 3;
  state->tauntSlot = 1;
  state->kind = 1;
  BuildCustomizeCharaList();
  ResetCustomizeSelection();
  EXPECT_EQ(state->charaIndex, -1);
  EXPECT_EQ(state->kind, -1);
  EXPECT_EQ(state->victorySlot, 0);
  EXPECT_EQ(state->tauntSlot, 0);
  EXPECT_FALSE(IsCustomizeCharaListBuilt());
  EXPECT_EQ(GetCustomizeCharaCount(), 0);
  EXPECT_EQ(GetCustomizeCharaId(0), 0);

  const kxCustomizeAttachRow* rows = kxGetCustomizeAttachTable();
  EXPECT_EQ(rows[0].parent, 0);
  EXPECT_EQ(rows[0].child, 1);
  EXPECT_EQ(rows[kCustomizeAttachRows - 1].parent, 58);
  EXPECT_EQ(rows[kCustomizeAttachRows - 1].child, 74);
  int32_t hidden = 0;
  for (int32_t i = 0; i < kCustomizeAttachRows; ++i) {
    EXPECT_STREQ(rows[i].attachNode, "matrix");
    hidden += rows[i].visible == 0 ? 1 : 0;
  }
  EXPECT_EQ(hidden, 19) << "children 44-57 and 65-69";
  const kxCustomizeTextSlot* slots = kxGetCustomizeTextSlots();
  EXPECT_STREQ(slots[14].node, "dmy_txt_06");
  EXPECT_EQ(slots[15].mode, 1);
  EXPECT_EQ(slots[15].parent, 58);
  EXPECT_EQ(kxCustomizePreviewBodyPath("1qel02"), "data/spc/1qel02bod1.tgbin");
  EXPECT_EQ(kxCustomizePreviewMotionPath("1qel02"), "data/spc/1qel02mot1.tgbin");
  EXPECT_FLOAT_EQ(kxGetCustomizePreviewConstants().eye[1], -530.0f);
  EXPECT_EQ(kxGetCustomizeGhostStateWords()[6].words[1], 0);
}

}  // namespace
