// Render-engine path parser and resolver on arbitrary bytes: a path is either
// refused (empty) or fits the buffer, never climbs above its device when
// normalised, and always resolves inside the root directory.

#include "file/rxfilesystemposix.h"
#include "file/rxpath.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
bool HasParentSegment(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t flags = data[0] & 0x1E;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* text = input.c_str();  // stops at the first zero byte, as callers pass it

  rxPath path;
  const bool accepted = path.Parse(text, flags);
  const std::string_view full = path.Full();
  if (!accepted && !full.empty()) std::abort();
  if (full.size() > rxPath::kCapacity) std::abort();
  if (accepted && (flags & kRxPathNormalize) && !path.Device().empty() && HasParentSegment(full)) std::abort();
  if (path.FileName().size() + path.Extension().size() > full.size()) std::abort();

  static rxFileSystemPosix fs("/fuzz/root");
  rxString resolved;
  if (fs.Resolve(&resolved, text, flags & kRxPathKeepWildcards)) {
    const std::string_view r(resolved);
    if (r != "/fuzz/root" && r.substr(0, 11) != "/fuzz/root/") std::abort();
    if (HasParentSegment(r)) std::abort();
  }
  return 0;
}
