#include "middleware/mwfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace mwfs {
namespace {

struct PackEntry {
  std::string name;
  uint64_t offset;
  uint64_t size;
};

// A host file descriptor shared by whoever reads through it; closed with
// its last holder.
struct HostFd {
  explicit HostFd(int f) : fd(f) {}
  ~HostFd() {
    if (fd >= 0) ::close(fd);
  }
  HostFd(const HostFd&) = delete;
  HostFd& operator=(const HostFd&) = delete;
  int fd;
};

struct Bind {
  BindId id = 0;
  Binder* binder = nullptr;
  bool archive = false;
  std::string path;  // directory (with trailing "/") or archive file
  int32_t priority = 0;
  uint64_t order = 0;  // bind order, for ties of priority
  BindStatus status = BindStatus::None;
  std::vector<PackEntry> entries;  // archive only, sorted by name
  // Archive only: the pack stays open while it is bound; loads and stdio
  // files read it with positioned reads.
  std::shared_ptr<HostFd> packFd;
};

// Where a found file's bytes are: a host file and a window of it.
struct Location {
  std::string hostPath;
  uint64_t base = 0;
  int64_t size = -1;
  BindId bind = 0;
  std::shared_ptr<HostFd> fd;  // set inside an open pack; else open hostPath
};

struct Library {
  std::mutex mutex;
  bool initialized = false;
  Config config;
  AllocFn alloc = nullptr;
  FreeFn free = nullptr;
  void* memUser = nullptr;
  std::vector<Binder*> binders;
  std::vector<Bind*> binds;
  std::vector<Loader*> loaders;
  std::vector<StdioFile*> stdioFiles;
  BindId nextBindId = 1;
  uint64_t nextOrder = 0;
  std::atomic<uint64_t> mainCount{0};
  // The pack the last work-size query opened, kept for the bind that
  // follows it, so that a mount opens its archive once.
  std::string queriedPackPath;
  std::shared_ptr<HostFd> queriedPackFd;
};

Library& Lib() {
  static Library lib;
  return lib;
}

template <class T, class... A>
T* Create(A&&... args) {
  Library& lib = Lib();
  void* p = lib.alloc ? lib.alloc(lib.memUser, sizeof(T)) : ::operator new(sizeof(T), std::nothrow);
  if (!p) return nullptr;
  return new (p) T(std::forward<A>(args)...);
}

template <class T>
void Destroy(T* obj) {
  if (!obj) return;
  Library& lib = Lib();
  obj->~T();
  if (lib.alloc && lib.free)
    lib.free(lib.memUser, obj);
  else
    ::operator delete(obj);
}

bool ReadAt(int fd, uint64_t offset, void* out, size_t size) {
  auto* p = static_cast<uint8_t*>(out);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t Le64(const uint8_t* p) { return uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32; }

std::string NormalizeSlashes(const char* path) {
  std::string s(path);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

int64_t HostFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

// Reads and checks a pack's header and file table. Every offset and size is
// checked against the archive's real size before it is kept. The pack
// carries no checksum (the configuration's CRC check is off): bytes damaged
// inside a file's content reach that file's reader as they are, which checks
// what it reads as it would a loose file's.
bool ReadPackFd(int fd, std::vector<PackEntry>* entries, uint32_t* tableSize) {
  if (fd < 0) return false;
  bool ok = false;
  struct stat st {};
  uint8_t header[kPackHeaderSize];
  do {
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) break;
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    if (fileSize < kPackHeaderSize || !ReadAt(fd, 0, header, sizeof header)) break;
    if (std::memcmp(header, kPackMagic, 4) != 0 || Le32(header + 4) != kPackVersion) break;
    const uint32_t count = Le32(header + 8);
    const uint32_t tsize = Le32(header + 12);
    if (count > kPackMaxFiles || tsize > fileSize - kPackHeaderSize) break;
    if (tableSize) *tableSize = tsize;
    if (!entries) {
      ok = true;
      break;
    }
    std::vector<uint8_t> table(tsize);
    if (tsize && !ReadAt(fd, kPackHeaderSize, table.data(), tsize)) break;
    entries->clear();
    entries->reserve(count);
    size_t pos = 0;
    bool bad = false;
    for (uint32_t i = 0; i < count && !bad; ++i) {
      if (tsize - pos < 18) {
        bad = true;
        break;
      }
      PackEntry e;
      e.offset = Le64(&table[pos]);
      e.size = Le64(&table[pos + 8]);
      const uint32_t nameLen = uint32_t(table[pos + 16]) | uint32_t(table[pos + 17]) << 8;
      pos += 18;
      if (nameLen == 0 || tsize - pos < nameLen) {
        bad = true;
        break;
      }
      e.name.assign(reinterpret_cast<const char*>(&table[pos]), nameLen);
      pos += nameLen;
      if (e.offset > fileSize || e.size > fileSize - e.offset || e.name.find('\0') != std::string::npos) {
        bad = true;
        break;
      }
      std::replace(e.name.begin(), e.name.end(), '\\', '/');
      if (!IsContainedRelativePath(e.name.c_str())) {
        bad = true;
        break;
      }
      entries->push_back(std::move(e));
    }
    if (bad) break;
    // Sorted by name for lookup; of two entries with one name the first stays.
    std::stable_sort(entries->begin(), entries->end(),
                     [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });
    entries->erase(std::unique(entries->begin(), entries->end(),
                               [](const PackEntry& a, const PackEntry& b) { return a.name == b.name; }),
                   entries->end());
    ok = true;
  } while (false);
  return ok;
}

int32_t ArchiveWorkSize(uint32_t count, uint32_t tableSize) {
  const uint64_t size = 256 + uint64_t(tableSize) + uint64_t(count) * 32;
  return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(size);
}
constexpr int32_t kDirectoryWorkSize = 128;

Bind* FindBindLocked(BindId id) {
  for (Bind* b : Lib().binds)
    if (b->id == id) return b;
  return nullptr;
}

// Lock held. Finds where a path's bytes are.
bool LocateLocked(Binder* binder, const char* path, Location* loc) {
  if (!path || !*path) return false;
  if (!binder) {
    std::string host(path);
    int64_t size = HostFileSize(host);
    if (size < 0) return false;
    loc->hostPath = host;
    loc->base = 0;
    loc->size = size;
    loc->bind = 0;
    loc->fd.reset();
    return true;
  }
  std::string rel = NormalizeSlashes(path);
  if (!IsContainedRelativePath(rel.c_str())) return false;
  std::vector<Bind*> order;
  for (Bind* b : Lib().binds)
    if (b->binder == binder && b->status == BindStatus::Complete) order.push_back(b);
  std::sort(order.begin(), order.end(), [](const Bind* a, const Bind* b) {
    return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
  });
  for (Bind* b : order) {
    if (b->archive) {
      auto it = std::lower_bound(b->entries.begin(), b->entries.end(), rel,
                                 [](const PackEntry& e, const std::string& n) { return e.name < n; });
      if (it != b->entries.end() && it->name == rel) {
        loc->hostPath = b->path;
        loc->base = it->offset;
        loc->size = static_cast<int64_t>(it->size);
        loc->bind = b->id;
        loc->fd = b->packFd;
        return true;
      }
    } else {
      std::string host = b->path + rel;
      int64_t size = HostFileSize(host);
      if (size >= 0) {
        loc->hostPath = std::move(host);
        loc->base = 0;
        loc->size = size;
        loc->bind = b->id;
        loc->fd.reset();
        return true;
      }
    }
  }
  return false;
}

void UnbindLocked(Bind* b) {
  Library& lib = Lib();
  lib.binds.erase(std::remove(lib.binds.begin(), lib.binds.end(), b), lib.binds.end());
  Destroy(b);
}

}  // namespace

// ---------------------------------------------------------------------------
// Loader: one worker thread per loader, one load at a time.

namespace {
// Test fake: while set, a started load stays loading (never completes) until
// the hold is lifted or its loader is destroyed, and then fails.
std::mutex g_holdMutex;
std::condition_variable g_holdChanged;
bool g_holdLoads = false;
}  // namespace

void HoldLoads(bool hold) {
  {
    std::lock_guard<std::mutex> g(g_holdMutex);
    g_holdLoads = hold;
  }
  g_holdChanged.notify_all();
}

struct Loader {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  bool quit = false;
  bool pending = false;
  std::atomic<int32_t> status{kLoaderStop};
  std::atomic<int64_t> loaded{0};
  DecryptFn decrypt = nullptr;
  void* decryptUser = nullptr;
  // The request being served.
  Location loc;
  bool located = false;
  int64_t offset = 0;
  int64_t size = 0;
  void* buffer = nullptr;
  DecryptFn jobDecrypt = nullptr;
  void* jobDecryptUser = nullptr;
  bool stopping = false;  // under g_holdMutex
  std::thread worker;     // last: starts once every other member exists

