#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "mainmodeparambuilder.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "sys/kxapplication.h"
#include "sys/kxcebankmanager.h"

namespace {

// A transport that records every post; a post finishes on the next update
// unless the test holds it, with the result the test scripts.
struct RecordingTransport : kxEbTransport {
  struct Post {
    std::string kind;
    int32_t consent = -1;
    std::vector<kxEbEvent> events;
  };
  std::vector<Post> posts;
  bool hold = false;
  bool busy = false;
  int32_t nextResult = 0;
  bool refuse = false;

  bool Begin(const char* kind) {
    if (refuse) return false;
    posts.push_back(Post{kind, -1, {}});
    busy = true;
    return true;
  }
  bool Start(int32_t, int32_t, const char*, const char*) override { return Begin("start"); }
  bool Login(const char*) override { return Begin("login"); }
  bool SendAgreement(int32_t consent, const char*) override {
    if (!Begin("agreement")) return false;
    posts.back().consent = consent;
    return true;
  }
  bool SendEvents(const zokxVector<kxEbEvent>& events, const char*) override {
    if (!Begin("events")) return false;
    posts.back().events.assign(events.begin(), events.end());
    return true;
  }
  void Update() override {
    if (!hold) busy = false;
  }
  bool IsBusy() const override { return busy; }
  int32_t TakeResult() override { return nextResult; }

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Post& post : posts) kinds.push_back(post.kind);
    return kinds;
  }
  // The "mode" value (or the first parameter's name) of every posted event.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const Post& post : posts)
      for (const kxEbEvent& event : post.events)
        names.push_back(event.params.empty()             ? ""
                        : event.params[0].name == "mode" ? std::string(event.params[0].values[0])
                                                         : std::string(event.params[0].name));
    return names;
  }
};

int32_t g_language = 1;

class CEBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.GetClient().SetTransport(&transport);
    manager.Initialize();
    kxCEBankManager::Hooks hooks;
    hooks.isSignedIn = [] { return true; };
    hooks.getLanguage = [] { return g_language; };
    manager.SetHooks(hooks);
    g_language = 1;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) manager.Ctrl();
  }
  // Start, agreement request and enough frames to settle.
  void BringUp() {
    manager.Start();
    manager.RequestAgreement();
    Frames(12);
  }
  // Every sender once (mode time for mode 1, a single battle).
  void SendEverything() {
    manager.BeginModeTime(1);
    kxCEBankBattleResult battle;
    battle.duelMode = 1;
    battle.roundCount = 1;
    manager.RecordBattleResult(battle);
    manager.EndModeTime(1);
    manager.SendMedalAcquisition(5, 0);
    manager.SendMainModeProgress();
    manager.SendLineId();
    Frames(2);
  }

  ScopedSaveRecord save;
  RecordingTransport transport;
  kxCEBankManager manager;
};

TEST_F(CEBankTest, WithoutConsentNothingLeavesTheMachine) {
  save->dataAnalysisConsent = 0;
  BringUp();
  SendEverything();
  EXPECT_TRUE(transport.posts.empty());
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kStart);
}

TEST_F(CEBankTest, WithConsentTheClientStartsLogsInSendsConsentAndLanguage) {
  save->dataAnalysisConsent = 1;
  BringUp();
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  const std::vector<std::string> expected = {"start", "login", "agreement", "events"};
  EXPECT_EQ(transport.Kinds(), expected);
  EXPECT_EQ(transport.posts[2].consent, 1);
  ASSERT_EQ(transport.posts[3].events.size(), 1u);
  const kxEbEvent& language = transport.posts[3].events[0];
  EXPECT_EQ(language.id, 22);
  ASSERT_EQ(language.params.size(), 2u);
  EXPECT_EQ(language.params[1].values[0], "en");
}

TEST_F(CEBankTest, ConsentGivenLaterStartsTheClientThen) {
  save->dataAnalysisConsent = 0;
  manager.Start();
  Frames(5);
  EXPECT_TRUE(transport.posts.empty());
  save->dataAnalysisConsent = 1;
  manager.RequestAgreement();  // the consent screen
  Frames(12);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  EXPECT_EQ(transport.Kinds().front(), "start");
}

TEST_F(CEBankTest, AWithdrawalAfterTheStartIsSentOnceThenEventsStop) {
  save->dataAnalysisConsent = 1;
  BringUp();
  transport.posts.clear();
  save->dataAnalysisConsent = 0;
  manager.RequestAgreement();
  Frames(2);
  SendEverything();
  ASSERT_EQ(transport.Kinds(), std::vector<std::string>{"agreement"});
  EXPECT_EQ(transport.posts[0].consent, 0);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
}

TEST_F(CEBankTest, AConsentChangeWhileLoggingInIsSentAtAgreement) {
  save->dataAnalysisConsent = 1;
  manager.Start();
  transport.hold = true;
  Frames(3);  // the start request stays in flight
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitStart);
  transport.hold = false;
  Frames(2);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitLogin);
  manager.RequestAgreement();  // before Agreement: kept pending
  Frames(10);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  EXPECT_EQ(transport.Kinds(), (std::vector<std::string>{"start", "login", "agreement", "events"}));
}

