#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fw/zokxvibration.h"
#include "os/os.h"
#include "renderbridge/zorxinput.h"
#include "scriptedinputdevices.h"
#include "zokxsystem.h"

namespace {

class SystemInput : public ::testing::Test {
 protected:
  void SetUp() override { sys.SetupInput(8, 7); }
  void Frame() {
    sys.MarkInputChanged();
    sys.UpdateInput();
  }
  testsupport::ScriptedInputDevices dev;
  zokxSystem sys;
};

// Keys 'A'..: bind logical buttons of keyboard A mode 1, set 0 and set 1.
constexpr uint16_t kKeyUp = 100, kKeyLeft = 101, kKeyConfirm = 102, kKeyLT = 103, kKeyStickUp = 104,
                   kKeyAltConfirm = 105;

TEST_F(SystemInput, VirtualKeyboardsAreBuiltFromKeyCodes) {
  uint16_t set0[24] = {}, set1[24] = {};
  set0[2] = kKeyUp;        // up
  set0[4] = kKeyLeft;      // left
  set0[7] = kKeyConfirm;   // A
  set0[11] = kKeyLT;       // LT, axis 18
  set0[16] = kKeyStickUp;  // bit 20, axis 0
  set1[7] = kKeyAltConfirm;
  sys.InputConfig().SetKeyBindings(set0, 1, 0);  // keyboard A, mode 1
  sys.InputConfig().SetKeyBindings(set1, 1, 1);
  uint16_t b0[24] = {};
  b0[2] = kKeyLeft;  // keyboard B mode 0 reads the same key as "up"
  sys.InputConfig().SetKeyBindings(b0, 2, 0);

  dev.keys[0] = kKeyUp;
  dev.keys[1] = kKeyLT;
  dev.keys[2] = kKeyStickUp;
  Frame();
  const zokxInputState* a = sys.GetKeyboardInput(0, 1);
  EXPECT_EQ(a->held, kZokxButtonUp | kZokxButtonLT | 0x00100000u);
  EXPECT_EQ(a->triggered, a->held);
  EXPECT_EQ(a->released, 0u);
  EXPECT_EQ(a->notHeld, 0u);
  EXPECT_EQ(a->axes[18], 32767);
  EXPECT_EQ(a->axes[0], 32767);
  EXPECT_EQ(a->axes[21], 32767);  // axis 0 - axis 1
  EXPECT_EQ(a->device, 9);
  EXPECT_EQ(a->connected, 1);
  EXPECT_TRUE(sys.IsKeyboardLastUsed());
  EXPECT_EQ(sys.GetKeyboardInput(1, 0)->held, 0u);  // keyboard B has no binding for those keys

  // Next frame: the second set's key adds A; only that one is triggered.
  dev.keys[3] = kKeyAltConfirm;
  dev.keys[4] = kKeyLeft;
  Frame();
  EXPECT_EQ(a->held, kZokxButtonUp | kZokxButtonLT | 0x00100000u | kZokxButtonA | kZokxButtonLeft);
  EXPECT_EQ(a->triggered, kZokxButtonA | kZokxButtonLeft);
  EXPECT_EQ(sys.GetKeyboardInput(1, 0)->held, kZokxButtonUp);
  EXPECT_EQ(sys.GetKeyboardInput(1, 0)->triggered, kZokxButtonUp);
  EXPECT_EQ(sys.GetKeyboardInput(1, 0)->device, 10);

  // Keyboard A in the current mode is device pad count; B is pad count + 1.
  sys.SetKeyboardMode(1);
  EXPECT_EQ(sys.GetDeviceInput(8), a);
  sys.SetKeyboardMode(0);
  EXPECT_EQ(sys.GetDeviceInput(9), sys.GetKeyboardInput(1, 0));
  EXPECT_EQ(sys.GetKeyboardInput(5, 0), sys.GetKeyboardInput(0, 0));
}

TEST_F(SystemInput, HeldKeyRepeatsAtTheDelayThenEveryInterval) {
  os::FakeClock clock(1000000);
  uint16_t set[24] = {};
  set[7] = kKeyConfirm;
  sys.InputConfig().SetKeyBindings(set, 0, 0);
  sys.InputConfig().SetKeyBindings(set, 2, 0);  // keyboard B mode 0, per-bit repeat
  sys.KeyboardRepeat(2).mode = 1;
  dev.keys[0] = kKeyConfirm;
  std::vector<int> fired[2];
  for (int t = 0; t <= 300; t += 10) {
    Frame();
    if (sys.GetKeyboardInput(0, 0)->repeat == kZokxButtonA) fired[0].push_back(t);
    if (sys.GetKeyboardInput(1, 0)->repeat == kZokxButtonA) fired[1].push_back(t);
    clock.AdvanceMilliseconds(10);
  }
  const std::vector<int> want = {0, 200, 230, 260, 290};
  EXPECT_EQ(fired[0], want);
  EXPECT_EQ(fired[1], want);

  // Released: nothing fires; pressed again: at once.
  dev.keys[0] = 0;
  Frame();
  EXPECT_EQ(sys.GetKeyboardInput(0, 0)->repeat, 0u);
  dev.keys[0] = kKeyConfirm;
  Frame();
  EXPECT_EQ(sys.GetKeyboardInput(0, 0)->repeat, kZokxButtonA);
  // A zero interval turns repeat off.
  sys.KeyboardRepeat(0).interval = 0;
  dev.keys[0] = 0;
  Frame();
  dev.keys[0] = kKeyConfirm;
  Frame();
  EXPECT_EQ(sys.GetKeyboardInput(0, 0)->repeat, 0u);
}

// A key that went down counts as one press in its frame whether it is still
// held or not; the press fires the repeat at once.
TEST_F(SystemInput, StruckKeysArePressesEvenWhenNoLongerHeld) {
  os::FakeClock clock(1000000);
  uint16_t set[24] = {};
  set[7] = kKeyConfirm;
  sys.InputConfig().SetKeyBindings(set, 1, 0);
  struct Step {
    uint16_t held;
    uint16_t struck;
    uint32_t triggered;
    uint32_t repeat;
  };
  struct Row {
    const char* name;
    std::vector<Step> steps;
  };
  const Row rows[] = {
      {"down and up between two frames", {{0, kKeyConfirm, kZokxButtonA, kZokxButtonA}, {0, 0, 0, 0}}},
      {"up and down again while held",
       {{kKeyConfirm, kKeyConfirm, kZokxButtonA, kZokxButtonA},
        {kKeyConfirm, 0, 0, 0},
        {kKeyConfirm, kKeyConfirm, kZokxButtonA, kZokxButtonA}}},
      {"a key no binding names", {{0, kKeyLeft, 0, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dev.keys[0] = 0;
    dev.struckKeys[0] = 0;
    Frame();
    for (size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE(i);
      dev.keys[0] = row.steps[i].held;
      dev.struckKeys[0] = row.steps[i].struck;
      Frame();
      EXPECT_EQ(sys.GetKeyboardInput(0, 1)->triggered, row.steps[i].triggered);
      EXPECT_EQ(sys.GetKeyboardInput(0, 1)->repeat, row.steps[i].repeat);
      clock.AdvanceMilliseconds(10);
    }
  }
  // Without repeat a press is still a press, and fires no repeat.
  sys.KeyboardRepeat(1).interval = 0;
  dev.keys[0] = 0;
  dev.struckKeys[0] = kKeyConfirm;
  Frame();
  EXPECT_EQ(sys.GetKeyboardInput(0, 1)->triggered, kZokxButtonA);
  EXPECT_EQ(sys.GetKeyboardInput(0, 1)->repeat, 0u);
}

TEST_F(SystemInput, PadRecordsAndPlayerAssignment) {
  dev.connected[2] = dev.connected[5] = true;
  dev.pads[5].pressed = dev.pads[5].held = kZokxButtonA;
  dev.pads[5].capability = 0x0300001Fu;  // layout index 3
  dev.padNames[5] = "Fight Stick";
  Frame();
  EXPECT_FALSE(sys.IsKeyboardLastUsed());

  struct Row {
    const char* what;
    void (*op)(zokxSystem&);
    std::vector<int32_t> table;
  };
  const Row rows[] = {
      {"assign from 0: connected pads first, then the others",
       [](zokxSystem& s) { s.AssignPlayerDevices(0); },
       {2, 5, 0, 1, 3, 4, 6, 7}},
      {"assign from 6 wraps", [](zokxSystem& s) { s.AssignPlayerDevices(6); }, {0, 1, 3, 4, 6, 7, 2, 5}},
      {"swap 0 and 7",
       [](zokxSystem& s) {
         s.AssignPlayerDevices(0);
         s.SwapPlayerDevices(0, 7);
       },
       {7, 5, 0, 1, 3, 4, 6, 2}},
      {"swap with player 8 changes nothing",
       [](zokxSystem& s) {
         s.AssignPlayerDevices(0);
         s.SwapPlayerDevices(0, 8);
       },
       {2, 5, 0, 1, 3, 4, 6, 7}},
      {"shift from 2: the last device drops out",
       [](zokxSystem& s) {
         s.AssignPlayerDevices(0);
         s.ShiftPlayerDevices(2);
       },
       {2, 5, -1, 0, 1, 3, 4, 6}},
      {"shift keeps gaps",
       [](zokxSystem& s) {
         s.AssignPlayerDevices(0);
         s.ClearPlayerDevice(1);
         s.ShiftPlayerDevices(0);
       },
       {-1, 2, -1, 0, 1, 3, 4, 6}},
  };
  for (const Row& r : rows) {
    r.op(sys);
    std::vector<int32_t> table;
    for (int p = 0; p < 8; ++p) table.push_back(sys.GetPlayerDevice(p));
    EXPECT_EQ(table, r.table) << r.what;
  }

  sys.AssignPlayerDevices(0);  // player 1 has pad 5
  sys.SetInputOwner(2);
  EXPECT_EQ(sys.GetPlayerInputFor(1, 2)->held, kZokxButtonA);
  EXPECT_EQ(sys.GetPlayerPadType(1), 3);
  EXPECT_STREQ(sys.GetPlayerDeviceName(1), "Fight Stick");
  // Another owner, or an unassigned player, gets the empty record.
  const zokxInputState* other = sys.GetPlayerInputFor(1, 5);
  EXPECT_EQ(other->held | other->triggered | other->repeat, 0u);
  EXPECT_EQ(sys.GetDeviceInputFor(5, 5), sys.GetDeviceInput(-1));
  sys.ClearPlayerDevice(1);
  EXPECT_EQ(sys.GetPlayerInput(1), sys.GetDeviceInput(-1));
  EXPECT_EQ(sys.GetPlayerInput(1)->held, 0u);
  EXPECT_STREQ(sys.GetPlayerDeviceName(1), "");
  sys.SetPlayerDevice(1, 8);
  EXPECT_STREQ(sys.GetPlayerDeviceName(1), "KEYBOARD A");
  sys.SetPlayerDevice(1, 9);
  EXPECT_STREQ(sys.GetPlayerDeviceName(1), "KEYBOARD B");
  EXPECT_EQ(sys.GetPlayerDevice(42), -1);

  // Without a fresh change flag, a further read ORs the masks in.
  dev.pads[5].pressed = 0;
  dev.pads[5].held = kZokxButtonB;
  sys.UpdateInput();
  EXPECT_EQ(sys.GetDeviceInput(5)->held, kZokxButtonA | kZokxButtonB);
  Frame();
  EXPECT_EQ(sys.GetDeviceInput(5)->held, kZokxButtonB);
}

TEST_F(SystemInput, MouseRecordGoesOnlyToTheInputOwner) {
  dev.mouse.pressed = dev.mouse.held = 1;
  dev.mouse.deltaX = 5;
  dev.mouse.x = 640;
  dev.mouse.y = 360;
  sys.SetInputOwner(2);
  Frame();
  const zokxMouseInput* m = sys.GetInputRecord(0, 2);
  EXPECT_EQ(m->triggered, 1u);
  EXPECT_EQ(m->held, 1u);
  EXPECT_EQ(m->moveX, 5);
  EXPECT_EQ(m->x, 640);
  EXPECT_EQ(m->y, 360);
  const zokxMouseInput* other = sys.GetInputRecord(0, 3);
  EXPECT_EQ(other->held | other->triggered, 0u);
  EXPECT_EQ(other->x, 0);
  // A further read within the frame adds the movement and ORs the buttons.
  dev.mouse.pressed = 0;
  dev.mouse.held = 2;
  sys.UpdateInput();
  EXPECT_EQ(m->held, 3u);
  EXPECT_EQ(m->moveX, 10);
  Frame();
  EXPECT_EQ(m->held, 2u);
  EXPECT_EQ(m->moveX, 5);
}

TEST(SystemInputNames, ButtonNameTakesTheFirstBitInNameOrder) {
  EXPECT_STREQ(zokxSystem::GetButtonName(kZokxButtonA | kZokxButtonLB), "LB");
  EXPECT_STREQ(zokxSystem::GetButtonName(kZokxButtonA | kZokxButtonY), "A");
  EXPECT_STREQ(zokxSystem::GetButtonName(kZokxButtonBack | kZokxButtonStart), "START");
  EXPECT_STREQ(zokxSystem::GetButtonName(kZokxButtonLeftStick), "左スティックボタン");
  EXPECT_STREQ(zokxSystem::GetButtonName(kZokxButtonDown | kZokxButtonUp), "↓");
  EXPECT_EQ(zokxSystem::GetButtonName(0x00100000u), nullptr);
  EXPECT_EQ(zokxInputConfig::GetActionBit(14), kZokxButtonRT);
  EXPECT_EQ(zokxInputConfig::GetActionAxis(14), 19);
  EXPECT_EQ(zokxInputConfig::GetActionBit(23), 0x08000000u);
  EXPECT_EQ(zokxInputConfig::GetActionAxis(23), 7);
  EXPECT_EQ(zokxInputConfig::GetActionBit(24), 0u);
  EXPECT_EQ(zokxInputConfig::GetActionAxis(3), -1);
}

// Vibration drives the motors of the device assigned to the entry's player.
TEST_F(SystemInput, VibrationRunsSixtyTicksForThreeThousandUnits) {
  dev.connected[3] = true;
  Frame();
  sys.SetPlayerDevice(0, 3);
  zokxVibration* v = zokxVibration::Create(8, &zokxSystem::DrivePlayerMotor, &sys);
  ASSERT_NE(v, nullptr);
  // Entries start enabled; switching one off drops its start requests.
  v->SetEnabled(0, false);
  v->Start(0, {3000, 0.5f, 1.0f});
  EXPECT_TRUE(dev.motors.empty());
  EXPECT_EQ(v->GetEntry(0).remaining, 0);

  v->SetEnabled(0, true);
  v->Start(0, {3000, 0.5f, 1.0f});
  EXPECT_EQ(dev.motors, (std::vector<std::string>{"3:0=100", "3:1=50"}));
  int ticks = 0;
  while (v->GetEntry(0).active != 0 && ticks < 1000) {
    v->Tick(g_zokxVibrationTickUnits);
    ++ticks;
  }
  EXPECT_EQ(ticks, 60);
  EXPECT_EQ(dev.motors.back(), "3:1=0");
  // Idle entries of unassigned players leave their motors alone.
  for (const std::string& m : dev.motors) EXPECT_EQ(m[0], '3') << m;

  dev.motors.clear();
  v->Start(0, {3000, 0.5f, 1.0f});
  v->Stop(0);
  EXPECT_EQ(dev.motors, (std::vector<std::string>{"3:0=100", "3:1=50", "3:0=0", "3:1=0"}));
  EXPECT_EQ(v->GetEntry(0).remaining, 0);

  // Ticks of the vertical-blank thread reach the device on the main thread's
  // next input update, with the latest strength of each motor.
  v->Start(0, {100, 0.5f, 1.0f});
  dev.motors.clear();
  std::thread vsync([v] {
    for (int i = 0; i < 3; ++i) v->Tick(g_zokxVibrationTickUnits);
  });
  vsync.join();
  EXPECT_TRUE(dev.motors.empty());
  Frame();
  EXPECT_EQ(dev.motors, (std::vector<std::string>{"3:0=0", "3:1=0"}));
  zokxVibration::Destroy();
  EXPECT_EQ(zokxVibration::Get(), nullptr);
}

// Start, Stop and the 50-unit ticks, step by step, on player 0 (device 3)
// and player 1 (no device). Each step lists the motor calls it makes and the
// entry it leaves.
TEST_F(SystemInput, VibrationStartStopAndTicks) {
  dev.connected[3] = true;
  Frame();
  sys.SetPlayerDevice(0, 3);
  zokxVibration* v = zokxVibration::Create(2, &zokxSystem::DrivePlayerMotor, &sys);
  ASSERT_NE(v, nullptr);
  using Calls = std::vector<std::string>;
  enum Op { kStart, kStop, kTick };
  struct Step {
    const char* name;
    Op op;
    int32_t player;
    zokxVibrationRequest request;
    Calls calls;
    uint8_t active;
    int32_t remaining;
    float motor0;
  };
  const Step steps[] = {
      {"duration 0 stores the values, drives nothing", kStart, 0, {0, 0.25f, 0.75f}, {}, 0, 0, 0.75f},
      {"stop of an idle entry zeroes both motors", kStop, 0, {}, {"3:0=0", "3:1=0"}, 0, 0, 0.0f},
      {"start 100 drives motor 0 then motor 1", kStart, 0, {100, 0.25f, 0.75f}, {"3:0=75", "3:1=25"}, 1, 100, 0.75f},
      {"a tick of 50 leaves 50", kTick, 0, {}, {}, 1, 50, 0.75f},
      {"50 is not more than 50: stopped, motors zeroed", kTick, 0, {}, {"3:0=0", "3:1=0"}, 0, 0, 0.0f},
      {"an idle entry zeroes its motors on every tick", kTick, 0, {}, {"3:0=0", "3:1=0"}, 0, 0, 0.0f},
      {"start again", kStart, 0, {100, 0.5f, 1.0f}, {"3:0=100", "3:1=50"}, 1, 100, 1.0f},
      {"stop", kStop, 0, {}, {"3:0=0", "3:1=0"}, 0, 0, 0.0f},
      {"a stopped pad vibrates on the next start", kStart, 0, {200, 0.5f, 1.0f}, {"3:0=100", "3:1=50"}, 1, 200, 1.0f},
      {"stop before the deviceless player's steps", kStop, 0, {}, {"3:0=0", "3:1=0"}, 0, 0, 0.0f},
      {"no device: running without motor calls", kStart, 1, {100, 0.5f, 1.0f}, {}, 1, 100, 1.0f},
      {"no device: counts down", kTick, 1, {}, {"3:0=0", "3:1=0"}, 1, 50, 1.0f},
      {"no device: ends", kTick, 1, {}, {"3:0=0", "3:1=0"}, 0, 0, 0.0f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    dev.motors.clear();
    if (s.op == kStart) v->Start(s.player, s.request);
    if (s.op == kStop) v->Stop(s.player);
    if (s.op == kTick) v->Tick(g_zokxVibrationTickUnits);
    EXPECT_EQ(dev.motors, s.calls);
    const zokxVibration::Entry e = v->GetEntry(s.player);
    EXPECT_EQ(e.active, s.active);
    EXPECT_EQ(e.remaining, s.remaining);
    EXPECT_FLOAT_EQ(e.motor0, s.motor0);
    EXPECT_EQ(e.enabled, 1);
  }
  zokxVibration::Destroy();
}

}  // namespace
