#include <gtest/gtest.h>

#include <vector>

#include "kxenginesystemhooks.h"
#include "kxpadinput.h"
#include "kxpadquery.h"
#include "kxscreeninputmanager.h"
#include "scriptedinputdevices.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kUp = 0x10, kRight = 0x20, kLeft = 0x80, kStickRight = 0x800000, kStickUp = 0x100000;
constexpr uint32_t kA = 0x4000, kB = 0x2000, kStart = 0x8, kBack = 0x1;
constexpr uint16_t kKeyConfirm = 50, kKeyCancel = 51;

// The engine's system object with scripted devices, players 0-7 on pads 0-7,
// keyboard A and B (both modes) bound: one key to A, another to B.
class PadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    sys = zokxSystem::Create();
    sys->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) sys->SetPlayerDevice(p, p);
    sys->SetInputOwner(kxPadInput::kInputOwner);
    uint16_t set[24] = {};
    set[7] = kKeyConfirm;  // A
    set[9] = kKeyCancel;   // B
    for (int record = 0; record < 4; ++record) sys->InputConfig().SetKeyBindings(set, record, 0);
  }
  void TearDown() override {
    zokxSystem::Destroy();
    kxPadInput::SetMenuRemap(nullptr);
    kxPadInput::SetBattleRemap(nullptr);
    kxPadInput::systemWindowInputLock = 0;
  }
  // The engine's end of frame reads the devices; then the reader updates.
  void Frame(kxPadInput& in) {
    sys->MarkInputChanged();
    sys->UpdateInput();
    in.Update();
  }
  testsupport::ScriptedInputDevices dev;
  zokxSystem* sys = nullptr;
};

TEST_F(PadInput, FreshReaderReadsNothing) {
  dev.Hold(0, kA, kA);
  kxPadInput in;
  Frame(in);
  EXPECT_EQ(in.GetHeld() | in.GetTriggered() | in.GetUp() | in.GetRepeat() | in.GetReleased(), 0u);
  EXPECT_EQ(in.CountEnabledSlots(), 0);
}

TEST_F(PadInput, SlotsMergeAndStickDirectionsFoldOntoThePad) {
  dev.Hold(3, kStickRight, kStickRight);
  dev.Hold(6, kUp);
  kxPadInput in;
  in.ResetSlots();
  Frame(in);
  EXPECT_EQ(in.GetHeld(), kStickRight | kRight | kUp | kStickUp);
  EXPECT_EQ(in.GetTriggered(), kStickRight | kRight);
  EXPECT_EQ(in.GetSlotHeld(3), kStickRight);  // slots keep their own masks
  EXPECT_EQ(in.lastPad, 6);                   // the higher slot wins
  in.mergeDirections = 0;
  Frame(in);
  EXPECT_EQ(in.GetHeld(), kStickRight | kUp);
  EXPECT_EQ(kxPadInput::MergeDirectionPairs(kLeft), kLeft | 0x400000u);
  EXPECT_EQ(kxPadInput::MergeDirectionPairs(kA), kA);

  // Axes come from the chosen slot only.
  dev.pads[3].analog[2] = 1234;
  in.axisSourceSlot = 3;
  Frame(in);
  EXPECT_EQ(in.GetAxes()[2], 1234);

  in.UseOnlySlot(5);
  EXPECT_EQ(in.GetEnabledSlotPad(0), 5);
  EXPECT_EQ(in.GetEnabledSlotPad(1), -1);
  EXPECT_EQ(in.IsSlotEnabled(9), 0);
  EXPECT_EQ(in.GetSlotHeld(-1), 0u);
}

TEST_F(PadInput, SystemWindowLockAndOwnerSilenceTheReader) {
  dev.Hold(0, kA);
  kxPadInput in, window;
  in.ResetSlots();
  window.ResetSlots();
  window.ignoreSystemWindowLock = 1;
  kxPadInput::systemWindowInputLock = 1;
  Frame(in);
  window.Update();
  EXPECT_EQ(in.GetHeld(), 0u);
  EXPECT_EQ(window.GetHeld(), kA);
  kxPadInput::systemWindowInputLock = 0;
  sys->SetInputOwner(7);  // someone else owns input: the empty record
  Frame(in);
  EXPECT_EQ(in.GetHeld(), 0u);
}