TEST_F(CEBankTest, AFailedStepBeforeRunningDropsToIdleForGood) {
  struct Case {
    const char* name;
    size_t failingPost;  // index of the post that fails
  } cases[] = {{"start", 0}, {"login", 1}, {"agreement", 2}, {"language", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCEBankManager fresh;
    RecordingTransport failing;
    fresh.GetClient().SetTransport(&failing);
    kxCEBankManager::Hooks hooks;
    hooks.isSignedIn = [] { return true; };
    fresh.SetHooks(hooks);
    save->dataAnalysisConsent = 1;
    fresh.Start();
    fresh.RequestAgreement();
    for (int i = 0; i < 20; ++i) {
      failing.nextResult = failing.posts.size() == c.failingPost + 1 ? 7 : 0;
      fresh.Ctrl();
    }
    EXPECT_EQ(fresh.GetState(), kxCEBankManager::kIdle);
    EXPECT_EQ(fresh.GetErrorFlag(), 7);
    EXPECT_EQ(failing.posts.size(), c.failingPost + 1);
  }
}

TEST_F(CEBankTest, WithoutTransportTheStartFailsAndNothingIsSent) {
  kxCEBankManager alone;
  kxCEBankManager::Hooks hooks;
  hooks.isSignedIn = [] { return true; };
  alone.SetHooks(hooks);
  save->dataAnalysisConsent = 1;
  alone.Start();
  for (int i = 0; i < 5; ++i) alone.Ctrl();
  EXPECT_EQ(alone.GetState(), kxCEBankManager::kIdle);
}

TEST_F(CEBankTest, AnAddressThatIsNotSecureIsNeverContacted) {
  save->dataAnalysisConsent = 1;
  for (const char* address : {"http://telemetry.example", "ftp://x", "", "https:/x"}) {
    SCOPED_TRACE(address);
    kxCEBankManager::Settings settings;
    settings.baseAddress = address;
    manager.SetSettings(settings);
    manager.Start();
    Frames(3);
    EXPECT_EQ(manager.GetState(), kxCEBankManager::kIdle);
  }
  EXPECT_TRUE(transport.posts.empty());
}

TEST_F(CEBankTest, NoSignedInUserNeverStarts) {
  kxCEBankManager::Hooks hooks;
  hooks.isSignedIn = [] { return false; };
  manager.SetHooks(hooks);
  save->dataAnalysisConsent = 1;
  manager.Start();
  Frames(5);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kIdle);
  EXPECT_TRUE(transport.posts.empty());
}

TEST_F(CEBankTest, ModeTimeIsSentOnlyForTheModeThatWasBegun) {
  save->dataAnalysisConsent = 1;
  BringUp();
  transport.posts.clear();
  save->playTime.microseconds = 100 * 1000000LL;
  manager.BeginModeTime(1);
  save->playTime.microseconds = 175 * 1000000LL + 999999;
  manager.EndModeTime(2);
  EXPECT_EQ(manager.GetCurrentMode(), -1);
  manager.EndModeTime(1);
  EXPECT_TRUE(transport.posts.empty());

  manager.BeginModeTime(3);
  manager.EndModeTime(3);
  ASSERT_EQ(transport.posts.size(), 1u);
  const kxEbEvent& event = transport.posts[0].events.at(0);
  EXPECT_EQ(event.id, 14);
  EXPECT_EQ(event.params[1].values[0], "online_mode");
  EXPECT_EQ(event.params[2].name, "play_time");
  EXPECT_EQ(event.params[2].values[0], "0");

  transport.posts.clear();
  Frames(2);
  save->playTime.microseconds = 10 * 1000000LL;
  manager.BeginModeTime(0);
  save->playTime.microseconds = 75 * 1000000LL;
  GetApplication().terminating = 1;
  manager.EndModeTime(0);
  GetApplication().terminating = 0;
  EXPECT_TRUE(transport.posts.empty());
}

TEST_F(CEBankTest, TheMainModeProgressCarriesEachPartsCounts) {
  // Part 1 on boards 1 and 2 (the generated boards), part 2 on board 3.
  const bool created = kxMainModeParam::Get() == nullptr;
  testsupport::MainModeParamBuilder boards = testsupport::MainModeParamBuilder::Synthetic();
  testsupport::MainModePanelRow third;
  third.part = 2;
  third.board = 3;
  third.panelId = "PANEL_02_01";
  boards.Add(third);
  const std::vector<uint8_t> payload = boards.Build();
  kxMainModeParam::Create()->LoadPayload(payload.data(), payload.size());
  kxSaveData* record = &save.Get();
  kxMainModeFlags::Reset(record);
  // Board 1: panels 1-3 and its kind-2 panel 8 cleared (at its threshold of
  // 3); board 3's panel.
  for (int32_t p : {0, 1, 2, 7}) kxMainModeFlags::RecordClear(record, 0, p, 4, 0, 100, 0);
  kxMainModeFlags::RecordClear(record, 2, 0, 4, 0, 100, 0);
  save->dataAnalysisConsent = 1;
  BringUp();
  transport.posts.clear();
  manager.SendMainModeProgress();
  Frames(2);
  ASSERT_FALSE(transport.posts.empty());
  ASSERT_FALSE(transport.posts[0].events.empty());
  const kxEbEvent& event = transport.posts[0].events[0];
  auto value = [&](const char* name) {
    for (const auto& param : event.params)
      if (param.name == name) return std::string(param.values[0]);
    return std::string("missing");
  };
  struct Case {
    const char* name;
    const char* value;
  } const cases[] = {{"panel_num1", "4"}, {"boss1open", "1"}, {"boss1clear", "1"},
                     {"panel_num2", "1"}, {"boss2open", "0"}, {"panel_num8", "0"}};
  for (const Case& c : cases) EXPECT_EQ(value(c.name), c.value) << c.name;
  kxMainModeParam::Get()->Clear();
  if (created) kxMainModeParam::Destroy();
}

