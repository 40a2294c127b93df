// The game's menu list over the generated common files and the test font:
// decide, cancel and movement with their sounds, refused decisions, the
// flags, value rows and their value cursors (and the cap of 30 values),
// row colours and outlines as queued, measuring, row positions by mode and
// the saved cursors.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kxpadinput.h"
#include "messagefilebuilder.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

constexpr uint32_t kRight = 32, kLeft = 128;

class SelectListApp : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"MSG_GAME_Yes", "Yes"}, {"MSG_GAME_No", "No"}, {"OPT_On", "On"}, {"OPT_Off", "Off"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    listPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageList"), "messageList", -1, listPayload_.data(),
                              static_cast<uint32_t>(listPayload_.size()));
    list_ = std::make_unique<kxUiSelectListApp>();
    list_->SetTextElement(nullptr);
    ASSERT_NE(list_->GetTextElement(), nullptr);
  }
  void TearDown() override {
    list_.reset();
    UiWindowFixture::TearDown();
  }
  // One frame with these buttons newly pressed and repeating.
  void Frame(uint32_t buttons) {
    Press(buttons);
    list_->GetTextElement()->AfterCtrl();
    list_->Ctrl();
  }
  void AddRows(int32_t n) {
    static const char* const kNames[] = {"Alpha",   "Bravo", "Charlie", "Delta", "Echo",
                                         "Foxtrot", "Golf",  "Hotel",   "India", "Juliet"};
    for (int32_t i = 0; i < n; ++i) list_->AddRow(kNames[i % 10], 0, i == 0 ? 1 : 0);
  }
  // Value rows: one per count, values "v0", "v1", ... with ids 100 + index.
  std::vector<kxUiSelectListAppItemSource> ValueRows(const std::vector<int32_t>& counts) {
    std::vector<kxUiSelectListAppItemSource> out;
    for (size_t r = 0; r < counts.size(); ++r) {
      kxUiSelectListAppItemSource s{};
      s.label = r == 0 ? "First" : "Next";
      s.valueCount = counts[r];
      for (int32_t v = 0; v < kxUiSelectListAppItemSource::kMaxValues; ++v) {
        valueNames_.push_back(std::make_unique<std::string>("v" + std::to_string(v)));
        s.values[v] = {valueNames_.back()->c_str(), 100 + v};
      }
      out.push_back(s);
    }
    return out;
  }

  std::vector<uint8_t> listPayload_;
  std::unique_ptr<kxUiSelectListApp> list_;
  std::vector<std::unique_ptr<std::string>> valueNames_;
};

TEST_F(SelectListApp, DecideMovesAndCancelsWithTheirSoundsAndFallsSilentOnceDecided) {
  AddRows(3);
  list_->SetRowEnabled(1, 0);
  Frame(kDown);
  EXPECT_EQ(list_->cursor, 1);
  // A disabled row refuses the decision.
  Frame(kDecide);
  EXPECT_EQ(list_->decided, kxUiSelectListApp::kNothing);
  Frame(kDown);
  Frame(kDecide);
  EXPECT_EQ(list_->decided, 2);
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{0, 5, 0, 1}));
  // Decided: no movement, no cancel, no sound until the owner resets it.
  sound_.played.clear();
  for (uint32_t b : {kUp, kCancel, kDecide}) Frame(b);
  EXPECT_EQ(list_->cursor, 2);
  EXPECT_EQ(list_->decided, 2);
  EXPECT_TRUE(sound_.played.empty());
  list_->AddRow("Kilo", 0, 0);
  EXPECT_EQ(list_->decided, kxUiSelectListApp::kNothing);
  EXPECT_EQ(list_->cursor, 0);
  Frame(kCancel);
  EXPECT_EQ(list_->decided, kxUiSelectListApp::kCancelled);
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{2}));
}

TEST_F(SelectListApp, FlagsSwitchDecideCancelAndMovementOff) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint32_t button;
    int32_t decided;
    int32_t cursor;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {"decide off", 30, kDecide, kxUiSelectListApp::kNothing, 0, {}},
      {"cancel off", 29, kCancel, kxUiSelectListApp::kNothing, 0, {}},
      {"movement off", 23, kDown, kxUiSelectListApp::kNothing, 0, {}},
      {"all on, decide", 31, kDecide, 0, 0, {1}},
      {"all on, cancel", 31, kCancel, kxUiSelectListApp::kCancelled, 0, {2}},
      {"all on, down", 31, kDown, kxUiSelectListApp::kNothing, 1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddRows(3);
    sound_.played.clear();
    list_->flags = c.flags;
    Frame(c.button);
    EXPECT_EQ(list_->decided, c.decided);
    EXPECT_EQ(list_->cursor, c.cursor);
    EXPECT_EQ(sound_.played, c.sounds);
  }
}

