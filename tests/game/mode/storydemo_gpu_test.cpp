// The story screens drawn through the game's UI screen on the OpenGL device
// (llvmpipe), 1280 x 720 so that UI units are pixels: the story demo's
// 64 x 36 prize picture stretched over the whole screen, and the story
// battle's loading screen with the stage's picture at the background's
// node "dmy_image". Set QEL_TEST_FRAME_OUT to a path to get the captured
// frames as PPM pictures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "advtitlecardbuilder.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battleselectbuilder.h"
#include "cmnmenubuilder.h"
#include "cmnuigpufixture.h"
#include "mainmodeparambuilder.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxuistorybattleloading.h"
#include "mode/story/kxuistorydemo.h"
#include "mode/story/kxuistoryframe.h"
#include "storydemobuilder.h"
#include "uifilebuilder.h"
#include "system/stage/kxstageid.h"
#include "zokxhash.h"

namespace {

class StoryScreenGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildStoryDemoFiles();
    for (testsupport::GameDataFile& f : testsupport::BuildCmnMenuFiles())
      if (f.path == testsupport::kCmnMenuFile) files.push_back(std::move(f));
    for (testsupport::GameDataFile& f : testsupport::BuildAdvTitleCardFiles()) files.push_back(std::move(f));
    testsupport::UiFileBuilder text(testsupport::kCmnTextFile);
    testsupport::AddBattleLoadingTextParts(text);
    files.push_back({testsupport::kCmnTextFile, text.Write()});
    for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(sys_->Write(f.path, f.bytes));
    for (const testsupport::GameDataFile& f : files) {
      resources_.RequestLoad(f.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(f.path.c_str()), 2u) << f.path;
    }
    duel_ = std::make_unique<kxDuelManager>();
    kxGame::Get().owned.duelManager = duel_.get();
    created_ = kxMainModeParam::Get() == nullptr;
    testsupport::MainModePanelRow panel;
    panel.panelId = "PANEL_01_01";
    testsupport::MainModeParamBuilder panels;
    panels.Add(panel);
    const std::vector<uint8_t> payload = panels.Build();
    kxMainModeParam::Create()->LoadPayload(payload.data(), payload.size());
  }
  void ReleaseWindow() override {
    demo_.reset();
    loading_.reset();
    DestroyStoryFrame();
    kxMainModeParam::Get()->Clear();
    if (created_) kxMainModeParam::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    duel_.reset();
  }

  std::unique_ptr<kxDuelManager> duel_;
  std::unique_ptr<kxUiStoryDemo> demo_;
  std::unique_ptr<kxUiStoryBattleLoading> loading_;
  bool created_ = false;
};

TEST_F(StoryScreenGpu, ThePrizePictureFillsTheScreen) {
  demo_ = std::make_unique<kxUiStoryDemo>();
  demo_->CreateDemoPrize();
  ASSERT_NE(demo_->GetPrize(), nullptr);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { demo_->Draw(); });
  SaveFrame(px, "_prize");
  for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{2, 2}, {640, 360}, {1277, 717}, {2, 717}})
    ExpectColour(At(px, x, y), testsupport::kStoryPrizeColours[0], "the prize of part 1");
}

TEST_F(StoryScreenGpu, TheLoadingScreenShowsTheStagesPicture) {
  duel_->GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageKeyToId("STAGE_1_YEKCASTLE")), 0);
  loading_ = std::make_unique<kxUiStoryBattleLoading>();
  loading_->Reset();
  loading_->RequestOpenClose(kxUiCmnBase::kRequestOpen);
  for (int i = 0; i < 3; ++i) loading_->Ctrl();
  ASSERT_NE(loading_->GetPart(kxUiStoryBattleLoading::kPicture), nullptr);
  ASSERT_NE(loading_->GetCounter(), nullptr);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { loading_->Draw(); });
  SaveFrame(px, "_loading");
  // The 64 x 36 picture at the node (320, 160); the screen around it is the
  // cleared black.
  ExpectColour(At(px, 340, 170), testsupport::kStoryLoadingColour, "the stage's picture");
  EXPECT_EQ(At(px, 300, 170) & 0xFFFFFFu, 0u) << "left of the picture";
}

}  // namespace
