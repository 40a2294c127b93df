#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxsettings.h"
#include "resource/rxbuffer.h"
#include "vertex/rxvertexlayout.h"

namespace {

// A null device as the process's device, and a command list as the calling
// thread's list.
class BridgeRingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::Null);
    ASSERT_EQ(dev.Create(nullptr, rxWindowParams{}), kRxOk);
    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  void TearDown() override {
    ring.ReleaseBuffers();
    zorxGetThreadDrawContext()->commandList = nullptr;
    pool.Reset();
  }
  void NewList() {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  // Allocates and fills the bytes, so that the sanitizer sees every write.
  uint32_t Alloc(uint32_t size, uint32_t alignment) {
    uint32_t offset = ~0u;
    void* p = ring.Allocate(size, alignment, &offset);
    EXPECT_NE(p, nullptr) << size;
    if (p) std::memset(p, 0x5A, size);
    return offset;
  }

  rxDeviceD3D11 dev;
  rxCommandListPool pool{64 * 1024};
  rxCommandList* list = nullptr;
  zorxDynamicBuffer ring;
};

TEST_F(BridgeRingTest, ExactFillGoesToTheNextBuffer) {
  ring.Create(256, 128);
  ring.BeginWrite(0);
  EXPECT_EQ(Alloc(200, 0), 0u);
  // 200 + 56 = 256 is not below the capacity: the next buffer, added with
  // the growth size, takes it at ring offset 256.
  EXPECT_EQ(Alloc(56, 0), 256u);
  EXPECT_EQ(ring.Slots(ring.Frame()).size(), 2u);
  EXPECT_EQ(zorxDynamicBuffer::Capacity(ring.Slots(ring.Frame())[1]), 128u);
  EXPECT_EQ(Alloc(55, 0), 256u + 56u);  // 56 + 55 < 128 still fits there
}

TEST_F(BridgeRingTest, AlignmentAlwaysMovesPastThePosition) {
  ring.Create(1024, 1024);
  ring.BeginWrite(0);
  struct Row {
    uint32_t size, alignment, offset;
  };
  const Row rows[] = {
      {16, 16, 16},               // at 0, already aligned: a whole 16 is skipped
      {4, 0, 32},   {8, 16, 48},  // from 36 to the next multiple
      {1, 0, 56},   {8, 32, 64},  // from 57
      {8, 16, 80},                // from 72
  };
  for (const Row& row : rows) EXPECT_EQ(Alloc(row.size, row.alignment), row.offset) << row.size;
}

TEST_F(BridgeRingTest, RequestsOfTheGrowthSizeAndBeyondTerminate) {
  // Added buffers are strictly larger than the request plus its alignment,
  // so each request below fits the buffer added for it.
  ring.Create(64, 64);
  ring.BeginWrite(0);
  const uint32_t sizes[] = {48, 64, 200, 1000};
  uint32_t previous = 0;
  for (uint32_t size : sizes) {
    SCOPED_TRACE(size);
    const uint32_t offset = Alloc(size, 16);
    EXPECT_GT(offset, previous);
    previous = offset;
  }
  for (uint32_t size : {63u, 64u, 65u, 4096u}) {
    SCOPED_TRACE(size);
    uint32_t offset = 0;
    EXPECT_EQ(ring.Reserve(size, &offset), 1);
    EXPECT_GT(offset, previous);
    previous = offset;
    rxDynamicBuffer* buffer = nullptr;
    uint32_t local = ~0u;
    ASSERT_EQ(ring.ReserveIn(size, &buffer, &local, &offset), 1);
    EXPECT_NE(buffer, nullptr);
    EXPECT_LE(local + size, buffer->ByteSize());
    previous = offset;
  }
}

TEST_F(BridgeRingTest, NothingToWriteIntoEndsTheAllocation) {
  ring.Create(64, 64);
  // Not prepared for writing, and no command list to prepare added buffers.
  zorxGetThreadDrawContext()->commandList = nullptr;
  uint32_t offset = 0;
  EXPECT_EQ(ring.Allocate(16, 0, &offset), nullptr);
  EXPECT_EQ(ring.Allocate(1000, 16, &offset), nullptr);
  // Reserve needs no pointer.
  EXPECT_EQ(ring.Reserve(16, &offset), 1);
}

