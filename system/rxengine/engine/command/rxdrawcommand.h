// Draw commands, command lists and their linear allocator.
//
// Every drawing operation reaches the device as an rxDrawCommand recorded
// into the command list of one draw context. Commands and their payloads are
// bump-allocated from the list's blocks and never freed one by one: the list
// is rewound as a whole after the frame that executed it.
//
// Order of execution in a frame: ascending sort key; for equal keys the list
// acquired earlier first; within a list the run appended earlier first;
// within a run (consecutive commands with one key) append order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

class rxCommandAllocator;
class rxDevice;

class rxDrawCommand {
 public:
  virtual ~rxDrawCommand() = default;
  // Destroys the command in place; bit 0 of flags would also free its memory,
  // which lists never ask for (the memory belongs to the list's blocks).
  virtual void Destroy(uint32_t flags);
  virtual const char* GetClassName() const = 0;
  virtual const char* GetName() const = 0;
  // n bytes that live as long as the command, from the owning list; null for 0.
  void* AllocPayload(size_t n);
  // Performs the command on the device; render thread only.
  virtual void Execute() = 0;

  uint64_t key = 0;
  rxDrawCommand* next = nullptr;  // next command of the same run
  rxDrawCommand* tail = nullptr;  // last command of the run (run head only)
  rxCommandAllocator* allocator = nullptr;
  uint32_t kind = 0;
};

// Linear allocator of one list: a chain of blocks that only grows and is
// reused after every rewind.
class rxCommandAllocator {
 public:
  struct Block {
    uint8_t* memory;
    size_t size;
    Block* next;
  };

  rxCommandAllocator(size_t chunkSize, size_t alignment = 16);
  ~rxCommandAllocator();
  rxCommandAllocator(const rxCommandAllocator&) = delete;
  rxCommandAllocator& operator=(const rxCommandAllocator&) = delete;

  // 16-byte aligned bytes; null for 0 bytes or when memory is exhausted. A
  // request that does not fit behind the offset moves to the next block of
  // the chain; one larger than the block size gets a block of its own.
  void* Alloc(size_t size);
  void Rewind();

  size_t BlockSize() const { return blockSize_; }
  size_t BytesHandedOut() const { return handedOut_; }
  size_t BlockCount() const;
  // Bytes of all blocks, those larger than the block size included.
  size_t BytesReserved() const;

 private:
  Block* NewBlock(size_t size);

  Block* first_ = nullptr;
  Block* current_ = nullptr;
  size_t offset_ = 0;
  size_t blockSize_;
  size_t alignment_;
  size_t handedOut_ = 0;
};

class rxCommandList {
 public:
  struct Node {
    Node* next;
    Node* prev;
    rxDrawCommand* command;
  };

  explicit rxCommandList(rxCommandAllocator* allocator);

  // Records a command constructed in this list's allocator.
  void Append(rxDrawCommand* command, uint64_t key);
  // Constructs a command of type T in the list and appends it; null when the
  // list's memory is exhausted.
  template <class T, class... Args>
  T* New(uint64_t key, Args&&... args) {
    void* mem = allocator_->Alloc(sizeof(T));
    if (!mem) return nullptr;
    T* c = new (mem) T(std::forward<Args>(args)...);
    c->allocator = allocator_;
    Append(c, key);
    return c;
  }
  void* Alloc(size_t n) { return allocator_->Alloc(n); }

  // Stable sort of the runs by the key of their first command.
  void SortByKey();
  // Destroys the run heads, empties the list and rewinds the allocator.
  void Reset();

  rxCommandAllocator* Allocator() const { return allocator_; }
  uint32_t NodeCount() const { return nodeCount_; }
  bool IsSorted() const { return sorted_; }
  // Runs in list order.
  Node* FirstRun() const { return head_.next == &head_ ? nullptr : head_.next; }
  Node* NextRun(Node* n) const { return n->next == &head_ ? nullptr : n->next; }

 private:
  rxCommandAllocator* allocator_;
  Node head_;
  uint32_t nodeCount_ = 0;       // read by the sort
  uint32_t mergeNodeCount_ = 0;  // read by the merge; always equal
  bool sorted_ = true;
  uint64_t lastKey_ = 0;
  rxDrawCommand* lastRun_ = nullptr;

  friend class rxCommandMerger;
};

// The lists of one frame slot and the allocators they reuse frame after frame.
class rxCommandListPool {
 public:
  explicit rxCommandListPool(size_t chunkSize);
  ~rxCommandListPool();
  rxCommandListPool(const rxCommandListPool&) = delete;
  rxCommandListPool& operator=(const rxCommandListPool&) = delete;

  // Callers serialise (the renderer's list lock).
  rxCommandList* AcquireList();
  rxCommandAllocator* AcquireAllocator(size_t index);
  void Reset();

  size_t ListCount() const { return count_; }
  rxCommandList* List(size_t i) const { return lists_[i]; }
  size_t AllocatorCount() const { return allocators_.size(); }
  size_t ChunkSize() const { return chunkSize_; }

 private:
  size_t chunkSize_;
  std::vector<rxCommandAllocator*> allocators_;
  std::vector<rxCommandList*> lists_;
  size_t count_ = 0;
};

// Merges the sorted lists of a frame into one sequence ordered by key.
class rxCommandMerger {
 public:
  void Merge(const rxCommandList& list);
  void ExecuteAll();
  // After the frame's GPU timing has ended: the timed frame's pass times
  // (with the device's GPU times where it stamped them) become the last.
  void FinishTiming(rxDevice* device);
  void Clear();
  // The merged run heads, in execution order.
  size_t Size() const { return inUse_[current_]; }
  rxDrawCommand* At(size_t i) const { return buffers_[current_][i]; }

 private:
  int current_ = 0;
  std::vector<rxDrawCommand*> buffers_[2];
  size_t inUse_[2] = {0, 0};
  bool timed_ = false;
  uint32_t stamps_ = 0;
  std::vector<uint32_t> cpuTimes_;
};
