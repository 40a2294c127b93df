// The rankings screen over the local lobby broker's boards: the network
// wrapper's leaderboard query (rows, the 5,000 cap, the local row), the
// page cache that keeps at most 100 entries around the page, and the
// screen opened by the online menu manager over the generated layouts:
// own place, board keys during a download, leaving during a download,
// the star icons, the empty-board and no-friends messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "messagefilebuilder.h"
#include "mode/kxnetworkwrapper.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/versusonline/kxrankingpagecache.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuiranking.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "network/kxnetranking.h"
#include "network/kxsystemdialog.h"
#include "ui/kxuiselectwindow.h"
#include "onlinerankingbuilder.h"
#include "practiceoverlaybuilder.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "testtempdir.h"
#include "ui/kxuianm.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace gs = platform::gameservice;

namespace {

using RCache = kxRankingPageCache;
using RScreen = VSOnline::kxUiRanking;

constexpr gs::NetAddress kRankingLoopback{0x7F000001u, 0};
constexpr uint32_t kRankingOwnAccount = 777;

// The account of the entry at place p (0-based) of a test board.
uint32_t RankingAccountAt(int32_t place) { return 5000u + static_cast<uint32_t>(place); }

struct RankingPlayer {
  uint32_t account;
  int32_t points;
};

// A boards file holding the online board with these players: each entry's
// score is its points, its details those of its profile.
std::string RankingBoardsFile(const std::vector<RankingPlayer>& players) {
  std::string text = "board 2 1 RANKING_BOARD_BP_ALL\n";
  for (const RankingPlayer& p : players) {
    kxNetPlayerProfile profile;
    profile.userId.Set(gs::MakeUserId(p.account));
    profile.battlePoints = static_cast<uint32_t>(p.points);
    profile.regionCode = static_cast<uint8_t>(p.account % 4);
    profile.value48 = static_cast<uint32_t>(p.points) / 2;
    profile.formatVersion = kNetRankingFormatVersion;
    kxNetBattleCounters counters;
    kxNetRankingEntry entry;
    kxNetBuildRankingEntry(&entry, profile, counters);
    int32_t details[kNetDetailWords];
    kxNetRankingDetailsFromEntry(details, entry);
    text += "entry " + std::to_string(gs::MakeUserId(p.account)) + " " + std::to_string(p.points) + " " +
            std::to_string(kNetDetailWords);
    for (const int32_t d : details) text += " " + std::to_string(d);
    text += "\n";
  }
  return text;
}

// The points of place p on a test board: ten apart, so that a player put
// between two places has a place of its own.
int32_t RankingPointsAt(int32_t place) { return 9000000 - 10 * place; }

// n players at places 0 .. n-1.
std::vector<RankingPlayer> RankingBoard(int32_t n) {
  std::vector<RankingPlayer> players;
  for (int32_t i = 0; i < n; ++i) players.push_back({RankingAccountAt(i), RankingPointsAt(i)});
  return players;
}

// The local broker with the boards file, one user on it (the local player,
// reached through the user's peer transport), the network manager with the
// four boards looked up, and the rankings' texts.
class RankingBoardTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::MessageRecordSpec> records;
    const auto add = [&records](const char* id, const char* text) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    };
    for (const testsupport::OnlineRankingText& t : testsupport::OnlineRankingTexts()) add(t.id, t.english);
    add("networkmode_900", "Player");
    texts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageRanking"), "messageRanking", -1, texts_.data(),
                              static_cast<uint32_t>(texts_.size()));
    kxNetManager::SetInstance(&net_);
  }
  void TearDown() override {
    kxUiNetBattleManager::Destroy();
    CloseBoard();
    gs::SetKnownUserName(gs::MakeUserId(kRankingOwnAccount), "");
    gs::SetFriendIds({});
    kxNetManager::SetInstance(nullptr);
    UiWindowFixture::TearDown();
  }
  void CloseBoard() {
    net_.rankingManager = nullptr;
    ranking_.reset();
    gs::SetLobbyClient(nullptr);
    gs::SetPeerTransport(nullptr);
    client_.reset();
    peers_.reset();
    gs::RunCallbacks();
    broker_.reset();
  }
  // The broker serves `players`; the local player is kRankingOwnAccount.
  void OpenBoard(const std::vector<RankingPlayer>& players) {
    CloseBoard();
    // The boards come in as an older broker's text file, which a new
    // database imports.
    ASSERT_TRUE(dir_.WriteFile("leaderboards.txt", RankingBoardsFile(players)));
    std::error_code gone;
    for (const char* made : {"leaderboards.db", "leaderboards.db-wal", "leaderboards.db-shm"})
      std::filesystem::remove(dir_ / made, gone);
    broker_ = std::make_unique<gs::LobbyBroker>();
    ASSERT_TRUE(broker_->OpenBoards(dir_ / "leaderboards.db"));
    std::string error;
    ASSERT_TRUE(broker_->Open(kRankingLoopback, error)) << error;
    const uint64_t own = gs::MakeUserId(kRankingOwnAccount);
    peers_ = std::make_unique<gs::PeerTransport>(own);
    ASSERT_TRUE(peers_->Open(kRankingLoopback, error)) << error;
    client_ = std::make_unique<gs::LobbyClient>(own, "Me", broker_->LocalAddress(), peers_.get());
    client_->SetAutostart(false);
    ASSERT_TRUE(client_->Open(error)) << error;
    broker_->Poll();
    ASSERT_TRUE(client_->WaitReadable(5000));
    client_->Poll();
    gs::SetLobbyClient(client_.get());
    gs::SetPeerTransport(peers_.get());
    ranking_ = std::make_unique<kxNetRankingManager>();
    ranking_->Init(4, kxNetRankingBoardNames(false));
    for (int i = 0; i < 200 && !ranking_->IsReady(); ++i) Pump();
    ASSERT_TRUE(ranking_->IsReady());
    net_.rankingManager = ranking_.get();
  }
  // One frame of the broker, the client and the call results.
  void Pump() {
    broker_->Poll();
    client_->WaitReadable(0);
    client_->Poll();
    gs::RunCallbacks();
  }
  // Pumps until the query answers.
  void Await(const kxNetRankingQuery& query) {
    for (int i = 0; i < 200 && !query.IsFinished(); ++i) Pump();
    ASSERT_TRUE(query.IsFinished());
  }

  testsupport::TestTempDir dir_;
  std::vector<uint8_t> texts_;
  kxNetManager net_;
  std::unique_ptr<gs::LobbyBroker> broker_;
  std::unique_ptr<gs::PeerTransport> peers_;
  std::unique_ptr<gs::LobbyClient> client_;
  std::unique_ptr<kxNetRankingManager> ranking_;
};

