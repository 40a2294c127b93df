// Save storage on the local file system: atomic replacement of whole files
// in the player's save folder.
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"

namespace platform::gameservice {
namespace {

struct StorageState {
  std::mutex lock;
  std::string overrideFolder;
  std::string settingsFolder;
  StorageFault fault = StorageFault::kNone;
  uint64_t freeSpaceOverride = UINT64_MAX;
  StorageObserver observer = nullptr;
  void* observerUser = nullptr;
};

StorageState& Storage() {
  static StorageState state;
  return state;
}

// Takes the pending fault when it is `step` (it fails once).
bool StorageFaultAt(StorageFault step) {
  StorageState& s = Storage();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.fault != step) return false;
  s.fault = StorageFault::kNone;
  return true;
}

// The account's own folder, so that two users (or two instances of the game
// on one machine) never share a save.
std::string DefaultStorageFolder() {
  const std::string account = std::to_string(IdAccountNumber(GetUserId()));
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/qel/" + account + "/remote";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share/qel/" + account + "/remote";
}

// Makes the folder and its missing parents.
bool MakeStorageFolder(const std::string& folder, std::string& error) {
  std::string path;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    path = folder.substr(0, pos);
    if (path.empty()) continue;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "mkdir " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool StorageNameIsSafe(const char* name) {
  return name != nullptr && name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
         std::strcmp(name, "..") != 0;
}

bool WriteAllBytes(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int32_t StorageWriteFailure(const char* call, const std::string& reason, size_t size) {
  std::fprintf(stderr, "gameservice: %s: %s; the save was not written\n", call, reason.c_str());
  return StorageFreeSpace() < size ? kStorageFull : kStorageFailed;
}

void ObserveStorageCall(const char* call, const char* name) {
  StorageObserver observer;
  void* user;
  {
    StorageState& s = Storage();
    std::lock_guard<std::mutex> guard(s.lock);
    observer = s.observer;
    user = s.observerUser;
  }
  if (observer != nullptr) observer(user, call, name);
}

}  // namespace

std::string GetStorageFolder() {
  StorageState& s = Storage();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.overrideFolder.empty()) return s.overrideFolder;
  if (!s.settingsFolder.empty()) return s.settingsFolder;
  return DefaultStorageFolder();
}

void SetStorageFolder(const char* folder) {
  StorageState& s = Storage();
  std::lock_guard<std::mutex> guard(s.lock);
  s.overrideFolder = folder != nullptr ? folder : "";
}

void SetStorageSettingsFolder(const std::string& folder) {
  StorageState& s = Storage();
  std::lock_guard<std::mutex> guard(s.lock);
  s.settingsFolder = folder;
}

void SetStorageFault(StorageFault fault) {
  StorageState& s = Storage();
  std::lock_guard<std::mutex> guard(s.lock);
  s.fault = fault;
}

void SetStorageFreeSpaceOverride(uint64_t bytes) {
  StorageState& s = Storage();
  std::lock_guard<std::mutex> guard(s.lock);
  s.freeSpaceOverride = bytes;
}

uint64_t StorageFreeSpace() {
  {
    StorageState& s = Storage();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.freeSpaceOverride != UINT64_MAX) return s.freeSpaceOverride;
  }
  std::string path = GetStorageFolder();
  for (;;) {
    struct statvfs info;
    if (statvfs(path.c_str(), &info) == 0) return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || path.size() <= 1) return 0;
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
}

void SetStorageObserver(StorageObserver observer, void* user) {
  StorageState& s = Storage();
  std::lock_guard<std::mutex> guard(s.lock);
  s.observer = observer;
  s.observerUser = user;
}

