#include "tgbin/zokxtgbindocmanager.h"

#include <cstring>

#include "file/zokxcrifsmanager.h"
#include "file/zokxfilepath.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunkmodelthread.h"
#include "tgbin/zokxtgbindocument.h"
#include "std/zokxchannel.h"
#include "std/zokxreplacepathmanager.h"
#include "tgbin/zokxloadrequest.h"

namespace {
std::atomic<zokxTgbinDocManager::PumpFn> g_pump{nullptr};
constexpr size_t kPathBuffer = 512;

// The record key from a split path: directory, name, and the extension
// unless it is ".tgbin".
zokxString KeyOf(const zokxFilePath& fp) {
  zokxString key = zokxString(fp.GetDirectory()) + fp.GetName();
  if (zokxString(fp.GetExtension()) != ".tgbin") key += fp.GetExtension();
  return key;
}

// Jobs go to heap 0: the channel's workers delete them with heap 0 current.
template <class F>
class FunctionJob : public zokxChannelJob {
 public:
  explicit FunctionJob(F f) : zokxChannelJob(0), f_(f) {}
  void Execute() override { f_(); }

 private:
  F f_;
};
template <class F>
zokxChannelJob* MakeJob(F f) {
  zokxScopedHeapId h(0);
  return ZOKX_NEW FunctionJob<F>(f);
}
}  // namespace

// ---- records ----

zokxTgbinLoadRecord::zokxTgbinLoadRecord() { lock_.Enable(); }

zokxTgbinLoadRecord::~zokxTgbinLoadRecord() {
  if (document_) {
    zokxScopedHeapId h(document_->GetHeapId());
    zokxDestroy(document_);
    document_ = nullptr;
  }
  lock_.Disable();
}

zokxTgbinDocument* zokxTgbinLoadRecord::GetDocument() {
  zokxScopedLock g(&lock_);
  g.Lock();
  return state_ == kLoaded ? document_ : nullptr;
}

uint32_t zokxTgbinLoadRecord::GetState() { return state_.load(); }

void zokxTgbinLoadRecord::SetLoaded(zokxTgbinDocument* document) {
  zokxScopedLock g(&lock_);
  g.Lock();
  document_ = document;
  state_ = kLoaded;
}

void zokxTgbinLoadRecord::SetState(uint32_t state) {
  zokxScopedLock g(&lock_);
  g.Lock();
  if (state_ == kCancelled || state_ == kFailed) return;
  state_ = state;
}

void zokxTgbinLoadRecord::UnlinkDocument() {
  zokxScopedLock g(&lock_);
  g.Lock();
  if (document_) document_->Unlink();
}

bool zokxTgbinLoadRecord::FinishLoad(zokxTgbinDocument* document, bool failed) {
  zokxScopedLock g(&lock_);
  g.Lock();
  if (state_ == kCancelled) return true;
  if (failed || !document || state_ == kFailed) {
    state_ = kFailed;
    return false;
  }
  document->Link();
  document_ = document;
  state_ = kLoaded;
  return false;
}

// ---- manager ----

zokxTgbinDocManager& zokxTgbinDocManager::Get() {
  static zokxTgbinDocManager manager;
  return manager;
}

zokxTgbinDocManager::zokxTgbinDocManager() { lock_.Enable(); }

zokxTgbinDocManager::~zokxTgbinDocManager() {
  Terminate();
  lock_.Disable();
}

void zokxTgbinDocManager::SetPump(PumpFn pump) { g_pump.store(pump); }
zokxTgbinDocManager::PumpFn zokxTgbinDocManager::GetPump() { return g_pump.load(); }

zokxString zokxTgbinDocManager::MakeKey(const char* path) {
  zokxFilePath fp;
  fp.Split(path ? path : "");
  return KeyOf(fp);
}

zokxTgbinDocManager::Paths zokxTgbinDocManager::ResolvePaths(const char* path) {
  Paths paths;
  zokxFilePath fp;
  fp.Split(path ? path : "");
  paths.key = KeyOf(fp);
  const char* device = fp.GetDevice()[0] ? fp.GetDevice() : "sim:";
  paths.request = zokxString(device) + fp.GetDirectory() + fp.GetName() + fp.GetExtension();

  // The path replacements work on the request path; only a replaced path
  // needs a second split.
  char replaced[kPathBuffer];
  bool changed = false;
  if (zokxReplacePathManager* m = zokxReplacePathManager::Get()) {
    if (!m->Apply(paths.request.c_str(), replaced, sizeof replaced)) return paths;
    changed = std::strcmp(replaced, paths.request.c_str()) != 0;
  } else if (paths.request.size() >= sizeof replaced) {
    return paths;
  }
  if (changed) {
    fp.Split(replaced);
    device = fp.GetDevice();
  }
  const char* dir = fp.GetDirectory();
  zokxString file = zokxString(device) + dir + fp.GetName() + ".tgbin";
  if (std::strncmp(dir, "data/", 5) == 0) {
    zokxString alt = zokxString(device) + "data_win32/" + (dir + 5) + fp.GetName() + ".tgbin";
    // Asked of the file system that will read the file.
    if (zokxCriFsManager::GetFileSize(alt.c_str()) > 0) file = alt;
  }
  if (file.size() < zokxCriFileSink::kMaxPath) paths.file = file;
  return paths;
}

