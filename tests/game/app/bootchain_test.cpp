#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "gameroot_fixture.h"
#include "rununtil.h"
#include "network/kxinvitedparam.h"
#include "std/zokxreplacepathmanager.h"
#include "app/kxcebankmanager.h"
#include "boot/kxscenebootlogo.h"
#include "app/scene/kxscenegameroot.h"
#include "tgbinloadsystem.h"
#include "ui/kxuifade.h"

namespace {

// The whole boot on the generated data folder: the root scene, the game
// root's start-up sequence, the boot root and the scenes it requests, with
// the fade stepped by its permanent frame task.
class BootChainTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    zokxReplacePathManager::Create();
    std::vector<std::string> startup;
    for (int32_t i = 0; i < kxGameRootSequence::GetStartupFileCount(); ++i)
      startup.push_back(kxGameRootSequence::GetStartupFile(i));
    testsupport::GameDataOptions options;
    options.extraFiles.push_back({kxSceneBootLogo::kLayoutFile, testsupport::BuildPlaceholderContainer("boot_logo")});
    for (const testsupport::GameDataFile& file : testsupport::BuildGameDataFiles(startup, options))
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    fade_.Init();
    kxFramework::Get().fade = &fade_;  // its permanent frame tasks step it
  }
  void TearDown() override {
    GameRootTest::TearDown();
    kxFramework::Get().fade = nullptr;
    zokxReplacePathManager::Destroy();
  }

  // Runs frames until `done` holds (the loads finish on the load system's
  // threads).
  template <class Done>
  bool RunUntil(Done done) {
    return testsupport::RunUntil(done, [this] { RunFrame(); });
  }

  testsupport::TgbinLoadSystem load_;
  kxUiFade fade_;
};

TEST_F(BootChainTest, WalksFromTheRootSceneThroughTheStartUpAndTheBootScenesToTheTitle) {
  Scenes().SceneChange(SceneRoot::kSceneId);
  std::vector<int32_t> tops;    // the top scene, each change once
  std::vector<int32_t> states;  // the start-up sequence's states, each once
  ASSERT_TRUE(RunUntil([&] {
    const int32_t top = Scenes().GetCurrentSceneId();
    if (top != 0 && (tops.empty() || tops.back() != top)) tops.push_back(top);
    const int level = Scenes().FindSceneLevel(kxSceneGameRoot::kSceneId);
    if (auto* root = level < 0 ? nullptr : dynamic_cast<kxSceneGameRoot*>(Scenes().GetSceneAt(level))) {
      const int32_t state = root->GetSequence().GetState();
      if (states.empty() || states.back() != state) states.push_back(state);
    }
    return top == 97;
  }));
  const std::vector<int32_t> expectedTops = {1, 45, 27, 25, 27, 7, 27, 58, 27, 97};
  EXPECT_EQ(tops, expectedTops);
  EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_STREQ(Scenes().GetCurrentSceneName(), "kxSceneTitle");

  // The title stays; the stack below it is the boot's.
  for (int i = 0; i < 30; ++i) RunFrame();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 97);
  EXPECT_EQ(Scenes().FindSceneLevel(1), 1);
  EXPECT_EQ(Scenes().FindSceneLevel(45), 2);
  EXPECT_EQ(Scenes().FindSceneLevel(27), 3);
  EXPECT_EQ(Scenes().GetTop(), 4);
  EXPECT_EQ(kxInvitedParam::IsInvitationReady(), 1);

  // The game state's telemetry manager is stepped by its frame task; with
  // no signed-in user (the platform service is not running) it stays idle.
  kxCEBankManager* telemetry = kxGame::Get().owned.ceBank;
  ASSERT_NE(telemetry, nullptr);
  EXPECT_GT(telemetry->GetFrameCount(), 30);
  EXPECT_EQ(telemetry->GetState(), kxCEBankManager::kIdle);
}

}  // namespace
