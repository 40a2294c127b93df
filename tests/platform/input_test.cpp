#include "input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pi = platform::input;

namespace {

TEST(KeyTable, RowsAreUniqueAndRoundTrip) {
  EXPECT_EQ(pi::kKeyTableSize, 104u);
  std::set<uint32_t> usages, scanCodes;
  for (size_t i = 0; i < pi::kKeyTableSize; ++i) {
    const pi::KeyRow& row = pi::kKeyTable[i];
    EXPECT_TRUE(usages.insert(row.usage).second) << int(row.usage);
    EXPECT_TRUE(scanCodes.insert(row.scanCode).second) << row.scanCode;
    EXPECT_EQ(pi::UsageFromScanCode(pi::ScanCodeFromUsage(row.usage)), row.usage);
  }
}

TEST(KeyTable, Lookups) {
  struct Row {
    const char* name;
    uint32_t usage;
    uint16_t scanCode;
  };
  const Row rows[] = {
      {"a", 4, 0x1E},
      {"left ctrl", 224, 0x1D},
      {"right ctrl", 228, 0xE01D},
      {"keypad enter", 88, 0xE01C},
      {"caps lock", 57, 0},
      {"print screen", 70, 0},
      {"pause", 72, 0},
      {"usage 135", 135, 0},
      {"usage 0", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pi::ScanCodeFromUsage(row.usage), row.scanCode);
    if (row.scanCode) {
      EXPECT_EQ(pi::UsageFromScanCode(row.scanCode), row.usage);
    }
  }
  EXPECT_EQ(pi::UsageFromScanCode(0), 0u);
  EXPECT_EQ(pi::UsageFromScanCode(0x3A), 0u);  // Caps Lock's scan code is not in the table
  EXPECT_EQ(pi::VirtualKeyFromScanCode(0x1E), 0x41u);
  EXPECT_EQ(pi::VirtualKeyFromScanCode(0xE01D), 0xA3u);
}

// A keyboard's usages reach the scan codes of their keys, and back: the key
// left of Enter is 0x2B whichever usage reports it, the "ro" key 0x73.
TEST(KeyTable, UsagesAKeyboardReports) {
  struct Row {
    const char* name;
    uint32_t reported;
    uint16_t scanCode;
    uint32_t reportedBack;
  };
  const Row rows[] = {
      {"US backslash", 49, 0x2B, 49}, {"ISO hash", 50, 0x2B, 49}, {"Japanese ro", 135, 0x73, 135},
      {"yen", 137, 0x7D, 137},        {"letter a", 4, 0x1E, 4},   {"right ctrl", 228, 0xE01D, 228},
      {"caps lock", 57, 0, 0},        {"no usage", 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pi::ScanCodeFromDeviceUsage(row.reported), row.scanCode);
    if (row.scanCode) {
      EXPECT_EQ(pi::DeviceUsageFromScanCode(row.scanCode), row.reportedBack);
    }
  }
  EXPECT_EQ(pi::DeviceUsageFromScanCode(0x3A), 0u);
}

// SDL's virtual joystick stands in for a plugged-in controller.
// Key names: SDL names the key a scan code stands for (letters upper case,
// symbols as themselves); a scripted source replaces SDL until removed.
TEST(KeyNames, SdlAndScriptedSources) {
  struct Case {
    const char* name;
    uint32_t scanCode;
    std::u16string expected;
  };
  const Case cases[] = {{"letter A", 0x1E, u"A"},
                        {"digit 1", 0x02, u"1"},
                        {"minus", 0x0C, u"-"},
                        {"the key left of Enter", 0x2B, u"\\"},
                        {"Japanese ro, which SDL's US layout does not name", 0x73, u""},
                        {"a scan code without a key", 0x7F, u""}};
  for (const Case& c : cases) EXPECT_EQ(pi::KeyNameFromScanCode(c.scanCode), c.expected) << c.name;

  pi::ScriptedKeyNames names;
  names.names[0x1E] = u"ß";
  pi::SetKeyNameSource(&names);
  EXPECT_EQ(pi::KeyNameFromScanCode(0x1E), u"ß");
  EXPECT_EQ(pi::KeyNameFromScanCode(0x02), u"");
  pi::SetKeyNameSource(nullptr);
  EXPECT_EQ(pi::KeyNameFromScanCode(0x1E), u"A");
}

TEST(SdlPads, VirtualControllerIsServedAsUserZero) {
  pi::SetPadBackend(nullptr);
  pi::PadBackend& backend = pi::GetPadBackend();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 1);
  if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr);
  backend.Update();
  pi::ControllerState state;
  ASSERT_TRUE(backend.GetControllerState(0, &state));
  EXPECT_FALSE(backend.GetControllerState(1, &state));

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  backend.Update();
  ASSERT_TRUE(backend.GetControllerState(0, &state));
  EXPECT_EQ(state.buttons, pi::kControllerA);
  EXPECT_EQ(state.leftY, 32767);

  std::vector<uint32_t> ids;
  EXPECT_TRUE(backend.QueryControllerIds(&ids));
  std::vector<pi::JoystickInfo> joysticks;
  backend.EnumerateJoysticks(&joysticks);
  ASSERT_FALSE(joysticks.empty());
  EXPECT_NE(std::find(ids.begin(), ids.end(), uint32_t(joysticks.back().product) << 16 | joysticks.back().vendor),
            ids.end());

  // A press that is over before the read (SDL's button events) is handed
  // over once; another controller's press is not this one's.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  backend.Update();
  ASSERT_TRUE(backend.GetControllerState(0, &state));
  for (const SDL_JoystickID which : {SDL_JoystickInstanceID(joystick), SDL_JoystickID(-7)}) {
    for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.cbutton.which = which;
      e.cbutton.button = which == SDL_JoystickID(-7) ? SDL_CONTROLLER_BUTTON_X : SDL_CONTROLLER_BUTTON_B;
      SDL_PushEvent(&e);
    }
  }
  backend.Update();
  ASSERT_TRUE(backend.GetControllerState(0, &state));
  EXPECT_EQ(state.buttons, 0u);
  EXPECT_EQ(state.pressed, pi::kControllerB);
  ASSERT_TRUE(backend.GetControllerState(0, &state));
  EXPECT_EQ(state.pressed, 0u);
  SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  backend.Update();
  EXPECT_FALSE(backend.GetControllerState(0, &state));
}

}  // namespace
