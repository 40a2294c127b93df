#include "renderbridge/zorxdrawstate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "base/rxclock.h"
#include "command/rxdrawcommand.h"
#include "device/rxdevice.h"
#include "os/os.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxviewstate.h"
#include "renderer/rxrenderer.h"
#include "state/rxrenderstatedesc.h"

namespace {

zorxDrawContext* g_drawContext = nullptr;
std::atomic<uint64_t> g_mainThreadId{0};
std::atomic<zorxThreadDrawContext*> g_mainContext{nullptr};

// One set per thread, all zero until zorxInitThreadDrawState.
struct ThreadDrawState {
  zorxMatrixStack* stack = nullptr;
  zorxMatrixStack defaultStack;
  zorxMatrixCache worldView;
  zorxMatrixCache worldViewProjection;
  bool cachesLive = false;
  zorxThreadDrawContext* context = nullptr;
  zorxThreadDrawContext contextStorage;
  uint64_t timeMark = 0;
};
thread_local ThreadDrawState t_state;

// A command that calls a function with our device layer on the render thread.
class FunctionCommand final : public rxDrawCommand {
 public:
  FunctionCommand(zorxFunction f, void* a) : pair_{f, a}, stored_(&pair_) {}
  const char* GetClassName() const override { return "rxDrawCommand_zorxDrawCommand_Function"; }
  const char* GetName() const override { return "zorxDrawCommand_Function"; }
  void Execute() override {
    rxRenderer* r = rxRenderer::Get();
    rxDevice* device = r ? r->Device() : nullptr;
    auto* d3d = dynamic_cast<rxDeviceD3D11*>(device);
    if (stored_->function) stored_->function(device, d3d ? d3d->Gpu() : nullptr, stored_->argument);
  }
  zorxFunctionPair* Stored() { return stored_; }

 private:
  zorxFunctionPair pair_;
  zorxFunctionPair* stored_;
};

// The blend-enable bit of the render engine's override state, which every
// render state that inherits its blend-on bits takes at its update: off for
// the opaque stages of a sequence, on again from stage 2.
void ResetBlendEnable(rxDevice*, gpu::Device*, void*) {
  if (rxRenderStateDesc* global = rxGlobalRenderState())
    for (uint64_t& w : global->blend) w &= ~uint64_t{1};
}
void SetBlendEnable(rxDevice*, gpu::Device*, void*) {
  if (rxRenderStateDesc* global = rxGlobalRenderState())
    for (uint64_t& w : global->blend) w |= 1;
}

// Recomputes the world-view cache: world upper 3x3 times view upper 3x3, and
// the translation row world row 3 times view upper 3x3 plus view row 3.
void RecomputeWorldView(zorxMatrixCache& c) {
  const float* w = zorxGetThreadMatrixStack().top;
  float view[16];
  zorxGetViewMatrix(view);
  float r[16] = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      r[i * 4 + j] =
          w[i * 4] * view[j] + w[i * 4 + 1] * view[4 + j] + w[i * 4 + 2] * view[8 + j] + (i == 3 ? view[12 + j] : 0.0f);
  r[3] = w[3];
  r[7] = w[7];
  r[11] = w[11];
  r[15] = w[15];
  std::memcpy(c.m, r, sizeof r);
}

}  // namespace

uint32_t zorxDepthKey(float depth) {
  const double scaled = std::trunc(static_cast<double>(depth) * 512.0);
  if (!(scaled > -2147483648.0)) return 0;  // NaN included
  if (scaled >= 2147483647.0) return 0xFFFFFFFFu;
  const int64_t k = static_cast<int64_t>(scaled) + (int64_t{1} << 31);
  return static_cast<uint32_t>(std::clamp<int64_t>(k, 0, 0xFFFFFFFF));
}

uint32_t zorxPointDepthKey(const float* p, float bias) {
  const float* m = zorxGetWorldViewMatrix();
  return zorxDepthKey(p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14] + bias);
}

// ---- draw context ----------------------------------------------------------

zorxDrawContext* zorxGetDrawContext() { return g_drawContext; }

// Drawing threads that register before the bridge has started create the
// context themselves, possibly several at once: creation and destruction are
// serialised so that exactly one context is ever made.
namespace {
std::mutex g_drawContextCreation;
}  // namespace

