#pragma once
// The 64-bit sampler value that drawing code passes with a texture, decoded
// into the render engine's sampler description.
//
//   bits 0-3, 4-7, 8-11   address mode u, v, w (0 or 8-15 wrap; 1, 4, 5, 7
//                         mirror; 2, 3 clamp; 6 border)
//   bits 12-15, 16-19, 20-23  magnification, minification and mip filter codes
//   bits 24-31            anisotropy (0 or 16-255: 1; 1-2: 2; 3-6: 4; 7-14: 8; 15: 16)
//   bits 32-35            comparison (0 or 8-15 never; 1 less ... 7 always)
//
// Filter codes combine into one filter mode: 3 (linear everywhere) when all
// three codes are 0, 4 anisotropic for minification and magnification 3, and
// so on; combinations the table does not name give 0 (point everywhere).

#include <cstdint>

struct rxSamplerDesc;

// The description's flag word: filter mode in bits 0-3, address codes in
// 4-7, 8-11 and 12-15, comparison code in 16-19, anisotropy code in 20-23.
uint32_t zorxSamplerFlagsFromValue(uint64_t value);
// Flags, the given mip bias, minimum level 0 and maximum level 16.
void zorxDecodeSamplerValue(uint64_t value, float mipLodBias, rxSamplerDesc* out);
