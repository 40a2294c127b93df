// Two processes of one machine with the same settings: the first serves the
// lobby broker when nobody answers, the second (QEL_INSTANCE=2, this test
// program started again for one case) finds it, reads the first one's name
// and exchanges a session stream message with it. The broker's port is a
// free one instead of the default, so that parallel runs do not meet.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "childcase.h"
#include "gameservice/gameservice.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionsearch.h"
#include "network/kxnetsessiontcpsocket.h"
#include "network/kxnetuserid.h"
#include "os/os.h"
#include "peerpairfixture.h"
#include "testtempdir.h"

extern char** environ;

namespace gs = platform::gameservice;

namespace {

constexpr const char* kChildSettings = "QEL_TEST_TWO_PROCESS_SETTINGS";
constexpr const char* kChildPeerName = "QEL_TEST_TWO_PROCESS_NAME";

// Waits for the stream's first message: a readable socket, never a sleep;
// gives up when the other process has ended (child, when given).
bool AwaitStreamMessage(kxNetSessionTCPSocket& stream, pid_t child = 0, int* status = nullptr, bool* reaped = nullptr) {
  for (int i = 0; i < 50; ++i) {
    stream.Update();
    if (stream.GetPendingCount(0) > 0) return true;
    if (child != 0 && waitpid(child, status, WNOHANG) == child) {
      *reaped = true;
      return false;
    }
    gs::GetPeerTransport()->WaitReadable(200);
  }
  return false;
}

std::string StreamText(kxNetSessionTCPSocket& stream) {
  char text[64] = {};
  const int32_t n = stream.Read(0, text, sizeof text - 1);
  stream.Pop(0);
  return n > 8 ? std::string(text + 8, static_cast<size_t>(n - 8)) : std::string();
}

std::vector<uint8_t> StreamTextMessage(const std::string& text) {
  auto m = testsupport::StreamMessage(static_cast<uint32_t>(8 + text.size()), 0);
  std::copy(text.begin(), text.end(), m.begin() + 8);
  return m;
}

TEST(NetTwoProcesses, SecondProcessFindsTheFirstsBrokerNameAndStream) {
  const char* instance = std::getenv("QEL_INSTANCE");
  const std::string savedInstance = instance != nullptr ? instance : "";
  unsetenv("QEL_INSTANCE");

  // A loopback port nobody serves.
  gs::NetAddress broker{0x7F000001u, 0};
  {
    auto probe = gs::CreateUdpSocket();
    std::string error;
    ASSERT_TRUE(probe->Bind(broker, error)) << error;
    broker = probe->LocalAddress();
  }
  testsupport::TestTempDir dir;
  const std::string settings = dir / "gameservice.ini";
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nbroker=" + gs::FormatNetAddress(broker) + "\n"));

  {
    os::FakeClock clock(1000000);
    ASSERT_TRUE(gs::Start(settings.c_str()));
    clock.AdvanceMilliseconds(gs::kBrokerAnswerMilliseconds);
    gs::RunCallbacks();
    ASSERT_NE(gs::GetLobbyClient(), nullptr);
    ASSERT_NE(gs::GetLobbyClient()->GetOwnBroker(), nullptr);
    ASSERT_TRUE(broker_speaker::AwaitSession(*gs::GetLobbyClient(), [] { gs::RunCallbacks(); }));
    const uint64_t second = gs::MakeUserId(gs::IdAccountNumber(gs::GetUserId()) + 1);
    kxNetSessionTCPSocket stream;
    stream.InitSingle(second);

    std::string self = "/proc/self/exe";
    std::vector<std::string> args = {self, "--gtest_filter=NetTwoProcesses.SecondProcess"};
    std::vector<std::string> env;
    // The child runs one case whatever shard of the program this is.
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "GTEST_", 6) != 0) env.emplace_back(*e);
    }
    env.push_back("QEL_INSTANCE=2");
    env.push_back(std::string(kChildSettings) + "=" + settings);
    env.push_back(std::string(kChildPeerName) + "=" + gs::GetUserName());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    int status = 0;
    bool ended = false;
    const bool heard = AwaitStreamMessage(stream, child, &status, &ended);
    if (heard) {
      EXPECT_EQ(StreamText(stream), "hello from 2");
      const auto reply = StreamTextMessage("hello from 1");
      EXPECT_EQ(stream.SendTo(second, reply.data(), static_cast<int32_t>(reply.size())),
                static_cast<int32_t>(reply.size()));
    }
    if (!ended) {
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(heard);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process failed: " << status;
    stream.CloseAll();
    gs::Shutdown();
  }
  if (!savedInstance.empty()) setenv("QEL_INSTANCE", savedInstance.c_str(), 1);
}

