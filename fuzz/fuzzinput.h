// Helpers shared by the fuzz targets: the input as a terminated text and as
// a file in a folder of the target's own.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzinput {

// The folder's path, kept where the exit can still read it.
inline char g_folderPath[64];

// A folder of this process under /tmp, made once and removed at the exit.
inline const std::string& Folder() {
  static const std::string folder = [] {
    std::string f = "/tmp/qel-fuzz-" + std::to_string(::getpid());
    ::mkdir(f.c_str(), 0700);
    std::snprintf(g_folderPath, sizeof g_folderPath, "%s", f.c_str());
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(g_folderPath, ignored);
    });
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
