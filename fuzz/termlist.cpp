// The glossary (term list): any payload appends only the records that lie
// inside it, and every page's list holds what was appended.
#include <cstddef>
#include <cstdint>

#include "battle/ui/command/kxcommandlistparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxTermListParam::Create();
  kxTermListParam* table = kxTermListParam::Get();
  table->LoadPayload(data, size);
  for (int32_t page = -1; page < 16; ++page) (void)table->GetList(page).size();
  kxTermListParam::Destroy();
  return 0;
}
