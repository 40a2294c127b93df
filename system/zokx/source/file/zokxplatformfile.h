#pragma once
// The few calls of the platform file system that the engine's handle-based
// file layer makes: open with flags, close, read, write, seek, size, a
// listing of a path's entries, rename, and device aliases. Paths are UTF-8
// with a device prefix followed by ":/" ("disc:/data/x"); a path without a
// device is taken from the current directory.

#include <cstdint>
#include <string>
#include <vector>

namespace zokxPlatformFile {

// Open flags: bits 0-1 access (1 read, 2 write), bits 2-3 creation (0 open an
// existing file, 4 open or create, 8 create a new file, 12 create or truncate).
constexpr uint32_t kAccessRead = 1;
constexpr uint32_t kAccessWrite = 2;
constexpr uint32_t kOpenOrCreate = 4;
constexpr uint32_t kCreateNew = 8;
constexpr uint32_t kCreateOrTruncate = 12;

enum class SeekFrom { Begin, Current, End };

struct File;

struct Entry {
  std::string name;
  uint64_t size = 0;
  // 100-nanosecond intervals since 1 January 1601 (UTC): last access,
  // creation, last write.
  uint64_t times[3] = {0, 0, 0};
  bool directory = false;
};

File* Open(const char* path, uint32_t flags);  // null when refused
bool Close(File* file);
bool Read(File* file, void* buffer, uint32_t size, uint32_t* done);
bool Write(File* file, const void* data, uint32_t size, uint32_t* done);
bool Seek(File* file, int64_t offset, SeekFrom from, int64_t* position);
bool Size(File* file, uint64_t* size);
// The entries that the path names (a file gives one entry); false when none.
bool List(const char* path, std::vector<Entry>* entries);
bool Rename(const char* from, const char* to);
// Enters `device` ("sim:") as an alias of a host directory.
bool AddAlias(const char* device, const char* directory);

}  // namespace zokxPlatformFile
