// Key-configuration profiles as the save data holds them: any bytes rebuild
// remap tables that map buttons without reading outside a profile.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cmn/kxkeyconfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto section = std::make_unique<kxKeyConfigSection>();
  std::memset(section.get(), 0, sizeof(kxKeyConfigSection));
  std::memcpy(section.get(), data, size < sizeof(kxKeyConfigSection) ? size : sizeof(kxKeyConfigSection));
  // Profiles as stored, then with their places set as the game sets them.
  for (auto& player : section->profiles)
    for (kxKeyConfigProfile& profile : player) RebuildRemapTables(&profile);
  RebuildAllRemapTables(section.get());
  volatile uint32_t sink = 0;
  for (auto& player : section->profiles) {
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