// The second process: exists only when the first one starts it.
QEL_CHILD_CASE(NetTwoProcesses, SecondProcess, kChildSettings) {
  const char* settings = std::getenv(kChildSettings);
  ASSERT_TRUE(gs::Start(settings));
  gs::LobbyClient* lobby = gs::GetLobbyClient();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(broker_speaker::AwaitSession(*lobby, [] { gs::RunCallbacks(); }));
  EXPECT_EQ(lobby->GetOwnBroker(), nullptr);

  kxNetUserId first;
  first.Set(gs::MakeUserId(gs::IdAccountNumber(gs::GetUserId()) - 1));
  EXPECT_EQ(first.GetName(), "");  // asks the broker
  // The broker's other answers (its clock, which the client asks for on
  // its own) may come before the name's.
  for (int32_t reads = 0; reads < 8 && first.GetName().empty(); ++reads) {
    ASSERT_TRUE(lobby->WaitReadable(5000));
    gs::RunCallbacks();
  }
  EXPECT_EQ(first.GetName(), std::getenv(kChildPeerName));

  kxNetSessionTCPSocket stream;
  stream.InitSingle(first.Get());
  const auto hello = StreamTextMessage("hello from 2");
  ASSERT_EQ(stream.SendTo(first.Get(), hello.data(), static_cast<int32_t>(hello.size())),
            static_cast<int32_t>(hello.size()));
  ASSERT_TRUE(AwaitStreamMessage(stream));
  EXPECT_EQ(StreamText(stream), "hello from 1");
  stream.CloseAll();
  gs::Shutdown();
}

// ---------------------------------------------------------------------------
// Two game-service users (instances 1 and 2) in two processes: the first
// creates a session, the second searches, joins, both see each other as
// members 10 and 11, measure their latency, and the second leaves.

constexpr const char* kLobbyChildSettings = "QEL_TEST_TWO_PROCESS_LOBBY";

// One frame of the process: the platform's callbacks, then the session;
// waits for a datagram (never sleeps) when asked.
void TwoProcessFrame(kxNetSession* session, kxNetSessionSearch* search = nullptr) {
  gs::RunCallbacks();
  if (search != nullptr) search->Update();
  if (session != nullptr) session->Update();
  if (gs::PeerTransport* peers = gs::GetPeerTransport()) peers->WaitReadable(20);
}

template <class Done>
bool TwoProcessUntil(Done done, kxNetSession* session, kxNetSessionSearch* search = nullptr, pid_t child = 0,
                     int* status = nullptr, bool* reaped = nullptr) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    if (child != 0 && !*reaped && waitpid(child, status, WNOHANG) == child) *reaped = true;
    TwoProcessFrame(session, search);
  }
  return done();
}

std::vector<int32_t> TwoProcessNumbers(const kxNetSessionInfo& t) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < t.memberCount; ++i) out.push_back(t.members[i].memberNumber);
  return out;
}

