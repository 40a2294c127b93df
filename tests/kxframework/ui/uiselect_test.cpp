#include <gtest/gtest.h>

#include <vector>

#include "kxpadinput.h"
#include "scriptedinputdevices.h"
#include "ui/kxuiselect.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kUp = kxUiSelectCursor::kUp, kDown = kxUiSelectCursor::kDown;
constexpr uint32_t kL1 = kxUiSelectCursor::kL1, kR1 = kxUiSelectCursor::kR1;
constexpr int32_t kUntouched = -7;

// One frame of pad input and what the cursor must show after it.
struct Frame {
  uint32_t repeat, pressed;
  int32_t result, cursor, row, out;
};

struct CursorCase {
  const char* name;
  int32_t count, rows, cursor, row, wrapMode, pageDirection, scrollOnly;
  std::vector<Frame> frames;
};

class SelectCursorFrames : public ::testing::TestWithParam<CursorCase> {};

TEST_P(SelectCursorFrames, FollowsThePadMasks) {
  const CursorCase& c = GetParam();
  kxPadInput pad;
  kxUiSelectCursor cursor;
  cursor.SetInput(&pad);
  cursor.Init(c.count, c.rows);
  cursor.cursor = c.cursor;
  cursor.windowRow = c.row;
  cursor.wrapMode = c.wrapMode;
  cursor.pageDirection = c.pageDirection;
  cursor.scrollOnly = c.scrollOnly;
  for (size_t i = 0; i < c.frames.size(); ++i) {
    const Frame& f = c.frames[i];
    pad.ClearMasks();
    pad.AddMasks(f.repeat, 0, f.pressed, 0, f.repeat);
    int32_t out = kUntouched;
    EXPECT_EQ(cursor.Update(out), f.result) << "frame " << i;
    EXPECT_EQ(cursor.cursor, f.cursor) << "frame " << i;
    EXPECT_EQ(cursor.windowRow, f.row) << "frame " << i;
    EXPECT_EQ(out, f.out) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectCursorFrames,
    ::testing::Values(
        // All rows visible, wrap on a new press only: a held button stops
        // quietly at the end, a fresh press wraps.
        CursorCase{"HeldStopsFreshPressWraps",
                   4,
                   -1,
                   0,
                   0,
                   4,
                   0,
                   0,
                   {{kDown, kDown, 1, 1, 1, 1},
                    {kDown, 0, 1, 2, 2, 1},
                    {kDown, 0, 2, 3, 3, 1},
                    {kDown, 0, 0, 3, 3, kUntouched},
                    {kDown, kDown, 4, 0, 0, 1}}},
        CursorCase{"StopModeAtLast", 4, -1, 3, 3, 0, 0, 0, {{kDown, kDown, 3, 3, 3, kUntouched}}},
        CursorCase{"StopModeAtFirst", 4, -1, 0, 0, 2, 0, 0, {{kUp, 0, -3, 0, 0, kUntouched}}},
        CursorCase{"PreviousWinsOverNext", 4, -1, 2, 2, 0, 0, 0, {{kUp | kDown, 0, -1, 1, 1, 1}}},
        // The last page ends on the last item: top 3 goes to 6, not 7.
        CursorCase{"NextPageEndsOnLastItem", 10, 4, 5, 2, 4, 3, 0, {{kR1, 0, 1, 8, 2, 2}, {kR1, 0, 2, 9, 3, 2}}},
        CursorCase{"PreviousPageWrapsToLastPage", 10, 4, 0, 0, 1, 3, 0, {{kL1, 0, -4, 9, 3, 2}}},
        CursorCase{"PreviousPageStopsQuietly", 10, 4, 0, 0, 3, 3, 0, {{kL1, kL1, 0, 0, 0, kUntouched}}},
        CursorCase{"OneVisibleRowHasNoPages", 10, 1, 0, 0, 1, 3, 0, {{kR1, kR1, 0, 0, 0, kUntouched}}},
        CursorCase{"AllRowsHaveNoPages", 10, -1, 0, 0, 1, 3, 0, {{kR1, kR1, 0, 0, 0, kUntouched}}},
        CursorCase{"OneItemNeverMoves", 1, -1, 0, 0, 1, 0, 0, {{kDown, kDown, 0, 0, 0, kUntouched}}},
        // Scroll mode: the cursor is the first visible row and stops at
        // count - rows.
        CursorCase{"ScrollModeStopsAtCountMinusRows",
                   10,
                   4,
                   4,
                   0,
                   4,
                   0,
                   1,
                   {{kDown, 0, 1, 5, 0, 1}, {kDown, 0, 2, 6, 0, 1}, {kDown, 0, 0, 6, 0, kUntouched}}},
        CursorCase{"ScrollModePageStaysOnRowZero", 10, 4, 0, 0, 4, 3, 1, {{kR1, 0, 1, 3, 0, 2}, {kR1, 0, 2, 6, 0, 2}}}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return info.param.name; });

TEST(SelectCursor, DisabledCursorReportsNothing) {
  kxPadInput pad;
  kxUiSelectCursor cursor;
  cursor.SetInput(&pad);
  cursor.Init(4, -1);
  cursor.enabled = 0;
  pad.AddMasks(kDown, 0, kDown, 0, kDown);
  int32_t out = kUntouched;
  EXPECT_EQ(cursor.Update(out), 0);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(cursor.cursor, 0);
}

TEST(SelectCursor, WindowFollowsTheCursor) {
  kxUiSelectCursor cursor;
  cursor.Init(10, 4);
  EXPECT_EQ(cursor.SetIndex(9), 1);
  EXPECT_EQ(cursor.windowRow, 3);
  EXPECT_EQ(cursor.SetIndex(0), 1);
  EXPECT_EQ(cursor.windowRow, 0);
  EXPECT_EQ(cursor.SetIndex(0), 0);
  // Forward moves press the window row down to the last visible row only.
  cursor.SetIndex(2);
  EXPECT_EQ(cursor.windowRow, 2);
  cursor.SetIndex(6);
  EXPECT_EQ(cursor.windowRow, 3);
  cursor.SetIndex(5);
  EXPECT_EQ(cursor.windowRow, 2);
  EXPECT_EQ(cursor.SetIndex(40), 1);
  EXPECT_EQ(cursor.cursor, 9);

  // The window ends on the last item.
  cursor.SetCursor(9, 0);
  EXPECT_EQ(cursor.windowRow, 3);
  // Out-of-range values keep the old ones.
  cursor.SetCursor(12, 7);
  EXPECT_EQ(cursor.cursor, 9);
  EXPECT_EQ(cursor.windowRow, 3);
  // A row above the first item: the window starts on the first item.
  cursor.SetCursor(1, 3);
  EXPECT_EQ(cursor.windowRow, 1);
  cursor.SetCursorCentered(5);
  EXPECT_EQ(cursor.cursor, 5);
  EXPECT_EQ(cursor.windowRow, 2);

  // Few items: the row is the cursor.
  cursor.Init(3, 4);
  cursor.SetCursor(2, 0);
  EXPECT_EQ(cursor.windowRow, 2);
  EXPECT_EQ(cursor.SetItemCount(-5, true), 0);
}

struct MoveCase {
  const char* name;
  uint32_t repeat, press;
  int32_t direction, index, wrapMode;
  int32_t result, after;
};

class MoveIndex : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveIndex, StepsBetweenFirstAndLast) {
  const MoveCase& c = GetParam();
  int32_t index = c.index;
  EXPECT_EQ(kxUiMoveIndex(c.repeat, c.press, c.direction, index, c.wrapMode, 5, 1), c.result);
  EXPECT_EQ(index, c.after);
  uint32_t masks[5] = {0, 0, c.press, 0, c.repeat};
  index = c.index;
  EXPECT_EQ(kxUiSelectCursor::MoveIndexWith(masks, c.direction, index, c.wrapMode, 5, 1), c.result);
}

