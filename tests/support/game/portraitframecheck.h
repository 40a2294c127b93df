#pragma once
// How a drawn frame shows one of the fighters' generated pictures
// (fighterportraitbuilder.h) stretched over a box of the screen: the
// pixels over the picture's opaque texels compared with those texels, and
// the spread of brightness among them. Header-only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fighterportraitbuilder.h"

namespace testsupport {

struct PortraitFrameMatch {
  int compared = 0;                  // pixels over opaque texels
  double difference = 0;             // their mean difference from the texels, per channel
  int darkest = 255, brightest = 0;  // their brightness
};

// Pixels are 0xAABBGGRR (red in the low byte), `width` a row; the box runs
// from (x0, y0) to (x1, y1) in pixels; rows outside [rowFrom, rowTo) are
// left out (a name plate over the picture's foot, say). The texels near a
// transparent one are left out too: the filtering blends them.
inline PortraitFrameMatch MatchPortrait(const std::vector<uint32_t>& px, int width, const FighterPicture& picture,
                                        float x0, float y0, float x1, float y1, bool mirrored, int rowFrom = 0,
                                        int rowTo = 1 << 30) {
  PortraitFrameMatch m;
  double sum = 0;
  auto opaque = [&](int tx, int ty) {
    if (tx < 0 || ty < 0 || tx >= picture.width || ty >= picture.height) return false;
    return (picture.texels[size_t(ty) * picture.width + tx] & 0xFF) == 0xFF;
  };
  const int height = static_cast<int>(px.size()) / width;
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(y1)); ++y) {
    if (y < rowFrom || y >= rowTo) continue;
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width, static_cast<int>(x1)); ++x) {
      const float u = (static_cast<float>(x) + 0.5f - x0) / (x1 - x0);
      const float v = (static_cast<float>(y) + 0.5f - y0) / (y1 - y0);
      int tx = static_cast<int>(std::floor(u * picture.width));
      const int ty = static_cast<int>(std::floor(v * picture.height));
      if (mirrored) tx = picture.width - 1 - tx;
      bool inside = true;
      for (int dy = -1; dy <= 1 && inside; ++dy)
        for (int dx = -1; dx <= 1 && inside; ++dx) inside = opaque(tx + dx, ty + dy);
      if (!inside) continue;
      const uint32_t t = picture.texels[size_t(ty) * picture.width + tx];
      const uint32_t p = px[size_t(y) * width + x];
      const int pr = static_cast<int>(p & 0xFF), pg = static_cast<int>(p >> 8 & 0xFF),
                pb = static_cast<int>(p >> 16 & 0xFF);
      const int tr = static_cast<int>(t >> 24), tg = static_cast<int>(t >> 16 & 0xFF),
                tb = static_cast<int>(t >> 8 & 0xFF);
      sum += (std::abs(pr - tr) + std::abs(pg - tg) + std::abs(pb - tb)) / 3.0;
      const int luma = (299 * pr + 587 * pg + 114 * pb) / 1000;
      m.darkest = std::min(m.darkest, luma);
      m.brightest = std::max(m.brightest, luma);
      ++m.compared;
    }
  }
  if (m.compared > 0) m.difference = sum / m.compared;
  return m;
}

}  // namespace testsupport
