#pragma once
// Per-thread draw state and command recording of the render bridge.
//
// Every thread that draws records commands into its own command list under
// 64-bit sort keys: sequence << 35 | stage << 32 | depth key. The sequence
// comes from a counter shared by all threads, so recording code on different
// threads agrees on an order; at each flip every registered list goes to the
// render thread, which executes the frame in ascending key order.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxthread.h"

class rxCommandList;
class rxDevice;
class rxDrawCommand;
namespace gpu {
class Device;
}

using zorxSortKey = uint64_t;

constexpr int kZorxSequenceShift = 35;
constexpr int kZorxStageShift = 32;
// The key of the last command of the program: sorts after everything.
constexpr zorxSortKey kZorxLastKey = ~zorxSortKey{0};

constexpr zorxSortKey zorxMakeSortKey(uint32_t sequence, uint32_t stage, uint32_t depthKey) {
  return (zorxSortKey{sequence} << kZorxSequenceShift) | (zorxSortKey{stage & 7u} << kZorxStageShift) | depthKey;
}

// trunc(depth·512) + 2^31, clamped to 0..0xFFFFFFFF.
uint32_t zorxDepthKey(float depth);
// Depth key of the point's view depth (through the world-view cache) plus bias.
uint32_t zorxPointDepthKey(const float* point, float bias);

// One recording thread's context.
struct zorxThreadDrawContext {
  rxCommandList* commandList = nullptr;
  float clearColor[4] = {0, 0, 0, 1};
  float clearDepth = 1.0f;
  uint8_t clearStencil = 0;
  uint32_t sequence = 0;
  float radiusScale = 1.0f;
};

// A derived matrix of the calling thread with its dirty flag.
struct zorxMatrixCache {
  alignas(16) float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int dirty = 1;
};

// What the render thread's start hook and the flip need to run a function
// command: our device layer, never a platform object.
using zorxFunction = void (*)(rxDevice* device, gpu::Device* gpu, void* argument);
struct zorxFunctionPair {
  zorxFunction function;
  void* argument;
};

// The frame-start worker: a thread that runs jobs from one slot.
struct zorxFrameJob {
  virtual ~zorxFrameJob() = default;
  virtual int32_t Run() = 0;
};
struct zorxFrameStartWorker {
  zorxThread thread;
  std::atomic<zorxFrameJob*> job{nullptr};
  std::atomic<int32_t> result{0};
  std::atomic<int32_t> stop{0};
};

// The vertical-blank ticker.
struct zorxVSyncThread {
  zorxThread thread;
  std::atomic<void (*)(void*)> callback{nullptr};
  std::atomic<void*> argument{nullptr};
  std::atomic<int> running{0};
  // Held by the thread around each call; replacing the callback takes it, so
  // a replacement returns only after a call in progress has returned.
  std::recursive_mutex callLock;
};

struct zorxBlendOverride {
  uint16_t colorPreset = 0;
  uint16_t alphaPreset = 0;
};

// How long the flips waited for the render thread to finish its frame: the
// last flip's wait, the sum since the draw context was made, the flips
// counted.
struct zorxFlipWaitInfo {
  uint64_t lastMicroseconds = 0;
  uint64_t totalMicroseconds = 0;
  uint64_t frames = 0;
  // CPU time the waiting thread used while it waited (all flips).
  uint64_t totalCpuMicroseconds = 0;
};

// What all threads share.
struct zorxDrawContext {
  // Viewport, scissor and the viewport matrix (set by zorxSetViewport).
  float viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
  float viewportMinDepth = 0, viewportMaxDepth = 1;
  float scissorX = 0, scissorY = 0, scissorWidth = 0, scissorHeight = 0;
  alignas(16) float viewportMatrix[16] = {};
  std::vector<zorxThreadDrawContext*> contexts;  // registration order
  std::atomic<uint32_t> sequenceCounter{0};
  uint64_t commandMemoryUsed = 0;
  uint64_t commandMemoryReserved = 0;
  zorxFlipWaitInfo flipWait;
  struct zorxRecursiveLock lock;
  uint8_t blendOverrideMask = 0;
  zorxBlendOverride blendOverrides[8];
  std::atomic<uint32_t> frameDivisor{1};
  zorxVSyncThread vsync;
  zorxFrameStartWorker frameStart;
};

// The process-wide draw context; null before zorxCreateDrawContext.
zorxDrawContext* zorxGetDrawContext();
// Creates it when absent (with its lock) and returns it.
zorxDrawContext* zorxCreateDrawContext();
void zorxDestroyDrawContext();

// Gives the calling thread its draw state; with isMain the thread becomes the
// main thread first.
void zorxInitThreadDrawState(int isMain);
void zorxReleaseThreadDrawState();
// Whether the calling thread has a draw state.
bool zorxHasThreadDrawState();
bool zorxIsMainThread();
// The calling thread's context (null without a draw state) and the main
// thread's context.
zorxThreadDrawContext* zorxGetThreadDrawContext();
zorxThreadDrawContext* zorxGetMainThreadDrawContext();

void zorxRegisterDrawThread();
void zorxUnregisterDrawThread();
void zorxRegisterThreadContext(zorxThreadDrawContext* context);
void zorxUnregisterThreadContext(zorxThreadDrawContext* context);
void zorxSyncThreadContext();
void zorxTakeSequence(zorxThreadDrawContext* context);
void zorxNextSequence();
void zorxBeginSequence();
uint32_t zorxGetSequence();
float zorxGetRadiusScale();

// Records a function command at stage 0 (1, 2, 4) of the calling thread's
// sequence; the render thread calls the function while executing the frame.
// Returns the stored pair, null when nothing could be recorded.
zorxFunctionPair* zorxEnqueueFunction(zorxFunction function, void* argument);
zorxFunctionPair* zorxEnqueueFunctionStage1(zorxFunction function, void* argument);
zorxFunctionPair* zorxEnqueueFunctionStage2(zorxFunction function, void* argument);
zorxFunctionPair* zorxEnqueueFunctionStage4(zorxFunction function, void* argument);
// Records a function command with an explicit key and kind (33 for function
// commands, 4 for the per-sequence blend commands).
zorxFunctionPair* zorxRecordFunction(zorxSortKey key, uint32_t kind, zorxFunction function, void* argument);

// The calling thread's list, null when it has none.
rxCommandList* zorxGetCommandList();
// The calling thread's key at a stage of its current sequence.
zorxSortKey zorxStageKey(uint32_t stage, uint32_t depthKey = 0);

void zorxMarkTime();
int64_t zorxGetTimeSinceMark();

// The world-view and world-view-projection caches of the calling thread,
// brought up to date.
const float* zorxGetWorldViewMatrix();
const float* zorxGetWorldViewProjectionMatrix();
void zorxMarkMatrixCachesDirty();
void zorxMarkWorldViewProjectionDirty();
bool zorxMatrixCachesDirty(bool* worldView, bool* worldViewProjection);
