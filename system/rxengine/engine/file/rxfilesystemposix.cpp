#include "file/rxfilesystemposix.h"

#include "file/rxpath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

rxResult rxMapPosixError(int error, rxFileOperation operation) {
  switch (error) {
    case 0: return kRxOk;
    case ENOENT: return kRxErrorNotFound;
    case ENOTDIR:
      // Removing something that is not a directory is refused, not "not found".
      return operation == rxFileOperation::RemoveDirectory ? kRxErrorGeneric : kRxErrorNotFound;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return kRxErrorSharing;
    case EEXIST:
      // Creating a directory or moving onto an existing item reports "already
      // exists"; creating a new file or copying onto one is a plain failure.
      if (operation == rxFileOperation::CreateDirectory || operation == rxFileOperation::Move) return kRxErrorExists;
      return kRxErrorGeneric;
    case EBADF:
      return operation == rxFileOperation::Read || operation == rxFileOperation::Write ||
                     operation == rxFileOperation::Close
                 ? kRxErrorNotOpen
                 : kRxErrorGeneric;
    default: return kRxErrorGeneric;
  }
}

namespace {
constexpr std::uint64_t kEpochDifferenceSeconds = 11644473600ull;

std::uint64_t ToFileTime(std::int64_t seconds, std::int64_t nanoseconds) {
  const std::int64_t s = seconds + static_cast<std::int64_t>(kEpochDifferenceSeconds);
  if (s < 0) return 0;
  return static_cast<std::uint64_t>(s) * 10000000ull + static_cast<std::uint64_t>(nanoseconds / 100);
}

// Tests whether anyone holds the file open (all our opens lock it). Such a
// file cannot be deleted or moved, as on the original platform.
rxResult CheckNotInUse(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return kRxOk;  // the operation itself reports what is wrong
  struct stat st;
  rxResult result = kRxOk;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) != 0)
    result = rxMapPosixError(errno, rxFileOperation::DeleteFile);
  ::close(fd);
  return result;
}

// Windows-style wildcard match: "*" any run of characters, "?" one character.
bool Match(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  auto charLength = [&](std::size_t at) {
    const unsigned char c = static_cast<unsigned char>(name[at]);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(len, name.size() - at);
  };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += charLength(n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      starN += charLength(starN);
      n = starN;
    } else
      return false;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Empty when the current directory cannot be read.
rxString CurrentDirectory() {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return rxString();
  rxString out(cwd);
  std::free(cwd);
  return out;
}
}  // namespace

rxFileSystemPosix::rxFileSystemPosix(const char* rootDirectory) {
  // Without a root directory "ROOT:" stays unknown and every path is refused.
  const rxString root = rootDirectory ? rxString(rootDirectory) : CurrentDirectory();
  if (!root.empty()) AddAlias("ROOT:", root.c_str());
}

rxResult rxFileSystemPosix::Copy(const char* source, const char* destination) {
  rxString from, to;
  if (!Resolve(&from, source, 0) || !Resolve(&to, destination, 0)) return kRxErrorGeneric;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return rxMapPosixError(errno, rxFileOperation::Copy);
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return kRxErrorGeneric;
  }
  if (flock(in, LOCK_SH | LOCK_NB) != 0) {
    const int err = errno;
    ::close(in);
    return rxMapPosixError(err, rxFileOperation::Copy);
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    return rxMapPosixError(err, rxFileOperation::Copy);
  }
  rxResult result = kRxOk;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) result = rxMapPosixError(errno, rxFileOperation::Copy);
      break;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        result = put < 0 ? rxMapPosixError(errno, rxFileOperation::Copy) : kRxErrorGeneric;
        break;
      }
      done += put;
    }
    if (result != kRxOk) break;
  }
  ::close(in);
  if (::close(out) != 0 && result == kRxOk) result = kRxErrorGeneric;
  if (result != kRxOk) ::unlink(to.c_str());
  return result;
}

