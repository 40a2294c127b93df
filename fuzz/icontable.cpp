// Icon table payloads: any bytes read into records whose strings lie,
// zero-terminated, inside the payload.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/kxuiiconmarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so a read past the payload is caught.
  std::vector<uint8_t> payload(data, data + size);
  zokxVector<kxUiIconRecord> records;
  kxReadIconTable(payload.data(), static_cast<uint32_t>(payload.size()), &records);
  volatile size_t sink = 0;
  for (const kxUiIconRecord& r : records)
    for (const char* s : {r.name, r.filePath, r.chunkName})
      if (s != nullptr) sink = sink + std::strlen(s);
  return 0;
}
