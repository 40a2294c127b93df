// The profile section (points, titles, the match history, the online-mission
// progress) and the player card data built from it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "network/kxnetplayerrecord.h"
#include "saverecord.h"
#include "savedata/kxmatchhistory.h"
#include "savedata/kxplayercarddata.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"

namespace {

// Characters 1-4 in slots 0-3, none unlocked unless a test says so.
class ProfileCharaTable : public kxPlayerParam {
 public:
  ProfileCharaTable() {
    for (int32_t id = 1; id <= 4; ++id) {
      kxPlayerParam::MakeDefaultRow(&rows[id]);
      rows[id].availability = 0;
      rows[id].version = 100;
      rows[id].listIndexB = id - 1;
    }
  }
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
  }
  int32_t GetIdByListIndexB(int32_t slot) const override { return rows.count(slot + 1) != 0 ? slot + 1 : -1; }
  std::map<int32_t, kxPlayerParamRow> rows;
};

class SaveProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.playerParam = &table_;
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void TearDown() override {
    kxNetPlatformUser::Get().Clear();
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
  }
  kxSaveData& Save() { return save_->Get(); }
  // Character id gets `value` in counters A and B of every category.
  void Use(int32_t id, uint32_t value) {
    kxSaveCharaRecord& r = *Save().GetCharacterRecord(id);
    r.state = 0x20040;
    for (int32_t k = 0; k < 4; ++k) r.countersA[k] = r.countersB[k] = value;
  }
  static kxSaveContentRow Title(int32_t index, int32_t releaseKind, uint32_t initialState = 0x20) {
    kxSaveContentRow row;
    row.name = "TITLE";
    row.saveIndex = index;
    row.releaseKind = releaseKind;
    row.requiredVersion = 100;
    row.initialState = initialState;
    return row;
  }
  static kxSaveMatchRecord Player(uint8_t id, uint32_t keep = 0) {
    kxSaveMatchRecord r{};
    r.identity[0] = id;
    r.identity[15] = 0xA5;
    r.keepFlag = keep;
    return r;
  }
  ProfileCharaTable table_;
  std::unique_ptr<ScopedSaveRecord> save_;
};

TEST_F(SaveProfile, PointsTitlesAndRangesOfTheProfile) {
  kxSaveProfile& p = Save().profile;
  p.SetOnlinePoints(10000000);
  EXPECT_EQ(p.onlinePoints, 9999999u);
  p.SetOnlinePoints(1234);
  EXPECT_EQ(p.onlinePoints, 1234u);

  EXPECT_EQ(p.selectedTitle, 8u);
  EXPECT_EQ(p.GetSelectedTitle(), 0u);  // title 8 has no row
  GetSaveContentTables().titles.rows = {Title(8, 0), Title(9, 3), Title(10, 10000)};
  EXPECT_EQ(p.GetSelectedTitle(), 8u);
  p.selectedTitle = 9;
  EXPECT_EQ(p.GetSelectedTitle(), 0u);  // release kind 3
  Save().Reset();
  EXPECT_EQ(p.selectedTitle, 8u);
  EXPECT_TRUE(p.IsTitleNew(8));
  EXPECT_FALSE(p.IsTitleObtained(9));
  p.titles[9].state = 0x20040;
  EXPECT_FALSE(p.IsTitleObtained(9));         // not available
  EXPECT_TRUE(p.IsTitleObtainedOrListed(9));  // without the availability test
  for (int32_t i : {-1, 1024}) {
    EXPECT_FALSE(p.IsTitleObtainedOrListed(i));
    p.MergeTitle(i, 0x20);
    EXPECT_EQ(p.GetDormantEntry256(i < 0 ? i : 256), nullptr);
    EXPECT_EQ(p.GetDormantEntry512(i < 0 ? i : 512), nullptr);
  }
  // An arrival title that is not released any more is withheld and the
  // selection falls back.
  GetSaveContentTables().titles.rows[2].requiredVersion = 231;
  p.titles[10].state = 0x20040;
  p.selectedTitle = 10;
  Save().CheckContent();
  EXPECT_EQ(p.titles[10].state, 0x20440u);
  EXPECT_EQ(p.selectedTitle, 8u);

  EXPECT_NE(Save().GetOnlineMissionProgress(63), nullptr);
  EXPECT_EQ(Save().GetOnlineMissionProgress(63)->value8, 1u);
  EXPECT_EQ(Save().GetOnlineMissionProgress(64), nullptr);
  EXPECT_EQ(Save().GetOnlineMissionProgress(-1), nullptr);
  p.SetOnlineMissionValue(11, 42);
  p.SetOnlineMissionValue(12, 43);
  EXPECT_EQ(p.GetOnlineMissionValue(11), 42u);
  EXPECT_EQ(p.GetOnlineMissionValue(12), 0u);
  EXPECT_EQ(p.zero130156[0], 0u);
}

