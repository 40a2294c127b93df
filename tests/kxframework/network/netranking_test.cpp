// The leaderboard objects over a lobby client whose broker is scripted: the
// test reads the board requests the client sends and answers them.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "os/os.h"
#include "network/kxnetranking.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

const gs::NetAddress kRankBroker{0x7F000001u, 27999};
const uint64_t kRankAlice = gs::MakeUserId(901);

class NetRankingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_ = std::make_unique<gs::LobbyClient>(
        kRankAlice, "Alice", kRankBroker, nullptr,
        std::make_unique<broker_speaker::ScriptedBrokerSocket>(&socket_, kRankBroker));
    client_->SetAutostart(false);
    client_->SetBrokerKey(broker_.Key());
    std::string error;
    ASSERT_TRUE(client_->Open(error));
    gs::SetLobbyClient(client_.get());
    // The session opens (open, cookie, open, accept); its hello waits for
    // the welcome.
    ASSERT_TRUE(broker_speaker::OpenScriptedSession(*client_, broker_, socket_));
    // A board call before the broker's welcome waits for it.
    EXPECT_NE(gs::FindBoard("EARLY"), 0u);
    EXPECT_TRUE(Requests().empty());
    gs::BrokerMessage welcome;
    welcome.type = gs::BrokerType::kWelcome;
    welcome.user = kRankAlice;
    welcome.token = 0x70CE4;
    socket_.queued.push_back(broker_.SealedMessage(welcome));
    client_->Poll();
    ASSERT_TRUE(client_->IsConnected());
    const std::vector<gs::BoardMessage> early = Requests();
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].name, "EARLY");
  }
  void TearDown() override {
    gs::SetLobbyClient(nullptr);
    client_.reset();
    gs::RunCallbacks();
  }
  // The board requests sent since the last call, in order.
  std::vector<gs::BoardMessage> Requests() {
    std::vector<gs::BoardMessage> out;
    for (const auto& sealed : socket_.sent) {
      const std::vector<uint8_t> bytes = broker_.OpenText(sealed);
      gs::BoardMessage m;
      gs::BoardDrop reason;
      if (gs::IsBoardDatagram(bytes.data(), bytes.size()) &&
          gs::ParseBoardMessage(bytes.data(), bytes.size(), m, reason) && m.type != gs::BoardType::kClockAsk)
        out.push_back(m);
    }
    socket_.sent.clear();
    return out;
  }
  gs::BoardMessage Only() {
    std::vector<gs::BoardMessage> r = Requests();
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? gs::BoardMessage{} : r.back();
  }
  // Answers a request and lets the client read it and the call results run.
  void Answer(gs::BoardMessage reply) {
    socket_.queued.push_back(broker_.SealedBoard(reply));
    client_->Poll();
    gs::RunCallbacks();
  }
  static gs::BoardMessage Found(const gs::BoardMessage& request, uint64_t board, const std::string& name) {
    gs::BoardMessage m;
    m.type = gs::BoardType::kFound;
    m.user = request.user;
    m.call = request.call;
    m.found = board != 0 ? 1 : 0;
    m.board = board;
    m.name = name;
    return m;
  }
  static gs::BoardMessage Entries(const gs::BoardMessage& request, int32_t n) {
    gs::BoardMessage m;
    m.type = gs::BoardType::kEntries;
    m.user = request.user;
    m.call = request.call;
    m.board = request.board;
    m.entryCount = 5000;
    for (int32_t i = 0; i < n; ++i) {
      gs::BoardEntry e;
      e.user = gs::MakeUserId(static_cast<uint32_t>(100 + i));
      e.rank = i + 1;
      e.score = 1000 - i;
      for (int32_t k = 0; k < 21; ++k) e.details.push_back(i * 100 + k);
      m.entries.push_back(e);
    }
    return m;
  }
  // A manager with boards "A" (handle 7) and "B" (handle 8).
  void Ready(kxNetRankingManager& manager) {
    static const char* const kNames[2] = {"A", "B"};
    manager.Init(2, kNames);
    Answer(Found(Only(), 7, "A"));
    Answer(Found(Only(), 8, "B"));
    ASSERT_TRUE(manager.IsReady());
  }

  broker_speaker::BrokerEnd broker_;
  broker_speaker::ScriptedBrokerSocket::Shared socket_;
  std::unique_ptr<gs::LobbyClient> client_;
};

