#include "renderbridge/zorxrendertargetmanager.h"

#include <atomic>

namespace {
zorxRenderTargetManager g_default;
std::atomic<zorxRenderTargetManager*> g_manager{&g_default};
}  // namespace

void zorxRenderTargetManager::PrepareSampling(uint32_t, const zorxShader*) {}
void zorxRenderTargetManager::FinishSampling() {}

zorxRenderTargetManager* zorxGetRenderTargetManager() { return g_manager.load(); }
void zorxSetRenderTargetManager(zorxRenderTargetManager* manager) {
  g_manager.store(manager ? manager : &g_default);
}
