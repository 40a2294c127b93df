// The story screens drawn through the game's UI screen on the OpenGL device
// (llvmpipe), 1280 x 720 so that UI units are pixels: the story demo's
// 64 x 36 prize picture stretched over the whole screen, and the story
// battle's loading screen with the stage's picture at the background's
// node "dmy_image"; the support window over the generated support files
// with its rows, prices, picture and SET label. Set QEL_TEST_FRAME_OUT to a path to get the captured
// frames as PPM pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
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
#include "mode/story/kxuistorysupportwindow.h"
#include "mode/support/kxsupportfunction.h"
#include "mode/support/kxsupportitem.h"
#include "database/kxdatabasesupportitem.h"
#include "letteringpixels.h"
#include "messagefilebuilder.h"
#include "saverecord.h"
#include "supportmenubuilder.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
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

  // The percentage's digits beside the loading caption: the ones always,
  // tens and hundreds as the value needs them, all on the screen, each
  // lettered as its figure (white ink in its 16 x 28 box).
  kxUiBattleLoadingAnm* counter = loading_->GetCounter();
  const zokxVector3 root = counter->GetMatrix().GetTranslation();
  const struct {
    const char* name;
    int32_t percent;
    bool shown[3];
  } cases[] = {{"5: one digit", 5, {true, false, false}},
               {"50: two", 50, {true, true, false}},
               {"100: three", 100, {true, true, true}}};
  // A digit's box: its texels, and how many of them are near white.
  const auto box = [&](const std::vector<uint32_t>& px, int32_t i, int* ink) {
    std::vector<uint32_t> texels;
    *ink = 0;
    const int x0 = static_cast<int>(root.x + testsupport::kLoadingDigitX[i]);
    const int y0 = static_cast<int>(root.y + testsupport::kLoadingDigitY);
    for (int y = y0 - 14; y < y0 + 14; ++y)
      for (int x = x0 - 8; x < x0 + 8; ++x) {
        const uint32_t p = At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        texels.push_back(p & 0xFFFFFFu);
        if ((p & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p >> 16 & 0xFF) > 200) ++*ink;
      }
    return texels;
  };
  std::map<int32_t, std::vector<uint32_t>> figures[3];  // per percent, per digit
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    counter->ShowPercent(c.percent);
    counter->Ctrl();  // the digits' frames take effect
    const std::vector<uint32_t> digits = DrawFrame(0.0f, [&] { loading_->Draw(); });
    SaveFrame(digits, std::string("_loading") + std::to_string(c.percent));
    for (int32_t i = 0; i < 3; ++i) {
      const float x = root.x + testsupport::kLoadingDigitX[i];
      ASSERT_LT(x + 8.0f, 1280.0f) << "digit " << i << " inside the screen";
      int ink = 0;
      figures[i][c.percent] = box(digits, i, &ink);
      if (c.shown[i])
        EXPECT_GE(ink, 8) << "digit " << i << " shows no figure";
      else
        EXPECT_EQ(ink, 0) << "digit " << i << " hidden";
    }
  }
  // The ones of 5 and the tens of 50 are the same figure; the ones of 50
  // (a 0) another; 100's hundreds (a 1) another again.
  EXPECT_EQ(figures[0][5], figures[1][50]) << "a 5 in the ones and in the tens";
  EXPECT_NE(figures[0][5], figures[0][50]) << "a 5 and a 0";
  EXPECT_EQ(figures[0][50], figures[1][100]) << "a 0 in the ones and in the tens";
  EXPECT_NE(figures[2][100], figures[0][50]) << "a 1 and a 0";
}

class SupportWindowGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    for (const testsupport::GameDataFile& f : testsupport::BuildSupportMenuFiles()) {
      ASSERT_TRUE(sys_->Write(f.path, f.bytes));
      if (f.path.rfind("data/ui/", 0) != 0) continue;
      resources_.RequestLoad(f.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(f.path.c_str()), 2u) << f.path;
    }
    testsupport::SupportItemParamBuilder table;
    for (const testsupport::SupportItemParamRow& row : testsupport::GameSupportItems()) table.Add(row);
    payload_ = table.Build();
    ASSERT_TRUE(kxDatabaseSupportItem::GetInstance().BuildFromPayload(payload_.data(), payload_.size()));
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::SupportMenuText& t : testsupport::SupportMenuTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    testsupport::MessageRecordSpec gold;
    gold.id = "unit_num_gold";
    gold.text = "<string /> G";
    records.push_back(gold);
    texts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageSupport"), "messageSupport", -1, texts_.data(),
                              static_cast<uint32_t>(texts_.size()));
    duel_ = std::make_unique<kxDuelManager>();
    duel_->GetDuelParam().SetMode(2);
    kxGame::Get().owned.duelManager = duel_.get();
    ClearSupportItems();
    save_->collection.gold = 1000;
  }
  void ReleaseWindow() override {
    window_.reset();
    ClearSupportItems();
    kxDatabaseSupportItem::GetInstance().Clear();
    kxGame::Get().owned.duelManager = nullptr;
    duel_.reset();
  }
  // One frame of the window and of the purchase's own windows.
  void Step() {
    if (kxSupportFunction* f = window_->GetPurchase()) {
      if (kxUiSelectWindowApp* confirm = f->GetConfirm()) confirm->Ctrl();
      if (kxUiDialogApp* message = f->GetMessageDialog()) message->Ctrl();
    }
    window_->Ctrl();
  }
  // The brightest red of the screen rectangle.
  static uint32_t BrightestRed(const std::vector<uint32_t>& px, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    uint32_t best = 0;
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x) best = std::max(best, At(px, x, y) & 0xFFu);
    return best;
  }
  // The SET label on a row, right of its price: the texels of its plate's
  // colour, and the lettering inside their bounds.
  struct Label {
    int plate = 0;
    testsupport::LetteringPixels letters;
  };
  static Label SetLabel(const std::vector<uint32_t>& px, int32_t row) {
    const auto rgb = [&](int x, int y) {
      const uint32_t p = At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      return std::array<int, 3>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
    };
    Label label;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    const int top = static_cast<int>(RowY(row)) - 24, bottom = static_cast<int>(RowY(row)) + 24;
    for (int y = top; y < bottom; ++y)
      for (int x = 640; x < 860; ++x)
        if (testsupport::NearGradient(rgb(x, y), testsupport::kSupportSetLabelColour,
                                      testsupport::kSupportSetLabelColour, 30)) {
          ++label.plate;
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        }
    if (label.plate > 0) label.letters = testsupport::CountLettering(rgb, x0, y0, x1, y1, testsupport::WordKind::kTag);
    return label;
  }
  static uint32_t RowY(int32_t row) {
    return static_cast<uint32_t>(testsupport::kSupportRowY0 + testsupport::kSupportRowStep * float(row));
  }

  std::vector<uint8_t> payload_, texts_;
  std::unique_ptr<kxDuelManager> duel_;
  std::unique_ptr<kxUiStorySupportWindowWithGuide> window_;
  ScopedSaveRecord save_;
};

