#include "effects/zokxzsortmanager.h"

#include <new>

#include "memory/zokxmemory.h"
#include "std/zokxthread.h"

namespace {
// Holds a list's lock for a scope.
class ListGuard {
 public:
  explicit ListGuard(zokxCriticalSection* lock) : lock_(lock) {
    if (lock_ != nullptr) lock_->Lock();
  }
  ~ListGuard() {
    if (lock_ != nullptr) lock_->Unlock();
  }

 private:
  zokxCriticalSection* lock_;
};
}  // namespace

zokxZSortManager& zokxZSortManager::Get() {
  static zokxZSortManager manager;
  return manager;
}

void zokxZSortManager::Init(uint32_t listCount) {
  if (initialized_) return;
  PushHeap();
  if (listCount != 0) {
    lists_ = static_cast<List*>(zokxMemAlloc(sizeof(List) * listCount, kZokxAllocArray, __FILE__, __LINE__));
    if (lists_ != nullptr) {
      for (uint32_t i = 0; i < listCount; ++i) {
        List* l = new (&lists_[i]) List();
        l->lock = ZOKX_NEW zokxCriticalSection();
        if (l->lock != nullptr) l->lock->Enable();
        l->head.next = &l->tail;
        l->tail.prev = &l->head;
      }
      count_ = listCount;
    }
  }
  PopHeap();
  initialized_ = true;
}

void zokxZSortManager::Shutdown() {
  if (lists_ == nullptr) {
    initialized_ = false;
    return;
  }
  PushHeap();
  for (uint32_t i = 0; i < count_; ++i) {
    List& l = lists_[i];
    {
      ListGuard guard(l.lock);
      for (zokxZSortHandle::Entry* e = l.head.next; e != nullptr && e != &l.tail;) {
        zokxZSortHandle::Entry* next = e->next;
        e->next = e->prev = nullptr;
        e = next;
      }
      l.head.next = &l.tail;
      l.tail.prev = &l.head;
    }
    zokxDestroy(l.lock);
    l.~List();
  }
  zokxDelete(lists_);
  PopHeap();
  lists_ = nullptr;
  count_ = 0;
  initialized_ = false;
}

zokxZSortManager::List* zokxZSortManager::GetList(uint32_t index) {
  return lists_ != nullptr && index < count_ ? &lists_[index] : nullptr;
}

void zokxZSortManager::Link(uint32_t list, zokxZSortHandle::Entry* entry) {
  List* l = GetList(list);
  if (l == nullptr) return;
  ListGuard guard(l->lock);
  if (entry->IsLinked()) return;
  zokxZSortHandle::Entry* at = l->head.next;
  while (at != &l->tail && at->depth < entry->depth) at = at->next;
  entry->next = at;
  entry->prev = at->prev;
  at->prev->next = entry;
  at->prev = entry;
}

void zokxZSortManager::Unlink(uint32_t list, zokxZSortHandle::Entry* entry) {
  List* l = GetList(list);
  if (l == nullptr) return;
  ListGuard guard(l->lock);
  if (!entry->IsLinked()) return;
  entry->prev->next = entry->next;
  entry->next->prev = entry->prev;
  entry->next = entry->prev = nullptr;
}

zokxZSortHandle::~zokxZSortHandle() { DestroyEntries(); }

void zokxZSortHandle::CreateEntries() {
  if (hasEntries_) return;
  const uint32_t n = zokxZSortManager::Get().GetListCount();
  PushHeap();
  if (n != 0) {
    entries_ = static_cast<Entry*>(zokxMemAlloc(sizeof(Entry) * n, kZokxAllocArray, __FILE__, __LINE__));
    if (entries_ != nullptr) {
      for (uint32_t i = 0; i < n; ++i) new (&entries_[i]) Entry();
      count_ = n;
    }
  }
  PopHeap();
  hasEntries_ = true;
}

void zokxZSortHandle::Insert() {
  zokxZSortManager& manager = zokxZSortManager::Get();
  for (uint32_t i = 0; i < count_; ++i) manager.Link(i, &entries_[i]);
}

void zokxZSortHandle::Remove() {
  zokxZSortManager& manager = zokxZSortManager::Get();
  if (!hasEntries_ || manager.GetListCount() == 0) return;
  for (uint32_t i = 0; i < count_; ++i) manager.Unlink(i, &entries_[i]);
}

void zokxZSortHandle::DestroyEntries() {
  if (!hasEntries_) return;
  // A linked entry would leave its neighbours pointing at freed memory.
  Remove();
  PushHeap();
  zokxDelete(entries_);
  PopHeap();
  entries_ = nullptr;
  count_ = 0;
  hasEntries_ = false;
}

float zokxZSortHandle::GetValue() const {
  const uint32_t current = zokxZSortManager::Get().GetCurrentList();
  return entries_ != nullptr && current < count_ ? entries_[current].value : 0.0f;
}
