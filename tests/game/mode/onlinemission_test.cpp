// The online missions: weekly campaigns by server time, event counting with
// the match filters, the end-of-match evaluation, the campaign reward and
// the table reader's refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "customcardtable.h"
#include "database/kxplayerparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "mode/versusonline/onlinemission/kxonlinemissionpages.h"
#include "network/kxnetrecordkeeping.h"
#include "onlinemissions.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "cmn/kxgame.h"
#include "zokxhash.h"

namespace {

using testsupport::OnlineMissionParamBuilder;
using testsupport::OnlineMissionRow;
using testsupport::ScopedOnlineMissions;

// The character codes of the cases as the game's character table.
class MissionRoster : public kxPlayerParam {
 public:
  MissionRoster() : previous_(kxGame::Get().owned.playerParam) {
    codes_ = {{10, "1aaa"}, {20, "2bbb"}};
    kxGame::Get().owned.playerParam = this;
  }
  ~MissionRoster() override { kxGame::Get().owned.playerParam = previous_; }
  int32_t GetIdByCode(const char* code) const override {
    for (const auto& [id, c] : codes_)
      if (code != nullptr && c == code) return id;
    return 0;
  }

 private:
  kxPlayerParam* previous_;
  std::map<int32_t, std::string> codes_;
};

OnlineMissionRow Row(int32_t campaign, int32_t slot, int32_t id, const char* eventText, int32_t target = 9) {
  OnlineMissionRow r;
  r.campaign = campaign;
  r.slot = slot;
  r.id = id;
  r.eventText = eventText;
  r.target = target;
  r.textId = "text_" + std::to_string(id);
  return r;
}

class OnlineMissionTest : public ::testing::Test {
 protected:
  kxSaveOnlineMissionEntry& Entry(int32_t id) { return *kxOnlineMissionManager::Progress(id); }
  int32_t Count(int32_t id) { return Entry(id).value0; }

  MissionRoster roster_;
  ScopedSaveRecord save_;
  ScopedOnlineMissions missions_;
};

// ---- campaigns

// The PC's zone for the Japanese week, restored afterwards.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      had_ = true;
      old_ = old;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST_F(OnlineMissionTest, TheWeekAndCampaignComeFromTheServerTime) {
  missions_.Load(OnlineMissionParamBuilder::Synthetic());
  const int64_t base = ScopedOnlineMissions::BaseSeconds();
  const int64_t week = kxOnlineMissionManager::kSecondsPerWeek;
  struct Case {
    const char* name;
    int64_t now;
    int32_t language;
    int32_t weeks, campaign;
  } const cases[] = {
      {"thirteen weeks after the start", base + week * 13, 1, 13, 1},
      {"the start itself", base, 1, 0, 0},
      {"one second before the start", base - 1, 1, -1, -1},
      {"no server time: the epoch difference alone", kNetEpochDifference, 1, -1, -1},
      {"English: nine hours before the second week", base + week - 9 * 3600, 1, 0, 0},
      {"Japanese nine hours ahead: already the second week", base + week - 9 * 3600, kxGame::kJapanese, 1, 1},
      {"Japanese: nine hours and a second before", base + week - 9 * 3600 - 1, kxGame::kJapanese, 0, 0},
  };
  ScopedZone zone("UTC-9");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    missions_.SetLanguage(c.language);
    missions_.SetServerTime(c.now);
    EXPECT_EQ(missions_->GetWeeks(), c.weeks);
    EXPECT_EQ(missions_->GetCampaign(), c.campaign);
    const std::vector<const kxOnlineMission*> active = missions_->GetActiveMissions();
    ASSERT_EQ(active.size(), c.campaign < 0 ? 0u : 5u);
    for (size_t slot = 0; slot < active.size(); ++slot) {
      EXPECT_EQ(active[slot]->campaign, c.campaign);
      EXPECT_EQ(active[slot]->slot, static_cast<int32_t>(slot));
    }
  }
}

TEST_F(OnlineMissionTest, WithoutACampaignNothingCounts) {
  missions_.Load(OnlineMissionParamBuilder().Add(Row(0, 0, 0, "PUNCH", 1)));
  missions_.SetServerTime(ScopedOnlineMissions::BaseSeconds() - 1);
  missions_->ReportEvent(0, "PUNCH");
  missions_->ReportEventAll("PUNCH");
  EXPECT_EQ(Count(0), 0);
  EXPECT_TRUE(missions_->EvaluateMatch().empty());
  EXPECT_FALSE(missions_->HasNew(0));
  EXPECT_FALSE(missions_->HasNew(1));
}