zorxDrawContext* zorxCreateDrawContext() {
  std::lock_guard<std::mutex> guard(g_drawContextCreation);
  if (!g_drawContext) {
    g_drawContext = new zorxDrawContext();
    zorxInitRecursiveLock(&g_drawContext->lock);
    zorxInitThread(&g_drawContext->vsync.thread);
    zorxInitThread(&g_drawContext->frameStart.thread);
  }
  return g_drawContext;
}

void zorxDestroyDrawContext() {
  std::lock_guard<std::mutex> guard(g_drawContextCreation);
  if (!g_drawContext) return;
  zorxDestroyLock(&g_drawContext->lock);
  delete g_drawContext;
  g_drawContext = nullptr;
}

// ---- thread draw state -----------------------------------------------------

void zorxInitThreadDrawState(int isMain) {
  if (isMain) g_mainThreadId.store(os::CurrentThreadId());
  ThreadDrawState& s = t_state;
  s.defaultStack = zorxMatrixStack{};
  std::memset(s.defaultStack.spare, 0, sizeof s.defaultStack.spare);
  s.defaultStack.top = s.defaultStack.spare;
  s.stack = &s.defaultStack;
  s.contextStorage = zorxThreadDrawContext{};
  s.context = &s.contextStorage;
  if (zorxIsMainThread()) g_mainContext.store(s.context);
  // The shader tables, the compute context and the sprite staging record
  // are created here by their owners once they exist.
  s.worldView = zorxMatrixCache{};
  s.worldViewProjection = zorxMatrixCache{};
  s.cachesLive = true;
}

void zorxReleaseThreadDrawState() {
  ThreadDrawState& s = t_state;
  s.cachesLive = false;
  if (g_mainContext.load() == s.context && zorxIsMainThread()) g_mainContext.store(nullptr);
  s.context = nullptr;
}

bool zorxHasThreadDrawState() { return t_state.context != nullptr; }
bool zorxIsMainThread() {
  const uint64_t id = g_mainThreadId.load();
  return id != 0 && id == os::CurrentThreadId();
}
zorxThreadDrawContext* zorxGetThreadDrawContext() { return t_state.context; }
zorxThreadDrawContext* zorxGetMainThreadDrawContext() { return g_mainContext.load(); }

zorxMatrixStack& zorxGetThreadMatrixStack() {
  ThreadDrawState& s = t_state;
  if (!s.stack) s.stack = &s.defaultStack;  // a thread that never set up a draw state
  return *s.stack;
}

// ---- registration and sequences ----------------------------------------------

void zorxRegisterDrawThread() {
  if (t_state.context) zorxRegisterThreadContext(t_state.context);
  zorxRegisterShaderThread();
  zorxRegisterSpriteThread();
}

void zorxUnregisterDrawThread() {
  zorxUnregisterSpriteThread();
  zorxUnregisterShaderThread();
  if (t_state.context) zorxUnregisterThreadContext(t_state.context);
}

void zorxRegisterThreadContext(zorxThreadDrawContext* context) {
  zorxDrawContext* dc = zorxCreateDrawContext();
  zorxRecursiveLock(&dc->lock);
  dc->contexts.push_back(context);
  rxRenderer* r = rxRenderer::Get();
  context->commandList = r ? r->AcquireList() : nullptr;
  zorxRecursiveUnlock(&dc->lock);
}

void zorxUnregisterThreadContext(zorxThreadDrawContext* context) {
  zorxDrawContext* dc = g_drawContext;
  if (!dc) return;
  zorxRecursiveLock(&dc->lock);
  auto it = std::find(dc->contexts.begin(), dc->contexts.end(), context);
  if (it != dc->contexts.end()) dc->contexts.erase(it);
  zorxRecursiveUnlock(&dc->lock);
}

void zorxSyncThreadContext() {
  zorxThreadDrawContext* c = t_state.context;
  if (!c) return;
  if (g_drawContext) c->sequence = g_drawContext->sequenceCounter.load();
  zorxThreadDrawContext* main = g_mainContext.load();
  if (!zorxIsMainThread() && main && main != c) {
    std::memcpy(c->clearColor, main->clearColor, sizeof c->clearColor);
    c->clearDepth = main->clearDepth;
    c->radiusScale = main->radiusScale;
  }
  zorxMarkMatrixCachesDirty();
}