// ---------------------------------------------------------------------------
// The leaderboard query.

TEST_F(RankingBoardTest, ARangeListsNoMoreRowsThanAskedInPlaceOrder) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(RankingBoard(12)));
  kxNetRankingQuery query;
  query.SelectBoard(0);
  query.RequestRange(0, 10);
  ASSERT_NO_FATAL_FAILURE(Await(query));
  EXPECT_EQ(query.GetStatus(), 0);
  std::vector<kxNetRankingRow> rows;
  query.FillRows(&rows, 0);
  ASSERT_EQ(rows.size(), 10u) << "the service is asked for one more than wanted";
  for (int32_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].rankIndex, i);
    EXPECT_EQ(rows[i].secondPosition, i);
    EXPECT_EQ(rows[i].score, RankingPointsAt(i));
    EXPECT_EQ(rows[i].summary.userId.Get(), gs::MakeUserId(RankingAccountAt(i))) << "decoded from the details";
    EXPECT_EQ(rows[i].summary.points, static_cast<uint32_t>(RankingPointsAt(i)));
  }
  EXPECT_EQ(query.GetEntryCount(0), 12);
}

TEST_F(RankingBoardTest, EntryCountsAreCappedAtFiveThousand) {
  struct Case {
    const char* name;
    int32_t players, counted;
  };
  const Case cases[] = {{"a short board", 7, 7}, {"7,000 entries", 7000, 5000}, {"12,000 entries", 12000, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenBoard(RankingBoard(c.players)));
    kxNetRankingQuery query;
    query.RequestRange(0, 10);
    ASSERT_NO_FATAL_FAILURE(Await(query));
    EXPECT_EQ(query.GetEntryCount(0), c.counted);
  }
}