TEST_F(BridgeRingTest, ThreeFramesComeBackToTheSameSlot) {
  ring.Create(256, 128);
  ring.BeginWrite(0);
  Alloc(200, 0);
  Alloc(100, 0);  // adds a second buffer to this slot
  const uint32_t frame = ring.Frame();
  const std::vector<zorxBufferSlot*> slots = ring.Slots(frame);
  ring.Slots(frame)[0]->buffer->AppendStream(nullptr);  // a view
  for (int i = 0; i < 3; ++i) {
    ring.EndWrite();
    ring.NextFrame();
    ring.BeginWrite(0);
    EXPECT_EQ(ring.Offset(), 0u);
    EXPECT_EQ(ring.Current(), 0u);
  }
  EXPECT_EQ(ring.Frame(), frame);
  EXPECT_EQ(ring.Slots(frame), slots);
  for (zorxBufferSlot* s : slots) {
    EXPECT_EQ(zorxDynamicBuffer::ViewCount(s), 0u);
    EXPECT_EQ(s->used, 0u);
  }
  // The added buffer is reused: the same two allocations add nothing.
  Alloc(200, 0);
  EXPECT_EQ(Alloc(100, 0), 256u);
  EXPECT_EQ(ring.Slots(frame).size(), 2u);
}

TEST_F(BridgeRingTest, ViewsAreFoundAcrossBuffersAndFrames) {
  ring.Create(256, 128);
  ring.BeginWrite(0);
  rxVertexLayout layout;  // four floats: stride 16
  layout.AddElement(1, 1);
  const uint32_t inFirst = Alloc(200, 0), inSecond = Alloc(100, 0);
  const auto& slots = ring.Slots(ring.Frame());
  for (int i = 0; i < 10; ++i) ASSERT_EQ(ring.AddVertexView(layout, inFirst, 16), i);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(ring.AddVertexView(layout, inSecond, 16), 10 + i);
  struct Row {
    int32_t view;
    int buffer;  // -1: none
    int32_t local;
  };
  const Row rows[] = {{0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {12, 1, 2}, {13, -1, 0}, {-1, -1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.view);
    int32_t v = row.view;
    rxDynamicBuffer* b = ring.FindCurrentView(&v);
    EXPECT_EQ(b, row.buffer < 0 ? nullptr : slots[row.buffer]->buffer);
    if (b) {
      EXPECT_EQ(v, row.local);
    }
  }
  rxDynamicBuffer* second = slots[1]->buffer;
  ring.EndWrite();
  ring.NextFrame();
  int32_t v = 12;
  EXPECT_EQ(ring.FindPreviousView(&v), second);
  EXPECT_EQ(v, 2);
  v = 0;
  EXPECT_EQ(ring.FindCurrentView(&v), nullptr);  // the new frame has no views yet
}

TEST_F(BridgeRingTest, ViewIndicesContinueAcrossBuffers) {
  rxVertexLayout layout;  // position and colour, four floats each: stride 32
  layout.AddElement(1, 1);
  layout.AddElement(18, 1);
  ring.Create(512, 512);
  ring.BeginWrite(0);
  uint32_t first[10];
  for (uint32_t& o : first) o = Alloc(32, 0);  // 320 bytes of the first buffer
  const uint32_t second = Alloc(320, 0);       // does not fit: a second buffer
  const uint32_t indices = Alloc(8, 0);
  ASSERT_EQ(second, 512u);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(ring.AddVertexView(layout, first[i], 32), i);
  struct Row {
    const char* name;
    int32_t view;
    uint32_t buffer, local, base, stride, count;
  };
  // Added in row order: the numbers follow the order of adding, also for a
  // view added to the first buffer once the second has views.
  const Row rows[] = {
      {"vertex view in the second buffer", 10, 1, 0, 0, 32, 10},
      {"index view in the second buffer", 11, 1, 1, 320, 2, 4},
      {"a later view in the first buffer", 12, 0, 10, 32, 32, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int32_t v = -1;
    if (row.stride == 2)
      v = ring.AddIndexView(0, indices, 8);
    else
      v = ring.AddVertexView(layout, row.buffer ? second : first[1], row.count * 32);
    EXPECT_EQ(v, row.view);
    rxDynamicBuffer* b = ring.FindCurrentView(&v);
    ASSERT_EQ(b, ring.Slots(ring.Frame())[row.buffer]->buffer);
    EXPECT_EQ(uint32_t(v), row.local);
    const rxVertexStream* s = b->GetStream(row.local);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->baseOffset, row.base);
    EXPECT_EQ(s->stride, row.stride);
    EXPECT_EQ(s->count, row.count);
  }
  // The first buffer's new view left the second buffer's views their numbers.
  int32_t v = 10;
  EXPECT_EQ(ring.FindCurrentView(&v), ring.Slots(ring.Frame())[1]->buffer);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(ring.AddVertexView(layout, 512 + 4096, 32), -1);  // past the frame's buffers

  // The previous frame keeps its views for one frame.
  ring.EndWrite();
  ring.NextFrame();
  struct SizeRow {
    int32_t view;
    uint32_t size;
    bool needWritten, expected;
  };
  const SizeRow sizes[] = {{0, 32, true, true},   {0, 64, false, false}, {10, 320, true, true}, {11, 8, false, true},
                           {12, 64, false, true}, {13, 0, false, false}, {-1, 0, false, false}};
  for (const SizeRow& row : sizes)
    EXPECT_EQ(ring.PreviousViewHasSize(row.view, row.size, row.needWritten), row.expected) << row.view;
  // Without a staged buffer the data is not there to reuse.
  ring.Slots((ring.Frame() + 2) % 3)[0]->writePointer = nullptr;
  EXPECT_FALSE(ring.PreviousViewHasSize(0, 32, true));
  EXPECT_TRUE(ring.PreviousViewHasSize(0, 32, false));
}

// Two drawing threads (the main thread and a layer worker) each take bytes
// and then add the view over them; between the two steps the other thread
// may take bytes that open the next buffer and add its view first. Each
// view must still name its own bytes, whichever order the steps ran in.
TEST_F(BridgeRingTest, AViewKeepsItsBytesWhenAnotherThreadAddsOneBetween) {
  rxVertexLayout layout;  // four floats: stride 16
  layout.AddElement(1, 1);
  struct Row {
    const char* name;
    bool secondViewFirst;  // the later bytes' view is added before the earlier's
  };
  const Row rows[] = {{"views added in the order of the bytes", false}, {"the later bytes' view added first", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ring.ReleaseBuffers();
    ring.Create(256, 256);
    ring.BeginWrite(0);
    uint32_t offsets[2];
    uint8_t* bytes[2];
    const uint32_t sizes[2] = {64, 240};  // the second does not fit the first buffer
    for (int k = 0; k < 2; ++k) {
      bytes[k] = static_cast<uint8_t*>(ring.Allocate(sizes[k], 16, &offsets[k]));
      ASSERT_NE(bytes[k], nullptr);
      std::memset(bytes[k], 0x10 + k, sizes[k]);
    }
    ASSERT_EQ(ring.Slots(ring.Frame()).size(), 2u);
    int32_t views[2];
    for (int k : row.secondViewFirst ? std::vector<int>{1, 0} : std::vector<int>{0, 1})
      views[k] = ring.AddVertexView(layout, offsets[k], sizes[k]);
    EXPECT_NE(views[0], views[1]);
    for (int k = 0; k < 2; ++k) {
      uint32_t count = 0;
      EXPECT_EQ(ring.ViewData(views[k], &count), bytes[k]) << "view of the bytes " << k;
      EXPECT_EQ(count, sizes[k] / 16) << k;
      int32_t local = views[k];
      EXPECT_EQ(ring.FindCurrentView(&local), ring.Slots(ring.Frame())[k]->buffer) << k;
    }
  }
}

TEST_F(BridgeRingTest, EndWriteCopiesTheUsedBytesBeforeTheDraws) {
  ring.Create(256, 128);
  // Three frames round, so that this frame's buffer is made and is staged
  // when the writing begins.
  for (int i = 0; i < 3; ++i) {
    ring.BeginWrite(0);
    Alloc(8, 0);
    ring.EndWrite();
    ring.NextFrame();
  }
  NewList();
  ring.BeginWrite(0);
  // Draws of the frame, one under the ring's own key 0.
  list->New<rxDrawCommand_UpdateBuffer>(0);
  list->New<rxDrawCommand_UpdateBuffer>(zorxMakeSortKey(1, 0, 0));
  uint32_t offset = 0;
  auto* p = static_cast<uint8_t*>(ring.Allocate(40, 0, &offset));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 40; ++i) p[i] = static_cast<uint8_t>(i + 1);
  ring.EndWrite();
  list->SortByKey();
  const rxCommandList::Node* first = list->FirstRun();
  ASSERT_NE(first, nullptr);
  auto* update = dynamic_cast<rxDrawCommand_UpdateBuffer*>(first->command);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->key, 0u);
  EXPECT_EQ(update->bytes, 40u);
  // Executed on the device, the buffer holds the bytes.
  update->Execute();
  std::vector<uint8_t> out(40);
  ASSERT_TRUE(dev.Gpu()->readBuffer(ring.Slots(ring.Frame())[0]->buffer->GpuBuffer()->Buffer(), 0, 40, out.data()));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(out[i], i + 1) << i;
}

