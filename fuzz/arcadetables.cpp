// The arcade's CPU, result and reward tables: any payload loads the rows
// that lie inside it into each table, and every lookup answers from them
// or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/arcade/kxarcadeparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxArcadeParam* tables = kxArcadeParam::Create();
  tables->LoadCpuPayload(data, size);
  tables->LoadResultPayload(data, size);
  tables->LoadRewardPayload(data, size);
  (void)tables->FindCpuRow("");
  (void)tables->FindResultRow("");
  const int32_t rewards = static_cast<int32_t>(tables->GetRewardRowCount());
  for (int32_t i = -1; i <= rewards && i < 1024; ++i) (void)tables->FindRewardRow(i);
  kxArcadeParam::Destroy();
  return 0;
}
