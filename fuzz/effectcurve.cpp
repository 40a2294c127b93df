// Effect-curve texts: any text makes a curve of the type its first line
// names or none, and the keys it read can be walked and removed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "effects/zokxfcurve.h"
#include "memory/zokxmemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  zokxFcurve* curve = zokxFcurve::CreateFromText(text.c_str());
  if (curve == nullptr) return 0;
  (void)curve->GetType();
  while (curve->GetKeyCount() > 0) curve->RemoveKey(static_cast<int32_t>(curve->GetKeyCount()) - 1);
  zokxDestroy(curve);
  return 0;
}
