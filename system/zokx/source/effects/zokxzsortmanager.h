#pragma once
// Depth-ordered lists of model groups. The manager holds N lists, each a
// chain between a head and a tail sentinel in ascending depth under a lock
// of its own; every model group (clump) that sorts keeps a handle with one
// entry per list.

#include <cstdint>

#include "std/zokxstlallocator.h"

class zokxCriticalSection;

class zokxZSortHandle : public zokxStlAllocator {
 public:
  struct Entry {
    float value = 0.0f;  // read by models while they choose their layer
    float depth = 0.0f;
    Entry* next = nullptr;  // both null while the entry is in no list
    Entry* prev = nullptr;
    bool IsLinked() const { return next != nullptr || prev != nullptr; }
  };

  zokxZSortHandle() = default;
  ~zokxZSortHandle() override;
  zokxZSortHandle(const zokxZSortHandle&) = delete;
  zokxZSortHandle& operator=(const zokxZSortHandle&) = delete;

  // One unlinked entry per list of the manager, in the handle's heap.
  void CreateEntries();
  // Links every entry not yet linked into its list, after the smaller
  // depths and before the equal ones.
  void Insert();
  // Unlinks every linked entry (nothing without entries or lists).
  void Remove();
  // Frees the entries (after unlinking them).
  void DestroyEntries();
  // The value of the entry of the manager's current list; 0 without one.
  float GetValue() const;

  bool HasEntries() const { return hasEntries_; }
  uint32_t GetEntryCount() const { return count_; }
  Entry* GetEntry(uint32_t list) { return list < count_ ? &entries_[list] : nullptr; }

 private:
  Entry* entries_ = nullptr;
  uint32_t count_ = 0;
  bool hasEntries_ = false;
};

class zokxZSortManager : public zokxStlAllocator {
 public:
  static zokxZSortManager& Get();

  // N empty lists in the manager's heap; a second Init does nothing.
  void Init(uint32_t listCount);
  // Unlinks every element of every list and frees the lists.
  void Shutdown();

  bool IsInitialized() const { return initialized_; }
  uint32_t GetListCount() const { return initialized_ ? count_ : 0; }
  uint32_t GetCurrentList() const { return current_; }
  // The entries of list i from the first to the last (for inspection).
  template <class F>
  void ForEach(uint32_t list, F&& f);

 private:
  friend class zokxZSortHandle;
  struct List;
  List* GetList(uint32_t index);
  void Link(uint32_t list, zokxZSortHandle::Entry* entry);
  void Unlink(uint32_t list, zokxZSortHandle::Entry* entry);

  List* lists_ = nullptr;
  uint32_t count_ = 0;
  uint32_t current_ = 0;  // nothing changes it
  bool initialized_ = false;
};

struct zokxZSortManager::List {
  zokxCriticalSection* lock = nullptr;
  zokxZSortHandle::Entry head;
  zokxZSortHandle::Entry tail;
};

template <class F>
void zokxZSortManager::ForEach(uint32_t list, F&& f) {
  List* l = GetList(list);
  if (l == nullptr) return;
  for (zokxZSortHandle::Entry* e = l->head.next; e != nullptr && e != &l->tail; e = e->next) f(*e);
}
