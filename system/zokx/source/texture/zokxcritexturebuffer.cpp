#include "texture/zokxcritexturebuffer.h"

#include <cstring>

#include "file/zokxtexturegroupidpool.h"
#include "memory/zokxmemory.h"
#include "texture/zokxmakezot.h"
#include "texture/zokxtextureidmanager.h"
#include "texture/zokxtextureservices.h"

const char kZokxCriTextureBufferPath[] = "zokxCriTextureBuffer";

zokxCriTextureBuffer::~zokxCriTextureBuffer() { Release(); }

uint8_t zokxCriTextureBuffer::BytesPerPixel(int32_t format) {
  if (format == 5) return 1;
  if (format >= 6 && format <= 13) return 2;
  if (format >= 14 && format <= 18) return 4;
  if (format == 19) return 8;
  if (format == 20) return 16;
  return 0;
}

bool zokxCriTextureBuffer::Create(const char* name, int32_t format, uint32_t width, uint32_t height, int32_t option) {
  if (handle_) return true;
  format_ = format;
  name_ = name ? name : "";
  width_ = width;
  height_ = height;
  bytesPerPixel_ = BytesPerPixel(format);
  const uint64_t bytes = GetPixelBytes();
  if (bytes > 0x40000000u || width > 0xFFFF || height > 0xFFFF) return false;

  auto* pixels = static_cast<uint8_t*>(zokxMemAlloc(bytes ? bytes : 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!pixels) return false;
  std::memset(pixels, 0xFF, bytes);
  zokxMakeZot make(static_cast<uint8_t>(option));
  zokxZotTextureDesc d;
  d.width = static_cast<uint16_t>(width);
  d.height = static_cast<uint16_t>(height);
  d.format = static_cast<uint8_t>(format);
  d.mipCount = 1;
  d.levelSizes[0] = static_cast<uint32_t>(bytes);
  d.levels[0] = pixels;
  make.AddTexture(d);
  uint8_t* container = nullptr;
  uint32_t size = 0;
  const bool built = make.Build(&container, &size, -1);
  zokxDelete(pixels);
  if (!built) return false;

  group_ = zokxTextureGroupIdPool::Instance().Take();
  zokxSetThreadTextureGroup(group_);
  zokxTextureIdManager* ids = zokxTextureIdManager::Get();
  const uint32_t id = ids ? ids->Register(kZokxCriTextureBufferPath, name_.c_str(), 1) : kZokxTextureIdFailed;
  uint64_t sizes[3];
  const bool made =
      id != kZokxTextureIdFailed && zokxCreateTexturesFromContainer(container, size, id, 1, 0, sizes) >= 0;
  zokxDelete(container);
  if (!made) {
    // Nothing stays registered for a texture that does not exist.
    if (id != kZokxTextureIdFailed) ids->Release(kZokxCriTextureBufferPath, name_.c_str());
    if (group_ >= 0) {
      zokxReleaseTextureGroup(group_);
      zokxTextureGroupIdPool::Instance().Give(group_);
    }
    group_ = -1;
    return false;
  }
  handle_ = id;
  if (zokxLockTexture(handle_, &pixels_) && pixels_) std::memset(pixels_, 0xFF, bytes);
  zokxUnlockTexture(handle_);
  pixels_ = nullptr;
  return true;
}

bool zokxCriTextureBuffer::Upload(const void* data, uint32_t size) {
  if (!handle_ || !data) return false;
  if (!zokxLockTexture(handle_, &pixels_) || !pixels_) return false;
  // Never more than the texture holds.
  const uint64_t n = size < GetPixelBytes() ? size : GetPixelBytes();
  std::memcpy(pixels_, data, n);
  zokxUnlockTexture(handle_);
  pixels_ = nullptr;
  return true;
}

void zokxCriTextureBuffer::Release() {
  if (handle_) {
    if (zokxTextureIdManager* ids = zokxTextureIdManager::Get()) ids->Release(kZokxCriTextureBufferPath, name_.c_str());
    if (group_ >= 0) {
      zokxReleaseTextureGroup(group_);
      zokxTextureGroupIdPool::Instance().Give(group_);
    }
  }
  handle_ = 0;
  format_ = -1;
  pixels_ = nullptr;
  width_ = height_ = 0;
  group_ = -1;
}
