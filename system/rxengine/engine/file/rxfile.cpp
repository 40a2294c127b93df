#include "file/rxfile.h"

#include "base/rxmemory.h"
#include "file/rxfilesystem.h"
#include "file/rxfilesystemposix.h"
#include "text/rxstring.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

rxFile::~rxFile() = default;
bool rxFile::Open(const char*, std::uint32_t) { return false; }
bool rxFile::Read(void*, std::uint64_t, std::uint64_t*) { return false; }
bool rxFile::Write(const void*, std::uint64_t, std::uint64_t*) { return false; }
bool rxFile::Seek(std::int64_t, std::int32_t, std::uint64_t*) { return false; }
bool rxFile::Close() { return false; }
std::uint64_t rxFile::GetSize() { return 0; }

namespace {
constexpr std::uint64_t kPieceBytes = 0x40000000ull;  // at most 1 GiB per call
}  // namespace

rxFilePosix::~rxFilePosix() {
  if (m_fd >= 0) Close();
}

bool rxFilePosix::Open(const char* path, std::uint32_t mode) {
  if (m_fd >= 0) Close();
  rxFileSystem* fs = m_fileSystem ? m_fileSystem : rxGetFileSystem();
  rxString resolved;
  if (!fs || !fs->Resolve(&resolved, path, 0)) {
    m_lastResult = kRxErrorGeneric;
    return false;
  }

  const std::uint32_t access = mode & 3;
  int flags = O_CLOEXEC;
  switch (access) {
    case kRxFileWrite: flags |= O_WRONLY; break;
    case kRxFileReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  const std::uint32_t creation = mode & 12;
  if (creation == kRxFileOpenAlways || creation == kRxFileCreateAlways)
    flags |= O_CREAT;
  else if (creation == kRxFileCreateNew)
    flags |= O_CREAT | O_EXCL;

  const int fd = ::open(resolved.c_str(), flags, 0666);
  if (fd < 0) {
    m_lastResult = rxMapPosixError(errno, rxFileOperation::Open);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    m_lastResult = kRxErrorGeneric;
    return false;
  }
  // Read-only opens let others read; every other access is exclusive.
  if (flock(fd, (access == kRxFileRead ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    m_lastResult = rxMapPosixError(err, rxFileOperation::Open);
    return false;
  }
  // Truncate only once the file is ours, never under another opener.
  if (creation == kRxFileCreateAlways && ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    m_lastResult = rxMapPosixError(err, rxFileOperation::Open);
    return false;
  }
  m_fd = fd;
  m_access = access;
  return true;
}

bool rxFilePosix::Read(void* buffer, std::uint64_t count, std::uint64_t* read) {
  if (read) *read = 0;
  if (m_fd < 0) {
    m_lastResult = kRxErrorNotOpen;
    return false;
  }
  if (!(m_access & kRxFileRead)) {
    m_lastResult = kRxErrorGeneric;
    return false;
  }
  std::uint64_t total = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  while (total < count) {
    const std::uint64_t piece = count - total < kPieceBytes ? count - total : kPieceBytes;
    const ssize_t got = ::read(m_fd, out + total, static_cast<std::size_t>(piece));
    if (got < 0) {
      if (errno == EINTR) continue;
      m_lastResult = rxMapPosixError(errno, rxFileOperation::Read);
      if (read) *read = total;
      return false;
    }
    if (got == 0) break;  // end of file
    total += static_cast<std::uint64_t>(got);
  }
  if (read) *read = total;
  return true;
}

bool rxFilePosix::Write(const void* buffer, std::uint64_t count, std::uint64_t* written) {
  if (written) *written = 0;
  if (m_fd < 0) {
    m_lastResult = kRxErrorNotOpen;
    return false;
  }
  if (!(m_access & kRxFileWrite)) {
    m_lastResult = kRxErrorGeneric;
    return false;
  }
  std::uint64_t total = 0;
  const auto* in = static_cast<const unsigned char*>(buffer);
  while (total < count) {
    const std::uint64_t piece = count - total < kPieceBytes ? count - total : kPieceBytes;
    const ssize_t put = ::write(m_fd, in + total, static_cast<std::size_t>(piece));
    if (put <= 0) {
      if (put < 0 && errno == EINTR) continue;
      m_lastResult = put < 0 ? rxMapPosixError(errno, rxFileOperation::Write) : kRxErrorGeneric;
      if (written) *written = total;
      return false;
    }
    total += static_cast<std::uint64_t>(put);
  }
  if (written) *written = total;
  return true;
}

bool rxFilePosix::Seek(std::int64_t offset, std::int32_t origin, std::uint64_t* position) {
  if (m_fd < 0) {
    m_lastResult = kRxErrorGeneric;
    return false;
  }
  int whence = SEEK_SET;
  if (origin == kRxSeekEnd)
    whence = SEEK_END;
  else if (origin == kRxSeekCurrent)
    whence = SEEK_CUR;
  const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (at < 0) {
    m_lastResult = rxMapPosixError(errno, rxFileOperation::Seek);
    return false;
  }
  if (position) *position = static_cast<std::uint64_t>(at);
  return true;
}

bool rxFilePosix::Close() {
  if (m_fd < 0) {
    m_lastResult = kRxErrorNotOpen;
    return false;
  }
  const int fd = m_fd;
  m_fd = -1;
  m_access = 0;
  if (::close(fd) != 0) {
    m_lastResult = rxMapPosixError(errno, rxFileOperation::Close);
    return false;
  }
  return true;
}

std::uint64_t rxFilePosix::GetSize() {
  struct stat st;
  if (m_fd < 0 || fstat(m_fd, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

rxFileHandle::rxFileHandle(rxFileSystem* fileSystem) : m_file(rxNew<rxFilePosix>(fileSystem)) {}

rxFileHandle::~rxFileHandle() { rxDelete(m_file); }

bool rxFileHandle::Open(const char* path, std::uint32_t mode) {
  if (!m_file || !m_file->Open(path, mode)) return false;
  m_open = true;
  return true;
}

bool rxFileHandle::Close() {
  if (!m_file || !m_file->Close()) return false;
  m_open = false;
  return true;
}

bool rxFileHandle::Read(void* buffer, std::uint64_t count) { return m_file && m_file->Read(buffer, count, nullptr); }

bool rxFileHandle::Read(void* buffer, std::uint64_t count, std::uint64_t* read) {
  return m_file && m_file->Read(buffer, count, read);
}

bool rxFileHandle::Write(const void* buffer, std::uint64_t count, std::uint64_t* written) {
  return m_file && m_file->Write(buffer, count, written);
}

bool rxFileHandle::Seek(std::int64_t offset, std::int32_t origin, std::uint64_t* position) {
  return m_file && m_file->Seek(offset, origin, position);
}

std::uint64_t rxFileHandle::GetSize() { return m_file ? m_file->GetSize() : 0; }

rxResult rxFileHandle::GetLastResult() const { return m_file ? m_file->GetLastResult() : kRxErrorGeneric; }
