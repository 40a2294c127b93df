#include <gtest/gtest.h>

#include <vector>

#include "app/rxtestapp.h"
#include "base/rxclock.h"
#include "input/rxkeyboard.h"
#include "input/rxmouse.h"
#include "os/os.h"

namespace pw = platform::window;

namespace {

std::vector<int> List(const std::uint8_t (&entries)[16]) {
  std::vector<int> out;
  for (std::uint8_t e : entries)
    if (e) out.push_back(e);
  return out;
}

class KeyboardTest : public ::testing::Test {
 protected:
  rxKeyboardState& State() { return *t.Input().GetKeyboard()->GetState(0); }
  rxTestApp t;
};

TEST_F(KeyboardTest, HeldPressedReleasedAcrossFrames) {
  t.Key(4, true);  // A
  t.Frame();
  EXPECT_EQ(List(State().pressed), std::vector<int>{4});
  t.Key(5, true);  // B while A is held
  t.Frame();
  EXPECT_EQ(List(State().pressed), std::vector<int>{5});
  EXPECT_EQ(List(State().held), (std::vector<int>{4, 5}));
  EXPECT_EQ(State().held[0], 4);
  t.Key(4, false);
  t.Frame();
  EXPECT_EQ(List(State().released), std::vector<int>{4});
  EXPECT_TRUE(List(State().pressed).empty());
  EXPECT_EQ(State().held[0], 5);  // packed to the front
  EXPECT_EQ(List(State().held), std::vector<int>{5});
  // Auto-repeat of the held key is pressed again in later frames.
  t.Key(5, true, true);
  t.Frame();
  EXPECT_EQ(List(State().pressed), std::vector<int>{5});
  EXPECT_EQ(List(State().held), std::vector<int>{5});
}

TEST_F(KeyboardTest, KeysWithoutScanCodeProduceNothing) {
  for (std::uint32_t usage : {57u /* Caps Lock */, 70u /* Print Screen */, 72u /* Pause */}) t.Key(usage, true);
  t.Frame();
  EXPECT_TRUE(List(State().pressed).empty());
  EXPECT_TRUE(List(State().held).empty());
}

// The game numbers keys by their scan codes; a keyboard reports the key
// left of Enter (US backslash, ISO "#", Japanese "]") as usage 49 or 50 and
// the Japanese "ro" key as 135. Each must reach the game as the key of its
// scan code, or a binding to it can never be pressed.
TEST_F(KeyboardTest, KeysArriveAsTheKeyOfTheirScanCode) {
  struct Row {
    const char* name;
    std::uint32_t reported, key;
  };
  const Row rows[] = {
      {"US backslash", 49, 50}, {"ISO hash", 50, 50}, {"Japanese ro", 135, 49}, {"yen", 137, 137}, {"letter a", 4, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    t.Key(row.reported, true);
    t.Frame();
    EXPECT_EQ(List(State().pressed), std::vector<int>{int(row.key)});
    EXPECT_EQ(List(State().held), std::vector<int>{int(row.key)});
    t.Key(row.reported, false);
    t.Frame();
    EXPECT_EQ(List(State().released), std::vector<int>{int(row.key)});
    EXPECT_TRUE(List(State().held).empty());
  }
}

TEST_F(KeyboardTest, SixteenEntryLimits) {
  // 17 distinct keys within one frame: the seventeenth is neither pressed nor held.
  const std::uint32_t keys[17] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  for (std::uint32_t k : keys) t.Key(k, true);
  t.Frame();
  EXPECT_EQ(List(State().pressed).size(), 16u);
  EXPECT_EQ(State().pressed[15], 19);
  EXPECT_EQ(List(State().held).size(), 16u);
  for (std::uint8_t h : State().held) EXPECT_NE(h, 20);
  // Seventeen releases: only sixteen are listed.
  for (std::uint32_t k : keys) t.Key(k, false);
  t.Frame();
  EXPECT_EQ(List(State().released).size(), 16u);
  EXPECT_TRUE(List(State().held).empty());
}

TEST_F(KeyboardTest, ModifiersAndCharacters) {
  struct Row {
    const char* name;
    std::vector<std::uint32_t> keys;  // pressed in order
    std::uint32_t modifiers;
    std::vector<int> characters;  // of the held keys in order
  };
  const std::vector<Row> rows = {
      {"plain a and 1", {4, 30}, 0, {0x31, 0x61}},
      {"shift 1 is !", {225, 30}, kRxModLeftShift, {0x21, 0}},
      {"shift 0 types nothing", {229, 39}, kRxModRightShift, {0, 0}},
      {"right ctrl", {228}, kRxModRightCtrl, {0}},
      {"left ctrl", {224}, kRxModLeftCtrl, {0}},
      {"alt and windows keys", {226, 231}, kRxModLeftAlt | kRxModRightWindows, {0, 0}},
      {"keypad 1 and yen", {89, 137}, 0, {0x5C, 0x31}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (std::uint32_t k : row.keys) t.Key(k, true);
    t.Frame();
    EXPECT_EQ(State().modifiers, row.modifiers);
    std::vector<int> chars(State().characters, State().characters + row.characters.size());
    EXPECT_EQ(chars, row.characters);
    for (std::uint32_t k : row.keys) t.Key(k, false);
    t.Frame();
    EXPECT_TRUE(List(State().held).empty());
  }
}

TEST_F(KeyboardTest, ConnectedFlagFollowsKeyboardsButNotRemoteDesktop) {
  t.Device(pw::Event::InputDeviceAdded, 1, "\\\\?\\RDP_KBD#1", pw::InputDeviceKind::Keyboard);
  t.Frame();
  EXPECT_EQ(State().connected, 0);
  t.Device(pw::Event::InputDeviceAdded, 2, "keyboard", pw::InputDeviceKind::Keyboard);
  t.Device(pw::Event::InputDeviceAdded, 3, "mouse", pw::InputDeviceKind::Mouse);
  t.Frame();
  EXPECT_EQ(State().connected, 1);
  EXPECT_EQ(t.Input().GetMouse()->GetState(0)->connected, 1);
  t.Device(pw::Event::InputDeviceRemoved, 2, "", pw::InputDeviceKind::Keyboard);
  t.Frame();
  EXPECT_EQ(State().connected, 0);
}

TEST(KeyConversions, UsageScanCodeAndVirtualKey) {
  EXPECT_EQ(rxKeyUsageFromScanCode(0x1D), 224u);
  EXPECT_EQ(rxKeyUsageFromScanCode(0xE01D), 228u);
  EXPECT_EQ(rxKeyUsageFromScanCode(0x3A), 0u);
  EXPECT_EQ(rxScanCodeFromKeyUsage(135), 0u);
  EXPECT_EQ(rxScanCodeFromKeyUsage(88), 0xE01Cu);
  EXPECT_EQ(rxVirtualKeyFromKeyUsage(95), 0x67u);  // keypad 7
  EXPECT_EQ(rxVirtualKeyFromKeyUsage(99), 0x6Eu);  // keypad .
  EXPECT_EQ(rxVirtualKeyFromKeyUsage(88), 0x6Cu);  // keypad enter
  EXPECT_EQ(rxVirtualKeyFromKeyUsage(83), 0x90u);  // Num Lock
  EXPECT_EQ(rxVirtualKeyFromKeyUsage(4), 0x41u);
  EXPECT_EQ(rxVirtualKeyFromKeyUsage(229), 0xA1u);
}

// ---------------------------------------------------------------------------

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxInitClock();
    clock.AdvanceMilliseconds(10'000);
    rxMouseStateBase::SetDoubleClickTime(500);
  }
  void TearDown() override { rxTermClock(); }
  rxMouseState& State() { return *t.Input().GetMouse()->GetState(0); }
  void Button(int button, bool down, int x = 0, int y = 0) {
    pw::Event e;
    e.kind = pw::Event::MouseButton;
    e.button = button;
    e.down = down;
    e.x = x;
    e.y = y;
    t.window->Push(e);
  }
  void Wheel(int notches) {
    pw::Event e;
    e.kind = pw::Event::MouseWheel;
    e.notches = notches;
    t.window->Push(e);
  }
  void Click(std::uint32_t afterMs) {
    clock.AdvanceMilliseconds(afterMs);
    Button(1, true);
    Button(1, false);
    t.Frame();
  }

  os::FakeClock clock{1'000'000};
  rxTestApp t;
};

TEST_F(MouseTest, ClickAcrossFramesAndPosition) {
  Button(1, true, 30, 40);
  t.Frame();
  EXPECT_EQ(State().pressed, 0x01);
  EXPECT_EQ(State().held, 0x01);
  EXPECT_EQ(State().released, 0x00);
  EXPECT_EQ(State().x, 30);
  EXPECT_EQ(State().y, 40);
  t.Frame();
  EXPECT_EQ(State().pressed, 0x00);
  Button(1, false);
  Button(3, true);
  t.Frame();
  EXPECT_EQ(State().released, 0x01);
  EXPECT_EQ(State().pressed, 0x04);
  EXPECT_EQ(State().held, 0x04);
}

TEST_F(MouseTest, ReportWithSeveralFlagsChangesNothing) {
  pw::MousePacket packet;
  packet.buttonFlags = pw::kMouseLeftDown | pw::kMouseWheel;
  packet.wheelDelta = 120;
  t.Input().GetMouse()->OnRawInput(&packet);
  t.Frame();
  EXPECT_EQ(State().pressed, 0);
  EXPECT_EQ(State().held, 0);
  EXPECT_EQ(State().wheel, 0);
}

TEST_F(MouseTest, WheelCountsNotchesSinceStart) {
  Wheel(1);
  Wheel(1);
  t.Frame();
  EXPECT_EQ(State().wheel, 2);
  Wheel(-1);
  t.Frame();
  EXPECT_EQ(State().wheel, 1);
  t.Frame();
  EXPECT_EQ(State().wheel, 1);
  // Half notches add up; the value rounds toward zero.
  pw::MousePacket half;
  half.buttonFlags = pw::kMouseWheel;
  half.wheelDelta = -200;
  t.Input().GetMouse()->OnRawInput(&half);
  t.Frame();
  EXPECT_EQ(State().wheel, 0);  // -80 / 120
}

TEST_F(MouseTest, DoubleClickWithinTheInterval) {
  Click(0);
  EXPECT_EQ(State().doubleClicked, 0);
  Click(499);
  EXPECT_EQ(State().doubleClicked, 0x01);
  Click(100);  // a third quick click starts a new pair
  EXPECT_EQ(State().doubleClicked, 0);
  Click(500);
  EXPECT_EQ(State().doubleClicked, 0);
  t.Frame();
  EXPECT_EQ(State().doubleClicked, 0);
}

TEST_F(MouseTest, UpdateFlagsSelectTheDevices) {
  Button(1, true);
  t.Key(4, true);
  t.Frame(kRxInputMouse);
  EXPECT_EQ(State().pressed, 0x01);
  EXPECT_TRUE(List(t.Input().GetKeyboard()->GetState(0)->pressed).empty());
  t.Frame(kRxInputKeyboard);
  EXPECT_EQ(State().pressed, 0x01);  // not updated
  EXPECT_EQ(List(t.Input().GetKeyboard()->GetState(0)->pressed), std::vector<int>{4});
}

}  // namespace