// Without the platform's own name the local player's name is the
// "networkmode_900" text: the row of that name is the local row, in place
// order and after sorting by score.
TEST_F(RankingBoardTest, WithoutAPlatformNameTheRowNamedByTheDefaultTextIsLocal) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(RankingBoard(6)));
  ASSERT_STREQ(gs::GetUserName(), "") << "the service is not running";
  gs::SetKnownUserName(gs::MakeUserId(RankingAccountAt(3)), "Player");
  kxNetRankingQuery query;
  query.RequestRange(0, 10);
  ASSERT_NO_FATAL_FAILURE(Await(query));
  std::vector<kxNetRankingRow> rows;
  query.FillRows(&rows, 0);
  EXPECT_EQ(query.GetLocalRowIndex(), 3);
  EXPECT_STREQ(rows[3].summary.name, "Player");
  query.FillRows(&rows, 1);
  EXPECT_EQ(query.GetLocalRowIndex(), 3);
  EXPECT_EQ(rows[3].position, 3) << "numbered after sorting";
  gs::SetKnownUserName(gs::MakeUserId(RankingAccountAt(3)), "");
}

// The friends' download asks for the local player and every friend; the
// rows are sorted by score and numbered; no friend list asks for nothing.
TEST_F(RankingBoardTest, FriendsAreListedBestFirstAndNoFriendsAsksNothing) {
  std::vector<RankingPlayer> players = RankingBoard(30);
  players.push_back({kRankingOwnAccount, RankingPointsAt(10) + 5});  // between places 9 and 10
  ASSERT_NO_FATAL_FAILURE(OpenBoard(players));
  kxUiNetBattleManager* menu = kxUiNetBattleManager::Create();
  kxNetRankingQuery query;
  EXPECT_EQ(query.RequestFriends(), 0) << "no friend list yet";
  gs::SetFriendIds({});
  menu->CreateFriendList();
  EXPECT_EQ(query.RequestFriends(), 0) << "an empty friend list";
  kxUiNetBattleManager::Destroy();
  menu = kxUiNetBattleManager::Create();
  gs::SetFriendIds({gs::MakeUserId(RankingAccountAt(20)), gs::MakeUserId(RankingAccountAt(2)), gs::MakeUserId(99999)});
  menu->CreateFriendList();
  ASSERT_EQ(query.RequestFriends(), 1);
  ASSERT_NO_FATAL_FAILURE(Await(query));
  std::vector<kxNetRankingRow> rows;
  query.FillRows(&rows, 1);
  ASSERT_EQ(rows.size(), 3u) << "a friend without an entry is not listed";
  EXPECT_EQ(rows[0].summary.userId.Get(), gs::MakeUserId(RankingAccountAt(2)));
  EXPECT_EQ(rows[1].summary.userId.Get(), gs::MakeUserId(kRankingOwnAccount));
  EXPECT_EQ(rows[1].rankIndex, 10) << "the place on the whole board";
  EXPECT_EQ(rows[2].position, 2);
  EXPECT_EQ(query.GetEntryCount(1), 3);
}

// A board the service has not found answers nothing: the request ends at
// once as an error instead of waiting for ever.
TEST_F(RankingBoardTest, ARequestOnABoardWithoutHandleEndsAsRefused) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(RankingBoard(3)));
  kxNetRankingQuery query;
  query.SelectBoard(9);
  query.RequestRange(0, 10);
  EXPECT_TRUE(query.IsFinished());
  EXPECT_EQ(query.GetStatus(), kxNetRanking::kErrorRefused);
}

// ---------------------------------------------------------------------------
// The page cache.

