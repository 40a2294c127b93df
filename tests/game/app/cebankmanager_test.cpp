#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "ebendpoint.h"
#include "gameservice/gameservice.h"
#include "mainmodeparambuilder.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "app/kxapplication.h"
#include "app/kxcebankmanager.h"
#include "testtempdir.h"

namespace {

// The telemetry endpoint answers in process (the manager only talks to
// https:// addresses); the posts it recorded are what left the client.
std::vector<std::string> EventNames(const testsupport::EbEndpoint& endpoint) {
  std::vector<std::string> names;
  for (const testsupport::EbPost& post : endpoint.Posts())
    for (const testsupport::EbWireEvent& event : testsupport::EbEvents(post.body))
      names.push_back(event.columns.empty()              ? ""
                      : event.columns[0].first == "mode" ? event.Value("mode")
                                                         : event.columns[0].first);
  return names;
}

// Requests started in one frame reach the endpoint in any order: the event
// of an id among all posted ones.
testsupport::EbWireEvent EventById(const testsupport::EbEndpoint& endpoint, int64_t id) {
  for (const testsupport::EbPost& post : endpoint.Posts())
    for (const testsupport::EbWireEvent& event : testsupport::EbEvents(post.body))
      if (event.id == id) return event;
  return {};
}

std::vector<testsupport::EbWireEvent> EventsOf(const testsupport::EbEndpoint& endpoint, size_t post) {
  const std::vector<testsupport::EbPost> posts = endpoint.Posts();
  return post < posts.size() ? testsupport::EbEvents(posts[post].body) : std::vector<testsupport::EbWireEvent>{};
}

int32_t g_language = 1;
const kxCEBankManager::Settings kSettings = {"https://telemetry.test/000000/api", "123456"};

class CEBankTest : public ::testing::Test {
 protected:
  // The game service gives the branch and the user the client reports.
  void SetUp() override {
    ASSERT_TRUE(serviceDir.WriteFile("gs.ini", "[user]\nid=4242\n[lobby]\nautostart=0\n"));
    ASSERT_TRUE(platform::gameservice::Start((serviceDir / "gs.ini").c_str()));
    manager.GetClient().SetTransferHook(&testsupport::EbEndpoint::Transfer, &endpoint);
    manager.SetSettings(kSettings);
    manager.Initialize();
    kxCEBankManager::Hooks hooks;
    hooks.isSignedIn = [] { return true; };
    hooks.getLanguage = [] { return g_language; };
    manager.SetHooks(hooks);
    g_language = 1;
  }

  // Each frame's requests are answered before the next frame, unless the
  // endpoint holds its answers.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      manager.Ctrl();
      if (!holding) manager.GetClient().WaitWorkers();
    }
  }
  void Hold() {
    holding = true;
    endpoint.SetAnswer(testsupport::EbAnswer::kLate);
  }
  void Answer() {
    endpoint.SetAnswer(testsupport::EbAnswer::kMessagePack);
    endpoint.Release();
    holding = false;
    manager.GetClient().WaitWorkers();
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

  void TearDown() override { platform::gameservice::Shutdown(); }

  testsupport::TestTempDir serviceDir;
  ScopedSaveRecord save;
  testsupport::EbEndpoint endpoint;
  bool holding = false;
  kxCEBankManager manager;
};

TEST_F(CEBankTest, WithoutConsentNothingLeavesTheMachine) {
  save->dataAnalysisConsent = 0;
  BringUp();
  SendEverything();
  EXPECT_TRUE(endpoint.Posts().empty());
  EXPECT_EQ(manager.GetClient().GetRequestCount(), 0u);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kStart);
}

TEST_F(CEBankTest, WithConsentTheClientStartsLogsInSendsConsentAndLanguage) {
  save->dataAnalysisConsent = 1;
  BringUp();
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  const std::vector<std::string> expected = {"start", "login", "agreement", "events"};
  EXPECT_EQ(endpoint.Kinds(), expected);
  const std::vector<testsupport::EbPost> posts = endpoint.Posts();
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[0].path, "/000000/api/sys/get_env_v2");
  EXPECT_EQ(testsupport::EbDescribe(posts[0].body),
            "[{\"platform\":3,\"session\":\"\",\"titleCd\":\"123456\",\"userId\":\"\"},[256,\"\",1]]");
  // Later requests go to the address the environment reply named.
  EXPECT_EQ(posts[1].path, "/000000/api/user/login_v2");
  EXPECT_EQ(testsupport::EbConsent(posts[2].body), 1);
  const std::vector<testsupport::EbWireEvent> events = testsupport::EbEvents(posts[3].body);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, 22);
  ASSERT_EQ(events[0].columns.size(), 2u);
  EXPECT_EQ(events[0].Value("language"), "en");
}

TEST_F(CEBankTest, ConsentGivenLaterStartsTheClientThen) {
  save->dataAnalysisConsent = 0;
  manager.Start();
  Frames(5);
  EXPECT_TRUE(endpoint.Posts().empty());
  save->dataAnalysisConsent = 1;
  manager.RequestAgreement();  // the consent screen
  Frames(12);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  EXPECT_EQ(endpoint.Kinds().front(), "start");
}