  Loader() {
    worker = std::thread([this] { Run(); });
  }
  ~Loader() {
    {
      std::lock_guard<std::mutex> g(mutex);
      quit = true;
    }
    {
      std::lock_guard<std::mutex> g(g_holdMutex);
      stopping = true;
    }
    wake.notify_all();
    g_holdChanged.notify_all();
    worker.join();
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return quit || pending; });
      if (quit) return;
      pending = false;
      lock.unlock();
      const bool ok = Serve();
      lock.lock();
      status.store(ok ? kLoaderComplete : kLoaderError);
      done.notify_all();
    }
  }

  bool Serve() {
    {
      // A held load never answers: it ends with an error, without data, once
      // the hold is lifted or the loader goes.
      std::unique_lock<std::mutex> hold(g_holdMutex);
      if (g_holdLoads) {
        g_holdChanged.wait(hold, [this] { return !g_holdLoads || stopping; });
        return false;
      }
      if (stopping) return false;
    }
    if (!located || offset < 0 || size < 0 || offset > loc.size) return false;
    const int64_t want = std::min(size, loc.size - offset);
    const bool ownFd = !loc.fd;
    const int fd = ownFd ? ::open(loc.hostPath.c_str(), O_RDONLY | O_CLOEXEC) : loc.fd->fd;
    if (fd < 0) return false;
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t got = 0;
    bool ok = true;
    while (got < want) {
      ssize_t n = ::pread(fd, out + got, static_cast<size_t>(want - got),
                          static_cast<off_t>(loc.base + static_cast<uint64_t>(offset + got)));
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;  // the file shrank under us: keep what arrived
      got += n;
    }
    if (ownFd) ::close(fd);
    if (ok && jobDecrypt && got > 0 && jobDecrypt(jobDecryptUser, out, got) != 0) ok = false;
    loaded.store(got);
    return ok;
  }
};

