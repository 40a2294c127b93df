// Two game-service users (instances 1 and 2) in two processes upload to one
// leaderboard through the broker, and each downloads the other's entry with
// its 21 detail words. The broker keeps the board in its database.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "childcase.h"
#include "gameservice/gameservice.h"
#include "network/kxnetranking.h"
#include "network/kxnetuserid.h"
#include "testtempdir.h"

extern char** environ;

namespace gs = platform::gameservice;

namespace {

constexpr const char* kBoardChildSettings = "QEL_TEST_TWO_PROCESS_BOARD";
constexpr const char* kBoardName = "RANKING_BOARD_BP_ALL";
constexpr int32_t kBoardDetails = 21;

// One frame: the service's callbacks, the upload's step, then a wait for the
// broker's answer (a readable socket, never a sleep).
void BoardFrame(kxNetRankingUpload* upload) {
  gs::RunCallbacks();
  if (upload != nullptr) upload->Update();
  if (gs::LobbyClient* lobby = gs::GetLobbyClient()) lobby->WaitReadable(20);
}

template <class Done>
bool BoardUntil(Done done, kxNetRankingUpload* upload = nullptr) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    BoardFrame(upload);
  }
  return done();
}

std::vector<int32_t> BoardDetailsOf(int32_t base) {
  std::vector<int32_t> d;
  for (int32_t k = 0; k < kBoardDetails; ++k) d.push_back(base + k);
  return d;
}

// Connects, finds the board, uploads the score with details from `base`.
void BoardJoinAndUpload(kxNetRankingManager& manager, int32_t score, int32_t base) {
  gs::LobbyClient* lobby = gs::GetLobbyClient();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(BoardUntil([&] { return lobby->IsConnected(); }));
  static const char* const kNames[1] = {kBoardName};
  manager.Init(1, kNames);
  ASSERT_TRUE(BoardUntil([&] { return manager.IsReady() || manager.HasStopped(); }));
  ASSERT_TRUE(manager.IsReady());
  kxNetRankingUpload upload;
  kxNetUserId self;
  self.Set(gs::GetUserId());
  const uint64_t handle = manager.GetHandle(0);
  const std::vector<int32_t> details = BoardDetailsOf(base);
  upload.Start(details.data(), kBoardDetails, &handle, 1, self, score);
  ASSERT_TRUE(BoardUntil([&] { return upload.IsDone(); }, &upload));
}

// Downloads the other user's entry until the broker has it; its score.
int32_t BoardDownloadOther(kxNetRankingManager& manager, uint64_t other, std::vector<int32_t>* details) {
  kxNetRanking ranking(&manager);
  kxNetUserId user;
  user.Set(other);
  kxNetRankingDownloadEntry entry;
  int32_t count = 0;
  details->assign(kBoardDetails, 0);
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (!ranking.DownloadForUser(0, details->data(), kBoardDetails * 4, &count, user, kBoardDetails, &entry)) return -1;
    if (!BoardUntil([&] { return ranking.IsDone(); })) return -1;
    if (ranking.GetError() == 0 && count == 1) return entry.user.Get() == other ? entry.score : -1;
    BoardFrame(nullptr);
  }
  return -1;
}

TEST(NetRankingTwoProcesses, TwoUsersShareOneBoardThroughTheBroker) {
  const char* instance = std::getenv("QEL_INSTANCE");
  const std::string savedInstance = instance != nullptr ? instance : "";
  unsetenv("QEL_INSTANCE");
  testsupport::TestTempDir dir;
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
  ASSERT_TRUE(broker.OpenBoards(dir / "boards.db"));
  ASSERT_TRUE(broker.StartThread());
  const std::string settings = dir / "gameservice.ini";
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nbroker=" + gs::FormatNetAddress(broker.LocalAddress()) +
                                                   "\nkey=" + broker.PublicKeyText() + "\nautostart=0\n"));
  ASSERT_TRUE(gs::Start(settings.c_str()));
  {
    kxNetRankingManager manager;
    BoardJoinAndUpload(manager, 111, 1000);
    const uint64_t guest = gs::MakeUserId(gs::IdAccountNumber(gs::GetUserId()) + 1);

    std::string self = "/proc/self/exe";
    std::vector<std::string> args = {self, "--gtest_filter=NetRankingTwoProcesses.GuestProcess"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::strncmp(*e, "GTEST_", 6) != 0) env.emplace_back(*e);
    env.push_back("QEL_INSTANCE=2");
    env.push_back(std::string(kBoardChildSettings) + "=" + settings);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    std::vector<int32_t> details;
    EXPECT_EQ(BoardDownloadOther(manager, guest, &details), 222) << "the second process's entry";
    EXPECT_EQ(details, BoardDetailsOf(2000));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process failed: " << status;
    kxNetRanking count(&manager);
    EXPECT_EQ(count.GetEntryCount(), 2);
  }
  gs::Shutdown();
  broker.StopThread();
  // The board and both entries are in the broker's database.
  gs::BoardStore kept;
  ASSERT_TRUE(kept.Open(dir / "boards.db"));
  gs::BoardMessage find;
  find.type = gs::BoardType::kFind;
  find.user = gs::MakeUserId(1);
  find.name = kBoardName;
  gs::BoardMessage found, entries;
  ASSERT_TRUE(kept.Handle(find, found));
  gs::BoardMessage range;
  range.type = gs::BoardType::kRange;
  range.user = find.user;
  range.board = found.board;
  range.first = 1;
  range.last = 10;
  ASSERT_TRUE(kept.Handle(range, entries));
  ASSERT_EQ(entries.entries.size(), 2u);
  EXPECT_EQ(entries.entries[0].score, 222);
  EXPECT_EQ(entries.entries[0].details, BoardDetailsOf(2000));
  EXPECT_EQ(entries.entries[1].score, 111);
  EXPECT_EQ(entries.entries[1].details, BoardDetailsOf(1000));
  if (!savedInstance.empty()) setenv("QEL_INSTANCE", savedInstance.c_str(), 1);
}

// The board's guest: exists only when the board case starts it.
QEL_CHILD_CASE(NetRankingTwoProcesses, GuestProcess, kBoardChildSettings) {
  const char* settings = std::getenv(kBoardChildSettings);
  ASSERT_TRUE(gs::Start(settings));
  {
    kxNetRankingManager manager;
    BoardJoinAndUpload(manager, 222, 2000);
    const uint64_t host = gs::MakeUserId(gs::IdAccountNumber(gs::GetUserId()) - 1);
    std::vector<int32_t> details;
    EXPECT_EQ(BoardDownloadOther(manager, host, &details), 111) << "the first process's entry";
    EXPECT_EQ(details, BoardDetailsOf(1000));
  }
  gs::Shutdown();
}

}  // namespace
