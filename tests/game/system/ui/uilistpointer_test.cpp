// Mouse control of an owner-drawn list: the rectangle around the rows,
// hovering and clicking rows through a select cursor or two index records
// (with their wrap), the wheel over the list, and rows the owner never
// registered.
#include <gtest/gtest.h>

#include <cstdint>

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "scriptedinputdevices.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "ui/kxuiselect.h"
#include "zokxsystem.h"

namespace {

kxPointerRecord g_pointer;

constexpr uint32_t kClick = kxScreenInputManager::kLeftButton;

// Four visible rows 200 x 40 centred at x 640, y 100, 140, 180, 220.
class UiListPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pointer = kxPointerRecord{};
    kxScreenInputHooks hooks;
    hooks.getPointerRecord = [](int32_t owner, kxPointerRecord* record) {
      if (owner != kxScreenInputManager::kInputOwner) return false;
      *record = g_pointer;
      return true;
    };
    kxSetScreenInputHooks(&hooks);
    saved_ = kxFramework::Get().screenInput;
    kxFramework::Get().screenInput = &input_;
    system_ = zokxSystem::Create();
    system_->SetupInput(8, 7);
    system_->SetInputOwner(kxPadInput::kInputOwner);
    list_.SetRowSize(200, 40);
    for (int32_t row = 0; row < 4; ++row) list_.SetRowPosition(640, 100 + 40.0f * static_cast<float>(row), row);
    list_.ComputeBounds();
  }
  void TearDown() override {
    zokxSystem::Destroy();
    kxFramework::Get().screenInput = saved_;
    kxSetScreenInputHooks(nullptr);
  }
  // One frame: the pointer at (x, y) with these buttons going down and the
  // wheel turned by `notches`; then the list's update.
  int32_t Frame(float x, float y, uint32_t triggered = 0, int32_t notches = 0) {
    g_pointer.x = x;
    g_pointer.y = y;
    g_pointer.triggered = triggered;
    input_.Ctrl();
    devices_.mouse.deltaWheel = notches;
    system_->MarkInputChanged();
    system_->UpdateInput();
    return list_.Update();
  }

  kxScreenInputManager input_;
  kxScreenInputManager* saved_ = nullptr;
  testsupport::ScriptedInputDevices devices_;
  zokxSystem* system_ = nullptr;
  kxUiListPointer list_;
};

TEST_F(UiListPointerTest, BoundsSurroundEveryRow) {
  EXPECT_FLOAT_EQ(list_.boundsSize.x, 200.0f);
  EXPECT_FLOAT_EQ(list_.boundsSize.y, 160.0f);
  EXPECT_FLOAT_EQ(list_.boundsCenter.x, 640.0f);
  EXPECT_FLOAT_EQ(list_.boundsCenter.y, 160.0f);
  // Rows registered out of order grow the list with empty entries.
  kxUiListPointer sparse;
  sparse.SetRowPosition(10, 20, 2);
  ASSERT_EQ(sparse.rowPositions.size(), 3u);
  EXPECT_FLOAT_EQ(sparse.rowPositions[1].x, 0.0f);
  EXPECT_FLOAT_EQ(sparse.rowPositions[2].y, 20.0f);
  sparse.Reset();
  EXPECT_TRUE(sparse.rowPositions.empty());
}

TEST_F(UiListPointerTest, HoverAndClickMoveASelectCursor) {
  struct Step {
    const char* name;
    float x, y;
    uint32_t triggered;
    int32_t result, cursor, row, clicked;
  };
  // Ten items, the cursor on item 2 in row 1: row 0 shows item 1.
  const Step steps[] = {
      {"onto the cursor's own row", 640, 140, 0, 0, 2, 1, -1},
      {"click on the cursor's row", 640, 140, kClick, 1, 2, 1, 2},
      {"onto row 3", 700, 225, 0, 1, 4, 3, -1},
      {"still over row 3", 700, 225, 0, 0, 4, 3, -1},
      {"click outside the rows", 300, 100, kClick, 0, 4, 3, -1},
      {"click on row 0", 560, 90, kClick, 1, 1, 0, 1},
  };
  kxUiSelectCursor cursor;
  cursor.Init(10, 4);
  cursor.SetCursor(2, 1);
  list_.cursor = &cursor;
  Frame(0, 0);  // the pointer starts away from the list
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Frame(s.x, s.y, s.triggered), s.result);
    EXPECT_EQ(list_.changed, s.result);
    EXPECT_EQ(cursor.cursor, s.cursor);
    EXPECT_EQ(cursor.windowRow, s.row);
    EXPECT_EQ(list_.clicked, s.clicked);
  }
  // Hovering off: nothing is handled.
  list_.hoverEnabled = 0;
  EXPECT_EQ(Frame(640, 220, kClick), 0);
  EXPECT_EQ(list_.clicked, -1);
}

