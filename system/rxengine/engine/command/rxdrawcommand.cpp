#include "command/rxdrawcommand.h"

#include <atomic>
#include <mutex>

#include "command/rxenginecommands.h"
#include "command/rxpasstimes.h"
#include "device/rxdevice.h"
#include "os/os.h"

#include <cstdlib>

// ---- rxDrawCommand --------------------------------------------------------

void rxDrawCommand::Destroy(uint32_t) { this->~rxDrawCommand(); }

void* rxDrawCommand::AllocPayload(size_t n) { return allocator ? allocator->Alloc(n) : nullptr; }

// ---- rxCommandAllocator ---------------------------------------------------

namespace {
size_t roundUp(size_t v, size_t a) { return (v + a - 1) / a * a; }
}  // namespace

rxCommandAllocator::rxCommandAllocator(size_t chunkSize, size_t alignment)
    : blockSize_(roundUp(chunkSize ? chunkSize : 16, 16)), alignment_(alignment < 16 ? 16 : alignment) {
  first_ = current_ = NewBlock(blockSize_);
}

rxCommandAllocator::~rxCommandAllocator() {
  for (Block* b = first_; b;) {
    Block* n = b->next;
    std::free(b->memory);
    delete b;
    b = n;
  }
}

rxCommandAllocator::Block* rxCommandAllocator::NewBlock(size_t size) {
  void* mem = std::aligned_alloc(alignment_, roundUp(size, alignment_));
  if (!mem) return nullptr;
  return new Block{static_cast<uint8_t*>(mem), size, nullptr};
}

void* rxCommandAllocator::Alloc(size_t size) {
  if (size == 0 || !current_) return nullptr;
  size = roundUp(size, alignment_);
  size_t at = roundUp(offset_, alignment_);
  if (at + size > current_->size) {
    // Move on: the next block of the chain when it holds the request, else a
    // new block (of the block size, or of the request's size when larger)
    // linked in right behind the current one. The rest of the current block
    // stays empty until the next rewind.
    Block* next = current_->next;
    if (!next || next->size < size) {
      Block* b = NewBlock(size > blockSize_ ? size : blockSize_);
      if (!b) return nullptr;
      b->next = next;
      current_->next = b;
      next = b;
    }
    current_ = next;
    at = 0;
  }
  offset_ = at + size;
  handedOut_ += size;
  return current_->memory + at;
}

void rxCommandAllocator::Rewind() {
  current_ = first_;
  offset_ = 0;
  handedOut_ = 0;
}

size_t rxCommandAllocator::BytesReserved() const {
  size_t n = 0;
  for (Block* b = first_; b; b = b->next) n += b->size;
  return n;
}

size_t rxCommandAllocator::BlockCount() const {
  size_t n = 0;
  for (Block* b = first_; b; b = b->next) ++n;
  return n;
}

// ---- rxCommandList --------------------------------------------------------

rxCommandList::rxCommandList(rxCommandAllocator* allocator) : allocator_(allocator) {
  head_.next = head_.prev = &head_;
  head_.command = nullptr;
}

void rxCommandList::Append(rxDrawCommand* c, uint64_t key) {
  c->key = key;
  c->next = nullptr;
  c->tail = c;
  if (lastRun_ && lastKey_ == key) {
    lastRun_->tail->next = c;
    lastRun_->tail = c;
    return;
  }
  Node* n = static_cast<Node*>(allocator_->Alloc(sizeof(Node)));
  if (!n) return;  // out of memory: the command is dropped
  n->command = c;
  n->next = &head_;
  n->prev = head_.prev;
  head_.prev->next = n;
  head_.prev = n;
  ++nodeCount_;
  ++mergeNodeCount_;
  sorted_ = false;
  lastKey_ = key;
  lastRun_ = c;
}

void rxCommandList::SortByKey() {
  if (nodeCount_ > 1) {
    // Bottom-up merge sort of the singly linked chain, then the back links.
    Node* list = head_.next;
    head_.prev->next = nullptr;
    for (size_t width = 1;; width *= 2) {
      Node* p = list;
      Node* out = nullptr;
      Node** tailp = &out;
      size_t merges = 0;
      while (p) {
        ++merges;
        Node* q = p;
        size_t psize = 0;
        for (size_t i = 0; i < width && q; ++i) ++psize, q = q->next;
        size_t qsize = width;
        while (psize > 0 || (qsize > 0 && q)) {
          Node* e;
          // Stable: take from q only when strictly smaller.
          if (psize == 0) {
            e = q, q = q->next, --qsize;
          } else if (qsize == 0 || !q || p->command->key <= q->command->key) {
            e = p, p = p->next, --psize;
          } else {
            e = q, q = q->next, --qsize;
          }
          *tailp = e;
          tailp = &e->next;
        }
        p = q;
      }
      *tailp = nullptr;
      list = out;
      if (merges <= 1) break;
    }
    Node* prev = &head_;
    for (Node* n = list; n; n = n->next) {
      n->prev = prev;
      prev->next = n;
      prev = n;
    }
    prev->next = &head_;
    head_.prev = prev;
  }
  sorted_ = true;
}

void rxCommandList::Reset() {
  for (Node* n = head_.next; n != &head_; n = n->next) n->command->Destroy(0);
  head_.next = head_.prev = &head_;
  nodeCount_ = mergeNodeCount_ = 0;
  lastRun_ = nullptr;
  lastKey_ = 0;
  sorted_ = true;
  allocator_->Rewind();
}