TEST_F(OnlineMissionTest, TheWeekStartAndTheUnfinishedCountsOfOtherCampaigns) {
  OnlineMissionParamBuilder table;
  table.Add(Row(0, 0, 0, "PUNCH")).Add(Row(1, 0, 5, "PUNCH")).Add(Row(1, 1, 6, "KICK"));
  missions_.Load(table);
  missions_.SetWeek(12 + 1);
  rxDateTime start;
  missions_->GetWeekStart(&start);
  EXPECT_EQ(start.year, 2022);
  EXPECT_EQ(start.month, 12);
  EXPECT_EQ(start.day, 1) << "13 weeks after 1 September";
  Entry(0).value0 = 4;  // campaign 0, unfinished
  Entry(5).value0 = 4;  // the current campaign's
  Entry(6).value0 = 4;
  Entry(6).value4 = 1;  // done: kept
  missions_->UpdateCampaign();
  EXPECT_EQ(Count(0), 0) << "another campaign's unfinished count starts again";
  EXPECT_EQ(Count(5), 4);
  missions_.SetWeek(12);
  EXPECT_EQ(Count(5), 0);
  EXPECT_EQ(Count(6), 4) << "a done mission keeps its count";
}

// ---- counting

TEST_F(OnlineMissionTest, EventsCountOnlyWhereTheMissionsFiltersPass) {
  OnlineMissionParamBuilder table;
  OnlineMissionRow rankedOnly = Row(0, 1, 1, "KICK");
  rankedOnly.modes = 7;
  OnlineMissionRow group9 = Row(0, 2, 3, "JAB");
  group9.fighterGroup = 9;
  OnlineMissionRow fighter = Row(1, 0, 20, "THROW");
  fighter.fighterCode = "1aaa";
  OnlineMissionRow opponent = Row(1, 1, 21, "SWEEP");
  opponent.opponentCode = "2bbb";
  OnlineMissionRow stage = Row(1, 2, 22, "DASH");
  stage.stageName = "STAGE_A";
  OnlineMissionRow group2 = Row(1, 3, 23, "HOP");
  group2.fighterGroup = 2;
  table.Add(Row(0, 0, 0, "PUNCH"))
      .Add(rankedOnly)
      .Add(group9)
      .Add(Row(0, 3, 6, "2qok_skl"))
      .Add(Row(0, 4, 12, "MAG"))
      .Add(fighter)
      .Add(opponent)
      .Add(stage)
      .Add(group2);
  missions_.Load(table);
  const int32_t stageA = static_cast<int32_t>(NameCrc32String("STAGE_A"));
  struct Case {
    const char* name;
    int32_t week, id;
    const char* event;
    int32_t mode, human, chara0, chara1;
    const char* model;
    int32_t stageId, special;
    int32_t counted;
  } const cases[] = {
      {"a ranked match, a name containing the text", 0, 0, "X_PUNCH_Y", 7, 0, 1, 1, "", 0, -1, 1},
      {"a player match where modes is 6", 0, 0, "PUNCH", 6, 0, 1, 1, "", 0, -1, 1},
      {"an offline duel", 0, 0, "PUNCH", 1, 0, 1, 1, "", 0, -1, 0},
      {"a name without the text", 0, 0, "KICK", 7, 0, 1, 1, "", 0, -1, 0},
      {"a ranked-only mission in a player match", 0, 1, "KICK", 6, 0, 1, 1, "", 0, -1, 0},
      {"a ranked-only mission in a ranked match", 0, 1, "KICK", 7, 0, 1, 1, "", 0, -1, 1},
      {"group 9 with a listed fighter", 0, 3, "JAB", 7, 0, 17, 1, "", 0, -1, 1},
      {"group 9 with another fighter", 0, 3, "JAB", 7, 0, 18, 1, "", 0, -1, 0},
      {"mission 6 with the lens skill", 0, 6, "2qok_sklLens_hit", 7, 0, 1, 1, "", 0, -1, 1},
      {"mission 6 with the laser skill", 0, 6, "2qok_sklLaser", 7, 0, 1, 1, "", 0, -1, 1},
      {"mission 6 without its skill names", 0, 6, "2qok_sklOther", 7, 0, 1, 1, "", 0, -1, 0},
      {"mission 12 at special level 2", 0, 12, "MAG", 7, 0, 1, 1, "", 0, 2, 1},
      {"mission 12 at special level 1", 0, 12, "MAG", 7, 0, 1, 1, "", 0, 1, 0},
      {"mission 12 with another fighter", 0, 12, "MAG", 7, 0, 1, 1, "", 0, -1, 0},
      {"the fighter code's fighter", 1, 20, "THROW", 7, 0, 10, 1, "", 0, -1, 1},
      {"that fighter on the other side only", 1, 20, "THROW", 7, 0, 11, 10, "", 0, -1, 0},
      {"that fighter as the human side 1", 1, 20, "THROW", 7, 1, 11, 10, "", 0, -1, 1},
      {"the opponent's fighter", 1, 21, "SWEEP", 7, 0, 1, 20, "", 0, -1, 1},
      {"another opponent", 1, 21, "SWEEP", 7, 0, 1, 21, "", 0, -1, 0},
      {"the stage by name", 1, 22, "DASH", 7, 0, 1, 1, "", stageA, -1, 1},
      {"another stage", 1, 22, "DASH", 7, 0, 1, 1, "", stageA + 1, -1, 0},
      {"group 2 by the model code's digit", 1, 23, "HOP", 7, 0, 1, 1, "2zzz01", 0, -1, 1},
      {"group 2 with a group-1 model", 1, 23, "HOP", 7, 0, 1, 1, "1zzz01", 0, -1, 0},
      {"a mission of another campaign", 0, 20, "THROW", 7, 0, 10, 1, "", 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    missions_.SetWeek(c.week);
    Entry(c.id).value0 = 0;
    kxOnlineMissionDuel& duel = missions_.Duel();
    duel.mode = c.mode;
    duel.humanSide = c.human;
    duel.charaId[0] = c.chara0;
    duel.charaId[1] = c.chara1;
    duel.modelCode[c.human] = c.model;
    duel.modelCode[1 - c.human] = "";
    duel.stageId = c.stageId;
    duel.specialLevel = c.special;
    missions_->ReportEvent(c.id, c.event);
    EXPECT_EQ(Count(c.id), c.counted);
  }
  missions_.SetDuelRunning(false);
  missions_.SetWeek(0);
  Entry(0).value0 = 0;
  missions_->ReportEvent(0, "PUNCH");
  EXPECT_EQ(Count(0), 0) << "no duel running";
}

TEST_F(OnlineMissionTest, EventCountsRestartEachBattleButSupportCallsAccumulate) {
  OnlineMissionRow support = Row(0, 1, 51, "1koq01", 3);
  missions_.Load(OnlineMissionParamBuilder().Add(Row(0, 0, 0, "PUNCH", 3)).Add(support));
  missions_.Duel().supportModelCode = "1koq01";
  for (int32_t match = 0; match < 2; ++match) {
    SCOPED_TRACE(match);
    missions_->UpdateCampaign();
    missions_->ResetEventCounts();
    for (int32_t i = 0; i < 2; ++i) {
      missions_->ReportEventAll("PUNCH");
      missions_->ReportSupportCall(51);
    }
    const std::vector<const kxOnlineMission*> done = missions_->EvaluateMatch();
    EXPECT_EQ(Count(0), 2) << "the event mission starts again at every set-up";
    EXPECT_EQ(Entry(0).value4, 0u);
    EXPECT_EQ(done.size(), match == 0 ? 0u : 1u);
  }
  EXPECT_EQ(Entry(51).value4, 1u) << "four calls over two matches reach 3";
  // Another support character, or a done mission, counts nothing.
  Entry(51).value0 = 0;
  Entry(51).value4 = 0;
  missions_.Duel().supportModelCode = "1koq02";
  missions_->ReportSupportCall(51);
  EXPECT_EQ(Count(51), 0);
}

TEST_F(OnlineMissionTest, AWonMatchMissionNeedsThreeWins) {
  OnlineMissionRow wins = Row(0, 0, 7, "", 3);
  wins.condition = 1;
  OnlineMissionRow plays = Row(0, 1, 8, "", 2);
  missions_.Load(OnlineMissionParamBuilder().Add(wins).Add(plays));
  const int32_t winners[] = {0, 1, -1, 0, 0};  // won, lost, drawn, won, won
  std::vector<size_t> fulfilled;
  for (int32_t winner : winners) {
    missions_.Duel().winner = winner;
    fulfilled.push_back(missions_->EvaluateMatch().size());
    EXPECT_FALSE(missions_->IsReadyToClear(7)) << "condition 1 waits for the match end";
  }
  EXPECT_EQ(fulfilled, (std::vector<size_t>{0, 1, 0, 0, 1})) << "plays after two matches, wins after three wins";
  EXPECT_EQ(Entry(7).value4, 1u);
  EXPECT_EQ(Entry(7).value8, 0u) << "a fulfilled mission is no longer new";
  // The human side 1 wins as side 1.
  Entry(7) = kxSaveOnlineMissionEntry{2, {}, 0, 1};
  missions_.Duel().humanSide = 1;
  missions_.Duel().winner = 1;
  EXPECT_EQ(missions_->EvaluateMatch().size(), 1u);
}

TEST_F(OnlineMissionTest, ReadyToClearAndProgressText) {
  OnlineMissionRow wins = Row(0, 2, 2, "", 3);
  wins.condition = 1;
  missions_.Load(OnlineMissionParamBuilder().Add(Row(0, 0, 0, "A", 1)).Add(Row(0, 1, 1, "B", 5)).Add(wins));
  struct Case {
    const char* name;
    int32_t id;
    uint8_t count;
    uint32_t done;
    bool ready;
    const char* text;
  } const cases[] = {
      {"target 1 has no progress text", 0, 1, 0, true, ""},
      {"target 5 with count 7 shows 5 / 5", 1, 7, 0, true, "5 / 5"},
      {"target 5 with count 2", 1, 2, 0, false, "2 / 5"},
      {"a done mission is not ready again", 1, 5, 1, false, "5 / 5"},
      {"condition 1 at its target", 2, 3, 0, false, "3 / 3"},
      {"an unknown id", 40, 9, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entry(c.id).value0 = c.count;
    Entry(c.id).value4 = c.done;
    EXPECT_EQ(missions_->IsReadyToClear(c.id), c.ready);
    std::string text = "old";
    missions_->GetProgressText(text, c.id);
    EXPECT_EQ(text, c.text);
  }
}

// ---- evaluation and rewards

TEST_F(OnlineMissionTest, ACompletedCampaignOffersItsItemUntilTheLimit) {
  testsupport::ScopedCustomCards cards;
  cards.Add("1aaa", 3, 0, "A", 4);
  cards.Install();
  OnlineMissionParamBuilder table;
  for (int32_t slot = 0; slot < 5; ++slot) {
    OnlineMissionRow r = Row(0, slot, slot, "", 1);
    if (slot == 0) {
      r.rewardKind = 3;
      r.rewardName = "TEST_CARD_0";
    }
    table.Add(r);
  }
  missions_.Load(table);
  for (int32_t id = 0; id < 4; ++id) Entry(id).value4 = 1;
  EXPECT_EQ(missions_->GetPendingCampaignReward(0), nullptr) << "one mission still open";
  EXPECT_EQ(missions_->EvaluateMatch().size(), 1u);
  for (int32_t match = 0; match < 2; ++match)
    EXPECT_EQ(missions_->GetPendingCampaignReward(0), missions_->FindMissionAt(0, 0)) << "offered after every match";
  save_->ChangeCardCount(4, 1);  // the card granted
  EXPECT_EQ(missions_->GetPendingCampaignReward(0), nullptr) << "the limit of one reached";
  EXPECT_EQ(missions_->GetPendingCampaignReward(-1), nullptr);
  EXPECT_EQ(missions_->GetPendingCampaignReward(12), nullptr);
}

TEST_F(OnlineMissionTest, PastCampaignsRewardsBecomeAvailable) {
  testsupport::ScopedCustomCards cards;
  cards.Add("1aaa", 3, 0, "A", 4).Add("1aaa", 3, 0, "B", 5);
  cards.Install();
  OnlineMissionRow first = Row(0, 0, 0, "", 1);
  first.rewardKind = 3;
  first.rewardName = "TEST_CARD_0";
  OnlineMissionRow second = Row(1, 0, 5, "", 1);
  second.rewardKind = 3;
  second.rewardName = "TEST_CARD_1";
  missions_.Load(OnlineMissionParamBuilder().Add(first).Add(second));
  save_->GetCardRecord(4)->state = 0x20000u | 0x1u;
  save_->GetCardRecord(5)->state = 0x20000u | 0x1u;
  missions_.SetWeek(1);
  EXPECT_EQ(save_->GetCardRecord(4)->state, 0x20000u | 0x2u) << "campaign 0's first week has passed";
  EXPECT_EQ(save_->GetCardRecord(5)->state, 0x20000u | 0x1u) << "campaign 1 runs now";
  struct Case {
    const char* item;
    int32_t week;
    bool started;
  } const cases[] = {
      {"TEST_CARD_1", 0, false}, {"TEST_CARD_1", 1, true}, {"TEST_CARD_0", 0, true}, {"NO_SUCH_CARD", 5, false}};
  for (const Case& c : cases) {
    missions_.SetWeek(c.week);
    EXPECT_EQ(missions_->IsRewardCampaignStarted(c.item), c.started) << c.item << " in week " << c.week;
  }
}

TEST_F(OnlineMissionTest, NewMarksFollowTheSave) {
  missions_.Load(OnlineMissionParamBuilder().Add(Row(0, 0, 0, "")).Add(Row(0, 1, 1, "")));
  EXPECT_TRUE(missions_->HasNew(0)) << "a new save has every campaign flag set";
  EXPECT_TRUE(missions_->HasNew(1));
  save_->profile.SetOnlineMissionValue(0, 0);
  EXPECT_FALSE(missions_->HasNew(0));
  Entry(0).value8 = 0;
  EXPECT_TRUE(missions_->HasNew(1)) << "mission 1 is still new";
  Entry(1).value8 = 0;
  EXPECT_FALSE(missions_->HasNew(1));
  missions_.SetWeek(1);
  EXPECT_TRUE(missions_->HasNew(0)) << "campaign 1's flag";
}

// ---- the table's faults

TEST_F(OnlineMissionTest, BadRecordsAreSkippedAndABadTableLoadsEmpty) {
  using Fault = OnlineMissionParamBuilder::StringFault;
  struct Case {
    const char* name;
    void (*change)(OnlineMissionParamBuilder&);
    int32_t loaded;
  } const cases[] = {
      {"the table as built", [](OnlineMissionParamBuilder&) {}, 3},
      {"id 64", [](OnlineMissionParamBuilder& b) { b.Rows()[1].id = 64; }, 2},
      {"id -1", [](OnlineMissionParamBuilder& b) { b.Rows()[1].id = -1; }, 2},
      {"campaign 12", [](OnlineMissionParamBuilder& b) { b.Rows()[1].campaign = 12; }, 2},
      {"campaign -1", [](OnlineMissionParamBuilder& b) { b.Rows()[1].campaign = -1; }, 2},
      {"slot 5", [](OnlineMissionParamBuilder& b) { b.Rows()[1].slot = 5; }, 2},
      {"a repeated id keeps the first", [](OnlineMissionParamBuilder& b) { b.Rows()[2].id = 0; }, 2},
      {"a string offset past the chunk",
       [](OnlineMissionParamBuilder& b) { b.BreakString(1, OnlineMissionParamBuilder::kTextIdField, Fault::kPastEnd); },
       0},
      {"a string offset the largest there is",
       [](OnlineMissionParamBuilder& b) {
         b.BreakString(1, OnlineMissionParamBuilder::kTextIdField, Fault::kLargestOffset);
       },
       0},
      {"a string without its terminator",
       [](OnlineMissionParamBuilder& b) {
         b.BreakString(2, OnlineMissionParamBuilder::kRewardNameField, Fault::kNoTerminator);
       },
       0},
      {"a count beyond the records", [](OnlineMissionParamBuilder& b) { b.SetCount(4); }, 0},
      {"a negative count", [](OnlineMissionParamBuilder& b) { b.SetCount(-1); }, 0},
      {"a first record beyond the bytes", [](OnlineMissionParamBuilder& b) { b.SetFirstOffset(1 << 20); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnlineMissionParamBuilder table;
    table.Add(Row(0, 0, 0, "A")).Add(Row(0, 1, 1, "B")).Add(Row(0, 2, 2, "C"));
    c.change(table);
    kxOnlineMissionManager manager;
    const std::vector<uint8_t> bytes = table.Build();
    manager.LoadPayload(bytes.data(), bytes.size());
    EXPECT_EQ(manager.GetMissionCount(), c.loaded);
    if (c.loaded > 0) {
      ASSERT_NE(manager.FindMission(0), nullptr);
      EXPECT_EQ(manager.FindMission(0)->eventText, "A") << "the first record under an id is kept";
    }
    for (int32_t slot = 0; slot < 5; ++slot) {
      if (const kxOnlineMission* m = manager.FindMissionAt(0, slot)) {
        EXPECT_LT(m->id, 64);
      }
    }
  }
  // No table at all, and a header alone.
  kxOnlineMissionManager empty;
  empty.LoadPayload(nullptr, 0);
  EXPECT_EQ(empty.GetMissionCount(), 0);
  EXPECT_TRUE(empty.GetActiveMissions().empty());
  EXPECT_EQ(empty.FindMissionAt(0, 0), nullptr);
}

TEST_F(OnlineMissionTest, TheGamesTableHasTwelveCampaignsOfFive) {
  missions_.Load(OnlineMissionParamBuilder::Synthetic());
  EXPECT_EQ(missions_->GetMissionCount(), 60);
  for (int32_t campaign = 0; campaign < 12; ++campaign) {
    SCOPED_TRACE(campaign);
    ASSERT_EQ(missions_->GetCampaignMissions(campaign).size(), 5u);
    EXPECT_FALSE(missions_->FindMissionAt(campaign, 0)->rewardName.empty());
  }
  // The fixed reports find their missions.
  struct Fixed {
    int32_t id;
    const char* event;
  } const fixed[] = {{2, "SCM_GHA_HIT"}, {11, "SCM_GAUGE_CANCEL"}, {53, "SCM_SITUATION_FINISH"}};
  for (const Fixed& f : fixed) {
    ASSERT_NE(missions_->FindMission(f.id), nullptr) << f.id;
    EXPECT_EQ(missions_->FindMission(f.id)->eventText, f.event);
  }
}

}  // namespace

// ---- the mission screen's pages

namespace {

class OnlineMissionPagesTest : public OnlineMissionTest {
 protected:
  void SetUp() override { missions_.Load(OnlineMissionParamBuilder::Synthetic()); }
  kxOnlineMissionPages& Opened() {
    pages_.Open(&missions_.Manager());
    pages_.Start();
    return pages_;
  }
  int32_t PageCampaign(int32_t page) {
    const std::vector<const kxOnlineMission*>& list = pages_.GetPageMissions(page);
    return list.empty() ? -1 : list.front()->campaign;
  }
  kxOnlineMissionPages pages_;
};

TEST_F(OnlineMissionPagesTest, ThePagesAreThisWeeksCampaignAndTheNext) {
  const int64_t base = ScopedOnlineMissions::BaseSeconds();
  struct Case {
    const char* name;
    int64_t now;
    int32_t page0, page1;
    const char* campaignName;
  } const cases[] = {
      {"no campaign: campaigns 0 and 1", base - 1, 0, 1, "online_mission_Campaign001"},
      {"week 3", base + 3 * kxOnlineMissionManager::kSecondsPerWeek, 3, 4, "online_mission_Campaign010"},
      {"week 11: the next page is campaign 0", base + 11 * kxOnlineMissionManager::kSecondsPerWeek, 11, 0,
       "online_mission_Campaign011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    missions_.SetServerTime(c.now);
    Opened();
    EXPECT_EQ(PageCampaign(0), c.page0);
    EXPECT_EQ(PageCampaign(1), c.page1);
    EXPECT_STREQ(kxOnlineMissionPages::CampaignName(pages_.GetPageCampaign()), c.campaignName);
    EXPECT_EQ(pages_.GetSelected(), 0) << "the campaign card first";
    EXPECT_EQ(pages_.GetCard(0).partName, "online_mission_reward_flm_comp");
    EXPECT_EQ(pages_.GetCard(3).partName, "online_mission_reward_flm03");
  }
}

TEST_F(OnlineMissionPagesTest, MarksPageKeysAndNewFlags) {
  Entry(1).value4 = 1;  // campaign 0, slot 1: done
  Entry(6).value4 = 1;  // campaign 1, slot 1: done
  Opened();
  EXPECT_EQ(save_->profile.GetOnlineMissionValue(0), 0u) << "this week's campaign flag goes at the opening";
  EXPECT_EQ(save_->profile.GetOnlineMissionValue(1), 1u);
  EXPECT_TRUE(pages_.GetCard(2).clearedMark) << "the done mission on page 0";
  EXPECT_FALSE(pages_.GetCard(3).clearedMark);
  EXPECT_STREQ(pages_.GetPageTitleId(), "online_mission_sys_022");
  std::vector<int32_t> sounds;
  EXPECT_EQ(pages_.Browse(kxOnlineMissionPages::kKeyPageRight, false, -1, &sounds), kxOnlineMissionPages::kStay);
  EXPECT_EQ(pages_.GetPage(), 1);
  EXPECT_STREQ(pages_.GetPageTitleId(), "online_mission_sys_023");
  for (int32_t card = 0; card < 6; ++card) {
    EXPECT_FALSE(pages_.GetCard(card).clearedMark || pages_.GetCard(card).newMark) << "no mark next week: " << card;
    EXPECT_TRUE(pages_.GetCard(card).dark);
  }
  pages_.Browse(kxOnlineMissionPages::kKeyPageLeft, false, -1, &sounds);
  EXPECT_EQ(pages_.GetPage(), 0) << "two presses return to page 0";
  pages_.Browse(kxOnlineMissionPages::kKeyPageRight, false, -1, &sounds);
  pages_.Browse(kxOnlineMissionPages::kKeyPageRight, false, -1, &sounds);
  EXPECT_EQ(pages_.GetPage(), 0);
  EXPECT_EQ(sounds, (std::vector<int32_t>{0, 0, 0, 0}));
  // Selecting each card of page 0 takes its new-mark away.
  EXPECT_TRUE(pages_.GetCard(3).newMark);
  for (int32_t i = 0; i < 5; ++i) pages_.Browse(kxOnlineMissionPages::kKeyRight, false, -1, nullptr);
  EXPECT_EQ(pages_.GetSelected(), 5);
  pages_.Browse(kxOnlineMissionPages::kKeyRight, false, -1, nullptr);
  EXPECT_EQ(pages_.GetSelected(), 5) << "the last card stays";
  pages_.Browse(0, false, 2, nullptr);
  for (int32_t id = 0; id < 5; ++id) EXPECT_EQ(Entry(id).value8, 0u) << id;
  for (int32_t card = 1; card < 6; ++card) {
    if (card != 2) {
      EXPECT_FALSE(pages_.GetCard(card).newMark) << card;
    }
  }
  EXPECT_EQ(Entry(5).value8, 1u) << "next week's missions stay new";
  EXPECT_FALSE(missions_->HasNew(1));
  sounds.clear();
  EXPECT_EQ(pages_.Browse(0, true, -1, &sounds), kxOnlineMissionPages::kBack);
  EXPECT_EQ(sounds, std::vector<int32_t>{kxOnlineMissionPages::kSoundCancel});
  EXPECT_EQ(pages_.Browse(kxOnlineMissionPages::kKeyTips, false, -1, nullptr), kxOnlineMissionPages::kTips);
}

TEST_F(OnlineMissionPagesTest, TheDetailsPeriodAndClose) {
  Opened();
  EXPECT_EQ(pages_.GetGoldText(), "") << "the campaign card pays no gold itself";
  pages_.Select(4);  // slot 3: win three ranked matches
  EXPECT_EQ(pages_.GetGoldText(), "4800");
  Entry(3).value0 = 1;
  EXPECT_EQ(pages_.GetProgressText(), "1 / 3");
  missions_.SetWeek(2);
  pages_.Open(&missions_.Manager());
  pages_.Start();
  pages_.ChangePage(1);
  const std::string period = pages_.GetPeriodText();
  EXPECT_NE(period.find("2022"), std::string::npos) << period;
  EXPECT_NE(period.find("22"), std::string::npos) << "next week starts on 22 September: " << period;
  EXPECT_NE(period.find("28"), std::string::npos) << "and ends on the 28th: " << period;
  // The close ends after at most 31 frames, sooner when the animation is back.
  kxOnlineMissionCloseCount close;
  close.Start();
  int32_t frames = 1;
  while (!close.Step(false)) ++frames;
  EXPECT_EQ(frames, 31);
  close.Start();
  EXPECT_TRUE(close.Step(true));
}

}  // namespace
