#include "ui/kxuiresourcemanager.h"

#include <cstring>

#include "kxframework.h"
#include "kxfwservicehooks.h"
#include "kxkernelmemory.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxhash.h"

kxUiResourceManager::kxUiResourceManager() = default;

kxUiResourceManager::~kxUiResourceManager() {
  for (Scope& scope : scopes_) ReleaseScopeEntries(scope);
  pool_.Release();
}

kxUiResourceManager* kxUiResourceManager::Get() { return kxFramework::Get().uiResources; }

int32_t kxUiResourceManager::Init() {
  current_ = 0;
  pool_.Prepare(kPoolEntries);
  serials_ = SerialCounter{};
  scopes_[0].name.assign("preset scope");
  scopes_[0].serial = NextSerial();
  return 1;
}

int32_t kxUiResourceManager::NextSerial() {
  uint32_t next = static_cast<uint32_t>(serials_.last) + 1;
  if (next == 0) next = 1;
  serials_.last = static_cast<int32_t>(next);
  return serials_.last;
}

kxUiResourceEntry* kxUiResourceManager::FindFirst(int32_t scope, uint32_t key) const {
  for (kxUiResourceEntry* entry : scopes_[scope].entries)
    if (entry->pathKey == key) return entry;
  return nullptr;
}

kxUiResourceEntry* kxUiResourceManager::FindLast(int32_t scope, uint32_t key) const {
  kxUiResourceEntry* found = nullptr;
  for (kxUiResourceEntry* entry : scopes_[scope].entries)
    if (entry->pathKey == key) found = entry;
  return found;
}

const kxUiResourceEntry* kxUiResourceManager::FindEntry(const char* path) const {
  return path ? FindFirst(current_, NameCrc32String(path)) : nullptr;
}

void kxUiResourceManager::RequestLoad(const char* path, const zokxTgbinLoadOptions* options) {
  if (!path) return;
  const uint32_t key = NameCrc32String(path);
  if (kxUiResourceEntry* listed = FindLast(current_, key)) {
    ++listed->loadCount;
    return;
  }
  // A path that does not fit an entry, or a full pool, cannot be counted and
  // so is not requested at all.
  if (std::strlen(path) >= kxUiResourceEntry::kPathSize) return;
  kxUiResourceEntry* entry = pool_.Take();
  if (!entry) return;
  entry->loadCount = 1;
  std::memcpy(entry->path, path, std::strlen(path) + 1);
  entry->pathKey = key;
  const kxUiResourceEntry* earlier = nullptr;
  for (int32_t scope = 0; scope <= current_ && !earlier; ++scope) earlier = FindFirst(scope, key);
  if (!earlier || earlier->requested == 0) {
    entry->requested = 1;
    zokxTgbinDocManager::Get().RequestLoad(path, options);
  }
  scopes_[current_].entries.push_back(entry);
}

void kxUiResourceManager::ReleaseLoad(const char* path, int32_t immediate) {
  if (!path) return;
  kxUiResourceEntry* entry = FindFirst(current_, NameCrc32String(path));
  if (!entry || --entry->loadCount != 0) return;
  if (entry->requested == 1) zokxTgbinDocManager::Get().ReleaseWith(entry->path, immediate == 1);
  scopes_[current_].entries.remove(entry);
  pool_.Give(entry);
}

zokxTgbinDocument* kxUiResourceManager::Acquire(const char* path) {
  if (!path) return nullptr;
  kxUiResourceEntry* entry = FindFirst(current_, NameCrc32String(path));
  if (!entry) return nullptr;
  zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document) ++entry->references;
  return document;
}

void kxUiResourceManager::Release(const char* path) {
  if (!path) return;
  const uint32_t key = NameCrc32String(path);
  for (kxUiResourceEntry* entry : scopes_[current_].entries)
    if (entry->pathKey == key) --entry->references;
}

int32_t kxUiResourceManager::IsLoaded(const char* path) const {
  if (!FindEntry(path)) return 0;
  return zokxTgbinDocManager::Get().GetDocument(path) != nullptr ? 1 : 0;
}

int32_t kxUiResourceManager::IsLoadFailed(const char* path) const {
  if (!FindEntry(path)) return 0;
  return zokxTgbinDocManager::Get().GetLoadState(path) == zokxTgbinLoadRecord::kFailed ? 1 : 0;
}

int32_t kxUiResourceManager::IsLoadFinished(const char* path) const {
  if (!FindEntry(path)) return 0;
  const uint32_t state = zokxTgbinDocManager::Get().GetLoadState(path);
  return state == zokxTgbinLoadRecord::kLoaded || state == zokxTgbinLoadRecord::kCancelled ||
                 state == zokxTgbinLoadRecord::kFailed
             ? 1
             : 0;
}

int32_t kxUiResourceManager::PushScope(const char* name) {
  if (current_ > kScopeCount - 2) return current_;
  ++current_;
  scopes_[current_].name.assign(name ? name : "no name");
  scopes_[current_].serial = NextSerial();
  return scopes_[current_].serial;
}

void kxUiResourceManager::PopScope() {
  if (current_ == 0) return;
  Scope& scope = scopes_[current_];
  ReleaseScopeEntries(scope);
  scope.name.clear();
  scope.serial = 0;
  --current_;
}

void kxUiResourceManager::ReleaseScopeEntries(Scope& scope) {
  for (kxUiResourceEntry* entry : scope.entries) {
    if (entry->requested == 1) zokxTgbinDocManager::Get().Release(entry->path);
    pool_.Give(entry);
  }
  scope.entries.clear();
}

kxUiResourceManager* kxCreateUiResourceManager() {
  kxUiResourceManager* resources = kxNew<kxUiResourceManager>();
  if (resources) resources->Init();
  return resources;
}

void kxDestroyUiResourceManager(kxUiResourceManager* resources) { kxDelete(resources); }
