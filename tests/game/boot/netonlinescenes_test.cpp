// The online check (scene 56) and the network start-up (scene 59) over the
// scripted network layer, the local game service and the local online
// services: what each leaves for the scene below, and that each pops itself.
#include <gtest/gtest.h>

#include <string>

#include "eos/kxeos.h"
#include "app/gameroot_fixture.h"
#include "gameservice/gameservice.h"
#include "net/net.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetstartup.h"
#include "onlineservices/onlineservices.h"
#include "boot/kxscenenetonlinecheck.h"
#include "boot/kxscenenetstartup.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;
namespace ol = platform::onlineservices;
namespace net = platform::net;

namespace {

class NetOnlineScenesTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    ol::ResetForTests();
    ASSERT_TRUE(dir_.WriteFile("gameservice.ini", std::string("[user]\nid=777\n[lobby]\nautostart=0\n")));
    kxNetOnlineCheck::SetRoundPause(1);
    kxFramework::Get().onlineCheck = &check_;
    kxFramework::Get().netStartup = &startup_;
    kxFramework::Get().invitedParam = &invited_;
  }
  void TearDown() override {
    GameRootTest::TearDown();
    check_.Stop();
    kxFramework::Get().onlineCheck = nullptr;
    kxFramework::Get().netStartup = nullptr;
    kxFramework::Get().invitedParam = nullptr;
    kxNetOnlineCheck::SetRoundPause(500);
    net::SetScript(nullptr);
    kxEos::Terminate(true);
    gs::RunCallbacks();
    gs::Shutdown();
    ol::ResetForTests();
  }
  void Reset(bool loggedOn) {
    check_.Stop();
    gs::Shutdown();
    kxEos::Terminate(true);
    ol::ResetForTests();
    if (loggedOn) ASSERT_TRUE(gs::Start((dir_ / "gameservice.ini").c_str()));
  }
  // Frames (with the platform pump and the online-services tick) until the
  // scene has left the stack; false when it stays.
  bool RunUntilPopped(int32_t sceneId) {
    for (int frame = 0; frame < 30; ++frame) {
      RunFrame();
      gs::RunCallbacks();
      if (kxEos* eos = kxEos::Get(false)) eos->Tick();
      if (Scenes().FindSceneLevel(sceneId) < 0) return true;
    }
    return false;
  }
  testsupport::TestTempDir dir_;
  kxNetOnlineCheck check_;
  kxNetStartup startup_;
  kxInvitedParam invited_;
};

TEST_F(NetOnlineScenesTest, OnlineCheckPassesOnlyWhenLoggedOnAndOnline) {
  struct Case {
    const char* name;
    bool loggedOn, connected, checkObject;
    int32_t result;
  };
  const Case cases[] = {
      {"logged on and online", true, true, true, kxSceneNetOnlineCheck::kPassed},
      {"logged on, connection lost", true, false, true, kxSceneNetOnlineCheck::kFailed},
      {"not logged on", false, true, true, kxSceneNetOnlineCheck::kFailed},
      {"no check", true, true, false, kxSceneNetOnlineCheck::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Reset(c.loggedOn));
    net::Script script;
    script.connected = c.connected;
    script.checkSucceeds = c.connected;
    net::SetScript(&script);
    kxFramework::Get().onlineCheck = c.checkObject ? &check_ : nullptr;
    Scenes().SceneChange(kxSceneNetOnlineCheck::kSceneId);
    // Frames until the check has been started (without one, the first).
    for (int frame = 0; frame < 5; ++frame) {
      RunFrame();
      if (!c.checkObject || check_.IsThreadStarted()) break;
    }
    EXPECT_EQ(kxSceneNetOnlineCheck::GetResult(), kxSceneNetOnlineCheck::kPending) << "pending while it runs";
    // The check's thread makes its forced check and the round after it: the
    // offline flag is set before the scene's next update.
    if (c.checkObject && !c.connected) net::WaitForQueries(3);
    ASSERT_TRUE(RunUntilPopped(kxSceneNetOnlineCheck::kSceneId));
    EXPECT_EQ(kxSceneNetOnlineCheck::GetResult(), c.result);
    EXPECT_EQ(check_.IsThreadStarted(), c.checkObject) << "the check keeps watching after the scene";
  }
}

TEST_F(NetOnlineScenesTest, StartupPopsOnSuccessAndFailureAlike) {
  struct Case {
    const char* name;
    bool loggedOn, wrapper, startupObject, invitationPending;
    int32_t error, detail;
  };
  const Case cases[] = {
      {"logs in", true, true, true, true, 0, 0},
      {"not logged on", false, true, true, true, 1, -1},
      {"no online services", true, false, true, false, 1, kxEos::kNotInitialized},
      {"no start-up", true, true, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Reset(c.loggedOn));
    net::Script script;
    net::SetScript(&script);
    if (c.wrapper) kxEos::Initialize(true);
    kxFramework::Get().netStartup = c.startupObject ? &startup_ : nullptr;
    invited_.SetPending(c.invitationPending ? 1 : 0);
    Scenes().SceneChange(kxSceneNetStartup::kSceneId);
    ASSERT_TRUE(RunUntilPopped(kxSceneNetStartup::kSceneId));
    EXPECT_EQ(kxSceneNetStartup::GetStartupError(), c.error);
    EXPECT_EQ(kxSceneNetStartup::GetStartupErrorDetail(), c.detail);
    // A failed start-up drops a pending invitation; a successful one keeps
    // it for the scene below.
    EXPECT_EQ(invited_.GetPending(), c.invitationPending && c.error == 0 ? 1 : 0);
  }
}

}  // namespace
