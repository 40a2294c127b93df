// The game's selection window over the generated common files and the test
// font: yes/no windows closing themselves, cancel switched off, fitting to
// the texts and the row kinds, the cursor bar's pulse, the title's offset
// outside Japanese, pointer input on and off; and the option rows: arrows
// beside the cursor row only, an arrow played once per value change, volume
// bars by the value's id, the volume rows of kind 4 and the colour swatches.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmnselectbuilder.h"
#include "kxpadinput.h"
#include "messagefilebuilder.h"
#include "model/zokxtransformnode.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kRight = 32, kLeft = 128;

class SelectWindowApp : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{{"MSG_GAME_Yes", "Yes"},
                                                                                   {"MSG_GAME_No", "No"},
                                                                                   {"option_volume_min", "MIN"},
                                                                                   {"option_volume_max", "MAX"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    listPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageList"), "messageList", -1, listPayload_.data(),
                              static_cast<uint32_t>(listPayload_.size()));
  }
  void TearDown() override {
    windows_.clear();
    system_->SelectLanguage(0);
    UiWindowFixture::TearDown();
  }
  kxUiSelectWindowApp& Make() {
    windows_.push_back(std::make_unique<kxUiSelectWindowApp>());
    kxUiSelectWindowApp& w = *windows_.back();
    w.CreateDefault();
    return w;
  }
  // One frame of the window with these pad buttons newly pressed and
  // repeating.
  void Frame(kxUiSelectWindowApp& w, uint32_t buttons) { Masks(w, buttons, buttons, buttons); }
  // One frame with the buttons held since an earlier frame, repeating or
  // not.
  void Hold(kxUiSelectWindowApp& w, uint32_t buttons, bool repeat) { Masks(w, buttons, 0, repeat ? buttons : 0); }
  void Masks(kxUiSelectWindowApp& w, uint32_t held, uint32_t pressed, uint32_t repeat) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(held, 0, pressed, 0, repeat);
    if (kxUiFontApp* text = w.GetList()->GetTextElement()) text->AfterCtrl();
    w.Ctrl();
  }
  void RunOpen(kxUiSelectWindowApp& w) {
    w.kxUiTransition::Open();
    for (int i = 0; i < 12 && w.GetPhase() != kxUiTransition::kOpened; ++i) Frame(w, 0);
    ASSERT_EQ(w.GetPhase(), kxUiTransition::kOpened);
    Frame(w, 0);
  }
  // Option rows with `values` values each, value i with id i.
  std::vector<kxUiSelectListAppItemSource> Options(int32_t rows, int32_t values) {
    std::vector<kxUiSelectListAppItemSource> out;
    for (int32_t r = 0; r < rows; ++r) {
      kxUiSelectListAppItemSource s{};
      s.label = "Setting";
      s.valueCount = values;
      for (int32_t v = 0; v < values && v < kxUiSelectListAppItemSource::kMaxValues; ++v) {
        names_.push_back(std::make_unique<std::string>(std::to_string(v)));
        s.values[v] = {names_.back()->c_str(), v};
      }
      out.push_back(s);
    }
    return out;
  }
  kxUiSelectWindowApp& OptionWindow(int32_t kind, int32_t rows, int32_t values) {
    kxUiSelectWindowApp& w = Make();
    w.SetRowKind(kind);
    const std::vector<kxUiSelectListAppItemSource> sources = Options(rows, values);
    w.SetItems(sources.data(), rows, 0, 1);
    return w;
  }
  // The queued print of the window's text element with this text.
  static const kxUiFontAppParam* Queued(kxUiSelectWindowApp& w, const std::string& text) {
    kxUiFontApp* element = w.GetList()->GetTextElement();
    for (uint32_t i = 0; i < element->GetQueueLength(); ++i)
      if (text == element->GetQueued(i)->text.c_str()) return element->GetQueued(i);
    return nullptr;
  }
  static zokxVector3 NodeOf(kxUiObject* element, const char* node) {
    const zokxTransformNode* n = element->FindNode(zokxChunkKey::Make(node));
    return n != nullptr ? n->GetWorldMatrix().GetTranslation() : zokxVector3(-1e6f, -1e6f, 0);
  }

  std::vector<uint8_t> listPayload_;
  std::vector<std::unique_ptr<kxUiSelectWindowApp>> windows_;
  std::vector<std::unique_ptr<std::string>> names_;
};

