#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameroot_fixture.h"
#include "gameservice/gameservice.h"
#include "kxfwservicehooks.h"
#include "kxscenehelperchangeparam.h"
#include "network/kxnetmanager.h"
#include "network/kxparentalcontrol.h"
#include "sys/scene/kxscenecanusenetworkcheck.h"
#include "sys/scene/kxscenenetonlinecheck.h"

namespace {

// The network check on the local game service: it pushes the online check,
// queries parental control, leaves its result and pops itself; the network
// manager learns that the check was done.
class NetworkCheckTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    kxNetManager::SetInstance(&net_);
    kxFramework::Get().parentalControl = kxCreateParentalControl();
  }
  void TearDown() override {
    GameRootTest::TearDown();
    kxDestroyParentalControl(kxFramework::Get().parentalControl);
    kxFramework::Get().parentalControl = nullptr;
    kxNetManager::SetInstance(nullptr);
    platform::gameservice::Shutdown();
  }
  // Frames until the check has left the stack; the top scenes seen in order.
  std::vector<int32_t> RunCheck() {
    std::vector<int32_t> tops;
    for (int frame = 0; frame < 20; ++frame) {
      RunFrame();
      const int32_t top = Scenes().GetCurrentSceneId();
      if (tops.empty() || tops.back() != top) tops.push_back(top);
      if (Scenes().FindSceneLevel(kxSceneCanUseNetworkCheck::kSceneId) < 0 && frame > 0) break;
    }
    return tops;
  }
  kxNetManager net_;
};

TEST_F(NetworkCheckTest, LeavesItsResultAndPops) {
  struct Case {
    const char* name;
    bool serviceRunning;
    int32_t result;
    bool queried;
  };
  const Case cases[] = {
      {"connected, no restriction", true, kxSceneCanUseNetworkCheck::kAllowed, true},
      {"not connected", false, kxSceneCanUseNetworkCheck::kCheckFailed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.serviceRunning)
      ASSERT_TRUE(platform::gameservice::Start());
    else
      platform::gameservice::Shutdown();
    net_.checkDone = 0;
    kxParentalControl* control = kxFramework::Get().parentalControl;
    *control = kxParentalControl{};
    Scenes().SceneChange(kxSceneCanUseNetworkCheck::kSceneId);
    const std::vector<int32_t> tops = RunCheck();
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

}  // namespace
