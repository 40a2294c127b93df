// Builds texture containers in native order (see renderbridge/zokxzotformat.h
// for the layout) and repairs containers whose levels lack data.
#pragma once

#include <cstdint>

#include "renderbridge/zokxzotformat.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

// The description of one texture for the builder.
struct zokxZotTextureDesc {
  uint32_t textureId = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t format = 0;
  uint8_t cube = 0;
  uint8_t mipCount = 1;
  uint32_t levelSizes[kZotMaxLevels] = {};
  const void* levels[kZotMaxLevels] = {};
};

// Builds a container in native order.
class zokxMakeZot : public zokxStlAllocator {
 public:
  explicit zokxMakeZot(uint8_t kind);
  ~zokxMakeZot() override;
  zokxMakeZot(const zokxMakeZot&) = delete;
  zokxMakeZot& operator=(const zokxMakeZot&) = delete;

  // A description with more than 16 levels is refused (false).
  bool AddTexture(const zokxZotTextureDesc& desc);
  // Allocates the container in heap `heapId` (-1: the texture heap) and
  // fills it; false when the allocation fails. Free with zokxDelete.
  bool Build(uint8_t** container, uint32_t* size, int32_t heapId);
  void Clear();
  uint32_t TextureCount() const { return static_cast<uint32_t>(textures_.size()); }

 private:
  uint8_t kind_;
  uint8_t header_[16] = {};
  uint8_t ext_[16] = {};
  zokxVector<zokxZotTextureDesc> textures_;
};

// Rebuilds a native container whose block-compressed textures (formats 0,
// 1 and 2) declare more levels than their data holds. False when nothing
// needs repair or the container cannot be read; true with the new container
// (texture heap, free with zokxDelete) otherwise.
bool zokxZotRepairMips(void* container, uint32_t size, uint8_t** repaired, uint32_t* repairedSize);
