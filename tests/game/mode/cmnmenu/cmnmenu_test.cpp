// The common menu over the generated common menu file: the background
// colours, the shown switch and the info bar; and the common backdrop
// model.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "cmnmenubuilder.h"
#include "cmntypeinfo.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnbackground.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "mode/guide/kxuiguide.h"
#include "zokxhash.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "model/zokxtransformnode.h"
#include "ui/kxuiobject.h"
#include "uifilebuilder.h"
#include "uiwindowfixture.h"

namespace {

using testsupport::UiWindowFixture;

class CmnMenuScreenTest : public UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    menu_ = new kxUiCmnMenu();
    menu_->ResetState();
  }
  void TearDown() override {
    delete menu_;
    UiWindowFixture::TearDown();
  }
  kxUiAnm* Part(int32_t i) const { return IsKindOf<kxUiAnm>(menu_->GetPart(i)); }

  kxUiCmnMenu* menu_ = nullptr;
};

TEST_F(CmnMenuScreenTest, BuildsItsPartsAndChildrenOnce) {
  for (int32_t i = 0; i < kxUiCmnMenu::kPartCount; ++i) ASSERT_NE(Part(i), nullptr) << i;
  ASSERT_NE(menu_->GetKeyHelp(), nullptr);
  ASSERT_NE(menu_->GetHelpLine(), nullptr);
  ASSERT_NE(menu_->GetGuide(), nullptr);
  ASSERT_NE(menu_->GetInfoBar(), nullptr);
  EXPECT_FLOAT_EQ(menu_->GetInfoBar()->GetTextWidth(), 2.0f * testsupport::kCmnInfoBarTextHalfWidth);
  kxUiObject* first = menu_->GetPart(0);
  menu_->ResetState();
  EXPECT_EQ(menu_->GetPart(0), first) << "a built menu is not rebuilt";
  EXPECT_EQ(menu_->GetKeyHelpTransition(), menu_->GetKeyHelp());
}

// The info bar's plate follows no node: it stands at its own place, behind
// the text's area (not centred on the screen's top left corner), and since
// the bar holds no line the menu's build leaves it hidden, so that no empty
// plate stands over the battle and its result, which keep the common menu.
TEST_F(CmnMenuScreenTest, InfoBarPlateStandsBehindItsTextAndOnlyWithALine) {
  kxUiCmnInfoBar* bar = menu_->GetInfoBar();
  ASSERT_NE(bar, nullptr);
  kxUiClump* plate = IsKindOf<kxUiClump>(bar->GetPart(kxUiCmnInfoBar::kBar));
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(bar->GetText(), nullptr);
  EXPECT_EQ(plate->visible, 0) << "no line, no plate";
  bar->Ctrl();
  const zokxTransformNode* node = plate->FindNode(zokxChunkKey::Make("dmy_info_bar"));
  ASSERT_NE(node, nullptr);
  const zokxVector3 middle = node->GetWorldMatrix().GetTranslation();
  EXPECT_FLOAT_EQ(middle.x, testsupport::kCmnInfoBarX);
  EXPECT_FLOAT_EQ(middle.y, testsupport::kCmnInfoBarY);
  const kxUiScrollFontApp* text = bar->GetText();
  EXPECT_FLOAT_EQ(text->position.x, middle.x - testsupport::kCmnInfoBarTextHalfWidth)
      << "the text's area is centred on it";
  EXPECT_NEAR(text->position.y, middle.y, 14.0f) << "inside the plate's height";
}

TEST_F(CmnMenuScreenTest, BackgroundColoursKeepTheBackgroundsPhase) {
  // Out of range and the current index change nothing.
  menu_->SetBackground(8);
  menu_->SetBackground(0);
  EXPECT_EQ(menu_->GetBackground(), 0);
  EXPECT_EQ(menu_->GetBackgroundElement(), nullptr);

  struct Case {
    int32_t index;
    int32_t baseTime;  // part 2's time before the change
    int32_t expected;  // the colour element's start time
  };
  // The colour files' animations end at 3000.
  const Case cases[] = {{3, 1200, 1200}, {5, 0, 0}, {7, 2900, 2900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Part(kxUiCmnMenu::kBgDefault)->SetTime(c.baseTime);
    menu_->SetBackground(c.index);
    EXPECT_EQ(menu_->GetBackground(), c.index);
    kxUiAnm* colour = menu_->GetBackgroundElement();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetTime(), std::min(c.expected, colour->GetEndTime()));
    EXPECT_EQ(colour->visible, 1);
    EXPECT_GT(Part(kxUiCmnMenu::kBgTransition)->GetSpeed(), 0.0f);
    EXPECT_EQ(Part(kxUiCmnMenu::kBgEffect)->visible, 1);
  }
  // Back to the default: the transition plays backwards and part 2 starts
  // at the colour's time.
  kxUiAnm* colour = menu_->GetBackgroundElement();
  colour->SetTime(700);
  menu_->SetBackground(0);
  EXPECT_EQ(menu_->GetBackground(), 0);
  EXPECT_LT(Part(kxUiCmnMenu::kBgTransition)->GetSpeed(), 0.0f);
  EXPECT_EQ(Part(kxUiCmnMenu::kBgDefault)->visible, 1);
  EXPECT_NEAR(Part(kxUiCmnMenu::kBgDefault)->GetTime(), 700, 100);
}

