#pragma once
// The render bridge's registry of GPU textures by 32-bit id.
//
// Draw code never holds GPU objects: it passes texture ids, which the bridge
// resolves here when it records commands. Several registrations of one id
// share one texture (reference counts), textures are released per id or per
// group, an id can be redirected to another (alias), and a missing-texture
// image is kept for callers that need a fallback.
//
// Ids at or below 0x0FFFFFFF are relative to the calling thread's texture id
// base: container loading and lookups add the base. Larger ids are absolute.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/rxthread.h"
#include "renderbridge/zorxtexturecreator.h"
#include "renderbridge/zorxthread.h"

class rxTextureHandle;

// One GPU texture, shared by every id registered on it.
class zorxTextureEntry {
 public:
  zorxTextureEntry();
  virtual ~zorxTextureEntry();
  zorxTextureEntry(const zorxTextureEntry&) = delete;
  zorxTextureEntry& operator=(const zorxTextureEntry&) = delete;

  void Lock() { rxEnterCriticalSection(&lock); }
  void Unlock() { rxLeaveCriticalSection(&lock); }

  int32_t refCount = 0;  // changed only under the entry lock
  rxCriticalSection lock;
  rxTextureHandle* handle = nullptr;  // null until the entry is created
  // While a run records its drawn parts (renderbridge/zorxdrawnparts.h):
  // 1 when the texture's top level is one flat colour (2: a see-through one), 0 when it is not,
  // -1 when it was not looked at.
  int8_t flatColour = -1;
};

constexpr uint32_t kZorxRelativeTextureIdMax = 0x0FFFFFFF;

class zorxTextureManager {
 public:
  zorxTextureManager();
  virtual ~zorxTextureManager();
  zorxTextureManager(const zorxTextureManager&) = delete;
  zorxTextureManager& operator=(const zorxTextureManager&) = delete;

  // 1 on success, 0 when the creator fails. A registration that finds the id
  // being created by another thread waits for that creation and then takes a
  // reference (0 when it failed). group -1: none; existing: an entry the new
  // id is to share.
  int Register(zorxTextureCreator* creator, uint32_t id, int32_t group, zorxTextureEntry* existing);
  // The id (plus the thread's base when relative), through its alias.
  zorxTextureEntry* Find(uint32_t id);
  // The same for an id that already is absolute (no base is added).
  zorxTextureEntry* FindAbsolute(uint32_t id);
  // No base is added. True when the id was registered.
  bool Release(uint32_t id);
  void ReleaseGroup(int32_t group);
  void SetAlias(uint32_t target, uint32_t alias);
  // Reads a texture container of size bytes and registers every texture:
  // ids firstId + i with flag bit 0, else the stored ids. The number of
  // textures, or -1 when the container cannot be read or a texture fails
  // (the ones registered before it stay registered).
  int LoadContainer(const void* container, size_t size, uint32_t firstId, uint32_t flags, int32_t group);
  // The flat-colour mark of the id's texture (zorxTextureEntry::flatColour);
  // -1 for an id without one.
  int8_t FlatColour(uint32_t id);
  // The missing-texture image (an empty handle when it could not be loaded).
  rxTextureHandle* GetErrorTexture() { return errorTexture_.get(); }

  // Lock mode: the calling thread takes the manager lock and keeps it.
  void SetLockMode(int on);

  // Counts for tests and reports.
  int UseCount(uint32_t id);
  int RefCount(uint32_t id);
  size_t GroupSize(int32_t group);
  // Registrations currently waiting for another thread's creation.
  int Waiting() const { return waiting_.load(); }

  struct zorxRecursiveLock& ManagerLock() {
    return lock_;
  }

 private:
  struct IdRecord {
    zorxTextureEntry* entry;
    int16_t useCount;
  };
  struct InFlight {
    uint64_t thread = 0;
    bool done = false;
    bool ok = false;
  };
  void ReleaseEntryReference(zorxTextureEntry* entry);
  void FinishInFlight(uint32_t id, bool ok);

  std::unordered_map<uint32_t, IdRecord> ids_;
  std::unordered_map<uint32_t, uint32_t> targetToAlias_;
  std::unordered_map<uint32_t, uint32_t> aliasToTarget_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> groups_;
  std::map<uint32_t, std::shared_ptr<InFlight>> inFlight_;
  struct zorxRecursiveLock lock_;
  std::unique_ptr<rxTextureHandle> errorTexture_;
  int32_t lockMode_ = 0;
  // Waiting for in-flight creations: the flag of each record is set under
  // this mutex, and every completion wakes all waiters.
  std::mutex waitMutex_;
  std::condition_variable waitDone_;
  std::atomic<int> waiting_{0};
};

// The process-wide manager; null before zorxCreateTextureManager.
zorxTextureManager* zorxGetTextureManager();
int zorxCreateTextureManager();
int zorxDestroyTextureManager();

// Loads a container of size bytes with the calling thread's current group.
int zorxLoadTextures(const void* container, size_t size, uint32_t firstId, uint32_t flags);
int zorxLoadTexturesToGroup(const void* container, size_t size, uint32_t firstId, uint32_t flags, int32_t group);
void zorxReleaseTextureGroup(int32_t group);
// 1 when the id was registered.
int zorxReleaseTexture(uint32_t id);
// The flat-colour mark of the id's texture (-1 without a manager or a mark).
int8_t zorxTextureFlatColour(uint32_t id);
int zorxSetTextureAlias(uint8_t kind, uint32_t target, uint32_t alias);
void zorxSetTextureGroup(int32_t group);
void zorxSetTextureIdBase(uint32_t base);
int32_t zorxGetTextureGroup();
uint32_t zorxGetTextureIdBase();
void zorxSetTextureLockMode(int on);
// Records the texture's upload under sort key 0 in the calling thread's list
// and stores the buffer to write its pixels into; 0 (null stored) for an
// unknown id or when nothing could be recorded.
int zorxLockTexture(uint32_t id, void** out);
int zorxUnlockTexture(uint32_t id);

struct zorxTextureMemoryInfo {
  uint64_t first;
  uint32_t second;
};
int zorxGetTextureMemoryInfo(zorxTextureMemoryInfo* out);

// The absolute id a lookup by this id uses on the calling thread.
uint32_t zorxAbsoluteTextureId(uint32_t id);