TEST_F(NetRankingTest, TheManagerLooksTheBoardsUpInTurnAndStopsAtAMissingOne) {
  kxNetRankingManager manager;
  static const char* const kNames[3] = {"RANKING_BOARD_BP_ALL", "RANKING_BOARD_BP_EU", "RANKING_BOARD_BP_JP"};
  manager.Init(3, kNames);
  gs::BoardMessage first = Only();
  EXPECT_EQ(first.name, "RANKING_BOARD_BP_ALL");
  EXPECT_EQ(first.sort, gs::kBoardSortDescending);
  EXPECT_EQ(first.display, gs::kBoardDisplayNumeric);
  EXPECT_EQ(first.create, 1);
  EXPECT_FALSE(manager.IsReady());
  Answer(Found(first, 7, "RANKING_BOARD_BP_ALL"));
  EXPECT_EQ(manager.GetHandle(0), 7u);
  gs::BoardMessage second = Only();
  // The answer again (the call was sent again before its answer came): it
  // is passed over, and no refusal is counted for it.
  Answer(Found(first, 7, "RANKING_BOARD_BP_ALL"));
  EXPECT_EQ(manager.GetHandle(0), 7u);
  EXPECT_TRUE(Requests().empty());
  for (int i = 0; i < static_cast<int>(gs::BoardDrop::kCount); ++i)
    EXPECT_EQ(client_->BoardDropCount(static_cast<gs::BoardDrop>(i)), 0u)
        << gs::BoardDropName(static_cast<gs::BoardDrop>(i));
  EXPECT_EQ(second.name, "RANKING_BOARD_BP_EU");
  // An answer naming another board than the one looked up is ignored.
  Answer(Found(second, 9, "SOMETHING_ELSE"));
  EXPECT_EQ(manager.GetHandle(1), 0u);
  EXPECT_FALSE(manager.HasStopped());
  EXPECT_TRUE(Requests().empty());
  manager.Init(3, kNames);  // only once
  EXPECT_TRUE(Requests().empty());

  kxNetRankingManager missing;
  missing.Init(3, kNames);
  Answer(Found(Only(), 0, ""));
  EXPECT_TRUE(missing.HasStopped());
  EXPECT_TRUE(Requests().empty()) << "the remaining boards are not looked up";
  EXPECT_EQ(missing.GetHandle(5), 0u);
}

TEST_F(NetRankingTest, DownloadsAskTheServiceAndReadAtMostTheEntriesWanted) {
  kxNetRankingManager manager;
  Ready(manager);
  kxNetRanking ranking(&manager);
  std::vector<int32_t> details(10 * 21, -7);
  std::vector<kxNetRankingDownloadEntry> entries(10);
  int32_t count = -1;
  ASSERT_TRUE(ranking.DownloadRange(1, details.data(), static_cast<int32_t>(details.size() * 4), &count, 0, 10, 21,
                                    entries.data()));
  const gs::BoardMessage range = Only();
  EXPECT_EQ(range.board, 8u);
  EXPECT_EQ(range.first, 1);
  EXPECT_EQ(range.last, 11);
  EXPECT_FALSE(ranking.IsDone());
  Answer(Entries(range, 12));
  EXPECT_TRUE(ranking.IsDone());
  EXPECT_EQ(ranking.GetError(), 0);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(details[9 * 21 + 20], 920);
  EXPECT_EQ(entries[9].rank, 10);
  EXPECT_EQ(entries[9].rankAgain, 10);
  EXPECT_EQ(entries[9].score, 991);
  EXPECT_EQ(entries[9].user.Get(), gs::MakeUserId(109));
  EXPECT_EQ(ranking.GetEntryCount(), 5000);

  // 70 users: the first 64 are asked for.
  std::vector<kxNetUserId> users(70);
  for (size_t i = 0; i < users.size(); ++i) users[i].Set(gs::MakeUserId(static_cast<uint32_t>(200 + i)));
  ASSERT_TRUE(ranking.DownloadForUsers(0, details.data(), static_cast<int32_t>(details.size() * 4), &count,
                                       users.data(), 70, 21, nullptr));
  const gs::BoardMessage forUsers = Only();
  ASSERT_EQ(forUsers.users.size(), 64u);
  EXPECT_EQ(forUsers.users.back(), gs::MakeUserId(263));

  // No entries: error -1, done and a count of 0.
  Answer(Entries(forUsers, 0));
  EXPECT_TRUE(ranking.IsDone());
  EXPECT_EQ(ranking.GetError(), kxNetRanking::kErrorNoEntries);
  EXPECT_EQ(count, 0);
}