TEST_F(SupportWindowGpu, RowsPricesPictureAndTheSetLabel) {
  window_ = std::make_unique<kxUiStorySupportWindowWithGuide>();
  window_->Reset();
  for (int i = 0; i < 40 && window_->GetPhase() != kxUiStorySupportWindow::kSelecting; ++i) Step();
  ASSERT_EQ(window_->GetPhase(), kxUiStorySupportWindow::kSelecting);
  // The random item (sort key 0) first, the stock-item-only item 6 not at
  // all, the campaign item 21 last.
  EXPECT_EQ(window_->GetItemIds(), (std::vector<int32_t>{23, 1, 2, 4, 5, 7, 21}));
  EXPECT_EQ(window_->GetRow(1).price, "100 G");
  EXPECT_EQ(window_->GetRow(5).price, "90000 G");
  EXPECT_EQ(window_->GetRow(5).grey, 1) << "dearer than the gold";
  std::vector<uint32_t> px = DrawFrame(0.0f, [&] { window_->Draw(); });
  SaveFrame(px, "_support");
  ExpectColour(At(px, 1030, 350), testsupport::SupportPictureColour(23), "the cursor item's picture");
  EXPECT_GE(BrightestRed(px, 540, RowY(1) - 20, 800, RowY(1) + 20), 0xE0u) << "a white price";
  const uint32_t dear = BrightestRed(px, 540, RowY(5) - 20, 800, RowY(5) + 20);
  EXPECT_GE(dear, 0x60u) << "the dear row's price is drawn";
  EXPECT_LE(dear, 0xA0u) << "in grey";
  const uint32_t dearName = BrightestRed(px, 215, RowY(5) - 20, 400, RowY(5) + 20);
  EXPECT_GE(dearName, 0x60u) << "the dear row's name is drawn";
  EXPECT_LE(dearName, 0xA0u) << "in grey";
  EXPECT_GE(BrightestRed(px, 215, RowY(1) - 20, 400, RowY(1) + 20), 0xE0u) << "a white name";
  EXPECT_EQ(SetLabel(px, 1).plate, 0) << "nothing chosen yet";

  // Buy item 1 (row 1): confirm, answer yes, close the done message.
  window_->GetCursor().SetIndex(1);
  window_->Decide();
  kxSupportFunction* purchase = window_->GetPurchase();
  ASSERT_NE(purchase, nullptr);
  ASSERT_NE(purchase->GetConfirm(), nullptr);
  for (int i = 0; i < 40 && purchase->GetConfirm()->GetPhase() != kxUiTransition::kOpened; ++i) Step();
  purchase->GetConfirm()->list->decided = 0;
  purchase->GetConfirm()->Close();
  for (int i = 0; i < 200 && window_->GetPurchase() != nullptr; ++i) {
    Step();
    if (kxSupportFunction* f = window_->GetPurchase())
      if (kxUiDialogApp* message = f->GetMessageDialog();
          message != nullptr && message->GetPhase() == kxUiTransition::kOpened)
        message->Close();
  }
  ASSERT_EQ(window_->GetPurchase(), nullptr);
  EXPECT_EQ(IsSupportItemSet(1), 1);
  EXPECT_EQ(save_->collection.gold, 900u);
  // The scroll texts queue a print every step: one drawn frame, one more
  // step, then the frame that is read.
  px = DrawFrame(0.0f, [&] { window_->Draw(); });
  Step();
  px = DrawFrame(0.0f, [&] { window_->Draw(); });
  SaveFrame(px, "_support_set");
  EXPECT_LE(BrightestRed(px, 215, RowY(1) - 20, 400, RowY(1) + 20), 0xA0u) << "the bought item's name turns grey";
  // The label is its colour with its word over it: white letters inside
  // the plate's bounds.
  const Label label = SetLabel(px, 1);
  EXPECT_GT(label.plate, 600) << "the SET label of the bought row";
  EXPECT_GT(label.letters.fill, 40) << "its word: " << label.letters;
  EXPECT_EQ(SetLabel(px, 2).plate, 0) << "no label on a row not bought";
}

}  // namespace
