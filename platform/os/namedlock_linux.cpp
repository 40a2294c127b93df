#include "os/namedlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace os {

class NamedLock {
 public:
  explicit NamedLock(int fd) : fd_(fd) {}
  ~NamedLock() { close(fd_); }  // closing the descriptor ends the flock
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

 private:
  int fd_;
};

const char* LockDirectory() {
  // Read again on every call: a process that starts the game more than once
  // (the tests) may name another directory each time.
  static thread_local std::string directory;
  directory = [] {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime);
    std::string fallback = "/tmp/qel-" + std::to_string(static_cast<unsigned long>(getuid()));
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
    struct stat info {};
    // Another user's directory, or something that is not a directory, is not ours to use.
    if (lstat(fallback.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return std::string();
    return fallback;
  }();
  return directory.c_str();
}

namespace {
void Fail(NamedLockFailure* failure, bool held, const std::string& reason) {
  if (failure == nullptr) return;
  failure->heldElsewhere = held;
  std::snprintf(failure->reason, sizeof failure->reason, "%s", reason.c_str());
}
}  // namespace

NamedLock* CreateNamedLock(const char* name, const char* directory, NamedLockFailure* failure) {
  if (failure != nullptr) *failure = NamedLockFailure{};
  if (name == nullptr || name[0] == '\0') {
    Fail(failure, false, "The lock has no name.");
    return nullptr;
  }
  const char* dir = directory != nullptr ? directory : LockDirectory();
  if (dir == nullptr || dir[0] == '\0') {
    Fail(failure, false,
         "No lock directory can be used: XDG_RUNTIME_DIR is not an absolute path and /tmp/qel-" +
             std::to_string(static_cast<unsigned long>(getuid())) + " cannot be made or is not our own directory.");
    return nullptr;
  }
  std::string file = name;
  for (char& c : file)
    if (c == '/') c = '_';
  const std::string path = std::string(dir) + "/" + file;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    Fail(failure, false, "The lock file " + path + " cannot be opened: " + std::strerror(errno) + ".");
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
      Fail(failure, true, "Another instance holds the lock file " + path + ".");
    else
      Fail(failure, false, "The lock file " + path + " cannot be locked: " + std::strerror(error) + ".");
    return nullptr;
  }
  return new NamedLock(fd);
}

void CloseNamedLock(NamedLock* lock) { delete lock; }

}  // namespace os