TEST_F(NetRankingTest, RefusedAndFailedDownloadsSayWhy) {
  int32_t details[21] = {};
  int32_t count = 0;
  kxNetRankingManager uninitialised;
  kxNetRanking none(&uninitialised);
  EXPECT_FALSE(none.DownloadRange(0, details, sizeof details, &count, 1, 1, 21, nullptr));
  EXPECT_EQ(none.GetError(), kxNetRanking::kErrorNotInitialised);

  kxNetRankingManager manager;
  Ready(manager);
  kxNetRanking ranking(&manager);
  struct Case {
    const char* what;
    int32_t* details;
    int32_t* count;
    int32_t board;
    bool accepted;
    int32_t error;
  } const cases[] = {
      {"no details output", nullptr, &count, 0, false, kxNetRanking::kErrorMissingOutput},
      {"no count output", details, nullptr, 0, false, kxNetRanking::kErrorMissingOutput},
      {"a board without a handle", details, &count, 5, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ranking.DownloadRange(c.board, c.details, sizeof details, c.count, 1, 1, 21, nullptr), c.accepted)
        << c.what;
    EXPECT_EQ(ranking.GetError(), c.error) << c.what;
  }
  EXPECT_FALSE(ranking.DownloadForUsers(0, details, sizeof details, &count, nullptr, 1, 21, nullptr));
  EXPECT_EQ(ranking.GetError(), kxNetRanking::kErrorMissingOutput);
  EXPECT_TRUE(Requests().empty());

  // The broker never answers: the call fails and the download reports it.
  ASSERT_TRUE(ranking.DownloadRange(0, details, sizeof details, &count, 1, 1, 21, nullptr));
  const gs::BoardMessage asked = Only();
  gs::CompleteCall(asked.call, nullptr, 0, true);
  gs::RunCallbacks();
  EXPECT_EQ(ranking.GetError(), kxNetRanking::kErrorPlatform);
}

TEST_F(NetRankingTest, TheScoreWindowRefusesScoresThatMovedTooFar) {
  const uint64_t boards[1] = {7};
  const int32_t details[2] = {1, 2};
  kxNetUserId user;
  user.Set(kRankAlice);
  struct Case {
    int32_t score;
    bool uploaded;
  } const cases[] = {{899, false}, {900, true}, {1300, true}, {1301, false}};
  for (const Case& c : cases) {
    kxNetRankingUpload upload;
    upload.SetCheckMode(1);
    upload.SetLastScore(1000);
    upload.SetScoreWindow(-100, 300, 9999999);
    upload.Start(details, 2, boards, 1, user, c.score);
    const std::vector<gs::BoardMessage> sent = Requests();
    EXPECT_EQ(sent.size(), c.uploaded ? 1u : 0u) << c.score;
    EXPECT_EQ(upload.IsDone(), !c.uploaded) << c.score;
    EXPECT_EQ(upload.GetState(), c.uploaded ? kxNetRankingUpload::kStateUpload : kxNetRankingUpload::kStateRefused);
    if (c.uploaded) {
      EXPECT_EQ(sent[0].score, c.score);
      EXPECT_EQ(sent[0].method, gs::kBoardForceUpdate);
      EXPECT_EQ(sent[0].details, (std::vector<int32_t>{1, 2}));
      EXPECT_EQ(upload.GetLastScore(), c.score);
    }
  }
  kxNetRankingUpload low;
  low.SetLastScore(50);
  low.SetScoreWindow(-100, 300, 9999999);
  int32_t lower = -1, upper = -1;
  low.ScoreWindow(&lower, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 350);
  low.SetLastScore(9999900);
  low.ScoreWindow(&lower, &upper);
  EXPECT_EQ(upper, 9999999);
}

