// The key caps of the key-help bars under the default key assignment, on a
// US and on a Japanese keyboard: every button a bar can offer is bound to a
// key the keyboard has (the key a player presses reaches the game as the
// bound key), and the cap drawn is the one printed on that key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/kxkeyconfigdefaults.h"
#include "icontablebuilder.h"
#include "input/input.h"
#include "input/rxkeyboard.h"
#include "kxkeyicon.h"
#include "kxpadinput.h"
#include "scriptedinputdevices.h"
#include "sys/kxconfigini.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kRightFace = 0x2000, kBottomFace = 0x4000;
// The words of the bars' preset entries.
const char* const kBarWords[] = {"Confirm", "Cancel", "Back", "Next", "Skip", "OK", "Close", "Select"};

// One key of a keyboard: the usage the keyboard reports for it and, for a
// key whose cap the layout names (punctuation), the label printed on it and
// the icon of that label.
struct PhysicalKey {
  uint32_t reported;
  const char16_t* label;
  int32_t icon;
};

// The keys every full-size board has that the layout does not name: letters,
// digits, Enter to Space, the function, navigation and arrow keys, the
// keypad and the modifiers.
std::vector<PhysicalKey> CommonKeys() {
  std::vector<PhysicalKey> keys;
  for (uint32_t usage = 4; usage <= 44; ++usage) keys.push_back({usage, nullptr, 0});
  for (uint32_t usage = 57; usage <= 99; ++usage) keys.push_back({usage, nullptr, 0});
  for (uint32_t usage = 224; usage <= 231; ++usage) keys.push_back({usage, nullptr, 0});
  keys.push_back({101, nullptr, 0});
  return keys;
}

std::vector<PhysicalKey> UsKeyboard() {
  std::vector<PhysicalKey> keys = CommonKeys();
  const PhysicalKey named[] = {
      {45, u"-", 102}, {46, u"=", 114}, {47, u"[", 106}, {48, u"]", 109}, {49, u"\\", 113}, {51, u";", 107},
      {52, u"'", 115}, {53, u"`", 0},   {54, u",", 110}, {55, u".", 111}, {56, u"/", 112},
  };
  keys.insert(keys.end(), std::begin(named), std::end(named));
  return keys;
}

// A Japanese 109-key board: the key left of Enter is "]", "ro" and yen sit
// beside the right Shift and Backspace, and Henkan, Muhenkan and Kana by the
// space bar.
std::vector<PhysicalKey> JapaneseKeyboard() {
  std::vector<PhysicalKey> keys = CommonKeys();
  const PhysicalKey named[] = {
      {45, u"-", 102},  {46, u"^", 103},   {47, u"@", 105},   {48, u"[", 106},   {49, u"]", 109},   {51, u";", 107},
      {52, u":", 108},  {54, u",", 110},   {55, u".", 111},   {56, u"/", 112},   {135, u"\\", 113}, {137, u"\\", 104},
      {53, nullptr, 0}, {136, nullptr, 0}, {138, nullptr, 0}, {139, nullptr, 0},
  };
  keys.insert(keys.end(), std::begin(named), std::end(named));
  return keys;
}

// The key the game sees when the key is pressed: the platform's scan code of
// the reported usage, then the engine's usage of that scan code.
uint32_t GameKeyOf(uint32_t reported) {
  return rxKeyUsageFromScanCode(platform::input::ScanCodeFromDeviceUsage(reported));
}