TEST_F(PadInput, KeyboardsMergeIntoPadsZeroAndOneOnly) {
  dev.keys[0] = kKeyConfirm;
  kxPadInput in;
  in.ResetSlots();
  Frame(in);
  // Keyboard A into pad 0, keyboard B into pad 1; pads 2-7 never.
  EXPECT_EQ(in.GetSlotHeld(0), kA);
  EXPECT_EQ(in.GetSlotHeld(1), kA);
  for (int s = 2; s < 8; ++s) EXPECT_EQ(in.GetSlotHeld(s), 0u) << s;
  EXPECT_EQ(in.IsKeyboardInput(0), 1);
  EXPECT_EQ(in.lastFromKeyboard, 1);
  in.mergeKeyboardA = 0;
  Frame(in);
  EXPECT_EQ(in.GetSlotHeld(0), 0u);
  EXPECT_EQ(in.GetSlotHeld(1), kA);

  // The pad wins when both hold something.
  in.mergeKeyboardA = 1;
  dev.Hold(0, kB);
  Frame(in);
  EXPECT_EQ(in.GetSlotHeld(0), kA | kB);
  EXPECT_EQ(in.IsKeyboardInput(0), 0);
  // Without a keyboard in the system there is never keyboard input.
  dev.Hold(0, 0);
  dev.keyboardConnected = false;
  Frame(in);
  EXPECT_EQ(in.IsKeyboardInput(0), 0);
  EXPECT_EQ(in.IsKeyboardInput(42), 0);
}

std::vector<std::pair<int32_t, uint32_t>> g_remapCalls;

TEST_F(PadInput, RemapTranslatesNonZeroPadMasksButNotTheKeyboard) {
  kxPadInput::SetMenuRemap([](int32_t pad, uint32_t mask) {
    g_remapCalls.emplace_back(pad, mask);
    return mask == kA ? kB : mask;
  });
  kxPadInput::SetBattleRemap([](int32_t, uint32_t) { return kStart; });
  g_remapCalls.clear();
  dev.Hold(2, kA, kA);
  dev.keys[0] = kKeyConfirm;
  kxPadInput in;
  in.Setup(2);
  in.SetSlot(1);
  in.mergeDirections = 0;
  Frame(in);
  EXPECT_EQ(in.GetSlotHeld(2), kB);
  EXPECT_EQ(in.GetSlotTriggered(2), kB);
  EXPECT_EQ(in.GetSlotHeld(1), kA);  // keyboard B, not remapped
  for (const auto& call : g_remapCalls) EXPECT_NE(call.second, 0u);
  EXPECT_FALSE(g_remapCalls.empty());

  in.useBattleConfig = 1;
  Frame(in);
  EXPECT_EQ(in.GetSlotHeld(2), kStart);
  EXPECT_EQ(in.lastStartPad, 2);
  in.remapEnabled = 0;
  Frame(in);
  EXPECT_EQ(in.GetSlotHeld(2), kA);
}

TEST_F(PadInput, LastStartAndBackPads) {
  kxPadInput in;
  in.ResetSlots();
  dev.Hold(4, kBack);
  Frame(in);
  EXPECT_EQ(in.lastBackPad, 4);
  EXPECT_EQ(in.lastBackFromKeyboard, 0);
  dev.Hold(4, kBack | kStart);  // START takes precedence
  dev.Hold(5, 0);
  Frame(in);
  EXPECT_EQ(in.lastStartPad, 4);
  EXPECT_EQ(in.lastBackPad, 4);
  in.lastBackPad = 0;
  Frame(in);
  EXPECT_EQ(in.lastBackPad, 0);
  in.SetLastStartPad(6);
  EXPECT_EQ(in.lastStartPad, 6);
  EXPECT_EQ(in.lastStartFromKeyboard, 0);
}

