// Block-compressed texels (BC1 to BC5) decoded to plain texels, for devices
// whose sampling of compressed formats costs more than their memory (the
// software rasterisers decode a block for every texel they fetch).
#pragma once

#include <cstdint>

#include "gpu/gpu.h"

namespace gpu {

// The plain format a block format decodes to (RGBA8 for BC1 to BC3 in their
// colour space, R8 for BC4, RG8 for BC5); Unknown for every other format.
Format blockDecodedFormat(Format f);

// Decodes the w x h texels of the blocks (rows of blocks `rowPitch` bytes
// apart) into `out` (rows `outPitch` bytes apart, in the decoded format's
// texel size); false for a format without a decoder.
bool decodeBlocks(Format f, const uint8_t* blocks, uint32_t rowPitch, uint32_t w, uint32_t h, uint8_t* out,
                  uint32_t outPitch);

}  // namespace gpu
