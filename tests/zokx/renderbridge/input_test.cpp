#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../rxengine/app/rxtestapp.h"
#include "base/rxclock.h"
#include "input/rxmousestatebase.h"
#include "input/rxpadstatebase.h"
#include "os/os.h"
#include "renderbridge/zorxinput.h"

namespace pin = platform::input;
namespace pw = platform::window;

namespace {

constexpr uint32_t kAllFlags = kZorxInputPads | kZorxInputKeyboard | kZorxInputMouse | kZorxInputOther;

// Every engine bit of the pad button table.
uint32_t AllEngineBits() {
  uint32_t all = 0;
  for (const zorxPadButtonRow& row : zorxPadButtonTable) all |= row.engineBit;
  return all;
}

class BridgeInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxInitClock();
    clock.AdvanceMilliseconds(10'000);
    rxMouseStateBase::SetDoubleClickTime(500);
    zorxInitializeInput(kAllFlags);
  }
  void TearDown() override {
    zorxReleaseInput();
    rxTermClock();
  }
  int Frame(uint32_t flags = kAllFlags) {
    t.app.GetWindow()->PumpMessages();
    return zorxUpdateInput(flags);
  }
  zorxPadState Pad(int index) {
    zorxPadState p;
    zorxGetInputState(index, &p);
    return p;
  }
  void Push(pw::Event e) { t.window->Push(e); }
  void AddDevice(uintptr_t handle, pw::InputDeviceKind kind) {
    t.Device(pw::Event::InputDeviceAdded, handle, "device", kind);
  }

  os::FakeClock clock{1'000'000};
  rxTestApp t{rxWindowParams{}, false};
  pin::ScriptedPadBackend& pads = t.pads;
};

