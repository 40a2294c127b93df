#include "renderbridge/zorxdynamicbuffer.h"

#include <algorithm>

#include "renderbridge/zorxdrawstate.h"
#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "resource/rxbuffer.h"
#include "vertex/rxvertexlayout.h"

namespace {

using Hold = zorxRecursiveLockScope;

// The capacity of a buffer added for a request of minimum bytes: strictly
// more than minimum (the fit tests are strict), rounded up to 16, never less
// than the growth size. 0 when it does not fit in 32 bits.
uint32_t AddedCapacity(uint64_t minimum, uint32_t growth) {
  const uint64_t c = std::max<uint64_t>(growth, (minimum + 1 + 15) & ~uint64_t{15});
  return c > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(c);
}

}  // namespace

zorxDynamicBuffer::zorxDynamicBuffer() : zorxDynamicBuffer(0) {}

zorxDynamicBuffer::zorxDynamicBuffer(uint32_t kind) : kind_(kind) { zorxInitRecursiveLock(&lock_); }

zorxDynamicBuffer::~zorxDynamicBuffer() {
  ReleaseBuffers();
  zorxDestroyLock(&lock_);
}

uint32_t zorxDynamicBuffer::Capacity(const zorxBufferSlot* slot) {
  if (slot && slot->waitingCapacity) return slot->waitingCapacity;
  return slot && slot->buffer ? slot->buffer->ByteSize() : 0;
}

uint32_t zorxDynamicBuffer::ViewCount(const zorxBufferSlot* slot) {
  return slot && slot->buffer ? slot->buffer->StreamCount() : 0;
}

zorxBufferSlot* zorxDynamicBuffer::NewSlot(uint32_t capacity) {
  auto* slot = new zorxBufferSlot;
  slot->buffer = new rxDynamicBuffer(256);
  // A buffer the device cannot make stays in the list with capacity 0.
  if (capacity) slot->buffer->Create(capacity, kUsage, kBindFlags, false);
  return slot;
}

int zorxDynamicBuffer::Create(uint32_t capacity, uint32_t growth) {
  Hold hold(&lock_);
  // Each frame's first buffer is made when the frame first needs it.
  for (auto& list : frames_)
    if (list.empty()) {
      auto* slot = new zorxBufferSlot;
      slot->buffer = new rxDynamicBuffer(256);
      slot->waitingCapacity = capacity;
      list.push_back(slot);
    }
  offset_ = 0;
  growth_ = growth;
  return 0;
}

void zorxDynamicBuffer::MakeWaiting(zorxBufferSlot* slot) {
  if (!slot->waitingCapacity) return;
  const uint32_t capacity = slot->waitingCapacity;
  slot->waitingCapacity = 0;
  // One the device cannot make stays with capacity 0, as a slot made at once.
  slot->buffer->Create(capacity, kUsage, kBindFlags, false);
  // Staged as a buffer added during the frame is: its copy is recorded now,
  // ahead of every draw that can read the bytes handed out from here on.
  if (writing_) Prepare(slot);
}

void zorxDynamicBuffer::Prepare(zorxBufferSlot* slot) {
  rxCommandList* list = zorxGetCommandList();
  slot->writePointer = nullptr;
  slot->update = nullptr;
  if (slot->waitingCapacity) return;  // staged when made
  if (!slot->buffer || !list || !Capacity(slot)) return;
  // The staging block has the buffer's whole capacity (a block of its own in
  // the list's memory when larger than the list's chunks).
  slot->writePointer = static_cast<uint8_t*>(slot->buffer->MapDeferred(list, writeKey_));
  if (!slot->writePointer) return;
  // The copy is recorded now, not at the end of the frame: draws recorded
  // under the same key before EndWrite would otherwise run ahead of it.
  slot->update = list->New<rxDrawCommand_UpdateBuffer>(writeKey_);
  if (slot->update) {
    slot->update->data = slot->writePointer;
    slot->update->bytes = 0;
    slot->update->buffer = slot->buffer->GpuBuffer();
  } else {
    slot->writePointer = nullptr;  // nothing would copy what is written
  }
}

bool zorxDynamicBuffer::MoveOn(uint32_t minimum, bool needPointer) {
  std::vector<zorxBufferSlot*>& list = frames_[frame_];
  if (current_ < list.size()) ++current_;
  bool added = false;
  if (current_ >= list.size()) {
    const uint32_t capacity = AddedCapacity(minimum, growth_);
    if (capacity == 0) return false;
    list.push_back(NewSlot(capacity));
    current_ = static_cast<uint32_t>(list.size() - 1);
    Prepare(list.back());
    added = true;
  }
  uint64_t before = 0;
  for (uint32_t i = 0; i < current_; ++i) before += Capacity(list[i]);
  offset_ = static_cast<uint32_t>(before);
  // A buffer just added has room by construction unless the device could
  // not make it or it could not be staged: stop rather than add forever.
  if (!added) return true;
  return Capacity(list[current_]) > minimum && (!needPointer || list[current_]->writePointer);
}

