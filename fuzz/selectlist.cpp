// Menu lists written as XML: any text sets the items of a list or is
// refused; either way every row holds a readable text, and a refused text
// with clear leaves the list empty.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ui/kxuiselectlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  kxUiSelectList list;
  for (bool clear : {true, false}) {
    const bool parsed = list.SetItemsFromXml(text.c_str(), clear);
    if (!parsed && clear && list.GetItemCount() != 0) __builtin_trap();
    for (int32_t i = 0; i < list.GetItemCount(); ++i) {
      const kxUiSelectListItem* item = list.GetItem(i);
      if (item == nullptr || item->text == nullptr) __builtin_trap();
      volatile size_t length = std::strlen(item->text);
      (void)length;
    }
  }
  list.ClearItems();
  return 0;
}