TEST_F(SaveProfile, TheHistoryDropsTheFirstUnkeptRecordWhenFull) {
  kxSaveProfile& p = Save().profile;
  for (int32_t i = 0; i < 300; ++i) {
    kxSaveMatchRecord r = Player(static_cast<uint8_t>(i % 250), i == 6 ? 0 : 1);
    r.identity[1] = static_cast<uint8_t>(i / 250);
    kxMatchHistory::Insert(&p, r, nullptr);
  }
  EXPECT_EQ(p.matchHistory[6].identity[0], 6);
  EXPECT_EQ(p.matchHistory[299].state, 0x20060u);
  const uint8_t match[24] = {7, 7, 7};
  kxMatchHistory::Insert(&p, Player(251), match);
  EXPECT_EQ(p.matchHistory[6].identity[0], 7);  // the 7th is gone, the rest moved up
  EXPECT_EQ(p.matchHistory[299].identity[0], 251);
  EXPECT_EQ(p.matchHistory[299].matchData[2], 7);
  EXPECT_TRUE(p.IsInMatchHistory(Player(251).identity));
  EXPECT_FALSE(p.IsInMatchHistory(Player(6).identity));

  // A player already listed is taken out and added at the end, keeping its
  // keep flag; with every record kept the last one is overwritten.
  kxSaveMatchRecord again = Player(10);
  again.keepFlag = 0;
  kxMatchHistory::Insert(&p, again, nullptr);
  EXPECT_EQ(p.matchHistory[299].identity[0], 10);
  EXPECT_EQ(p.matchHistory[299].keepFlag, 1u);
  EXPECT_EQ(p.matchHistory[298].identity[0], 251);
  p.matchHistory[298].keepFlag = 1;
  kxMatchHistory::Insert(&p, Player(252), nullptr);
  EXPECT_EQ(p.matchHistory[299].identity[0], 252);
  EXPECT_EQ(p.matchHistory[298].identity[0], 251);
}

TEST_F(SaveProfile, TheHistoryFillsFromTheFront) {
  kxSaveProfile& p = Save().profile;
  kxMatchHistory::Insert(&p, Player(1), nullptr);
  kxMatchHistory::Insert(&p, Player(2), nullptr);
  kxMatchHistory::Insert(&p, Player(1), nullptr);
  EXPECT_EQ(p.matchHistory[0].identity[0], 2);
  EXPECT_EQ(p.matchHistory[1].identity[0], 1);
  EXPECT_EQ(p.matchHistory[2].state, kItemUntouched);
  EXPECT_EQ(p.matchHistory[2].value0, 8);
  EXPECT_EQ(p.matchHistory[2].value6, 2);
}