TEST_F(CEBankTest, AWithdrawalAfterTheStartIsSentOnceThenEventsStop) {
  save->dataAnalysisConsent = 1;
  BringUp();
  endpoint.ClearPosts();
  save->dataAnalysisConsent = 0;
  manager.RequestAgreement();
  Frames(2);
  SendEverything();
  ASSERT_EQ(endpoint.Kinds(), std::vector<std::string>{"agreement"});
  EXPECT_EQ(testsupport::EbConsent(endpoint.Posts()[0].body), 0);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
}

TEST_F(CEBankTest, AConsentChangeWhileLoggingInIsSentAtAgreement) {
  save->dataAnalysisConsent = 1;
  manager.Start();
  Hold();
  Frames(3);  // the environment request stays in flight
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitStart);
  Answer();
  Frames(2);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitLogin);
  manager.RequestAgreement();  // before Agreement: kept pending
  Frames(10);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  EXPECT_EQ(endpoint.Kinds(), (std::vector<std::string>{"start", "login", "agreement", "events"}));
}

TEST_F(CEBankTest, AFailedStepBeforeRunningDropsToIdleForGood) {
  struct Case {
    const char* name;
    size_t failingPost;  // index of the post that fails
  } cases[] = {{"start", 0}, {"login", 1}, {"agreement", 2}, {"language", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCEBankManager fresh;
    testsupport::EbEndpoint failing;
    failing.FailAt(c.failingPost, 7);
    fresh.GetClient().SetTransferHook(&testsupport::EbEndpoint::Transfer, &failing);
    fresh.SetSettings(kSettings);
    kxCEBankManager::Hooks hooks;
    hooks.isSignedIn = [] { return true; };
    fresh.SetHooks(hooks);
    save->dataAnalysisConsent = 1;
    fresh.Start();
    fresh.RequestAgreement();
    for (int i = 0; i < 20; ++i) {
      fresh.Ctrl();
      fresh.GetClient().WaitWorkers();
    }
    EXPECT_EQ(fresh.GetState(), kxCEBankManager::kIdle);
    EXPECT_EQ(fresh.GetErrorFlag(), 1);
    EXPECT_EQ(fresh.GetClient().GetCode(), 7);
    EXPECT_EQ(failing.Posts().size(), c.failingPost + 1);
  }
}

// No address in the settings: nothing is sent, and the run says so once,
// however often a manager starts.
TEST_F(CEBankTest, WithoutAnAddressNothingIsSentAndTheRunSaysSoOnce) {
  save->dataAnalysisConsent = 1;
  const bool toldBefore = kxCEBankManager::NoServerNoticeGiven();
  testing::internal::CaptureStderr();
  for (int run = 0; run < 2; ++run) {
    kxCEBankManager alone;
    alone.GetClient().SetTransferHook(&testsupport::EbEndpoint::Transfer, &endpoint);
    alone.SetSettings(kxCEBankManager::Settings{"", "123456"});
    kxCEBankManager::Hooks hooks;
    hooks.isSignedIn = [] { return true; };
    alone.SetHooks(hooks);
    alone.Start();
    alone.RequestAgreement();
    for (int i = 0; i < 5; ++i) alone.Ctrl();
    EXPECT_EQ(alone.GetState(), kxCEBankManager::kIdle);
    EXPECT_EQ(alone.GetClient().GetRequestCount(), 0u);
  }
  const std::string told = testing::internal::GetCapturedStderr();
  const std::string line = "telemetry: no server configured; nothing is sent\n";
  size_t count = 0;
  for (size_t at = told.find(line); at != std::string::npos; at = told.find(line, at + 1)) ++count;
  EXPECT_EQ(count, toldBefore ? 0u : 1u);
  EXPECT_TRUE(kxCEBankManager::NoServerNoticeGiven());
  EXPECT_TRUE(endpoint.Posts().empty());
}

// The settings file names the address and the title code; there is no
// built-in address.
TEST_F(CEBankTest, TheAddressAndTitleComeFromTheSettingsFile) {
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[telemetry]\naddress=https://kpi.example/000000/api\ntitle=654321\n"));
  platform::gameservice::SetSettingsPath(dir / "gameservice.ini");
  kxCEBankManager::Settings read = kxCEBankManager::ReadSettings();
  EXPECT_EQ(read.baseAddress, "https://kpi.example/000000/api");
  EXPECT_EQ(read.applicationCode, "654321");
  platform::gameservice::SetSettingsPath(dir / "missing.ini");
  read = kxCEBankManager::ReadSettings();
  EXPECT_EQ(read.baseAddress, "");
  EXPECT_EQ(read.applicationCode, "");
  platform::gameservice::SetSettingsPath("");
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
  EXPECT_TRUE(endpoint.Posts().empty());
}

TEST_F(CEBankTest, NoSignedInUserNeverStarts) {
  kxCEBankManager::Hooks hooks;
  hooks.isSignedIn = [] { return false; };
  manager.SetHooks(hooks);
  save->dataAnalysisConsent = 1;
  manager.Start();
  Frames(5);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kIdle);
  EXPECT_TRUE(endpoint.Posts().empty());
}

