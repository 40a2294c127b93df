// The stage gimmicks' damage table: any payload copies only the rows that lie
// wholly inside it, and every lookup stays inside what was copied.
#include <cstddef>
#include <cstdint>

#include "system/stage/gimmick/kxstagegimmickdamageparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxStageGimmickDamageParam table;
  table.LoadPayload(data, static_cast<int64_t>(size));
  for (int32_t i = -1; i <= table.GetCount(); ++i)
    if (const kxStageGimmickDamageParam::Entry* e = table.GetEntry(i)) (void)table.Find(e->key);
  (void)table.Find(0);
  return 0;
}
