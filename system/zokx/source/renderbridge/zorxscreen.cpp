#include "renderbridge/zorxscreen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderer/rxrenderer.h"

namespace {

std::atomic<zorxCurrentTargetQuery> g_targetQuery{nullptr};
std::atomic<int32_t> g_renderLocked{0};

rxDevice* Device() {
  rxRenderer* r = rxRenderer::Get();
  return r ? r->Device() : nullptr;
}

template <class T>
T* Record(zorxSortKey key, const zorxScreenRect& r) {
  rxCommandList* list = zorxGetCommandList();
  return list ? list->New<T>(key, rxViewport(r)) : nullptr;
}

zorxScreenRect ViewportRect(const zorxDrawContext& dc) {
  return zorxScreenRect::FromFloats(dc.viewportX, dc.viewportY, dc.viewportWidth, dc.viewportHeight, 0,
                                    dc.viewportMinDepth, dc.viewportMaxDepth);
}

zorxScreenRect ScissorRect(const zorxDrawContext& dc) {
  return zorxScreenRect::FromFloats(dc.scissorX, dc.scissorY, dc.scissorWidth, dc.scissorHeight, 0, 0.0f, 1.0f);
}

}  // namespace

zorxScreenRect zorxScreenRect::FromFloats(float x, float y, float w, float h, int32_t space, float minDepth,
                                          float maxDepth) {
  zorxScreenRect r;
  r.left = static_cast<int32_t>(x);
  r.top = static_cast<int32_t>(y);
  r.right = static_cast<int32_t>(x + w);
  r.bottom = static_cast<int32_t>(y + h);
  r.space = space;
  r.minDepth = minDepth;
  r.maxDepth = maxDepth;
  return r;
}

// ---- viewport, scissor and clear -------------------------------------------------

void zorxSetViewport(float x, float y, float w, float h, float minDepth, float maxDepth) {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  dc.viewportX = x;
  dc.viewportY = y;
  dc.viewportWidth = w;
  dc.viewportHeight = h;
  dc.viewportMinDepth = minDepth;
  dc.viewportMaxDepth = maxDepth;
  float* m = dc.viewportMatrix;
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = w / 2;
  m[5] = -h / 2;
  m[10] = maxDepth - minDepth;
  m[12] = x + w / 2;
  m[13] = y + h / 2;
  m[14] = minDepth;
  m[15] = 1;
  zorxSetScissor(x, y, w, h);
}

void zorxGetViewport(float* x, float* y, float* w, float* h, float* minDepth, float* maxDepth) {
  const zorxDrawContext& dc = *zorxCreateDrawContext();
  *x = dc.viewportX;
  *y = dc.viewportY;
  *w = dc.viewportWidth;
  *h = dc.viewportHeight;
  *minDepth = dc.viewportMinDepth;
  *maxDepth = dc.viewportMaxDepth;
}

void zorxSetScissor(float x, float y, float w, float h) {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  dc.scissorX = x;
  dc.scissorY = y;
  dc.scissorWidth = w;
  dc.scissorHeight = h;
}

void zorxRecordViewport() {
  Record<rxDrawCommand_SetScreenViewport>(zorxStageKey(0), ViewportRect(*zorxCreateDrawContext()));
}

void zorxRecordScissor() {
  Record<rxDrawCommand_SetScreenScissor>(zorxStageKey(0), ScissorRect(*zorxCreateDrawContext()));
}

void zorxRecordScissorAtDepth(float depth) {
  Record<rxDrawCommand_SetScreenScissor>(zorxStageKey(3, zorxDepthKey(depth)), ScissorRect(*zorxCreateDrawContext()));
}

void zorxRecordScissorRect(int x, int y, int w, int h, float depth) {
  zorxScreenRect r;
  r.left = x;
  r.top = y;
  r.right = x + w;
  r.bottom = y + h;
  r.space = 0;
  Record<rxDrawCommand_SetScreenScissor>(zorxStageKey(3, zorxDepthKey(depth)), r);
}

rxDrawCommand_SetScreenScissor* zorxClear(uint32_t flags) {
  zorxThreadDrawContext* tc = zorxGetThreadDrawContext();
  rxCommandList* list = zorxGetCommandList();
  if (!tc || !list) return nullptr;
  const zorxDrawContext& dc = *zorxCreateDrawContext();
  const zorxSortKey key = zorxStageKey(0);
  zorxCurrentTarget target{nullptr, 0, 0};
  const zorxCurrentTargetQuery query = g_targetQuery.load();
  const bool hasTarget = query && query(&target);
  if (!hasTarget) {
    const rxDevice* d = Device();
    target.width = d ? d->GetWidth() : 0;
    target.height = d ? d->GetHeight() : 0;
  }
  const float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
  list->New<rxDrawCommand_SetScreenViewport>(key, rxViewport(zorxScreenRect::FromFloats(0, 0, w, h, 0, 0.0f, 1.0f)));
  list->New<rxDrawCommand_SetScreenScissor>(key, rxViewport(zorxScreenRect::FromFloats(0, 0, w, h, 0, 0.0f, 1.0f)));
  if (rxDrawCommand_Clear* c = list->New<rxDrawCommand_Clear>(key)) {
    c->flags = static_cast<int32_t>(flags & 7);
    std::memcpy(c->colour, tc->clearColor, sizeof c->colour);
    c->depth = tc->clearDepth;
    c->stencil = tc->clearStencil;
    if (!(dc.viewportX == 0 && dc.viewportY == 0 && dc.viewportWidth == w && dc.viewportHeight == h)) {
      c->method = 1;
      c->rect = ViewportRect(dc);
    }
    if (hasTarget) {
      c->target = 1;
      c->renderTarget = static_cast<const rxRenderTargetSet*>(target.object);
    }
  }
  list->New<rxDrawCommand_SetScreenViewport>(key, rxViewport(ViewportRect(dc)));
  return list->New<rxDrawCommand_SetScreenScissor>(key, rxViewport(ScissorRect(dc)));
}

