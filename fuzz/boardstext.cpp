// An older broker's text boards file beside a new boards database: any text
// is imported whole or not at all, and a database that took it opens again
// with the same boards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gameservice/gameservice.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/qel-fuzz-boards.XXXXXX";
    const char* made = mkdtemp(name);
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string database = Folder() + "/boards.db";
  const std::string text = Folder() + "/boards.txt";
  for (const char* end : {"", "-wal", "-shm"}) std::remove((database + end).c_str());
  std::FILE* file = std::fopen(text.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  size_t boards = 0;
  bool opened = false;
  {
    platform::gameservice::BoardStore store;
    opened = store.Open(database);
    boards = store.BoardCount();
    if (!opened && boards != 0) __builtin_trap();
  }
  if (opened) {
    platform::gameservice::BoardStore again;
    if (!again.Open(database) || again.BoardCount() != boards) __builtin_trap();
  }
  return 0;
}