int32_t StorageWrite(const char* name, const void* data, size_t size) {
  ObserveStorageCall("StorageWrite", name);
  if (!StorageNameIsSafe(name)) return StorageWriteFailure("StorageWrite", "invalid file name", 0);
  const std::string folder = GetStorageFolder();
  std::string error;
  if (!MakeStorageFolder(folder, error)) return StorageWriteFailure("mkdir", error, size);
  const std::string finalPath = folder + "/" + name;
  const std::string tempPath = finalPath + ".tmp";

  const int fd = StorageFaultAt(StorageFault::kOpen)
                     ? (errno = EACCES, -1)
                     : ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return StorageWriteFailure("open", tempPath + ": " + std::strerror(errno), size);
  const auto fail = [&](const char* call) {
    const std::string reason = tempPath + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(tempPath.c_str());
    return StorageWriteFailure(call, reason, size);
  };
  const bool writeFault = StorageFaultAt(StorageFault::kWrite);
  if (writeFault) errno = ENOSPC;
  if (writeFault || !WriteAllBytes(fd, static_cast<const uint8_t*>(data), size)) return fail("write");
  if (StorageFaultAt(StorageFault::kKillAfterData)) {
    ::close(fd);  // as if the process died here: the temporary file stays
    return kStorageFailed;
  }
  const bool fsyncFault = StorageFaultAt(StorageFault::kFsync);
  if (fsyncFault) errno = EIO;
  if (fsyncFault || ::fsync(fd) != 0) return fail("fsync");
  if (::close(fd) != 0) {
    const std::string reason = tempPath + ": " + std::strerror(errno);
    ::unlink(tempPath.c_str());
    return StorageWriteFailure("close", reason, size);
  }
  const bool renameFault = StorageFaultAt(StorageFault::kRename);
  if (renameFault) errno = EXDEV;
  if (renameFault || ::rename(tempPath.c_str(), finalPath.c_str()) != 0) {
    const std::string reason = finalPath + ": " + std::strerror(errno);
    ::unlink(tempPath.c_str());
    return StorageWriteFailure("rename", reason, size);
  }
  // The new file is in place; flushing the folder makes the rename itself
  // survive a power loss. When that fails the data may not be on disk yet,
  // so the write is reported as failed (the file holds the new data or the
  // old, never a mix).
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool dirFault = StorageFaultAt(StorageFault::kFolderFsync);
  if (dirFault) errno = EIO;
  if (dirFd < 0 || dirFault || ::fsync(dirFd) != 0) {
    const std::string reason = folder + ": " + std::strerror(errno);
    if (dirFd >= 0) ::close(dirFd);
    return StorageWriteFailure("fsync", reason, size);
  }
  ::close(dirFd);
  return kStorageOk;
}

int32_t StorageRead(const char* name, size_t size, std::vector<uint8_t>& out) {
  ObserveStorageCall("StorageRead", name);
  out.clear();
  if (!StorageNameIsSafe(name)) return kStorageMissing;
  const std::string path = GetStorageFolder() + "/" + name;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return kStorageMissing;
    std::fprintf(stderr, "gameservice: stat: %s: %s; the save is reported as damaged\n", path.c_str(),
                 std::strerror(errno));
    return kStorageDamaged;
  }
  const int fd =
      StorageFaultAt(StorageFault::kReadOpen) ? (errno = EACCES, -1) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "gameservice: open: %s: %s; the save is reported as damaged\n", path.c_str(),
                 std::strerror(errno));
    return kStorageDamaged;
  }
  out.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, out.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::fprintf(stderr, "gameservice: read: %s: %s; the save is reported as damaged\n", path.c_str(),
                   std::strerror(errno));
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done < size) {
    out.resize(done);
    return kStorageDamaged;
  }
  return kStorageOk;
}

int32_t StorageReadAll(const char* name, std::vector<uint8_t>& out) {
  out.clear();
  if (!StorageNameIsSafe(name)) return kStorageMissing;
  struct stat info;
  const std::string path = GetStorageFolder() + "/" + name;
  size_t size = 0;
  if (::stat(path.c_str(), &info) == 0 && info.st_size > 0)
    size = std::min(static_cast<size_t>(info.st_size), kStorageReadAllLimit);
  return StorageRead(name, size, out);
}

int32_t StorageDelete(const char* name) {
  ObserveStorageCall("StorageDelete", name);
  if (!StorageNameIsSafe(name)) return kStorageOk;
  const std::string path = GetStorageFolder() + "/" + name;
  const bool fault = StorageFaultAt(StorageFault::kDelete);
  if (fault) errno = EACCES;
  if (fault || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
    const int error = errno;
    std::fprintf(stderr, "gameservice: unlink: %s: %s; the file stays\n", path.c_str(), std::strerror(error));
    return error;
  }
  return kStorageOk;
}

bool StorageExists(const char* name) {
  if (!StorageNameIsSafe(name)) return false;
  struct stat info;
  return ::stat((GetStorageFolder() + "/" + name).c_str(), &info) == 0;
}

}  // namespace platform::gameservice
