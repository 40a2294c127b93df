// The character viewer's models: any payload loads the entries that lie
// inside it, and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/gallery/charviewer/kxcharviewerparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxCharViewerParam table;
  table.LoadPayload(data, size);
  for (int32_t group = -1; group <= table.GetGroupCount(); ++group) {
    const int32_t variants = table.GetVariantCount(group);
    for (int32_t variant = -1; variant <= variants && variant < 64; ++variant) (void)table.Find(group, variant);
  }
  (void)table.FindByName("");
  (void)table.FindByChara(1, 0);
  (void)table.GetGroupOfChara(1);
  table.Clear();
  return 0;
}
