// A fighter's motion-row chunk: any payload reads into rows whose events
// and damage records lie inside it, or is refused whole; the rows read are
// then placed into a full motion table the way a fighter's set-up does.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "memory/zokxmemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> payload(data, data + size);
  kxMotionRow* rows = nullptr;
  int32_t count = -1;
  if (!kxCharacterBase::ReadParamPayload(payload.data(), payload.size(), "fuzzprm_mot", &rows, &count)) {
    if (rows != nullptr || count != -1) __builtin_trap();  // outputs untouched
    return 0;
  }
  if (count < 0 || (count > 0 && rows == nullptr)) __builtin_trap();
  size_t bytes = 40;
  for (int32_t i = 0; i < count; ++i) {
    if (rows[i].eventCount < 0 || (rows[i].eventCount > 0 && rows[i].events == nullptr)) __builtin_trap();
    bytes += sizeof(kxMotionRowData) + sizeof(kxMotionEventRecord) * static_cast<size_t>(rows[i].eventCount);
  }
  if (bytes > size) __builtin_trap();
  // The table a fighter keeps: one row per animation id.
  void* memory = zokxNewArray(sizeof(kxMotionRow) * kxAnimationIdCount, __FILE__, __LINE__);
  if (memory != nullptr) {
    auto* table = static_cast<kxMotionRow*>(memory);
    for (int32_t i = 0; i < kxAnimationIdCount; ++i) new (&table[i]) kxMotionRow();
    kxCharacterBase::PlaceMotionRows(table, rows, count);
    kxCharacterBase::FreeMotionRows(table, kxAnimationIdCount);
  }
  kxCharacterBase::FreeMotionRows(rows, count);
  return 0;
}