constexpr uint32_t kLeft = 128, kRight = 32;
INSTANTIATE_TEST_SUITE_P(Cases, MoveIndex,
                         ::testing::Values(MoveCase{"BackOntoFirst", kUp, 0, 1, 2, 0, -2, 1},
                                           MoveCase{"ForwardOntoLast", kDown, 0, 1, 4, 0, 2, 5},
                                           MoveCase{"StopMode0", kUp, kUp, 1, 1, 0, -3, 1},
                                           MoveCase{"WrapMode1", kUp, 0, 1, 1, 1, -4, 5},
                                           MoveCase{"HeldMode2Stops", kUp, 0, 1, 1, 2, -3, 1},
                                           MoveCase{"PressedMode2Wraps", kDown, kDown, 1, 5, 2, 4, 1},
                                           MoveCase{"QuietMode3", kDown, kDown, 1, 5, 3, 0, 5},
                                           MoveCase{"HeldMode4Quiet", kDown, 0, 1, 5, 4, 0, 5},
                                           MoveCase{"SidewaysKind2", kRight, 0, 2, 3, 0, 1, 4},
                                           MoveCase{"ShoulderOrLeftKind5", kLeft, 0, 5, 3, 0, -1, 2},
                                           MoveCase{"ReversedShouldersKind4", kL1, 0, 4, 3, 0, 1, 4},
                                           MoveCase{"UnknownKind", kDown, kDown, 9, 3, 1, 0, 3}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(SelectCursor, OwnedPadReaderIsMadeOnceAndFreed) {
  kxUiSelectCursor cursor;
  kxPadInput* reader = cursor.UsePad(3);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(cursor.UsePad(5), reader);
  EXPECT_EQ(reader->GetEnabledSlotPad(0), 3);
  EXPECT_EQ(reader->GetEnabledSlotPad(1), -1);
  kxPadInput outside;
  cursor.SetInput(&outside);  // the owned reader goes (the leak check sees it)
  EXPECT_EQ(cursor.ownsInput, 0);
  cursor.Reset();
  EXPECT_EQ(cursor.input, &outside);  // an outside reader is never deleted
}

// The mouse wheel moves the whole window with the cursor.
class SelectCursorWheel : public ::testing::Test {
 protected:
  void SetUp() override {
    sys = zokxSystem::Create();
    sys->SetupInput(8, 7);
    sys->SetInputOwner(kxPadInput::kInputOwner);
  }
  void TearDown() override { zokxSystem::Destroy(); }
  void Turn(int32_t notches) {
    dev.mouse.deltaWheel = notches;
    sys->MarkInputChanged();
    sys->UpdateInput();
  }
  testsupport::ScriptedInputDevices dev;
  zokxSystem* sys = nullptr;
};

TEST_F(SelectCursorWheel, MovesWindowAndCursorTogether) {
  kxUiSelectCursor cursor;
  cursor.Init(10, 4);
  cursor.SetCursor(1, 1);
  int32_t out = kUntouched;
  Turn(2);  // up at the top: nothing
  EXPECT_EQ(cursor.WheelScroll(out), 0);
  EXPECT_EQ(out, 0);
  Turn(-2);
  EXPECT_EQ(cursor.WheelScroll(out), 1);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(cursor.cursor, 3);
  EXPECT_EQ(cursor.windowRow, 1);
  Turn(-9);  // stops once the window shows the last item
  EXPECT_EQ(cursor.WheelScroll(out), 1);
  EXPECT_EQ(cursor.cursor, 7);
  EXPECT_EQ(cursor.windowRow, 1);
  Turn(1);
  EXPECT_EQ(cursor.WheelScroll(out), -1);
  EXPECT_EQ(cursor.cursor, 6);
  // Sideways lists and lists that fit do not scroll.
  cursor.direction = 2;
  EXPECT_EQ(cursor.WheelScroll(out), 0);
  cursor.direction = 1;
  cursor.SetVisibleRows(-1, true);
  EXPECT_EQ(cursor.WheelScroll(out), 0);
}

}  // namespace
