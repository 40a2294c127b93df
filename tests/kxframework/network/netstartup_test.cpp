// The network start-up, the online check (over the scripted network layer)
// and the parental-control query.
#include <gtest/gtest.h>

#include <string>

#include "eos/kxeos.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "net/net.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetstartup.h"
#include "network/kxparentalcontrol.h"
#include "onlineservices/onlineservices.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;
namespace ol = platform::onlineservices;
namespace net = platform::net;

namespace {

class NetStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ol::ResetForTests();
    ASSERT_TRUE(dir_.WriteFile("gameservice.ini", std::string("[user]\nid=777\n[lobby]\nautostart=0\n")));
    net::Script script;
    net::SetScript(&script);
    kxNetOnlineCheck::SetRoundPause(1);
    kxFramework::Get().onlineCheck = &check_;
  }
  void TearDown() override {
    check_.Stop();
    kxFramework::Get().onlineCheck = nullptr;
    kxNetOnlineCheck::SetRoundPause(500);
    net::SetScript(nullptr);
    kxEos::Terminate(true);
    gs::RunCallbacks();
    gs::Shutdown();
    ol::ResetForTests();
  }
  void LogOn() { ASSERT_TRUE(gs::Start((dir_ / "gameservice.ini").c_str())); }
  // Frames of the start-up scene: the platform pump, the wrapper's tick and
  // the machine's update, until it is done or failed.
  int Run(kxNetStartup& startup, int limit = 10) {
    int frames = 0;
    while (startup.GetState() != kxNetStartup::kFinished && frames < limit) {
      gs::RunCallbacks();
      if (kxEos* eos = kxEos::Get(false)) eos->Tick();
      startup.Update();
      ++frames;
    }
    return frames;
  }
  testsupport::TestTempDir dir_;
  kxNetOnlineCheck check_;
};

TEST_F(NetStartupTest, StartUpOutcomes) {
  struct Case {
    const char* name;
    bool loggedOn, wrapper, heldUser;
    int32_t connectLogin;  // scripted answer
    int32_t error, detail;
  };
  const Case cases[] = {
      {"not logged on", false, true, false, ol::kUnscripted, kxNetStartup::kNotLoggedOn, -1},
      {"logs in", true, true, false, ol::kUnscripted, 0, 0},
      {"a held product user", true, true, true, ol::kUnscripted, 0, 0},
      {"login refused", true, true, false, ol::kInvalidCredentials, kxNetStartup::kLogInFailed,
       kxEos::kConnectLoginFailed},
      {"no wrapper", true, false, false, ol::kUnscripted, kxNetStartup::kLogInFailed, kxEos::kNotInitialized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gs::Shutdown();
    kxEos::Terminate(true);
    ol::ResetForTests();
    if (c.loggedOn) LogOn();
    if (c.wrapper) kxEos::Initialize(true);
    if (c.heldUser) {
      kxEos* eos = kxEos::Get(false);
      eos->ConnectLogin();
      for (int i = 0; i < 10 && eos->pending != kxEos::kNone; ++i) {
        gs::RunCallbacks();
        eos->Tick();
      }
      ASSERT_TRUE(eos->IsConnectLoggedIn());
    }
    ol::Script script;
    script.connectLogin = c.connectLogin;
    ol::SetScript(&script);
    const int logins = ol::GetCallCount(ol::Call::kConnectLogin);

    kxNetStartup startup;
    startup.Start();
    EXPECT_EQ(startup.GetState(), kxNetStartup::kPlatformLogOn);
    EXPECT_TRUE(check_.IsThreadStarted()) << "entering the log-on starts the online check";
    const int frames = Run(startup);
    EXPECT_EQ(startup.GetError(), c.error);
    EXPECT_EQ(startup.GetErrorDetail(), c.detail);
    EXPECT_EQ(startup.IsDone(), c.error == 0);
    EXPECT_EQ(startup.HasError(), c.error != 0);
    EXPECT_EQ(startup.GetErrorType(), 0);
    EXPECT_TRUE(check_.IsFinished());
    if (!c.loggedOn || c.heldUser || !c.wrapper) {
      EXPECT_EQ(frames, 1) << "finished by the first update";
    }
    if (c.heldUser) {
      EXPECT_EQ(ol::GetCallCount(ol::Call::kConnectLogin), logins) << "no second login";
    }
    if (c.error == 0) {
      EXPECT_TRUE(kxEos::Get(false)->IsConnectLoggedIn());
      startup.Stop();
      EXPECT_FALSE(kxEos::Get(false)->IsConnectLoggedIn()) << "Stop forgets the product user";
      EXPECT_FALSE(startup.HasError());
    }
  }
}

TEST_F(NetStartupTest, TheOnlineCheckWatchesTheConnection) {
  check_.Start();
  net::WaitForQueries(3);
  EXPECT_FALSE(check_.IsOffline());
  EXPECT_EQ(net::GetCheckCount(), 0) << "connected: no forced check";

  // Connection lost and the forced check fails: offline, and no further
  // forced check while it stays so.
  net::Script lost;
  lost.connected = false;
  lost.checkSucceeds = false;
  net::SetScript(&lost);
  net::WaitForQueries(6);
  EXPECT_TRUE(check_.IsOffline());
  EXPECT_EQ(check_.GetStatus(), kxNetOnlineCheck::kFailedStatus);
  EXPECT_EQ(net::GetCheckCount(), 1);

  // Start while it runs: a fresh thread with the flag cleared.
  net::Script back;
  net::SetScript(&back);
  check_.Start();
  EXPECT_FALSE(check_.IsOffline());
  EXPECT_TRUE(check_.IsThreadStarted());
  net::WaitForQueries(2);
  EXPECT_FALSE(check_.IsOffline());

  // Lost, but the forced check reaches the address: still online.
  net::Script reachable;
  reachable.connected = false;
  net::SetScript(&reachable);
  net::WaitForQueries(4);
  EXPECT_FALSE(check_.IsOffline());
  check_.Stop();
  EXPECT_FALSE(check_.IsThreadStarted());
}

TEST_F(NetStartupTest, TheUpdateChecksTheLogOn) {
  check_.Update();
  EXPECT_TRUE(check_.IsFinished());
  EXPECT_TRUE(check_.HasFailed()) << "the service is not running";
  LogOn();
  check_.Update();
  EXPECT_FALSE(check_.HasFailed());
}

TEST(ParentalControl, IsGrantedAfterOneUpdate) {
  kxParentalControl control;
  EXPECT_EQ(control.GetState(), kxParentalControl::kNotStarted);
  control.Update();
  EXPECT_FALSE(control.IsGranted()) << "never started";
  control.Start();
  EXPECT_EQ(control.GetState(), kxParentalControl::kQuerying);
  EXPECT_FALSE(control.IsGranted());
  control.Update();
  EXPECT_TRUE(control.IsGranted());
  EXPECT_EQ(control.GetError(), 0);
  EXPECT_EQ(control.GetData(), nullptr);

  control.Start();
  control.Cancel();
  control.Update();
  EXPECT_FALSE(control.IsGranted()) << "a cancelled query does not finish";
  control.Start();
  control.Update();
  EXPECT_TRUE(control.IsGranted());
}

}  // namespace
