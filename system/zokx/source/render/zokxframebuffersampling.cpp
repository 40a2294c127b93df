#include "render/zokxframebuffersampling.h"

#include "effects/zokxlayerpassops.h"
#include "effects/zokxrendertexture.h"
#include "memory/zokxmemory.h"
#include "render/zokxscreenfit.h"
#include "zokxsystem.h"

namespace {
zokxFrameBufferSampling* g_sampling = nullptr;
constexpr uint32_t kSamplingFormat = 1;
constexpr uint32_t kSamplingOptions = 0x10;
constexpr uint32_t kSamplingUsage = 8;
}  // namespace

void zokxRenderTargetTexture::CopyFrom(const zokxRenderTexture* texture) {
  width = texture != nullptr ? static_cast<uint16_t>(texture->GetWidth()) : 0;
  height = texture != nullptr ? static_cast<uint16_t>(texture->GetHeight()) : 0;
  currentId = baseId = texture != nullptr ? static_cast<uint32_t>(texture->GetTargetId(0)) : 0;
  textureCount = texture != nullptr ? 1 : 0;
}

zokxFrameBufferSampling::~zokxFrameBufferSampling() { zokxDestroy(wrappers_[0]); }

zokxFrameBufferSampling* zokxFrameBufferSampling::GetInstance() { return g_sampling; }

void zokxFrameBufferSampling::Create() {
  if (g_sampling != nullptr) return;
  g_sampling = ZOKX_NEW zokxFrameBufferSampling();
  if (g_sampling != nullptr) g_sampling->wrappers_[0] = ZOKX_NEW zokxRenderTargetTexture();
}

void zokxFrameBufferSampling::OnResize(zokxRenderTexture* texture, void* data) {
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr)
    zokxRenderTextureManager::GetInstance()->Recreate(texture, -1, static_cast<int32_t>(system->GetRenderWidth()),
                                                      static_cast<int32_t>(system->GetRenderHeight()), -1, -1);
  auto* wrapper = static_cast<zokxRenderTargetTexture*>(data);
  if (wrapper != nullptr) wrapper->CopyFrom(texture);
}

void zokxFrameBufferSampling::Setup() {
  zokxRenderTextureManager* manager = zokxRenderTextureManager::GetInstance();
  const zokxSystem* system = zokxSystem::Get();
  if (g_sampling == nullptr || manager == nullptr || system == nullptr || g_sampling->textures_[0] != nullptr) return;
  zokxRenderTexture* texture =
      manager->CreateTexture(system->GetRenderWidth(), system->GetRenderHeight(), kSamplingFormat, kSamplingOptions,
                             kSamplingUsage, zokxRenderTexture::kReserved | zokxRenderTexture::kMadeOnFirstUse);
  if (texture == nullptr) return;
  g_sampling->textures_[0] = texture;
  texture->SetResizeCallback(&OnResize, g_sampling->wrappers_[0]);
  if (g_sampling->wrappers_[0] != nullptr) g_sampling->wrappers_[0]->CopyFrom(texture);
}

void zokxFrameBufferSampling::Capture(int32_t index, int32_t mode) {
  zokxRenderTexture* texture = GetRenderTexture(index);
  if (texture == nullptr) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.pushMatrix();
  ops.loadIdentity();
  zokxCopySceneToTexture(texture, mode);
  ops.popMatrix();
}

// The index is checked against the four slots: any other value, negative
// ones included, answers null instead of reading outside the slots.
// A slot's texture takes video memory from the first capture or the first
// caller that asks for it; making it may move its ids, which its wrapper
// follows.
void zokxFrameBufferSampling::MakeSlot(int32_t index) {
  zokxRenderTexture* texture = textures_[index];
  if (texture == nullptr || !texture->IsWaitingForFirstUse()) return;
  texture->MakeOnFirstUse();
  if (wrappers_[index] != nullptr) wrappers_[index]->CopyFrom(texture);
}

zokxRenderTargetTexture* zokxFrameBufferSampling::GetTexture(int32_t index) {
  if (g_sampling == nullptr || index < 0 || index >= kSlots) return nullptr;
  g_sampling->MakeSlot(index);
  return g_sampling->wrappers_[index];
}

zokxRenderTexture* zokxFrameBufferSampling::GetRenderTexture(int32_t index) {
  if (g_sampling == nullptr || index < 0 || index >= kSlots) return nullptr;
  g_sampling->MakeSlot(index);
  return g_sampling->textures_[index];
}

void zokxFrameBufferSampling::Destroy() {
  zokxFrameBufferSampling* s = g_sampling;
  g_sampling = nullptr;
  zokxDestroy(s);
}
