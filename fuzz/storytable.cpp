// The story table: any payload loads the records that lie inside it into
// the nine parts, and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "database/kxstoryparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxStoryParam* story = kxStoryParam::Create();
  story->Clear();
  story->LoadPayload(data, size);
  for (int32_t part = -1; part <= kxStoryParam::kParts + 1; ++part) {
    const int32_t count = story->GetCount(part);
    for (int32_t index = -1; index <= count && index < 64; ++index) {
      if (const kxStoryRecord* record = story->Find(part, index)) {
        (void)record->IsInFirstGroup();
        for (int32_t variant = -1; variant <= 2; ++variant)
          for (int32_t k = -1; k <= 4; ++k) (void)record->DefinesSubMission(variant, k);
      }
      (void)story->IsGroupEnd(part, index);
    }
  }
  kxStoryParam::Destroy();
  return 0;
}
