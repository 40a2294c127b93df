#pragma once
// An unbuffered file over the middleware file system's stdio interface, for
// reading and writing whole files. Paths are resolved through the mount
// table first ("sim:data/x" -> the directory mounted as "sim:").

#include <cstdint>

namespace mwfs {
struct StdioFile;
}

class zokxStdioFile {
 public:
  enum Mode : int32_t { kRead = 0, kWrite = 1 };

  zokxStdioFile() = default;
  virtual ~zokxStdioFile();
  zokxStdioFile(const zokxStdioFile&) = delete;
  zokxStdioFile& operator=(const zokxStdioFile&) = delete;

  // False when a file is already open, the mode is neither 0 nor 1, the path
  // is refused or the file cannot be opened.
  bool Open(const char* path, int32_t mode);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  int64_t GetSize() const;                                        // -1 when closed
  int64_t Read(int64_t count, void* buffer, int64_t bufferSize);  // -1 when closed
  int64_t Write(int64_t count, const void* data, int64_t dataSize);

  static bool Exists(const char* path);

 private:
  mwfs::StdioFile* handle_ = nullptr;
};