TEST_F(SelectWindowApp, YesNoWindowClosesOnTheFrameAfterTheDecision) {
  struct Case {
    const char* name;
    std::vector<uint32_t> presses;
    int32_t decided;
  };
  const Case cases[] = {
      {"yes", {kDecide}, 0},
      {"no", {kDown, kDecide}, 1},
      {"cancel", {kCancel}, kxUiSelectListApp::kCancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiSelectWindowApp& w = Make();
    w.SetYesNoMessage("Really?", 0, 0);
    ASSERT_NO_FATAL_FAILURE(RunOpen(w));
    for (uint32_t b : c.presses) {
      EXPECT_EQ(w.GetPhase(), kxUiTransition::kOpened);
      Frame(w, b);
    }
    EXPECT_EQ(w.GetList()->decided, c.decided);
    // Closing is requested now and starts with the next frame.
    EXPECT_EQ(w.GetPhase(), kxUiTransition::kClosing);
    for (int i = 0; i < 12; ++i) Frame(w, 0);
    EXPECT_EQ(w.GetPhase(), kxUiTransition::kClosed);
    EXPECT_EQ(w.GetList()->decided, c.decided);
  }
}

TEST_F(SelectWindowApp, DisabledCancelKeepsTheWindowOpen) {
  kxUiSelectWindowApp& w = Make();
  w.SetYesNoMessage("Really?", 0, 0);
  w.DisableCancel();
  ASSERT_NO_FATAL_FAILURE(RunOpen(w));
  sound_.played.clear();
  for (int i = 0; i < 5; ++i) Frame(w, kCancel);
  EXPECT_EQ(w.GetPhase(), kxUiTransition::kOpened);
  EXPECT_EQ(w.GetList()->decided, kxUiSelectListApp::kNothing);
  EXPECT_TRUE(sound_.played.empty());
}

TEST_F(SelectWindowApp, FittingFollowsTheTextsAndTheRowKind) {
  const char* const kQuestion = "A question of some length, long enough to widen the window";
  kxUiSelectWindowApp& plain = Make();
  plain.SetYesNoMessage(kQuestion, 0, 0);
  ASSERT_NO_FATAL_FAILURE(RunOpen(plain));
  const zokxVector2 base = plain.GetRequestedSize();
  kxUiFontApp* text = plain.GetList()->GetTextElement();
  EXPECT_FLOAT_EQ(base.x, text->MeasureTextWidth(kQuestion) + 80.0f);

  // A wider title widens the window and adds no height.
  kxUiSelectWindowApp& titled = Make();
  titled.SetYesNoMessage(kQuestion, 0, 0);
  const std::string longTitle = "A title much wider than the question below it, by quite a few more letters";
  titled.SetTitle(longTitle.c_str());
  ASSERT_NO_FATAL_FAILURE(RunOpen(titled));
  EXPECT_FLOAT_EQ(titled.GetRequestedSize().x, text->MeasureString(longTitle.c_str()).x + 80.0f);
  EXPECT_GT(titled.GetRequestedSize().x, base.x);
  EXPECT_FLOAT_EQ(titled.GetRequestedSize().y, base.y);
  // The title is printed on the plate, which spans the window.
  ASSERT_NE(titled.GetTitlePlate(), nullptr);
  EXPECT_EQ(titled.GetTitlePlate()->visible, 1);
  EXPECT_NE(Queued(titled, longTitle), nullptr);

  // Row kinds set the width whatever the texts measure.
  kxUiSelectWindowApp& option = OptionWindow(2, 3, 5);
  option.SetTitle(longTitle.c_str());
  ASSERT_NO_FATAL_FAILURE(RunOpen(option));
  EXPECT_FLOAT_EQ(option.GetRequestedSize().x, 480.0f);
}

TEST_F(SelectWindowApp, CursorBarPulsesOverSeventyOneFrames) {
  struct Case {
    int32_t frame;
    float alpha;
  };
  for (const Case& c : {Case{0, 0.3f}, Case{35, 1.0f}, Case{71, 0.3f}, Case{106, 1.0f}}) {
    SCOPED_TRACE(c.frame);
    EXPECT_NEAR(kxUiSelectWindowApp::CursorPulse(c.frame), c.alpha, 1e-5f);
  }
  EXPECT_LT(kxUiSelectWindowApp::CursorPulse(17), kxUiSelectWindowApp::CursorPulse(30));
  EXPECT_GT(kxUiSelectWindowApp::CursorPulse(40), kxUiSelectWindowApp::CursorPulse(60));

  kxUiSelectWindowApp& w = Make();
  w.SetYesNoMessage("Really?", 0, 0);
  ASSERT_NO_FATAL_FAILURE(RunOpen(w));
  while (w.cursorFrame % 71 != 35) Frame(w, 0);
  EXPECT_NEAR(w.GetCursor()->GetAlpha(), 1.0f, 1e-5f);
  // The bar stands on the cursor row.
  EXPECT_FLOAT_EQ(w.GetCursor()->GetMatrix().GetTranslation().y, w.GetList()->cursorPos.y);
}

TEST_F(SelectWindowApp, TitlesSitThreePixelsLowerOutsideJapanese) {
  struct Case {
    int32_t language;
    float below;
  };
  for (const Case& c : {Case{0, 0.0f}, Case{1, 3.0f}, Case{2, 3.0f}, Case{9, 3.0f}}) {
    SCOPED_TRACE(c.language);
    system_->SelectLanguage(c.language);
    kxUiSelectWindowApp& w = Make();
    w.SetYesNoMessage("Really?", 0, 0);
    w.SetTitle("Title");
    ASSERT_NO_FATAL_FAILURE(RunOpen(w));
    const kxUiFontAppParam* title = Queued(w, "Title");
    ASSERT_NE(title, nullptr);
    // The title's line is centred on the plate, then moved down.
    const float plateY = w.GetTitlePlate()->GetMatrix().GetTranslation().y;
    EXPECT_FLOAT_EQ(title->position.y - (plateY - w.GetList()->GetRowTextOffset()), c.below);
    EXPECT_FLOAT_EQ(title->position.x, w.GetPosition().x);
  }
}

TEST_F(SelectWindowApp, PointerInputSwitchedOffHidesTheBarButThePadStillMoves) {
  kxUiSelectWindowApp& w = Make();
  w.SetYesNoMessage("Really?", 0, 0);
  ASSERT_NO_FATAL_FAILURE(RunOpen(w));
  EXPECT_EQ(w.GetCursor()->visible, 1);
  zokxVector2 second;
  w.GetList()->GetRowPosition(&second, 1);

  w.SetPointerInputEnabled(0);
  PointerFrame(w.GetPosition().x, second.y, 0);
  Frame(w, 0);
  PointerFrame(w.GetPosition().x + 1, second.y, kxScreenInputManager::kLeftButton);
  Frame(w, 0);
  EXPECT_EQ(w.GetList()->cursor, 0);
  EXPECT_EQ(w.GetList()->decided, kxUiSelectListApp::kNothing);
  EXPECT_EQ(w.GetCursor()->visible, 0);
  Frame(w, kDown);
  EXPECT_EQ(w.GetList()->cursor, 1);
  Frame(w, kUp);

  // Switched on: hovering moves the cursor, a click then decides.
  w.SetPointerInputEnabled(1);
  sound_.played.clear();
  PointerFrame(w.GetPosition().x + 2, second.y, 0);
  Frame(w, 0);
  EXPECT_EQ(w.GetList()->cursor, 1);
  EXPECT_EQ(w.GetCursor()->visible, 1);
  PointerFrame(w.GetPosition().x + 3, second.y, kxScreenInputManager::kLeftButton);
  Frame(w, 0);
  EXPECT_EQ(w.GetList()->decided, 1);
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{0, 1}));
}