// A frame's first buffer is made by the device only when the ring first
// hands out bytes in it: a ring nothing writes into holds no device memory,
// and the copy recorded when the writing began still comes first.
TEST_F(BridgeRingTest, AFramesBufferIsMadeWhenFirstWrittenInto) {
  ring.Create(256, 128);
  for (uint32_t frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(ring.Slots(frame)[0]->buffer->GpuBuffer(), nullptr) << frame;
    EXPECT_EQ(zorxDynamicBuffer::Capacity(ring.Slots(frame)[0]), 256u) << frame;
  }
  ring.BeginWrite(0);
  zorxBufferSlot* slot = ring.Slots(ring.Frame())[0];
  EXPECT_EQ(slot->buffer->GpuBuffer(), nullptr) << "nothing written yet";
  EXPECT_EQ(slot->writePointer, nullptr);
  uint32_t offset = ~0u;
  auto* p = static_cast<uint8_t*>(ring.Allocate(40, 0, &offset));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(offset, 0u);
  ASSERT_NE(slot->buffer->GpuBuffer(), nullptr);
  EXPECT_EQ(zorxDynamicBuffer::Capacity(slot), 256u);
  EXPECT_EQ(ring.Slots(ring.Frame()).size(), 1u) << "no buffer added beside it";
  for (int i = 0; i < 40; ++i) p[i] = static_cast<uint8_t>(i + 1);
  // A draw of those bytes under the ring's own key runs after their copy.
  rxDrawCommand* draw = list->New<rxDrawCommand_UpdateBuffer>(0);
  ring.EndWrite();
  list->SortByKey();
  std::vector<rxDrawCommand*> order;
  for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next) order.push_back(c);
  ASSERT_EQ(order.size(), 2u);
  auto* update = dynamic_cast<rxDrawCommand_UpdateBuffer*>(order[0]);
  ASSERT_NE(update, nullptr);
  EXPECT_NE(order[0], draw);
  EXPECT_EQ(update->bytes, 40u);
  update->Execute();
  std::vector<uint8_t> out(40);
  ASSERT_TRUE(dev.Gpu()->readBuffer(slot->buffer->GpuBuffer()->Buffer(), 0, 40, out.data()));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(out[i], i + 1) << i;
  // The other frames' buffers wait; Reserve makes one as well.
  ring.NextFrame();
  EXPECT_EQ(ring.Slots(ring.Frame())[0]->buffer->GpuBuffer(), nullptr);
  EXPECT_EQ(ring.Reserve(16, &offset), 1);
  EXPECT_NE(ring.Slots(ring.Frame())[0]->buffer->GpuBuffer(), nullptr);
}