TEST_F(SelectListApp, RowsAreColouredDimmedAndOutlinedAsQueued) {
  AddRows(3);
  list_->SetRowEnabled(2, 0);
  list_->SetFirstPosition(400, 200);
  list_->spacing = 10;
  list_->Ctrl();
  kxUiFontApp* text = list_->GetTextElement();
  ASSERT_EQ(text->GetQueueLength(), 3u);
  const float h = text->GetDrawSize().y;
  ASSERT_GT(h, 0.0f);
  struct Row {
    uint32_t colour;
    bool outline;
  };
  // White for enabled rows, the cursor outlined; 80/255 of white when off.
  const Row expected[3] = {{0xFFFFFFFFu, true}, {0xFFFFFFFFu, false}, {0x505050FFu, false}};
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const kxUiFontAppParam* p = text->GetQueued(i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->color, expected[i].colour);
    EXPECT_EQ((p->flags & kxUiFontAppParam::kOutline) != 0, expected[i].outline);
    EXPECT_EQ(p->flags & kxUiFontAppParam::kShadow, 0u);
    EXPECT_FLOAT_EQ(p->position.x, 400.0f);
    EXPECT_FLOAT_EQ(p->position.y, 200.0f + static_cast<float>(i) * (h + 10.0f));
  }
  // The element's own colour and outline come back.
  EXPECT_EQ(text->GetColor() >> 8, 0xFFFFFFu);
  EXPECT_EQ(text->IsOutline(), 0);
}

TEST_F(SelectListApp, ValueRowsStepWithLeftAndRightAndAnEmptyRowIsCentredAndStill) {
  const std::vector<kxUiSelectListAppItemSource> sources = ValueRows({0, 3});
  list_->SetItems(sources.data(), 2, 0, 1);
  list_->SetFirstPosition(640, 100);
  list_->SetLabelOffset(300, 100);
  list_->SetValueOffset(900, 100);
  kxUiFontApp* text = list_->GetTextElement();
  text->SetTextPosition(640, 100, 0);
  EXPECT_EQ(list_->GetItem(0)->noValues, 1);
  EXPECT_EQ(list_->GetItem(1)->noValues, 0);
  Frame(kRight);
  EXPECT_EQ(list_->GetValueIndex(0), 0);
  EXPECT_EQ(list_->GetValueCount(0), 0);
  // The empty row: its label alone, centred on the element's own x.
  ASSERT_EQ(text->GetQueueLength(), 3u);
  EXPECT_EQ(text->GetQueued(0)->text, "First");
  EXPECT_EQ(text->GetQueued(0)->anchor, 3);
  EXPECT_FLOAT_EQ(text->GetQueued(0)->position.x, 640.0f);
  // The other row: label at the label column, value centred on its column.
  EXPECT_EQ(text->GetQueued(1)->anchor, 0);
  EXPECT_FLOAT_EQ(text->GetQueued(1)->position.x, 300.0f);
  EXPECT_EQ(text->GetQueued(2)->text, "v0");
  EXPECT_EQ(text->GetQueued(2)->anchor, 3);
  EXPECT_FLOAT_EQ(text->GetQueued(2)->position.x, 900.0f);

  Frame(kDown);
  sound_.played.clear();
  Frame(kRight);
  Frame(kRight);
  EXPECT_EQ(list_->GetValueIndex(1), 2);
  EXPECT_EQ(list_->GetSelectedValueId(1), 102);
  Frame(kLeft);
  EXPECT_EQ(list_->GetCursorValueIndex(), 1);
  // Value steps make no sound of their own.
  EXPECT_TRUE(sound_.played.empty());
  // A locked value and a disabled row stay where they are.
  list_->SetValueLocked(1, 1);
  Frame(kRight);
  EXPECT_EQ(list_->GetValueIndex(1), 1);
  list_->SetValueLocked(1, 0);
  list_->SetRowEnabled(1, 0);
  Frame(kRight);
  EXPECT_EQ(list_->GetValueIndex(1), 1);
}

TEST_F(SelectListApp, ValueRowsHoldAtMostThirtyValues) {
  std::vector<kxUiSelectListAppItemSource> sources = ValueRows({31});
  list_->SetItems(sources.data(), 1, 0, 1);
  EXPECT_EQ(list_->GetValueCount(0), 30);
  for (int i = 0; i < 29; ++i) list_->StepValue(0, 0);
  EXPECT_EQ(list_->GetValueIndex(0), 29);
  EXPECT_EQ(list_->GetSelectedValueId(0), 129);
  // The value cursor wraps after the thirtieth value.
  list_->StepValue(0, 0);
  EXPECT_EQ(list_->GetValueIndex(0), 0);
  list_->SetItem(0, sources[0], 0);
  EXPECT_EQ(list_->GetValueCount(0), 30);
  EXPECT_EQ(list_->GetValueIndex(0), 0);
  // Out-of-range rows and indices read as nothing.
  EXPECT_EQ(list_->GetValueId(0, 30), -1);
  EXPECT_EQ(list_->GetSelectedValueId(1), -1);
  EXPECT_EQ(list_->GetValueIndex(-1), -1);
  EXPECT_EQ(list_->IsRowEnabled(5), 0);
}

