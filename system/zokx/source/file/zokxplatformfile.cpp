// Host back end of the platform file calls, on POSIX. Device aliases are kept
// here until the render engine's file system carries them.
#include "file/zokxplatformfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <mutex>

namespace zokxPlatformFile {
namespace {

std::mutex& AliasLock() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::string>& Aliases() {
  static std::map<std::string, std::string> m;
  return m;
}

// "dev:/a/b" -> alias directory + "a/b"; "a/b" or "/a/b" -> "./a/b".
std::string HostPath(const char* path) {
  std::string p(path ? path : "");
  for (char& c : p)
    if (c == '\\') c = '/';
  std::string dir = "./";
  const size_t colon = p.find(':');
  const size_t slash = p.find('/');
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
    const std::string device = p.substr(0, colon + 1);
    std::lock_guard<std::mutex> g(AliasLock());
    auto it = Aliases().find(device);
    if (it == Aliases().end()) return std::string();
    dir = it->second;
    p.erase(0, colon + 1);
  }
  size_t start = 0;
  while (start < p.size() && p[start] == '/') ++start;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + p.substr(start);
}

uint64_t ToFileTime(const struct timespec& ts) {
  // Seconds between 1601-01-01 and 1970-01-01.
  constexpr uint64_t kEpochDelta = 11644473600ull;
  if (ts.tv_sec < 0) return 0;
  return (static_cast<uint64_t>(ts.tv_sec) + kEpochDelta) * 10000000ull + static_cast<uint64_t>(ts.tv_nsec) / 100;
}

}  // namespace

struct File {
  int fd;
};

File* Open(const char* path, uint32_t flags) {
  const std::string host = HostPath(path);
  if (host.empty()) return nullptr;
  int oflags = 0;
  switch (flags & 3) {
    case kAccessRead: oflags = O_RDONLY; break;
    case kAccessWrite: oflags = O_WRONLY; break;
    case kAccessRead | kAccessWrite: oflags = O_RDWR; break;
    default: oflags = O_RDONLY; break;
  }
  switch (flags & 12) {
    case kOpenOrCreate: oflags |= O_CREAT; break;
    case kCreateNew: oflags |= O_CREAT | O_EXCL; break;
    case kCreateOrTruncate: oflags |= O_CREAT | O_TRUNC; break;
    default: break;
  }
  if ((flags & 3) == 0 && (oflags & O_TRUNC)) oflags = (oflags & ~O_ACCMODE) | O_WRONLY;
  const int fd = ::open(host.c_str(), oflags | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return new File{fd};
}

bool Close(File* file) {
  if (!file) return false;
  const bool ok = ::close(file->fd) == 0;
  delete file;
  return ok;
}

bool Read(File* file, void* buffer, uint32_t size, uint32_t* done) {
  if (done) *done = 0;
  if (!file) return false;
  auto* p = static_cast<char*>(buffer);
  uint32_t total = 0;
  while (total < size) {
    const ssize_t n = ::read(file->fd, p + total, size - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done) *done = total;
      return false;
    }
    if (n == 0) break;
    total += static_cast<uint32_t>(n);
  }
  if (done) *done = total;
  return true;
}

bool Write(File* file, const void* data, uint32_t size, uint32_t* done) {
  if (done) *done = 0;
  if (!file) return false;
  const auto* p = static_cast<const char*>(data);
  uint32_t total = 0;
  while (total < size) {
    const ssize_t n = ::write(file->fd, p + total, size - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done) *done = total;
      return false;
    }
    total += static_cast<uint32_t>(n);
  }
  if (done) *done = total;
  return true;
}

bool Seek(File* file, int64_t offset, SeekFrom from, int64_t* position) {
  if (!file) return false;
  int whence = SEEK_SET;
  if (from == SeekFrom::Current) whence = SEEK_CUR;
  if (from == SeekFrom::End) whence = SEEK_END;
  const off_t r = ::lseek(file->fd, static_cast<off_t>(offset), whence);
  if (r < 0) return false;
  if (position) *position = static_cast<int64_t>(r);
  return true;
}

bool Size(File* file, uint64_t* size) {
  struct stat st{};
  if (!file || ::fstat(file->fd, &st) != 0) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool List(const char* path, std::vector<Entry>* entries) {
  entries->clear();
  const std::string host = HostPath(path);
  struct stat st{};
  if (host.empty() || ::stat(host.c_str(), &st) != 0) return false;
  Entry e;
  const size_t slash = host.find_last_of('/');
  e.name = slash == std::string::npos ? host : host.substr(slash + 1);
  e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  e.times[0] = ToFileTime(st.st_atim);
  e.times[1] = ToFileTime(st.st_ctim);
  e.times[2] = ToFileTime(st.st_mtim);
  e.directory = S_ISDIR(st.st_mode);
  entries->push_back(e);
  return true;
}

bool Rename(const char* from, const char* to) {
  const std::string a = HostPath(from), b = HostPath(to);
  return !a.empty() && !b.empty() && std::rename(a.c_str(), b.c_str()) == 0;
}

bool AddAlias(const char* device, const char* directory) {
  if (!device || !*device || !directory) return false;
  std::string dev(device);
  if (dev.back() != ':') return false;
  std::string dir(directory);
  for (char& c : dir)
    if (c == '\\') c = '/';
  // A directory given through another alias resolves to that alias's folder.
  const size_t colon = dir.find(':');
  if (colon != std::string::npos && colon + 1 < 64 && dir.find('/') > colon) {
    std::string resolved = HostPath(dir.c_str());
    if (!resolved.empty()) dir = resolved;
  }
  std::lock_guard<std::mutex> g(AliasLock());
  Aliases()[dev] = dir;
  return true;
}

}  // namespace zokxPlatformFile
