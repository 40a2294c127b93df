// DDS images: every level the reader hands out lies inside the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "texture/rxddsloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (uint32_t maxSize : {0u, 4u}) {
    rxDdsImage image;
    if (rxReadDds(data, size, maxSize, image) != kRxOk) continue;
    const uint8_t* begin = data;
    const uint8_t* end = data + size;
    for (const auto& level : image.subresources) {
      // Each level's slice lies inside the data.
      const uint8_t* p = static_cast<const uint8_t*>(level.data);
      if (p < begin || p > end || level.slicePitch > static_cast<size_t>(end - p)) std::abort();
    }
  }
  return 0;
}