TEST_F(SelectListApp, ItemsById_KeepNullTextsNull) {
  kxUiSelectListAppItemSource s{};
  s.label = "OPT_On";
  s.description = nullptr;
  s.valueCount = 2;
  s.values[0] = {"OPT_Off", 0};
  s.values[1] = {nullptr, 1};
  list_->SetItems(&s, 1, 1, 1);
  const kxUiSelectListApp::Item* item = list_->GetItem(0);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->label, "On");
  EXPECT_EQ(item->description, nullptr);
  EXPECT_STREQ(item->values[0].text, "Off");
  EXPECT_EQ(item->values[1].text, nullptr);
  EXPECT_EQ(list_->description, nullptr);
}

TEST_F(SelectListApp, MeasureCountsTheVisibleRowsOrFewer) {
  list_->spacing = 8;
  const float h = list_->GetTextElement()->GetDrawSize().y;
  const float pitch = h + 8;
  struct Case {
    const char* name;
    int32_t rows;
    int32_t visible;
    int32_t fixed;
    float height;
  };
  const Case cases[] = {
      {"10 rows, 4 visible", 10, 4, 0, 4 * pitch - 8},
      {"3 rows, 4 visible", 3, 4, 0, 3 * pitch - 8},
      {"3 rows, 4 visible, fixed height", 3, 4, 1, 4 * pitch - 8},
      {"5 rows, all visible", 5, -1, 0, 5 * pitch - 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddRows(c.rows);
    list_->SetVisibleRows(c.visible, true);
    list_->fixedHeight = c.fixed;
    zokxVector2 size;
    list_->Measure(&size, 1);
    EXPECT_FLOAT_EQ(size.y, c.height);
    EXPECT_GT(size.x, 0.0f);
  }
}

TEST_F(SelectListApp, RowPositionsByModeLeaveRowsWithoutAPlaceAtTheOrigin) {
  AddRows(4);
  list_->Ctrl();
  const float offset = list_->GetRowTextOffset();
  const float pitch = list_->pitch;
  ASSERT_GT(pitch, 0.0f);
  list_->SetFirstPosition(100, 50);
  zokxVector2 p;
  list_->GetRowPosition(&p, 2);
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FLOAT_EQ(p.y, 50.0f + 2 * pitch + offset);

  // Mode 1 with two positions, mode 2 with two anchors: rows 2 and 3 have
  // none.
  list_->positions.push_back(zokxVector2(300, 70));
  list_->positionMode = 1;
  list_->GetRowPosition(&p, 1);
  EXPECT_FLOAT_EQ(p.x, 300.0f);
  EXPECT_FLOAT_EQ(p.y, 70.0f + offset);
  list_->GetRowPosition(&p, 3);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);

  kxUiObjectList anchors;
  for (int i = 0; i < 2; ++i) {
    kxUiClump* c = anchors.CreateClump(testsupport::kCmnUiFile, "cmn_save_icon", 1);
    ASSERT_NE(c, nullptr);
    c->SetPosition(500.0f + 10.0f * static_cast<float>(i), 400.0f, 0.0f);
    c->UpdateTransform();
    list_->nodes.push_back(c);
  }
  list_->positionMode = 2;
  list_->GetRowPosition(&p, 1);
  EXPECT_FLOAT_EQ(p.x, 510.0f);
  EXPECT_FLOAT_EQ(p.y, 400.0f + offset);
  list_->GetRowPosition(&p, 3);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  list_->Ctrl();  // prints without reading past the anchors
  list_->nodes.clear();
}

TEST_F(SelectListApp, YesNoRowsAndSavedCursors) {
  list_->SetYesNo();
  ASSERT_EQ(list_->itemCount, 2);
  EXPECT_STREQ(list_->GetRow(0)->text, "Yes");
  EXPECT_EQ(list_->GetRow(1)->id, 1);
  EXPECT_EQ(list_->updateDescription, 0);
  Frame(kDown);
  list_->PushCursor();
  AddRows(5);
  list_->SetCursor(4, 4);
  list_->PopCursor();
  EXPECT_EQ(list_->cursor, 1);
  EXPECT_EQ(list_->itemCount, 2);
  list_->PopCursor();  // nothing saved: nothing changes
  EXPECT_EQ(list_->cursor, 1);
}

}  // namespace
