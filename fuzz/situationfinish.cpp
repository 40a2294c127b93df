// The situation-finish parameter chunk: any payload reads into records
// whose events lie inside it, or into none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/kxsituationfinish.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // An exact copy, so that a read past the payload is a read past the
  // allocation.
  std::vector<uint8_t> payload(data, data + size);
  kxSituationFinish finish;
  finish.LoadRecords(payload.data(), payload.size());
  size_t bytes = 0;
  for (int32_t i = 0; i < finish.GetRecordCount(); ++i) {
    const kxSituationFinishRecord& record = finish.GetRecord(i);
    if (record.id.size() > kxSituationFinish::kIdSize) __builtin_trap();
    bytes += kxSituationFinish::kRecordSize + kxSituationFinish::kEventSize * record.events.size();
    for (const kxMotionEventRecord& event : record.events)
      if (event.damage != nullptr) __builtin_trap();
  }
  // The records never claim more bytes than the payload holds after its
  // header.
  if (finish.GetRecordCount() > 0 && bytes > size - 40) __builtin_trap();
  finish.LoadRecords(nullptr, 0);
  if (finish.GetRecordCount() != 0) __builtin_trap();
  return 0;
}
