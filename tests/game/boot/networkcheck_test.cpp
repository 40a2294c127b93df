#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/gameroot_fixture.h"
#include "gameservice/gameservice.h"
#include "kxfwservicehooks.h"
#include "kxscenehelperchangeparam.h"
#include "net/net.h"
#include "network/kxnetmanager.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxparentalcontrol.h"
#include "network/kxsystemdialog.h"
#include "boot/kxscenecanusenetworkcheck.h"
#include "boot/kxscenenetonlinecheck.h"
#include "ui/kxuiselectwindow.h"
#include "testtempdir.h"

namespace {

// The network check on the local game service and the scripted network
// layer: it pushes the online check, queries parental control, leaves its
// result and pops itself; the network manager learns that the check was done.
class NetworkCheckTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    kxNetManager::SetInstance(&net_);
    kxFramework::Get().parentalControl = kxCreateParentalControl();
    kxNetOnlineCheck::SetRoundPause(1);
    kxFramework::Get().onlineCheck = &check_;
  }
  void TearDown() override {
    GameRootTest::TearDown();
    kxDestroyParentalControl(kxFramework::Get().parentalControl);
    kxFramework::Get().parentalControl = nullptr;
    kxNetManager::SetInstance(nullptr);
    check_.Stop();
    kxFramework::Get().onlineCheck = nullptr;
    kxNetOnlineCheck::SetRoundPause(500);
    platform::net::SetScript(nullptr);
    platform::gameservice::Shutdown();
  }
  // Frames until the check has left the stack; the top scenes seen in order.
  // With `waitForOffline` the online check's thread makes its forced check
  // and one more round before the check's next update.
  std::vector<int32_t> RunCheck(bool waitForOffline = false) {
    std::vector<int32_t> tops;
    bool waited = false;
    for (int frame = 0; frame < 20; ++frame) {
      RunFrame();
      if (waitForOffline && !waited && check_.IsThreadStarted()) {
        platform::net::WaitForQueries(3);
        waited = true;
      }
      const int32_t top = Scenes().GetCurrentSceneId();
      if (tops.empty() || tops.back() != top) tops.push_back(top);
      if (Scenes().FindSceneLevel(kxSceneCanUseNetworkCheck::kSceneId) < 0 && frame > 0) break;
    }
    return tops;
  }
  kxNetManager net_;
  kxNetOnlineCheck check_;
};

TEST_F(NetworkCheckTest, LeavesItsResultAndPops) {
  struct Case {
    const char* name;
    bool serviceRunning, connected;
    int32_t result;
    bool queried;
  };
  const Case cases[] = {
      {"connected, no restriction", true, true, kxSceneCanUseNetworkCheck::kAllowed, true},
      {"not logged on", false, true, kxSceneCanUseNetworkCheck::kCheckFailed, false},
      {"network scripted offline", true, false, kxSceneCanUseNetworkCheck::kCheckFailed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    check_.Stop();
    platform::net::Script script;
    script.connected = script.checkSucceeds = c.connected;
    platform::net::SetScript(&script);
    if (c.serviceRunning)
      ASSERT_TRUE(platform::gameservice::Start());
    else
      platform::gameservice::Shutdown();
    net_.checkDone = 0;
    kxParentalControl* control = kxFramework::Get().parentalControl;
    *control = kxParentalControl{};
    Scenes().SceneChange(kxSceneCanUseNetworkCheck::kSceneId);
    const std::vector<int32_t> tops = RunCheck(!c.connected);
    ASSERT_GE(tops.size(), 2u);
    EXPECT_NE(std::find(tops.begin(), tops.end(), kxSceneNetOnlineCheck::kSceneId), tops.end())
        << "the online check ran above it";
    EXPECT_LT(Scenes().FindSceneLevel(kxSceneCanUseNetworkCheck::kSceneId), 0) << "popped";
    EXPECT_LT(Scenes().FindSceneLevel(kxSceneNetOnlineCheck::kSceneId), 0);
    EXPECT_EQ(kxSceneCanUseNetworkCheck::GetResultCode(), c.result);
    EXPECT_EQ(control->IsFinished(), c.queried) << "parental control is asked only after a passed check";
    EXPECT_EQ(net_.checkDone, 1);
  }
}

TEST_F(NetworkCheckTest, AHelperParameterOfOneAsksForTheMessage) {
  const platform::net::Script online;
  platform::net::SetScript(&online);
  ASSERT_TRUE(platform::gameservice::Start());
  Scenes().SceneChange(kxSceneCanUseNetworkCheck::kSceneId, kxSceneHelperChangeParam(1));
  RunFrame();
  auto* check = dynamic_cast<kxSceneCanUseNetworkCheck*>(
      Scenes().GetSceneAt(Scenes().FindSceneLevel(kxSceneCanUseNetworkCheck::kSceneId)));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetMessageFlag(), 1);
  RunCheck();
  EXPECT_EQ(kxSceneCanUseNetworkCheck::GetResultCode(), kxSceneCanUseNetworkCheck::kAllowed);
}

// An account whose parental controls restrict online play: asked for
// messages, the check shows the platform's dialog with the campaign lock's
// text and gives its result once the dialog is answered; without the
// message flag it gives the result at once.
TEST_F(NetworkCheckTest, RestrictedOnlinePlayIsToldInThePlatformsDialogWhenMessagesAreAsked) {
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[user]\nrestricted=1\n"));
  const platform::net::Script online;
  platform::net::SetScript(&online);
  platform::gameservice::Shutdown();
  ASSERT_TRUE(platform::gameservice::Start((dir / "gameservice.ini").c_str()));
  kxSystemDialog* dialog = kxSystemDialog::Get();
  for (const int32_t messages : {1, 0}) {
    SCOPED_TRACE(messages);
    check_.Stop();
    *kxFramework::Get().parentalControl = kxParentalControl{};
    Scenes().SceneChange(kxSceneCanUseNetworkCheck::kSceneId, kxSceneHelperChangeParam(messages));
    bool opened = false;
    for (int frame = 0; frame < 40 && (frame == 0 || Scenes().FindSceneLevel(kxSceneCanUseNetworkCheck::kSceneId) >= 0);
         ++frame) {
      RunFrame();
      if (dialog->IsOpen()) {
        opened = true;
        // The scene waits for the answer.
        RunFrame();
        EXPECT_GE(Scenes().FindSceneLevel(kxSceneCanUseNetworkCheck::kSceneId), 0);
        ASSERT_NE(dialog->GetWindow(), nullptr);
        dialog->GetWindow()->RequestPhase(kxUiTransition::kClosed);
        dialog->Update();
        dialog->Update();
      }
    }
    EXPECT_EQ(opened, messages == 1);
    EXPECT_LT(Scenes().FindSceneLevel(kxSceneCanUseNetworkCheck::kSceneId), 0) << "popped";
    EXPECT_EQ(kxSceneCanUseNetworkCheck::GetResultCode(), kxSceneCanUseNetworkCheck::kRestricted);
  }
}

}  // namespace