void zokxTgbinDocManager::Initialize(const zokxLoadSystemParams& params) {
  if (!channels_.empty()) return;
  PushHeap();
  for (int32_t i = 0; i < params.channelCount; ++i) {
    auto* channel = ZOKX_NEW zokxChannel();
    channel->StartWorkers(1, 5, "Tgbin load request", 0);
    channel->Post(MakeJob([] { zokxChunkModelThreadSetup(); }));
    channels_.push_back(channel);
  }
  PopHeap();
  initialized_.store(true);
}

void zokxTgbinDocManager::Terminate() {
  if (!initialized_.load()) return;
  PushHeap();
  for (zokxChannel* channel : channels_) {
    channel->Post(MakeJob([] { zokxChunkModelThreadTeardown(); }));
    // The teardown job (and any load still queued) runs before the worker
    // stops.
    channel->Drain();
    zokxDestroy(channel);
  }
  channels_.clear();
  PopHeap();
  initialized_.store(false);
}

zokxTgbinLoadRecord* zokxTgbinDocManager::FindRecordLocked(const zokxString& key) {
  auto it = records_.find(key);
  return it == records_.end() ? nullptr : it->second;
}

zokxTgbinLoadRecord* zokxTgbinDocManager::RequestLoad(const char* path, const zokxTgbinLoadOptions* options) {
  if (!path) return nullptr;
  PushHeap();
  Paths paths = ResolvePaths(path);
  // The lookup and the new record's entry happen under one hold of the
  // (recursive) manager lock: two first requests for one path on two threads
  // must end with one record and a reference count of 2.
  lock_.Lock();
  zokxTgbinLoadRecord* record = FindRecordLocked(paths.key);
  if (record && record->GetState() != zokxTgbinLoadRecord::kCancelled) {
    ++record->refCount_;
  } else {
    record = QueueResolved(std::move(paths), options);
  }
  lock_.Unlock();
  PopHeap();
  return record;
}

zokxTgbinLoadRecord* zokxTgbinDocManager::QueueLoad(const char* path, const zokxTgbinLoadOptions* options) {
  if (!path) return nullptr;
  PushHeap();
  Paths paths = ResolvePaths(path);
  PopHeap();
  return QueueResolved(std::move(paths), options);
}

zokxTgbinLoadRecord* zokxTgbinDocManager::QueueResolved(Paths paths, const zokxTgbinLoadOptions* options) {
  const zokxTgbinLoadOptions defaults;
  const zokxTgbinLoadOptions& o = options ? *options : defaults;
  PushHeap();
  zokxTgbinLoadRecord* record = ZOKX_NEW zokxTgbinLoadRecord();
  if (!record) {
    PopHeap();
    return nullptr;
  }
  record->refCount_ = 1;
  record->referencePaths_ = o.referencePaths;
  record->referenceCount_ = o.referencePaths ? o.referenceCount : 0;
  record->channel_ = o.channel;
  record->requestPath_ = std::move(paths.request);
  record->filePath_ = std::move(paths.file);
  lock_.Lock();
  records_[paths.key] = record;
  zokxChannel* channel = o.channel < channels_.size() ? channels_[o.channel] : nullptr;
  if (channel && (o.queueMode == 0 || o.queueMode == 1)) {
    zokxLoadRequest* job;
    {
      zokxScopedHeapId h(0);
      job = ZOKX_NEW zokxLoadRequest(record, static_cast<int32_t>(o.heapId));
    }
    // The sequence is stored before the worker can see the job, under the
    // record's lock which the job's first step takes.
    record->lock_.Lock();
    record->sequence_ = o.queueMode == 0 ? channel->Post(job) : channel->PostFront(job);
    record->lock_.Unlock();
  }
  lock_.Unlock();
  PopHeap();
  return record;
}

zokxTgbinDocument* zokxTgbinDocManager::LoadAndWait(const char* path, bool pump) {
  if (!initialized_.load()) return nullptr;
  PushHeap();
  zokxTgbinLoadRecord* record = RequestLoad(path);
  PopHeap();
  if (!record) return nullptr;
  for (;;) {
    const uint32_t state = GetLoadState(path);
    if (state == zokxTgbinLoadRecord::kLoaded) return GetDocument(path);
    if (state != zokxTgbinLoadRecord::kQueued && state != zokxTgbinLoadRecord::kLoading) return nullptr;
    if (pump)
      if (PumpFn p = g_pump.load()) p();
  }
}

uint32_t zokxTgbinDocManager::GetLoadState(const char* path) {
  const zokxString key = MakeKey(path);
  zokxScopedLock g(&lock_);
  g.Lock();
  zokxTgbinLoadRecord* r = FindRecordLocked(key);
  return r ? r->GetState() : uint32_t(zokxTgbinLoadRecord::kNoRecord);
}

