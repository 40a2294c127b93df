#include "ruleiconpictures.h"

#include <algorithm>
#include <cmath>

#include "pictureshapes.h"
#include "wordpicturebuilder.h"

namespace testsupport {

namespace {

// A canvas of straight-alpha RGBA in 0..1.
struct Canvas {
  int w, h;
  std::vector<float> rgba;
  Canvas(int width, int height) : w(width), h(height), rgba(size_t(width) * height * 4, 0.0f) {}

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
  template <class Inside, class Colour>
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
  // Words in white with their outline, centred in the box.
  void Label(const std::string& words, int x0, int y0, int x1, int y1) {
    WordPicture p;
    std::string error;
    if (words.empty() ||
        !PaintWordPicture({words, WordKind::kTag, WordFont::kLatin, WordAlign::kCentre, float(x1 - x0), float(y1 - y0)},
                          &p, &error))
      return;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const uint32_t t = p.texels[size_t(y) * p.width + x];
        Blend(x0 + x, y0 + y, t | 0xFF, float(t & 0xFF) / 255.0f);
      }
  }
  RulePicture Texels() const {
    RulePicture out{uint16_t(w), uint16_t(h), std::vector<uint32_t>(size_t(w) * h)};
    for (size_t i = 0; i < out.texels.size(); ++i) {
      const float* t = &rgba[i * 4];
      uint32_t texel = uint32_t(std::lround(std::clamp(t[3], 0.0f, 1.0f) * 255.0f));
      for (int c = 0; c < 3; ++c) texel |= uint32_t(std::lround(std::clamp(t[c], 0.0f, 1.0f) * 255.0f)) << (24 - 8 * c);
      out.texels[i] = texel;
    }
    return out;
  }
};

uint32_t Shade(uint32_t colour, float k) {
  auto channel = [&](int shift) {
    const float v = static_cast<float>((colour >> shift) & 0xFFu) * k;
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
  };
  return channel(24) | channel(16) | channel(8) | 0xFFu;
}

// The rule plate: a dark face inside a rim of the rule's colour, lit along
// its top.
Canvas Plate(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float w = width, h = height, r = h / 4;
  c.Fill(Shade(colour, 0.45f), RoundRect(0, 0, w, h, r));
  c.Fill(colour, RoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1));
  c.Paint([&](float, float y) { return Shade(colour, 0.32f - 0.12f * y / h); }, RoundRect(4, 4, w - 4, h - 4, r - 3));
  c.Fill(Shade(colour, 0.6f) & 0xFFFFFF80u, RoundRect(5, 5, w - 5, 5 + (h - 10) / 3, r - 4));
  return c;
}

}  // namespace

RulePicture RegionMarkPicture(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float cx = width / 2.0f, cy = height / 2.0f, r = std::min(width, height) / 2.0f - 1;
  c.Fill(Shade(colour, 0.35f), Disc(cx, cy, r));
  // Lit toward the top left.
  c.Paint(
      [&](float x, float y) {
        const float d = std::hypot(x - (cx - r / 3), y - (cy - r / 3)) / (2 * r);
        return Shade(colour, 1.35f - 0.8f * d);
      },
      Disc(cx, cy, r - 1.5f));
  const uint32_t line = Shade(colour, 0.45f);
  const float hw = std::max(0.6f, r / 14);
  c.Fill(line,
         [&](float x, float y) { return Disc(cx, cy, r - 1.5f)(x, y) && Stroke(cx - r, cy, cx + r, cy, hw)(x, y); });
  c.Fill(line,
         [&](float x, float y) { return Disc(cx, cy, r - 1.5f)(x, y) && Stroke(cx, cy - r, cx, cy + r, hw)(x, y); });
  // The meridians left and right of the middle: half ellipses.
  c.Fill(line, [&](float x, float y) {
    const float u = (x - cx) / (r * 0.55f), v = (y - cy) / (r - 1.5f);
    const float d = std::sqrt(u * u + v * v);
    return std::fabs(d - 1.0f) * r * 0.55f <= hw;
  });
  c.Fill(line, [&](float x, float y) {
    return Disc(cx, cy, r - 1.5f)(x, y) &&
           (std::fabs(y - (cy - r * 0.5f)) <= hw || std::fabs(y - (cy + r * 0.5f)) <= hw);
  });
  c.Fill(0xFFFFFF90u, Ring(cx, cy, r - 1.5f, r - 1.5f - hw));
  return c.Texels();
}

