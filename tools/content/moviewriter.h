#pragma once
// Builds a movie file of the middleware movie kit's format: header, then
// `frames` frames of width * height RGBA bytes, frame i filled with byte i.

#include <cstdint>
#include <vector>

namespace testsupport {

std::vector<uint8_t> BuildMovie(uint32_t width, uint32_t height, uint32_t frames, uint32_t frameMicroseconds);

}  // namespace testsupport
