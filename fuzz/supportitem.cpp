// The support-item table: any payload builds the tables or is refused, and
// lookups stay inside what was built.
#include <cstddef>
#include <cstdint>

#include "database/kxdatabasesupportitem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxDatabaseSupportItem& items = kxDatabaseSupportItem::GetInstance();
  if (items.BuildFromPayload(data, size)) {
    for (int32_t id = -1; id < 64; ++id) {
      items.Find(id);
      items.FindByItemNumber(id);
      items.GetItemNumber(id);
    }
  }
  items.Clear();
  return 0;
}
