// Key icon numbers: pad buttons by pad type and key configuration, keyboard
// keys by virtual-key code and by the layout's key name, and the inputs
// that name no icon. Players 0-7 sit on scripted pads 0-7 whose pad types
// the test sets; key names come from a scripted source.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "input/input.h"
#include "kxkeyicon.h"
#include "kxpadinput.h"
#include "scriptedinputdevices.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kRightFace = 0x2000, kBottomFace = 0x4000;
// HID usages of a few keys, with their scan codes where they matter.
constexpr int32_t kKeyA = 4, kKey1 = 30, kKey0 = 39, kKeyMinus = 45, kKeyBracket = 47, kKeyBackslash = 50,
                  kKeyYen = 137;

// The game side of the lookup, scripted: one assignment per
// key-configuration action, the bindings of profiles 0-3 and both sets.
struct GameSide {
  int32_t assignment[12] = {-1, 0, 1, 2, 3, 4, -1, 6, 7, 8, 5, 9};  // the default
  int32_t bindings[4][2][24] = {};
  bool online = false;
};
GameSide* g_game = nullptr;

class KeyIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    sys = zokxSystem::Create();
    sys->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) sys->SetPlayerDevice(p, p);
    sys->SetInputOwner(kxPadInput::kInputOwner);
    sys->confirmMask = kRightFace;
    sys->cancelMask = kBottomFace;
    for (int p = 0; p < 8; ++p) SetPadType(p, 1);
    g_game = &game;
    kxKeyIconHooks hooks;
    hooks.isOnlineDuel = [] { return g_game->online; };
    hooks.configuredSlot = [](int32_t, int32_t action) {
      return action >= 0 && action < 12 ? g_game->assignment[action] : -1;
    };
    hooks.keyBindings = [](int32_t profile, int32_t set) -> const int32_t* {
      return profile >= 0 && profile < 4 && set >= 0 && set < 2 ? g_game->bindings[profile][set] : nullptr;
    };
    kxSetKeyIconHooks(hooks);
    platform::input::SetKeyNameSource(&names);
  }
  void TearDown() override {
    platform::input::SetKeyNameSource(nullptr);
    kxSetKeyIconHooks(kxKeyIconHooks());
    g_game = nullptr;
    zokxSystem::Destroy();
  }
  // The pad type the engine reads from the player's pad.
  void SetPadType(int player, uint32_t type) {
    dev.pads[player].capability = type << 24;
    dev.connected[player] = true;
    sys->MarkInputChanged();
    sys->UpdateInput();
  }
  // A keyboard icon of button 0 bound to `key` in the given binding array.
  int32_t KeyboardIcon(int32_t key) {
    int32_t table[24] = {};
    table[kxButtonBindingIndex(0)] = key;
    return reader.GetKeyIconNumber(0, 0, 0, 0, 0, 0, 2, table);
  }

  testsupport::ScriptedInputDevices dev;
  platform::input::ScriptedKeyNames names;
  zokxSystem* sys = nullptr;
  GameSide game;
  kxPadInput reader;
};

TEST_F(KeyIcon, PadButtonsByPadTypeAndConfirmMask) {
  struct Case {
    const char* name;
    int32_t button, variant, player, remap, padType;
    uint32_t confirm;
    int32_t icon;
  };
  const Case cases[] = {
      {"decide is the right face button", 29, 0, 0, 0, 1, kRightFace, 145},
      {"decide is the bottom face button", 29, 0, 0, 0, 1, kBottomFace, 146},
      {"cancel under the right face decide", 30, 0, 0, 0, 1, kRightFace, 146},
      {"right on a type-2 pad", 10, 0, 0, 0, 2, kRightFace, 177},
      {"left on a type-2 pad", 12, 0, 0, 0, 2, kRightFace, 175},
      {"select on a type-5 pad", 19, 0, 0, 0, 5, kRightFace, 224},
      {"type 3 and 4 share a block", 4, 0, 1, 0, 4, kRightFace, 189},
      {"an unknown pad type", 0, 0, 0, 0, 9, kRightFace, 225},
      {"the second name of a face button", 2, 1, 0, 1, 1, kRightFace, 147},
      {"R3 is not reconfigurable", 8, 0, 0, 1, 1, kRightFace, 153},
  };
  for (const Case& c : cases) {
    sys->confirmMask = c.confirm;
    SetPadType(c.player, static_cast<uint32_t>(c.padType));
    EXPECT_EQ(reader.GetKeyIconNumber(c.button, c.variant, 0, c.player, 0, c.remap, 1, nullptr), c.icon) << c.name;
  }
}

