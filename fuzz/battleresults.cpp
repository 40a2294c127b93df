// The battle result table: any payload reads the rows and names that lie
// inside it, and every value lookup answers from them or 0.
#include <cstddef>
#include <cstdint>

#include "mode/kxbattleresultparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxBattleResultParam table;
  table.LoadPayload(data, size);
  for (int32_t i = -1; i <= kxBattleResultParam::kValueCount; ++i) {
    (void)table.GetValue("ID_TOTAL", i);
    (void)table.GetGp(i);
    (void)table.GetTimeRank(i, 3);
  }
  (void)table.GetLifeRank(0.5f, 2);
  table.Clear();
  return 0;
}