TEST_F(BridgeRingTest, StagingLargerThanACommandChunk) {
  // Command memory comes in 1 KiB chunks; each 4 KiB buffer is staged whole.
  rxCommandListPool small{1024};
  zorxGetThreadDrawContext()->commandList = small.AcquireList();
  ring.Create(4096, 4096);
  ring.BeginWrite(0);
  zorxBufferSlot* slot = ring.Slots(ring.Frame())[0];
  EXPECT_EQ(Alloc(4095, 0), 0u);
  ASSERT_NE(slot->writePointer, nullptr);
  std::memset(slot->writePointer, 1, 4096);
  EXPECT_EQ(Alloc(4096, 0), 4096u);  // an added buffer, staged as well
  ring.ReleaseBuffers();
  zorxGetThreadDrawContext()->commandList = list;
  small.Reset();
}

}  // namespace

namespace {

TEST_F(BridgeRingTest, PreStartSizesMakeTheRings) {
  zorxPreInitialize(0, 0x2000000, 0x1000, 0x2000, 5, 0, 0x800);
  const zorxSettings* s = zorxGetSettings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->renderEngineSizeA, kZorxDefaultSizeA);
  EXPECT_EQ(s->renderEngineSizeB, 0x2000000u);
  EXPECT_EQ(s->renderEngineSizeC, kZorxDefaultSizeC);
  EXPECT_EQ(s->spareValue, 5u);
  EXPECT_NE(zorxGetDrawContext(), nullptr);
  zorxCreateDynamicBuffers();
  ASSERT_NE(zorxGetCpuRing(), nullptr);
  ASSERT_NE(zorxGetGpuRing(), nullptr);
  EXPECT_EQ(zorxGetCpuRing()->Kind(), 0u);
  EXPECT_EQ(zorxGetGpuRing()->Kind(), 1u);
  for (uint32_t frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(zorxDynamicBuffer::Capacity(zorxGetCpuRing()->Slots(frame)[0]), 0x1000u);
    EXPECT_EQ(zorxDynamicBuffer::Capacity(zorxGetGpuRing()->Slots(frame)[0]), 0x2000u);
  }
  EXPECT_EQ(zorxGetCpuRing()->Growth(), 0x800u);
  zorxReleaseDynamicBuffers();
  EXPECT_EQ(zorxGetCpuRing(), nullptr);
  zorxPreShutdown();
  EXPECT_EQ(zorxGetSettings(), nullptr);
}

}  // namespace