TEST_F(SelectWindowApp, ArrowsStandBesideAnEnabledUnlockedCursorRowOnly) {
  struct Case {
    const char* name;
    int32_t lockRow, disableRow;
    bool shown;
  };
  const Case cases[] = {
      {"plain", -1, -1, true},
      {"value locked", 1, -1, false},
      {"disabled", -1, 1, false},
      {"another row locked", 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiSelectWindowApp& w = OptionWindow(2, 3, 5);
    ASSERT_EQ(w.layouts.size(), 3u);
    if (c.lockRow >= 0) w.GetList()->SetValueLocked(c.lockRow, 1);
    if (c.disableRow >= 0) w.GetList()->SetRowEnabled(c.disableRow, 0);
    ASSERT_NO_FATAL_FAILURE(RunOpen(w));
    Frame(w, kDown);
    ASSERT_EQ(w.GetList()->cursor, 1);
    Frame(w, 0);
    for (kxUiAnm* arrow : {w.rightArrow, w.leftArrow}) EXPECT_EQ(arrow->visible, c.shown ? 1 : 0);
    if (!c.shown) continue;
    // Beside the cursor row's value: the arrow nodes of its layout, at the
    // middle of its text line.
    const float b = w.GetList()->GetRowTextOffset();
    const zokxVector3 r = NodeOf(w.layouts[1], "dmy_arrow_r"), l = NodeOf(w.layouts[1], "dmy_arrow_l");
    EXPECT_FLOAT_EQ(w.rightArrow->GetMatrix().GetTranslation().x, r.x);
    EXPECT_FLOAT_EQ(w.rightArrow->GetMatrix().GetTranslation().y, r.y + b);
    EXPECT_FLOAT_EQ(w.leftArrow->GetMatrix().GetTranslation().x, l.x);
    EXPECT_GT(r.y, NodeOf(w.layouts[0], "dmy_arrow_r").y);
  }
}

TEST_F(SelectWindowApp, HoldingRightPlaysTheArrowOncePerValueChange) {
  kxUiSelectWindowApp& w = OptionWindow(1, 1, 10);
  ASSERT_NO_FATAL_FAILURE(RunOpen(w));
  const int32_t step = 3000 / 60;
  int32_t plays = 0;
  // Held for 60 frames, repeating every fourth: nine steps to the last
  // value, then repeats that change nothing.
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 0) {
      Frame(w, kRight);
    } else {
      Hold(w, kRight, frame % 4 == 0);
    }
    if (w.rightArrow->playState == kxUiAnm::kRunning && w.rightArrow->GetTime() == step) ++plays;
  }
  EXPECT_EQ(w.GetList()->GetValueIndex(0), 9);
  EXPECT_EQ(plays, 9);
  EXPECT_NE(w.leftArrow->playState, kxUiAnm::kRunning);
}