// The framework's hooks reach the system object once installed.
TEST_F(PadInput, FrameworkHooksComeFromTheSystemObject) {
  const kxEngineSystemHooks saved = kxGetEngineSystemHooks();
  kxInstallSystemObjectHooks();
  const kxEngineSystemHooks& h = kxGetEngineSystemHooks();
  ASSERT_NE(h.setFrameRate, nullptr);
  h.setFrameRate(7);
  EXPECT_EQ(h.getFrameRate(), 60);
  h.setFrameRate(20);
  EXPECT_EQ(sys->GetFrameRate(), 20);
  h.setInputOwner(5);
  EXPECT_EQ(sys->GetInputOwner(), 5);
  kxSetEngineSystemHooks(&saved);
  kxSetScreenInputHooks(nullptr);
}

// A player's pad reads as empty when the framework does not own the input
// or the player has no device.
TEST_F(PadInput, InputIsEmptyWithoutADeviceOrTheInput) {
  sys->ClearPlayerDevice(1);
  kxPadInput in;
  Frame(in);
  EXPECT_FALSE(kxPadIsInputEmpty(0));
  EXPECT_TRUE(kxPadIsInputEmpty(1)) << "no device";
  sys->SetInputOwner(7);
  EXPECT_TRUE(kxPadIsInputEmpty(0)) << "another owner";
  sys->confirmMask = kB;
  sys->cancelMask = kA;
  EXPECT_EQ(kxPadGetDecideButton(), kB);
  EXPECT_EQ(kxGetCancelButton(), kA) << "the older name";
}

}  // namespace

// Presses kept while a screen cannot act: each row is a run of frames, a
// frame's press (pressed on that frame alone), whether a hold was asked
// before its update, the triggered bits the menus read then, and whether
// the screen gave the frame's presses back after its update.
TEST_F(PadInput, HeldPressesComeOneAFrameInTheirOrderOnceTheHoldsEnd) {
  struct Step {
    uint32_t press;
    bool hold;
    uint32_t read;
    bool giveBack = false;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    uint32_t keep = ~0u, alsoKeep = 0;  // the holds' buttons (a second hold when alsoKeep is set)
  };
  const Case cases[] = {
      {"three ups three frames apart while a screen enters",
       {{kUp, true, 0},
        {0, true, 0},
        {0, true, 0},
        {kUp, true, 0},
        {0, true, 0},
        {0, true, 0},
        {kUp, true, 0},
        {0, true, 0},
        {0, false, kUp},
        {0, false, kUp},
        {0, false, kUp},
        {0, false, 0}}},
      {"a live press waits behind the kept ones", {{kUp, true, 0}, {kB, false, kUp}, {0, false, kB}, {0, false, 0}}},
      {"a frame's press and the next frame's keep their order",
       {{kUp, true, 0}, {kRight, true, 0}, {0, false, kUp}, {kLeft, false, kRight}, {0, false, kLeft}}},
      {"without a hold a press is read on its frame", {{kUp, false, kUp}, {0, false, 0}}},
      {"a hold between kept presses keeps the rest",
       {{kUp, true, 0}, {kB, true, 0}, {0, false, kUp}, {0, true, 0}, {0, false, kB}}},
      {"a hold for the moves lets a decide go",
       {{kB, true, 0}, {kUp, true, 0}, {0, false, kUp}, {0, false, 0}},
       kxPadInput::MergeDirectionPairs(kUp)},
      {"holds for one update keep the union of their buttons",
       {{kB, true, 0}, {0, false, kB}, {0, false, 0}},
       kxPadInput::MergeDirectionPairs(kUp),
       kB},
      {"a press given back comes on the next update, before a live one",
       {{kUp, false, 0, true}, {kRight, false, kUp}, {0, false, kRight}, {0, false, 0}}},
      {"a kept press given back comes again before the rest",
       {{kUp, true, 0}, {kRight, false, 0, true}, {0, false, kUp}, {0, false, kRight}, {0, false, 0}}},
      {"a give-back of the moves lets a decide go",
       {{kB, false, kB, true}, {0, false, 0}},
       kxPadInput::MergeDirectionPairs(kUp)},
  };
  for (const Case& c : cases) {
    kxPadInput in;
    in.ResetSlots();
    int frame = 0;
    for (const Step& step : c.steps) {
      dev.Hold(0, step.press, step.press);
      if (step.hold) in.HoldPresses(c.keep);
      if (step.hold && c.alsoKeep != 0) in.HoldPresses(c.alsoKeep);
      Frame(in);
      if (step.giveBack) in.GiveBackPresses(c.keep);
      const uint32_t read = kxPadInput::MergeDirectionPairs(step.read);
      EXPECT_EQ(in.GetTriggered(), read) << c.name << ", frame " << frame;
      // A kept press also moves the menus that step on repeats.
      if (step.read != step.press) {
        EXPECT_EQ(in.GetRepeat() & read, read) << c.name << ", frame " << frame;
      }
      ++frame;
    }
    EXPECT_EQ(in.GetHeldPressCount(), 0) << c.name;
  }
}

