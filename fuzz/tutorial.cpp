// The tutorial pages: any payload loads the pages that lie inside it, and
// every page lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/tutorial/kxtutorialparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  TutorialParam table;
  table.LoadPayload(data, size);
  for (uint32_t key = 0; key < 8; ++key) {
    const uint32_t pages = table.GetPageCount(key);
    for (uint32_t page = 0; page <= pages && page < 64; ++page) (void)table.FindPage(key, page);
  }
  (void)table.GetTutorialCount();
  return 0;
}
