#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/rxclock.h"
#include "input/input.h"
#include "input/rxpadmanager.h"
#include "os/os.h"

namespace pin = platform::input;

namespace {

class PadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxInitClock();
    pin::SetPadBackend(&backend);
  }
  void TearDown() override {
    pin::SetPadBackend(nullptr);
    rxTermClock();
  }
  std::string Name(int slot) { return pads.GetState(slot)->GetName(); }
  std::int32_t Kind(int slot) { return pads.GetState(slot)->GetKind(); }
  // A device change followed by the two updates that apply it.
  void Replug() {
    pads.OnDeviceChange(0, 0);
    pads.Update();
    pads.Update();
  }

  os::FakeClock clock{1'000'000};
  pin::ScriptedPadBackend backend;
  rxPadManager pads;
};

TEST_F(PadManagerTest, ControllerSlotsByUserIndex) {
  backend.controllers[1].connected = true;
  backend.controllers[1].state.buttons = pin::kControllerA | pin::kControllerStart;
  backend.controllers[1].state.leftX = -32768;
  backend.controllers[1].state.leftY = 32767;
  backend.controllers[1].state.rightTrigger = 255;
  pads.Initialize();
  pads.Update();
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Kind(slot), kRxPadController);
    EXPECT_EQ(Name(slot), "Controller " + std::to_string(slot + 1));
    EXPECT_EQ(pads.GetState(slot)->connected, slot == 1 ? 1u : 0u);
  }
  const rxPadState& s = *pads.GetState(1);
  EXPECT_FLOAT_EQ(s.leftX, -1.0f);
  EXPECT_FLOAT_EQ(s.leftY, 1.0f);
  EXPECT_FLOAT_EQ(s.rightTrigger, 1.0f);
  EXPECT_EQ(s.held, 0x10u | 0x800u | kRxPadRightTrigger | kRxPadLeftStickLeft | kRxPadLeftStickUp);
  EXPECT_EQ(s.pressed, s.held);
  EXPECT_EQ(Kind(4), kRxPadNone);
  EXPECT_EQ(pads.GetState(8), nullptr);
}

TEST_F(PadManagerTest, HatAngles) {
  pin::ScriptedPadBackend::Device& pad = backend.AddJoystick("hat", "Stick", 0x1234, 0x0001);
  pads.Initialize();
  struct Row {
    std::uint32_t hat;
    std::uint32_t bits;  // up 1, right 2, down 4, left 8
  };
  const Row rows[] = {
      {0, 0x1},
      {1, 0x3},
      {4500, 0x3},
      {8999, 0x3},
      {9000, 0x2},
      {9001, 0x6},
      {18000, 0x4},
      {18001, 0xC},
      {27000, 0x8},
      {27001, 0x9},
      {31500, 0x9},
      {35999, 0x9},
      {pin::kHatCentred, 0x0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hat);
    pad.state.hat = row.hat;
    pads.Update();
    EXPECT_EQ(pads.GetState(4)->held, row.bits);
  }
}

TEST_F(PadManagerTest, JoystickButtonsAndAxesThroughTheModelRow) {
  // A model of row 3: device button 1 is A, button 0 is X, button 13 is back.
  pin::ScriptedPadBackend::Device& pad = backend.AddJoystick("ds", "Wireless", 0x054C, 0x05C4);
  pads.Initialize();
  EXPECT_EQ(pads.GetState(4)->buttonMapRow, 3);
  struct Row {
    int button;
    std::uint32_t logical;
  };
  for (const Row& row : {Row{1, 0x10}, Row{0, 0x40}, Row{13, 0x400}, Row{9, 0x800}, Row{6, kRxPadLeftTrigger}}) {
    SCOPED_TRACE(row.button);
    pad.state = pin::JoystickState{};
    pad.state.buttons[row.button] = 0x80;
    pads.Update();
    EXPECT_EQ(pads.GetState(4)->held, row.logical);
  }
  pad.state = pin::JoystickState{};
  pad.state.y = -10000;  // pushed up
  pad.state.z = 5000;
  pads.Update();
  EXPECT_FLOAT_EQ(pads.GetState(4)->leftY, 1.0f);
  EXPECT_FLOAT_EQ(pads.GetState(4)->rightX, 0.5f);
  EXPECT_EQ(pads.GetState(4)->held, kRxPadLeftStickUp | kRxPadRightStickRight);
  // A failed read leaves the slot disconnected with no buttons.
  pad.failRead = true;
  pads.Update();
  EXPECT_EQ(pads.GetState(4)->connected, 0u);
  EXPECT_EQ(pads.GetState(4)->released, 0u);  // the axes keep their last values
}