TEST_F(KeyIcon, KeyConfigurationMovesPadIcons) {
  // The default assignment shows every face button as itself.
  for (int32_t button = 0; button < 4; ++button)
    EXPECT_EQ(reader.GetKeyIconNumber(button, 0, 0, 0, 0, 1, 1, nullptr), 145 + button) << button;
  // Swapping the slots of actions 3 (button 0) and 4 (button 1) swaps their icons.
  std::swap(game.assignment[3], game.assignment[4]);
  EXPECT_EQ(reader.GetKeyIconNumber(0, 0, 0, 0, 0, 1, 1, nullptr), 146);
  EXPECT_EQ(reader.GetKeyIconNumber(1, 0, 0, 0, 0, 1, 1, nullptr), 145);
  // Without remap the configuration is not asked.
  EXPECT_EQ(reader.GetKeyIconNumber(0, 0, 0, 0, 0, 0, 1, nullptr), 145);
  // An action without an assigned button has no icon.
  game.assignment[3] = -1;
  EXPECT_EQ(reader.GetKeyIconNumber(0, 0, 0, 0, 0, 1, 1, nullptr), 0);
}

TEST_F(KeyIcon, KeyboardKeysByVirtualKeyAndByName) {
  names.names[platform::input::ScanCodeFromUsage(kKeyMinus)] = u"ß";
  names.names[platform::input::ScanCodeFromUsage(kKeyBracket)] = u"ACCENT CIRCONFLEXE";
  names.names[platform::input::ScanCodeFromUsage(kKeyBackslash)] = u"\\";
  names.names[platform::input::ScanCodeFromUsage(kKeyYen)] = u"\\";
  ASSERT_EQ(platform::input::ScanCodeFromUsage(kKeyYen), 125u);
  struct Case {
    const char* name;
    int32_t key, icon;
  };
  const Case cases[] = {
      {"A", kKeyA, 76},
      {"1", kKey1, 3},
      {"9", kKey1 + 8, 11},
      {"0", kKey0, 2},
      {"German sharp s", kKeyMinus, 123},
      {"French circumflex", kKeyBracket, 103},
      {"backslash", kKeyBackslash, 113},
      {"yen key named backslash", kKeyYen, 104},
      {"a layout key without a listed name", 51, 0},
      {"no key", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyboardIcon(c.key), c.icon) << c.name;
}

TEST_F(KeyIcon, KeyboardProfilesAndSets) {
  const int32_t index = kxButtonBindingIndex(0);
  game.bindings[0][0][index] = kKeyA;
  game.bindings[1][0][index] = kKeyA + 1;  // B
  game.bindings[2][1][index] = kKeyA + 2;  // C, second set only
  game.bindings[3][0][index] = kKeyA + 3;  // D
  struct Case {
    const char* name;
    int32_t side, player, bindingSet;
    bool online;
    int32_t icon;
  };
  const Case cases[] = {
      {"side 0, player 0: profile 0", 0, 0, 0, false, 76},
      {"side 1, player 0: profile 1", 1, 0, 0, false, 77},
      {"side 1, player 1: profile 3", 1, 1, 0, false, 79},
      {"side 0, player 1, empty first set falls back", 0, 1, -1, false, 78},
      {"side 0, player 1, first set only", 0, 1, 0, false, 0},
      {"side 0, player 1, second set", 0, 1, 1, false, 78},
      {"online, side 0: the first profile", 0, 1, 0, true, 76},
      {"online, side 1 keeps the player's", 1, 1, 0, true, 79},
      {"side above 1: profile 0", 2, 0, 0, false, 76},
      {"side below 0: no binding array", -1, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    game.online = c.online;
    EXPECT_EQ(reader.GetKeyIconNumber(0, 0, c.side, c.player, c.bindingSet, 0, 2, nullptr), c.icon) << c.name;
  }
}

// The decide and cancel keys shown are those of the face buttons the layout
// makes decide and cancel: Backspace decides in the Japanese layout.
TEST_F(KeyIcon, DecideAndCancelKeysFollowTheLayout) {
  constexpr int32_t kKeyEnter = 40, kKeyBackspace = 42;
  int32_t table[24] = {};
  table[kxButtonBindingIndex(1)] = kKeyEnter;      // the bottom face button's key
  table[kxButtonBindingIndex(0)] = kKeyBackspace;  // the right face button's key
  struct Case {
    const char* name;
    uint32_t confirm;
    int32_t button, icon;
  };
  const Case cases[] = {
      {"decide in the western layout: Enter", kBottomFace, 29, 13},
      {"cancel in the western layout: Backspace", kBottomFace, 30, 46},
      {"decide in the Japanese layout: Backspace", kRightFace, 29, 46},
      {"cancel in the Japanese layout: Enter", kRightFace, 30, 13},
  };
  for (const Case& c : cases) {
    sys->confirmMask = c.confirm;
    EXPECT_EQ(reader.GetKeyIconNumber(c.button, 0, 1, 0, 0, 0, 2, table), c.icon) << c.name;
  }
}

TEST_F(KeyIcon, InputsWithoutAnIconGiveZero) {
  int32_t table[24];
  for (int32_t& key : table) key = kKeyA;
  struct Case {
    const char* name;
    int32_t button, player, device;
    int32_t icon;
  };
  const Case cases[] = {
      {"pad button 28 (past the offset table)", 28, 0, 1, 0},
      {"pad button 31", 31, 0, 1, 0},
      {"pad button 40", 40, 0, 1, 0},
      {"pad button -1", -1, 0, 1, 0},
      {"keyboard button 14 has no key", 14, 0, 2, 0},
      {"keyboard button 15", 15, 0, 2, 0},
      {"keyboard button 28", 28, 0, 2, 0},
      {"keyboard button 40", 40, 0, 2, 0},
      {"player 2 asked for the keyboard gets the pad", 0, 2, 2, 145},
      {"player 3 likewise", 1, 3, 2, 146},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reader.GetKeyIconNumber(c.button, 0, 0, c.player, 0, 0, c.device, table), c.icon) << c.name;
  EXPECT_EQ(GetFallbackKeyIconNumber(), 75);
}

TEST_F(KeyIcon, DeviceDecidedByTheLastInputAndThroughTheUiManager) {
  int32_t table[24] = {};
  table[kxButtonBindingIndex(0)] = kKeyA;
  // A fresh reader has seen no pad input: with a keyboard, player 0 is a
  // keyboard player; a player without a slot is too.
  EXPECT_TRUE(reader.IsKeyboardPlayer(0));
  EXPECT_TRUE(reader.IsKeyboardPlayer(9));
  EXPECT_EQ(reader.GetKeyIconNumber(0, 0, 0, 0, 0, 0, 0, table), 76);
  // Pad input on slot 0 makes player 0 a pad player.
  reader.ResetSlots();
  dev.Hold(0, kRightFace, kRightFace);
  sys->MarkInputChanged();
  sys->UpdateInput();
  reader.Update();
  EXPECT_FALSE(reader.IsKeyboardPlayer(0));
  EXPECT_EQ(reader.GetKeyIconNumber(0, 0, 0, -1, 0, 0, 0, table), 145);  // -1: the last active pad, 0
  // Without a keyboard nobody is a keyboard player.
  dev.keyboardConnected = false;
  sys->MarkInputChanged();
  sys->UpdateInput();
  EXPECT_FALSE(kxPadInput().IsKeyboardPlayer(0));

  kxUiManager manager;
  EXPECT_EQ(manager.GetKeyIconNumber(0, 0, 0, 0, 0, 0, 1, nullptr), 0);  // no pad input yet
  manager.Init();
  EXPECT_EQ(manager.GetKeyIconNumber(0, 0, 0, 0, 0, 0, 1, nullptr), 145);
  manager.Terminate();
}

// The icon part names of the two common button layouts, by kind and form,
// under both confirm buttons; null stands for "no icon".
TEST_F(KeyIcon, ButtonIconNamesByKindFormAndConfirmButton) {
  struct Case {
    const char* name;
    uint32_t confirm;
    int32_t kind, form;
    const char* cmn;
    const char* xcmn;
  };
  const Case cases[] = {
      {"confirm on the right face", kRightFace, 29, 0, "cmn_button_01", "xcmn_button_a00"},
      {"confirm on the bottom face", kBottomFace, 29, 0, "cmn_button_02", "xcmn_button_b00"},
      {"cancel on the bottom face", kRightFace, 30, 0, "cmn_button_02", "xcmn_button_b00"},
      {"cancel on the right face", kBottomFace, 30, 0, "cmn_button_01", "xcmn_button_a00"},
      {"confirm pressed", kBottomFace, 29, 1, "cmn_button_02", "xcmn_push_b"},
      {"top face pressed", kRightFace, 2, 1, "cmn_button_03", "xcmn_push_c"},
      {"top face, form 2 is the plain icon", kRightFace, 2, 2, "cmn_button_03", "xcmn_button_c00"},
      {"R1 pressed keeps its icon", kRightFace, 4, 1, "cmn_button_r1", "xcmn_button_r1"},
      {"R3 has no xcmn icon", kRightFace, 8, 0, "cmn_button_r3", nullptr},
      {"left", kRightFace, 10, 0, "cmn_button_cross_07", "xcmn_key_left"},
      {"stick up", kRightFace, 16, 0, "cmn_button_l3up", nullptr},
      {"released left face", kRightFace, 27, 0, "cmn_button_04", "xcmn_release_d"},
      {"kind 28", kRightFace, 28, 0, nullptr, nullptr},
      {"kind 31", kRightFace, 31, 1, nullptr, nullptr},
      {"kind -1", kRightFace, -1, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sys->confirmMask = c.confirm;
    sys->cancelMask = c.confirm == kRightFace ? kBottomFace : kRightFace;
    const char* cmn = kxGetButtonIconEntry(c.kind, c.form);
    const char* xcmn = kxGetButtonIconName(c.kind, c.form);
    EXPECT_EQ(std::string(cmn != nullptr ? cmn : "(none)"), std::string(c.cmn != nullptr ? c.cmn : "(none)"));
    EXPECT_EQ(std::string(xcmn != nullptr ? xcmn : "(none)"), std::string(c.xcmn != nullptr ? c.xcmn : "(none)"));
  }
}

// Bits and kinds both ways: the stick directions have a kind but no bit to
// press, 14 and 15 neither, and confirm/cancel answer the system's masks.
TEST_F(KeyIcon, ButtonKindsAndPadBits) {
  struct Case {
    const char* name;
    uint32_t bit;
    int32_t kind;          // kxButtonKindFromBit(bit)
    const char* cmnForm1;  // kxGetButtonIconEntryByBit(bit, 1)
  };
  const Case cases[] = {
      {"right face", 0x2000, 0, "cmn_button_01"},
      {"left face", 0x8000, 3, "cmn_button_04"},
      {"down", 0x10, 13, "cmn_button_cross_06"},
      {"stick up", 0x100000, 16, "cmn_button_l3up"},
      {"stick down", 0x200000, 17, "cmn_button_l3down"},
      {"select", 0x1, 19, "cmn_button_select"},
      {"no bit", 0, -1, nullptr},
      {"two bits", 0x2000 | 0x4000, -1, nullptr},
      {"unknown bit", 0x10000, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kxButtonKindFromBit(c.bit), c.kind);
    const char* entry = kxGetButtonIconEntryByBit(c.bit, 1);
    EXPECT_EQ(std::string(entry != nullptr ? entry : "(none)"),
              std::string(c.cmnForm1 != nullptr ? c.cmnForm1 : "(none)"));
  }
  sys->confirmMask = kBottomFace;
  sys->cancelMask = kRightFace;
  const struct {
    int32_t kind;
    uint32_t bit;
  } bits[] = {{0, 0x2000}, {13, 0x10}, {14, 0},           {16, 0},          {17, 0}, {18, 0x8},
              {19, 0x1},   {20, 0},    {29, kBottomFace}, {30, kRightFace}, {31, 0}, {-1, 0}};
  for (const auto& b : bits) EXPECT_EQ(kxButtonBitFromKind(b.kind), b.bit) << "kind " << b.kind;
  EXPECT_EQ(kxResolveButtonKind(29), 1);
  EXPECT_EQ(kxResolveButtonKind(30), 0);
  EXPECT_EQ(kxResolveButtonKind(7), 7);
}

}  // namespace