class RankingCacheTest : public RankingBoardTest {
 protected:
  // Steps the cache with the cursor until it is idle with nothing pending
  // after a frame; the results seen go to `results`.
  void Settle(RCache& cache, int32_t cursor, int32_t top, std::vector<int32_t>* results = nullptr) {
    for (int i = 0; i < 2000; ++i) {
      Pump();
      const int32_t r = cache.Step(cursor, top, 0);
      if (results != nullptr && r != RCache::kNothing) results->push_back(r);
      ASSERT_LE(cache.GetCachedCount(), RCache::kMaxCached);
      if (cache.GetRequestState() == RCache::kIdle && cache.GetPendingRequest() == RCache::kNoRequest && r == 0) {
        // One more idle frame tells whether it wants more.
        const int32_t before = cache.GetCachedCount();
        Pump();
        cache.Step(cursor, top, 0);
        if (cache.GetRequestState() == RCache::kIdle && cache.GetCachedCount() == before &&
            cache.GetPendingRequest() == RCache::kNoRequest)
          return;
      }
    }
    FAIL() << "the cache never settled";
  }
};

TEST_F(RankingCacheTest, TheTopRequestKeepsTheDialogUpForMoreThan120Frames) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(RankingBoard(30)));
  RCache cache;
  cache.SetNextRequest(RCache::kOnlineBoard, RCache::kTop);
  EXPECT_EQ(cache.Step(0, 0, 0), RCache::kStarted);
  EXPECT_EQ(cache.GetDialog()->GetPhase(), kxUiTransition::kOpened);
  int32_t frames = 0, result = 0;
  while (result != RCache::kRangeDone && frames < 400) {
    Pump();
    result = cache.Step(0, 0, 0);
    ++frames;
    if (result != RCache::kRangeDone) {
      ASSERT_EQ(cache.GetDialog()->GetPhase(), kxUiTransition::kOpened) << frames;
    }
  }
  EXPECT_EQ(result, RCache::kRangeDone);
  EXPECT_GE(frames, 121);
  EXPECT_EQ(cache.GetCachedCount(), 10);
  EXPECT_EQ(cache.Step(0, 0, 0), RCache::kNothing);
  EXPECT_EQ(cache.GetDialog()->GetPhase(), kxUiTransition::kClosed);
}

// On a board of 5,000 the cache grows to positions 0-89 with the cursor at
// the top; at 45 it fetches 90-99; at 55 it drops 0-9 and fetches 100-109.
TEST_F(RankingCacheTest, TheCacheFollowsTheCursorAndNeverHoldsMoreThan100) {
  ASSERT_NO_FATAL_FAILURE(OpenBoard(RankingBoard(5000)));
  RCache cache;
  cache.SetNextRequest(RCache::kOnlineBoard, RCache::kTop);
  struct Move {
    const char* name;
    int32_t cursor, top;
    int32_t first, last;
  };
  const Move moves[] = {
      {"the top", 0, 0, 0, 89},          {"cursor at 45", 45, 36, 0, 99}, {"cursor at 50 stays", 50, 41, 0, 99},
      {"cursor at 55", 55, 46, 10, 109}, {"back at 45", 45, 36, 0, 99},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    ASSERT_NO_FATAL_FAILURE(Settle(cache, m.cursor, m.top));
    EXPECT_EQ(cache.GetFirstCached(), m.first);
    EXPECT_EQ(cache.GetLastCached(), m.last);
    EXPECT_EQ(cache.GetCachedCount(), m.last - m.first + 1);
    ASSERT_NE(cache.Find(m.last), nullptr);
    EXPECT_EQ(cache.Find(m.last)->summary.userId.Get(), gs::MakeUserId(RankingAccountAt(m.last)));
  }
  // Far away: a jump to the page, whose rows come first.
  std::vector<int32_t> results;
  ASSERT_NO_FATAL_FAILURE(Settle(cache, 3000, 2995, &results));
  EXPECT_EQ(results.front(), RCache::kJumpStarted);
  EXPECT_NE(cache.Find(2995), nullptr);
  EXPECT_NE(cache.Find(3004), nullptr);
}

