// The adventure parameter payload: any bytes build lists whose names all lie,
// terminated, inside the payload, and every lookup stays inside them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "adventure/system/kxadvscriptparam.h"

namespace {
size_t g_ptParamNameBytes = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxAdvScriptParam param;
  param.ParsePayload(data, static_cast<uint32_t>(size));
  size_t total = 0;
  for (const auto& [key, list] : param.demoLists) {
    if (list->name != nullptr) total += std::strlen(list->name);
    for (const kxAdvDemoEntry& entry : list->entries)
      for (const char* name : {entry.loadScript, entry.demoScript, entry.third})
        if (name != nullptr) total += std::strlen(name);
    (void)param.FindDemoList(list->name);
  }
  (void)param.FindDemoList("adv_test");
  g_ptParamNameBytes += total;
  return 0;
}
