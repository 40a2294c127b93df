// Helpers shared by the fuzz targets: the input as a terminated text and as
// a file in a folder of the target's own.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzzinput {

// A folder of this process under /tmp, made once.
inline const std::string& Folder() {
  static const std::string folder = [] {
    std::string f = "/tmp/qel-fuzz-" + std::to_string(::getpid());
    std::string mk = f;
    ::mkdir(mk.c_str(), 0700);
    return f;
  }();
  return folder;
}

// Writes the input to `name` in the folder; the path, or "" when it cannot.
inline std::string WriteFile(const char* name, const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

}  // namespace fuzzinput
