// A pair-animation offset record: any chunk payload reads into a record
// whose keys lie inside it, or into an empty record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/player/kxplayeranmoffsetmanager.h"
#include "memory/zokxmemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> payload(data, data + size);
  kxAnmOffsetRecord record;
  kxPlayerAnmOffsetManager::ReadRecord(&record, payload.data(), payload.size());
  if (record.keyCount < 0 || (record.keyCount == 0) != (record.keys == nullptr)) __builtin_trap();
  if (record.keyCount > 0 && kxPlayerAnmOffsetManager::kHeaderSize +
                                     static_cast<size_t>(record.keyCount) * kxPlayerAnmOffsetManager::kKeySize >
                                 size)
    __builtin_trap();
  if (std::memchr(record.name, 0, sizeof record.name) == nullptr) __builtin_trap();
  if (std::memchr(record.partnerCode, 0, sizeof record.partnerCode) == nullptr) __builtin_trap();
  int64_t frames = 0;
  for (int32_t i = 0; i < record.keyCount; ++i) frames += record.keys[i].frame;
  volatile int64_t sink = frames;
  (void)sink;
  zokxDelete(record.keys);
  return 0;
}