zokxTgbinDocument* zokxTgbinDocManager::GetDocument(const char* path) {
  const zokxString key = MakeKey(path);
  zokxScopedLock g(&lock_);
  g.Lock();
  zokxTgbinLoadRecord* r = FindRecordLocked(key);
  return r ? r->GetDocument() : nullptr;
}

void zokxTgbinDocManager::ReleaseWith(const char* path, bool immediate) {
  if (!path) return;
  const zokxString key = MakeKey(path);
  zokxTgbinLoadRecord* toDelete = nullptr;
  PushHeap();
  lock_.Lock();
  zokxTgbinLoadRecord* record = FindRecordLocked(key);
  if (record) {
    if (record->refCount_ > 0) --record->refCount_;
    if (record->refCount_ == 0) {
      records_.erase(key);
      // Read and change the state in one hold of the record's lock, so that
      // the job cannot move on in between.
      record->lock_.Lock();
      uint32_t state = record->state_.load();
      if (state == zokxTgbinLoadRecord::kQueued) {
        zokxChannel* channel = record->channel_ < channels_.size() ? channels_[record->channel_] : nullptr;
        // A job that a worker has taken already is about to start: it will
        // find the record cancelled and delete it.
        if (channel && record->sequence_ != 0 && !channel->Cancel(record->sequence_))
          state = zokxTgbinLoadRecord::kLoading;
      }
      if (state == zokxTgbinLoadRecord::kLoading || state == zokxTgbinLoadRecord::kCancelled) {
        record->state_ = zokxTgbinLoadRecord::kCancelled;
        record->lock_.Unlock();
      } else {
        record->lock_.Unlock();
        if (immediate) {
          toDelete = record;
        } else if (!channels_.empty()) {
          record->UnlinkDocument();
          zokxChannelDeleteJob* item;
          {
            zokxScopedHeapId h(0);
            item = ZOKX_NEW zokxChannelDeleteJob();
          }
          item->SetObject(record);
          item->SetCounter(0);
          releaseQueue_.push_back(item);
          releasePending_.store(1);
          releasesDone_.Reset();
        }
      }
    }
  }
  lock_.Unlock();
  PopHeap();
  if (toDelete) {
    zokxScopedHeapId h(toDelete->GetHeapId());
    zokxDestroy(toDelete);
  }
}

void zokxTgbinDocManager::Update() {
  // The queue is shared with ReleaseWith, which may run on any thread.
  zokxVector<zokxChannelDeleteJob*> due;
  PushHeap();
  lock_.Lock();
  for (auto it = releaseQueue_.begin(); it != releaseQueue_.end();) {
    zokxChannelDeleteJob* item = *it;
    item->SetCounter(item->GetCounter() + 1);
    if (item->GetCounter() > 3) {
      due.push_back(item);
      it = releaseQueue_.erase(it);
    } else {
      ++it;
    }
  }
  releasePending_.store(releaseQueue_.empty() ? 0 : 1);
  if (releaseQueue_.empty()) releasesDone_.Set();
  lock_.Unlock();
  PopHeap();
  for (zokxChannelDeleteJob* item : due) {
    item->Execute();
    zokxScopedHeapId h(0);
    zokxDestroy(item);
  }
}

bool zokxTgbinDocManager::AreLoadsFinished() {
  zokxScopedLock g(&lock_);
  g.Lock();
  for (auto& kv : records_)
    if (kv.second->GetState() == zokxTgbinLoadRecord::kCancelled) return false;
  for (zokxChannel* c : channels_)
    if (c->QueuedCount() > 0 || c->IsBusy()) return false;
  return true;
}

uint32_t zokxTgbinDocManager::GetRecordCount() {
  zokxScopedLock g(&lock_);
  g.Lock();
  return static_cast<uint32_t>(records_.size());
}

const char* zokxTgbinDocManager::GetPathAt(uint32_t index) {
  zokxScopedLock g(&lock_);
  g.Lock();
  for (auto& kv : records_)
    if (index-- == 0) return kv.first.c_str();
  return nullptr;
}

zokxTgbinLoadRecord* zokxTgbinDocManager::FindRecordOwning(const zokxChunkMapEntry* entry) {
  zokxScopedLock g(&lock_);
  g.Lock();
  for (auto& kv : records_) {
    zokxTgbinDocument* d = kv.second->GetDocument();
    if (d && d->IsOwnEntry(entry)) return kv.second;
  }
  return nullptr;
}

zokxTgbinDocument* zokxTgbinDocManager::FindDocumentOwning(const zokxChunkMapEntry* entry) {
  zokxTgbinLoadRecord* r = FindRecordOwning(entry);
  return r ? r->GetDocument() : nullptr;
}

zokxTgbinDocument* zokxTgbinDocManager::FindDocumentWithChunk(const zokxChunkMapEntry* entry) {
  if (!entry) return nullptr;
  zokxScopedLock g(&lock_);
  g.Lock();
  for (auto& kv : records_) {
    zokxTgbinDocument* d = kv.second->GetDocument();
    if (d && zokxTgbinDocument::FindChunk(d, entry->GetType(), entry->GetNameKey())) return d;
  }
  return nullptr;
}
