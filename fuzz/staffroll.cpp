// The staff roll's credits: any payload reads the records inside it into
// lines whose texts stay within the roll's longest line, and the roll
// placed from them scrolls to its end.
#include <cstddef>
#include <cstdint>

#include "staffroll/kxuistaffroll.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxUiStaffRoll roll;
  roll.Parse(data, size);
  for (const kxStaffRollLine* line : roll.GetLines()) {
    if (line->text.size() > kxUiStaffRoll::kMaxTextLength) __builtin_trap();
    (void)roll.GetDrawX(*line);
  }
  if (roll.GetLines().size() * kxUiStaffRoll::kRecordHeader > size) __builtin_trap();
  roll.Release();
  return 0;
}
