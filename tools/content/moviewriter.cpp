#include "moviewriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "middleware/movie.h"

namespace testsupport {

namespace {

void MoviePutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

uint8_t MovieClampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::vector<uint8_t> BuildMovie(const MovieSpec& spec) {
  const std::vector<uint8_t> sound = spec.tracks.empty() ? std::vector<uint8_t>() : BuildKitCueSheet(spec.tracks);
  std::vector<uint8_t> out(mwmovie::kMovieHeaderSize);
  std::memcpy(out.data(), mwmovie::kMovieMagic, 4);
  MoviePutU32(out, 4, mwmovie::kMovieVersion);
  MoviePutU32(out, 8, spec.width);
  MoviePutU32(out, 12, spec.height);
  MoviePutU32(out, 16, spec.frames);
  MoviePutU32(out, 20, spec.frameMicroseconds);
  MoviePutU32(out, 24, static_cast<uint32_t>(sound.size()));
  const size_t luma = size_t{spec.width} * spec.height;
  const size_t chroma = size_t{spec.width / 2} * (spec.height / 2);
  for (uint32_t i = 0; i < spec.frames; ++i) {
    const size_t at = out.size();
    out.resize(at + luma + 2 * chroma, static_cast<uint8_t>(i));
    if (spec.fill) spec.fill(i, out.data() + at, out.data() + at + luma, out.data() + at + luma + chroma);
  }
  out.insert(out.end(), sound.begin(), sound.end());
  return out;
}

std::vector<uint8_t> BuildMovie(uint32_t width, uint32_t height, uint32_t frames, uint32_t frameMicroseconds) {
  MovieSpec spec;
  spec.width = width;
  spec.height = height;
  spec.frames = frames;
  spec.frameMicroseconds = frameMicroseconds;
  return BuildMovie(spec);
}

MovieYuv MovieYuvOfRgb(uint8_t r, uint8_t g, uint8_t b) {
  const double y = 0.299 * r + 0.587 * g + 0.114 * b;
  return {MovieClampByte(y), MovieClampByte(128.0 + (b - y) / 1.772), MovieClampByte(128.0 + (r - y) / 1.402)};
}

}  // namespace testsupport