TEST_F(SaveProfile, SharesOfTheMostUsedCharacters) {
  struct Case {
    const char* what;
    std::map<int32_t, uint32_t> uses;
    int32_t ids[3], shares[3];
  } const cases[] = {
      {"one character", {{2, 5}}, {2, -1, -1}, {1000, 0, 0}},
      {"three equal", {{1, 1}, {2, 1}, {3, 1}}, {3, 2, 1}, {334, 333, 333}},
      {"near the cap", {{1, 2000000000}, {4, 2000000000}}, {4, 1, -1}, {500, 500, 0}},
      {"two to one", {{1, 2}, {3, 1}}, {1, 3, -1}, {667, 333, 0}},
      {"none", {}, {-1, -1, -1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    save_->Reset();
    for (auto [id, value] : c.uses) Use(id, value);
    kxPlayerCardData card;
    BuildPlayerCardData(&card, &Save());
    for (int32_t k = 0; k < 4; ++k)
      for (int32_t n = 0; n < 3; ++n) {
        const kxPlayerCardStatRow& b = card.statsB[k][n];
        EXPECT_EQ(b.position, n) << c.what;
        EXPECT_EQ(b.charaId, c.ids[n]) << c.what << " " << k << " " << n;
        EXPECT_EQ(b.share, c.shares[n]) << c.what << " " << k << " " << n;
        if (k == 3) continue;
        EXPECT_EQ(card.statsA[k][n].charaId, c.ids[n]) << c.what;
        EXPECT_EQ(card.statsA[k][n].share, c.shares[n]) << c.what;
      }
  }
  save_->Reset();
  Use(2, 5);
  kxPlayerCardData card;
  BuildPlayerCardData(&card, &Save());
  EXPECT_STREQ(card.statsA[0][0].text, "100.0");
  EXPECT_EQ(card.statsA[3][0].share, 5);  // the endless best as it is
  // A character not obtained is left out.
  Save().GetCharacterRecord(2)->state = kItemUntouched;
  BuildPlayerCardData(&card, &Save());
  EXPECT_EQ(card.statsA[0][0].charaId, -1);
}

TEST_F(SaveProfile, ShareTextsByLanguage) {
  struct Case {
    int32_t share, language;
    const char* text;
  } const cases[] = {
      {505, 1, "50.5"}, {505, 2, "50,5"}, {505, 3, "50,5"},   {505, 4, "50,5"}, {505, 5, "50,5"},
      {505, 6, "50.5"}, {505, 0, "50.5"}, {1000, 1, "100.0"}, {0, 2, "0,0"},    {4000, 1, "100.0"},
  };
  for (const Case& c : cases) {
    kxPlayerCardStatRow row;
    SetStatisticRow(&row, 1, 7, c.share, c.language);
    EXPECT_STREQ(row.text, c.text) << c.share << " " << c.language;
    EXPECT_EQ(row.share, c.share);
    EXPECT_EQ(row.charaId, 7);
  }
}

TEST_F(SaveProfile, TheCardCopiesTheRecordAndTheUser) {
  kxNetPlatformUser& user = kxNetPlatformUser::Get();
  kxSaveProfile& p = Save().profile;
  p.onlineCounters[0] = 11;
  p.onlineCounters[1] = 12;
  p.onlineCounters[2] = 13;
  p.onlineValue = 14;
  p.onlineCounter40 = 15;
  p.cardSettings[0] = 44;
  p.cardSettings[1] = 48;
  p.SetOnlinePoints(700);
  Save().ghost.ghostValue = 321;
  Save().playTime.microseconds = 9000000;
  user.regionCode = 3;
  user.identity[35] = 0x5A;
  struct Case {
    std::string name;
    size_t kept;
  } const cases[] = {
      {std::string(130, 'a'), 127},
      {std::string(127, 'b'), 127},
      {std::string(126, 'c') + "\xC3\xA9", 126},  // a two-byte character would end past 127
      {std::string(125, 'd') + "\xC3\xA9", 127},
      {"", 0},
  };
  for (const Case& c : cases) {
    user.userName = c.name;
    kxPlayerCardData card;
    std::memset(card.name, 'x', sizeof card.name);
    BuildPlayerCardDataFromSave(&card);
    EXPECT_EQ(std::strlen(card.name), c.kept) << c.name.size();
    EXPECT_EQ(std::memcmp(card.name, c.name.data(), c.kept), 0);
  }
  kxPlayerCardData card;
  BuildPlayerCardDataFromSave(&card);
  const uint32_t counters[5] = {11, 12, 13, 14, 15};
  EXPECT_EQ(std::memcmp(card.counters, counters, sizeof counters), 0);
  EXPECT_EQ(card.onlinePoints, 700u);
  EXPECT_EQ(card.ghostValue, 321u);
  EXPECT_EQ(card.playTimeMicroseconds, 9000000u);
  EXPECT_EQ(card.cardSetting44, 44u);
  EXPECT_EQ(card.cardSetting48, 48u);
  EXPECT_EQ(card.selectedTitle, 0u);  // title 8 has no row
  EXPECT_EQ(card.regionCode, 3u);
  EXPECT_EQ(card.identity[35], 0x5A);
}

TEST_F(SaveProfile, TheCardOfAReceivedRecord) {
  kxNetPlatformUser::Get().nameOf = [](const uint8_t* identity) {
    return std::string(identity[0] == 9 ? "Rival" : "?");
  };
  kxNetPlayerProfile player;
  player.battlePoints = 20000000;
  player.value48 = 100000000;
  player.cardValue1 = 31;
  player.userId.bytes[0] = 9;
  player.collectionCount = 77;
  kxNetBattleCounters counters;
  counters.words[0] = (300u << 17) | 5;
  counters.words[1] = (200u << 17) | 0x1FFFF;
  counters.words[2] = (100u << 17) | 7;
  counters.favouriteIds[0] = 3;
  counters.favouriteIds[1] = 1;
  counters.favouriteIds[2] = 2;
  counters.disconnections = 60000;
  kxPlayerCardData card;
  BuildPlayerCardDataFromRecord(&card, player, counters);
  const uint32_t expected[5] = {7, 5, 99999, 0, 50000};
  EXPECT_EQ(std::memcmp(card.counters, expected, sizeof expected), 0);
  EXPECT_EQ(card.onlinePoints, 9999999u);
  EXPECT_EQ(card.ghostValue, 99999999u);
  EXPECT_EQ(card.selectedTitle, 31u);
  EXPECT_EQ(card.ownedCards, 77u);
  EXPECT_STREQ(card.name, "Rival");
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(card.statsA[k][0].charaId, 3);
    EXPECT_EQ(card.statsA[k][0].share, 300);
    EXPECT_EQ(card.statsA[k][2].charaId, 2);
    EXPECT_EQ(card.statsA[k][2].share, 100);
    EXPECT_EQ(card.statsB[k][1].charaId, 0);
    EXPECT_STREQ(card.statsB[k][1].text, "0.0");
  }
}

}  // namespace