void zorxClearPlane(uint32_t plane, const float colour[4]) {
  rxCommandList* list = zorxGetCommandList();
  zorxCurrentTarget target{nullptr, 0, 0};
  const zorxCurrentTargetQuery query = g_targetQuery.load();
  if (!list || !query || !query(&target) || !target.object) return;
  const zorxDrawContext& dc = *zorxCreateDrawContext();
  const zorxSortKey key = zorxStageKey(0);
  const float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
  // The whole plane, as zorxClear does it: the viewport and scissor open for
  // the clear and put back after it.
  list->New<rxDrawCommand_SetScreenViewport>(key, rxViewport(zorxScreenRect::FromFloats(0, 0, w, h, 0, 0.0f, 1.0f)));
  list->New<rxDrawCommand_SetScreenScissor>(key, rxViewport(zorxScreenRect::FromFloats(0, 0, w, h, 0, 0.0f, 1.0f)));
  if (rxDrawCommand_Clear* c = list->New<rxDrawCommand_Clear>(key)) {
    c->flags = 1;
    std::memcpy(c->colour, colour, sizeof c->colour);
    c->target = 1;
    c->plane = static_cast<int32_t>(plane);
    c->renderTarget = static_cast<const rxRenderTargetSet*>(target.object);
  }
  list->New<rxDrawCommand_SetScreenViewport>(key, rxViewport(ViewportRect(dc)));
  list->New<rxDrawCommand_SetScreenScissor>(key, rxViewport(ScissorRect(dc)));
}

void zorxSetRenderLock(int32_t on) {
  zorxDrawContext* context = zorxGetDrawContext();
  if (context == nullptr) return;
  if (on != 0) {
    zorxRecursiveLock(&context->lock);
    g_renderLocked.store(1);
  } else {
    g_renderLocked.store(0);
    zorxRecursiveUnlock(&context->lock);
  }
}

bool zorxIsRenderLocked() { return g_renderLocked.load() != 0; }

void zorxSetClearColor(float r, float g, float b, float a) {
  if (zorxThreadDrawContext* c = zorxGetThreadDrawContext()) {
    c->clearColor[0] = r;
    c->clearColor[1] = g;
    c->clearColor[2] = b;
    c->clearColor[3] = a;
  }
}

void zorxSetClearDepth(float depth) {
  if (zorxThreadDrawContext* c = zorxGetThreadDrawContext()) c->clearDepth = depth;
}

void zorxSetClearStencil(uint32_t value) {
  if (zorxThreadDrawContext* c = zorxGetThreadDrawContext()) c->clearStencil = static_cast<uint8_t>(value);
}

void zorxSetCurrentTargetQuery(zorxCurrentTargetQuery query) { g_targetQuery.store(query); }

// ---- window requests ----------------------------------------------------------------

// Window requests go through the render engine's window when there is one,
// otherwise straight to the renderer's request queue; both apply them before
// the next frame.
void zorxSetBackBufferSize(uint32_t width, uint32_t height) {
  rxCommandQueue* q = rxCommandQueue::Get();
  if (width == 0 || height == 0 || !rxRenderer::Get()) return;
  if (rxWindow* w = rxWindow::GetCurrent())
    w->RequestResizeBuffers(width, height);
  else if (q)
    q->RequestResizeBuffers(width, height);
}

void zorxSetWindowSize(uint32_t width, uint32_t height) {
  rxCommandQueue* q = rxCommandQueue::Get();
  if (width == 0 || height == 0 || !rxRenderer::Get()) return;
  if (rxWindow* w = rxWindow::GetCurrent())
    w->RequestResizeTarget(width, height);
  else if (q)
    q->RequestResizeTarget(width, height);
}

void zorxSetWindowMode(bool fullscreen, bool borderless) {
  const int32_t mode = fullscreen ? 1 : borderless ? 2 : 0;
  if (rxWindow* w = rxWindow::GetCurrent())
    w->SetWindowMode(mode);
  else if (rxCommandQueue* q = rxCommandQueue::Get())
    q->RequestDisplayMode(mode == 1, mode == 2);
}

void zorxSetVSync(int on) {
  // The device reads the flag at its next present (on the render thread).
  rxRenderer* renderer = rxRenderer::Get();
  rxDevice* device = renderer != nullptr ? renderer->Device() : nullptr;
  if (device == nullptr)
    if (rxWindow* w = rxWindow::GetCurrent()) device = w->GetDevice();
  if (device != nullptr) device->SetVsync(on != 0);
}
