#include "effects/zokxrendertexture.h"

#include <algorithm>

int32_t zokxRenderTexture::GetTargetId(uint32_t n) const {
  return baseTargetId + 2 * static_cast<int32_t>(n) + (doubleBuffered ? static_cast<int32_t>(frameParity) : 0);
}

int32_t zokxRenderTexture::GetDepthTargetId() const {
  return baseTargetId + 1 + (doubleBuffered ? static_cast<int32_t>(frameParity) : 0);
}

zokxRenderTextureManager* zokxRenderTextureManager::GetInstance() {
  static zokxRenderTextureManager manager;
  return &manager;
}

void zokxRenderTextureManager::Register(zokxRenderTexture* texture) {
  if (texture != nullptr && std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
    textures_.push_back(texture);
}

void zokxRenderTextureManager::Unregister(zokxRenderTexture* texture) {
  textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
  if (screenTexture == texture) screenTexture = nullptr;
  if (offScreenTexture == texture) offScreenTexture = nullptr;
}

zokxRenderTexture* zokxRenderTextureManager::Acquire(uint32_t type, uint32_t minWidth, uint32_t minHeight,
                                                     uint32_t format, uint32_t usageMask) {
  zokxRenderTexture* best = nullptr;
  for (zokxRenderTexture* t : textures_) {
    if (t->inUse || t->type != type || t->format != format || (t->usage & usageMask) == 0) continue;
    if (t->width < minWidth || t->height < minHeight) continue;
    if (best == nullptr || uint64_t{t->width} * t->height < uint64_t{best->width} * best->height) best = t;
  }
  if (best != nullptr) best->inUse = true;
  return best;
}

void zokxRenderTextureManager::Release(zokxRenderTexture* texture) {
  if (texture != nullptr) texture->inUse = false;
}
