// The content-information file: any file gives one of the regions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"
#include "app/kxgamemain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzinput::WriteFile("content_info.tgbin", data, size);
  if (path.empty()) return 0;
  const int32_t region = ReadContentRegion(path.c_str());
  if (region < -1 || region > 3) std::abort();
  return 0;
}