RulePicture RoundCountPicture(uint16_t width, uint16_t height, uint32_t colour, int pips, const std::string& label) {
  Canvas c = Plate(width, height, colour);
  const float h = height, mark = h * 0.75f;
  // One lit pip a round to win, two rows high in the plate's left part.
  const float left = 6, right = 6 + mark, pitch = (right - left) / std::max(1, (pips + 1) / 2);
  const float pr = std::min(pitch * 0.4f, h / 7);
  for (int i = 0; i < pips; ++i) {
    const int col = i / 2, row = pips == 1 ? 0 : i % 2;
    const float x = left + pitch * (col + 0.5f), y = pips == 1 ? h / 2 : h / 2 + (row == 0 ? -1 : 1) * pr * 1.3f;
    c.Fill(Shade(colour, 0.25f), Disc(x, y, pr + 1));
    c.Fill(Shade(colour, 1.3f), Disc(x, y, pr));
  }
  c.Label(label, int(right) + 2, 4, width - 5, height - 4);
  return c.Texels();
}

RulePicture TimeLimitPicture(uint16_t width, uint16_t height, uint32_t colour, const std::string& label) {
  Canvas c = Plate(width, height, colour);
  const float h = height, r = h * 0.32f, cx = 6 + r, cy = h / 2 + 1;
  // A stopwatch: its crown above a white face with the colour's ring, the
  // hour marks and two hands.
  c.Fill(Shade(colour, 1.2f), RoundRect(cx - r * 0.25f, cy - r - r * 0.45f, cx + r * 0.25f, cy - r + 1, 1));
  c.Fill(Shade(colour, 1.2f), Disc(cx, cy, r + 1.5f));
  c.Fill(0xF4F4F0FFu, Disc(cx, cy, r - 0.5f));
  const float hw = std::max(0.7f, r / 9);
  for (int k = 0; k < 4; ++k) {
    const float a = 1.5708f * k, dx = std::cos(a), dy = std::sin(a);
    c.Fill(0x303030FFu, Stroke(cx + dx * r * 0.7f, cy + dy * r * 0.7f, cx + dx * r * 0.95f, cy + dy * r * 0.95f, hw));
  }
  c.Fill(0x202020FFu, Stroke(cx, cy, cx, cy - r * 0.75f, hw));
  c.Fill(0xC02020FFu, Stroke(cx, cy, cx + r * 0.55f, cy + r * 0.3f, hw));
  c.Fill(0x202020FFu, Disc(cx, cy, hw * 1.4f));
  c.Label(label, int(cx + r) + 3, 4, width - 5, height - 4);
  return c.Texels();
}

RulePicture StarPicture(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float cx = width / 2.0f, cy = height / 2.0f + height * 0.04f, outer = std::min(width, height) * 0.48f;
  // Five points, the inner corners at 0.45 of the points' reach: a point
  // is inside when it lies inside the polygon of the ten corners.
  const auto star = [cx, cy](float reach) {
    return [cx, cy, reach](float x, float y) {
      float corner[10][2];
      for (int k = 0; k < 10; ++k) {
        const float a = -1.5708f + 0.6283185f * k, r = k % 2 == 0 ? reach : reach * 0.45f;
        corner[k][0] = cx + r * std::cos(a);
        corner[k][1] = cy + r * std::sin(a);
      }
      bool in = false;
      for (int i = 0, j = 9; i < 10; j = i++) {
        const float* a = corner[i];
        const float* b = corner[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
      }
      return in;
    };
  };
  c.Fill(Shade(colour, 0.35f), star(outer));
  // Lit from above: the colour itself across the middle, lighter towards
  // the top point and darker towards the lower two.
  c.Paint(
      [&](float, float y) {
        const float t = (y - cy) / outer, beyond = std::max(0.0f, std::fabs(t) - 0.35f);
        return Shade(colour, 1.0f - (t < 0 ? -0.4f : 0.4f) * beyond);
      },
      star(outer - 2.0f));
  return c.Texels();
}

}  // namespace testsupport
