// The online player's records and their conversions, the match history kept
// in the save, and the record keeping of a rated match.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "database/kxplayerparam.h"
#include "gameservice/gameservice.h"
#include "network/kxnetmanager.h"
#include "network/kxnetonlinestorage.h"
#include "network/kxnetranking.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "network/kxnetsession.h"
#include "network/kxnetsocket.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "testtempdir.h"
#include "zokxsystem.h"

namespace {

// Fighters 1-4 in slots 0-3, obtained.
class RecordCharaTable : public kxPlayerParam {
 public:
  RecordCharaTable() {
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

class NetRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.playerParam = &table_;
    save_ = std::make_unique<ScopedSaveRecord>();
    kxNetResetMatchStart();
    kxNetCurrentProfile() = kxNetPlayerProfile{};
    kxNetCurrentCounters() = kxNetBattleCounters{};
  }
  void TearDown() override {
    kxNetManager::SetInstance(nullptr);
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
  }
  kxSaveData& Save() { return save_->Get(); }

  static kxNetPlayerProfile Opponent(uint32_t account, uint32_t points = 1000) {
    kxNetPlayerProfile p;
    p.userId.Set(0x0110000100000000ull + account);
    p.battlePoints = points;
    return p;
  }
  static kxNetBattleCounters Counters(uint32_t wins, uint32_t losses, uint32_t played, uint16_t disconnections = 0) {
    kxNetBattleCounters c;
    c.words[0] = wins;
    c.words[1] = losses;
    c.words[2] = played;
    c.disconnections = disconnections;
    return c;
  }
  uint32_t HistoryAccount(int32_t i) {
    return static_cast<uint32_t>(kxNetHistoryProfile(Save().profile.matchHistory[i]).userId.Get());
  }

  RecordCharaTable table_;
  std::unique_ptr<ScopedSaveRecord> save_;
};

// ---------------------------------------------------------------------------
// Match history.

TEST_F(NetRecords, HistoryMovesKnownOpponentsEvictsTheOldestUnkeptAndReplacesTheLastWhenAllAreKept) {
  kxSaveProfile& p = Save().profile;
  for (uint32_t a = 1; a <= 300; ++a) kxNetAddMatchHistory(&p, Opponent(a), Counters(0, 0, 0));
  ASSERT_EQ(kxNetCountMatchHistory(p.matchHistory), 300);

  // Opponent 5 is kept; meeting it again moves it to the end with its flag.
  p.matchHistory[4].keepFlag = 1;
  kxNetAddMatchHistory(&p, Opponent(5, 4321), Counters(7, 0, 7));
  EXPECT_EQ(HistoryAccount(299), 5u);
  EXPECT_EQ(p.matchHistory[299].keepFlag, 1u);
  EXPECT_EQ(kxNetHistoryProfile(p.matchHistory[299]).battlePoints, 4321u);
  EXPECT_EQ(kxNetHistoryCounters(p.matchHistory[299]).words[0], 7u);
  EXPECT_EQ(HistoryAccount(4), 6u) << "the entries behind it moved down";
  EXPECT_EQ(kxNetCountMatchHistory(p.matchHistory), 300);

  // A 301st opponent: the first entry without the keep flag (opponent 1) goes.
  p.matchHistory[0].keepFlag = 1;  // opponent 1 kept now; opponent 2 is the oldest unkept
  kxNetAddMatchHistory(&p, Opponent(301), Counters(0, 0, 0));
  EXPECT_EQ(HistoryAccount(0), 1u);
  EXPECT_EQ(HistoryAccount(1), 3u);
  EXPECT_EQ(HistoryAccount(299), 301u);
  EXPECT_EQ(p.matchHistory[299].keepFlag, 0u);

  // Every entry kept: the 300th is replaced.
  for (kxSaveMatchRecord& e : p.matchHistory) e.keepFlag = 1;
  kxNetAddMatchHistory(&p, Opponent(302), Counters(0, 0, 0));
  EXPECT_EQ(HistoryAccount(298), 5u);
  EXPECT_EQ(HistoryAccount(299), 302u);
  EXPECT_EQ(kxNetCountMatchHistory(p.matchHistory), 300);
}

TEST_F(NetRecords, AWrittenEntryHoldsBits5And6AndKeepsTheSlotsOtherBits) {
  struct Case {
    const char* what;
    uint32_t slotState;
    uint32_t written;
  } const cases[] = {
      {"fresh slot", 0x20000, 0x20060},
      {"slot with source bit 15 and bit 3", 0x08008, 0x08068},
      {"bits 0 and 1 are cleared", 0x20003, 0x20060},
  };
  for (const Case& c : cases) {
    kxSaveProfile& p = Save().profile;
    kxNetInitMatchHistory(p.matchHistory);
    p.matchHistory[0].state = c.slotState;
    kxNetAddMatchHistory(&p, Opponent(9), Counters(0, 0, 0));
    EXPECT_EQ(p.matchHistory[0].state, c.written) << c.what;
  }
}

TEST_F(NetRecords, IsInMatchHistoryLooksUpTheMembersRecord) {
  kxNetManager net;
  kxNetManager::SetInstance(&net);
  kxNetSession session;
  kxNetSessionInfo& table = session.GetMemberTable();
  table.memberCount = 2;
  table.members[0].userId = 0x0110000100000000ull + 10;
  table.members[1].userId = 0x0110000100000000ull + 11;
  net.session = &session;
  for (uint32_t account : {10u, 11u}) {
    kxNetPlayerRecord r;
    r.userId.Set(0x0110000100000000ull + account);
    net.StorePlayerRecord(r);
  }
  kxNetAddMatchHistory(Opponent(11), Counters(0, 0, 0));
  struct Case {
    int32_t member;
    bool listed;
  } const cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const Case& c : cases) EXPECT_EQ(kxNetIsInMatchHistory(c.member), c.listed) << c.member;
  net.session = nullptr;
}