TEST_F(NetRankingTest, ATwoBoardUploadIsDoneAfterBothResults) {
  const uint64_t boards[2] = {7, 8};
  const int32_t details[21] = {5};
  kxNetUserId user;
  user.Set(kRankAlice);
  kxNetRankingUpload upload;
  upload.Start(details, 21, boards, 2, user, 1234);
  gs::BoardMessage first = Only();
  EXPECT_EQ(first.board, 7u);
  upload.Update();
  EXPECT_FALSE(upload.IsDone());
  gs::BoardMessage result;
  result.type = gs::BoardType::kUploaded;
  result.user = first.user;
  result.call = first.call;
  result.board = 7;
  result.success = 1;
  Answer(result);
  EXPECT_FALSE(upload.IsDone());
  EXPECT_TRUE(upload.IsRecorded(0));
  upload.Update();
  gs::BoardMessage second = Only();
  EXPECT_EQ(second.board, 8u);
  EXPECT_EQ(second.details.size(), 21u);
  EXPECT_FALSE(upload.IsDone());
  // The second board refuses it: the upload goes on to its end, and says
  // which board recorded the score.
  result.call = second.call;
  result.board = 8;
  result.success = 0;
  Answer(result);
  upload.Update();
  EXPECT_TRUE(upload.IsDone());
  EXPECT_EQ(upload.GetState(), kxNetRankingUpload::kStateFinished);
  EXPECT_TRUE(upload.IsRecorded(0));
  EXPECT_FALSE(upload.IsRecorded(1));
  EXPECT_FALSE(upload.IsAllRecorded());
  // A new upload starts with nothing recorded.
  upload.Start(details, 21, boards, 2, user, 1234);
  EXPECT_FALSE(upload.IsRecorded(0));
  Only();
}

TEST_F(NetRankingTest, AMatchResultIsReportedToEachBoardWithTheMatchTheOpponentAndBothScores) {
  const uint64_t boards[2] = {7, 8};
  const int32_t details[21] = {5};
  const uint64_t match = gs::MakeLobbyId(44);
  const uint64_t opponent = gs::MakeUserId(802);
  kxNetUserId user;
  user.Set(kRankAlice);
  kxNetRankingUpload upload;
  upload.StartMatch(details, 21, boards, 2, user, 1234, match, opponent, 0);
  for (uint64_t board : boards) {
    SCOPED_TRACE(board);
    const gs::BoardMessage report = Only();
    EXPECT_EQ(report.type, gs::BoardType::kReport);
    EXPECT_EQ(report.board, board);
    EXPECT_EQ(report.match, match);
    EXPECT_EQ(report.opponent, opponent);
    EXPECT_EQ(report.score, 1234);
    EXPECT_EQ(report.opponentScore, 0);
    EXPECT_EQ(report.details.size(), 21u);
    EXPECT_FALSE(upload.IsDone());
    gs::BoardMessage result;
    result.type = gs::BoardType::kUploaded;
    result.user = report.user;
    result.call = report.call;
    result.board = board;
    Answer(result);
    upload.Update();
  }
  EXPECT_TRUE(upload.IsDone());
  // A plain upload after it is an upload again.
  upload.Start(details, 21, boards, 1, user, 99);
  EXPECT_EQ(Only().type, gs::BoardType::kUpload);
}

TEST_F(NetRankingTest, TheServerTimeIsTheBrokersClock) {
  EXPECT_EQ(gs::GetServerRealTime(), 0u) << "without the service";
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nautostart=0\nbroker=127.0.0.1:1\n"));
  ASSERT_TRUE(gs::Start((dir / "gameservice.ini").c_str()));
  gs::SetLobbyClient(client_.get());
  gs::BoardMessage clock;
  clock.type = gs::BoardType::kClock;
  clock.user = kRankAlice;
  clock.seconds = 3000000000ull;
  Answer(clock);
  const uint32_t now = gs::GetServerRealTime();
  EXPECT_GE(now, 3000000000u);
  EXPECT_LT(now, 3000000000u + 60u);
  gs::Shutdown();
  EXPECT_EQ(gs::GetServerRealTime(), 0u);
}

