#pragma once
// Key icon numbers: which picture of the numbered key-icon set shows the
// key or pad button that performs a logical game button for a player, on
// the device that player uses. Pads give a block of 20 icons per pad type
// plus the button's place in the block (after the player's key
// configuration); keyboards give the icon of the bound key's virtual-key
// code or, for keys whose symbol depends on the layout, of the key's name.
//
// Logical buttons: 0-3 the right, bottom, top and left face buttons, 4-7
// R1, L1, R2, L2, 8-9 R3, L3, 10-13 right, down, left, up, 18 start,
// 19 select, 20-27 second names of the face buttons, 29 and 30 the decide
// and cancel buttons of the system settings.
//
// kxPadInput::GetKeyIconNumber (kxpadinput.h) is the lookup; the game's key
// configuration, its keyboard bindings and the online duel state come
// through hooks the game installs at start-up.

#include <cstdint>

// What the lookup asks of the game.
struct kxKeyIconHooks {
  // True while an online duel runs.
  bool (*isOnlineDuel)() = nullptr;
  // The button index the player's pad key configuration assigns to a
  // key-configuration action (1-11), -1 for none.
  int32_t (*configuredSlot)(int32_t player, int32_t action) = nullptr;
  // The 24 keyboard key ids (HID usages) of a binding profile (0-3) and
  // set (0-1), null when there are none.
  const int32_t* (*keyBindings)(int32_t profile, int32_t set) = nullptr;
};
void kxSetKeyIconHooks(const kxKeyIconHooks& hooks);
const kxKeyIconHooks& kxGetKeyIconHooks();

// The pad word bit of a button kind: the bits of kinds 0-13, 18 and 19, the
// system's confirm and cancel masks for 29 and 30; 0 for any other kind.
uint32_t kxButtonBitFromKind(int32_t kind);
// 29 and 30 turned into the face button the system's confirm mask makes
// them; other kinds unchanged.
int32_t kxResolveButtonKind(int32_t kind);
// The kind whose bit the pad word bit is (kinds 0-13 and 16-19); -1 for any
// other bit.
int32_t kxButtonKindFromBit(uint32_t bit);
// The names of a kind's icon part in the two common button layouts: "xcmn"
// (kxGetButtonIconName) and "cmn" (kxGetButtonIconEntry). The kind is
// resolved as above and the form applied as kxButtonVariant; null for a
// kind above 27 or one the layout has no icon for. By bit: the "cmn" entry
// of the bit's kind, null for a bit without a kind.
const char* kxGetButtonIconName(int32_t kind, int32_t form);
const char* kxGetButtonIconEntry(int32_t kind, int32_t form);
const char* kxGetButtonIconEntryByBit(uint32_t bit, int32_t form);
// Older names of the first two lookups.
inline uint32_t kxButtonToPadBit(int32_t button) { return kxButtonBitFromKind(button); }
inline int32_t kxResolveButton(int32_t button) { return kxResolveButtonKind(button); }
// Variant 0: the button; 1: face buttons 0-3 become 20-23; any other
// variant: the button (0 stays 0).
int32_t kxButtonVariant(int32_t button, int32_t variant);
// The icon callers show when a lookup gives 0.
int32_t GetFallbackKeyIconNumber();

// The pieces of the lookup, for the pad reader and for tests.
// The icon of a pad button: the block of the pad type plus the button's
// place; 0 for a button outside 0-27.
int32_t kxPadKeyIconNumber(int32_t padType, int32_t button);
// The button a key-configuration answer (0-11) stands for; 0 for answers
// outside the table (-1: nothing assigned).
int32_t kxReconfiguredButton(int32_t slot);
// The key-configuration action of a button (0: not reconfigurable) and
// its keyboard binding index (-1: none).
int32_t kxButtonConfigAction(int32_t button);
int32_t kxButtonBindingIndex(int32_t button);
// The icon of a keyboard key id (HID usage): by its virtual-key code, or by
// the name the current layout gives it; 0 for a key without an icon.
int32_t kxKeyboardKeyIconNumber(int32_t key);
// The key cap a caller shows for an icon number: the number itself, or for
// 0 (no key or button performs it, or none has an icon) the fall-back cap
// 75, the "?" key, rather than the blank cap 0.
constexpr int32_t kxFallbackKeyIcon = 75;
// The caps of both arrow keys of an axis, which the keyboard shows for the
// pad's pairs of arms (buttons 14 and 15) when they are the arrow keys.
constexpr int32_t kxLeftRightArrowsCap = 136, kxDownUpArrowsCap = 137;
constexpr int32_t kxShownKeyIcon(int32_t number) { return number != 0 ? number : kxFallbackKeyIcon; }