TEST_F(UiListPointerTest, HoverMovesTheIndexRecords) {
  struct Case {
    const char* name;
    int32_t index, count, wrap, row, rows;
    int32_t hoveredRow, index2, row2;
  };
  const Case cases[] = {
      {"inside the list", 5, 10, 0, 1, 4, 3, 7, 3},
      {"past the end is the last item", 9, 10, 0, 0, 4, 2, 9, 2},
      {"past the end wraps", 9, 10, 1, 0, 4, 2, 1, 2},
      {"before the start is the first item", 1, 10, 0, 3, 4, 0, 0, 0},
      {"before the start wraps", 1, 10, 1, 3, 4, 0, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiListPointer::IndexRecord index{c.index, c.count, c.wrap}, window{c.row, c.rows, 0};
    list_.indexRecord = &index;
    list_.windowRecord = &window;
    Frame(0, 0);
    EXPECT_EQ(Frame(640, 100 + 40.0f * static_cast<float>(c.hoveredRow), kClick), 1);
    EXPECT_EQ(index.value, c.index2);
    EXPECT_EQ(window.value, c.row2);
    EXPECT_EQ(list_.clicked, c.index2);
  }
  // Without a cursor and both records a click reports no item.
  kxUiListPointer::IndexRecord only{3, 10, 0};
  list_.indexRecord = &only;
  list_.windowRecord = nullptr;
  Frame(0, 0);
  EXPECT_EQ(Frame(640, 140, kClick), 0);
  EXPECT_EQ(list_.clicked, -1);
  EXPECT_EQ(only.value, 3);
}

TEST_F(UiListPointerTest, WheelScrollsOnlyAListThatDoesNotFit) {
  kxUiSelectCursor cursor;
  cursor.Init(5, 5);
  list_.cursor = &cursor;
  Frame(640, 100);                       // over the cursor's row
  EXPECT_EQ(Frame(640, 100, 0, -1), 0);  // five items all visible
  EXPECT_EQ(cursor.cursor, 0);

  cursor.Init(10, 4);
  cursor.SetCursor(1, 1);
  EXPECT_EQ(Frame(640, 140, 0, -2), 1);  // two notches down
  EXPECT_EQ(cursor.cursor, 3);
  EXPECT_EQ(cursor.windowRow, 1);
  EXPECT_EQ(Frame(100, 140, 0, -2), 0);  // outside the rows
  EXPECT_EQ(cursor.cursor, 3);

  // The records scroll the same way.
  list_.cursor = nullptr;
  kxUiListPointer::IndexRecord index{1, 10, 0}, window{1, 4, 0};
  list_.indexRecord = &index;
  list_.windowRecord = &window;
  EXPECT_EQ(Frame(640, 140, 0, -2), 1);
  EXPECT_EQ(index.value, 3);
  EXPECT_EQ(window.value, 1);
  list_.wheelEnabled = 0;
  EXPECT_EQ(Frame(640, 140, 0, -2), 0);
  EXPECT_EQ(index.value, 3);
}

TEST_F(UiListPointerTest, ARowWithoutAPositionIsNeverHit) {
  // Three visible rows but only row 0 registered; every rectangle would
  // cover the whole screen.
  kxUiListPointer list;
  list.SetRowSize(4000, 4000);
  list.SetRowPosition(640, 360, 0);
  list.boundsSize = zokxVector2(1280, 720);
  list.boundsCenter = zokxVector2(640, 360);
  kxUiSelectCursor cursor;
  cursor.Init(5, 3);
  list.cursor = &cursor;
  g_pointer = kxPointerRecord{};
  input_.Ctrl();
  g_pointer.x = 640;
  g_pointer.y = 600;
  input_.Ctrl();
  EXPECT_EQ(list.Update(), 0);
  EXPECT_EQ(cursor.cursor, 0);
  g_pointer.triggered = kClick;
  input_.Ctrl();
  EXPECT_EQ(list.Update(), 1);
  EXPECT_EQ(list.clicked, 0);
}

}  // namespace
