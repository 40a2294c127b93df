// UI layout chunks: any payload reads into a layout or is refused.
#include <cstddef>
#include <cstdint>

#include "kxtgbinaccess.h"
#include "ui/kxuilayout.h"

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
    kxUiLayout::BuildKeywordTables();
    return true;
  }();
  (void)once;
  if (size > (1u << 20)) return 0;
  g_data = data;
  g_size = static_cast<int32_t>(size);
  kxUiLayout layout;
  if (layout.Load("data/ui/fuzz.tgbin", "layout")) {
    layout.FindItem("item");
    layout.FindItem(0u);
  }
  return 0;
}
