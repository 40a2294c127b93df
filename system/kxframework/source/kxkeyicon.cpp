#include "kxkeyicon.h"

#include <array>
#include <string>

#include "input/input.h"
#include "input/rxkeyboard.h"
#include "kxpadinput.h"
#include "network/kxbuttonsetting.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

kxKeyIconHooks g_hooks;

constexpr int32_t kButtons = 32;
constexpr int32_t kPadOffsetRows = 28;
constexpr uint32_t kRightFace = 0x2000;

// One row per button kind 0-27: the pad word bit the kind stands for (the
// stick directions 16 and 17 carry the bits of the pad word's stick flags,
// which no button press gives), the icon part of the "cmn" layout and the
// one of the "xcmn" layout (null: that layout has none).
struct ButtonKindRow {
  uint32_t bit;
  const char* cmn;
  const char* xcmn;
};
constexpr int32_t kIconKinds = 28;
constexpr ButtonKindRow kButtonKinds[kIconKinds] = {
    {0x2000, "cmn_button_01", "xcmn_button_a00"},
    {0x4000, "cmn_button_02", "xcmn_button_b00"},
    {0x1000, "cmn_button_03", "xcmn_button_c00"},
    {0x8000, "cmn_button_04", "xcmn_button_d00"},
    {0x800, "cmn_button_r1", "xcmn_button_r1"},
    {0x400, "cmn_button_l1", "xcmn_button_l1"},
    {0x200, "cmn_button_r2", "xcmn_button_r2"},
    {0x100, "cmn_button_l2", "xcmn_button_l2"},
    {0x4, "cmn_button_r3", nullptr},
    {0x2, "cmn_button_l3", nullptr},
    {0x20, "cmn_button_cross_07", "xcmn_key_left"},
    {0x40, "cmn_button_cross_04", "xcmn_key_up"},
    {0x80, "cmn_button_cross_05", "xcmn_key_right"},
    {0x10, "cmn_button_cross_06", "xcmn_key_down"},
    {0, "cmn_button_cross_02", nullptr},
    {0, "cmn_button_cross_01", nullptr},
    {0x100000, "cmn_button_l3up", nullptr},
    {0x200000, "cmn_button_l3down", nullptr},
    {0x8, "cmn_button_start", nullptr},
    {0x1, "cmn_button_select", nullptr},
    {0, "cmn_button_01", "xcmn_push_a"},
    {0, "cmn_button_02", "xcmn_push_b"},
    {0, "cmn_button_03", "xcmn_push_c"},
    {0, "cmn_button_04", "xcmn_push_d"},
    {0, "cmn_button_01", "xcmn_release_a"},
    {0, "cmn_button_02", "xcmn_release_b"},
    {0, "cmn_button_03", "xcmn_release_c"},
    {0, "cmn_button_04", "xcmn_release_d"},
};
constexpr int32_t kStickUpKind = 16, kStickDownKind = 17;

// The row of a kind after the confirm/cancel kinds are resolved and the form
// applied; null for a kind without icons.
const ButtonKindRow* IconRow(int32_t kind, int32_t form) {
  const int32_t k = kxButtonVariant(kxResolveButtonKind(kind), form);
  return k >= 0 && k < kIconKinds ? &kButtonKinds[k] : nullptr;
}

// Index into a 24-key binding array; -1: the button has no key.
constexpr int32_t kBindingIndex[kButtons] = {9,  7,  6, 8, 13, 10, 14, 11, 15, 12, 5, 3, 4,  2, -1, -1,
                                             16, 17, 1, 0, 9,  7,  6,  8,  9,  7,  6, 8, -1, 7, 9,  0};
// Key-configuration action per button (0: not reconfigurable).
constexpr int32_t kConfigAction[kButtons] = {3, 4, 2,  1, 5, 7, 10, 8, 0, 0, 0, 0, 0, 0, 0, 0,
                                             0, 0, 11, 9, 3, 4, 2,  1, 3, 4, 2, 1, 0, 4, 3, 0};
// Place of a button in its pad's icon block.
constexpr int32_t kPadOffset[kPadOffsetRows] = {0,  1,  2,  3,  4,  5,  6, 7, 8, 9, 12, 13, 10, 11,
                                                14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 0,  1,  2,  3};
// The button a key-configuration answer stands for.
constexpr int32_t kSlotButton[12] = {3, 2, 0, 1, 4, 6, 5, 7, 19, 18, 0, 0};

bool ValidButton(int32_t button) { return button >= 0 && button < kButtons; }

