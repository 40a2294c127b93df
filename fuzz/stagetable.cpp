// The stage information table: any payload reads into records whose strings
// lie inside it, or into no records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "system/stage/kxstageinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // The records point into the payload: it stays while the table lives.
  std::vector<uint8_t> payload(data, data + size);
  kxStageInfoManager table;
  table.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  for (uint32_t id = 0; id < 64; ++id) (void)table.Find(id);
  table.Clear();
  return 0;
}
