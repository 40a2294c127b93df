// The tutorial window over the generated layouts and a table from the
// content builder: the key help and arrows of first, middle and last pages,
// the page-turn bits that do not close it, the page indicator, a tutorial
// without pages, the texts' colours and the pictures' size, and the common
// menu's key-help bar it borrows and gives back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/tutorial/kxtutorialparam.h"
#include "mode/tutorial/kxuitutorial.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "tutoriallayoutbuilder.h"
#include "tutorialparambuilder.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::TutorialParamBuilder;
using testsupport::TutorialRow;

constexpr uint32_t kTutorialRightBit = 0x20, kTutorialLeftBit = 0x80;

TutorialRow TutorialWindowPage(const char* name) {
  TutorialRow r;
  r.name = name;
  r.file = testsupport::kTutorialPagePath;
  r.node = "main_tutorial_page_base";
  return r;
}

TutorialRow TutorialWindowText(const char* id, int32_t colour) {
  TutorialRow r;
  r.kind = 1;
  r.node = id;
  r.target = "dmy_tutorial_txt";
  r.anchor = 4;
  r.colour = colour;
  return r;
}

TutorialRow TutorialWindowPicture(const std::string& node) {
  TutorialRow r;
  r.kind = 2;
  r.file = testsupport::kTutorialPagePath;
  r.node = node;
  r.target = "dmy_tutorial_pic";
  return r;
}

// `pages` pages of the tutorial `name`, page i with the text of colour
// index `colours[i]` (3 when not given) and the first picture.
TutorialParamBuilder TutorialWindowTable(const char* name, int32_t pages, std::vector<int32_t> colours = {}) {
  TutorialParamBuilder b;
  const std::string picture = testsupport::TutorialPictures().front().node;
  for (int32_t i = 0; i < pages; ++i) {
    b.Add(TutorialWindowPage(name));
    b.Add(TutorialWindowText("tutorial_main_t000", i < static_cast<int32_t>(colours.size()) ? colours[i] : 3));
    b.Add(TutorialWindowPicture(picture));
  }
  return b;
}

class TutorialWindowTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildTutorialLayoutFiles()) {
      if (file.path == testsupport::kTutorialFramePath) continue;
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::TutorialText& t : testsupport::TutorialTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    testsupport::MessageRecordSpec next;
    next.id = "MSG_Next";
    next.text = "Next";
    records.push_back(next);
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageTutorial"), "messageTutorial", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    CreateTutorialParam();
  }
  void TearDown() override {
    DeleteWindow();
    DestroyTutorialParam();
    UiWindowFixture::TearDown();
  }

  void DeleteWindow() {
    if (window_ != nullptr) zokxDestroy(window_);
    window_ = nullptr;
  }
  // The window as a screen makes it, run until it takes input.
  void Open(const TutorialParamBuilder& table, const char* name, bool indicator = false) {
    if (TutorialParam* param = GetTutorialParam()) {
      const std::vector<uint8_t> payload = table.Build();
      param->LoadPayload(payload.data(), payload.size());
    }
    window_ = ZOKX_NEW kxUiTutorial();
    window_->Reset();
    window_->LoadTutorial(name);
    window_->SetOffset(-30);
    if (indicator) window_->EnablePageIndicator();
    ASSERT_EQ(window_->GetState(), kxUiCmnBase::kCmnOpenStart);
    for (int32_t i = 0; i < 60 && window_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame(0);
    ASSERT_EQ(window_->GetState(), kxUiCmnBase::kCmnOpen);
  }
  void Frame(uint32_t buttons) {
    Press(buttons);
    window_->Ctrl();
    window_->Draw();
  }
  // Frames until the window has closed.
  bool RunToClosed() {
    for (int32_t i = 0; i < 60 && !window_->IsClosed(); ++i) Frame(0);
    return window_->IsClosed();
  }
  std::vector<std::string> KeyHelpTexts() const {
    std::vector<std::string> texts;
    if (const kxUiKeyHelpApp* bar = window_->GetKeyHelp())
      for (const kxUiKeyHelpEntry* entry : bar->GetEntries())
        texts.emplace_back(entry->string != nullptr ? entry->string : "");
    return texts;
  }
  static bool Shown(const kxUiAnm* anm) { return anm != nullptr && anm->visible != 0; }
  int32_t Played(int32_t id) const {
    int32_t n = 0;
    for (int32_t played : sound_.played) n += played == id ? 1 : 0;
    return n;
  }

  std::vector<uint8_t> textPayload_;
  kxUiTutorial* window_ = nullptr;
};

