// Writes the missing-texture image: a 64 x 64 R8G8B8A8 DDS with one mip
// level, a checkerboard of 8 x 8 magenta and black squares.
// Usage: qel_make_error_texture <output path>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.dds>\n", argv[0]);
    return 2;
  }
  constexpr uint32_t kSize = 64, kSquare = 8;
  std::vector<uint8_t> out(128, 0);
  Put32(out, 0, 0x20534444);                      // "DDS "
  Put32(out, 4, 124);                             // header size
  Put32(out, 8, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
  Put32(out, 12, kSize);
  Put32(out, 16, kSize);
  Put32(out, 20, kSize * 4);   // row pitch
  Put32(out, 28, 1);           // mip count
  Put32(out, 76, 32);          // pixel-format size
  Put32(out, 80, 0x40 | 0x1);  // RGB with alpha
  Put32(out, 88, 32);
  Put32(out, 92, 0x000000FF);
  Put32(out, 96, 0x0000FF00);
  Put32(out, 100, 0x00FF0000);
  Put32(out, 104, 0xFF000000);
  Put32(out, 108, 0x1000);  // texture
  for (uint32_t y = 0; y < kSize; ++y)
    for (uint32_t x = 0; x < kSize; ++x) {
      const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
      const uint8_t texel[4] = {uint8_t(magenta ? 255 : 0), 0, uint8_t(magenta ? 255 : 0), 255};
      out.insert(out.end(), texel, texel + 4);
    }
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return (std::fclose(f) == 0 && ok) ? 0 : 1;
}
