// A character's sound event chunk: any payload gives only the whole records
// inside it, each text terminated within its field, and every record can be
// triggered and re-armed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sound/kxsndevent.h"

namespace {

bool Terminated(const char* text) { return std::memchr(text, 0, kxSndEventRecord::kTextBytes + 1) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxSndEventSet set;
  set.ReadRecords(data, static_cast<uint32_t>(size));
  const int32_t count = set.GetCount();
  if (count < 0 || (count > 0 && static_cast<size_t>(count) * kxSndEventRecord::kBytes + 2 > size)) __builtin_trap();
  for (int32_t i = 0; i < count; ++i) {
    const kxSndEventRecord* r = set.GetRecord(i);
    if (r == nullptr || !Terminated(r->soundName) || !Terminated(r->anmName) || !Terminated(r->locator) ||
        !Terminated(r->anmIdName) || !Terminated(r->unusedName))
      __builtin_trap();
    set.Trigger(i);
  }
  set.Rearm();
  // No owner: a step moves nothing.
  set.Update(30.0f);
  // A second read replaces the first.
  set.ReadRecords(data, static_cast<uint32_t>(size / 2));
  if (set.GetCount() > count) __builtin_trap();
  return 0;
}