TEST_F(BridgeInputTest, RecordsAfterInitialisation) {
  struct Row {
    int index;
    zorxInputHeader header;
  };
  const Row rows[] = {
      {0, {0, -1, 1, 1}}, {7, {7, -1, 1, 1}},  {8, {0, -1, 2, 0}},
      {9, {0, -1, 4, 0}}, {10, {0, -1, 8, 0}}, {11, {1, -1, 8, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    zorxOtherState out;  // the largest record
    EXPECT_EQ(zorxGetInputState(row.index, &out), 0);
    EXPECT_EQ(out.header.deviceIndex, row.header.deviceIndex);
    EXPECT_EQ(out.header.status, row.header.status);
    EXPECT_EQ(out.header.kind, row.header.kind);
    EXPECT_EQ(out.header.padFlag, row.header.padFlag);
  }
}

TEST_F(BridgeInputTest, ButtonTableThroughAController) {
  // Each row goes through the render engine's pad: device buttons, stick and
  // trigger to its held bits, then the bridge's table.
  struct Row {
    const char* name;
    uint16_t buttons;
    int16_t leftY;
    uint8_t leftTrigger, rightTrigger;
    uint32_t held;
  };
  const Row rows[] = {
      {"up and A", pin::kControllerUp | pin::kControllerA, 0, 0, 0, 0x10 | 0x4000},
      {"right, down, left", pin::kControllerRight | pin::kControllerDown | pin::kControllerLeft, 0, 0, 0,
       0x20 | 0x40 | 0x80},
      {"B, X, Y", pin::kControllerB | pin::kControllerX | pin::kControllerY, 0, 0, 0, 0x2000 | 0x8000 | 0x1000},
      {"shoulders", pin::kControllerLeftShoulder | pin::kControllerRightShoulder, 0, 0, 0, 0x400 | 0x800},
      {"stick presses", pin::kControllerLeftThumb | pin::kControllerRightThumb, 0, 0, 0, 0x2 | 0x4},
      {"back and start", pin::kControllerBack | pin::kControllerStart, 0, 0, 0, 0x1 | 0x8},
      {"triggers", 0, 0, 255, 255, 0x100 | 0x200},
      {"left stick up", 0, 32767, 0, 0, 0x100000},
  };
  pads.controllers[0].connected = true;
  const uint32_t all = AllEngineBits();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    pads.controllers[0].state = pin::ControllerState{};
    pads.controllers[0].state.buttons = row.buttons;
    pads.controllers[0].state.leftY = row.leftY;
    pads.controllers[0].state.leftTrigger = row.leftTrigger;
    pads.controllers[0].state.rightTrigger = row.rightTrigger;
    Frame();
    const zorxPadState p = Pad(0);
    EXPECT_EQ(p.held, row.held);
    EXPECT_EQ(p.notHeld, all & ~row.held);
    pads.controllers[0].state = pin::ControllerState{};
    Frame();
  }
}

TEST_F(BridgeInputTest, PressedAndReleasedFollowTheFrames) {
  pads.controllers[0].connected = true;
  pads.controllers[0].state.buttons = pin::kControllerA;
  ASSERT_EQ(Frame(kZorxInputPads), 0);
  EXPECT_EQ(Pad(0).pressed, 0x4000u);
  EXPECT_EQ(Pad(0).released, 0u);
  Frame(kZorxInputPads);
  EXPECT_EQ(Pad(0).pressed, 0u);
  EXPECT_EQ(Pad(0).held, 0x4000u);
  pads.controllers[0].state.buttons = 0;
  Frame(kZorxInputPads);
  EXPECT_EQ(Pad(0).released, 0x4000u);
  EXPECT_EQ(Pad(0).held, 0u);
}

TEST_F(BridgeInputTest, AnalogValuesFromSticksAndTriggers) {
  pads.controllers[0].connected = true;
  pads.controllers[0].state.leftX = -32768;  // full left: -1.0
  pads.controllers[0].state.rightY = 32767;  // full up
  pads.controllers[0].state.leftTrigger = 255;
  Frame(kZorxInputPads);
  const zorxPadState p = Pad(0);
  EXPECT_EQ(p.analog[20], -32767);  // LX
  EXPECT_EQ(p.analog[2], 32767);    // left stick left
  EXPECT_EQ(p.analog[3], 0);        // left stick right
  EXPECT_EQ(p.analog[4], 32767);    // right stick up
  EXPECT_EQ(p.analog[5], 0);
  EXPECT_EQ(p.analog[23], 32767);  // RY
  EXPECT_EQ(p.analog[18], 32767);  // left trigger
  EXPECT_EQ(p.analog[19], 0);
  EXPECT_EQ(p.capability & 0x00FFFFFFu, 0x1Fu);
}

TEST(BridgeAnalogValue, ScalesAndRefusesIndicesOutOfRange) {
  zorxPadState p{};
  for (int16_t& a : p.analog) a = 32767;
  struct Row {
    int index;
    float value;
  };
  const Row rows[] = {{0, 1.0f}, {23, 1.0f}, {24, 4.53f}, {26, 4.53f}, {27, 6.54f}, {28, 0.0f}, {-1, 0.0f}};
  for (const Row& row : rows) EXPECT_FLOAT_EQ(zorxGetAnalogValue(&p, row.index), row.value) << row.index;
}

TEST_F(BridgeInputTest, StateOfDisconnectedAndUnknownDevices) {
  pads.controllers[0].connected = true;
  pads.controllers[0].state.buttons = pin::kControllerA;
  pads.controllers[0].state.leftY = 32767;
  Frame();
  zorxPadState p;
  EXPECT_EQ(zorxGetInputState(0, &p), 1);
  const uint32_t layout = p.capability & 0xFF000000u;
  // Unplugged: the record keeps its last bits, the copy comes back cleared
  // except for the header and the layout index.
  pads.controllers[0].connected = false;
  Frame();
  EXPECT_EQ(zorxGetInputState(0, &p), 0);
  EXPECT_EQ(p.header.status, -1);
  EXPECT_EQ(p.header.deviceIndex, 0);
  EXPECT_EQ(p.held, 0u);
  EXPECT_EQ(p.notHeld, 0u);
  EXPECT_EQ(p.capability, layout);
  EXPECT_EQ(p.analog[0], 0);
  EXPECT_EQ(p.analog[21], 0);
  // Indices outside 0-11 leave the record untouched.
  for (int index : {-1, 12, 1000}) {
    SCOPED_TRACE(index);
    zorxOtherState out;
    std::memset(&out, 0xAB, sizeof out);
    EXPECT_EQ(zorxGetInputState(index, &out), 0);
    EXPECT_EQ(out.header.deviceIndex, static_cast<int32_t>(0xABABABAB));
  }
  zorxOtherState other;
  EXPECT_EQ(zorxGetInputState(10, &other), 0);
  EXPECT_EQ(other.header.kind, kZorxDeviceOther);
}

TEST(BridgeDeviceIndex, ByKind) {
  struct Row {
    int kind, n, index;
  };
  const Row rows[] = {{1, 0, 0}, {1, 7, 7}, {2, 0, 8}, {4, 0, 9}, {8, 0, 10}, {8, 1, 11}, {3, 0, -1}, {0, 0, -1}};
  for (const Row& row : rows) EXPECT_EQ(zorxGetDeviceIndex(row.kind, row.n), row.index) << row.kind;
}

TEST_F(BridgeInputTest, PadNamesAndVibration) {
  pads.controllers[0].connected = true;
  Frame();
  EXPECT_STREQ(zorxGetPadName(0), "Controller 1");
  EXPECT_EQ(zorxGetPadName(1), nullptr);  // not connected
  EXPECT_STREQ(zorxGetPadName(8), "");
  EXPECT_STREQ(zorxGetPadName(-1), "");

  zorxSetPadVibration(0, 0, 0.5f);
  ASSERT_EQ(pads.controllers[0].vibrations.size(), 1u);
  EXPECT_EQ(pads.controllers[0].vibrations[0].first, 32767);
  // Refused: not connected, or not a pad index.
  for (int index : {1, 8, -1, -100}) zorxSetPadVibration(index, 0, 1.0f);
  EXPECT_EQ(pads.controllers[0].vibrations.size(), 1u);
  EXPECT_TRUE(pads.controllers[1].vibrations.empty());
}

TEST_F(BridgeInputTest, UpdateResultNamesTheMissingDevice) {
  EXPECT_EQ(Frame(kZorxInputPads), -1);
  pads.controllers[0].connected = true;
  EXPECT_EQ(Frame(kZorxInputPads), 0);
  EXPECT_EQ(Frame(kZorxInputPads | kZorxInputKeyboard), -1);
  AddDevice(2, pw::InputDeviceKind::Keyboard);
  EXPECT_EQ(Frame(kZorxInputPads | kZorxInputKeyboard), 0);
  EXPECT_EQ(Frame(kZorxInputPads | kZorxInputKeyboard | kZorxInputMouse), -1);
  AddDevice(3, pw::InputDeviceKind::Mouse);
  EXPECT_EQ(Frame(), 0);
}

TEST_F(BridgeInputTest, KeyboardRecord) {
  AddDevice(2, pw::InputDeviceKind::Keyboard);
  t.Key(4, true);    // A
  t.Key(225, true);  // left Shift
  ASSERT_EQ(Frame(kZorxInputKeyboard), 0);
  zorxKeyboardState k;
  ASSERT_EQ(zorxGetInputState(8, &k), 1);
  EXPECT_EQ(k.modifiers, 0x10u);
  // Each held key with its character, Shift applied.
  int a = 0;
  while (a < 8 && k.keys[a] != 4) ++a;
  ASSERT_LT(a, 8);
  EXPECT_EQ(k.characters[a], 'A');
  // A went down first in this frame; in the next frame both keys are only
  // held, and a new key is reported alone.
  EXPECT_EQ(k.firstPressed, 4);
  ASSERT_EQ(Frame(kZorxInputKeyboard), 0);
  ASSERT_EQ(zorxGetInputState(8, &k), 1);
  EXPECT_EQ(k.firstPressed, 0);
  t.Key(5, true);  // B
  ASSERT_EQ(Frame(kZorxInputKeyboard), 0);
  ASSERT_EQ(zorxGetInputState(8, &k), 1);
  EXPECT_EQ(k.firstPressed, 5);
}

TEST_F(BridgeInputTest, MouseRecordAndFlagsSelectTheDevice) {
  AddDevice(3, pw::InputDeviceKind::Mouse);
  pw::Event e;
  e.kind = pw::Event::MouseButton;
  e.button = 1;
  e.down = true;
  e.x = 30;
  e.y = 40;
  Push(e);
  // Only the keyboard is read: the mouse record stays as it was.
  Frame(kZorxInputKeyboard);
  zorxMouseState m;
  EXPECT_EQ(zorxGetInputState(9, &m), 0);
  EXPECT_EQ(Frame(kZorxInputMouse), 0);
  ASSERT_EQ(zorxGetInputState(9, &m), 1);
  EXPECT_EQ(m.held, 1u);
  EXPECT_EQ(m.notHeld, 0x1Eu);
  EXPECT_EQ(m.x, 30);
  EXPECT_EQ(m.deltaX, 30);
  EXPECT_EQ(m.deltaY, 40);
  pw::Event move;
  move.kind = pw::Event::MouseMotion;
  move.x = 35;
  move.y = 38;
  Push(move);
  pw::Event wheel;
  wheel.kind = pw::Event::MouseWheel;
  wheel.notches = 2;
  Push(wheel);
  Frame(kZorxInputMouse);
  zorxGetInputState(9, &m);
  EXPECT_EQ(m.deltaX, 5);
  EXPECT_EQ(m.deltaY, -2);
  EXPECT_EQ(m.deltaWheel, 2);
  EXPECT_EQ(m.deltaFourth, 0);
}

TEST_F(BridgeInputTest, TimingSettingsReachTheRenderEngine) {
  EXPECT_EQ(zorxSetDoubleClickTime(0, 250), 1);
  EXPECT_EQ(rxMouseStateBase::GetDoubleClickTime(), 250u);
  zorxSetPadRepeat(300, 50);
  EXPECT_EQ(rxPadStateBase::GetRepeatDelay(), 300u);
  EXPECT_EQ(rxPadStateBase::GetRepeatInterval(), 50u);
  zorxSetPadRepeat(0, 0);
}

}  // namespace
