#pragma once
// What the key configuration page needs of the battle setup and of the
// application shell, which live above the mode screens (beside the option
// pages' services of kxoptionsettingservices.h): the duel's computer-played
// sides, the tournament's entrant pads, the
// keyboard binding store with its default rows and key names, the writer of
// config.ini and the hand-over of the store to the engine's keyboards.
// GameMain installs the game's (kxInstallKeyConfigHooks, app); without
// hooks the page sees no duel, no tournament and an empty store.

#include <cstdint>

struct kxKeyConfigHooks {
  // Whether a side of the duel is played by the computer.
  int32_t (*isCpuSide)(int32_t side) = nullptr;
  // The pad of the current tournament match's entrant on side 0 or 1
  // (-1 none).
  int32_t (*getEntrantPad)(int32_t side) = nullptr;
  // The 24 key codes of a binding profile and set, or null.
  int32_t* (*getKeyboardBindings)(int32_t profile, int32_t set) = nullptr;
  // The "BUTTON_" slot a row binds in a key group (-1 none) and the row's
  // default key code in a profile and set (0 none).
  int32_t (*getRowKeySlot)(int32_t group, int32_t row) = nullptr;
  int32_t (*getDefaultKey)(int32_t profile, int32_t set, int32_t row) = nullptr;
  // Whether config.ini can name the key code.
  int32_t (*isNamedKey)(int32_t code) = nullptr;
  // Writes one binding set to config.ini.
  void (*writeKeyboardBindings)(int32_t profile, int32_t set) = nullptr;
  // The engine's keyboards take the store's bindings.
  void (*applyKeyBindings)() = nullptr;
};

// Copied; null removes every hook.
void kxSetKeyConfigHooks(const kxKeyConfigHooks* hooks);
const kxKeyConfigHooks& kxGetKeyConfigHooks();
