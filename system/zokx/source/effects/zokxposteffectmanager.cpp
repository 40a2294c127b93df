#include "effects/zokxposteffectmanager.h"

#include <climits>

#include "file/zokxsysfile.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zorxshader.h"
#include "zokxsystem.h"

namespace {
constexpr const char* kPackPath = "disc:data/system/zokxPostEffect_dx11.nsh";
// What the pack took of video memory and how many shaders it made.
zokxMemoryUsage g_packUsage;
bool g_loaded = false;

struct PackLoad {
  const void* bytes;
  uint32_t size;
  int created;
};
}  // namespace

zokxPostEffectManager* zokxPostEffectManager::GetInstance() {
  static zokxPostEffectManager manager;
  return &manager;
}

void zokxPostEffectManager::RenderLayer(zokxLayer* layer) {
  if (renderer_ != nullptr) renderer_(this, layer);
}

bool zokxPostEffectManager::Initialize() {
  if (g_loaded) return true;
  void* pack = nullptr;
  int64_t size = 0;
  if (!zokxReadSystemFile(kPackPath, &pack, &size) || size <= 0 || size > INT32_MAX) {
    zokxDelete(pack);
    return false;
  }
  PackLoad load{pack, static_cast<uint32_t>(size), 0};
  zokxSystem* system = zokxSystem::Get();
  const auto call = [](void* argument) {
    auto* l = static_cast<PackLoad*>(argument);
    l->created = zorxLoadShaders(l->bytes, l->size, 0, 0, kShaderSlot);
  };
  g_packUsage = zokxMemoryUsage{};
  if (system != nullptr)
    system->MeasureGpuCall(&g_packUsage, false, call, &load);
  else
    call(&load);
  zokxDelete(pack);
  if (load.created <= 0) return false;
  g_packUsage.count = static_cast<uint32_t>(load.created);
  if (system != nullptr) zokxSystem::AddMemoryUsage(&system->VideoMemory(), g_packUsage, g_packUsage.count);
  g_loaded = true;
  return true;
}

void zokxPostEffectManager::Shutdown() {
  if (!g_loaded) return;
  zorxUnloadShaders(kShaderSlot);
  if (zokxSystem* system = zokxSystem::Get())
    zokxSystem::SubMemoryUsage(&system->VideoMemory(), g_packUsage, g_packUsage.count);
  g_packUsage = zokxMemoryUsage{};
  g_loaded = false;
}
