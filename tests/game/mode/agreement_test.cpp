// The agreement windows over the generated documents: the page counter,
// paging and its arrows, the language list, the confirmation and its
// cancel, and the decline that ends the window after its close and 20
// frames.
#include <gtest/gtest.h>

#include <string>

#include "mode/agreement/kxuiagreement.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxagreementtable.h"
#include "kxscreeninputmanager.h"
#include "titlebuilder.h"
#include "ui/kxuisprite.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "zokxsystem.h"

namespace {

class AgreementTest : public testsupport::UiWindowFixture {
 protected:
  static constexpr uint32_t kLeft = 0x80, kRight = 0x20;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildAgreementFiles()) {
      if (file.path.find("/_jpn/") == std::string::npos && file.path.find("/_eng/") == std::string::npos) continue;
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    zokxSystem::Get()->SelectLanguage(0);
  }
  // One frame with these buttons newly pressed.
  void Step(kxUiAgreementBase& window, uint32_t buttons = 0) {
    Press(buttons);
    window.Ctrl();
    Press(0);
  }
  // Frames until the window stands in `state` (at most `limit`).
  bool StepUntil(kxUiAgreementBase& window, int32_t state, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (window.GetState() == state) return true;
      Step(window);
    }
    return window.GetState() == state;
  }
  // Frames until its selection window stands open.
  bool SelectOpen(kxUiAgreementBase& window) {
    for (int i = 0; i < 200; ++i) {
      const kxUiSelectWindowApp* select = window.GetSelectWindow();
      if (select != nullptr && select->GetCurrentPhase() == kxUiTransition::kOpened) return true;
      Step(window);
    }
    return false;
  }
};

TEST_F(AgreementTest, CounterAndPagingStopAtBothEnds) {
  kxUiAgreementEula window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window);
  EXPECT_EQ(window.GetPageCountNow(), 27) << "the Japanese licence";
  EXPECT_STREQ(window.GetCounterText(), " 1/27");
  EXPECT_FALSE(window.IsLeftArrowDrawn());
  EXPECT_TRUE(window.IsRightArrowDrawn());
  ASSERT_NE(window.GetPageElement(), nullptr);
  sound_.played.clear();
  Step(window, kLeft);
  EXPECT_EQ(window.GetPage(), 0) << "stops at the first page";
  EXPECT_TRUE(sound_.played.empty());
  Step(window, kRight);
  Step(window, kRight);
  Step(window);
  EXPECT_STREQ(window.GetCounterText(), " 3/27");
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{0, 0}));
  for (int i = 0; i < 60; ++i) Step(window, i % 2 == 0 ? kRight : 0);
  Step(window);
  EXPECT_EQ(window.GetPage(), 26) << "stops at the last page";
  EXPECT_STREQ(window.GetCounterText(), "27/27");
  EXPECT_TRUE(window.IsLeftArrowDrawn());
  EXPECT_FALSE(window.IsRightArrowDrawn());
}

TEST_F(AgreementTest, ALeftClickOnAnArrowAreaPagesAndElsewhereDoesNothing) {
  const std::string areas = testsupport::PointerAreasXml();
  ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
  kxUiAgreementEula window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window);
  const auto click = [&](float x, float y) {
    PointerFrame(x, y, kxScreenInputManager::kLeftButton);
    Step(window);
    PointerFrame(x, y, 0);
  };
  click(1140, 335);
  click(1140, 335);
  EXPECT_EQ(window.GetPage(), 2) << "two clicks on the right arrow";
  click(140, 335);
  EXPECT_EQ(window.GetPage(), 1) << "one on the left arrow";
  click(640, 335);
  PointerFrame(1140, 335, 0);
  Step(window);
  EXPECT_EQ(window.GetPage(), 1) << "a click beside the arrows, or a pointer resting on one, pages nothing";
}

TEST_F(AgreementTest, JapanesePrivacyPolicyHasOnePageAndNoArrow) {
  kxUiAgreementPp window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window, kRight);
  Step(window);
  EXPECT_STREQ(window.GetCounterText(), " 1/ 1");
  EXPECT_FALSE(window.IsLeftArrowDrawn());
  EXPECT_FALSE(window.IsRightArrowDrawn());
}

TEST_F(AgreementTest, LanguageListKeepsThePageForTheSameLanguageAndRestartsForAnother) {
  struct Row {
    const char* name;
    uint32_t move;  // pressed on the open list before deciding
    int32_t language;
    int32_t page;
    int32_t pages;
  };
  // The list starts on Japanese (row 5); up reaches Spanish (row 4).
  const Row rows[] = {{"same language", 0, 0, 2, 27}, {"another language", kUp, 3, 0, 22}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxUiAgreementEula window;
    window.Open();
    ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
    Step(window, kRight);
    Step(window, kRight);
    Step(window, kxUiAgreementBase::kLanguageButton);
    ASSERT_TRUE(SelectOpen(window));
    if (row.move != 0) Step(window, row.move);
    Step(window, kDecide);
    ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
    EXPECT_EQ(window.GetLanguage(), row.language);
    EXPECT_EQ(window.GetPage(), row.page);
    EXPECT_EQ(window.GetPageCountNow(), row.pages);
  }
}

TEST_F(AgreementTest, CancelReturnsToThePageAndDecliningEndsAfterTheCloseAndTwentyFrames) {
  kxUiAgreementData window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window, kRight);
  Step(window, kDecide);
  ASSERT_TRUE(SelectOpen(window));
  EXPECT_EQ(window.GetSelectWindow()->GetList()->cursor, 0) << "agree is preselected";
  Step(window, kCancel);
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  EXPECT_EQ(window.GetPage(), 1) << "the same page";

  Step(window, kDecide);
  ASSERT_TRUE(SelectOpen(window));
  Step(window, kDown);
  Step(window, kDecide);
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kOut));
  int afterClose = 0;
  for (int i = 0; i < 200 && !window.IsEnded(); ++i) {
    Step(window);
    if (window.GetWindow()->GetPhase() == kxUiTransition::kClosed) ++afterClose;
  }
  ASSERT_TRUE(window.IsEnded());
  EXPECT_EQ(window.GetAgreed(), 0);
  EXPECT_GE(afterClose, 20);
  EXPECT_LE(afterClose, 22);
}

}  // namespace