TEST_F(CmnMenuScreenTest, HiddenMenuNeitherStepsNorDraws) {
  menu_->RequestOpenClose(kxUiCmnMenu::kRequestHide);
  EXPECT_EQ(menu_->shown, 0);
  menu_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  ASSERT_EQ(menu_->GetState(), kxUiCmnBase::kCmnOpenStart);
  for (int i = 0; i < 3; ++i) menu_->Ctrl();
  EXPECT_EQ(menu_->GetState(), kxUiCmnBase::kCmnOpenStart);
  for (int32_t i = 0; i < kxUiCmnMenu::kPartCount; ++i) Part(i)->drawRequested = 0;
  menu_->Draw();
  for (int32_t i = 0; i < kxUiCmnMenu::kPartCount; ++i) EXPECT_EQ(Part(i)->drawRequested, 0) << i;

  menu_->RequestOpenClose(kxUiCmnMenu::kRequestShow);
  menu_->Ctrl();
  EXPECT_EQ(menu_->GetState(), kxUiCmnBase::kCmnOpening);
  EXPECT_EQ(Part(kxUiCmnMenu::kTitleIn)->visible, 1);
  menu_->Ctrl();
  EXPECT_EQ(menu_->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_FALSE(menu_->IsInputEnabled()) << "opening leaves input alone";
  menu_->Draw();
  EXPECT_NE(Part(kxUiCmnMenu::kBgRoot)->drawRequested, 0);
}

TEST_F(CmnMenuScreenTest, InputOnRestartsTheBarsOpening) {
  kxUiKeyHelpApp* bar = menu_->GetKeyHelp();
  ASSERT_NE(bar, nullptr);
  menu_->SetInputEnabled(1);
  EXPECT_TRUE(menu_->IsInputEnabled());
  EXPECT_EQ(bar->GetPhase(), kxUiTransition::kOpening);
  for (int i = 0; i < 20; ++i) bar->Step();
  ASSERT_EQ(bar->GetPhase(), kxUiTransition::kOpened);
  menu_->SetInputEnabled(1);
  EXPECT_EQ(bar->GetPhase(), kxUiTransition::kOpening) << "restarts whatever the phase";
  menu_->SetInputEnabled(0);
  EXPECT_EQ(bar->GetPhase(), kxUiTransition::kClosing);
}

TEST_F(CmnMenuScreenTest, BackdropModelNeedsTheLoadedFileAndItsModelGroup) {
  // The common UI file is loaded: the handle holds the model group.
  kxCmnBackground* loaded = kxCmnBackground::Create();
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->IsEmpty());
  zokxDestroy(loaded);
}

class CmnBackdropTest : public testsupport::UiWidgetFixture {};

TEST_F(CmnBackdropTest, EmptyBeforeTheFileLoadsAndWithoutTheModelGroup) {
  kxCmnBackground* early = kxCmnBackground::Create();
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(early->IsEmpty()) << "the common UI file is not loaded yet";
  kxCmnBackground::Draw(early);
  kxCmnBackground::Draw(nullptr);
  zokxDestroy(early);

  testsupport::UiFileBuilder other(testsupport::kCmnUiFile);
  other.AddClump("cmn_bg_02", {{"root"}});
  ASSERT_TRUE(sys_.Write(testsupport::kCmnUiFile, other.Write()));
  resources_.RequestLoad(testsupport::kCmnUiFile, nullptr);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kCmnUiFile), 2u);
  kxCmnBackground* without = kxCmnBackground::Create();
  ASSERT_NE(without, nullptr);
  EXPECT_TRUE(without->IsEmpty());
  kxCmnBackground::Draw(without);
  zokxDestroy(without);
}

}  // namespace

namespace {

TEST(CmnMenuGuide, OptionsSwitchAndAbsentEntriesKeepTheGuideAway) {
  static_assert(offsetof(kxSaveOptions, mainModeSwitch) == 2092, "the guide's switch");
  ScopedSaveRecord save;
  kxUiGuide guide;
  const uint32_t key = NameCrc32String("guide_mode_select");
  for (uint32_t off : {0u, 1u}) {
    SCOPED_TRACE(off);
    save->options.mainModeSwitch = off;
    EXPECT_FALSE(guide.Talk(key, 1, 0)) << "no guide table: the entry is absent";
    EXPECT_FALSE(guide.SetLine(key, 0));
    EXPECT_EQ(guide.GetVoicePhase(), kxUiGuide::kSilent);
    EXPECT_EQ(guide.GetLastKey(), key);
    guide.Open();
    EXPECT_EQ(guide.GetRequestedState(), off == 1 ? -1 : kxUiGuide::kAppear);
    guide.Hide();
    for (int32_t i = 0; i < 10; ++i) guide.Ctrl();
  }
  EXPECT_EQ(guide.GetState(), kxUiGuide::kGone) << "nothing built: nothing to wait for";
}

}  // namespace
