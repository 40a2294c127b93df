#pragma once
// The shapes the picture painters fill: each is a test of a point (in the
// picture's texel units) that says whether it lies inside; and the canvas
// they fill them on.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// A canvas of straight-alpha RGBA in 0..1.
struct PictureCanvas {
  int w, h;
  std::vector<float> rgba;
  PictureCanvas(int width, int height) : w(width), h(height), rgba(size_t(width) * height * 4, 0.0f) {}

  // `colour` (0xRRGGBBAA) over the texel at `coverage` of its area.
  void Blend(int x, int y, uint32_t colour, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0.0f) return;
    float* t = &rgba[(size_t(y) * w + x) * 4];
    const float a = std::min(1.0f, coverage) * float(colour & 0xFF) / 255.0f;
    const float src[3] = {float(colour >> 24) / 255.0f, float((colour >> 16) & 0xFF) / 255.0f,
                          float((colour >> 8) & 0xFF) / 255.0f};
    const float out = a + t[3] * (1.0f - a);
    for (int c = 0; c < 3; ++c) t[c] = out > 0.0f ? (src[c] * a + t[c] * t[3] * (1.0f - a)) / out : 0.0f;
    t[3] = out;
  }
  // A shape given by its inside test, sampled 4 x 4 times a texel; the
  // colour may vary over the canvas (colourAt(x, y)).
  template <class Colour, class Inside>
  void Paint(Colour colourAt, Inside inside) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int in = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) in += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
        if (in > 0) Blend(x, y, colourAt(x + 0.5f, y + 0.5f), float(in) / 16.0f);
      }
  }
  template <class Inside>
  void Fill(uint32_t colour, Inside inside) {
    Paint([colour](float, float) { return colour; }, inside);
  }
  // The canvas as 0xRRGGBBAA texels, row by row.
  std::vector<uint32_t> Packed() const {
    std::vector<uint32_t> out(size_t(w) * h);
    for (size_t i = 0; i < out.size(); ++i) {
      const float* t = &rgba[i * 4];
      uint32_t texel = uint32_t(std::lround(std::clamp(t[3], 0.0f, 1.0f) * 255.0f));
      for (int c = 0; c < 3; ++c) texel |= uint32_t(std::lround(std::clamp(t[c], 0.0f, 1.0f) * 255.0f)) << (24 - 8 * c);
      out[i] = texel;
    }
    return out;
  }
};

// The colour's channels times k, opaque.
inline uint32_t ShadedColour(uint32_t colour, float k) {
  auto channel = [&](int shift) {
    const float v = static_cast<float>((colour >> shift) & 0xFFu) * k;
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
  };
  return channel(24) | channel(16) | channel(8) | 0xFFu;
}

// A rectangle with corners rounded to radius `r`.
inline auto RoundRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float dx = std::max({x0 + r - x, 0.0f, x - (x1 - r)}), dy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
  };
}
inline auto Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
inline auto Ring(float cx, float cy, float outer, float inner) {
  return [=](float x, float y) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= outer * outer && d >= inner * inner;
  };
}
// A stroke from (ax, ay) to (bx, by) of half width `w`.
inline auto Stroke(float ax, float ay, float bx, float by, float w) {
  return [=](float x, float y) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = x - ax - t * vx, dy = y - ay - t * vy;
    return dx * dx + dy * dy <= w * w;
  };
}

}  // namespace testsupport