// The own place on a long board: the own entry first, then the page from
// there when fewer than ten are cached.
TEST_F(RankingCacheTest, OwnPlaceFindsTheEntryAndItsPage) {
  std::vector<RankingPlayer> players = RankingBoard(40);
  players.push_back({kRankingOwnAccount, RankingPointsAt(25) + 5});  // index 25
  ASSERT_NO_FATAL_FAILURE(OpenBoard(players));
  gs::SetKnownUserName(gs::MakeUserId(kRankingOwnAccount), "Player");
  RCache cache;
  cache.SetNextRequest(RCache::kOnlineBoard, RCache::kOwnPlace);
  std::vector<int32_t> results;
  ASSERT_NO_FATAL_FAILURE(Settle(cache, 25, 25, &results));
  EXPECT_EQ(results.front(), RCache::kStarted);
  EXPECT_EQ(cache.GetOwnPosition(), 25);
  // The page around it grows afterwards without ending as the own place
  // again (which would take the cursor back there each time).
  EXPECT_EQ(std::count(results.begin(), results.end(), RCache::kOwnPlaceDone), 1);
  EXPECT_GE(cache.GetCachedCount(), 20);
  ASSERT_NE(cache.Find(25), nullptr);
  EXPECT_EQ(cache.Find(25)->summary.userId.Get(), gs::MakeUserId(kRankingOwnAccount));
  gs::SetKnownUserName(gs::MakeUserId(kRankingOwnAccount), "");
}

// ---------------------------------------------------------------------------
// The screen, opened by the menu manager over the generated layouts.

// The match select, recording the value handed to it.
class RankingMatchSelect : public kxUiVsOnlineBase {
 public:
  void Enter(int32_t value) override { entered.push_back(value); }
  int32_t GetExitValue() override { return exitValue; }
  std::vector<int32_t> entered;
  int32_t exitValue = 0;
};

class RankingScreenTest : public RankingBoardTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RankingBoardTest::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildOnlineRankingFiles();
    for (testsupport::GameDataFile& f : testsupport::BuildPracticeOverlayFiles())
      if (f.path == testsupport::kOnlineCmnFile) files.push_back(std::move(f));
    for (const testsupport::GameDataFile& f : files) {
      ASSERT_TRUE(sys_.Write(f.path, f.bytes));
      resources_.RequestLoad(f.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(f.path.c_str()), 2u) << f.path;
    }
  }
  // The menu manager with its screens, the rankings entered from the
  // match select (value 1: not standalone).
  RScreen* Open(const std::vector<RankingPlayer>& players) {
    OpenBoard(players);
    menu_ = kxUiNetBattleManager::Create();
    menu_->CreateScreens();
    matchSelect_ = new RankingMatchSelect();
    menu_->AdoptScreen(kVsOnlineSelectMatch, matchSelect_);
    auto* screen = dynamic_cast<RScreen*>(menu_->GetScreen(kVsOnlineRanking));
    EXPECT_NE(screen, nullptr);
    menu_->RequestScreen(kVsOnlineRanking);
    return screen;
  }
  // One frame with these buttons pressed.
  void Frame(uint32_t buttons = 0) {
    Pump();
    Press(buttons);
    menu_->Ctrl();
  }
  // Frames until the screen's main state takes input and the cache idles.
  void Settle(RScreen* screen) {
    for (int i = 0; i < 600; ++i) {
      Frame();
      const RCache* cache = screen->GetCache();
      if (screen->GetScreenState() == RScreen::kMain && screen->step == 2 && cache != nullptr &&
          cache->GetRequestState() == RCache::kIdle && cache->GetPendingRequest() == RCache::kNoRequest &&
          cache->GetDialog()->GetPhase() == kxUiTransition::kClosed)
        return;
    }
    FAIL() << "the screen never settled";
  }
  // Frames until the main state takes input (the first download runs on).
  void ReachMain(RScreen* screen) {
    for (int i = 0; i < 100; ++i) {
      Frame();
      if (screen->GetScreenState() == RScreen::kMain && screen->step == 2) return;
    }
    FAIL() << "the intro never ended";
  }
  std::string MessageText(RScreen* screen) {
    const kxUiFontApp* text = screen->GetMessageWindow()->GetMessage();
    return text != nullptr ? std::string(text->GetText().c_str()) : std::string();
  }

  kxUiNetBattleManager* menu_ = nullptr;
  RankingMatchSelect* matchSelect_ = nullptr;
};

