#pragma once
// The heap manager: one per process, maps heap ids to heap objects.
//
// The application creates its heap table once at start-up on the main thread
// (before other threads run) and the table is read without a lock afterwards.
// Every manager operation that makes or deletes objects runs with heap 0
// pushed, so heap objects themselves live in C-runtime memory.

#include <cstddef>
#include <cstdint>
#include <vector>

class zokxMemoryBlock;

class zokxMemoryBlockManager {
 public:
  zokxMemoryBlockManager();
  ~zokxMemoryBlockManager();
  zokxMemoryBlockManager(const zokxMemoryBlockManager&) = delete;
  zokxMemoryBlockManager& operator=(const zokxMemoryBlockManager&) = delete;

  // Replaces the table by n empty slots (earlier heaps are dropped, not
  // deleted).
  void SetHeapCount(int n);
  int GetHeapCount() const { return static_cast<int>(slots_.size()); }

  // Each does nothing for a negative id, an id at or beyond the table size,
  // or a taken slot. A heap whose creation failed stays in its slot,
  // uncreated (its allocations return null).
  void CreateHeap(int id, const char* name, uint64_t size, bool locked);
  void CreateStackHeap(int id, const char* name, uint64_t size);
  void CreateChildHeap(int id, const char* name, zokxMemoryBlock* parent);
  void CreateChildHeap(int id, const char* name, zokxMemoryBlock* parent, uint64_t size);

  // Destroys and deletes the heap of `id` and empties its slot; nothing for
  // a negative, out-of-range or empty slot.
  void DestroyHeap(int id);

  // Null for a negative id, an id at or beyond the table size, or an empty
  // slot.
  zokxMemoryBlock* GetHeap(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= slots_.size()) return nullptr;
    return slots_[static_cast<size_t>(id)];
  }

  // The heap in the table that contains `memory` (general and stack heaps
  // are asked first, so a child's block is found through its parent), or
  // null.
  zokxMemoryBlock* FindHeapContaining(const void* memory) const;

  uint64_t GetTotalSize() const;
  uint64_t GetTotalUsed() const;

  // Tries 20 MiB in the current heap, then 10 KiB less each time while the
  // size stays above 10 KiB; releases the first block obtained.
  void ProbeLargestBlock();

  // Designated heap ids, filled in by the application.
  int32_t textureHeapId = -1;
  int32_t stackHeapId = -1;
  int32_t effectHeapId = -1;
  int32_t debugHeapId = -1;
  int32_t applicationHeapId = -1;
  int32_t soundHeapId = 0;
  // The application creates its debug heap only when this exceeds 256 MiB;
  // nothing in the system sets it.
  uint64_t memorySize = 0;

 private:
  bool SlotFree(int id) const;

  // Plain C-runtime storage: the table must not depend on the heaps it lists.
  std::vector<zokxMemoryBlock*> slots_;
};

zokxMemoryBlockManager* GetMemoryBlockManager();