// Icons by virtual-key code, below the layout-dependent codes (186 on).
constexpr uint32_t kNamedKeysFrom = 186;
const std::array<uint16_t, kNamedKeysFrom>& VirtualKeyIcons() {
  static const std::array<uint16_t, kNamedKeysFrom> table = [] {
    std::array<uint16_t, kNamedKeysFrom> t{};
    auto range = [&t](uint32_t first, uint32_t last, uint16_t icon) {
      for (uint32_t vk = first; vk <= last; ++vk) t[vk] = static_cast<uint16_t>(icon + (vk - first));
    };
    range(1, 2, 142);
    range(4, 4, 144);
    range(8, 8, 46);
    range(9, 9, 26);
    range(13, 13, 13);
    range(19, 19, 45);
    range(20, 20, 35);
    range(21, 21, 41);
    range(25, 25, 31);
    range(27, 27, 1);
    range(28, 28, 42);
    range(29, 29, 39);
    range(32, 32, 12);
    range(33, 33, 49);
    range(34, 34, 52);
    range(35, 35, 51);
    range(36, 36, 48);
    range(37, 37, 54);
    range(38, 38, 53);
    range(39, 40, 55);
    range(44, 44, 43);
    range(45, 45, 47);
    range(46, 46, 50);
    range(48, 57, 2);
    range(65, 90, 76);
    range(91, 91, 38);
    range(92, 92, 38);
    range(93, 93, 40);
    range(96, 105, 58);
    range(106, 106, 69);
    range(107, 107, 71);
    range(108, 108, 74);
    range(109, 109, 70);
    range(110, 110, 72);
    range(111, 111, 68);
    range(112, 123, 14);
    range(144, 144, 57);
    range(145, 145, 44);
    range(160, 161, 36);
    range(162, 165, 27);
    return t;
  }();
  return table;
}

// Icons of the layout-dependent keys by the name the layout gives them.
struct NamedKey {
  uint32_t hash;
  uint16_t icon;
};
constexpr struct {
  const char16_t* name;
  uint16_t icon;
} kKeyNames[] = {
    {u"-", 102},  {u"^", 103},    {u"@", 105},     {u"[", 106}, {u";", 107},
    {u":", 108},  {u"]", 109},    {u",", 110},     {u".", 111}, {u"/", 112},
    {u"\\", 113}, {u"=", 114},    {u"'", 115},     {u")", 118}, {u"ACCENT CIRCONFLEXE", 103},
    {u"$", 119},  {u"M", 88},     {u"ù", 120},     {u"*", 121}, {u"!", 122},
    {u"ß", 123},  {u"AKUT", 124}, {u"ü", 125},     {u"+", 126}, {u"ö", 127},
    {u"ä", 128},  {u"#", 116},    {u"ì", 129},     {u"è", 130}, {u"ò", 131},
    {u"à", 132},  {u"¡", 133},    {u"GRAVE", 117}, {u"ñ", 134}, {u"AGUDO", 124},
    {u"ç", 135},
};
constexpr size_t kKeyNameCount = sizeof kKeyNames / sizeof kKeyNames[0];
static_assert(kKeyNameCount == 36, "36 named keys");

const std::array<NamedKey, kKeyNameCount>& NamedKeyIcons() {
  static const std::array<NamedKey, kKeyNameCount> table = [] {
    std::array<NamedKey, kKeyNameCount> t{};
    for (size_t i = 0; i < kKeyNameCount; ++i) t[i] = {NameCrc32WideString(kKeyNames[i].name), kKeyNames[i].icon};
    return t;
  }();
  return table;
}

// The scan code of the Japanese yen key, whose layout names it "\".
constexpr uint32_t kYenScanCode = 125;

// The direction buttons, their two pairs and the caps of the arrow keys.
constexpr int32_t kRightButton = 10, kDownButton = 11, kLeftButton = 12, kUpButton = 13;
constexpr int32_t kLeftRightPair = 14, kDownUpPair = 15;
constexpr int32_t kUpArrowCap = 53, kLeftArrowCap = 54, kRightArrowCap = 55, kDownArrowCap = 56;

}  // namespace

void kxSetKeyIconHooks(const kxKeyIconHooks& hooks) { g_hooks = hooks; }
const kxKeyIconHooks& kxGetKeyIconHooks() { return g_hooks; }

uint32_t kxButtonBitFromKind(int32_t kind) {
  if (kind == 29) return kxGetDecideButton();
  if (kind == 30) return kxGetCancelButton();
  if (kind < 0 || kind >= kIconKinds || kind == kStickUpKind || kind == kStickDownKind) return 0;
  return kButtonKinds[kind].bit;
}

int32_t kxResolveButtonKind(int32_t kind) {
  if (kind == 29) return kxGetDecideButton() == kRightFace ? 0 : 1;
  if (kind == 30) return kxGetDecideButton() == kRightFace ? 1 : 0;
  return kind;
}

int32_t kxButtonKindFromBit(uint32_t bit) {
  if (bit == 0) return -1;
  for (int32_t kind = 0; kind < 20; ++kind) {
    if (kButtonKinds[kind].bit == bit) return kind;
  }
  return -1;
}

const char* kxGetButtonIconName(int32_t kind, int32_t form) {
  const ButtonKindRow* row = IconRow(kind, form);
  return row != nullptr ? row->xcmn : nullptr;
}

const char* kxGetButtonIconEntry(int32_t kind, int32_t form) {
  const ButtonKindRow* row = IconRow(kind, form);
  return row != nullptr ? row->cmn : nullptr;
}