TEST_F(CEBankTest, ModeTimeIsSentOnlyForTheModeThatWasBegun) {
  save->dataAnalysisConsent = 1;
  BringUp();
  endpoint.ClearPosts();
  save->playTime.microseconds = 100 * 1000000LL;
  manager.BeginModeTime(1);
  save->playTime.microseconds = 175 * 1000000LL + 999999;
  manager.EndModeTime(2);
  EXPECT_EQ(manager.GetCurrentMode(), -1);
  manager.EndModeTime(1);
  manager.GetClient().WaitWorkers();
  EXPECT_TRUE(endpoint.Posts().empty());

  manager.BeginModeTime(3);
  manager.EndModeTime(3);
  manager.GetClient().WaitWorkers();
  const std::vector<testsupport::EbWireEvent> events = EventsOf(endpoint, 0);
  ASSERT_EQ(endpoint.Posts().size(), 1u);
  ASSERT_EQ(events.size(), 1u);
  const testsupport::EbWireEvent& event = events[0];
  EXPECT_EQ(event.id, 14);
  ASSERT_EQ(event.columns.size(), 3u);
  EXPECT_EQ(event.rows[0][1], "online_mode");
  EXPECT_EQ(event.columns[2].first, "play_time");
  EXPECT_EQ(event.rows[0][2], "0");

  Frames(2);
  endpoint.ClearPosts();
  save->playTime.microseconds = 10 * 1000000LL;
  manager.BeginModeTime(0);
  save->playTime.microseconds = 75 * 1000000LL;
  GetApplication().terminating = 1;
  manager.EndModeTime(0);
  GetApplication().terminating = 0;
  manager.GetClient().WaitWorkers();
  EXPECT_TRUE(endpoint.Posts().empty());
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
  endpoint.ClearPosts();
  manager.SendMainModeProgress();
  Frames(2);
  const std::vector<testsupport::EbWireEvent> events = EventsOf(endpoint, 0);
  ASSERT_FALSE(events.empty());
  auto value = [&](const char* name) { return events[0].Value(name); };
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
    endpoint.ClearPosts();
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
      EXPECT_TRUE(endpoint.Posts().empty());
      continue;
    }
    std::vector<std::string> names = EventNames(endpoint);
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names, (std::vector<std::string>{"battle_result", "medal_use"}));
    const testsupport::EbWireEvent battle = EventById(endpoint, 340);
    EXPECT_EQ(battle.id, 340);
    ASSERT_EQ(battle.columns.size(), 12u);
    ASSERT_EQ(battle.rows.size(), 1u);
    EXPECT_EQ(battle.rows[0][2], "vs_mode");
    EXPECT_EQ(battle.rows[0][3], c.battle);
    EXPECT_EQ(battle.rows[0][4], "4");  // rounds
    EXPECT_EQ(battle.rows[0][7], "2");  // won by the human side (1)
    EXPECT_EQ(battle.rows[0][8], "1");
    EXPECT_EQ(battle.rows[0][9], "1");
    EXPECT_EQ(EventById(endpoint, 339).columns.size(), 14u);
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
  endpoint.ClearPosts();
  Hold();
  manager.SendMedalAcquisition(3, 1);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitSend);
  manager.SendLineId();
  Frames(3);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kWaitSend);
  endpoint.WaitPosts(2);
  Answer();
  Frames(1);
  EXPECT_EQ(manager.GetState(), kxCEBankManager::kRunning);
  const std::vector<testsupport::EbPost> posts = endpoint.Posts();
  ASSERT_EQ(posts.size(), 2u);
  // The two workers may reach the endpoint in either order.
  std::vector<testsupport::EbWireEvent> events = testsupport::EbEvents(posts[0].body);
  for (const auto& e : testsupport::EbEvents(posts[1].body)) events.push_back(e);
  ASSERT_EQ(events.size(), 2u);
  if (events[0].id != 339) std::swap(events[0], events[1]);
  EXPECT_EQ(events[0].Value("route"), "0");  // flag 1 -> 0
  EXPECT_EQ(events[1].id, 9003);
}

// A title chosen on the player card goes out as the line id: the save
// profile's selected title.
TEST_F(CEBankTest, APlayerCardTitleChangeReportsTheSelectedTitle) {
  save->dataAnalysisConsent = 1;
  BringUp();
  endpoint.ClearPosts();
  kxGame::Get().owned.ceBank = &manager;
  save->profile.selectedTitle = 21;
  kxPlayerCardReportTitle();
  Frames(2);
  kxGame::Get().owned.ceBank = nullptr;
  ASSERT_EQ(endpoint.Posts().size(), 1u);
  const std::vector<testsupport::EbWireEvent> events = EventsOf(endpoint, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, 9003);
  ASSERT_EQ(events[0].rows.size(), 1u);
  EXPECT_EQ(events[0].Value("line_id"), "21");
}

}  // namespace
