// Reads DDS images (legacy pixel formats and the DX10 extension header; 2D
// textures and full cube maps) into device-layer texture descriptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/rxresult.h"
#include "gpu/gpu.h"

struct rxDdsImage {
  gpu::TextureDesc desc;
  uint32_t dxgiFormat = 0;
  // One record per subresource (slice * mips + mip), pointing into the data.
  std::vector<gpu::SubresourceData> subresources;
};

// Parses a DDS image held in memory. Levels whose larger side exceeds
// maxSize are skipped (0: keep all). Every level must lie inside the data.
// Formats without a device equivalent (YUY2, R8G8_B8G8, G8R8_G8B8 ...) and
// volume textures are refused with 0x80000000.
rxResult rxReadDds(const void* data, size_t size, uint32_t maxSize, rxDdsImage& out);

// Creates a shader-resource texture from DDS data, dropping up to `skip` of
// its largest levels as the texture-quality setting asks.
rxResult rxCreateTextureFromDds(gpu::Device& device, const void* data, size_t size, uint32_t skip,
                                gpu::TextureHandle& out);