void zorxTakeSequence(zorxThreadDrawContext* context) {
  zorxDrawContext* dc = zorxCreateDrawContext();
  zorxRecursiveLock(&dc->lock);
  context->sequence = dc->sequenceCounter.load() + 1;
  dc->sequenceCounter.store(context->sequence);
  zorxRecursiveUnlock(&dc->lock);
}

void zorxNextSequence() {
  if (t_state.context) zorxTakeSequence(t_state.context);
}

void zorxBeginSequence() {
  if (!t_state.context) return;
  zorxRecordViewport();
  zorxRecordScissor();
  zorxNextSequence();
  zorxRecordFunction(zorxStageKey(0), 4, &ResetBlendEnable, nullptr);
  zorxRecordFunction(zorxStageKey(2), 4, &SetBlendEnable, nullptr);
}

uint32_t zorxGetSequence() { return t_state.context ? t_state.context->sequence : 0; }
float zorxGetRadiusScale() { return t_state.context ? t_state.context->radiusScale : 1.0f; }

rxCommandList* zorxGetCommandList() { return t_state.context ? t_state.context->commandList : nullptr; }

zorxSortKey zorxStageKey(uint32_t stage, uint32_t depthKey) {
  return zorxMakeSortKey(zorxGetSequence(), stage, depthKey);
}

// ---- function commands -------------------------------------------------------

zorxFunctionPair* zorxRecordFunction(zorxSortKey key, uint32_t kind, zorxFunction function, void* argument) {
  rxCommandList* list = zorxGetCommandList();
  if (!list) return nullptr;
  FunctionCommand* c = list->New<FunctionCommand>(key, function, argument);
  if (!c) return nullptr;
  c->kind = kind;
  return c->Stored();
}

zorxFunctionPair* zorxEnqueueFunction(zorxFunction f, void* a) { return zorxRecordFunction(zorxStageKey(0), 33, f, a); }
zorxFunctionPair* zorxEnqueueFunctionStage1(zorxFunction f, void* a) {
  return zorxRecordFunction(zorxStageKey(1), 33, f, a);
}
zorxFunctionPair* zorxEnqueueFunctionStage2(zorxFunction f, void* a) {
  return zorxRecordFunction(zorxStageKey(2), 33, f, a);
}
zorxFunctionPair* zorxEnqueueFunctionStage4(zorxFunction f, void* a) {
  return zorxRecordFunction(zorxStageKey(4), 33, f, a);
}

// ---- time and caches -----------------------------------------------------------

void zorxMarkTime() { t_state.timeMark = rxGetMicroseconds(); }
int64_t zorxGetTimeSinceMark() { return static_cast<int64_t>(rxGetMicroseconds() - t_state.timeMark); }

void zorxMarkMatrixCachesDirty() {
  t_state.worldView.dirty = 1;
  t_state.worldViewProjection.dirty = 1;
}
void zorxMarkWorldViewProjectionDirty() { t_state.worldViewProjection.dirty = 1; }

bool zorxMatrixCachesDirty(bool* worldView, bool* worldViewProjection) {
  if (worldView) *worldView = t_state.worldView.dirty != 0;
  if (worldViewProjection) *worldViewProjection = t_state.worldViewProjection.dirty != 0;
  return t_state.worldView.dirty || t_state.worldViewProjection.dirty;
}

const float* zorxGetWorldViewMatrix() {
  zorxMatrixCache& c = t_state.worldView;
  if (c.dirty) {
    RecomputeWorldView(c);
    c.dirty = 0;
  }
  return c.m;
}

const float* zorxGetWorldViewProjectionMatrix() {
  zorxMatrixCache& c = t_state.worldViewProjection;
  if (c.dirty) {
    float vp[16];
    zorxGetViewProjectionMatrix(vp);
    const float* w = zorxGetThreadMatrixStack().top;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        c.m[i * 4 + j] =
            w[i * 4] * vp[j] + w[i * 4 + 1] * vp[4 + j] + w[i * 4 + 2] * vp[8 + j] + w[i * 4 + 3] * vp[12 + j];
    c.dirty = 0;
  }
  return c.m;
}

namespace {
// The main thread's draw state exists before main runs, with a 128-matrix
// stack.
alignas(16) float g_mainStack[128 * 16];
struct MainThreadStart {
  MainThreadStart() {
    zorxInitThreadDrawState(1);
    zorxSetMatrixStack(g_mainStack, 128);
  }
} g_mainThreadStart;
}  // namespace
