// Menu presses made while a scene loads its screen's files, on a machine
// whose reads take several frames and at ten frames a second: they wait for
// the screen's cursor and move it once it takes input, in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battleselectfixture.h"
#include "gateduifactory.h"
#include "menupadqueue.h"
#include "ui/kxuimanager.h"

namespace selectloadpresses {

constexpr uint32_t kRight = 0x20, kDecide = 0x2000, kCancel = 0x4000;

class SelectLoadPresses : public battleselecttest::BattleSelectChainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BattleSelectChainTest::SetUp());
    save_->options.tutorialSwitch = 1;
    zokxSystem* system = zokxSystem::Get();
    system->SetFrameRate(10);
    system->confirmMask = kDecide;
    system->cancelMask = kCancel;
    ui_.Init();
    kxFramework::Get().uiManager = &ui_;
    padStep_ = std::make_unique<testsupport::MenuPadQueueStep>(ui_);
    pad_ = &padStep_->pad;
  }
  void TearDown() override {
    ResetChain();
    padStep_.reset();
    kxFramework::Get().uiManager = nullptr;
    ui_.Terminate();
    BattleSelectChainTest::TearDown();
  }
  // One frame with the press given to the pad for the frames after it.
  void Frame(uint32_t press = 0) {
    pad_->next = press;
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }

  kxUiManager ui_;
  testsupport::MenuPadQueue* pad_ = nullptr;
  std::unique_ptr<testsupport::MenuPadQueueStep> padStep_;
};

// Moves made on the stage select's frames from its entry, while its files
// load (over `loadFrames` frames) and its screen comes in.
TEST_F(SelectLoadPresses, TheStageSelectTakesTheMovesMadeWhileItLoads) {
  struct Case {
    const char* name;
    int32_t loadFrames;
    std::vector<int32_t> pressAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", 4, {0}},
      {"a move while the files load", 4, {2}},
      {"a move as the files arrive", 4, {4}},
      {"a move as the screen is made", 4, {5}},
      {"three moves three frames apart over a long load", 8, {1, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate("kxUiBattleSelectStage");
    Duel().GetDuelParam().SetMode(1);
    Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
    int32_t entry = -1;
    for (int32_t i = 0; i < 600 && entry < 0; ++i) {
      Frame();
      if (Scenes().GetCurrentSceneId() == 22) entry = 0;
    }
    ASSERT_EQ(entry, 0) << "the stage select comes";
    auto* stage = SceneOf<kxSceneBattleSelectStage>(22);
    ASSERT_NE(stage, nullptr);
    int32_t first = -1, open = 0;
    const int32_t last = c.pressAt.empty() ? 0 : c.pressAt.back();
    for (int32_t t = 0; t < 300 && (t <= last || open < 10); ++t) {
      gate.open = t >= c.loadFrames;
      kxUiBattleSelectStage* screen = stage->GetScreen();
      if (screen != nullptr && first < 0) first = screen->GetRow();
      const bool press = std::find(c.pressAt.begin(), c.pressAt.end(), t) != c.pressAt.end();
      if (press) {
        ASSERT_TRUE(screen == nullptr || screen->GetState() != kxUiCmnBase::kCmnOpen)
            << "the move comes before the screen takes input";
      }
      Frame(press ? kRight : 0);
      if (screen != nullptr && screen->GetState() == kxUiCmnBase::kCmnOpen) ++open;
    }
    kxUiBattleSelectStage* screen = stage->GetScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetState(), kxUiCmnBase::kCmnOpen);
    const int32_t moves = static_cast<int32_t>(c.pressAt.size());
    EXPECT_EQ(screen->GetRow(), (first + moves) % kxUiBattleSelectStage::kRowCount);
    EXPECT_EQ(pad_->GetHeldPressCount(), 0);
    ResetChain();
  }
}

}  // namespace selectloadpresses
