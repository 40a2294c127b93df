// Two processes of this program meet through the online menus' manager,
// driven only through the network wrapper as the menu screens drive it. The
// parent serves a lobby broker on a free loopback port and starts itself
// twice, as game-service instance 1 and instance 2: the first creates a
// player-match lobby, the second searches, finds it and joins it, and each
// waits until it holds the other's player record. Each side writes what it
// saw to the shared folder, which the parent reads.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "mode/versusonline/kxonlinematchcondition.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/kxnetworkwrapper.h"
#include "os/os.h"
#include "testtempdir.h"
#include "zokxsystem.h"

extern char** environ;

namespace gs = platform::gameservice;

namespace {

constexpr const char* kRunEnv = "QEL_TEST_MENU_TWO_PROCESS";
constexpr int32_t kChildSeconds = 60;
using Clock = std::chrono::steady_clock;

// One side: the kernel's managers, a network manager and the menu manager,
// stepped a frame at a time; every wait is on the peer socket.
class MenuSide {
 public:
  MenuSide(std::string dir, int32_t instance)
      : dir_(std::move(dir)), instance_(instance), deadline_(Clock::now() + std::chrono::seconds(kChildSeconds)) {}

  // "ok", or what went wrong.
  std::string Run();

 private:
  bool TimeLeft() const { return Clock::now() < deadline_; }
  void Frame() {
    gs::RunCallbacks();
    if (net_.session != nullptr) net_.session->Update();
    if (kxNetSessionQosCtrl* qos = kxNetSessionQosCtrl::Get()) qos->RunPass();
    if (net_.GetReceiveCtrl() != nullptr) net_.GetReceiveCtrl()->Step();
    const Clock::time_point before = Clock::now();
    gs::PeerTransport* peers = gs::GetPeerTransport();
    if (peers != nullptr && peers->WaitReadable(10)) peers->Poll();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(spent > 0 ? spent : 1));
  }
  template <class Poll>
  int32_t PollUntil(Poll poll) {
    while (TimeLeft()) {
      Frame();
      if (const int32_t r = poll(); r != 0) return r;
    }
    return 0;
  }
  bool HoldsTheOthersRecord() const {
    const uint64_t other = gs::MakeUserId(gs::IdAccountNumber(gs::GetUserId()) + (instance_ == 1 ? 1 : -1));
    for (const kxNetPlayerRecord& record : net_.playerRecords)
      if (record.userId.Get() == other) return true;
    return false;
  }
  std::string Host();
  std::string Guest();

  std::string dir_;
  int32_t instance_;
  Clock::time_point deadline_;
  os::FakeClock clock_{5000000};
  kxNetManager net_;
};

std::string MenuSide::Host() {
  kxOnlineMatchCondition conditions;
  if (kxNetworkWrapper::CreateLobby(0, &conditions) != 1) return "the lobby was not created";
  if (PollUntil([] { return kxNetworkWrapper::PollCreate(); }) != 1) return "the lobby did not open";
  return "";
}

std::string MenuSide::Guest() {
  // The host's lobby may not be listed yet: a new search until it is.
  for (int32_t attempt = 0; attempt < 100 && TimeLeft(); ++attempt) {
    kxOnlineMatchCondition conditions;
    if (kxNetworkWrapper::StartSearch(0, &conditions, 0) != 1) return "the search did not start";
    int32_t r = 0;
    while (TimeLeft() && (r = kxNetworkWrapper::PollSearch()) == kxUiNetBattleManager::kSearchRunning) Frame();
    if (r == kxUiNetBattleManager::kSearchFound) {
      if (kxNetworkWrapper::JoinFirst() != 1) return "the join did not start";
      const int32_t joined = PollUntil([] { return kxNetworkWrapper::PollJoin(); });
      return joined == 1 ? "" : "the join answered " + std::to_string(joined);
    }
    for (int32_t i = 0; i < 10; ++i) Frame();
  }
  return "the lobby was never found";
}

