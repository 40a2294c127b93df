// Key-configuration profiles as the save record's options hold them (two
// key groups of 24): any bytes rebuild remap tables that map buttons without
// reading outside a profile.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cmn/kxkeyconfig.h"

namespace {
struct FuzzKeyPresets {
  kxKeyConfigProfileSet sets[kKeyConfigPlayers];
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto presets = std::make_unique<FuzzKeyPresets>();
  std::memset(presets.get(), 0, sizeof(FuzzKeyPresets));
  std::memcpy(presets.get(), data, size < sizeof(FuzzKeyPresets) ? size : sizeof(FuzzKeyPresets));
  // Profiles as stored, then with their places set as the game sets them.
  for (auto& player : presets->sets)
    for (kxKeyConfigProfile& profile : player) RebuildRemapTables(&profile);
  RebuildAllRemapTables(presets->sets);
  volatile uint32_t sink = 0;
  for (auto& player : presets->sets) {
    for (kxKeyConfigProfile& profile : player) {
      for (uint32_t buttons : {0u, 0xFFFFFFFFu, 0x00F000F0u, 0x12345678u})
        sink = sink + MapToLogical(&profile, buttons) + MapToPhysical(&profile, buttons);
      for (int32_t slot = -1; slot <= kxKeyConfigProfile::kSlots; ++slot)
        sink = sink + KeyConfigAssignedButton(&profile, slot);
    }
  }
  ResetKeyConfigState();
  return 0;
}