// The shade behind the page dims the whole screen, which the interface
// lays out on its 1280 x 720 reference whatever the window's size: at a
// 640 x 360 window, a shade of the window's pixels covered the middle
// quarter of the layout only, hidden behind the page.
TEST_F(TutorialWindowTest, BackdropCoversTheLayoutAtAnyWindowSize) {
  zokxSystem* system = zokxSystem::Get();
  ASSERT_NE(system, nullptr);
  // The screen's size comes back however the test ends.
  struct ScreenSize {
    zokxSystem* system;
    uint32_t width, height;
    ~ScreenSize() {
      system->SetScreenSize(width, height);
      system->ApplyScreenSize();
    }
  } restore{system, system->GetScreenWidth(), system->GetScreenHeight()};
  system->SetScreenSize(640, 360);
  system->ApplyScreenSize();
  ASSERT_EQ(system->GetScreenWidth(), 640u);
  Open(TutorialWindowTable("ONE_PAGE", 1), "ONE_PAGE");
  ASSERT_NE(window_->GetBackdrop(), nullptr);
  EXPECT_FLOAT_EQ(window_->GetBackdrop()->size.x, 1280.0f);
  EXPECT_FLOAT_EQ(window_->GetBackdrop()->size.y, 720.0f);
}

TEST_F(TutorialWindowTest, OnePageShowsCloseWithoutArrowsAndOnlyConfirmClosesIt) {
  ASSERT_NO_FATAL_FAILURE(Open(TutorialWindowTable("ONE_PAGE", 1), "ONE_PAGE"));
  EXPECT_EQ(Played(kxUiTutorial::kOpenSound), 1);
  EXPECT_FLOAT_EQ(window_->GetBackdropAlpha(), 0.4f);
  ASSERT_NE(window_->GetBackdrop(), nullptr);
  EXPECT_FLOAT_EQ(window_->GetBackdrop()->colour.a, 0.4f);
  EXPECT_EQ(KeyHelpTexts(), (std::vector<std::string>{"Close"}));
  EXPECT_FALSE(Shown(window_->GetRightArrow()));
  EXPECT_FALSE(Shown(window_->GetLeftArrow()));
  EXPECT_TRUE(window_->IsInputEnabled());
  // The page: its layout, the text in its colour and the picture at two
  // thirds of its texels.
  ASSERT_NE(window_->GetPageLayout(), nullptr);
  ASSERT_EQ(window_->GetPageElements().size(), 2u);
  auto* text = dynamic_cast<kxUiFontApp*>(window_->GetPageElements()[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetColor(), 0xC52828FFu);
  EXPECT_STREQ(text->GetText().c_str(), "Pick a panel on the board to start a duel.");
  auto* picture = dynamic_cast<kxUiSprite*>(window_->GetPageElements()[1]);
  ASSERT_NE(picture, nullptr);
  EXPECT_NEAR(picture->size.x, testsupport::kTutorialPictureWidth * 2.0f / 3.0f, 0.01f);

  Frame(kCancel);
  EXPECT_EQ(window_->GetState(), kxUiCmnBase::kCmnOpen) << "cancel on the only page does nothing";
  EXPECT_EQ(Played(0), 0);
  Frame(kDecide);
  EXPECT_EQ(window_->GetState(), kxUiCmnBase::kCmnClosing);
  EXPECT_EQ(Played(1), 1);
  ASSERT_TRUE(RunToClosed());
  EXPECT_FLOAT_EQ(window_->GetBackdropAlpha(), 0.0f);
  EXPECT_FALSE(window_->IsInputEnabled());
}

// On the last page the turn bits alone (right, right shoulder) change
// nothing; only the confirm button closes.
TEST_F(TutorialWindowTest, TurnBitsOnTheLastPageDoNotClose) {
  for (const uint32_t bit : {kTutorialRightBit, 0x800u}) {
    SCOPED_TRACE(bit);
    ASSERT_NO_FATAL_FAILURE(Open(TutorialWindowTable("TWO_PAGES", 2, {3, 7}), "TWO_PAGES"));
    EXPECT_EQ(KeyHelpTexts(), (std::vector<std::string>{"Next"}));
    EXPECT_TRUE(Shown(window_->GetRightArrow()));
    EXPECT_FALSE(Shown(window_->GetLeftArrow()));
    Frame(bit);
    EXPECT_EQ(window_->GetPage(), 1);
    EXPECT_EQ(Played(0), 1);
    EXPECT_EQ(KeyHelpTexts(), (std::vector<std::string>{"Close", "Back"}));
    EXPECT_TRUE(Shown(window_->GetLeftArrow()));
    auto* text = dynamic_cast<kxUiFontApp*>(window_->GetPageElements().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetColor(), 0x332600FFu) << "the second page's own text";
    // The right arrow plays its turn once, then hides on the last page.
    for (int32_t i = 0; i < 30; ++i) Frame(0);
    EXPECT_FALSE(Shown(window_->GetRightArrow()));
    Frame(bit);
    EXPECT_EQ(window_->GetState(), kxUiCmnBase::kCmnOpen);
    EXPECT_EQ(window_->GetPage(), 1);
    // Back to the first page and forward again; confirm closes.
    Frame(kTutorialLeftBit);
    EXPECT_EQ(window_->GetPage(), 0);
    EXPECT_EQ(KeyHelpTexts(), (std::vector<std::string>{"Next"}));
    Frame(kTutorialLeftBit);
    EXPECT_EQ(window_->GetPage(), 0) << "no page before the first";
    Frame(kDecide);
    Frame(kDecide);
    EXPECT_EQ(window_->GetState(), kxUiCmnBase::kCmnClosing);
    EXPECT_TRUE(RunToClosed());
    DeleteWindow();
    sound_.played.clear();
  }
}

// The indicator of one or two pages is the short one; from three pages on
// the long one, one animation frame per page.
TEST_F(TutorialWindowTest, PageIndicatorByPageCount) {
  struct Case {
    int32_t pages;
    int32_t endTime;
  };
  for (const Case& c : {Case{2, 100}, Case{3, 700}}) {
    SCOPED_TRACE(c.pages);
    ASSERT_NO_FATAL_FAILURE(Open(TutorialWindowTable("PAGES", c.pages), "PAGES", true));
    for (int32_t page = 0; page < c.pages; ++page) {
      kxUiAnm* indicator = window_->GetPageIndicator();
      ASSERT_NE(indicator, nullptr);
      EXPECT_EQ(indicator->GetEndTime(), c.endTime);
      EXPECT_EQ(indicator->GetTime(), page * 100);
      Frame(kDecide);
    }
    EXPECT_EQ(window_->GetState(), kxUiCmnBase::kCmnClosing);
    DeleteWindow();
  }
}

// A name the table does not know, and no table at all: an empty frame whose
// key help offers "Next", and confirm closes it.
TEST_F(TutorialWindowTest, WithoutPagesTheEmptyFrameClosesOnConfirm) {
  for (const bool table : {true, false}) {
    SCOPED_TRACE(table);
    if (!table) DestroyTutorialParam();
    ASSERT_NO_FATAL_FAILURE(Open(TutorialWindowTable("KNOWN", 2), "UNKNOWN"));
    EXPECT_EQ(window_->GetPageCount(), 0);
    EXPECT_EQ(window_->GetPageLayout(), nullptr);
    EXPECT_NE(window_->GetFrame(), nullptr);
    EXPECT_EQ(KeyHelpTexts(), (std::vector<std::string>{"Next"}));
    Frame(kDecide);
    EXPECT_TRUE(RunToClosed());
    DeleteWindow();
  }
}

// With the common menu present its key-help bar is used: moved to the
// window's place and depth with the pad kind of the only enabled pad, and
// given back as it was when the window goes.
TEST_F(TutorialWindowTest, BorrowsTheCommonMenuBarAndGivesItBack) {
  testsupport::InstallKernelManagers(false);
  auto* menus = new kxCmnMenuManager();
  kxGame::Get().owned.cmnMenuManager = menus;
  menus->ApplySceneAction(49);
  kxUiKeyHelpApp* bar =
      kxCmnMenuManager::CurrentMenu() != nullptr ? kxCmnMenuManager::CurrentMenu()->GetKeyHelp() : nullptr;
  ASSERT_NE(bar, nullptr);
  bar->SetPosition(1240.0f, 650.0f);
  bar->SetDepth(-110.0f);
  bar->playerOverride = -1;
  manager_.padInput->UseOnlySlot(1);

  ASSERT_NO_FATAL_FAILURE(Open(TutorialWindowTable("ONE_PAGE", 1), "ONE_PAGE"));
  EXPECT_TRUE(window_->IsKeyHelpBorrowed());
  EXPECT_EQ(window_->GetKeyHelp(), bar);
  EXPECT_FLOAT_EQ(bar->position.x, 1240.0f);
  EXPECT_FLOAT_EQ(bar->position.y, 664.0f);
  EXPECT_FLOAT_EQ(bar->position.z, -50.0f);
  EXPECT_EQ(bar->playerOverride, 1);
  Frame(kDecide);
  EXPECT_TRUE(RunToClosed());
  DeleteWindow();
  EXPECT_FLOAT_EQ(bar->position.x, 1240.0f);
  EXPECT_FLOAT_EQ(bar->position.y, 650.0f);
  EXPECT_FLOAT_EQ(bar->position.z, -110.0f);
  EXPECT_EQ(bar->playerOverride, -1);

  kxGame::Get().owned.cmnMenuManager = nullptr;
  delete menus;
  testsupport::RemoveKernelManagers();
}

}  // namespace
