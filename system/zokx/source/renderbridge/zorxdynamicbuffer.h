#pragma once
// Per-frame rings of GPU buffers for geometry that changes every frame.
//
// The CPU ring (kind 0) holds vertex and index data written by the CPU: its
// buffers are staged in the recording thread's command-list memory and copied
// into the GPU buffers on the render thread before the frame's draws. The GPU
// ring (kind 1) only hands out byte ranges that compute work writes.
//
// Each ring keeps three frame slots, so buffers written in frame N are not
// touched again until two more frames have gone to the render thread. A slot
// is a list of buffers; allocations bump through them and add a buffer when
// the frame needs more room. Offsets are "ring offsets": the sum of the
// capacities of the buffers before the one holding the range, plus the local
// offset. Views (the buffers' stream records) are numbered per frame across
// the whole list in the order they are added: a view keeps its number
// whichever buffer holds it and whatever views other threads add to earlier
// buffers after it.

#include <cstdint>
#include <vector>

#include "renderbridge/zorxthread.h"

class rxCommandList;
class rxDrawCommand_RenderPolygon;
class rxDrawCommand_UpdateBuffer;
class rxDynamicBuffer;
class rxVertexLayout;

struct zorxBufferSlot {
  rxDynamicBuffer* buffer = nullptr;  // owned
  uint8_t* writePointer = nullptr;    // staging block while prepared for writing
  uint64_t used = 0;                  // bytes handed out this frame
  // The copy of the staging block into the buffer, recorded when the buffer
  // is prepared (so it comes before every draw of the frame under the same
  // key) and given its byte count by EndWrite.
  rxDrawCommand_UpdateBuffer* update = nullptr;
  // The capacity of a buffer that the device makes when the ring first hands
  // out bytes in it (0 once made or when made at once): a ring kept for
  // work that never comes holds no device memory.
  uint32_t waitingCapacity = 0;
};

class zorxDynamicBuffer {
 public:
  static constexpr int kFrames = 3;
  // Usage and bind flags of every ring buffer: GPU-written; vertex, index
  // and raw unordered-access buffer.
  static constexpr uint32_t kUsage = 2;
  static constexpr uint32_t kBindFlags = 0x43;

  // The CPU ring.
  zorxDynamicBuffer();
  // Kind 1 for the GPU ring.
  explicit zorxDynamicBuffer(uint32_t kind);
  ~zorxDynamicBuffer();
  zorxDynamicBuffer(const zorxDynamicBuffer&) = delete;
  zorxDynamicBuffer& operator=(const zorxDynamicBuffer&) = delete;

  // One buffer of the capacity per frame slot. Always 0 (a buffer the device
  // could not make stays in its list with capacity 0).
  int Create(uint32_t capacity, uint32_t growth);

  // size bytes of the current frame at a multiple of alignment (0: none; a
  // power of two: always moved past the current position, by a whole
  // alignment when it is already aligned). Writes the ring offset and
  // returns where to write. Null only when no buffer can be made or
  // prepared for writing.
  void* Allocate(uint32_t size, uint32_t alignment, uint32_t* outOffset);
  // size bytes without a CPU pointer. 1, or 0 when no buffer can be made.
  int Reserve(uint32_t size, uint32_t* outOffset);
  // Reserve, plus the buffer that holds the range and the offset inside it.
  int ReserveIn(uint32_t size, rxDynamicBuffer** outBuffer, uint32_t* outLocal, uint32_t* outOffset);

  // The buffer of the current frame that holds a ring offset of this frame
  // and the offset inside it; null past the last buffer.
  rxDynamicBuffer* Locate(uint32_t offset, uint32_t* outLocal);