// ---------------------------------------------------------------------------
// Record layouts and conversions.

TEST_F(NetRecords, RankingEntryFieldsKeepTheirBitRanges) {
  kxNetPlayerProfile p = Opponent(12345, kNetMaxPoints);
  p.cardValue1 = 1024 + 7;  // above 1,023: the high bits are lost
  p.cardValue2 = 3;
  p.cardValue3 = 4;
  p.regionCode = 3;
  p.value48 = 0x0ABCDEF1;
  p.value56 = 0x1122334455667788ull;
  p.collectionCount = 0x12345;  // 14 bits in the entry
  kxNetBattleCounters c = Counters(99999 | (11u << 17), 5 | (22u << 17), 100 | (33u << 17), 50000);
  c.favouriteIds[0] = 1;
  c.favouriteIds[1] = 2;
  c.favouriteIds[2] = 0x104;  // the low byte only
  kxNetRankingEntry e;
  kxNetBuildRankingEntry(&e, p, c);
  int32_t d[kNetDetailWords];
  kxNetRankingDetailsFromEntry(d, e);
  struct Word {
    int index;
    int32_t value;
  } const words[] = {
      {0, 0x55667788}, {1, 0x02BCDEF1}, {2, kNetRankingFormatVersion},
      {3, 9999999},    {4, 3},          {5, 0},
      {6, 99999},      {7, 0x2345},     {8, 5},
      {9, 7},          {10, 0},         {11, 100},
      {12, 0},         {13, 11},        {14, 22},
      {15, 33},        {16, 50000},     {17, 1},
      {18, 2},         {19, 4},         {20, 12345},
  };
  for (const Word& w : words) EXPECT_EQ(d[w.index], w.value) << "detail word " << w.index;

  kxNetPlayerProfile back;
  kxNetBattleCounters backCounters;
  std::vector<int32_t> rows(2 * kNetDetailWords, 0);
  std::memcpy(rows.data() + kNetDetailWords, d, sizeof d);
  kxNetProfileFromDetails(&back, &backCounters, rows.data(), kNetDetailWords);
  EXPECT_EQ(back.formatVersion, 2u) << "the entry's format version at profile offset 92";
  uint32_t at92 = 0;
  std::memcpy(&at92, reinterpret_cast<const uint8_t*>(&back) + 92, 4);
  EXPECT_EQ(at92, 2u);
  EXPECT_EQ(back.battlePoints, kNetMaxPoints);
  EXPECT_EQ(back.regionCode, 3);
  EXPECT_EQ(back.cardValue1, 7);
  EXPECT_EQ(back.value48, 0x02BCDEF1u) << "27 bits";
  EXPECT_EQ(back.userId.Get(), p.userId.Get());
  EXPECT_EQ(backCounters.words[0], 99999u | (11u << 17));
  EXPECT_EQ(backCounters.words[2], 100u | (33u << 17));
  EXPECT_EQ(backCounters.disconnections, 50000);
  EXPECT_EQ(backCounters.favouriteIds[2], 4);
}

