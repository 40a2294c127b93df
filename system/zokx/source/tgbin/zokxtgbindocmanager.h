// The one place through which the program loads container files: path ->
// load record, reference counts, load jobs on the load channels, polling,
// and immediate or deferred release of documents.
#pragma once

#include <atomic>
#include <cstdint>

#include "os/os.h"
#include "std/zokxdeque.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class zokxChannel;
class zokxChannelDeleteJob;
class zokxChunkMapEntry;
class zokxTgbinDocument;

// Settings of the load system that library start-up passes on.
struct zokxLoadSystemParams {
  int32_t channelCount = 7;
  int32_t ringHeapId = 14;
  uint32_t ringBlockSize = 0x6400000;  // 104,857,600 bytes: the largest loadable file
};

class zokxTgbinLoadRecord : public zokxStlAllocator {
 public:
  enum State : uint32_t {
    kQueued = 0,
    kLoading = 1,
    kLoaded = 2,
    kCancelled = 3,
    kNoRecord = 4,  // GetLoadState only
    kFailed = 5,
  };

  zokxTgbinLoadRecord();
  // Deletes the document.
  ~zokxTgbinLoadRecord() override;

  zokxTgbinDocument* GetDocument();
  uint32_t GetState();
  void SetLoaded(zokxTgbinDocument* document);
  // Ignored once cancelled or failed.
  void SetState(uint32_t state);
  void UnlinkDocument();
  // The end of the load job: stores the document (state 2), or marks the
  // load failed, unless the record was cancelled. True when cancelled: the
  // job then owns record and document and deletes them.
  bool FinishLoad(zokxTgbinDocument* document, bool failed);

  uint16_t GetReferenceCount() const { return referenceCount_; }
  const char* GetReferencePath(uint16_t index) const { return referencePaths_[index]; }
  uint32_t GetChannel() const { return channel_; }
  uint32_t GetRefCount() const { return refCount_; }
  // The request path (the document's name) and the file it is read from,
  // both resolved once when the record is queued; the file path is null
  // when the request could not be resolved (too long).
  const char* GetRequestPath() const { return requestPath_.c_str(); }
  const char* GetFilePath() const { return filePath_.empty() ? nullptr : filePath_.c_str(); }

 private:
  friend class zokxTgbinDocManager;

  zokxCriticalSection lock_;
  int32_t sequence_ = 0;
  zokxTgbinDocument* document_ = nullptr;
  uint32_t refCount_ = 0;
  const char* const* referencePaths_ = nullptr;
  uint16_t referenceCount_ = 0;
  // Changed under the lock; read without it (the parser asks once a record).
  std::atomic<uint32_t> state_{kQueued};
  uint32_t channel_ = 0;
  zokxString requestPath_;
  zokxString filePath_;
};

// Options of a load request.
struct zokxTgbinLoadOptions {
  const char* const* referencePaths = nullptr;  // documents searched for cross-file links
  uint16_t referenceCount = 0;
  uint32_t heapId = 0;
  uint32_t queueMode = 0;  // 0 back of the queue, 1 front, other: no job
  uint32_t channel = 0;
};

class zokxTgbinDocManager : public zokxStlAllocator {
 public:
  static zokxTgbinDocManager& Get();

  void Initialize(const zokxLoadSystemParams& params);
  // Runs every channel's remaining jobs, the model chunks' teardown last,
  // then stops and deletes the channels.
  void Terminate();
  bool IsInitialized() const { return initialized_.load(); }

  zokxTgbinLoadRecord* RequestLoad(const char* path, const zokxTgbinLoadOptions* options = nullptr);
  zokxTgbinLoadRecord* QueueLoad(const char* path, const zokxTgbinLoadOptions* options = nullptr);
  zokxTgbinDocument* LoadAndWait(const char* path, bool pump);
  uint32_t GetLoadState(const char* path);
  zokxTgbinDocument* GetDocument(const char* path);
  void Release(const char* path) { ReleaseWith(path, true); }
  void ReleaseDeferred(const char* path) { ReleaseWith(path, false); }
  void ReleaseWith(const char* path, bool immediate);
  // Per frame: deletes deferred releases on their fourth Update.
  void Update();
  bool AreLoadsFinished();
  uint32_t GetRecordCount();
  // The index-th key in key order, or null.
  const char* GetPathAt(uint32_t index);
  zokxTgbinLoadRecord* FindRecordOwning(const zokxChunkMapEntry* entry);
  zokxTgbinDocument* FindDocumentOwning(const zokxChunkMapEntry* entry);
  // The first loaded document holding a chunk of the entry's type and name.
  zokxTgbinDocument* FindDocumentWithChunk(const zokxChunkMapEntry* entry);
  bool IsReleasePending() const { return releasePending_.load() != 0; }
  // Blocks until no deferred release is pending (load jobs call it before
  // they link a new document in).
  void WaitForReleases() { releasesDone_.Wait(); }

  // The record key of a path: directory, name, and extension unless it is
  // ".tgbin"; the device is left out.
  static zokxString MakeKey(const char* path);
  // The paths of one request, from one split of the path: the record key,
  // the request path (device, or "sim:", directory, name, extension) and the
  // file read: the request path after the path
  // replacements with the extension ".tgbin", where a directory under
  // "data/" is taken from "data_win32/" when that file exists. `file` is
  // empty when the path does not fit the reader's 256 bytes.
  struct Paths {
    zokxString key;
    zokxString request;
    zokxString file;
  };
  static Paths ResolvePaths(const char* path);

  // Run on every pass of LoadAndWait with pump set (library pump).
  using PumpFn = void (*)();
  static void SetPump(PumpFn pump);
  static PumpFn GetPump();

  zokxTgbinDocManager();
  ~zokxTgbinDocManager() override;

 private:
  zokxTgbinLoadRecord* FindRecordLocked(const zokxString& key);
  zokxTgbinLoadRecord* QueueResolved(Paths paths, const zokxTgbinLoadOptions* options);

  zokxVector<zokxChannel*> channels_;
  zokxCriticalSection lock_;
  zokxMap<zokxString, zokxTgbinLoadRecord*> records_;
  zokxDeque<zokxChannelDeleteJob*> releaseQueue_;
  std::atomic<uint32_t> releasePending_{0};
  // Signalled while the release queue is empty.
  os::Event releasesDone_{true, true};
  std::atomic<bool> initialized_{false};
};
