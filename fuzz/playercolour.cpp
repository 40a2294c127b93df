// The fighters' colour lists: any payload loads the entries that lie
// inside it, and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/kxplayercolorparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxPlayerColorParam table;
  table.LoadPayload(data, size);
  zokxVector<kxPlayerColorParam::ColourList> colours;
  for (int32_t chara = -1; chara <= 64; ++chara) table.GetColors(&colours, chara);
  (void)table.GetEntries().size();
  table.Clear();
  return 0;
}