TEST_F(RankingScreenTest, OnABoardOfSevenOwnPlaceLeavesThePageAtTheTop) {
  std::vector<RankingPlayer> players = RankingBoard(6);
  players.push_back({kRankingOwnAccount, RankingPointsAt(4) + 5});  // place 5 of 7
  RScreen* screen = Open(players);
  ASSERT_NE(screen, nullptr);
  gs::SetKnownUserName(gs::MakeUserId(kRankingOwnAccount), "Player");
  ASSERT_NO_FATAL_FAILURE(Settle(screen));
  EXPECT_EQ(screen->GetCursor().itemCount, 7);
  Frame(RScreen::kOwnPlaceKey);
  EXPECT_EQ(screen->GetCache()->GetCurrentRequest(), RCache::kOwnPlace) << "started in the same frame";
  ASSERT_NO_FATAL_FAILURE(Settle(screen));
  EXPECT_EQ(screen->GetCursor().cursor, 4);
  EXPECT_EQ(screen->GetTop(), 0);
  EXPECT_STREQ(screen->GetRow(4).you->GetText().c_str(), "YOU");
  EXPECT_STREQ(screen->GetRow(3).you->GetText().c_str(), "");
  gs::SetKnownUserName(gs::MakeUserId(kRankingOwnAccount), "");
}

// Places 1-3 show the star on frames 0-2; place 4 and empty lines none.
TEST_F(RankingScreenTest, TheFirstThreePlacesShowTheirStars) {
  RScreen* screen = Open(RankingBoard(5));
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(Settle(screen));
  struct Case {
    int32_t line;
    int32_t visible, time;
  };
  const Case cases[] = {{0, 1, 0}, {1, 1, 100}, {2, 1, 200}, {3, 0, -1}, {5, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto* star = IsKindOf<kxUiAnm>(screen->GetPart(RScreen::kPartStar0 + c.line));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->visible, c.visible);
    if (c.time >= 0) {
      EXPECT_EQ(star->GetTime(), c.time);
    }
  }
  EXPECT_EQ(screen->GetRow(4).hasEntry, 1);
  EXPECT_EQ(screen->GetRow(5).hasEntry, 0);
}

// A board key during a download replaces the next request: the friends
// board's request starts once the cache is idle, without the dialog.
TEST_F(RankingScreenTest, ABoardKeyDuringADownloadReplacesTheNextRequest) {
  std::vector<RankingPlayer> players = RankingBoard(20);
  players.push_back({kRankingOwnAccount, RankingPointsAt(2) + 5});  // index 2
  RScreen* screen = Open(players);
  ASSERT_NE(screen, nullptr);
  gs::SetKnownUserName(gs::MakeUserId(kRankingOwnAccount), "Player");
  gs::SetFriendIds({gs::MakeUserId(RankingAccountAt(4))});
  menu_->CreateFriendList();
  ASSERT_NO_FATAL_FAILURE(ReachMain(screen));
  ASSERT_EQ(screen->GetCache()->GetRequestState(), RCache::kDownloading);
  Frame(RScreen::kBoardOn);
  EXPECT_EQ(screen->GetCache()->GetPendingRequest(), RCache::kFriends);
  EXPECT_EQ(screen->GetCache()->GetCurrentRequest(), RCache::kTop) << "the running download goes on";
  Frame(RScreen::kBoardBack);
  EXPECT_EQ(screen->GetCache()->GetPendingRequest(), RCache::kFriends) << "still on the online board";
  for (int i = 0; i < 400 && screen->GetCache()->GetCurrentRequest() != RCache::kFriends; ++i) Frame();
  ASSERT_EQ(screen->GetCache()->GetCurrentRequest(), RCache::kFriends);
  EXPECT_EQ(screen->GetCache()->GetDialog()->GetPhase(), kxUiTransition::kClosed) << "friends show no dialog";
  ASSERT_NO_FATAL_FAILURE(Settle(screen));
  EXPECT_EQ(screen->GetCache()->GetBoardKind(), RCache::kFriendsBoard);
  EXPECT_EQ(screen->GetRow(0).entry.summary.userId.Get(), gs::MakeUserId(kRankingOwnAccount)) << "best first";
  EXPECT_EQ(screen->GetRow(1).entry.summary.userId.Get(), gs::MakeUserId(RankingAccountAt(4)));
  EXPECT_EQ(screen->GetRow(1).entry.rankIndex, 5) << "the friend's place on the whole board";
  EXPECT_EQ(screen->GetPart(RScreen::kPartTitleFriends)->visible, 1);
  EXPECT_EQ(screen->GetPart(RScreen::kPartTitleOnline)->visible, 0);
  // On the friends board the own place is a cursor move, no download.
  Frame(kDown);
  ASSERT_EQ(screen->GetCursor().cursor, 1);
  Frame(RScreen::kOwnPlaceKey);
  EXPECT_EQ(screen->GetCursor().cursor, 0);
  EXPECT_EQ(screen->GetCache()->GetRequestState(), RCache::kIdle);
  EXPECT_EQ(screen->GetCache()->GetPendingRequest(), RCache::kNoRequest);
}

