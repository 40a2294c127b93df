// The battle effect table: any payload fills only the records that lie
// inside it (a count beyond them is cut down and reported), and every id
// answers a record of the table or none.
#include <cstddef>
#include <cstdint>

#include "battle/effect/kxeffectparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxEffectParam table;
  table.LoadFromPayload(data, size);
  for (int32_t id = -1; id < 1100; id += 7) (void)table.GetRecord(id);
  return 0;
}