const char* kxGetButtonIconEntryByBit(uint32_t bit, int32_t form) {
  const int32_t kind = kxButtonKindFromBit(bit);
  return kind >= 0 ? kxGetButtonIconEntry(kind, form) : nullptr;
}

int32_t kxButtonVariant(int32_t button, int32_t variant) {
  if (variant == 1 && button >= 0 && button <= 3) return button + 20;
  return button;
}

int32_t GetFallbackKeyIconNumber() { return 75; }

int32_t kxPadKeyIconNumber(int32_t padType, int32_t button) {
  if (button < 0 || button >= kPadOffsetRows) return 0;
  int32_t block = 225;
  switch (padType) {
    case 1: block = 145; break;
    case 2: block = 165; break;
    case 3:
    case 4: block = 185; break;
    case 5: block = 205; break;
    default: break;
  }
  return block + kPadOffset[button];
}

int32_t kxReconfiguredButton(int32_t slot) {
  return slot >= 0 && slot < static_cast<int32_t>(sizeof kSlotButton / sizeof kSlotButton[0]) ? kSlotButton[slot] : 0;
}

int32_t kxButtonConfigAction(int32_t button) { return ValidButton(button) ? kConfigAction[button] : 0; }
int32_t kxButtonBindingIndex(int32_t button) { return ValidButton(button) ? kBindingIndex[button] : -1; }

int32_t kxKeyboardKeyIconNumber(int32_t key) {
  if (key <= 0) return 0;
  const uint32_t vk = rxVirtualKeyFromKeyUsage(static_cast<uint32_t>(key));
  if (vk < kNamedKeysFrom) return VirtualKeyIcons()[vk];
  const uint32_t scanCode = rxScanCodeFromKeyUsage(static_cast<uint32_t>(key));
  const std::u16string name = platform::input::KeyNameFromScanCode(scanCode);
  const uint32_t hash = NameCrc32WideString(name.c_str());
  if (hash == 0) return 0;
  for (const NamedKey& row : NamedKeyIcons()) {
    if (row.hash != hash) continue;
    return row.icon == 113 && scanCode == kYenScanCode ? 104 : row.icon;
  }
  return 0;
}

int32_t kxPadInput::GetKeyIconNumber(int32_t button, int32_t variant, int32_t side, int32_t player, int32_t bindingSet,
                                     int32_t remap, int32_t device, const int32_t* bindings) {
  if (!ValidButton(button)) return 0;
  if (player == -1) player = lastPad;
  if (device == 0) device = IsKeyboardPlayer(player) ? 2 : 1;
  int32_t secondProfile = player != 0 ? 1 : 0;
  if (g_hooks.isOnlineDuel != nullptr && g_hooks.isOnlineDuel() && side != 1) secondProfile = 0;
  if (player > 1) device = 1;

  if (device == 1) {
    int32_t b = kxButtonVariant(kxResolveButton(button), variant);
    const int32_t action = kxButtonConfigAction(b);
    if (action != 0 && remap != 0 && g_hooks.configuredSlot != nullptr) {
      const int32_t slot = g_hooks.configuredSlot(player, action);
      if (slot < 0) return 0;  // nothing assigned: no icon
      b = kxReconfiguredButton(slot);
    }
    const zokxSystem* system = zokxSystem::Get();
    const int32_t padType = system != nullptr ? system->GetPlayerPadType(player) : 0;
    return kxPadKeyIconNumber(padType, b);
  }

  // A side below 0 names no binding profile.
  if (side < 0) return 0;
  const int32_t profile = side > 1 || secondProfile > 1 ? 0 : side + 2 * secondProfile;
  const int32_t* table = bindings;
  if (table == nullptr && g_hooks.keyBindings != nullptr) table = g_hooks.keyBindings(profile, bindingSet == 1 ? 1 : 0);
  if (table == nullptr) return 0;
  // The icon of the key bound to a button that has a binding.
  const auto keyIcon = [&](int32_t b) {
    const int32_t index = kxButtonBindingIndex(b);
    if (index < 0) return 0;
    int32_t key = table[index];
    if (key == 0 && bindings == nullptr && bindingSet == -1 && g_hooks.keyBindings != nullptr) {
      if (const int32_t* second = g_hooks.keyBindings(profile, 1)) key = second[index];
    }
    return kxKeyboardKeyIconNumber(key);
  };
  // The pad's two arms of one axis (left-right, down-up) have no key of
  // their own: on the keyboard they are the keys of the two directions,
  // shown by one cap of both arrows when these are the arrow keys.
  if (button == kLeftRightPair || button == kDownUpPair) {
    const bool leftRight = button == kLeftRightPair;
    const int32_t a = keyIcon(leftRight ? kLeftButton : kDownButton), b = keyIcon(leftRight ? kRightButton : kUpButton);
    if (leftRight && a == kLeftArrowCap && b == kRightArrowCap) return kxLeftRightArrowsCap;
    if (!leftRight && a == kDownArrowCap && b == kUpArrowCap) return kxDownUpArrowsCap;
    return 0;
  }
  // Decide and cancel show the key of the face button the layout makes
  // them, as on a pad.
  return keyIcon(kxResolveButton(button));
}