TEST_F(CEBankTest, BattleResultsByDuelMode) {
  save->dataAnalysisConsent = 1;
  BringUp();
  struct Case {
    int32_t duelMode;
    int32_t knockout;
    const char* battle;  // null: nothing sent
  } cases[] = {{1, 0, "single"},          {2, 0, nullptr},         {3, 0, nullptr},       {4, 0, "challenge"},
               {5, 0, "endless"},         {6, 0, "online_player"}, {7, 0, "online_rank"}, {13, 1, "team_knockout"},
               {13, 0, "team_score_get"}, {14, 0, "tournament"},   {15, 0, nullptr}};
  manager.BeginModeTime(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duelMode);
    transport.posts.clear();
    kxCEBankBattleResult result;
    result.duelMode = c.duelMode;
    result.teamKnockout = c.knockout;
    result.humanSide = 1;
    result.roundCount = 4;
    const int32_t winners[] = {1, 0, -1, 1};
    for (int i = 0; i < 4; ++i) result.roundWinners[i] = winners[i];
    manager.RecordBattleResult(result);
    Frames(2);
    if (c.battle == nullptr) {
      EXPECT_TRUE(transport.posts.empty());
      continue;
    }
    ASSERT_EQ(transport.EventNames(), (std::vector<std::string>{"battle_result", "medal_use"}));
    const kxEbEvent& battle = transport.posts[0].events[0];
    EXPECT_EQ(battle.id, 340);
    ASSERT_EQ(battle.params.size(), 12u);
    EXPECT_EQ(battle.params[2].values[0], "vs_mode");
    EXPECT_EQ(battle.params[3].values[0], c.battle);
    EXPECT_EQ(battle.params[4].values[0], "4");  // rounds
    EXPECT_EQ(battle.params[7].values[0], "2");  // won by the human side (1)
    EXPECT_EQ(battle.params[8].values[0], "1");
    EXPECT_EQ(battle.params[9].values[0], "1");
    EXPECT_EQ(transport.posts[1].events[0].params.size(), 14u);
  }
}

TEST_F(CEBankTest, LanguageCodes) {
  const struct {
    int32_t id;
    const char* code;
  } cases[] = {{0, "ja"}, {1, "en"}, {2, "fr"},       {3, "es"},       {4, "de"}, {5, "it"},
               {6, ""},   {9, "ko"}, {10, "zh-Hant"}, {11, "zh-Hans"}, {19, ""},  {-1, ""}};
  for (const auto& c : cases) EXPECT_STREQ(kxCEBankManager::GetLanguageCode(c.id), c.code) << c.id;
}

TEST_F(CEBankTest, EventsWhileASendIsInFlightStillGoOutAndTheStateReturnsToRunning) {
  save->dataAnalysisConsent = 1;
  BringUp();
  transport.posts.clear();
  transport.hold = true;
  manager.SendMedalAcquisition(3, 1);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitSend);
  manager.SendLineId();
  Frames(3);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitSend);
  transport.hold = false;
  Frames(1);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  ASSERT_EQ(transport.posts.size(), 2u);
  EXPECT_EQ(transport.posts[0].events[0].params[2].values[0], "0");  // route: flag 1 -> 0
  EXPECT_EQ(transport.posts[1].events[0].id, 9003);
}

// A title chosen on the player card goes out as the line id: the save
// profile's selected title.
TEST_F(CEBankTest, APlayerCardTitleChangeReportsTheSelectedTitle) {
  save->dataAnalysisConsent = 1;
  BringUp();
  transport.posts.clear();
  kxGame::Get().owned.ceBank = &manager;
  save->profile.selectedTitle = 21;
  kxPlayerCardReportTitle();
  Frames(2);
  kxGame::Get().owned.ceBank = nullptr;
  ASSERT_EQ(transport.posts.size(), 1u);
  ASSERT_EQ(transport.posts[0].events.size(), 1u);
  const kxEbEvent& event = transport.posts[0].events[0];
  EXPECT_EQ(event.id, 9003);
  bool found = false;
  for (const kxEbParam& param : event.params)
    if (param.name == "line_id") {
      found = true;
      ASSERT_EQ(param.values.size(), 1u);
      EXPECT_EQ(param.values[0], "21");
    }
  EXPECT_TRUE(found);
}

}  // namespace
