// Middleware file system: our own small layer that the engine's file access
// sits on. It offers library set-up, a per-frame service, a binder that finds
// files in bound directories and pack archives by priority, asynchronous
// section loaders with a per-load descrambling callback, and a stdio-like
// interface for whole-file reads and writes.
//
// Paths given to the binder are relative to the bound directory or archive
// ("data/x.tgbin"); paths given with no binder are plain host paths. Relative
// binder paths that leave their bind ("..", a leading "/") are refused.
//
// Pack archive format (little-endian):
//   offset  0  char[4] magic "QPAK"
//           4  u32     version (1)
//           8  u32     number of files
//          12  u32     size in bytes of the file table that follows
//          16  file table, per file:
//                u64 data offset (from the start of the archive)
//                u64 data size
//                u16 name length, then that many name bytes (UTF-8, "/" separators)
//   file data anywhere after the table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mwfs {

inline constexpr char kPackMagic[4] = {'Q', 'P', 'A', 'K'};
inline constexpr uint32_t kPackVersion = 1;
inline constexpr uint32_t kPackHeaderSize = 16;
inline constexpr uint32_t kPackMaxFiles = 1u << 20;
inline constexpr uint32_t kConfigVersion = 1;

enum Result : int32_t {
  kOk = 0,
  kError = -1,  // generic failure (missing file, bad archive, I/O error)
  kInvalidArgument = -2,
  kNoResource = -3,  // a fixed pool (binders, loaders, binds, stdio handles) is full
  kNotInitialized = -4,
  kBusy = -5,  // the loader is still loading
};

struct Config {
  int32_t threadModel = 0;
  int32_t numBinders = 16;
  int32_t numLoaders = 32;
  int32_t numGroupLoaders = 2;
  int32_t numStdioHandles = 16;
  int32_t numInstallers = 1;
  int32_t maxBinds = 32;
  int32_t maxFiles = 32;
  int32_t maxPath = 256;
  uint32_t version = kConfigVersion;
  bool crcCheck = false;
};

// Library. The work area must be at least CalculateWorkSize(config) bytes and
// stay valid until FinalizeLibrary.
int64_t CalculateWorkSize(const Config& config);  // negative when the config is invalid
Result InitializeLibrary(const Config& config, void* work, int64_t workSize);
Result FinalizeLibrary();  // destroys every remaining binder, loader and stdio file
bool IsInitialized();
void ExecuteMain();
uint64_t ExecuteMainCount();

// Memory callbacks used for the layer's own bookkeeping (binds, stdio files).
using AllocFn = void* (*)(void* user, size_t size);
using FreeFn = void (*)(void* user, void* ptr);
void SetMemoryCallbacks(AllocFn alloc, FreeFn free, void* user);

// Binder.
struct Binder;
using BindId = uint32_t;  // 0 is never a valid id

enum class BindStatus : int32_t { None = 0, Binding = 1, Complete = 2, Unbind = 3, Removed = 4, Error = 5 };

Result CreateBinder(Binder** out);
Result DestroyBinder(Binder* binder);

Result GetDirectoryBindWorkSize(Binder* binder, const char* directory, int32_t* workSize);
// Binds a host directory. The bind is kept even when the directory does not
// exist (its status is then Error and it finds nothing).
Result BindDirectory(Binder* binder, const char* directory, void* work, int32_t workSize, BindId* out);
// Reads the archive's header and gives the work size its table needs;
// kError when the archive cannot be read or is not a valid pack.
Result GetArchiveBindWorkSize(Binder* binder, const char* path, int32_t* workSize);
Result BindArchive(Binder* binder, const char* path, void* work, int32_t workSize, BindId* out);
Result Unbind(BindId id);
Result SetPriority(BindId id, int32_t priority);
BindStatus GetBindStatus(BindId id);

struct FileInfo {
  BindId bind = 0;  // 0 when found on the plain host file system
  int64_t size = -1;
};
// Looks the path up: with a binder, in its binds by descending priority (at
// equal priority the earlier bind first); without one, on the host.
bool FindFile(Binder* binder, const char* path, FileInfo* info);
int64_t GetFileSize(Binder* binder, const char* path);  // -1 when unknown

// Loaders.
struct Loader;
enum LoaderStatus : int32_t { kLoaderStop = 0, kLoaderLoading = 1, kLoaderComplete = 2, kLoaderError = 3 };

// Called on the loader's thread with the loaded data before the load
// completes; a non-zero return turns the load into an error.
using DecryptFn = int32_t (*)(void* user, void* data, int64_t size);

Result CreateLoader(Loader** out);
Result DestroyLoader(Loader* loader);  // waits for a running load
Result SetDecryptCallback(Loader* loader, DecryptFn fn, void* user);
// Starts loading `size` bytes from `offset` of the file into `buffer`. A
// section that runs past the end of the file loads what is there.
Result Load(Loader* loader, Binder* binder, const char* path, int64_t offset, int64_t size, void* buffer);
LoaderStatus GetStatus(Loader* loader);
int64_t GetLoadedSize(Loader* loader);
// Blocks until the loader is no longer loading or the time-out passes; true
// when it is no longer loading.
bool WaitLoader(Loader* loader, uint32_t timeoutMs);
// Test fake: a load started while held stays in kLoaderLoading (a device
// that never answers) until the hold is lifted or its loader is destroyed;
// it then ends with an error and writes nothing.
void HoldLoads(bool hold);

// Stdio interface.
struct StdioFile;
enum class StdioMode : int32_t { Read = 0, Write = 1 };

StdioFile* StdioOpen(Binder* binder, const char* path, StdioMode mode);  // null on failure
Result StdioClose(StdioFile* file);
int64_t StdioGetFileSize(StdioFile* file);
int64_t StdioRead(StdioFile* file, int64_t count, void* buffer, int64_t bufferSize);
int64_t StdioWrite(StdioFile* file, int64_t count, const void* data, int64_t dataSize);
// origin 0 start, 1 current, 2 end; returns the new position or -1.
int64_t StdioSeek(StdioFile* file, int64_t offset, int32_t origin);

// True when a path relative to a bind stays inside it: not empty, not
// absolute, no ".." segment.
bool IsContainedRelativePath(const char* path);

}  // namespace mwfs