  // A vertex view of the layout (an index view of the format: 0 16-bit,
  // 1 32-bit indices) over [offset, offset + size) of this frame's ring
  // offsets; its index, numbered across the frame's buffers. -1 when the
  // offset is past the frame's buffers or the record cannot be made.
  int32_t AddVertexView(const rxVertexLayout& layout, uint32_t offset, uint32_t size);
  int32_t AddIndexView(uint32_t format, uint32_t offset, uint32_t size);
  // True when the previous frame has the view, its stride times its count
  // is size, and (with needWritten) its buffer was staged for writing.
  bool PreviousViewHasSize(int32_t view, uint32_t size, bool needWritten);
  // Where a vertex view of this frame is written (its staging bytes) and its
  // vertex count; null for an unknown view or an unstaged buffer.
  uint8_t* ViewData(int32_t view, uint32_t* outCount);
  // Records a RenderPolygon over views of the current frame under the key;
  // null (nothing recorded) for an unknown view.
  rxDrawCommand_RenderPolygon* RecordDraw(int32_t vertexView, uint32_t first, uint32_t count, rxCommandList* list,
                                          uint64_t key);
  rxDrawCommand_RenderPolygon* RecordIndexedDraw(int32_t vertexView, int32_t indexView, uint32_t first, uint32_t count,
                                                 rxCommandList* list, uint64_t key);

  // The buffer of the current (previous) frame holding the view; the index
  // becomes the buffer's own stream index. Null past the last view.
  rxDynamicBuffer* FindCurrentView(int32_t* view);
  rxDynamicBuffer* FindPreviousView(int32_t* view);
  zorxBufferSlot* FindView(uint32_t frame, int32_t* view);

  // Stages every buffer of the current frame in the calling thread's command
  // list under the key.
  void BeginWrite(uint64_t key);
  // Sets the copy of each buffer's used bytes into its GPU buffer.
  void EndWrite();
  // Moves to the next frame slot and empties it.
  void NextFrame();
  // Deletes every buffer and slot.
  void ReleaseBuffers();
  // Holds the ring's (recursive) lock across several calls, so that views
  // added meanwhile by one thread are numbered one after another.
  void Lock();
  void Unlock();

  uint32_t Kind() const { return kind_; }
  uint32_t Frame() const { return frame_; }
  uint32_t Offset() const { return offset_; }
  uint32_t Growth() const { return growth_; }
  uint32_t Current() const { return current_; }
  const std::vector<zorxBufferSlot*>& Slots(uint32_t frame) const { return frames_[frame % kFrames]; }
  static uint32_t Capacity(const zorxBufferSlot* slot);
  static uint32_t ViewCount(const zorxBufferSlot* slot);

 private:
  // Moves past the current buffer, adding a buffer of at least minimum
  // bytes when the list ends. False when an added buffer has no room for
  // minimum bytes (it could not be made) or, with needPointer, could not be
  // staged for writing.
  bool MoveOn(uint32_t minimum, bool needPointer);
  zorxBufferSlot* NewSlot(uint32_t capacity);
  // The view's index across the frame, from a record added at a ring offset.
  template <class AddRecord>
  int32_t AddView(uint32_t offset, AddRecord add);
  rxDrawCommand_RenderPolygon* Record(int32_t vertexView, bool indexed, int32_t indexView, uint32_t first,
                                      uint32_t count, rxCommandList* list, uint64_t key);
  void Prepare(zorxBufferSlot* slot);
  // Makes a slot's waiting buffer, staged for writing when the frame's
  // writing has begun.
  void MakeWaiting(zorxBufferSlot* slot);
  zorxBufferSlot* CurrentSlot() { return frames_[frame_][current_]; }

  // Where a view of a frame lives: the buffer's place in the frame's list
  // and the buffer's own stream index.
  struct ViewPlace {
    uint32_t slot, local;
  };

  uint32_t kind_;
  std::vector<zorxBufferSlot*> frames_[kFrames];
  std::vector<ViewPlace> views_[kFrames];
  uint32_t offset_ = 0;
  uint32_t growth_ = 0;
  uint32_t frame_ = 0;
  uint32_t current_ = 0;
  uint64_t writeKey_ = 0;
  bool writing_ = false;  // BeginWrite ran this frame
  struct zorxRecursiveLock lock_;
};
