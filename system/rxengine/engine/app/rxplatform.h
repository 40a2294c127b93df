#pragma once
// Start and stop of the render engine's platform services: the block pool,
// the type-name table, the file system with its "ROOT:" device, the clock and
// the thread tables.

#include "text/rxstring.h"

#include <cstdint>

struct rxPlatformParams {
  // Filled by the render bridge from its own settings; the start reads none
  // of them.
  std::uint64_t sizes[4] = {0x40000000ull, 0x20000000ull, 0x40000000ull, 0x20000000ull};
  rxString name;
};

void rxPlatformStart(const rxPlatformParams& params);
void rxPlatformStop();
