// The online result and rank tables: any payload loads whole or empty, and
// every lookup answers from what was loaded.
#include <cstddef>
#include <cstdint>

#include "network/kxnetresultparammanager.h"
#include "network/kxnetrankparammanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxNetResultParamManager results;
  results.LoadPayload(data, size);
  for (int32_t grade = -1; grade <= 5; ++grade) {
    for (int32_t result = 0; result <= 4; ++result) {
      int32_t d0 = 0, d1 = 0;
      results.Compute(&d0, &d1, 1000, grade * 700, result, grade);
      if (result == 1 && (d0 != 0 || d1 != 0)) __builtin_trap();
    }
  }
  kxNetRankParamManager ranks;
  ranks.LoadPayload(data, size);
  if (ranks.GetCount() != static_cast<int32_t>(ranks.GetEntries().size())) __builtin_trap();
  for (uint32_t points : {0u, 1u, 1000u, 9999999u, 0xFFFFFFFFu}) {
    (void)ranks.RankOf(points);
    (void)ranks.RankNameOf(points);
  }
  return 0;
}
