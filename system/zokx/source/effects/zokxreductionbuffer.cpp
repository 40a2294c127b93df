#include "effects/zokxreductionbuffer.h"

#include <cmath>

#include "effects/zokxmsaaresolve.h"
#include "effects/zokxrendertexture.h"
#include "memory/zokxmemory.h"

namespace {
zokxReductionBuffer* g_instance = nullptr;

uint32_t Scaled(float size, float scale) { return static_cast<uint32_t>(std::ceil(size * scale)); }
}  // namespace

zokxReductionBuffer* zokxReductionBuffer::GetInstance() { return g_instance; }

void zokxReductionBuffer::Create() {
  if (g_instance != nullptr) return;
  zokxReductionBuffer* buffer = ZOKX_NEW zokxReductionBuffer();
  if (buffer == nullptr) return;
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance()) {
    const zokxSceneTargets screen = zokxGetSceneTargets();
    buffer->texture = textures->CreateMultiTexture(2, 0, Scaled(screen.screenWidth, 1.0f),
                                                   Scaled(screen.screenHeight, 1.0f), buffer->colorFormat,
                                                   buffer->textureOptions, 4, zokxRenderTexture::kMadeOnFirstUse);
    if (buffer->texture != nullptr) buffer->texture->SetResizeCallback(&zokxReductionBuffer::OnScreenResize, buffer);
  }
  g_instance = buffer;
}

void zokxReductionBuffer::Destroy() {
  zokxReductionBuffer* buffer = g_instance;
  g_instance = nullptr;
  zokxDestroy(buffer);
}

zokxReductionBuffer::~zokxReductionBuffer() {
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance())
    if (texture != nullptr) textures->DestroyTexture(texture);
  texture = nullptr;
}

void zokxReductionBuffer::OnScreenResize(zokxRenderTexture* texture, void* data) {
  const zokxReductionBuffer* buffer = static_cast<const zokxReductionBuffer*>(data);
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  if (buffer == nullptr || textures == nullptr) return;
  const zokxSceneTargets screen = zokxGetSceneTargets();
  textures->Recreate(texture, -1, static_cast<int32_t>(Scaled(screen.screenWidth, buffer->scale)),
                     static_cast<int32_t>(Scaled(screen.screenHeight, buffer->scale)), -1, -1);
}

float zokxReductionBuffer::GetScale() { return g_instance != nullptr ? g_instance->scale : 1.0f; }
uint32_t zokxReductionBuffer::GetColorFormat() { return g_instance != nullptr ? g_instance->colorFormat : 0u; }
