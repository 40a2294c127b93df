// A voice line's lip-sync chunk: any payload gives only the whole keys
// inside it, each animation name terminated, every key pending.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sound/kxsndlipsync.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxSndLipSyncPlayer player;
  player.ReadKeys(data, static_cast<uint32_t>(size));
  const int32_t count = player.GetCount();
  if (count < 0 || (count > 0 && static_cast<size_t>(count) * kxSndLipSyncKey::kBytes + 2 > size)) __builtin_trap();
  for (int32_t i = 0; i < count; ++i) {
    const kxSndLipSyncKey* key = player.GetKey(i);
    if (key == nullptr || std::memchr(key->anmName, 0, sizeof key->anmName) == nullptr || !player.IsPending(i))
      __builtin_trap();
  }
  if (player.GetKey(count) != nullptr) __builtin_trap();
  player.Rearm();
  player.ReadKeys(data, static_cast<uint32_t>(size / 2));
  if (player.GetCount() > count) __builtin_trap();
  return 0;
}
