// The framework's engine hooks, filled from the engine's system object.
#include "kxenginesystemhooks.h"
#include "kxscreeninputmanager.h"
#include "zokxsystem.h"

namespace {

template <class F>
void WithSystem(F f) {
  if (zokxSystem* s = zokxSystem::Get()) f(*s);
}

}  // namespace

void kxInstallSystemObjectHooks() {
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
  kxSetScreenInputHooks(&in);
}
