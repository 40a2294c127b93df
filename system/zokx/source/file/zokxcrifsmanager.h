#pragma once
// The engine's wrapper of the middleware file system: library set-up, its
// binder with archive and directory binds, eight section loaders (loader i
// serves load channel i) and the descrambling of scrambled archives. One
// global instance, made by Initialize in the heap of its caller.

#include <cstdint>
#include <cstdio>

#include "std/zokxstring.h"
#include "std/zokxvector.h"

namespace mwfs {
struct Binder;
struct Loader;
}  // namespace mwfs

struct zokxCriFsBind {
  uint32_t bindId = 0;
  void* work = nullptr;
  int32_t workSize = 0;
  zokxString path;
};

// Start state of the archive descrambler: four words mixed from the length
// of the block. These are format constants of scrambled archives.
struct zokxArchiveDescrambleConstants {
  static constexpr uint32_t kMul0 = 0x9E3779B1u;
  static constexpr uint32_t kMul1 = 0x85EBCA77u;
  static constexpr uint32_t kMul2 = 0xC2B2AE3Du;
  static constexpr uint32_t kAdd = 0x27D4EB2Fu;
};

class zokxCriFsManager {
 public:
  static constexpr int32_t kLoaderCount = 8;

  enum LoaderStatus : int32_t { kStopped = 0, kLoading = 1, kComplete = 2, kError = 3, kOther = 4 };

  static void Initialize();
  static void Finalize();
  static bool Exists();
  static void ExecuteMain();
  // The binder every bind goes to (null without the manager): files opened
  // through it come from the bound archives and folders.
  static mwfs::Binder* GetBinder();

  static bool BindCpk(const char* path, uint32_t* bindId);
  // The same binding as BindCpk (its id kept with the manager's binds, so
  // that UnbindAll removes it), under the name binding tables call.
  static bool BindCpkWithId(const char* path, uint32_t* bindId);
  // The binder's priority of a binding: where two bindings hold the same
  // file, the higher priority wins.
  static bool SetBindPriority(uint32_t bindId, int32_t priority);
  static bool BindCpkScrambled(const char* path, uint32_t* bindId);
  static bool BindDirectory(const char* path);
  static bool BindDirectory(const char* path, int32_t priority);
  static bool AreBindsComplete();
  // The path (as bound) of the first archive that is there but could not be
  // bound, or whose binding ended in an error; null when none.
  static const char* GetFailedArchive();
  static void UnbindAll();
  static bool IsScrambledBind(uint32_t bindId);

  static bool FileExists(const char* path);
  static int64_t GetFileSize(const char* path);
  // Starts an asynchronous load of `size` bytes at `fileOffset` into
  // `buffer` on the loader of that index; false when it could not start.
  static bool LoadSection(const char* path, int64_t fileOffset, int64_t size, void* buffer, int32_t loaderIndex);
  static bool IsLoaderComplete(int32_t loaderIndex);
  static int32_t GetLoaderStatus(int32_t loaderIndex);
  // Bytes the loader's last load delivered.
  static int64_t GetLoadedSize(int32_t loaderIndex);
  // Blocks until the loader is no longer loading or the time-out passes.
  static bool WaitLoader(int32_t loaderIndex, uint32_t timeoutMs);

  // The descrambler of scrambled archives, as the loaders call it: XORs the
  // block with the xorshift128 stream started from its length. Returns 0.
  static int32_t Descramble(void* user, void* data, int64_t size);

 private:
  zokxCriFsManager() = default;
  bool ResolveForKit(const char* path, zokxString* out) const;
  bool AddArchive(const char* path, uint32_t* bindId);

  void* work_ = nullptr;
  int64_t workSize_ = 0;
  FILE* file_ = nullptr;
  mwfs::Binder* binder_ = nullptr;
  zokxVector<zokxCriFsBind*> binds_;
  mwfs::Loader* loaders_[kLoaderCount] = {};
  zokxVector<uint32_t> scrambled_;
  zokxString failedArchive_;
};
