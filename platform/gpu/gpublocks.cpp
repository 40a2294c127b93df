#include "gpu/gpublocks.h"

#include <cstring>

namespace gpu {

namespace {

uint16_t blockLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A 5:6:5 end point widened to eight bits a channel (the top bits repeated
// below, as the hardware widens them).
void blockExpand565(uint16_t c, int out[3]) {
  const int r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
  out[0] = r << 3 | r >> 2;
  out[1] = g << 2 | g >> 4;
  out[2] = b << 3 | b >> 2;
}

// The colour half of a BC1/BC2/BC3 block into 16 RGBA texels. `fourColours`
// forces the four-colour mode (BC2 and BC3 always use it); otherwise
// c0 <= c1 selects three colours and transparent black.
void blockColours(const uint8_t* b, bool fourColours, uint8_t texels[16][4]) {
  const uint16_t c0 = blockLe16(b), c1 = blockLe16(b + 2);
  int p[4][4];
  blockExpand565(c0, p[0]);
  blockExpand565(c1, p[1]);
  p[0][3] = p[1][3] = 255;
  if (fourColours || c0 > c1) {
    for (int k = 0; k < 3; ++k) {
      p[2][k] = (2 * p[0][k] + p[1][k] + 1) / 3;
      p[3][k] = (p[0][k] + 2 * p[1][k] + 1) / 3;
    }
    p[2][3] = p[3][3] = 255;
  } else {
    for (int k = 0; k < 3; ++k) p[2][k] = (p[0][k] + p[1][k]) / 2, p[3][k] = 0;
    p[2][3] = 255;
    p[3][3] = 0;
  }
  const uint32_t bits = uint32_t(b[4]) | uint32_t(b[5]) << 8 | uint32_t(b[6]) << 16 | uint32_t(b[7]) << 24;
  for (int i = 0; i < 16; ++i) {
    const int* c = p[bits >> (2 * i) & 3];
    for (int k = 0; k < 4; ++k) texels[i][k] = uint8_t(c[k]);
  }
}

// A BC3/BC4/BC5 channel block (two end points and sixteen 3-bit indices)
// into 16 values.
void blockChannel(const uint8_t* b, uint8_t values[16]) {
  const int a0 = b[0], a1 = b[1];
  int v[8] = {a0, a1};
  if (a0 > a1) {
    for (int i = 1; i < 7; ++i) v[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
  } else {
    for (int i = 1; i < 5; ++i) v[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
    v[6] = 0;
    v[7] = 255;
  }
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= uint64_t(b[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) values[i] = uint8_t(v[bits >> (3 * i) & 7]);
}

}  // namespace

Format blockDecodedFormat(Format f) {
  switch (f) {
    case Format::BC1Unorm:
    case Format::BC2Unorm:
    case Format::BC3Unorm: return Format::RGBA8Unorm;
    case Format::BC1UnormSrgb:
    case Format::BC2UnormSrgb:
    case Format::BC3UnormSrgb: return Format::RGBA8UnormSrgb;
    case Format::BC4Unorm: return Format::R8Unorm;
    case Format::BC5Unorm: return Format::RG8Unorm;
    default: return Format::Unknown;
  }
}

bool decodeBlocks(Format f, const uint8_t* blocks, uint32_t rowPitch, uint32_t w, uint32_t h, uint8_t* out,
                  uint32_t outPitch) {
  const Format plain = blockDecodedFormat(f);
  if (plain == Format::Unknown) return false;
  const uint32_t texelBytes = plain == Format::R8Unorm ? 1 : plain == Format::RG8Unorm ? 2 : 4;
  const uint32_t blockBytes = formatInfo(f).blockBytes;
  uint8_t texels[16][4];
  for (uint32_t by = 0; by * 4 < h; ++by)
    for (uint32_t bx = 0; bx * 4 < w; ++bx) {
      const uint8_t* b = blocks + size_t(by) * rowPitch + size_t(bx) * blockBytes;
      switch (f) {
        case Format::BC1Unorm:
        case Format::BC1UnormSrgb: blockColours(b, false, texels); break;
        case Format::BC2Unorm:
        case Format::BC2UnormSrgb:
          blockColours(b + 8, true, texels);
          for (int i = 0; i < 16; ++i) {
            const int a = b[i / 2] >> (4 * (i & 1)) & 15;
            texels[i][3] = uint8_t(a << 4 | a);
          }
          break;
        case Format::BC3Unorm:
        case Format::BC3UnormSrgb: {
          uint8_t alpha[16];
          blockChannel(b, alpha);
          blockColours(b + 8, true, texels);
          for (int i = 0; i < 16; ++i) texels[i][3] = alpha[i];
          break;
        }
        case Format::BC4Unorm: {
          uint8_t red[16];
          blockChannel(b, red);
          for (int i = 0; i < 16; ++i) texels[i][0] = red[i];
          break;
        }
        default: {  // BC5: red, then green
          uint8_t red[16], green[16];
          blockChannel(b, red);
          blockChannel(b + 8, green);
          for (int i = 0; i < 16; ++i) texels[i][0] = red[i], texels[i][1] = green[i];
          break;
        }
      }
      for (uint32_t y = 0; y < 4 && by * 4 + y < h; ++y)
        for (uint32_t x = 0; x < 4 && bx * 4 + x < w; ++x)
          std::memcpy(out + size_t(by * 4 + y) * outPitch + size_t(bx * 4 + x) * texelBytes, texels[y * 4 + x],
                      texelBytes);
    }
  return true;
}

}  // namespace gpu
