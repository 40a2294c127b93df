#include "tgbin/zokxfileloadlist.h"

#include "memory/zokxmemory.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxhash.h"

zokxFileLoadEntry::~zokxFileLoadEntry() {
  if (record_) zokxTgbinDocManager::Get().Release(path_.c_str());
  record_ = nullptr;
}

void zokxFileLoadEntry::Request(const char* path, uint32_t heapId, uint32_t queueMode, uint32_t channel) {
  zokxTgbinLoadOptions o;
  o.heapId = heapId;
  o.queueMode = queueMode;
  o.channel = channel;
  record_ = zokxTgbinDocManager::Get().RequestLoad(path, &o);
  if (record_) path_ = path;
}

bool zokxFileLoadEntry::IsLoaded() const {
  return record_ && zokxTgbinDocManager::Get().GetLoadState(path_.c_str()) == zokxTgbinLoadRecord::kLoaded;
}

bool zokxFileLoadEntry::IsDone() const {
  if (!record_) return false;
  const uint32_t s = zokxTgbinDocManager::Get().GetLoadState(path_.c_str());
  return s == zokxTgbinLoadRecord::kLoaded || s == zokxTgbinLoadRecord::kCancelled || s == zokxTgbinLoadRecord::kFailed;
}

bool zokxFileLoadEntry::IsFailed() const {
  return record_ && zokxTgbinDocManager::Get().GetLoadState(path_.c_str()) == zokxTgbinLoadRecord::kFailed;
}

zokxFileLoadList::zokxFileLoadList() = default;

zokxFileLoadList::~zokxFileLoadList() { Clear(); }

uint32_t zokxFileLoadList::Add(const char* path, uint32_t heapId, uint32_t queueMode) {
  return AddWithOption(path, heapId, queueMode, 0);
}

uint32_t zokxFileLoadList::AddInCurrentHeap(const char* path) {
  return Add(path, static_cast<uint32_t>(CurrentHeapId()), 0);
}

uint32_t zokxFileLoadList::AddWithOption(const char* path, uint32_t heapId, uint32_t queueMode, uint32_t channel) {
  const uint32_t key = NameCrc32String(path);
  if (entries_.count(key)) return key;
  PushHeap();
  auto* entry = ZOKX_NEW zokxFileLoadEntry();
  if (entry) {
    entry->Request(path, heapId, queueMode, channel);
    entries_.emplace(key, entry);
  }
  PopHeap();
  return key;
}

void zokxFileLoadList::Remove(const char* path) {
  auto it = entries_.find(NameCrc32String(path));
  if (it == entries_.end()) return;
  PushHeap();
  zokxDestroy(it->second);
  entries_.erase(it);
  PopHeap();
}

void zokxFileLoadList::Clear() {
  PushHeap();
  for (auto& kv : entries_) zokxDestroy(kv.second);
  entries_.clear();
  PopHeap();
}

zokxTgbinLoadRecord* zokxFileLoadList::GetLoadRecord(const char* path) const {
  auto it = entries_.find(NameCrc32String(path));
  return it == entries_.end() ? nullptr : it->second->GetRecord();
}

bool zokxFileLoadList::IsLoaded() const {
  for (auto& kv : entries_)
    if (!kv.second->IsLoaded()) return false;
  return true;
}

const char* zokxFileLoadList::GetFailedPath() const {
  for (const auto& kv : entries_)
    if (kv.second->IsFailed()) return kv.second->GetPath();
  return nullptr;
}

bool zokxFileLoadList::AreAllDone() const {
  for (auto& kv : entries_)
    if (!kv.second->IsDone()) return false;
  return true;
}

float zokxFileLoadList::GetProgress() const { return GetProgressCounts(nullptr, nullptr); }

float zokxFileLoadList::GetProgressCounts(uint32_t* loaded, uint32_t* total) const {
  uint32_t n = 0;
  for (auto& kv : entries_)
    if (kv.second->IsLoaded()) ++n;
  const uint32_t all = static_cast<uint32_t>(entries_.size());
  if (loaded) *loaded = n;
  if (total) *total = all;
  return all ? static_cast<float>(n) / static_cast<float>(all) : 1.0f;
}
