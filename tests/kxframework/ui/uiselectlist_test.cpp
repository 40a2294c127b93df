// The framework's select list over the generated widget file and common
// font: decide and cancel against moves, yes/no, help texts following the
// cursor, the pulsing selected colour, the scroll bar and the item sources.
#include <gtest/gtest.h>

#include "model/zokxtransformnode.h"
#include "ui/kxuianm.h"
#include "ui/kxuifont.h"
#include "ui/kxuiscrollbar.h"
#include "ui/kxuiscrollfont.h"
#include "ui/kxuiselectlist.h"
#include "uiwidgetfixture.h"

namespace {

class UiSelectListTest : public testsupport::UiWidgetFixture {
 protected:
  void SetUp() override {
    UiWidgetFixture::SetUp();
    list_ = std::make_unique<kxUiSelectList>();
    list_->Setup();
  }
  void TearDown() override {
    list_.reset();
    UiWidgetFixture::TearDown();
  }
  // One frame with these buttons newly pressed.
  void Frame(uint32_t buttons) {
    Press(buttons);
    list_->Ctrl();
  }
  std::unique_ptr<kxUiSelectList> list_;
};

TEST_F(UiSelectListTest, DecideAndCancelWinOverMoves) {
  const char* items[] = {"One", "Two", "Three", "Four"};
  struct Case {
    const char* name;
    std::vector<uint32_t> frames;
    int32_t result, cursor;
  } cases[] = {
      {"decide and down in one frame decide the current row", {kDown, kDecide | kDown}, 1, 1},
      {"cancel after moves still cancels", {kDown, kDown, kCancel}, kxUiSelectList::kCancelled, 2},
      {"decide and cancel in one frame decide", {kDecide | kCancel}, 0, 0},
      {"nothing pressed keeps choosing", {0, 0}, kxUiSelectList::kChoosing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_->SetItems(items, 4, false, true);
    for (uint32_t buttons : c.frames) Frame(buttons);
    EXPECT_EQ(list_->result, c.result);
    EXPECT_EQ(list_->cursor, c.cursor);
  }
  // A decided list reads no more input.
  Frame(kDecide);
  ASSERT_EQ(list_->result, 0);
  Frame(kDown);
  EXPECT_EQ(list_->cursor, 0);
  list_->ResetSelection();
  EXPECT_EQ(list_->result, kxUiSelectList::kChoosing);
  // Cancel switched off.
  list_->cancelButtons = 0;
  Frame(kCancel);
  EXPECT_EQ(list_->result, kxUiSelectList::kChoosing);
}

TEST_F(UiSelectListTest, YesNoStartingOnNo) {
  list_->SetYesNo(0, true);
  ASSERT_EQ(list_->GetItemCount(), 2);
  EXPECT_STREQ(list_->GetItem(0)->text, "Yes");
  EXPECT_STREQ(list_->GetItem(1)->text, "No");
  EXPECT_EQ(list_->visibleRows, -1);
  EXPECT_EQ(list_->cursor, 1);
  Frame(kDecide);
  EXPECT_EQ(list_->result, 1);
}

TEST_F(UiSelectListTest, HelpLineFollowsTheSelectedItem) {
  const kxUiSelectListRecord records[] = {{"MSG_A", "MSG_HelpA", 10}, {"MSG_B", nullptr, 11}};
  list_->SetItemRecords(records, 2, true);
  ASSERT_NE(list_->GetHelp(), nullptr);  // made for the first help text
  EXPECT_EQ(list_->ownsHelp, 1);
  EXPECT_STREQ(list_->GetItem(0)->text, "Alpha");
  EXPECT_EQ(list_->GetItem(1)->value, 11);
  EXPECT_EQ(list_->GetHelp()->text, "About alpha");
  Frame(kDown);
  EXPECT_EQ(list_->cursor, 1);
  EXPECT_TRUE(list_->GetHelp()->text.empty());
  Frame(kUp);
  EXPECT_EQ(list_->GetHelp()->text, "About alpha");
}

TEST_F(UiSelectListTest, SelectedColourPulsesTowardsRed) {
  const char* items[] = {"One", "Two"};
  list_->SetItems(items, 2, false, true);
  list_->SetFontColor(0x000000ffu);
  struct Case {
    int32_t clock;
    uint32_t selected;
  } cases[] = {{0, 0x000000ffu}, {250, 0x800000ffu}, {500, 0xff0000ffu}, {750, 0x800000ffu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    list_->GetFont()->ClearQueue();
    list_->blinkTime = c.clock;
    list_->DrawRows();
    ASSERT_EQ(list_->GetFont()->GetQueueLength(), 2u);
    EXPECT_EQ(list_->GetFont()->GetQueuedStyle(0)->colour, c.selected);
    EXPECT_EQ(list_->GetFont()->GetQueuedStyle(1)->colour, 0x000000ffu);
    EXPECT_EQ(list_->GetFont()->GetColor(), 0x000000ffu);  // the normal colour comes back
  }
  // The clock runs 16 a frame at 60 frames a second and wraps at 1000:
  // from 992 one frame brings it back to the normal colour's 8.
  list_->blinkTime = 992;
  Frame(0);
  EXPECT_EQ(list_->blinkTime, 8);
  // The rows go down by the line height and the gap.
  list_->rowGap = 12;
  list_->SetRowStart(100, 200);
  list_->GetFont()->ClearQueue();
  list_->DrawRows();
  EXPECT_FLOAT_EQ(list_->GetFont()->GetQueuedStyle(1)->position.y, 200.0f + list_->GetFont()->GetDrawHeight() + 12.0f);
}

TEST_F(UiSelectListTest, CursorBarFitsTheSelectedRowOrTheWidest) {
  const char* items[] = {"I", "A much wider row"};
  list_->SetItems(items, 2, false, true);
  list_->SetRowStart(300, 200);
  list_->DrawRows();
  ASSERT_NE(list_->cursorBar, nullptr);
  zokxTransformNode* centre = list_->cursorBar->FindNode(zokxChunkKey::Make("xcmn_choicebar00_center"));
  ASSERT_NE(centre, nullptr);
  zokxVector2 narrow, wide;
  list_->GetFont()->GetTextSize(&narrow, "I");
  list_->GetFont()->GetTextSize(&wide, "A much wider row");
  list_->Draw();
  EXPECT_EQ(list_->cursorBar->drawRequested, 1);
  EXPECT_FLOAT_EQ(centre->local.m[0][0], narrow.x / testsupport::kChoiceBarCentre);
  // Behind the selected row, half a cell down.
  EXPECT_FLOAT_EQ(list_->cursorBar->GetOffset().x, 300.0f);
  EXPECT_FLOAT_EQ(list_->cursorBar->GetOffset().y, 200.0f + list_->GetFont()->GetCellHeight() / 2);
  list_->uniformBar = 1;
  list_->Draw();
  EXPECT_FLOAT_EQ(centre->local.m[0][0], wide.x / testsupport::kChoiceBarCentre);
  // Without bit 4 the bar is neither drawn nor stretched.
  list_->flags &= ~kxUiSelectList::kShowBar;
  list_->cursorBar->drawRequested = 0;
  list_->Draw();
  EXPECT_EQ(list_->cursorBar->drawRequested, 0);
}

TEST_F(UiSelectListTest, ScrollBarFollowsTheWindow) {
  const char* items[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  list_->SetItems(items, 10, false, true);
  list_->SetVisibleRows(4, true);
  kxUiScrollBar* bar = list_->CreateScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(list_->CreateScrollBar(), bar);
  EXPECT_FLOAT_EQ(bar->total, 10.0f);
  EXPECT_FLOAT_EQ(bar->visible, 4.0f);
  for (int i = 0; i < 4; ++i) Frame(kDown);
  EXPECT_EQ(list_->cursor, 4);
  EXPECT_EQ(list_->windowRow, 3);
  EXPECT_FLOAT_EQ(bar->position, 1.0f);
  // Cursor changes made from outside reach the bar on the next frame.
  list_->SetCursor(9, 3);
  Frame(0);
  EXPECT_FLOAT_EQ(bar->position, 6.0f);

  // The rows measure as four rows of the drawn height with three gaps.
  list_->rowGap = 12;
  zokxVector2 size;
  list_->MeasureAll(&size, true);
  EXPECT_FLOAT_EQ(size.y, 4 * (12 + list_->GetFont()->GetDrawHeight()) - 12);
}

TEST_F(UiSelectListTest, ItemsFromXmlAndEmptyLists) {
  EXPECT_TRUE(list_->SetItemsFromXml(
      "<List><Item textId=\"MSG_A\"/><Other textId=\"MSG_B\"/><Item/><Item textId=\"MSG_C\"/></List>", true));
  ASSERT_EQ(list_->GetItemCount(), 2);
  EXPECT_STREQ(list_->GetItem(1)->text, "Charlie");
  EXPECT_EQ(list_->itemCount, 2);
  // Text that does not parse adds nothing; with clear the list is empty,
  // its count included.
  EXPECT_FALSE(list_->SetItemsFromXml("", true));
  EXPECT_EQ(list_->GetItemCount(), 0);
  EXPECT_EQ(list_->itemCount, 0);
  Frame(kDecide);
  EXPECT_EQ(list_->result, kxUiSelectList::kChoosing);  // no items: no input

  list_->AddItem("MSG_A", true, false);
  list_->AddItemWithHelp("Plain", "Plain help", false, false);
  ASSERT_EQ(list_->GetItemCount(), 2);
  EXPECT_STREQ(list_->GetItem(0)->text, "Alpha");
  EXPECT_STREQ(list_->GetItem(1)->help, "Plain help");
  // Cleared items show nothing until the owner sets visible rows again.
  list_->ClearItems();
  EXPECT_EQ(list_->visibleRows, 0);
  list_->AddItem("Again", false, false);
  list_->GetFont()->ClearQueue();
  list_->DrawRows();
  EXPECT_EQ(list_->GetFont()->GetQueueLength(), 0u);

  // Saved cursor states come back in reverse order.
  const char* items[] = {"1", "2", "3"};
  list_->SetItems(items, 3, false, true);
  list_->PushState();
  list_->SetCursor(2, 0);
  list_->PushState();
  list_->SetCursor(1, 0);
  list_->PopState();
  EXPECT_EQ(list_->cursor, 2);
  list_->PopState();
  EXPECT_EQ(list_->cursor, 0);
  list_->PopState();
  EXPECT_EQ(list_->cursor, 0);
}

TEST_F(UiSelectListTest, RegisteredWithoutParentAndSetUpAgain) {
  EXPECT_STREQ(list_->GetTypeInfo()->name, "kxUiSelectList");
  EXPECT_EQ(list_->GetTypeInfo()->parent, nullptr);
  // Set up again, the list makes a new text element and drops its first.
  EXPECT_EQ(manager_.GetList(kxUiSelectList::kOwnFontLayer).size(), 1u);
  list_->Setup();
  EXPECT_EQ(manager_.GetList(kxUiSelectList::kOwnFontLayer).size(), 1u);
  EXPECT_EQ(list_->ownsFont, 1);
}

}  // namespace
