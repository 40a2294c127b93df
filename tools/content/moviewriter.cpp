#include "moviewriter.h"

#include <cstring>

#include "middleware/movie.h"

namespace testsupport {

std::vector<uint8_t> BuildMovie(uint32_t width, uint32_t height, uint32_t frames, uint32_t frameMicroseconds) {
  std::vector<uint8_t> out(mwmovie::kMovieHeaderSize);
  const uint32_t header[5] = {mwmovie::kMovieVersion, width, height, frames, frameMicroseconds};
  std::memcpy(out.data(), mwmovie::kMovieMagic, 4);
  std::memcpy(out.data() + 4, header, sizeof(header));
  for (uint32_t i = 0; i < frames; ++i) out.insert(out.end(), size_t{width} * height * 4, static_cast<uint8_t>(i));
  return out;
}

}  // namespace testsupport