class DefaultKeyCaps : public ::testing::Test {
 protected:
  void SetUp() override {
    sys = zokxSystem::Create();
    sys->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) sys->SetPlayerDevice(p, p);
    sys->SetInputOwner(kxPadInput::kInputOwner);
    // The bars read the binding store the defaults are written into.
    kxKeyIconHooks hooks;
    hooks.keyBindings = [](int32_t profile, int32_t set) -> const int32_t* {
      return GetKeyboardBindings(profile, set);
    };
    kxSetKeyIconHooks(hooks);
    kxKeyConfig::ResetToDefault(0);
  }
  void TearDown() override {
    platform::input::SetKeyNameSource(nullptr);
    kxSetKeyIconHooks(kxKeyIconHooks());
    zokxSystem::Destroy();
  }

  // Checks every cap of both players' menu and battle keys on a keyboard
  // whose names come from the current name source.
  void CheckCaps(const std::vector<PhysicalKey>& keyboard) {
    std::map<uint32_t, const PhysicalKey*> byGameKey;
    for (const PhysicalKey& key : keyboard) {
      const uint32_t game = GameKeyOf(key.reported);
      if (game != 0 && byGameKey.count(game) == 0) byGameKey[game] = &key;
    }
    kxPadInput reader;
    for (int32_t group = 0; group < 2; ++group) {
      for (int32_t player = 0; player < 2; ++player) {
        const int32_t profile = group + 2 * player;
        for (int32_t set = 0; set < 2; ++set) {
          const int32_t* bindings = GetKeyboardBindings(profile, set);
          ASSERT_NE(bindings, nullptr);
          for (int32_t slot = 0; slot < kKeyBindingButtons; ++slot) {
            if (bindings[slot] == 0) continue;
            EXPECT_EQ(byGameKey.count(static_cast<uint32_t>(bindings[slot])), 1u)
                << "profile " << profile << " set " << set << " " << GetKeyBindingButtonName(slot) << ": key "
                << bindings[slot] << " is on no key of this keyboard";
          }
        }
        // The bar's keys: the buttons 0-19 and decide and cancel.
        for (int32_t kind = 0; kind <= 30; ++kind) {
          if (kind > 19 && kind < 29) continue;
          const int32_t index = kxButtonBindingIndex(kxResolveButtonKind(kind));
          if (index < 0) continue;
          const int32_t* first = GetKeyboardBindings(profile, 0);
          const int32_t* second = GetKeyboardBindings(profile, 1);
          const int32_t key = first[index] != 0 ? first[index] : second[index];
          if (key == 0) continue;
          SCOPED_TRACE(testing::Message()
                       << "group " << group << " player " << player << " kind " << kind << " key " << key);
          const int32_t icon = reader.GetKeyIconNumber(kind, 0, group, player, -1, 1, 2, nullptr);
          EXPECT_NE(icon, 0) << "no cap";
          const std::string cap = testsupport::KeyCapName(icon);
          EXPECT_FALSE(cap.empty()) << "the cap has no lettering";
          EXPECT_EQ(std::count(std::begin(kBarWords), std::end(kBarWords), cap), 0) << "the cap reads " << cap;
          const auto found = byGameKey.find(static_cast<uint32_t>(key));
          if (found == byGameKey.end()) continue;  // reported above
          if (found->second->label != nullptr) {
            EXPECT_EQ(icon, found->second->icon) << "the cap is not the key's label";
          }
        }
      }
    }
  }

  testsupport::ScriptedInputDevices dev;
  zokxSystem* sys = nullptr;
};

// The names of a US board are SDL's own (its layout before a window has
// read the system's); both button layouts choose decide and cancel.
TEST_F(DefaultKeyCaps, UsKeyboard) {
  platform::input::SetKeyNameSource(nullptr);
  for (const uint32_t confirm : {kBottomFace, kRightFace}) {
    SCOPED_TRACE(confirm == kBottomFace ? "western buttons" : "Japanese buttons");
    sys->confirmMask = confirm;
    sys->cancelMask = confirm == kBottomFace ? kRightFace : kBottomFace;
    CheckCaps(UsKeyboard());
  }
}

TEST_F(DefaultKeyCaps, JapaneseKeyboard) {
  platform::input::ScriptedKeyNames names;
  for (const PhysicalKey& key : JapaneseKeyboard())
    if (key.label != nullptr) names.names[platform::input::ScanCodeFromDeviceUsage(key.reported)] = key.label;
  platform::input::SetKeyNameSource(&names);
  for (const uint32_t confirm : {kBottomFace, kRightFace}) {
    SCOPED_TRACE(confirm == kBottomFace ? "western buttons" : "Japanese buttons");
    sys->confirmMask = confirm;
    sys->cancelMask = confirm == kBottomFace ? kRightFace : kBottomFace;
    CheckCaps(JapaneseKeyboard());
  }
  platform::input::SetKeyNameSource(nullptr);
}

}  // namespace
