#pragma once
// The UI files a screen needs. Each add is one load request in the UI
// resource manager (the same path added twice is two requests, and its
// document stays until both are removed); two lists that add one path share
// its document. The entries come from a fixed pool of 128, made on the first
// add; a path of 128 bytes or more, or an add to a full pool, is refused and
// requests nothing. All work runs with the UI heap (2) pushed.

#include <cstdint>

#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"
#include "ui/kxuifixedpool.h"

struct kxFileLoadListEntry {
  static constexpr uint32_t kPathSize = 128;
  char path[kPathSize];
  int32_t count;  // how many times the path was added
};

class kxFileLoadListForUi : public zokxStlAllocator {
 public:
  static constexpr int32_t kUiHeapId = 2;
  static constexpr uint32_t kPoolEntries = 128;

  // The list and the pool object in the UI heap; the pool's storage comes
  // with the first add or PreparePool.
  kxFileLoadListForUi();
  // ReleaseAll, then the list and the pool.
  ~kxFileLoadListForUi() override;
  kxFileLoadListForUi(const kxFileLoadListForUi&) = delete;
  kxFileLoadListForUi& operator=(const kxFileLoadListForUi&) = delete;

  // AddFileWithOptions (path, 2, 0).
  void AddFile(const char* path);
  // AddFileWithOptions (path, heapId, 0).
  void AddFileToHeap(const char* path, int32_t heapId);
  // Counts the path (a new entry, or one more on its entry) and makes one
  // load request with the heap id and flags (the document manager's queue
  // mode).
  void AddFileWithOptions(const char* path, int32_t heapId, uint32_t flags);
  // RemoveFileWithMode (path, 1).
  void RemoveFile(const char* path);
  // Drops one load request of the path (the document goes at once when
  // `immediate` is 1, deferred otherwise, when it was the last request);
  // the entry goes when its count falls below 1.
  void RemoveFileWithMode(const char* path, int32_t immediate);
  // Drops every request of every entry; the pool stays.
  void ReleaseAll();

  // Every listed path loaded (an empty list is loaded).
  int32_t IsLoaded() const;
  // Every listed path's load ended, loaded or failed (an empty list has).
  int32_t IsLoadFinished() const;
  // The path of a listed file whose load failed, or null: such a list is
  // never loaded.
  const char* GetFailedPath() const;
  // 1 for a null path or a path not listed, else whether it is loaded.
  int32_t IsFileLoaded(const char* path) const;
  // 0 for a null or empty path; 1 when listed.
  int32_t Contains(const char* path) const;
  uint32_t GetLoadedCount() const;
  uint32_t GetFileCount() const;
  // How many times the path was added and not removed (0 when not listed).
  int32_t GetReferenceCount(const char* path) const;

  // Makes the pool with `count` entries when it is not ready.
  void PreparePool(uint32_t count);
  // Returns every entry to the pool and frees its storage; the pool is not
  // ready afterwards.
  void ReleasePool();
  bool IsPoolReady() const { return poolReady_ != 0; }

 private:
  kxFileLoadListEntry* Find(const char* path) const;

  int32_t poolReady_ = 0;
  zokxList<kxFileLoadListEntry*>* files_ = nullptr;
  kxUiFixedPool<kxFileLoadListEntry>* pool_ = nullptr;
};