TEST(NetTwoProcesses, TwoUsersCreateSearchJoinMeasureAndLeave) {
  const char* instance = std::getenv("QEL_INSTANCE");
  const std::string savedInstance = instance != nullptr ? instance : "";
  unsetenv("QEL_INSTANCE");
  // A broker of its own on a free loopback port.
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
  ASSERT_TRUE(broker.StartThread());
  testsupport::TestTempDir dir;
  const std::string settings = dir / "gameservice.ini";
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nbroker=" + gs::FormatNetAddress(broker.LocalAddress()) +
                                                   "\nkey=" + broker.PublicKeyText() + "\nautostart=0\n"));
  ASSERT_TRUE(gs::Start(settings.c_str()));
  {
    gs::LobbyClient* lobby = gs::GetLobbyClient();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(broker_speaker::AwaitSession(*lobby, [] { gs::RunCallbacks(); }));

    kxNetSession session;
    kxNetSessionSettings create;
    create.memberLimit = 2;
    for (int32_t i = 0; i < 10; ++i) create.attributes[i].key = i;
    create.attributes[8].present = 1;
    create.attributes[8].value = 6;
    ASSERT_TRUE(session.Create(&create));
    ASSERT_TRUE(TwoProcessUntil([&] { return session.GetState() == kxNetSession::kStatePlaying; }, &session));
    ASSERT_FALSE(session.HasError());

    std::string self = "/proc/self/exe";
    std::vector<std::string> args = {self, "--gtest_filter=NetTwoProcesses.LobbyGuestProcess"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "GTEST_", 6) != 0) env.emplace_back(*e);
    }
    env.push_back("QEL_INSTANCE=2");
    env.push_back(std::string(kLobbyChildSettings) + "=" + settings);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    int status = 0;
    bool reaped = false;
    const kxNetSessionInfo& table = session.GetMemberTable();
    const bool joined = TwoProcessUntil([&] { return table.memberCount == 2 && table.members[1].memberNumber == 11; },
                                        &session, nullptr, child, &status, &reaped);
    EXPECT_TRUE(joined);
    if (joined) {
      EXPECT_EQ(TwoProcessNumbers(table), (std::vector<int32_t>{10, 11}));
      EXPECT_EQ(table.members[0].userId, gs::GetUserId());
      EXPECT_TRUE(session.IsHost());
      EXPECT_TRUE(
          TwoProcessUntil([&] { return table.members[1].latency > 0; }, &session, nullptr, child, &status, &reaped))
          << "a latency to the guest";
      // The guest stays, answering probes, until the host has its figure: a
      // guest that left at once could take the host's answer away with it.
      EXPECT_TRUE(dir.WriteFile("host-measured", "1"));
      // The guest leaves; then the host does.
      EXPECT_TRUE(TwoProcessUntil([&] { return table.memberCount == 1; }, &session, nullptr, child, &status, &reaped));
    }
    session.Leave();
    EXPECT_TRUE(TwoProcessUntil([&] { return session.IsEnded(); }, &session));
    if (!reaped) {
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process failed: " << status;
  }
  gs::Shutdown();
  broker.StopThread();
  if (!savedInstance.empty()) setenv("QEL_INSTANCE", savedInstance.c_str(), 1);
}

// The lobby's guest: exists only when the lobby case starts it.
QEL_CHILD_CASE(NetTwoProcesses, LobbyGuestProcess, kLobbyChildSettings) {
  const char* settings = std::getenv(kLobbyChildSettings);
  ASSERT_TRUE(gs::Start(settings));
  gs::LobbyClient* lobby = gs::GetLobbyClient();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(broker_speaker::AwaitSession(*lobby, [] { gs::RunCallbacks(); }));
  const uint64_t hostId = gs::MakeUserId(gs::IdAccountNumber(gs::GetUserId()) - 1);
  {
    kxNetSessionSearch search;
    search.SetMaxResults(8);
    kxNetSessionSearchFilter filter;
    for (int32_t i = 0; i < 10; ++i) filter.filters[i].key = i;
    filter.filters[8] = {8, 1, 6, gs::kLobbyEqual};
    ASSERT_TRUE(search.StartSearch(filter));
    ASSERT_TRUE(TwoProcessUntil([&] { return search.IsDone(); }, nullptr, &search));
    const kxNetSessionSearchResult* found = nullptr;
    for (int32_t i = 0; i < search.GetResultCount(); ++i)
      if (search.GetResult(i)->owner.Get() == hostId) found = search.GetResult(i);
    ASSERT_NE(found, nullptr) << "the first process's lobby";
    EXPECT_EQ(found->attributes[8].value, 6);

    kxNetSession session;
    ASSERT_TRUE(session.Join(found));
    ASSERT_TRUE(TwoProcessUntil([&] { return session.GetPending() == kxNetSession::kPendingNone; }, &session));
    ASSERT_EQ(session.GetState(), kxNetSession::kStatePlaying);
    const kxNetSessionInfo& table = session.GetMemberTable();
    EXPECT_EQ(TwoProcessNumbers(table), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(table.members[0].userId, hostId);
    ASSERT_NE(session.GetLocalMember(), nullptr);
    EXPECT_EQ(session.GetLocalMember()->memberNumber, 11);
    EXPECT_TRUE(TwoProcessUntil([&] { return table.members[0].latency > 0; }, &session)) << "a latency to the host";
    std::string hostMeasured = settings;
    hostMeasured.replace(hostMeasured.rfind('/') + 1, std::string::npos, "host-measured");
    EXPECT_TRUE(TwoProcessUntil([&] { return access(hostMeasured.c_str(), F_OK) == 0; }, &session))
        << "the host's latency to this process";
    session.Leave();
    EXPECT_TRUE(TwoProcessUntil([&] { return session.IsEnded(); }, &session));
  }
  gs::Shutdown();
}

}  // namespace
