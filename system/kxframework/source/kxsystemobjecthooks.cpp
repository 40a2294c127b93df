// The framework's engine hooks, filled from the engine's system object, the
// render bridge and the engine's per-thread draw state.
#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "kxbridgehooks.h"
#include "kxenginesystemhooks.h"
#include "kxscreeninputmanager.h"
#include "kxtaskdrawstate.h"
#include "memory/zokxmemory.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxview.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxscreen.h"
#include "window/window.h"
#include "render/zokxscreenfit.h"
#include "renderer/rxrenderer.h"
#include "zokxsystem.h"

namespace {

template <class F>
void WithSystem(F f) {
  if (zokxSystem* s = zokxSystem::Get()) f(*s);
}

// Window pixels to the 1280 x 720 reference space through the system's
// screen fit, recomputed for the window's current client size as the frame
// end does.
void WindowToReference(float x, float y, float* outX, float* outY) {
  *outX = x;
  *outY = y;
  int w = 0, h = 0;
  if (platform::window::Window* window = rxGetPlatformWindow()) window->GetClientSize(&w, &h);
  zokxSystem* system = zokxSystem::Get();
  if (w <= 0 || h <= 0 || system == nullptr) return;
  const uint16_t sw = static_cast<uint16_t>(system->GetScreenWidth());
  const uint16_t sh = static_cast<uint16_t>(system->GetScreenHeight());
  // The present shows the back buffer in the largest rectangle of its shape
  // centred in the window, and the picture fills the back buffer by the
  // screen fit: a window point goes onto the back buffer first.
  const rxRenderer* renderer = rxRenderer::Get();
  const rxDevice* device = renderer != nullptr ? renderer->Device() : nullptr;
  const int bw = device != nullptr ? device->GetWidth() : 0, bh = device != nullptr ? device->GetHeight() : 0;
  if (bw > 0 && bh > 0) {
    int dw = w, dh = h;
    if (int64_t(w) * bh > int64_t(h) * bw)
      dw = static_cast<int>(int64_t(h) * bw / bh);
    else
      dh = static_cast<int>(int64_t(w) * bh / bw);
    if (dw <= 0 || dh <= 0) return;
    *outX = (x - static_cast<float>((w - dw) / 2)) * static_cast<float>(bw) / static_cast<float>(dw);
    *outY = (y - static_cast<float>((h - dh) / 2)) * static_cast<float>(bh) / static_cast<float>(dh);
    w = bw;
    h = bh;
  }
  zokxScreenFit fit = system->GetScreenFit();
  zokxScreenFit::Compute(&fit, sw, sh, sw, sh, zokxScreenFit::kFit, static_cast<uint16_t>(w), static_cast<uint16_t>(h));
  zokxScreenFit::MapPoint(&fit, outX, outY);
}

// A task worker's own draw state: its matrix stack, draw environment and
// view, made current on its thread; the dispatcher's are copied in when the
// worker prepare hook asks for it.
void InstallTaskDrawStateOps() {
  kxTaskDrawStateOps ops;
  ops.setupWorkerThread = [] {
    alignas(16) thread_local float stack[128 * 16];
    zorxSetMatrixStack(stack, 128);
  };
  ops.currentDrawEnv = []() -> void* { return zokxDrawEnv::GetCurrent(); };
  ops.currentViewState = []() -> void* { return zokxView::GetCurrent(); };
  ops.createDrawEnv = []() -> void* {
    zokxScopedHeapId heap(0);
    return ZOKX_NEW zokxDrawEnv();
  };
  ops.createViewState = []() -> void* {
    zokxScopedHeapId heap(0);
    return ZOKX_NEW zokxView(0);
  };
  ops.destroyDrawEnv = [](void* env) {
    zokxScopedHeapId heap(0);
    zokxDestroy(static_cast<zokxDrawEnv*>(env));
  };
  ops.destroyViewState = [](void* view) {
    zokxScopedHeapId heap(0);
    zokxDestroy(static_cast<zokxView*>(view));
  };
  ops.copyDrawEnv = [](void* to, const void* from) {
    if (from != nullptr) static_cast<zokxDrawEnv*>(to)->CopyFrom(*static_cast<const zokxDrawEnv*>(from));
  };
  ops.copyViewState = [](void* to, const void* from) {
    if (from != nullptr) *static_cast<zokxView*>(to) = *static_cast<const zokxView*>(from);
  };
  ops.makeCurrent = [](void* env, void* view) {
    zokxDrawEnv::SetCurrent(static_cast<zokxDrawEnv*>(env));
    zokxView::SetCurrent(static_cast<zokxView*>(view));
  };
  kxSetTaskDrawStateOps(&ops);
}

}  // namespace

void kxInstallSystemObjectHooks() {
  InstallTaskDrawStateOps();

  kxBridgeHooks bridge;
  bridge.setClearColor = &zorxSetClearColor;
  bridge.flip = &zorxFlip;
  kxSetBridgeHooks(&bridge);

  kxEngineSystemHooks h = kxGetEngineSystemHooks();
  h.setSystemEventCallback = [](kxSystemEventFn callback, void* user) {
    WithSystem([&](zokxSystem& s) { s.SetSystemEventCallback(callback, user); });
  };
  h.pollPlatform = [] { WithSystem([](zokxSystem& s) { s.PollPlatform(); }); };
  h.endFrame = [] { WithSystem([](zokxSystem& s) { s.EndFrame(); }); };
  h.setInputOwner = [](int32_t owner) { WithSystem([&](zokxSystem& s) { s.SetInputOwner(owner); }); };
  h.setFrameRate = [](int32_t rate) {
    WithSystem([&](zokxSystem& s) { s.SetFrameRate(rate < 0 ? 0u : static_cast<uint32_t>(rate)); });
  };
  h.getFrameRate = [] {
    const zokxSystem* s = zokxSystem::Get();
    return s != nullptr ? static_cast<int32_t>(s->GetFrameRate()) : 60;
  };
  h.setActiveState = [](int32_t active) { WithSystem([&](zokxSystem& s) { s.SetActiveState(active); }); };
  h.setOverlayFlag = [](int32_t shown) { WithSystem([&](zokxSystem& s) { s.SetOverlayFlag(shown); }); };
  kxSetEngineSystemHooks(&h);

  kxScreenInputHooks in = kxGetScreenInputHooks();
  in.getPointerRecord = [](int32_t owner, kxPointerRecord* record) {
    const zokxSystem* s = zokxSystem::Get();
    if (s == nullptr || owner != s->GetInputOwner()) return false;
    const zokxMouseInput* m = s->GetInputRecord(0, owner);
    record->triggered = m->triggered;
    record->held = m->held;
    record->x = static_cast<float>(m->x);
    record->y = static_cast<float>(m->y);
    return true;
  };
  in.getFrameRate = [] {
    const zokxSystem* s = zokxSystem::Get();
    return s != nullptr ? static_cast<int32_t>(s->GetFrameRate()) : 60;
  };
  in.getConfirmMask = [] {
    const zokxSystem* s = zokxSystem::Get();
    return s != nullptr ? s->confirmMask : 0u;
  };
  in.getCancelMask = [] {
    const zokxSystem* s = zokxSystem::Get();
    return s != nullptr ? s->cancelMask : 0u;
  };
  in.windowToReference = &WindowToReference;
  kxSetScreenInputHooks(&in);
}
