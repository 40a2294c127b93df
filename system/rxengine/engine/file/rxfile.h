#pragma once
// Per-file objects of the render engine's file system.

#include "base/rxresult.h"

#include <cstdint>

class rxFileSystem;

// Open mode flags: bits 0-1 access, bits 2-3 creation.
enum rxFileMode : std::uint32_t {
  kRxFileNoAccess = 0,   // no sharing
  kRxFileRead = 1,       // others may read
  kRxFileWrite = 2,      // no sharing
  kRxFileReadWrite = 3,  // no sharing
  kRxFileOpenExisting = 0,
  kRxFileOpenAlways = 4,     // open or create
  kRxFileCreateNew = 8,      // fail if the file exists
  kRxFileCreateAlways = 12,  // create or truncate
};

enum rxSeekOrigin : std::int32_t {
  kRxSeekBegin = 0,
  kRxSeekEnd = 1,
  kRxSeekCurrent = 2,  // any other value counts as the beginning
};

// The base class answers false (size 0) to everything.
class rxFile {
 public:
  virtual ~rxFile();
  virtual bool Open(const char* path, std::uint32_t mode);
  // Reads until count bytes arrived or the file ends (still true).
  virtual bool Read(void* buffer, std::uint64_t count, std::uint64_t* read);
  virtual bool Write(const void* buffer, std::uint64_t count, std::uint64_t* written);
  virtual bool Seek(std::int64_t offset, std::int32_t origin, std::uint64_t* position);
  virtual bool Close();
  virtual std::uint64_t GetSize();
};

class rxFilePosix : public rxFile {
 public:
  // Paths are resolved through the given file system, or the process-wide
  // one when null.
  explicit rxFilePosix(rxFileSystem* fileSystem = nullptr) : m_fileSystem(fileSystem) {}
  ~rxFilePosix() override;

  bool Open(const char* path, std::uint32_t mode) override;
  bool Read(void* buffer, std::uint64_t count, std::uint64_t* read) override;
  bool Write(const void* buffer, std::uint64_t count, std::uint64_t* written) override;
  bool Seek(std::int64_t offset, std::int32_t origin, std::uint64_t* position) override;
  bool Close() override;
  std::uint64_t GetSize() override;

  // The last failing result code (0x80000001 when new).
  rxResult GetLastResult() const { return m_lastResult; }

 private:
  rxFileSystem* m_fileSystem;
  rxResult m_lastResult = kRxErrorGeneric;
  int m_fd = -1;
  std::uint32_t m_access = 0;
};

// A file object and an open flag.
class rxFileHandle {
 public:
  explicit rxFileHandle(rxFileSystem* fileSystem = nullptr);
  ~rxFileHandle();
  rxFileHandle(const rxFileHandle&) = delete;
  rxFileHandle& operator=(const rxFileHandle&) = delete;

  bool Open(const char* path, std::uint32_t mode);
  bool Close();
  bool Read(void* buffer, std::uint64_t count);
  bool Read(void* buffer, std::uint64_t count, std::uint64_t* read);
  bool Write(const void* buffer, std::uint64_t count, std::uint64_t* written = nullptr);
  bool Seek(std::int64_t offset, std::int32_t origin, std::uint64_t* position = nullptr);
  std::uint64_t GetSize();

  bool IsOpen() const { return m_open; }
  rxResult GetLastResult() const;

 private:
  rxFilePosix* m_file;
  bool m_open = false;
};
