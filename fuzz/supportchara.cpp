// The support-character table: any payload builds rows from the records and
// names that lie inside it, and every lookup answers from what was built.
#include <cstddef>
#include <cstdint>

#include "battle/supportchara/kxsupportcharaparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxSupportCharaParam table;
  table.ParsePayload(data, size);
  for (const char* code : {"", "1qel", "DEFAULT"}) {
    const kxSupportCharaParamRow* row = table.Find(code);
    kxSupportCharaCpuRates rates(row);
    float a = 0.0f, b = 0.0f, c = 0.0f;
    rates.GetRates("HARD", &a, &b, &c);
    (void)rates.GetRangeType();
  }
  table.Clear();
  return 0;
}