TEST_F(SelectWindowApp, VolumeBarsFollowTheValueId) {
  kxUiSelectWindowApp& w = OptionWindow(1, 2, 11);
  ASSERT_EQ(w.bars.size(), 2u);
  w.SetBarRow(0, 1);
  w.SetBarRow(1, 1);
  w.SetBarRow(2, 1);  // outside the list: ignored
  ASSERT_EQ(w.barRows.size(), 2u);
  w.GetList()->SetValueIndex(0, 7);
  w.GetList()->SetValueIndex(1, 3);
  ASSERT_NO_FATAL_FAILURE(RunOpen(w));
  EXPECT_EQ(w.bars[0]->GetTime(), 700);
  EXPECT_EQ(w.bars[1]->GetTime(), 300);
  EXPECT_EQ(w.bars[0]->visible, 1);
  // Kind 1 labels the cursor row's bar.
  EXPECT_NE(Queued(w, "MIN"), nullptr);
  EXPECT_NE(Queued(w, "MAX"), nullptr);
}

TEST_F(SelectWindowApp, KindFourRowsWithoutABarUseThePlainArrowNodes) {
  struct Case {
    const char* name;
    int32_t barRow;
    const char* rightNode;
  };
  for (const Case& c : {Case{"no bar", 0, "dmy_arrow_r"}, Case{"bar", 1, "dmy_bgm_arrow_r"}}) {
    SCOPED_TRACE(c.name);
    kxUiSelectWindowApp& w = OptionWindow(4, 2, 5);
    w.SetBarRow(0, c.barRow);
    ASSERT_NO_FATAL_FAILURE(RunOpen(w));
    EXPECT_EQ(w.bars[0]->visible, c.barRow);
    EXPECT_EQ(w.bars[1]->visible, 0);
    EXPECT_EQ(Queued(w, "MIN") != nullptr, c.barRow == 1);
    EXPECT_EQ(Queued(w, "MAX") != nullptr, c.barRow == 1);
    EXPECT_FLOAT_EQ(w.rightArrow->GetMatrix().GetTranslation().x, NodeOf(w.layouts[0], c.rightNode).x);
  }
}

TEST_F(SelectWindowApp, SwatchesStayHiddenUntilTheOwnerShowsThem) {
  kxUiSelectWindowApp& w = OptionWindow(0, 3, 4);
  ASSERT_EQ(w.swatches.size(), 3u);
  ASSERT_NO_FATAL_FAILURE(RunOpen(w));
  for (kxUiClump* s : w.swatches) EXPECT_EQ(s->visible, 0);
  w.SetSwatchVisible(1, 1);
  w.SetSwatchVisible(9, 1);  // past the last slot: the last one
  const float red[4] = {1, 0, 0, 1};
  w.SetSwatchColor(1, red);
  Frame(w, 0);
  EXPECT_EQ(w.swatches[0]->visible, 0);
  EXPECT_EQ(w.swatches[1]->visible, 1);
  EXPECT_EQ(w.swatches[2]->visible, 1);
  ASSERT_NE(w.swatches[1]->GetColor(), nullptr);
  EXPECT_FLOAT_EQ(w.swatches[1]->GetMatrix().GetTranslation().x, NodeOf(w.layouts[1], "dmy_number").x);
  // Closing hides them again.
  w.kxUiTransition::Close();
  Frame(w, 0);
  EXPECT_EQ(w.swatches[1]->visible, 0);
}

}  // namespace
