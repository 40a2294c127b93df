// The loading icon over a UI file of the file builder: made once, hidden
// until shown, a hide waiting for the end of the animation pass and then
// fading in five steps, the restart, and the game's three icon calls.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/kxgame.h"
#include "cmnuibuilder.h"
#include "kxframework.h"
#include "mode/kxcmnmenumanager.h"
#include "model/zokxtransformnode.h"
#include "system/ui/cmn/kxuiloading.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"
#include "zokxsystem.h"

namespace {

using testsupport::UiFileBuilder;

// "cmn_load_icon" plays its clump for 150 units (three frames at 60 a
// second); the caption file holds "cmn_txt_load_save".
class UiLoadingTest : public ::testing::Test {
 protected:
  // The two files of the icon, written before they are loaded.
  virtual void WriteFiles() {
    UiFileBuilder icon("data/ui/cmn/cmn.tgbin");
    icon.AddAnm("cmn_load_icon", {icon.AddClump("cmn_load_icon", {{"root"}, {"dmy_cmn_txt_load", 0, {-40, 0, 0}}})},
                150, true);
    ASSERT_TRUE(sys_.Write("data/ui/cmn/cmn.tgbin", icon.Write()));
    UiFileBuilder caption("data/ui/cmn/LANG/cmn_txt.tgbin");
    caption.AddAnm("cmn_txt_load_save", {caption.AddClump("cmn_txt_load_save", {{"txt"}})}, 150, false);
    ASSERT_TRUE(sys_.Write("data/ui/cmn/LANG/cmn_txt.tgbin", caption.Write()));
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WriteFiles());
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    for (const char* path : {kxUiLoading::kIconFile, kxUiLoading::kCaptionFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  void TearDown() override {
    kxGame::Get().owned.loading = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }
  // The icon's opacity after each of `frames` control steps.
  static std::vector<float> Run(kxUiLoading& loading, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      loading.Ctrl();
      out.push_back(loading.GetIcon()->GetElement()->GetAlpha());
    }
    return out;
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
  kxUiObjectList shared_;
};

TEST_F(UiLoadingTest, ShowMakesTheIconOnceHiddenWithItsCaptionFollowing) {
  kxUiLoading loading(&shared_);
  EXPECT_EQ(loading.IsHidden(), 1);  // no icon yet
  loading.Show();
  ASSERT_NE(loading.GetIcon(), nullptr);
  kxUiAnm* element = loading.GetIcon()->GetElement();
  ASSERT_NE(element, nullptr);
  kxUiAnm* caption = loading.GetCaption();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(loading.GetState(), kxUiIconFader::kHidden);
  EXPECT_EQ(loading.IsHidden(), 1);
  EXPECT_EQ(element->GetLayerIndex(), 5);
  EXPECT_EQ(element->unscaledTime, 1);
  ASSERT_NE(caption->GetFollowNode(), nullptr);

  loading.Show();  // nothing new
  EXPECT_EQ(loading.GetIcon()->GetElement(), element);
  EXPECT_EQ(loading.GetCaption(), caption);

  // Hidden: nothing runs.
  loading.Ctrl();
  EXPECT_EQ(element->GetTime(), 0);
  loading.StartShowing();
  EXPECT_EQ(loading.IsHidden(), 0);
  loading.Ctrl();
  EXPECT_GT(element->GetTime(), 0);
  // The caption stands at the icon's node.
  EXPECT_FLOAT_EQ(caption->GetFollowNode()->GetWorldMatrix().m[0][3], 1130.0f - 40.0f);

  loading.Release();
  EXPECT_EQ(loading.GetIcon(), nullptr);
  EXPECT_EQ(loading.GetCaption(), nullptr);
  EXPECT_EQ(loading.IsHidden(), 1);
}

TEST_F(UiLoadingTest, HideWaitsForThePassThenFadesInFiveSteps) {
  // The looping pass of 150 units takes three frames at 60 a second (50 a
  // frame) and two at 30 (100 a frame, wrapping past the end); at either
  // rate the icon keeps full opacity until the pass has been counted, then
  // fades in five steps and is hidden on the next.
  const struct {
    const char* name;
    uint32_t rate;
    size_t minFullFrames;
  } cases[] = {{"60 fps", 60, 4}, {"30 fps", 30, 3}};
  const std::vector<float> fade = {0.8f, 0.6f, 0.4f, 0.2f, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zokxSystem::Create()->SetFrameRate(c.rate);
    kxUiLoading loading(&shared_);
    loading.Show();
    loading.StartShowing();
    loading.StartHiding();
    EXPECT_EQ(loading.GetState(), kxUiIconFader::kFading);
    EXPECT_EQ(loading.IsHidden(), 1);
    std::vector<float> alphas;
    for (int frame = 0; frame < 30 && loading.GetState() != kxUiIconFader::kHidden; ++frame) {
      loading.Ctrl();
      alphas.push_back(loading.GetIcon()->GetElement()->GetAlpha());
    }
    ASSERT_EQ(loading.GetState(), kxUiIconFader::kHidden);
    // Full frames, the five steps, the frame that hides it.
    size_t full = 0;
    while (full < alphas.size() && alphas[full] == 1.0f) ++full;
    EXPECT_GE(full, c.minFullFrames);
    ASSERT_EQ(alphas.size(), full + fade.size() + 1);
    for (size_t i = 0; i < fade.size(); ++i) EXPECT_NEAR(alphas[full + i], fade[i], 1e-5f) << i;
    zokxSystem::Destroy();
  }
}

TEST_F(UiLoadingTest, RestartZeroBringsAFadingIconBack) {
  kxUiLoading loading(&shared_);
  loading.Show();
  // Restart 1 does nothing; restart 0 during a fade restores full opacity.
  loading.StartShowing();
  loading.StartHiding();
  EXPECT_NEAR(Run(loading, 6).back(), 0.6f, 1e-5f);  // the pass, then two fade steps
  loading.Restart(1);
  EXPECT_EQ(loading.GetState(), kxUiIconFader::kFading);
  EXPECT_NEAR(loading.GetIcon()->GetElement()->GetAlpha(), 0.6f, 1e-5f);
  loading.Restart(0);
  EXPECT_EQ(loading.GetState(), kxUiIconFader::kShown);
  EXPECT_EQ(loading.GetIcon()->GetElement()->GetAlpha(), 1.0f);
  EXPECT_EQ(loading.GetIcon()->GetHoldCount(), 1);
}

TEST_F(UiLoadingTest, GameCallsShowHideAndReportIdle) {
  EXPECT_TRUE(kxGame::IsLoadingIconIdle());  // no icon
  kxGame::ShowLoadingIcon();
  kxGame::HideLoadingIcon();

  kxUiLoading loading(&shared_);
  kxGame::Get().owned.loading = &loading;
  loading.Show();
  EXPECT_TRUE(kxGame::IsLoadingIconIdle());  // made hidden
  kxGame::HideLoadingIcon();                 // hidden: stays hidden
  EXPECT_EQ(loading.GetState(), kxUiIconFader::kHidden);
  kxGame::ShowLoadingIcon();
  EXPECT_FALSE(kxGame::IsLoadingIconIdle());
  kxGame::HideLoadingIcon();
  EXPECT_EQ(loading.GetState(), kxUiIconFader::kFading);
  EXPECT_FALSE(kxGame::IsLoadingIconIdle());
  kxGame::HideLoadingIcon();  // already fading: a hide request changes nothing
  EXPECT_EQ(loading.GetState(), kxUiIconFader::kFading);
  for (int i = 0; i < 12; ++i) loading.Ctrl();
  EXPECT_TRUE(kxGame::IsLoadingIconIdle());
}

// The files the game's data folder carries: the icon's square with the
// caption's bar standing at its node, both drawn by models.
class UiLoadingGeneratedFilesTest : public UiLoadingTest {
 protected:
  void WriteFiles() override {
    // The test registers no path tokens: the English caption file stands
    // under the token's own name.
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles()) {
      if (file.path == testsupport::kCmnUiFile) {
        ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      } else if (file.path == "data/ui/cmn/eng/cmn_txt.tgbin") {
        ASSERT_TRUE(sys_.Write(kxUiLoading::kCaptionFile, file.bytes));
      }
    }
  }
};

TEST_F(UiLoadingGeneratedFilesTest, IconAndCaptionComeFromTheGeneratedFiles) {
  kxUiLoading loading(&shared_);
  loading.Show();
  kxUiAnm* icon = loading.GetIcon()->GetElement();
  kxUiAnm* caption = loading.GetCaption();
  ASSERT_TRUE(icon && caption);
  EXPECT_GT(icon->GetEndTime(), 0);
  EXPECT_EQ(icon->IsLooping(), 1);
  EXPECT_FLOAT_EQ(icon->GetWidth(), 2 * testsupport::kLoadIconHalfSize);
  EXPECT_GT(caption->GetWidth(), 0.0f);
  loading.StartShowing();
  loading.Ctrl();
  ASSERT_NE(caption->GetFollowNode(), nullptr);
  const zokxVector3 at = caption->GetFollowNode()->GetWorldMatrix().GetTranslation();
  EXPECT_FLOAT_EQ(at.x, kxUiLoading::kDefaultPosition.x + testsupport::kLoadCaptionOffset);
  EXPECT_FLOAT_EQ(at.y, kxUiLoading::kDefaultPosition.y);
}

}  // namespace
