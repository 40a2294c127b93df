// The save icon over a UI file of the file builder: placed at its corner, a
// hide waiting for the animation pass and then fading in five steps, a
// second hide and a show during the fade, an icon without its file, and the
// icon of the game's generated common file.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "mode/kxcmnmenumanager.h"
#include "system/ui/cmn/kxuisaveicon.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "cmnuibuilder.h"
#include "uifilebuilder.h"

namespace {

using testsupport::UiFileBuilder;

// "cmn_save_icon" plays for 150 units (three frames at 60 a second).
class UiSaveIconTest : public ::testing::Test {
 protected:
  enum class Source { kNone, kFixture, kGenerated };
  void Prepare(bool withNode) { Prepare(withNode ? Source::kFixture : Source::kNone); }
  void Prepare(Source source) {
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &shared_;
    if (source == Source::kNone) return;  // no file: the icon cannot be made
    if (source == Source::kFixture) {
      UiFileBuilder file("data/ui/cmn/cmn.tgbin");
      file.AddAnm("cmn_save_icon", {file.AddClump("cmn_save_icon", {{"root"}})}, 150, true);
      ASSERT_TRUE(sys_.Write("data/ui/cmn/cmn.tgbin", file.Write()));
    } else {
      for (const testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles())
        if (file.path == testsupport::kCmnUiFile) ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    }
    resources_.RequestLoad(kxUiSaveIcon::kIconFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxUiSaveIcon::kIconFile), 2u);
  }
  void TearDown() override {
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }
  static std::vector<float> Alphas(kxUiSaveIcon& icon, int limit) {
    std::vector<float> out;
    for (int frame = 0; frame < limit && !icon.IsHidden(); ++frame) {
      icon.Ctrl();
      out.push_back(icon.GetFader()->GetElement()->GetAlpha());
    }
    return out;
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
  kxUiObjectList shared_;
};

TEST_F(UiSaveIconTest, HideRightAfterShowHoldsThePassThenFadesInFiveFrames) {
  ASSERT_NO_FATAL_FAILURE(Prepare(true));
  kxUiSaveIcon icon;
  EXPECT_TRUE(icon.IsHidden()) << "never created";
  icon.Create();
  ASSERT_NE(icon.GetFader(), nullptr);
  kxUiAnm* element = icon.GetFader()->GetElement();
  ASSERT_NE(element, nullptr);
  EXPECT_TRUE(icon.IsHidden()) << "made hidden";
  icon.Show();
  EXPECT_FALSE(icon.IsHidden());
  icon.Hide();
  const std::vector<float> alphas = Alphas(icon, 40);
  ASSERT_TRUE(icon.IsHidden());
  size_t full = 0;
  while (full < alphas.size() && alphas[full] == 1.0f) ++full;
  EXPECT_GE(full, 3u) << "opaque until the animation ends";
  const std::vector<float> fade = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
  ASSERT_EQ(alphas.size(), full + fade.size() + 1);
  for (size_t i = 0; i < fade.size(); ++i) EXPECT_NEAR(alphas[full + i], fade[i], 1e-5f) << i;
}

TEST_F(UiSaveIconTest, SecondHideHidesAtOnceAndShowRestores) {
  ASSERT_NO_FATAL_FAILURE(Prepare(true));
  kxUiSaveIcon icon;
  icon.Create();
  icon.Show();
  icon.Hide();
  std::vector<float> alphas = Alphas(icon, 6);  // the pass, then fading
  ASSERT_LT(alphas.back(), 1.0f);
  icon.Show();
  EXPECT_EQ(icon.GetFader()->GetElement()->GetAlpha(), 1.0f);
  EXPECT_EQ(icon.GetFader()->GetHoldCount(), 1);
  EXPECT_FALSE(icon.IsHidden());
  icon.Hide();
  icon.Hide();
  EXPECT_TRUE(icon.IsHidden());
}

// Without the UI file the element list still answers an (empty) element;
// the icon's states run as with the file.
TEST_F(UiSaveIconTest, MissingFileKeepsTheStatesRunning) {
  ASSERT_NO_FATAL_FAILURE(Prepare(false));
  kxUiSaveIcon icon;
  icon.Create();
  ASSERT_NE(icon.GetFader(), nullptr);
  icon.Show();
  EXPECT_FALSE(icon.IsHidden());
  icon.Ctrl();
  icon.Draw();
  icon.Hide();
  EXPECT_EQ(icon.GetFader()->GetState(), kxUiIconFader::kFading);
  icon.Hide();
  EXPECT_TRUE(icon.IsHidden());
}

// The game's own common file holds the icon's animation: the icon is drawn
// while the save is written, holds its pass and then fades.
TEST_F(UiSaveIconTest, GeneratedCommonFileHoldsTheIconsAnimation) {
  ASSERT_NO_FATAL_FAILURE(Prepare(Source::kGenerated));
  kxUiSaveIcon icon;
  icon.Create();
  ASSERT_NE(icon.GetFader(), nullptr);
  kxUiAnm* element = icon.GetFader()->GetElement();
  ASSERT_NE(element, nullptr);
  ASSERT_NE(element->GetPlayer(), nullptr) << "no animation \"cmn_save_icon\" in the generated file";
  EXPECT_GT(element->GetEndTime(), 0);
  EXPECT_EQ(element->IsLooping(), 1);
  EXPECT_GT(element->GetWidth(), 0.0f);
  icon.Show();
  icon.Hide();
  const std::vector<float> alphas = Alphas(icon, 400);
  ASSERT_TRUE(icon.IsHidden());
  EXPECT_GE(alphas.size(), 7u) << "a pass, five fading frames and the last";
}

}  // namespace
