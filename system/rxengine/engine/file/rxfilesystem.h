#pragma once
// The render engine's file system: one process-wide object behind a small
// virtual interface, so that the engine never sees a platform path. Paths are
// render-engine paths (see rxpath.h); "ROOT:" is the current directory at
// start-up and more devices (aliases) can be added.

#include "base/rxresult.h"
#include "text/rxstring.h"

#include <cstdint>
#include <memory>
#include <vector>

struct rxDirectoryEntry {
  rxString name;  // without directory, UTF-8
  // 100-nanosecond intervals since 1 January 1601 (UTC).
  std::uint64_t lastAccessTime = 0;
  std::uint64_t creationTime = 0;
  std::uint64_t lastWriteTime = 0;
  bool isDirectory = false;
  std::uint64_t size = 0;
};

enum rxEnumerateFlags : std::uint32_t {
  kRxEnumerateAppend = 1,  // keep the entries already in the list
  kRxEnumerateSkipDirectories = 2,
  kRxEnumerateSkipFiles = 4,
};

class rxDirectoryList : public std::vector<rxDirectoryEntry, rxAllocator<rxDirectoryEntry>> {
 public:
  // Lists the entries matching the pattern path ("*" and "?" in its last
  // part) through the process-wide file system. Unless flag 1 is given the
  // list is emptied first. A pattern that matches nothing gives 0x80010003.
  rxResult Enumerate(const char* pattern, std::uint32_t flags);
};

class rxFileSystem {
 public:
  rxFileSystem();
  virtual ~rxFileSystem();
  rxFileSystem(const rxFileSystem&) = delete;
  rxFileSystem& operator=(const rxFileSystem&) = delete;

  // The base class answers 0x80000001 (Exists: false).
  virtual rxResult Copy(const char* source, const char* destination);  // fails when the destination exists
  virtual rxResult Move(const char* source, const char* destination);
  virtual rxResult Rename(const char* source, const char* destination);
  virtual rxResult DeleteFile(const char* path);
  virtual bool Exists(const char* path);
  virtual rxResult CreateDirectory(const char* path);  // one level
  virtual rxResult RemoveDirectory(const char* path);
  virtual rxResult EnumerateDirectory(rxDirectoryList& list, const char* pattern, std::uint32_t flags);

  // Defines a device: the directory is a render-engine path (anchored at
  // "ROOT:", devices replaced by their directories) or an absolute platform
  // directory beginning with "/". An existing entry for the name stays.
  // False when the directory is refused or names an unknown device.
  bool AddAlias(const char* name, const char* directory);
  // The platform path of a render-engine path: normalised with flags 2, 8
  // and 16 added, the device replaced by its directory. False (and an empty
  // out) when the path is refused or its device is unknown.
  bool Resolve(rxString* out, const char* path, std::uint32_t flags) const;

 private:
  struct Aliases;
  std::unique_ptr<Aliases> m_aliases;
};

// Created by rxPlatformStart with the current directory as "ROOT:", destroyed
// by rxPlatformStop. Null outside that window.
rxFileSystem* rxGetFileSystem();
void rxCreateFileSystem();
void rxDestroyFileSystem();

bool rxAddPathAlias(const char* name, const char* directory);
bool rxResolvePath(rxString* out, const char* path, std::uint32_t flags);
bool rxFileExists(const char* path);
