// The achievements file: any text gives names that are non-empty lines of
// it, and the file written back from them reads as the same names.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  namespace gs = platform::gameservice;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> names = gs::ParseAchievementNames(text);
  std::string written;
  for (const std::string& name : names) {
    if (name.empty() || name.find('\n') != std::string::npos || name.back() == '\r') __builtin_trap();
    if (text.find(name) == std::string::npos) __builtin_trap();
    written += name + "\n";
  }
  const std::vector<std::string> again = gs::ParseAchievementNames(written);
  if (std::set<std::string>(again.begin(), again.end()) != std::set<std::string>(names.begin(), names.end()))
    __builtin_trap();
  return 0;
}