struct StdioFile {
  int fd = -1;
  std::shared_ptr<HostFd> shared;  // a file inside an open pack reads its fd
  uint64_t base = 0;
  int64_t size = 0;  // read mode: the window's size
  int64_t pos = 0;
  bool write = false;
};

// ---------------------------------------------------------------------------
// Library

bool IsContainedRelativePath(const char* path) {
  if (!path || !*path) return false;
  if (path[0] == '/' || path[0] == '\\') return false;
  const char* seg = path;
  for (const char* p = path;; ++p) {
    if (*p == '/' || *p == '\\' || *p == '\0') {
      if (p - seg == 2 && seg[0] == '.' && seg[1] == '.') return false;
      if (*p == '\0') break;
      seg = p + 1;
    }
  }
  return true;
}

int64_t CalculateWorkSize(const Config& c) {
  if (c.numBinders <= 0 || c.numLoaders <= 0 || c.numStdioHandles < 0 || c.maxBinds <= 0 || c.maxPath <= 0 ||
      c.version != kConfigVersion)
    return -1;
  return 1024 + int64_t(c.numBinders) * 64 + int64_t(c.numLoaders) * 128 + int64_t(c.numStdioHandles) * 64 +
         int64_t(c.maxBinds) * (64 + c.maxPath) + int64_t(c.maxFiles) * c.maxPath;
}

