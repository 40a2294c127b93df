#pragma once
// Builds a movie file of the middleware movie kit's format (platform/
// middleware/movie.h): header, frames of three planes (Y, then U and V at
// half width and half height) and the sound tracks as a kit cue sheet, cue k
// for audio track k.

#include <cstdint>
#include <functional>
#include <vector>

#include "kitsoundbuilder.h"

namespace testsupport {

struct MovieSpec {
  uint32_t width = 2;
  uint32_t height = 2;
  uint32_t frames = 1;
  uint32_t frameMicroseconds = 33333;
  // Fills frame `frame`'s planes (y: width * height bytes; u, v: width / 2
  // * height / 2 bytes each). Unset: every byte of frame i is i.
  std::function<void(uint32_t frame, uint8_t* y, uint8_t* u, uint8_t* v)> fill;
  std::vector<KitCueSpec> tracks;  // none: a silent movie
};

std::vector<uint8_t> BuildMovie(const MovieSpec& spec);
// A silent movie whose frame i has every plane byte i.
std::vector<uint8_t> BuildMovie(uint32_t width, uint32_t height, uint32_t frames, uint32_t frameMicroseconds);

// An RGB colour as the movie kit's planes carry it (full-range BT.601, the
// conversion the movie shader undoes).
struct MovieYuv {
  uint8_t y, u, v;
};
MovieYuv MovieYuvOfRgb(uint8_t r, uint8_t g, uint8_t b);

}  // namespace testsupport
