#include "zokxstdiofile.h"

#include "file/zokxfilemountmanager.h"
#include "middleware/mwfs.h"

zokxStdioFile::~zokxStdioFile() { Close(); }

bool zokxStdioFile::Open(const char* path, int32_t mode) {
  if (handle_ || (mode != kRead && mode != kWrite)) return false;
  zokxString resolved;
  if (!zokxFileMountManager::ResolvePath(path, &resolved) || resolved.empty()) return false;
  handle_ = mwfs::StdioOpen(nullptr, resolved.c_str(), mode == kRead ? mwfs::StdioMode::Read : mwfs::StdioMode::Write);
  return handle_ != nullptr;
}

void zokxStdioFile::Close() {
  if (handle_) mwfs::StdioClose(handle_);
  handle_ = nullptr;
}

int64_t zokxStdioFile::GetSize() const { return handle_ ? mwfs::StdioGetFileSize(handle_) : -1; }

int64_t zokxStdioFile::Read(int64_t count, void* buffer, int64_t bufferSize) {
  return handle_ ? mwfs::StdioRead(handle_, count, buffer, bufferSize) : -1;
}

int64_t zokxStdioFile::Write(int64_t count, const void* data, int64_t dataSize) {
  return handle_ ? mwfs::StdioWrite(handle_, count, data, dataSize) : -1;
}

bool zokxStdioFile::Exists(const char* path) {
  zokxString resolved;
  if (!zokxFileMountManager::ResolvePath(path, &resolved) || resolved.empty()) return false;
  return mwfs::GetFileSize(nullptr, resolved.c_str()) >= 0;
}