TEST_F(RankingScreenTest, LeavingDuringADownloadWaitsForItThenHandsBackToTheMatchSelect) {
  RScreen* screen = Open(RankingBoard(20));
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(ReachMain(screen));
  ASSERT_EQ(screen->GetCache()->GetRequestState(), RCache::kDownloading);
  Frame(kxGetCancelButton());
  EXPECT_EQ(screen->GetScreenState(), RScreen::kLeaving);
  EXPECT_EQ(screen->IsLeaving(), 1);
  int32_t waited = 0;
  while (screen->GetCache()->IsBusy() != 0 && waited < 400) {
    Frame();
    ++waited;
    ASSERT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen) << "still open while the download runs";
  }
  EXPECT_GT(waited, 100) << "the download dialog's time";
  for (int i = 0; i < 60 && menu_->GetCurrentScreen() == kVsOnlineRanking; ++i) Frame();
  EXPECT_EQ(menu_->GetCurrentScreen(), kVsOnlineSelectMatch);
  EXPECT_EQ(matchSelect_->entered, std::vector<int32_t>{1});
  EXPECT_EQ(screen->IsReady(), 0) << "released by the hand-over";
}

TEST_F(RankingScreenTest, AnEmptyBoardAndNoFriendsSayWhy) {
  RScreen* screen = Open({});
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(Settle(screen));
  EXPECT_EQ(screen->GetMessageWindow()->GetPhase(), kxUiTransition::kOpening);
  EXPECT_EQ(MessageText(screen), "There are no entries on this board yet.");
  EXPECT_EQ(screen->GetCursor().itemCount, 1) << "one empty line";
  // No friend list: the friends board says so.
  screen->GetMessageWindow()->RequestPhase(kxUiTransition::kClosed);
  Frame(RScreen::kBoardOn);
  ASSERT_NO_FATAL_FAILURE(Settle(screen));
  EXPECT_EQ(screen->GetCache()->GetBoardKind(), RCache::kFriendsBoard);
  EXPECT_EQ(MessageText(screen), "You have no friends to list.");
}

