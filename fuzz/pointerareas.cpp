// The pointer-area layout XML of the screen input manager: any text reads
// into area sets or is refused.
#include <cstddef>
#include <cstdint>

#include "kxscreeninputmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxScreenInputManager manager;
  manager.LoadAreasFromMemory(data, static_cast<int32_t>(size));
  manager.GetAreaSetCount();
  return 0;
}
