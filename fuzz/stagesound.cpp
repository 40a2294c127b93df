// A stage's sound records: any payload gives only the whole records inside
// it, and each one is freed with the set.
#include <cstddef>
#include <cstdint>

#include "memory/zokxmemory.h"
#include "sound/kxsndstagesemanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  zokxVector<kxSndStageSeRecord*> records;
  const int32_t count = kxSndStageSeSet::ParseRecords(data, static_cast<uint32_t>(size), &records);
  if (count < 0 || static_cast<size_t>(count) != records.size()) __builtin_trap();
  if (records.size() * kxSndStageSeRecord::kBytes > size) __builtin_trap();
  for (kxSndStageSeRecord* record : records) zokxDestroy(record);
  return 0;
}