TEST_F(NetRecords, LobbyAttributesPackTheCardValuesAndSignExtendTheCollection) {
  kxNetPlayerProfile p = Opponent(4242, 1234);
  p.cardValue1 = 1024 + 9;
  p.cardValue2 = 2;
  p.cardValue3 = 1023;
  p.value48 = 77;
  p.value56 = 0xFFFFFFFF00000010ull;
  p.flags[1] = 5;
  p.flags[5] = 1;
  const kxNetBattleCounters c = Counters(3 | (4u << 17), 5, 6, 7);
  std::map<int32_t, int32_t> got;
  for (const kxNetSessionPair& pair : kxNetLobbyAttributes(p, c)) got[pair.key] = pair.value;
  EXPECT_EQ(got.size(), static_cast<size_t>(kNetLobbyAttributeCount));
  struct Case {
    const char* what;
    uint16_t collection;
    int32_t attribute20004;
  } const collections[] = {{"small", 0x1234, 0x1234}, {"bit 15 set", 0x8001, -32767}, {"above 16 bits", 0xFFFF, -1}};
  for (const Case& k : collections) {
    kxNetPlayerProfile q = p;
    q.collectionCount = k.collection | 0x10000u;
    std::map<int32_t, int32_t> a;
    for (const kxNetSessionPair& pair : kxNetLobbyAttributes(q, c)) a[pair.key] = pair.value;
    EXPECT_EQ(a[20004], k.attribute20004) << k.what;
  }
  EXPECT_EQ(got[10000], 3);
  EXPECT_EQ(got[10001], 4);
  EXPECT_EQ(got[10009], 7);
  EXPECT_EQ(got[20000], 4242);
  EXPECT_EQ(got[20001], (9 * 1024 + 2) * 1024 + 1023) << "card value 1 loses its high bits";
  EXPECT_EQ(got[20002], 1234);
  EXPECT_EQ(got[20005], 0x22);
  EXPECT_EQ(got[20006], 0x10);

  // The lobby's side reads the packed card values back.
  kxNetPlayerProfile host;
  kxNetBattleCounters hostCounters = Counters(1, 1, 1);
  kxNetSessionSearchResult result;
  result.attributes[5] = {5, 1, 3};
  kxNetProfileFromLobby(&host, &hostCounters, &result, kxNetLobbyAttributes(p, c), p.userId.Get());
  EXPECT_EQ(host.cardValue1, 9);
  EXPECT_EQ(host.cardValue3, 1023);
  EXPECT_EQ(host.battlePoints, 1234u);
  EXPECT_EQ(host.regionCode, 3);
  EXPECT_EQ(hostCounters.words[0], 0u);
}

TEST_F(NetRecords, CountersFromTheSaveCarryTheThreeMostUsedFighters) {
  Save().profile.onlineCounters[0] = 120000;  // matches played, above the range
  Save().profile.onlineCounters[1] = 99999;
  Save().profile.onlineCounters[2] = 3;
  Save().profile.onlineCounter40 = 60000;
  const uint32_t uses[4] = {5, 50, 50, 40000};
  for (int32_t id = 1; id <= 4; ++id) Save().GetCharacterRecord(id)->countersA[0] = uses[id - 1];
  kxNetBattleCounters c;
  kxNetBuildCounters(&c, 0);
  EXPECT_EQ(c.favouriteIds[0], 4);
  EXPECT_EQ(c.favouriteIds[1], 2) << "equal counts by fighter id";
  EXPECT_EQ(c.favouriteIds[2], 3);
  EXPECT_EQ(c.words[0], 99999u | ((40000u & 0x7FFF) << 17));
  EXPECT_EQ(c.words[1] & kNetCountMask, 3u);
  EXPECT_EQ(c.words[2], 99999u | (50u << 17));
  EXPECT_EQ(c.disconnections, 50000);
  kxNetFavourite list[3];
  kxNetFavouritesList(c, list);
  EXPECT_EQ(list[1].fighterId, 2);
  EXPECT_EQ(list[2].useCount, 50);
}