Result InitializeLibrary(const Config& config, void* work, int64_t workSize) {
  const int64_t need = CalculateWorkSize(config);
  if (need < 0 || !work || workSize < need) return kInvalidArgument;
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (lib.initialized) return kError;
  lib.config = config;
  lib.initialized = true;
  lib.mainCount = 0;
  return kOk;
}

Result FinalizeLibrary() {
  Library& lib = Lib();
  std::vector<Loader*> loaders;
  {
    std::lock_guard<std::mutex> g(lib.mutex);
    if (!lib.initialized) return kNotInitialized;
    loaders.swap(lib.loaders);
  }
  for (Loader* l : loaders) delete l;
  std::lock_guard<std::mutex> g(lib.mutex);
  for (StdioFile* f : lib.stdioFiles) {
    if (f->fd >= 0) ::close(f->fd);
    Destroy(f);
  }
  lib.stdioFiles.clear();
  for (Bind* b : lib.binds) Destroy(b);
  lib.binds.clear();
  for (Binder* b : lib.binders) ::operator delete(static_cast<void*>(b));
  lib.binders.clear();
  lib.queriedPackFd.reset();
  lib.queriedPackPath.clear();
  lib.initialized = false;
  return kOk;
}

bool IsInitialized() {
  std::lock_guard<std::mutex> g(Lib().mutex);
  return Lib().initialized;
}

void ExecuteMain() { Lib().mainCount.fetch_add(1); }
uint64_t ExecuteMainCount() { return Lib().mainCount.load(); }

void SetMemoryCallbacks(AllocFn alloc, FreeFn free, void* user) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  // Objects made with the previous callbacks would be freed with the new ones.
  if (!lib.binds.empty() || !lib.stdioFiles.empty() || !lib.loaders.empty()) return;
  lib.alloc = alloc;
  lib.free = free;
  lib.memUser = user;
}

// A binder is only a key: its binds live in the library's list.
struct Binder {
  int unused;
};

Result CreateBinder(Binder** out) {
  if (!out) return kInvalidArgument;
  *out = nullptr;
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (!lib.initialized) return kNotInitialized;
  if (static_cast<int32_t>(lib.binders.size()) >= lib.config.numBinders) return kNoResource;
  auto* b = static_cast<Binder*>(::operator new(sizeof(Binder)));
  lib.binders.push_back(b);
  *out = b;
  return kOk;
}

Result DestroyBinder(Binder* binder) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  auto it = std::find(lib.binders.begin(), lib.binders.end(), binder);
  if (it == lib.binders.end()) return kInvalidArgument;
  std::vector<Bind*> mine;
  for (Bind* b : lib.binds)
    if (b->binder == binder) mine.push_back(b);
  for (Bind* b : mine) UnbindLocked(b);
  lib.binders.erase(it);
  ::operator delete(static_cast<void*>(binder));
  return kOk;
}

namespace {
bool KnownBinderLocked(Binder* binder) {
  auto& v = Lib().binders;
  return std::find(v.begin(), v.end(), binder) != v.end();
}

Result AddBindLocked(Binder* binder, Bind* b, BindId* out) {
  Library& lib = Lib();
  b->id = lib.nextBindId++;
  if (lib.nextBindId == 0) lib.nextBindId = 1;
  b->binder = binder;
  b->order = lib.nextOrder++;
  lib.binds.push_back(b);
  if (out) *out = b->id;
  return kOk;
}
}  // namespace