void* zorxDynamicBuffer::Allocate(uint32_t size, uint32_t alignment, uint32_t* outOffset) {
  Hold hold(&lock_);
  const uint64_t need = uint64_t{size} + alignment;
  if (need > 0xFFFFFFFFu) return nullptr;
  for (;;) {
    std::vector<zorxBufferSlot*>& list = frames_[frame_];
    if (current_ < list.size()) {
      zorxBufferSlot* slot = list[current_];
      MakeWaiting(slot);
      const uint64_t capacity = Capacity(slot);
      if (slot->writePointer && slot->used + need < capacity) {
        // Aligned: always moved past the current position, to the next
        // multiple of the alignment (a whole alignment when already on one).
        const uint64_t gap = alignment ? alignment - (slot->used & (alignment - 1)) : 0;
        uint8_t* p = slot->writePointer + slot->used + gap;
        slot->used += gap + size;
        *outOffset = offset_ + static_cast<uint32_t>(gap);
        offset_ += static_cast<uint32_t>(gap + size);
        return p;
      }
    }
    if (!MoveOn(static_cast<uint32_t>(need), true)) return nullptr;
  }
}

int zorxDynamicBuffer::Reserve(uint32_t size, uint32_t* outOffset) {
  Hold hold(&lock_);
  for (;;) {
    std::vector<zorxBufferSlot*>& list = frames_[frame_];
    if (current_ < list.size()) {
      zorxBufferSlot* slot = list[current_];
      MakeWaiting(slot);
      if (slot->used + size < Capacity(slot)) {
        slot->used += size;
        *outOffset = offset_;
        offset_ += size;
        return 1;
      }
    }
    if (!MoveOn(size, false)) return 0;
  }
}

int zorxDynamicBuffer::ReserveIn(uint32_t size, rxDynamicBuffer** outBuffer, uint32_t* outLocal, uint32_t* outOffset) {
  Hold hold(&lock_);
  if (!Reserve(size, outOffset)) return 0;
  *outBuffer = Locate(*outOffset, outLocal);
  return *outBuffer ? 1 : 0;
}

rxDynamicBuffer* zorxDynamicBuffer::Locate(uint32_t offset, uint32_t* outLocal) {
  Hold hold(&lock_);
  for (zorxBufferSlot* slot : frames_[frame_]) {
    const uint32_t capacity = Capacity(slot);
    if (offset < capacity) {
      *outLocal = offset;
      return slot->buffer;
    }
    offset -= capacity;
  }
  return nullptr;
}

template <class AddRecord>
int32_t zorxDynamicBuffer::AddView(uint32_t offset, AddRecord add) {
  Hold hold(&lock_);
  // Numbered in the order added, not by the buffer: a thread that took its
  // bytes in an earlier buffer may add its view after another thread's view
  // in a later one, and neither number may move.
  std::vector<ViewPlace>& views = views_[frame_];
  const std::vector<zorxBufferSlot*>& list = frames_[frame_];
  for (uint32_t i = 0; i < list.size(); ++i) {
    const uint32_t capacity = Capacity(list[i]);
    if (offset < capacity) {
      if (views.size() >= 0x7FFFFFFF) return -1;
      const uint32_t local = add(*list[i]->buffer, offset);
      if (local == 0xFFFFFFFFu) return -1;
      views.push_back({i, local});
      return static_cast<int32_t>(views.size() - 1);
    }
    offset -= capacity;
  }
  return -1;
}

int32_t zorxDynamicBuffer::AddVertexView(const rxVertexLayout& layout, uint32_t offset, uint32_t size) {
  return AddView(offset, [&](rxDynamicBuffer& b, uint32_t local) { return b.AddStream(layout, size, local); });
}

int32_t zorxDynamicBuffer::AddIndexView(uint32_t format, uint32_t offset, uint32_t size) {
  return AddView(offset, [&](rxDynamicBuffer& b, uint32_t local) { return b.AddStream(format, size, local); });
}

bool zorxDynamicBuffer::PreviousViewHasSize(int32_t view, uint32_t size, bool needWritten) {
  Hold hold(&lock_);
  zorxBufferSlot* slot = FindView((frame_ + kFrames - 1) % kFrames, &view);
  const rxVertexStream* s = slot ? slot->buffer->GetStream(static_cast<uint32_t>(view)) : nullptr;
  if (!s || uint64_t{s->stride} * s->count != size) return false;
  return !needWritten || slot->writePointer;
}