// A received record is stored and shown within its format's ranges.
TEST_F(NetRecords, AMessage20RecordIsClampedBeforeItIsStored) {
  kxNetPlayerRecord sent;
  sent.userId.Set(0x0110000100000000ull + 55);
  sent.profile.battlePoints = 4000000000u;
  sent.profile.regionCode = 7;
  sent.counters = Counters(0x1FFFF | (9u << 17), 123456 & 0x1FFFF, 5, 65000);
  sent.counters.favouriteIds[0] = 999;
  sent.counters.favouriteIds[1] = 3;
  uint8_t bytes[sizeof sent];
  std::memcpy(bytes, &sent, sizeof bytes);
  kxNetPlayerRecord got;
  ASSERT_FALSE(kxNetReadPlayerRecord(bytes, sizeof bytes - 1, &got));
  ASSERT_TRUE(kxNetReadPlayerRecord(bytes, sizeof bytes, &got));
  EXPECT_EQ(got.profile.battlePoints, kNetMaxPoints);
  EXPECT_EQ(got.profile.regionCode, 3);
  EXPECT_EQ(got.counters.words[0], 99999u | (9u << 17)) << "the use count above the 17 bits stays";
  EXPECT_EQ(got.counters.words[1], 99999u);
  EXPECT_EQ(got.counters.disconnections, 50000);
  EXPECT_EQ(got.counters.favouriteIds[0], 0) << "a fighter the character table does not know";
  EXPECT_EQ(got.counters.favouriteIds[1], 3);

  // The manager's message-20 handler stores the record clamped.
  kxNetManager net;
  kxNetManager::SetInstance(&net);
  std::vector<uint8_t> message(8 + sizeof sent, 0);
  const uint32_t messageSize = static_cast<uint32_t>(message.size());
  const int16_t type = 20;
  std::memcpy(message.data(), &messageSize, 4);
  std::memcpy(message.data() + 4, &type, 2);
  std::memcpy(message.data() + 8, &sent, sizeof sent);
  kxNetPacketHeader header;
  header.sender = sent.userId.Get();
  net.OnPlayerRecordMessage(&header, message.data(), messageSize);
  ASSERT_EQ(net.playerRecords.size(), 1u);
  EXPECT_EQ(net.playerRecords[0].profile.battlePoints, kNetMaxPoints);
  EXPECT_EQ(net.playerRecords[0].profile.regionCode, 3);
  EXPECT_EQ(net.playerRecords[0].counters.favouriteIds[0], 0);
  EXPECT_EQ(net.playerRecords[0].counters.disconnections, 50000);

  // Stored into the history as it was clamped.
  kxNetAddMatchHistory(sent.profile, sent.counters);
  const kxSaveMatchRecord& entry = Save().profile.matchHistory[0];
  EXPECT_EQ(kxNetHistoryProfile(entry).battlePoints, kNetMaxPoints);
  EXPECT_EQ(kxNetHistoryProfile(entry).regionCode, 3);
  EXPECT_EQ(kxNetHistoryCounters(entry).favouriteIds[0], 0);
}

// ---------------------------------------------------------------------------
// Record keeping.

