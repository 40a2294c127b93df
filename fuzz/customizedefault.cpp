// The customisation defaults: any payload loads the entries that lie
// inside it, and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/customize/kxcustomizedefaultparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxCustomizeDefaultParam* table = kxCustomizeDefaultParam::Create();
  table->LoadPayload(data, size);
  for (int32_t chara = -1; chara <= 64; ++chara)
    for (int32_t slot = -1; slot <= 8; ++slot) (void)table->Find(chara, slot);
  (void)table->GetCount();
  kxCustomizeDefaultParam::Destroy();
  return 0;
}