uint8_t* zorxDynamicBuffer::ViewData(int32_t view, uint32_t* outCount) {
  Hold hold(&lock_);
  zorxBufferSlot* slot = FindView(frame_, &view);
  const rxVertexStream* s = slot ? slot->buffer->GetStream(static_cast<uint32_t>(view)) : nullptr;
  if (!s || !slot->writePointer) return nullptr;
  *outCount = s->count;
  return slot->writePointer + s->baseOffset;
}

rxDrawCommand_RenderPolygon* zorxDynamicBuffer::RecordDraw(int32_t vertexView, uint32_t first, uint32_t count,
                                                           rxCommandList* list, uint64_t key) {
  return Record(vertexView, false, 0, first, count, list, key);
}

rxDrawCommand_RenderPolygon* zorxDynamicBuffer::RecordIndexedDraw(int32_t vertexView, int32_t indexView, uint32_t first,
                                                                  uint32_t count, rxCommandList* list, uint64_t key) {
  return Record(vertexView, true, indexView, first, count, list, key);
}

rxDrawCommand_RenderPolygon* zorxDynamicBuffer::Record(int32_t vertexView, bool indexed, int32_t indexView,
                                                       uint32_t first, uint32_t count, rxCommandList* list,
                                                       uint64_t key) {
  Hold hold(&lock_);
  if (!list) return nullptr;
  rxDynamicBuffer* vertices = FindCurrentView(&vertexView);
  if (!vertices || !vertices->GpuBuffer()) return nullptr;
  rxDynamicBuffer* indices = nullptr;
  if (indexed) {
    indices = FindCurrentView(&indexView);
    if (!indices || !indices->GpuBuffer()) return nullptr;
  }
  // Appended straight under its key: a run of its own or the end of the
  // list's last run sort the same.
  auto* c = list->New<rxDrawCommand_RenderPolygon>(key);
  if (!c) return nullptr;
  rxBindDynamicStream(c->streams, *vertices, static_cast<uint32_t>(vertexView));
  if (indices) rxFillIndexStream(c, *indices, static_cast<uint32_t>(indexView));
  c->start = first;
  c->count = count;
  return c;
}

zorxBufferSlot* zorxDynamicBuffer::FindView(uint32_t frame, int32_t* view) {
  const std::vector<ViewPlace>& views = views_[frame % kFrames];
  if (*view < 0 || static_cast<uint32_t>(*view) >= views.size()) return nullptr;
  const ViewPlace place = views[static_cast<uint32_t>(*view)];
  const std::vector<zorxBufferSlot*>& list = frames_[frame % kFrames];
  if (place.slot >= list.size()) return nullptr;
  *view = static_cast<int32_t>(place.local);
  return list[place.slot];
}

rxDynamicBuffer* zorxDynamicBuffer::FindCurrentView(int32_t* view) {
  Hold hold(&lock_);
  zorxBufferSlot* slot = FindView(frame_, view);
  return slot ? slot->buffer : nullptr;
}

rxDynamicBuffer* zorxDynamicBuffer::FindPreviousView(int32_t* view) {
  Hold hold(&lock_);
  zorxBufferSlot* slot = FindView((frame_ + kFrames - 1) % kFrames, view);
  return slot ? slot->buffer : nullptr;
}

void zorxDynamicBuffer::BeginWrite(uint64_t key) {
  writeKey_ = key;
  writing_ = true;

  for (zorxBufferSlot* slot : frames_[frame_]) Prepare(slot);
}

void zorxDynamicBuffer::EndWrite() {
  for (zorxBufferSlot* slot : frames_[frame_])
    if (slot->update) slot->update->bytes = static_cast<uint32_t>(std::min<uint64_t>(slot->used, Capacity(slot)));
}

void zorxDynamicBuffer::NextFrame() {
  frame_ = (frame_ + 1) % kFrames;
  views_[frame_].clear();
  for (zorxBufferSlot* slot : frames_[frame_]) {
    // The stream array keeps the room it grew to; the records go.
    if (slot->buffer) slot->buffer->ClearStreams();
    slot->writePointer = nullptr;
    slot->update = nullptr;
    slot->used = 0;
  }
  offset_ = 0;
  current_ = 0;
  writeKey_ = 0;
  writing_ = false;
}

void zorxDynamicBuffer::ReleaseBuffers() {
  Hold hold(&lock_);
  for (auto& list : frames_) {
    for (zorxBufferSlot* slot : list) {
      delete slot->buffer;
      delete slot;
    }
    list.clear();
  }
  for (auto& views : views_) views.clear();
  offset_ = 0;
  current_ = 0;
}

void zorxDynamicBuffer::Lock() { zorxRecursiveLock(&lock_); }
void zorxDynamicBuffer::Unlock() { zorxRecursiveUnlock(&lock_); }