TEST_F(NetRecords, CountsStopAtTheirCapsAndKeepTheUpperBits) {
  kxNetCurrentCounters() = Counters(99999 | (321u << 17), 99998, 0, 50000);
  kxNetCountWin(1);
  kxNetCountLoss(1);
  kxNetCountLoss(1);
  kxNetCountPlayed(1);
  kxNetCountDisconnection(1);
  EXPECT_EQ(kxNetCurrentCounters().words[0], 99999u | (321u << 17));
  EXPECT_EQ(kxNetCurrentCounters().words[1], 99999u);
  EXPECT_EQ(kxNetCurrentCounters().words[2], 1u);
  EXPECT_EQ(kxNetCurrentCounters().disconnections, 50000);

  Save().profile.onlineCounters[1] = 99999;
  Save().profile.onlineCounter40 = 70000;  // a damaged save: brought back into range
  kxNetCountWin(0);
  kxNetCountDisconnection(0);
  EXPECT_EQ(Save().profile.onlineCounters[1], 99999u);
  EXPECT_EQ(Save().profile.onlineCounter40, 50000u);

  struct Case {
    int64_t points;
    uint32_t stored;
  } const points[] = {{-5, 0}, {0, 0}, {9999999, 9999999}, {12000000, 9999999}, {5000000000ll, 9999999}};
  for (const Case& c : points) {
    kxNetSetPoints(c.points, 0);
    EXPECT_EQ(kxNetGetSavedPoints(), c.stored) << c.points;
  }
}

TEST_F(NetRecords, TheMatchRecordIsBegunFromTheSaveAndCommittedBack) {
  Save().profile.onlinePoints = 800;
  Save().profile.onlineCounters[0] = 10;
  Save().profile.onlineCounters[1] = 6;
  Save().profile.onlineCounters[2] = 4;
  Save().profile.onlineValue = 120000;
  kxNetBeginMatchRecord();
  EXPECT_EQ(kxNetCurrentProfile().battlePoints, 800u);
  kxNetCountWin(1);
  kxNetCountPlayed(1);
  kxNetSetPoints(830, 1);
  EXPECT_EQ(Save().profile.onlinePoints, 800u) << "the save changes only at the commit";
  kxNetCommitMatchRecord();
  EXPECT_EQ(Save().profile.onlinePoints, 830u);
  EXPECT_EQ(Save().profile.onlineCounters[0], 11u);
  EXPECT_EQ(Save().profile.onlineCounters[1], 7u);
  EXPECT_EQ(Save().profile.onlineCounters[2], 4u);
  EXPECT_EQ(Save().profile.onlineValue, 99999u);
}

TEST_F(NetRecords, PerFighterCountersAndTheBestValue) {
  kxSaveCharaRecord& r = *Save().GetCharacterRecord(2);
  const kxSaveCharaRecord before = r;
  kxNetCountFighterUse(0, 0);
  kxNetCountFighterUse(0, 111);
  kxNetCountFighterUse(4, 2);
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0) << "ids outside 1-110 and groups outside 0-3";
  kxNetCountFighterUse(0, 2);
  kxNetCountSupportUse(1, 2);
  EXPECT_EQ(r.countersA[0], 1u);
  EXPECT_EQ(r.countersB[1], 1u);
  r.countersA[1] = 2147483646;
  kxNetCountFighterUse(1, 2);
  EXPECT_EQ(r.countersA[1], 2147483647u);
  struct Case {
    uint32_t value;
    uint32_t best;
  } const best[] = {{10, 10}, {5, 10}, {0x80000005u, 2147483647u}, {20, 2147483647u}};
  for (const Case& c : best) {
    kxNetKeepBestValue(2, c.value);
    EXPECT_EQ(r.countersA[3], c.best) << c.value;
  }
}

TEST_F(NetRecords, MatchStartValuesAreCappedAndWrittenUnderTheUpperBits) {
  kxNetSetMatchStartFromCounters(Counters(0x1FFFF, 12, 30, 60000));
  kxNetSetMatchStartPoints(0xFFFFFFFFu);
  EXPECT_EQ(kxNetGetMatchStartPoints(), kNetMaxPoints);
  kxNetBattleCounters c = Counters(1u << 17, 2u << 17, 3u << 17);
  kxNetMatchStartCounters(&c);
  EXPECT_EQ(c.words[0], 99999u | (1u << 17));
  EXPECT_EQ(c.words[1], 12u | (2u << 17));
  EXPECT_EQ(c.words[2], 30u | (3u << 17));
  EXPECT_EQ(c.disconnections, 50000);

  kxNetRankingEntry e;
  kxNetBuildRankingEntry(&e, Opponent(1), Counters(7, 8, 15, 2));
  kxNetSetMatchStartFromEntry(e);
  EXPECT_EQ(kxNetGetMatchStart().wins, 7u);
  EXPECT_EQ(kxNetGetMatchStart().played, 15u);
  EXPECT_EQ(kxNetGetMatchStart().disconnections, 2);
}

