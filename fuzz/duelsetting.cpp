// The story duel settings: any payload loads the settings that lie inside
// it, and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/story/kxduelsettingparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxDuelSettingParam table;
  table.LoadPayload(data, size);
  for (int32_t id = -1; id <= 64; ++id) (void)table.Find(id);
  (void)table.GetCount();
  table.Clear();
  return 0;
}
