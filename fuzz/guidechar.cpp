// The guide characters: any payload loads the entries that lie inside it,
// and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/guide/kxguidecharparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  GuideCharParam table;
  table.LoadPayload(data, size);
  for (uint32_t key = 0; key < 64; ++key) (void)table.Find(key);
  (void)table.GetEntryCount();
  return 0;
}
