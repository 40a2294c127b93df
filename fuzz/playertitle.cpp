// The player title table: any payload loads the titles that lie inside it,
// and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/playertitle/kxplayertitleparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  PlayerTitleParam* table = PlayerTitleParam::Create();
  table->LoadPayload(data, size);
  for (int32_t i = -1; i <= table->GetCount(); ++i) {
    if (const kxPlayerTitle* title = table->GetByIndex(i)) (void)table->IndexOfId(title->info.id);
  }
  (void)table->FindByName("");
  (void)table->FindById(0);
  (void)table->GetTitlesOfCode("qel");
  PlayerTitleParam::Destroy();
  return 0;
}
