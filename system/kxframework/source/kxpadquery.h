#pragma once
// The pad queries of the framework: the decide and cancel buttons of the
// system settings (the pad bits the engine system keeps as its confirm and
// cancel masks; 0 before an engine system exists) and whether a player's
// pad gave no input. Menus show the decide glyph as button A and the cancel
// glyph as button B when the decide button is 0x2000, and the reverse
// otherwise.

#include <cstdint>

uint32_t kxPadGetDecideButton();
uint32_t kxPadGetCancelButton();
// True when the player has no input record for the framework's input owner
// or the record names no device kind.
bool kxPadIsInputEmpty(int32_t player);

// The older names of the two button queries.
inline uint32_t kxGetDecideButton() { return kxPadGetDecideButton(); }
inline uint32_t kxGetCancelButton() { return kxPadGetCancelButton(); }
