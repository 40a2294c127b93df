#include "std/zokxreplacepathmanager.h"

#include <cstring>
#include <string_view>

#include "memory/zokxmemory.h"
#include "std/zokxstring.h"

namespace {
zokxReplacePathManager* g_manager = nullptr;
}  // namespace

struct zokxReplacePathManager::Pair {
  zokxString from;
  zokxString to;
};

void zokxReplacePathManager::Create() {
  if (g_manager != nullptr) return;
  g_manager = ZOKX_NEW zokxReplacePathManager;
}

void zokxReplacePathManager::Destroy() {
  zokxReplacePathManager* manager = g_manager;
  if (manager == nullptr) return;
  g_manager = nullptr;
  manager->PushHeap();
  zokxDestroy(manager);
  PopHeapId();
}

zokxReplacePathManager* zokxReplacePathManager::Get() { return g_manager; }

zokxReplacePathManager::zokxReplacePathManager() {
  lock_.Enable();
  PushHeap();
  pairs_.reserve(8);
  PopHeap();
}

zokxReplacePathManager::~zokxReplacePathManager() {
  PushHeap();
  ClearLocked();
  zokxVector<Pair*>().swap(pairs_);
  PopHeap();
  lock_.Disable();
}

void zokxReplacePathManager::AddReplacement(const char* from, const char* to) {
  // An empty from-text names nothing to replace: not registered.
  if (from == nullptr || *from == '\0') return;
  if (to == nullptr) to = "";
  zokxScopedLock lock(&lock_);
  lock.Lock();
  for (const Pair* pair : pairs_) {
    if (pair->from == from && pair->to == to) return;
  }
  PushHeap();
  Pair* pair = ZOKX_NEW Pair{zokxString(from), zokxString(to)};
  if (pair != nullptr) pairs_.push_back(pair);
  PopHeap();
}

void zokxReplacePathManager::Clear() {
  zokxScopedLock lock(&lock_);
  lock.Lock();
  PushHeap();
  ClearLocked();
  PopHeap();
}

void zokxReplacePathManager::ClearLocked() {
  for (Pair* pair : pairs_) zokxDestroy(pair);
  pairs_.clear();
}

bool zokxReplacePathManager::Apply(const char* path, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return false;
  zokxScopedLock lock(&lock_);
  lock.Lock();
  // The working copy lives in the manager's heap: read threads may have a
  // short-lived heap current.
  PushHeap();
  bool fits;
  {
    zokxString result(path ? path : "");
    for (const Pair* pair : pairs_) result.ReplaceAll(pair->from, pair->to);
    fits = result.size() < outSize;
    if (fits) {
      std::memcpy(out, result.c_str(), result.size() + 1);
    } else {
      out[0] = '\0';
    }
  }
  PopHeap();
  return fits;
}

size_t zokxReplacePathManager::GetPairCount() {
  zokxScopedLock lock(&lock_);
  lock.Lock();
  return pairs_.size();
}
