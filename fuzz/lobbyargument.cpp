// The command line's lobby switch: any command line gives a lobby id or 0
// without reading past its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/kxapplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string line(reinterpret_cast<const char*>(data), size);
  (void)kxApplication::ParseConnectLobby(line.c_str());
  return 0;
}