std::string MenuSide::Run() {
  testsupport::InstallKernelManagers();
  zokxSystem::Create();
  kxNetSessionQosCtrl::SetManualPassesForTests(true);
  kxNetManager::SetInstance(&net_);
  std::string failure;
  if (!gs::Start((dir_ + "gameservice.ini").c_str())) {
    failure = "game service not started";
  } else {
    gs::LobbyClient* lobby = gs::GetLobbyClient();
    if (lobby == nullptr || !lobby->WaitReadable(5000)) failure = "no lobby broker";
    gs::RunCallbacks();
    kxUiNetBattleManager::Create();
    if (failure.empty()) failure = instance_ == 1 ? Host() : Guest();
    if (failure.empty()) {
      while (TimeLeft() && !HoldsTheOthersRecord()) Frame();
      if (!HoldsTheOthersRecord()) failure = "the other's record never came";
    }
    // The host stays until the guest has its record.
    std::ofstream(dir_ + "done-" + std::to_string(instance_)) << "1\n";
    const std::string other = dir_ + "done-" + std::to_string(3 - instance_);
    while (TimeLeft() && std::ifstream(other).fail()) Frame();
    kxNetworkWrapper::StartLeave();
    PollUntil([] { return kxNetworkWrapper::PollLeave(); });
    kxUiNetBattleManager::Destroy();
    net_.CloseSession();
    gs::Shutdown();
  }
  kxNetManager::SetInstance(nullptr);
  kxNetSessionQosCtrl::SetManualPassesForTests(false);
  zokxSystem::Destroy();
  testsupport::RemoveKernelManagers();
  return failure.empty() ? "ok" : failure;
}

TEST(MenuTwoProcesses, OneSide) {
  const char* dir = std::getenv(kRunEnv);
  if (dir == nullptr) GTEST_SKIP() << "started by the two-process menu case only";
  const int32_t instance = static_cast<int32_t>(gs::GetInstanceNumber());
  const std::string result = MenuSide(dir, instance).Run();
  std::ofstream(std::string(dir) + "result-" + std::to_string(instance) + ".txt") << result << "\n";
  EXPECT_EQ(result, "ok");
}

pid_t SpawnSide(const std::string& dir, int32_t instance) {
  std::string self = "/proc/self/exe";
  std::vector<std::string> args = {self, "--gtest_filter=MenuTwoProcesses.OneSide"};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "GTEST_", 6) != 0 && std::strncmp(*e, "QEL_INSTANCE=", 13) != 0) env.emplace_back(*e);
  env.push_back("QEL_INSTANCE=" + std::to_string(instance));
  env.push_back(std::string(kRunEnv) + "=" + dir);
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return 0;
  return child;
}

TEST(MenuTwoProcesses, OneCreatesTheOtherFindsAndJoinsAndEachHoldsTheOthersRecord) {
  if (std::getenv(kRunEnv) != nullptr) GTEST_SKIP() << "a side's own run";
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
  ASSERT_TRUE(broker.StartThread());
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gameservice.ini",
                            "[lobby]\nbroker=" + gs::FormatNetAddress(broker.LocalAddress()) + "\nautostart=0\n"));
  const pid_t first = SpawnSide(dir.path(), 1);
  const pid_t second = SpawnSide(dir.path(), 2);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  int status[2] = {};
  ASSERT_EQ(waitpid(first, &status[0], 0), first);
  ASSERT_EQ(waitpid(second, &status[1], 0), second);
  broker.StopThread();
  for (int32_t i = 0; i < 2; ++i) {
    std::string result = "no result";
    std::ifstream in(dir / ("result-" + std::to_string(i + 1) + ".txt"));
    std::getline(in, result);
    EXPECT_EQ(result, "ok") << "instance " << i + 1;
    EXPECT_TRUE(WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0) << "instance " << i + 1;
  }
}

}  // namespace