TEST_F(PadInput, AtMostTheNewestKeptPressesWait) {
  kxPadInput in;
  in.ResetSlots();
  // Twenty presses, up then right in turn, each followed by a frame without.
  for (int i = 0; i < 40; ++i) {
    const uint32_t press = i % 2 != 0 ? 0 : i % 4 == 0 ? kUp : kRight;
    dev.Hold(0, press, press);
    in.HoldPresses();
    Frame(in);
  }
  ASSERT_EQ(in.GetHeldPressCount(), kxPadInput::kHeldPresses);
  // The oldest four went: the fifth press (up) comes first.
  dev.Hold(0, 0, 0);
  Frame(in);
  EXPECT_EQ(in.GetTriggered(), kxPadInput::MergeDirectionPairs(kUp));
  Frame(in);
  EXPECT_EQ(in.GetTriggered(), kxPadInput::MergeDirectionPairs(kRight));
}

// A screen that reads each player's pad with a reader of its own takes the
// presses the menus' reader kept for it: each player's own, in their order,
// a frame where both players pressed split between them, and what the
// other player pressed left with the menus' reader.
TEST_F(PadInput, APlayersReaderTakesThatPlayersKeptPresses) {
  kxPadInput menus;
  menus.ResetSlots();
  struct Press {
    uint32_t pad0, pad1;
  };
  const Press presses[] = {{kUp, 0}, {0, kLeft}, {kRight, kUp}, {kB, 0}};
  for (const Press& p : presses) {
    dev.Hold(0, p.pad0, p.pad0);
    dev.Hold(1, p.pad1, p.pad1);
    menus.HoldPresses(~kB);
    Frame(menus);
    dev.Hold(0, 0, 0);
    dev.Hold(1, 0, 0);
    menus.HoldPresses(~kB);
    Frame(menus);
  }
  ASSERT_EQ(menus.GetHeldPressCount(), 3);
  kxPadInput first;
  first.UseOnlySlot(0);
  first.TakeKeptPresses(menus, 0, kxPadInput::MergeDirectionPairs(kUp | kRight | kLeft));
  EXPECT_EQ(first.GetHeldPressCount(), 2);
  EXPECT_EQ(menus.GetHeldPressCount(), 2);
  for (const uint32_t expected : {kUp, kRight, 0u}) {
    Frame(first);
    EXPECT_EQ(first.GetTriggered(), kxPadInput::MergeDirectionPairs(expected)) << "player 0's reader";
  }
  // The second player's presses stay with the menus' reader until its own
  // reader takes them (a reader of another slot takes nothing).
  kxPadInput third;
  third.UseOnlySlot(2);
  third.TakeKeptPresses(menus, 2);
  EXPECT_EQ(third.GetHeldPressCount(), 0);
  kxPadInput second;
  second.UseOnlySlot(1);
  second.TakeKeptPresses(menus, 1);
  EXPECT_EQ(menus.GetHeldPressCount(), 0);
  for (const uint32_t expected : {kLeft, kUp, 0u}) {
    Frame(second);
    EXPECT_EQ(second.GetTriggered(), kxPadInput::MergeDirectionPairs(expected)) << "player 1's reader";
  }
}