rxResult rxFileSystemPosix::Move(const char* source, const char* destination) {
  rxString from, to;
  if (!Resolve(&from, source, 0) || !Resolve(&to, destination, 0)) return kRxErrorGeneric;
  const rxResult inUse = CheckNotInUse(from.c_str());
  if (inUse != kRxOk) return inUse;
  // Never replaces an existing destination.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return kRxOk;
  if (errno != EINVAL && errno != ENOSYS) return rxMapPosixError(errno, rxFileOperation::Move);
  // File systems without RENAME_NOREPLACE.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return kRxErrorExists;
  if (::rename(from.c_str(), to.c_str()) == 0) return kRxOk;
  return rxMapPosixError(errno, rxFileOperation::Move);
}

rxResult rxFileSystemPosix::Rename(const char* source, const char* destination) { return Move(source, destination); }

rxResult rxFileSystemPosix::DeleteFile(const char* path) {
  rxString p;
  if (!Resolve(&p, path, 0)) return kRxErrorGeneric;
  struct stat st;
  if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return kRxErrorGeneric;  // directories go through RemoveDirectory
  const rxResult inUse = CheckNotInUse(p.c_str());
  if (inUse != kRxOk) return inUse;
  if (::unlink(p.c_str()) == 0) return kRxOk;
  return rxMapPosixError(errno, rxFileOperation::DeleteFile);
}

bool rxFileSystemPosix::Exists(const char* path) {
  rxString p;
  if (!Resolve(&p, path, 0)) return false;
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

rxResult rxFileSystemPosix::CreateDirectory(const char* path) {
  rxString p;
  if (!Resolve(&p, path, 0)) return kRxErrorGeneric;
  if (::mkdir(p.c_str(), 0777) == 0) return kRxOk;
  return rxMapPosixError(errno, rxFileOperation::CreateDirectory);
}

rxResult rxFileSystemPosix::RemoveDirectory(const char* path) {
  rxString p;
  if (!Resolve(&p, path, 0)) return kRxErrorGeneric;
  if (::rmdir(p.c_str()) == 0) return kRxOk;
  return rxMapPosixError(errno, rxFileOperation::RemoveDirectory);
}

rxResult rxFileSystemPosix::EnumerateDirectory(rxDirectoryList& list, const char* pattern, std::uint32_t flags) {
  rxString resolved;
  if (!Resolve(&resolved, pattern, kRxPathKeepWildcards)) return kRxErrorGeneric;
  const std::size_t slash = resolved.rfind('/');
  if (slash == rxString::npos || slash + 1 >= resolved.size()) return kRxErrorNotFound;
  const rxString directory = slash == 0 ? rxString("/") : rxString(resolved.substr(0, slash));
  const std::string_view namePattern = std::string_view(resolved).substr(slash + 1);

  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return rxMapPosixError(errno, rxFileOperation::Enumerate);
  const int dirFd = ::dirfd(dir);
  const std::size_t firstNew = list.size();
  bool matched = false;
  rxResult result = kRxOk;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (!e) {
      if (errno != 0) result = rxMapPosixError(errno, rxFileOperation::Enumerate);
      break;
    }
    const std::string_view name(e->d_name);
    if (!Match(namePattern, name)) continue;
    matched = true;
    if (name == "." || name == "..") continue;
    struct statx sx;
    if (::statx(dirFd, e->d_name, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0 &&
        ::statx(dirFd, e->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
      continue;  // vanished while listing
    const bool isDirectory = S_ISDIR(sx.stx_mode);
    if (isDirectory && (flags & kRxEnumerateSkipDirectories)) continue;
    if (!isDirectory && (flags & kRxEnumerateSkipFiles)) continue;
    rxDirectoryEntry entry;
    entry.name = rxString(name);
    entry.lastAccessTime = ToFileTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    const statx_timestamp& created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    entry.creationTime = ToFileTime(created.tv_sec, created.tv_nsec);
    entry.lastWriteTime = ToFileTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    entry.isDirectory = isDirectory;
    entry.size = isDirectory ? 0 : sx.stx_size;
    list.push_back(std::move(entry));
  }
  ::closedir(dir);
  if (result != kRxOk) return result;
  if (!matched) return kRxErrorNotFound;
  // The listing order of the directory is arbitrary: give callers names in
  // byte order.
  std::sort(list.begin() + static_cast<std::ptrdiff_t>(firstNew), list.end(),
            [](const rxDirectoryEntry& a, const rxDirectoryEntry& b) { return a.name < b.name; });
  return kRxOk;
}
