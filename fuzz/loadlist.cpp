// A fighter's load list: any payload reads into whole rows inside it (both
// names terminated) or into an empty list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/player/param/kxplayerloadparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> payload(data, data + size);
  kxPlayerLoadEntry entry =
      kxPlayerLoadParam::ReadEntry(payload.data(), payload.size(), "data/spc/fuzzprm_load.bin.tgbin");
  if (entry.count < 0 || (entry.count == 0) != (entry.rows == nullptr)) __builtin_trap();
  if (entry.count > 0 && 4 + static_cast<size_t>(entry.count) * kxPlayerLoadParam::kFileRowSize > size)
    __builtin_trap();
  for (int32_t i = 0; i < entry.count; ++i) {
    const kxPlayerLoadRow& row = entry.rows[i];
    if (std::memchr(row.folder, 0, sizeof row.folder) == nullptr) __builtin_trap();
    if (std::memchr(row.name, 0, sizeof row.name) == nullptr) __builtin_trap();
  }
  kxPlayerLoadParam::FreeEntry(&entry);
  if (entry.rows != nullptr || entry.count != 0) __builtin_trap();
  return 0;
}
