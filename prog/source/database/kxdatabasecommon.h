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