// The card key opens the card of the row under the cursor, filled from its
// entry; cancel puts it away and the list takes input again.
TEST_F(RankingScreenTest, TheCardShowsTheRowUnderTheCursor) {
  RScreen* screen = Open(RankingBoard(12));
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(Settle(screen));
  Frame(kDown);
  Frame(kDown);
  ASSERT_EQ(screen->GetCursor().cursor, 2);
  Frame(RScreen::kCardKey);
  EXPECT_EQ(screen->GetScreenState(), RScreen::kCard);
  for (int i = 0; i < 60 && screen->step != 2; ++i) Frame();
  ASSERT_EQ(screen->step, 2);
  EXPECT_EQ(kxNetHistoryProfile(screen->GetCardRecord()).userId.Get(), gs::MakeUserId(RankingAccountAt(2)));
  EXPECT_EQ(kxNetHistoryProfile(screen->GetCardRecord()).battlePoints, static_cast<uint32_t>(RankingPointsAt(2)));
  EXPECT_EQ(screen->GetCard()->IsCtrlEnabled(), 1) << "shown";
  EXPECT_STREQ(screen->GetHeader(4)->GetText().c_str(), "Player Card");
  Frame(kxGetCancelButton());
  Frame();
  EXPECT_EQ(screen->GetScreenState(), RScreen::kMain);
  EXPECT_EQ(screen->GetCard()->IsCtrlEnabled(), 0) << "hidden";
  EXPECT_EQ(screen->GetCursor().cursor, 2);
  // A click on line 5 moves the cursor there and opens that row's card.
  ASSERT_NO_FATAL_FAILURE(ReachMain(screen));
  PointerFrame(testsupport::kRankingLineX, testsupport::kRankingLineTop + 5 * testsupport::kRankingLinePitch,
               kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(testsupport::kRankingLineX, testsupport::kRankingLineTop + 5 * testsupport::kRankingLinePitch, 0);
  EXPECT_EQ(screen->GetCursor().cursor, 5);
  EXPECT_EQ(screen->GetScreenState(), RScreen::kCard);
}

// A download that fails shows its error in the platform's dialog, which
// stands in for the menu's dialog; once it is answered the screen closes.
TEST_F(RankingScreenTest, AFailedDownloadClosesTheScreenOnceTheErrorIsAnswered) {
  RScreen* screen = Open(RankingBoard(5));
  ASSERT_NE(screen, nullptr);
  net_.rankingManager = nullptr;  // the boards were never looked up
  menu_->Ctrl();
  kxSystemDialog* dialog = kxSystemDialog::Get();
  for (int i = 0; i < 20 && screen->GetScreenState() != RScreen::kDownloadError; ++i) Frame();
  ASSERT_EQ(screen->GetScreenState(), RScreen::kDownloadError);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(menu_->IsPlatformDialogShown(), 1);
  EXPECT_EQ(menu_->IsDialogClosed(), 0) << "the platform's dialog answers for the menu's";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen) << "waits for the answer";
  ASSERT_NE(dialog->GetWindow(), nullptr);
  dialog->GetWindow()->RequestPhase(kxUiTransition::kClosed);
  dialog->Update();
  dialog->Update();
  ASSERT_TRUE(dialog->IsIdle());
  for (int i = 0; i < 60 && menu_->GetCurrentScreen() == kVsOnlineRanking; ++i) Frame();
  EXPECT_EQ(screen->IsLeaving(), 1);
  EXPECT_EQ(menu_->GetCurrentScreen(), kVsOnlineSelectMatch);
}

// Entered with nothing before it the screen stands alone and shows the
// second score; entered from another screen, the battle points.
TEST_F(RankingScreenTest, TheScoreColumnFollowsHowTheScreenWasEntered) {
  struct Case {
    const char* name;
    bool fromMatchSelect;
    int32_t standalone;
    uint32_t shown;
  };
  const Case cases[] = {
      {"alone", false, 1, static_cast<uint32_t>(RankingPointsAt(0)) / 2},
      {"from the match select", true, 0, static_cast<uint32_t>(RankingPointsAt(0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiNetBattleManager::Destroy();
    RScreen* screen = Open(RankingBoard(3));
    ASSERT_NE(screen, nullptr);
    if (c.fromMatchSelect) {
      matchSelect_->exitValue = 1;
      menu_->RequestScreen(kVsOnlineSelectMatch);
      menu_->Ctrl();
      menu_->RequestScreen(kVsOnlineRanking);
    }
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    EXPECT_EQ(screen->IsStandalone(), c.standalone);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%12u", c.shown);
    EXPECT_STREQ(screen->GetRow(0).score->GetText().c_str(), expected);
  }
}

TEST(RankingPlaceText, LanguagesZeroAndNineToElevenPadToSixDigits) {
  struct Case {
    int32_t language;
    int32_t rankIndex;
    const char* text;
  };
  const Case cases[] = {{0, 0, "     1"}, {9, 41, "    42"}, {10, 4999, "  5000"}, {11, 2, "     3"},
                        {1, 0, "1"},      {8, 41, "42"},     {12, 4999, "5000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    char text[24];
    RScreen::FormatPlace(text, sizeof text, c.rankIndex, c.language);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
