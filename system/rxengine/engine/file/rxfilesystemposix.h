#pragma once
// The file system on POSIX calls. Errors are mapped per operation to the
// render engine's result codes the way the original platform reported them,
// and opened files keep that platform's sharing rules through advisory locks.

#include "file/rxfilesystem.h"

class rxFileSystemPosix : public rxFileSystem {
 public:
  // "ROOT:" is the given absolute directory, or the current directory when
  // null.
  explicit rxFileSystemPosix(const char* rootDirectory = nullptr);

  rxResult Copy(const char* source, const char* destination) override;
  rxResult Move(const char* source, const char* destination) override;
  rxResult Rename(const char* source, const char* destination) override;
  rxResult DeleteFile(const char* path) override;
  bool Exists(const char* path) override;
  rxResult CreateDirectory(const char* path) override;
  rxResult RemoveDirectory(const char* path) override;
  rxResult EnumerateDirectory(rxDirectoryList& list, const char* pattern, std::uint32_t flags) override;
};

// Which operation failed decides how an errno value maps to a result code.
enum class rxFileOperation {
  Open,
  Read,
  Write,
  Seek,
  Close,
  Copy,
  Move,
  DeleteFile,
  CreateDirectory,
  RemoveDirectory,
  Enumerate,
};

rxResult rxMapPosixError(int error, rxFileOperation operation);