TEST_F(PadManagerTest, IdenticalPadsGetNumberedNamesAndKeepTheirSlots) {
  backend.controllers[0].connected = true;
  backend.controllers[0].id = 0x0B12045E;
  backend.AddJoystick("xbox", "Xbox pad", 0x045E, 0x0B12);  // served as controller 0
  backend.AddJoystick("p1", "Pad", 0x0001, 0x0002);
  backend.AddJoystick("p2", "Pad", 0x0001, 0x0002);
  pads.Initialize();
  EXPECT_EQ(Name(4), "Pad 1");
  EXPECT_EQ(Name(5), "Pad 2");
  EXPECT_EQ(Kind(6), kRxPadNone);

  // Unplugged, then plugged in again in the other order: each returns to its slot.
  for (auto& d : backend.devices) d->attached = false;
  Replug();
  EXPECT_EQ(Kind(4), kRxPadNone);
  backend.devices.clear();
  backend.AddJoystick("p2", "Pad", 0x0001, 0x0002);
  backend.AddJoystick("p1", "Pad", 0x0001, 0x0002);
  pads.OnDeviceChange(0, 0);
  pads.Update();
  EXPECT_EQ(Kind(5), kRxPadNone);  // takes effect on the second update
  pads.Update();
  EXPECT_EQ(backend.FindJoystick("p1")->opens, 1);
  EXPECT_EQ(Kind(4), kRxPadJoystick);
  EXPECT_EQ(Kind(5), kRxPadJoystick);
  EXPECT_EQ(pads.GetState(4)->connected, 1u);

  // Two more pads fill 6 and 7; a fifth distinct one takes the least recently used slot.
  backend.AddJoystick("p3", "Other", 3, 3);
  backend.AddJoystick("p4", "Other", 3, 3);
  Replug();
  EXPECT_EQ(Name(6), "Other 1");
  EXPECT_EQ(Name(7), "Other 2");
  backend.devices.erase(backend.devices.begin());  // p2 (slot 5) leaves
  backend.AddJoystick("p5", "New", 5, 5);
  Replug();
  EXPECT_EQ(Name(5), "New 1");
}

TEST_F(PadManagerTest, FailedIdQueryLeavesJoystickSlotsEmptyUntilItWorks) {
  backend.AddJoystick("p1", "Pad", 1, 2);
  backend.failIdQuery = true;
  pads.Initialize();
  pads.Update();
  EXPECT_EQ(Kind(4), kRxPadNone);
  EXPECT_EQ(Kind(0), kRxPadController);
  backend.failIdQuery = false;
  pads.Update();  // retried on every update
  EXPECT_EQ(Kind(4), kRxPadJoystick);
  EXPECT_EQ(pads.GetState(4)->connected, 1u);
}

// The back end hands over the presses it saw between two reads: a press
// already over by the read is pressed, released and repeated in that update
// and gone in the next; one while the button stays held is a new press.
TEST_F(PadManagerTest, PressesOverBetweenTwoUpdatesAreKept) {
  rxPadStateBase::SetRepeat(200, 30);
  backend.controllers[0].connected = true;
  pads.Initialize();
  constexpr std::uint32_t kA = 0x10;  // the bottom face button of a controller
  struct Step {
    std::uint16_t held, latched;
    std::uint32_t pressed, released, repeat;
  };
  struct Row {
    const char* name;
    std::vector<Step> steps;
  };
  const Row rows[] = {
      {"a tap", {{0, pin::kControllerA, kA, kA, kA}, {0, 0, 0, 0, 0}}},
      {"up and down again while held",
       {{pin::kControllerA, 0, kA, 0, kA},
        {pin::kControllerA, 0, 0, 0, 0},
        {pin::kControllerA, pin::kControllerA, kA, 0, kA}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    backend.controllers[0].state = pin::ControllerState{};
    pads.Update();
    for (size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE(i);
      backend.controllers[0].state.buttons = row.steps[i].held;
      backend.controllers[0].state.pressed = row.steps[i].latched;
      clock.AdvanceMilliseconds(10);
      pads.Update();
      const rxPadState& s = *pads.GetState(0);
      EXPECT_EQ(s.pressed, row.steps[i].pressed);
      EXPECT_EQ(s.released, row.steps[i].released);
      EXPECT_EQ(s.repeat, row.steps[i].repeat);
      EXPECT_EQ(backend.controllers[0].state.pressed, 0u) << "handed over once";
    }
  }
  rxPadStateBase::SetRepeat(0, 0);
}

TEST_F(PadManagerTest, VibrationReachesControllersOnly) {
  backend.controllers[0].connected = true;
  backend.AddJoystick("p1", "Pad", 1, 2);
  pads.Initialize();
  pads.GetState(0)->SetVibration(0, 1.5f);
  pads.GetState(0)->SetVibration(1, 0.5f);
  pads.GetState(0)->StopVibration();
  using Pair = std::pair<std::uint16_t, std::uint16_t>;
  EXPECT_EQ(backend.controllers[0].vibrations, (std::vector<Pair>{{65535, 0}, {65535, 32767}, {0, 0}}));
  pads.GetState(4)->SetVibration(0, 1.0f);
  pads.GetState(4)->StopVibration();
  EXPECT_EQ(backend.controllers[0].vibrations.size(), 3u);
}

}  // namespace
