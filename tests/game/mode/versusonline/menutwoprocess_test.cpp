// Two processes of this program meet through the online menus' manager,
// driven only through the network wrapper as the menu screens drive it. The
// parent serves a lobby broker on a free loopback port and starts itself
// twice, as game-service instance 1 and instance 2: the first creates a
// player-match lobby, the second searches, finds it and joins it, and each
// waits until it holds the other's player record. Each side writes what it
// saw to the shared folder, which the parent reads.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "childcase.h"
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
#include "twoprocessrun.h"
#include "zokxsystem.h"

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
    if (lobby == nullptr)
      failure = "no lobby broker";
    else if (!broker_speaker::AwaitSession(*lobby, [] { gs::RunCallbacks(); }))
      failure = "not connected to the broker";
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

// One side: exists only when the two-process menu case starts it.
QEL_CHILD_CASE(MenuTwoProcesses, OneSide, kRunEnv) {
  const char* dir = std::getenv(kRunEnv);
  const int32_t instance = static_cast<int32_t>(gs::GetInstanceNumber());
  const std::string result = MenuSide(dir, instance).Run();
  std::ofstream(std::string(dir) + "result-" + std::to_string(instance) + ".txt") << result << "\n";
  EXPECT_EQ(result, "ok");
}

TEST(MenuTwoProcesses, OneCreatesTheOtherFindsAndJoinsAndEachHoldsTheOthersRecord) {
  testsupport::TwoProcessRun run;
  std::string error;
  ASSERT_TRUE(run.Open(error)) << error;
  const auto [first, second] = run.RunBoth("MenuTwoProcesses.OneSide", kRunEnv);
  const int status[2] = {first, second};
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(run.FirstLine("result-" + std::to_string(i + 1) + ".txt"), "ok") << "instance " << i + 1;
    EXPECT_TRUE(testsupport::ExitedCleanly(status[i])) << "instance " << i + 1;
  }
}

}  // namespace
