#include "ui/kxfileloadlistforui.h"

#include <cstring>

#include "kxkernelmemory.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuiresourcemanager.h"

namespace {

// Pushes the UI heap for the scope.
class UiHeapScope {
 public:
  UiHeapScope() { PushHeapId(kxFileLoadListForUi::kUiHeapId); }
  ~UiHeapScope() { PopHeapId(); }
  UiHeapScope(const UiHeapScope&) = delete;
  UiHeapScope& operator=(const UiHeapScope&) = delete;
};

kxUiResourceManager* Resources() { return kxUiResourceManager::Get(); }

}  // namespace

kxFileLoadListForUi::kxFileLoadListForUi() {
  UiHeapScope heap;
  files_ = new (__FILE__, __LINE__) zokxList<kxFileLoadListEntry*>();
  pool_ = new (__FILE__, __LINE__) kxUiFixedPool<kxFileLoadListEntry>();
}

kxFileLoadListForUi::~kxFileLoadListForUi() {
  ReleaseAll();
  UiHeapScope heap;
  kxDelete(files_);
  kxDelete(pool_);
}

void kxFileLoadListForUi::PreparePool(uint32_t count) {
  if (poolReady_ != 0) return;
  UiHeapScope heap;
  if (pool_->Prepare(count)) poolReady_ = 1;
}

void kxFileLoadListForUi::ReleasePool() {
  UiHeapScope heap;
  // The entries live in the pool's storage: a list still holding some
  // would point into freed memory.
  files_->clear();
  pool_->Release();
  poolReady_ = 0;
}

kxFileLoadListEntry* kxFileLoadListForUi::Find(const char* path) const {
  if (path == nullptr) return nullptr;
  for (kxFileLoadListEntry* entry : *files_)
    if (std::strcmp(entry->path, path) == 0) return entry;
  return nullptr;
}

void kxFileLoadListForUi::AddFile(const char* path) { AddFileWithOptions(path, kUiHeapId, 0); }

void kxFileLoadListForUi::AddFileToHeap(const char* path, int32_t heapId) { AddFileWithOptions(path, heapId, 0); }

void kxFileLoadListForUi::AddFileWithOptions(const char* path, int32_t heapId, uint32_t flags) {
  if (path == nullptr || *path == '\0') return;
  UiHeapScope heap;
  PreparePool(kPoolEntries);
  if (kxFileLoadListEntry* listed = Find(path)) {
    ++listed->count;
  } else {
    // A path that does not fit an entry, or a full pool, is not counted and
    // so requests nothing.
    const size_t length = std::strlen(path);
    if (length >= kxFileLoadListEntry::kPathSize) return;
    kxFileLoadListEntry* entry = pool_->Take();
    if (entry == nullptr) return;
    std::memcpy(entry->path, path, length + 1);
    entry->count = 1;
    files_->push_back(entry);
  }
  zokxTgbinLoadOptions options;
  options.heapId = static_cast<uint32_t>(heapId);
  options.queueMode = flags;
  if (kxUiResourceManager* resources = Resources()) resources->RequestLoad(path, &options);
}

void kxFileLoadListForUi::RemoveFile(const char* path) { RemoveFileWithMode(path, 1); }

void kxFileLoadListForUi::RemoveFileWithMode(const char* path, int32_t immediate) {
  kxFileLoadListEntry* entry = Find(path);
  if (entry == nullptr) return;
  UiHeapScope heap;
  if (kxUiResourceManager* resources = Resources()) resources->ReleaseLoad(entry->path, immediate);
  if (--entry->count >= 1) return;
  files_->remove(entry);
  pool_->Give(entry);
}

void kxFileLoadListForUi::ReleaseAll() {
  if (files_ == nullptr) return;
  UiHeapScope heap;
  kxUiResourceManager* resources = Resources();
  for (kxFileLoadListEntry* entry : *files_) {
    if (resources != nullptr)
      for (int32_t i = 0; i < entry->count; ++i) resources->ReleaseLoadNow(entry->path);
    pool_->Give(entry);
  }
  files_->clear();
}

int32_t kxFileLoadListForUi::IsLoaded() const {
  const kxUiResourceManager* resources = Resources();
  for (const kxFileLoadListEntry* entry : *files_)
    if (resources == nullptr || resources->IsLoaded(entry->path) == 0) return 0;
  return 1;
}

int32_t kxFileLoadListForUi::IsLoadFinished() const {
  const kxUiResourceManager* resources = Resources();
  for (const kxFileLoadListEntry* entry : *files_)
    if (resources == nullptr || resources->IsLoadFinished(entry->path) == 0) return 0;
  return 1;
}

const char* kxFileLoadListForUi::GetFailedPath() const {
  const kxUiResourceManager* resources = Resources();
  if (resources == nullptr) return nullptr;
  for (const kxFileLoadListEntry* entry : *files_)
    if (resources->IsLoadFailed(entry->path) != 0) return entry->path;
  return nullptr;
}

int32_t kxFileLoadListForUi::IsFileLoaded(const char* path) const {
  const kxFileLoadListEntry* entry = Find(path);
  if (entry == nullptr) return 1;
  const kxUiResourceManager* resources = Resources();
  return resources != nullptr ? resources->IsLoaded(entry->path) : 0;
}

int32_t kxFileLoadListForUi::Contains(const char* path) const {
  return path != nullptr && *path != '\0' && Find(path) != nullptr ? 1 : 0;
}

uint32_t kxFileLoadListForUi::GetLoadedCount() const {
  const kxUiResourceManager* resources = Resources();
  uint32_t count = 0;
  for (const kxFileLoadListEntry* entry : *files_)
    if (resources != nullptr && resources->IsLoaded(entry->path) != 0) ++count;
  return count;
}

uint32_t kxFileLoadListForUi::GetFileCount() const { return static_cast<uint32_t>(files_->size()); }

int32_t kxFileLoadListForUi::GetReferenceCount(const char* path) const {
  const kxFileLoadListEntry* entry = Find(path);
  return entry != nullptr ? entry->count : 0;
}