Result GetDirectoryBindWorkSize(Binder* binder, const char* directory, int32_t* workSize) {
  if (!directory || !workSize) return kInvalidArgument;
  std::lock_guard<std::mutex> g(Lib().mutex);
  if (!Lib().initialized) return kNotInitialized;
  if (!KnownBinderLocked(binder)) return kInvalidArgument;
  *workSize = kDirectoryWorkSize;
  return kOk;
}

Result BindDirectory(Binder* binder, const char* directory, void* work, int32_t workSize, BindId* out) {
  if (out) *out = 0;
  if (!directory || !work || workSize < kDirectoryWorkSize) return kInvalidArgument;
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (!lib.initialized) return kNotInitialized;
  if (!KnownBinderLocked(binder)) return kInvalidArgument;
  if (static_cast<int32_t>(lib.binds.size()) >= lib.config.maxBinds) return kNoResource;
  Bind* b = Create<Bind>();
  if (!b) return kNoResource;
  b->path = NormalizeSlashes(directory);
  if (!b->path.empty() && b->path.back() != '/') b->path += '/';
  struct stat st {};
  b->status = (::stat(b->path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? BindStatus::Complete : BindStatus::Error;
  return AddBindLocked(binder, b, out);
}

Result GetArchiveBindWorkSize(Binder* binder, const char* path, int32_t* workSize) {
  if (!path || !workSize) return kInvalidArgument;
  {
    std::lock_guard<std::mutex> g(Lib().mutex);
    if (!Lib().initialized) return kNotInitialized;
    if (!KnownBinderLocked(binder)) return kInvalidArgument;
  }
  std::vector<PackEntry> entries;
  uint32_t tableSize = 0;
  const std::string host = NormalizeSlashes(path);
  auto fd = std::make_shared<HostFd>(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  if (!ReadPackFd(fd->fd, &entries, &tableSize)) return kError;
  *workSize = ArchiveWorkSize(static_cast<uint32_t>(entries.size()), tableSize);
  std::lock_guard<std::mutex> g(Lib().mutex);
  Lib().queriedPackPath = host;
  Lib().queriedPackFd = std::move(fd);
  return kOk;
}

Result BindArchive(Binder* binder, const char* path, void* work, int32_t workSize, BindId* out) {
  if (out) *out = 0;
  if (!path || !work) return kInvalidArgument;
  std::vector<PackEntry> entries;
  uint32_t tableSize = 0;
  const std::string host = NormalizeSlashes(path);
  std::shared_ptr<HostFd> fd;
  {
    // The pack its work-size query opened, when this is the bind it was for.
    std::lock_guard<std::mutex> g(Lib().mutex);
    if (Lib().queriedPackFd && Lib().queriedPackPath == host) fd = std::move(Lib().queriedPackFd);
    Lib().queriedPackFd.reset();
    Lib().queriedPackPath.clear();
  }
  if (!fd) fd = std::make_shared<HostFd>(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  if (!ReadPackFd(fd->fd, &entries, &tableSize)) return kError;
  if (workSize < ArchiveWorkSize(static_cast<uint32_t>(entries.size()), tableSize)) return kInvalidArgument;
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (!lib.initialized) return kNotInitialized;
  if (!KnownBinderLocked(binder)) return kInvalidArgument;
  if (static_cast<int32_t>(lib.binds.size()) >= lib.config.maxBinds) return kNoResource;
  Bind* b = Create<Bind>();
  if (!b) return kNoResource;
  b->archive = true;
  b->path = host;
  b->packFd = std::move(fd);
  b->entries = std::move(entries);
  b->status = BindStatus::Complete;
  return AddBindLocked(binder, b, out);
}

Result Unbind(BindId id) {
  std::lock_guard<std::mutex> g(Lib().mutex);
  Bind* b = FindBindLocked(id);
  if (!b) return kInvalidArgument;
  UnbindLocked(b);
  return kOk;
}

Result SetPriority(BindId id, int32_t priority) {
  std::lock_guard<std::mutex> g(Lib().mutex);
  Bind* b = FindBindLocked(id);
  if (!b) return kInvalidArgument;
  b->priority = priority;
  return kOk;
}

BindStatus GetBindStatus(BindId id) {
  std::lock_guard<std::mutex> g(Lib().mutex);
  Bind* b = FindBindLocked(id);
  return b ? b->status : BindStatus::Removed;
}

bool FindFile(Binder* binder, const char* path, FileInfo* info) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (!lib.initialized) return false;
  if (binder && !KnownBinderLocked(binder)) return false;
  Location loc;
  if (!LocateLocked(binder, path, &loc)) return false;
  if (info) {
    info->bind = loc.bind;
    info->size = loc.size;
  }
  return true;
}

int64_t GetFileSize(Binder* binder, const char* path) {
  FileInfo info;
  return FindFile(binder, path, &info) ? info.size : -1;
}

// ---------------------------------------------------------------------------
// Loaders

namespace {
bool KnownLoaderLocked(Loader* loader) {
  auto& v = Lib().loaders;
  return loader && std::find(v.begin(), v.end(), loader) != v.end();
}
}  // namespace

Result CreateLoader(Loader** out) {
  if (!out) return kInvalidArgument;
  *out = nullptr;
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (!lib.initialized) return kNotInitialized;
  if (static_cast<int32_t>(lib.loaders.size()) >= lib.config.numLoaders) return kNoResource;
  Loader* l = new (std::nothrow) Loader();
  if (!l) return kNoResource;
  lib.loaders.push_back(l);
  *out = l;
  return kOk;
}

Result DestroyLoader(Loader* loader) {
  Library& lib = Lib();
  {
    std::lock_guard<std::mutex> g(lib.mutex);
    auto it = std::find(lib.loaders.begin(), lib.loaders.end(), loader);
    if (it == lib.loaders.end()) return kInvalidArgument;
    lib.loaders.erase(it);
  }
  WaitLoader(loader, UINT32_MAX);
  delete loader;
  return kOk;
}

Result SetDecryptCallback(Loader* loader, DecryptFn fn, void* user) {
  {
    std::lock_guard<std::mutex> g(Lib().mutex);
    if (!KnownLoaderLocked(loader)) return kInvalidArgument;
  }
  std::lock_guard<std::mutex> g(loader->mutex);
  loader->decrypt = fn;
  loader->decryptUser = user;
  return kOk;
}

Result Load(Loader* loader, Binder* binder, const char* path, int64_t offset, int64_t size, void* buffer) {
  if (!path || offset < 0 || size < 0 || (size > 0 && !buffer)) return kInvalidArgument;
  Location loc;
  bool located;
  {
    Library& lib = Lib();
    std::lock_guard<std::mutex> g(lib.mutex);
    if (!lib.initialized) return kNotInitialized;
    if (!KnownLoaderLocked(loader) || (binder && !KnownBinderLocked(binder))) return kInvalidArgument;
    located = LocateLocked(binder, path, &loc);
  }
  std::lock_guard<std::mutex> g(loader->mutex);
  if (loader->status.load() == kLoaderLoading) return kBusy;
  loader->loc = std::move(loc);
  loader->located = located;
  loader->offset = offset;
  loader->size = size;
  loader->buffer = buffer;
  loader->jobDecrypt = loader->decrypt;
  loader->jobDecryptUser = loader->decryptUser;
  loader->loaded.store(0);
  loader->status.store(kLoaderLoading);
  loader->pending = true;
  loader->wake.notify_all();
  return kOk;
}

LoaderStatus GetStatus(Loader* loader) {
  return loader ? static_cast<LoaderStatus>(loader->status.load()) : kLoaderError;
}

int64_t GetLoadedSize(Loader* loader) { return loader ? loader->loaded.load() : 0; }

bool WaitLoader(Loader* loader, uint32_t timeoutMs) {
  if (!loader) return true;
  std::unique_lock<std::mutex> lock(loader->mutex);
  auto notLoading = [loader] { return loader->status.load() != kLoaderLoading; };
  if (timeoutMs == UINT32_MAX) {
    loader->done.wait(lock, notLoading);
    return true;
  }
  return loader->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), notLoading);
}

// ---------------------------------------------------------------------------
// Stdio

StdioFile* StdioOpen(Binder* binder, const char* path, StdioMode mode) {
  if (!path || !*path) return nullptr;
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (!lib.initialized) return nullptr;
  if (binder && !KnownBinderLocked(binder)) return nullptr;
  if (static_cast<int32_t>(lib.stdioFiles.size()) >= lib.config.numStdioHandles) return nullptr;
  auto* f = Create<StdioFile>();
  if (!f) return nullptr;
  if (mode == StdioMode::Read) {
    Location loc;
    if (LocateLocked(binder, path, &loc)) {
      f->shared = loc.fd;
      f->fd = f->shared ? f->shared->fd : ::open(loc.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    f->base = loc.base;
    f->size = loc.size;
  } else if (mode == StdioMode::Write && !binder) {
    // Writing goes to the host only: archives are read-only.
    f->fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    f->write = true;
  }
  if (f->fd < 0) {
    Destroy(f);
    return nullptr;
  }
  lib.stdioFiles.push_back(f);
  return f;
}

namespace {
bool KnownStdioLocked(StdioFile* f) {
  auto& v = Lib().stdioFiles;
  return f && std::find(v.begin(), v.end(), f) != v.end();
}
}  // namespace

Result StdioClose(StdioFile* file) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> g(lib.mutex);
  if (!KnownStdioLocked(file)) return kInvalidArgument;
  lib.stdioFiles.erase(std::find(lib.stdioFiles.begin(), lib.stdioFiles.end(), file));
  const int rc = file->shared ? 0 : ::close(file->fd);
  Destroy(file);
  return rc == 0 ? kOk : kError;
}

int64_t StdioGetFileSize(StdioFile* file) {
  if (!file) return -1;
  if (!file->write) return file->size;
  struct stat st {};
  return ::fstat(file->fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

int64_t StdioRead(StdioFile* file, int64_t count, void* buffer, int64_t bufferSize) {
  if (!file || file->write || count < 0 || bufferSize < 0 || (count > 0 && !buffer)) return -1;
  int64_t want = std::min({count, bufferSize, std::max<int64_t>(0, file->size - file->pos)});
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t got = 0;
  while (got < want) {
    ssize_t n = ::pread(file->fd, out + got, static_cast<size_t>(want - got),
                        static_cast<off_t>(file->base + static_cast<uint64_t>(file->pos + got)));
    if (n < 0) return got > 0 ? got : -1;
    if (n == 0) break;
    got += n;
  }
  file->pos += got;
  return got;
}

int64_t StdioWrite(StdioFile* file, int64_t count, const void* data, int64_t dataSize) {
  if (!file || !file->write || count < 0 || dataSize < 0 || (count > 0 && !data)) return -1;
  const int64_t want = std::min(count, dataSize);
  const auto* in = static_cast<const uint8_t*>(data);
  int64_t put = 0;
  while (put < want) {
    ssize_t n = ::pwrite(file->fd, in + put, static_cast<size_t>(want - put), static_cast<off_t>(file->pos + put));
    if (n <= 0) break;
    put += n;
  }
  file->pos += put;
  return put;
}

int64_t StdioSeek(StdioFile* file, int64_t offset, int32_t origin) {
  if (!file) return -1;
  int64_t base = 0;
  if (origin == 1)
    base = file->pos;
  else if (origin == 2)
    base = StdioGetFileSize(file);
  const int64_t pos = base + offset;
  if (pos < 0) return -1;
  file->pos = pos;
  return pos;
}

}  // namespace mwfs
