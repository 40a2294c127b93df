// String tables: any chunk payload reads into the table or is refused.
#include <cstddef>
#include <cstdint>

#include "cmn/kxstringtable.h"
#include "kxtgbinaccess.h"

namespace {
const uint8_t* g_data = nullptr;
int32_t g_size = 0;
bool FindChunk(const char*, const char*, const uint8_t** data, int32_t* size) {
  *data = g_data;
  *size = g_size;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    kxTgbinAccess access;
    access.findBinaryChunk = &FindChunk;
    kxSetTgbinAccess(&access);
    return true;
  }();
  (void)once;
  if (size > (1u << 20)) return 0;
  g_data = data;
  g_size = static_cast<int32_t>(size);
  kxStringTable table;
  table.Load("data/spc/stringTable.tgbin", "stringTable");
  table.Get(0, "text");
  table.Get(1, "name");
  return 0;
}