// A clock ask the link lost is asked again at the resend pace; once the
// broker answered, only every ten seconds. (A game that took this week from
// its own clock evaluated another week's missions than its opponent.)
TEST_F(NetRankingTest, AnUnansweredClockAskIsAskedAgainSoonAndAnAnsweredOneRarely) {
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nautostart=0\nbroker=127.0.0.1:1\n"));
  ASSERT_TRUE(gs::Start((dir / "gameservice.ini").c_str()));
  gs::SetLobbyClient(client_.get());
  // From the real time on: the session's welcome was read by it.
  os::FakeClock clock(os::NowMilliseconds() * 1000 + 1000000);
  const auto asks = [&]() {
    int n = 0;
    for (const auto& sealed : socket_.sent) {
      const std::vector<uint8_t> bytes = broker_.OpenText(sealed);
      gs::BoardMessage m;
      gs::BoardDrop reason;
      if (gs::IsBoardDatagram(bytes.data(), bytes.size()) &&
          gs::ParseBoardMessage(bytes.data(), bytes.size(), m, reason) && m.type == gs::BoardType::kClockAsk)
        ++n;
    }
    socket_.sent.clear();
    return n;
  };
  gs::GetServerRealTime();
  EXPECT_EQ(asks(), 1) << "the first ask";
  clock.AdvanceMilliseconds(gs::kBrokerResendMilliseconds);
  gs::GetServerRealTime();
  EXPECT_EQ(asks(), 1) << "the first ask was lost: again";
  gs::BoardMessage answer;
  answer.type = gs::BoardType::kClock;
  answer.user = kRankAlice;
  answer.seconds = 3000000000ull;
  Answer(answer);
  EXPECT_GE(gs::GetServerRealTime(), 3000000000u);
  asks();
  clock.AdvanceMilliseconds(gs::kBrokerResendMilliseconds);
  gs::GetServerRealTime();
  EXPECT_EQ(asks(), 0) << "answered: not again so soon";
  clock.AdvanceMilliseconds(10000);
  gs::GetServerRealTime();
  EXPECT_EQ(asks(), 1) << "now and then";
  gs::Shutdown();
}

// A game reads the time seldom: this week's missions when the match select
// opens and again when a battle begins. An ask the link lost at the first
// reading is asked again by the client's own polls, so the battle's reading
// is the broker's clock even when nothing read the time in between.
TEST_F(NetRankingTest, ALostClockAskIsAskedAgainWhileNobodyReadsTheTime) {
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nautostart=0\nbroker=127.0.0.1:1\n"));
  ASSERT_TRUE(gs::Start((dir / "gameservice.ini").c_str()));
  gs::SetLobbyClient(client_.get());
  os::FakeClock clock(os::NowMilliseconds() * 1000 + 1000000);
  // The clock asks sent since the last call.
  const auto asked = [&]() {
    std::vector<gs::BoardMessage> out;
    for (const auto& sealed : socket_.sent) {
      const std::vector<uint8_t> bytes = broker_.OpenText(sealed);
      gs::BoardMessage m;
      gs::BoardDrop reason;
      if (gs::IsBoardDatagram(bytes.data(), bytes.size()) &&
          gs::ParseBoardMessage(bytes.data(), bytes.size(), m, reason) && m.type == gs::BoardType::kClockAsk)
        out.push_back(m);
    }
    socket_.sent.clear();
    return out;
  };
  // (A clock of its own: an earlier case's broker moved the offset.)
  const uint64_t broker = 3600000000ull;
  EXPECT_LT(gs::GetServerRealTime(), broker);
  asked();  // lost on the way
  // A second of frames in a menu: the broker answers every ask it hears.
  int again = 0;
  for (int frame = 0; frame < 60; ++frame) {
    clock.AdvanceMilliseconds(16);
    gs::RunCallbacks();
    for (const gs::BoardMessage& ask : asked()) {
      ++again;
      gs::BoardMessage answer;
      answer.type = gs::BoardType::kClock;
      answer.user = ask.user;
      answer.seconds = broker;
      Answer(answer);
    }
  }
  EXPECT_GE(again, 1) << "the lost ask was asked again";
  EXPECT_LE(again, 1) << "once answered, not again within the second";
  EXPECT_GE(gs::GetServerRealTime(), broker) << "the battle reads the broker's clock";
  gs::Shutdown();
}

}  // namespace