// ---- rxCommandListPool ----------------------------------------------------

rxCommandListPool::rxCommandListPool(size_t chunkSize) : chunkSize_(chunkSize) {}

rxCommandListPool::~rxCommandListPool() {
  Reset();
  for (rxCommandAllocator* a : allocators_) delete a;
}

rxCommandAllocator* rxCommandListPool::AcquireAllocator(size_t index) {
  if (index < allocators_.size()) {
    allocators_[index]->Rewind();
    return allocators_[index];
  }
  allocators_.push_back(new rxCommandAllocator(chunkSize_));
  return allocators_.back();
}

rxCommandList* rxCommandListPool::AcquireList() {
  rxCommandAllocator* a = AcquireAllocator(count_);
  // The list object lives at the start of its own allocator's first block.
  void* mem = a->Alloc(sizeof(rxCommandList));
  if (!mem) return nullptr;
  rxCommandList* l = new (mem) rxCommandList(a);
  if (count_ < lists_.size())
    lists_[count_] = l;
  else
    lists_.push_back(l);
  ++count_;
  return l;
}

void rxCommandListPool::Reset() {
  for (size_t i = 0; i < count_; ++i) {
    lists_[i]->Reset();
    lists_[i]->~rxCommandList();
  }
  count_ = 0;
}

// ---- rxCommandMerger ------------------------------------------------------

void rxCommandMerger::Merge(const rxCommandList& list) {
  size_t n = list.mergeNodeCount_;
  if (n == 0) return;
  int other = 1 - current_;
  size_t have = inUse_[current_];
  size_t need = have + n;
  std::vector<rxDrawCommand*>& out = buffers_[other];
  if (out.size() < need) out.resize(need);
  const std::vector<rxDrawCommand*>& a = buffers_[current_];
  size_t i = 0, w = 0;
  rxCommandList::Node* b = list.FirstRun();
  while (i < have && b) {
    if (b->command->key < a[i]->key) {
      out[w++] = b->command;
      b = list.NextRun(b);
    } else {
      out[w++] = a[i++];
    }
  }
  while (i < have) out[w++] = a[i++];
  for (; b; b = list.NextRun(b)) out[w++] = b->command;
  inUse_[other] = w;
  current_ = other;
}

namespace {
std::atomic<bool> g_passTiming{false};
std::atomic<uint32_t> g_passShift{0};
std::mutex g_passTimesLock;
std::vector<uint32_t> g_passTimes;
std::vector<uint32_t> g_passGpuTimes;
uint64_t g_timedFrames = 0;
}  // namespace

void rxSetPassTiming(bool on, uint32_t passShift) {
  g_passShift.store(passShift < 64 ? passShift : 63);
  g_passTiming.store(on);
}

bool rxPassTimingEnabled() { return g_passTiming.load(); }

uint64_t rxGetLastPassTimes(std::vector<uint32_t>* times, std::vector<uint32_t>* gpuTimes) {
  std::lock_guard<std::mutex> l(g_passTimesLock);
  if (times != nullptr) *times = g_timedFrames != 0 ? g_passTimes : std::vector<uint32_t>{};
  if (gpuTimes != nullptr) *gpuTimes = g_timedFrames != 0 ? g_passGpuTimes : std::vector<uint32_t>{};
  return g_timedFrames;
}

void rxCommandMerger::ExecuteAll() {
  const std::vector<rxDrawCommand*>& seq = buffers_[current_];
  timed_ = false;
  if (!g_passTiming.load(std::memory_order_relaxed)) {
    for (size_t i = 0; i < inUse_[current_]; ++i)
      for (rxDrawCommand* c = seq[i]; c; c = c->next) c->Execute();
    return;
  }
  // Each pass starts with a GPU timestamp where the device has them; one
  // more follows the last pass.
  rxDevice* device = rxExecutingDevice();
  const uint32_t shift = g_passShift.load();
  std::vector<uint32_t>& times = cpuTimes_;
  times.clear();
  stamps_ = 0;
  bool stamping = device != nullptr;
  bool inPass = false;
  uint64_t pass = 0, start = 0;
  for (size_t i = 0; i < inUse_[current_]; ++i) {
    rxDrawCommand* first = seq[i];
    if (first == nullptr) continue;
    const uint64_t p = first->key >> shift;
    if (!inPass || p != pass) {
      const uint64_t now = os::ThreadCpuMicroseconds();
      if (inPass) times.push_back(static_cast<uint32_t>(now - start));
      if (stamping) stamping = device->StampPass(stamps_++);
      inPass = true;
      pass = p;
      start = now;
    }
    for (rxDrawCommand* c = first; c; c = c->next) c->Execute();
  }
  if (inPass) times.push_back(static_cast<uint32_t>(os::ThreadCpuMicroseconds() - start));
  if (stamping && inPass) stamping = device->StampPass(stamps_++);
  if (!stamping) stamps_ = 0;
  timed_ = true;
}

void rxCommandMerger::FinishTiming(rxDevice* device) {
  if (!timed_) return;
  timed_ = false;
  std::vector<uint32_t> gpu;
  if (device == nullptr || !device->ReadPassStamps(stamps_, &gpu) || gpu.size() != cpuTimes_.size()) gpu.clear();
  std::lock_guard<std::mutex> l(g_passTimesLock);
  g_passTimes.swap(cpuTimes_);
  g_passGpuTimes.swap(gpu);
  ++g_timedFrames;
}

void rxCommandMerger::Clear() { inUse_[0] = inUse_[1] = 0; }