TEST(NetUtilities, LatencyLevelsByFrameRate) {
  struct Case {
    int32_t ms, fps, level;
  } const cases[] = {
      {-3, 60, 0},  {0, 30, 0},   {1, 30, 3},   {70, 30, 3},  {71, 30, 2},
      {211, 30, 2}, {212, 30, 1}, {212, 60, 2}, {218, 60, 2}, {219, 60, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(kxNetLatencyLevel(c.ms, c.fps), c.level) << c.ms << " ms at " << c.fps;
}

TEST(NetUtilities, TimesWithoutTheServiceAndTheLanguageZones) {
  EXPECT_EQ(kxNetGetServerTime(), 11644473600ll);
  struct Case {
    int32_t language;
    int64_t offset;
  } const zones[] = {{kxGame::kJapanese, 32400}, {kxGame::kEnglish, -21600},          {kxGame::kGerman, 3600},
                     {kxGame::kKorean, 28800},   {kxGame::kSimplifiedChinese, 28800}, {7, 0}};
  for (const Case& z : zones) EXPECT_EQ(kxNetLocalTimeOffset(z.language), z.offset) << z.language;
  EXPECT_EQ(kxNetGetVersionKey() & 0xFFFF, 1);
}

TEST(NetUtilities, SessionSettingsGetTheirKeysAndTheRegion) {
  kxNetSessionSettings s;
  s.privateFlag = 1;
  kxNetPrepareSessionSettings(&s);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(s.attributes[i].key, i);
  EXPECT_EQ(s.invisible, 1);
  EXPECT_EQ(s.attributes[5].present, 1);
  EXPECT_EQ(s.attributes[5].value, 3) << "without a manager the default region 2 reads as 3";
  kxNetSessionSettings given;
  given.attributes[5].value = 1;
  given.attributes[5].present = 1;
  kxNetPrepareSessionSettings(&given);
  EXPECT_EQ(given.invisible, 0);
  EXPECT_EQ(given.attributes[5].present, 0);
  kxNetSessionAttribute list[10];
  for (kxNetSessionAttribute& a : list) a.value = 9;
  kxNetInitAttributeKeys(list);
  EXPECT_EQ(list[9].key, 9);
  EXPECT_EQ(list[5].value, 0);
  EXPECT_EQ(list[4].value, 9);
}

TEST(NetUtilities, TheBoardSetFollowsTheBetaBranch) {
  std::unique_ptr<kxNetRankingManager> offline(kxNetCreateRankingManager());
  EXPECT_FALSE(offline->IsInitialised()) << "without the service";
  struct Case {
    const char* what;
    std::string settings;
    const char* first;
    const char* last;
  } const cases[] = {
      {"a beta branch", "[app]\nbeta=testing\n", "RANKING_BOARD_BP_ALL_DEBUG", "RANKING_BOARD_BP_ASIA_DEBUG"},
      {"no beta branch", "[app]\nbeta=\n", "RANKING_BOARD_BP_ALL", "RANKING_BOARD_BP_ASIA"},
  };
  for (const Case& c : cases) {
    testsupport::TestTempDir dir;
    ASSERT_TRUE(dir.WriteFile("gameservice.ini", c.settings + "[lobby]\nautostart=0\nbroker=127.0.0.1:1\n"));
    ASSERT_TRUE(platform::gameservice::Start((dir / "gameservice.ini").c_str()));
    {
      std::unique_ptr<kxNetRankingManager> manager(kxNetCreateRankingManager());
      EXPECT_TRUE(manager->IsInitialised()) << c.what;
      EXPECT_STREQ(manager->GetName(0), c.first) << c.what;
      EXPECT_STREQ(manager->GetName(3), c.last) << c.what;
      EXPECT_GT(kxNetGetServerTime(), 11644473600ll + 1600000000ll) << "the service's clock";
    }
    platform::gameservice::Shutdown();
    platform::gameservice::RunCallbacks();
  }
}

// The kept battle record goes into the save only once it was read from
// storage this run and is valid, and only when asked; the request is dropped
// either way.
TEST_F(NetRecords, TheKeptBattleRecordIsSavedOnlyWhenReadValidAndAsked) {
  struct Case {
    const char* name;
    int32_t syncState, valid, requested;
    bool saved;
  };
  const Case cases[] = {
      {"read, valid, asked", 0, 1, 1, true},
      {"not read this run", 1, 1, 1, false},
      {"not valid", 0, 0, 1, false},
      {"not asked", 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxNetManager net;
    Save().profile.SetOnlinePoints(10);
    net.battleRecord.battlePoints = 2500;
    net.recordSyncState = c.syncState;
    net.recordValid = c.valid;
    net.saveRequested = c.requested;
    net.SaveBattleRecordIfRequested();
    EXPECT_EQ(Save().profile.onlinePoints, c.saved ? 2500u : 10u);
    EXPECT_EQ(net.saveRequested, 0);
  }
}

TEST(NetUtilities, TheBattleRecordIsReadFromTheRemoteStorage) {
  testsupport::TestTempDir dir;
  platform::gameservice::SetStorageFolder((std::filesystem::path(dir.path()) / "remote").c_str());
  kxNetOnlineStorage storage;
  uint8_t record[36];
  for (uint32_t i = 0; i < sizeof record; ++i) record[i] = static_cast<uint8_t>(i * 7 + 1);
  uint8_t buffer[36] = {};
  uint32_t progress = 99;
  EXPECT_EQ(kxNetReadBattleRecord(&storage, 0, buffer, 36, &progress, 1), 0) << "no record stored yet";
  ASSERT_TRUE(storage.WriteFile(0, record, kNetBattleRecordFile, sizeof record, true));
  EXPECT_EQ(kxNetReadBattleRecord(nullptr, 0, buffer, 36, &progress, 1), 0) << "no storage";
  EXPECT_EQ(kxNetReadBattleRecord(&storage, 1, buffer, 36, &progress, 1), 0) << "busy";
  EXPECT_EQ(buffer[1], 0) << "nothing read while busy";
  EXPECT_EQ(kxNetReadBattleRecord(&storage, 0, buffer, 36, &progress, 1), 1);
  EXPECT_EQ(std::memcmp(buffer, record, sizeof record), 0) << "the scrambled record comes back as written";
  EXPECT_EQ(progress, 36u);
  EXPECT_EQ(storage.GetLastOperation(), kxNetOnlineStorage::kRead);
  platform::gameservice::SetStorageFolder(nullptr);
}

}  // namespace

namespace {

// Before a match the local part of the player record is built again from
// the save: whatever it held goes, and the button map tells for each button
// bit which battle button it plays.
TEST_F(NetRecords, TheLocalRecordIsRefreshedFromTheSave) {
  kxNetManager net;
  net.localProfile.battlePoints = 77;
  net.localProfile.cardValue2 = 9;
  net.localCounters.words[0] = 5;
  net.localCounters.disconnections = 8;
  std::memset(net.localButtonMap, 0xEE, sizeof net.localButtonMap);
  Save().profile.SetOnlinePoints(1234);
  Save().profile.onlineCounters[0] = 7;  // played
  Save().profile.onlineCounters[1] = 4;  // wins
  Save().profile.onlineCounters[2] = 3;  // losses
  Save().profile.onlineCounter40 = 0;
  net.RefreshLocalProfile();
  EXPECT_EQ(net.localProfile.battlePoints, 1234u);
  EXPECT_EQ(net.localCounters.words[0] & kNetCountMask, 4u);
  EXPECT_EQ(net.localCounters.words[1] & kNetCountMask, 3u);
  EXPECT_EQ(net.localCounters.words[2] & kNetCountMask, 7u);
  EXPECT_EQ(net.localCounters.disconnections, 0u);
  uint8_t expected[10] = {};
  for (int32_t id = 1; id < kxKeyConfigProfile::kSlots; ++id) {
    const int32_t button = KeyConfigDefaultButton(id);
    if (button >= 0 && button < 10) expected[button] = static_cast<uint8_t>(id);
  }
  for (int32_t bit = 0; bit < 10; ++bit) EXPECT_EQ(net.localButtonMap[bit], expected[bit]) << "button bit " << bit;
}

}  // namespace
