#pragma once
// The user-interface files of every screen and element: per path, how many
// load requests and element references it has, in up to eight nested
// scopes. The first request of a path (when no scope already requested it)
// asks the document manager to load it; the request that brings its count
// to zero releases it. Element references are only counted.

#include <cstdint>

#include "std/zokxlist.h"
#include "std/zokxstring.h"
#include "ui/kxuifixedpool.h"

class zokxTgbinDocument;
struct zokxTgbinLoadOptions;

struct kxUiResourceEntry {
  static constexpr uint32_t kPathSize = 128;
  int32_t requested;   // 1 when this entry asked the document manager
  int32_t references;  // element references (Acquire / Release)
  int32_t loadCount;   // load requests (RequestLoad / ReleaseLoad)
  char path[kPathSize];
  uint32_t pathKey;
};

class kxUiResourceManager {
 public:
  static constexpr int32_t kScopeCount = 8;
  static constexpr uint32_t kPoolEntries = 512;

  kxUiResourceManager();
  // Releases the documents every scope requested.
  ~kxUiResourceManager();
  kxUiResourceManager(const kxUiResourceManager&) = delete;
  kxUiResourceManager& operator=(const kxUiResourceManager&) = delete;

  // The framework's manager (null while there is none).
  static kxUiResourceManager* Get();

  // Scope 0 ("preset scope", serial 1), the 512-entry pool; returns 1.
  int32_t Init();

  // One load request in the current scope. A path of 128 bytes or more, or
  // a request when all 512 entries are in use, is rejected.
  void RequestLoad(const char* path, const zokxTgbinLoadOptions* options);
  // Drops one load request; the last one releases the document (at once
  // when `immediate` is 1, deferred otherwise) if this scope requested it.
  void ReleaseLoad(const char* path, int32_t immediate);
  void ReleaseLoadNow(const char* path) { ReleaseLoad(path, 1); }
  // The loaded document of a path listed in the current scope, with one
  // element reference taken; null (nothing taken) otherwise.
  zokxTgbinDocument* Acquire(const char* path);
  // Drops one element reference of every entry of the path.
  void Release(const char* path);
  int32_t IsLoaded(const char* path) const;
  // Listed, and its load ended: loaded, cancelled or failed.
  int32_t IsLoadFinished(const char* path) const;
  // 1 when the path's load ended in failure (missing, unreadable or bad file).
  int32_t IsLoadFailed(const char* path) const;

  // A new scope with the name ("no name" for null); returns its serial, or
  // the current index unchanged when seven scopes are open already.
  int32_t PushScope(const char* name);
  // Releases every entry of the current scope and returns to the one below;
  // nothing at the preset scope.
  void PopScope();

  int32_t GetScopeIndex() const { return current_; }
  const zokxString& GetScopeName(int32_t index) const { return scopes_[index].name; }
  int32_t GetScopeSerial(int32_t index) const { return scopes_[index].serial; }
  uint32_t GetFreeEntryCount() const { return pool_.GetFreeCount(); }
  // The first entry of the path in the current scope (tests and tools).
  const kxUiResourceEntry* FindEntry(const char* path) const;

 private:
  struct Scope {
    zokxList<kxUiResourceEntry*> entries;
    zokxString name;
    int32_t serial = 0;
  };
  struct SerialCounter {
    int32_t enabled = 0;
    int32_t reserved = 0;
    int32_t last = 0;
  };

  int32_t NextSerial();
  kxUiResourceEntry* FindFirst(int32_t scope, uint32_t key) const;
  kxUiResourceEntry* FindLast(int32_t scope, uint32_t key) const;
  void ReleaseScopeEntries(Scope& scope);

  int32_t current_ = 0;
  Scope scopes_[kScopeCount];
  kxUiFixedPool<kxUiResourceEntry> pool_;
  SerialCounter serials_;
};
