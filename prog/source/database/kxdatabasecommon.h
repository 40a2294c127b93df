#pragma once
// The one availability rule of the content databases. A record carries an
// availability code (1 normal, 2 available but not selectable, 3 never
// available, -1 empty) and the game version that introduced it.

#include <cstdint>

// The game's version number (GetGameVersion) is the version object's.
#include "database/kxplayerparam.h"

// code >= 0, version <= the game version and code != 3.
bool kxIsContentAvailable(int32_t code, int32_t version);
// Available and code != 2.
bool kxIsContentSelectable(int32_t code, int32_t version);

// The two availability fields every unlockable thing carries (customisation
// items, gallery items, titles, stages, characters): the availability kind
// (below 0 never, 2 and 3 hidden, any other value available) and the lowest
// game version that offers it.
struct kxContentUnlockInfo {
  int32_t kind = 0;
  int32_t minVersion = 0;
};

// Whether the thing may be offered: kind 0 or more, neither 2 nor 3, and
// the running game version at least the minimum version.
bool IsContentAvailable(const kxContentUnlockInfo& info);
