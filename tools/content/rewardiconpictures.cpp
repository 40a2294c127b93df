#include "rewardiconpictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pictureshapes.h"

namespace testsupport {

namespace {

struct MarkCanvas : PictureCanvas {
  using PictureCanvas::PictureCanvas;
  RulePicture Texels() const { return {uint16_t(w), uint16_t(h), Packed()}; }
};

uint32_t Scaled(uint32_t colour, float k) { return ShadedColour(colour, k); }

auto Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
  };
}

// A triangle of the three corners (either winding).
auto Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    const float d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
    const float d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
    const float d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
  };
}

constexpr uint32_t kInk = 0x28242CFFu, kPaper = 0xFFFFFFFFu, kSheet = 0xF4EEDCFFu;

// A card standing in the badge, its face `face` with a star emblem.
void Card(MarkCanvas& c, float cx, float cy, float r, uint32_t face) {
  const float x0 = cx - 0.36f * r, x1 = cx + 0.36f * r, y0 = cy - 0.52f * r, y1 = cy + 0.52f * r;
  c.Fill(kInk, RoundRect(x0 - 1.5f, y0 - 1.5f, x1 + 1.5f, y1 + 1.5f, 0.1f * r + 1.5f));
  c.Fill(kPaper, RoundRect(x0, y0, x1, y1, 0.1f * r));
  c.Paint([&](float, float y) { return Scaled(face, 1.15f - 0.4f * (y - y0) / (y1 - y0)); },
          RoundRect(x0 + 0.08f * r, y0 + 0.08f * r, x1 - 0.08f * r, y1 - 0.08f * r, 0.06f * r));
  // The emblem: a four-pointed star of two thin diamonds.
  const float s = 0.26f * r;
  c.Fill(kPaper, [=](float x, float y) {
    const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
    return dx / s + dy / (0.3f * s) <= 1.0f || dx / (0.3f * s) + dy / s <= 1.0f;
  });
}

}  // namespace

RulePicture RewardIconPicture(uint16_t width, uint16_t height, int kind, uint32_t colour) {
  if (kind == 0) return CoinPicture(width, height);
  MarkCanvas c(width, height);
  const float cx = width / 2.0f, cy = height / 2.0f, R = std::min(width, height) / 2.0f - 1.0f;
  // The badge: a rim of the kind's colour darkened, its face lit from the
  // top left.
  c.Fill(Scaled(colour, 0.4f), Disc(cx, cy, R));
  c.Paint([&](float x,
              float y) { return Scaled(colour, 1.25f - 0.6f * std::hypot(x - cx + R / 3, y - cy + R / 3) / (2 * R)); },
          Disc(cx, cy, R * 0.9f));
  const float line = std::max(1.0f, R * 0.035f);
  switch (kind) {
    case 1: {
      // A figure on a turntable.
      c.Fill(Scaled(colour, 0.35f), Ellipse(cx, cy + 0.48f * R, 0.52f * R, 0.14f * R));
      c.Fill(Scaled(colour, 0.6f), Ellipse(cx, cy + 0.44f * R, 0.48f * R, 0.11f * R));
      c.Fill(kInk, Disc(cx, cy - 0.38f * R, 0.17f * R + line));
      c.Fill(kPaper, Disc(cx, cy - 0.38f * R, 0.17f * R));
      c.Fill(kInk,
             RoundRect(cx - 0.26f * R - line, cy - 0.17f * R - line, cx + 0.26f * R + line, cy + 0.46f * R, 0.12f * R));
      c.Fill(kPaper, RoundRect(cx - 0.26f * R, cy - 0.17f * R, cx + 0.26f * R, cy + 0.44f * R, 0.11f * R));
      c.Fill(kInk, Stroke(cx, cy - 0.05f * R, cx, cy + 0.44f * R, line * 0.8f));
      break;
    }
    case 2: {
      // An open book: its cover under two pages, lines of writing on each.
      const float top = cy - 0.38f * R, bottom = cy + 0.42f * R, half = 0.64f * R;
      c.Fill(Scaled(colour, 0.3f),
             RoundRect(cx - half - 0.06f * R, top + 0.05f * R, cx + half + 0.06f * R, bottom + 0.08f * R, 0.06f * R));
      for (float side : {-1.0f, 1.0f}) {
        const float x0 = side < 0 ? cx - half : cx + 0.03f * R, x1 = side < 0 ? cx - 0.03f * R : cx + half;
        c.Fill(kSheet, RoundRect(x0, top, x1, bottom, 0.04f * R));
        for (int k = 0; k < 4; ++k) {
          const float y = top + 0.16f * R + 0.16f * R * k;
          c.Fill(Scaled(kInk, 2.0f), Stroke(x0 + 0.1f * R, y, x1 - (k == 3 ? 0.25f : 0.1f) * R, y, line * 0.7f));
        }
      }
      c.Fill(kInk, Stroke(cx, top, cx, bottom, line));
      break;
    }
    case 3: Card(c, cx, cy, R, 0x3C78D8FFu); break;
    case 6:
      Card(c, cx - 0.16f * R, cy - 0.08f * R, R * 0.92f, 0x8890A0FFu);
      Card(c, cx + 0.14f * R, cy + 0.06f * R, R, 0xD84C6CFFu);
      break;
    case 4: {
      // A laurel of leaves round the top, over a name plate.
      for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 6; ++k) {
          const float a = 3.14159265f * (0.6f + 0.1f * k);
          const float lx = cx + side * std::cos(a) * 0.6f * R, ly = cy + 0.05f * R - std::sin(a) * 0.6f * R;
          c.Fill(0x3C8C3CFFu, Disc(lx, ly, 0.1f * R));
          c.Fill(0x78C060FFu, Disc(lx - 0.02f * R, ly - 0.02f * R, 0.06f * R));
        }
      const float x0 = cx - 0.7f * R, x1 = cx + 0.7f * R, y0 = cy + 0.0f * R, y1 = cy + 0.34f * R;
      c.Fill(kInk, RoundRect(x0 - line, y0 - line, x1 + line, y1 + line, 0.1f * R + line));
      c.Paint([&](float, float y) { return Scaled(0xE8C060FFu, 1.2f - 0.5f * (y - y0) / (y1 - y0)); },
              RoundRect(x0, y0, x1, y1, 0.1f * R));
      c.Fill(kInk, Stroke(x0 + 0.2f * R, cy + 0.17f * R, x1 - 0.2f * R, cy + 0.17f * R, line * 1.2f));
      break;
    }
    case 5: {
      // Two beamed notes.
      const float hx[2] = {cx - 0.3f * R, cx + 0.32f * R}, hy[2] = {cy + 0.34f * R, cy + 0.22f * R};
      const float stemTop[2] = {cy - 0.42f * R, cy - 0.54f * R};
      for (int k = 0; k < 2; ++k) {
        c.Fill(kInk, Ellipse(hx[k], hy[k], 0.19f * R, 0.14f * R));
        c.Fill(kInk, Stroke(hx[k] + 0.16f * R, hy[k], hx[k] + 0.16f * R, stemTop[k], line * 1.4f));
      }
      c.Fill(kInk, [&](float x, float y) {
        const float x0 = hx[0] + 0.16f * R, x1 = hx[1] + 0.16f * R;
        if (x < x0 - line || x > x1 + line) return false;
        const float t = (x - x0) / (x1 - x0), yTop = stemTop[0] + t * (stemTop[1] - stemTop[0]);
        return y >= yTop - line && y <= yTop + 0.14f * R;
      });
      c.Fill(0xFFFFFF90u, Ellipse(hx[0] - 0.06f * R, hy[0] - 0.05f * R, 0.06f * R, 0.035f * R));
      break;
    }
    case 7: {
      // A framed landscape: sky, a sun and two hills.
      const float x0 = cx - 0.62f * R, x1 = cx + 0.62f * R, y0 = cy - 0.46f * R, y1 = cy + 0.46f * R;
      c.Fill(0x6A4420FFu, RoundRect(x0, y0, x1, y1, 0.05f * R));
      c.Fill(0xD8A850FFu, RoundRect(x0 + 0.05f * R, y0 + 0.05f * R, x1 - 0.05f * R, y1 - 0.05f * R, 0.03f * R));
      const float ix0 = x0 + 0.13f * R, ix1 = x1 - 0.13f * R, iy0 = y0 + 0.13f * R, iy1 = y1 - 0.13f * R;
      const auto inner = RoundRect(ix0, iy0, ix1, iy1, 0.0f);
      c.Paint([&](float, float y) { return Scaled(0x78B8F0FFu, 1.1f - 0.3f * (y - iy0) / (iy1 - iy0)); }, inner);
      c.Fill(0xFFE060FFu,
             [&](float x, float y) { return inner(x, y) && Disc(ix1 - 0.2f * R, iy0 + 0.2f * R, 0.1f * R)(x, y); });
      c.Fill(0x3C9048FFu, [&](float x, float y) {
        return inner(x, y) &&
               Triangle(ix0 - 0.1f * R, iy1, ix0 + 0.38f * R, iy0 + 0.25f * R, ix1 - 0.1f * R, iy1)(x, y);
      });
      c.Fill(0x58B060FFu, [&](float x, float y) {
        return inner(x, y) &&
               Triangle(ix0 + 0.35f * R, iy1, ix1 - 0.25f * R, iy0 + 0.4f * R, ix1 + 0.2f * R, iy1)(x, y);
      });
      break;
    }
    default: break;
  }
  return c.Texels();
}

uint32_t ConnectionBarColour(int level, int bar) {
  static constexpr uint32_t kLit[4] = {0x707070FFu, 0xFF4040FFu, 0xFFC040FFu, 0x40FF60FFu};
  constexpr uint32_t kDark = 0x303848FFu;
  return level <= 0 ? kLit[0] : (bar < level ? kLit[std::min(level, 3)] : kDark);
}

namespace {

// One bar of a meter over (x0, y0)-(x1, y1): a dark rim round a face lit
// at its top.
void MeterBar(MarkCanvas& c, float x0, float y0, float x1, float y1, uint32_t colour) {
  c.Fill(Scaled(colour, 0.35f), RoundRect(x0, y0, x1, y1, 1.5f));
  c.Paint([&](float, float y) { return Scaled(colour, 1.2f - 0.45f * (y - y0) / (y1 - y0)); },
          RoundRect(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, 1.0f));
}

}  // namespace

RulePicture MeterBarPicture(uint16_t width, uint16_t height, uint32_t colour) {
  MarkCanvas c(width, height);
  MeterBar(c, 0, 0, width, height, colour);
  return c.Texels();
}

RulePicture ConnectionMeterPicture(uint16_t width, uint16_t height, int level) {
  MarkCanvas c(width, height);
  const float w = width, h = height, gap = w * 0.08f, bar = (w - 2 * gap - 2.0f) / 3.0f;
  for (int k = 0; k < 3; ++k) {
    const float x0 = 1.0f + k * (bar + gap), x1 = x0 + bar, y1 = h - 1.0f, y0 = y1 - (h - 2.0f) * (0.4f + 0.3f * k);
    MeterBar(c, x0, y0, x1, y1, ConnectionBarColour(level, k));
  }
  return c.Texels();
}

RulePicture HistoryMarkPicture(uint16_t width, uint16_t height, bool inHistory) {
  MarkCanvas c(width, height);
  const float w = width, h = height, x0 = w * 0.14f, x1 = w * 0.78f, y0 = h * 0.06f, y1 = h * 0.86f;
  const uint32_t face = inHistory ? 0xFFD040FFu : 0x40404080u, rim = inHistory ? 0x6A4A10FFu : 0x909090A0u;
  c.Fill(rim, RoundRect(x0, y0, x1, y1, w * 0.08f));
  c.Paint([&](float, float y) { return inHistory ? Scaled(face, 1.15f - 0.35f * (y - y0) / (y1 - y0)) : face; },
          RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, w * 0.06f));
  // The portrait: a head over shoulders.
  const float px = (x0 + x1) / 2;
  const uint32_t figure = inHistory ? Scaled(face, 0.55f) : 0x909090A0u;
  c.Fill(figure, Disc(px, y0 + (y1 - y0) * 0.33f, w * 0.11f));
  c.Fill(figure,
         [&](float x, float y) { return y <= y1 - 4 && Ellipse(px, y1 - 4, w * 0.2f, (y1 - y0) * 0.3f)(x, y); });
  // The clock on its lower right corner: the card was met before.
  const float kx = w * 0.74f, ky = h * 0.74f, kr = w * 0.22f;
  c.Fill(rim, Disc(kx, ky, kr));
  c.Fill(inHistory ? 0xFFFFFFFFu : 0x606060C0u, Disc(kx, ky, kr - 2));
  const uint32_t hand = inHistory ? 0x282428FFu : 0x909090FFu;
  c.Fill(hand, Stroke(kx, ky, kx, ky - kr * 0.65f, 1.1f));
  c.Fill(hand, Stroke(kx, ky, kx + kr * 0.5f, ky, 1.1f));
  return c.Texels();
}

RulePicture VoiceChatPicture(uint16_t width, uint16_t height) {
  constexpr uint32_t kGreen = 0x40E060FFu;
  MarkCanvas c(width, height);
  const float w = width, h = height, cy = h / 2, line = std::max(1.2f, w * 0.06f);
  // The speaker: a box with a cone opening to the right.
  const auto speaker = [=](float grow) {
    return [=](float x, float y) {
      const float dy = std::fabs(y - cy);
      if (x >= w * 0.1f - grow && x <= w * 0.3f + grow && dy <= h * 0.14f + grow) return true;
      const float t = (x - w * 0.3f) / (w * 0.22f);
      return t >= 0.0f && x <= w * 0.52f + grow && dy <= h * (0.14f + 0.2f * std::min(t, 1.0f)) + grow;
    };
  };
  c.Fill(Scaled(kGreen, 0.35f), speaker(1.5f));
  c.Paint([&](float, float y) { return Scaled(kGreen, 1.25f - 0.5f * y / h); }, speaker(0.0f));
  // Two arcs of sound to its right.
  for (int k = 0; k < 2; ++k) {
    const float r = w * (0.2f + 0.16f * k);
    c.Fill(Scaled(kGreen, 0.35f), [=](float x, float y) {
      const float d = std::hypot(x - w * 0.46f, y - cy);
      return x > w * 0.56f && std::fabs(d - r) <= line + 1.0f && std::fabs(y - cy) <= r * 0.8f;
    });
    c.Fill(kGreen, [=](float x, float y) {
      const float d = std::hypot(x - w * 0.46f, y - cy);
      return x > w * 0.56f + 0.5f && std::fabs(d - r) <= line && std::fabs(y - cy) <= r * 0.8f - 0.5f;
    });
  }
  return c.Texels();
}

RulePicture HeadsetPicture(uint16_t width, uint16_t height) {
  constexpr uint32_t kBand = 0x5C6878FFu, kCup = 0x404C5CFFu, kPad = 0x88C0F0FFu;
  MarkCanvas c(width, height);
  const float w = width, h = height, cx = w / 2, cy = h * 0.52f, r = std::min(w, h) * 0.36f;
  const float band = std::max(1.5f, w * 0.07f);
  // The headband: the upper half of a thick ring.
  const auto arc = [=](float grow) {
    return [=](float x, float y) {
      const float d = std::hypot(x - cx, y - cy);
      return y <= cy && std::fabs(d - r) <= band + grow;
    };
  };
  c.Fill(Scaled(kBand, 0.4f), arc(1.0f));
  c.Paint([&](float, float y) { return Scaled(kBand, 1.4f - 0.6f * (y - (cy - r)) / r); }, arc(0.0f));
  // The ear cups at the band's ends, their cushions facing in.
  for (float side : {-1.0f, 1.0f}) {
    const float ex = cx + side * r, x0 = ex - w * 0.1f, x1 = ex + w * 0.1f, y0 = cy - h * 0.06f, y1 = cy + h * 0.28f;
    c.Fill(Scaled(kCup, 0.45f), RoundRect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, w * 0.08f + 1));
    c.Paint([&](float, float y) { return Scaled(kCup, 1.35f - 0.6f * (y - y0) / (y1 - y0)); },
            RoundRect(x0, y0, x1, y1, w * 0.08f));
    const float px0 = side < 0 ? x1 - w * 0.05f : x0, px1 = side < 0 ? x1 : x0 + w * 0.05f;
    c.Fill(kPad, RoundRect(px0, y0 + h * 0.04f, px1, y1 - h * 0.04f, w * 0.02f));
  }
  // The microphone: a boom from the left cup to a capsule under the chin.
  const float bx = cx - r, by = cy + h * 0.24f, mx = cx - w * 0.06f, my = cy + h * 0.38f;
  c.Fill(Scaled(kBand, 0.4f), Stroke(bx, by, mx, my, band * 0.5f + 1.0f));
  c.Fill(kBand, Stroke(bx, by, mx, my, band * 0.5f));
  c.Fill(Scaled(kCup, 0.45f), Disc(mx, my, w * 0.07f + 1));
  c.Fill(0x40E060FFu, Disc(mx, my, w * 0.07f));
  return c.Texels();
}

RulePicture RecorderMarkPicture(uint16_t width, uint16_t height, int kind) {
  MarkCanvas c(width, height);
  const float w = width, h = height, cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 1.0f;
  switch (kind) {
    case 0: {
      // Play: a triangle pointing right, its middle on the picture's.
      constexpr uint32_t kGreen = 0x40E040FFu;
      const float ax = cx - 0.6f * R, bx = cx + 0.85f * R, t = 0.85f * R;
      c.Fill(Scaled(kGreen, 0.3f), Triangle(ax - 1.5f, cy - t - 2.0f, ax - 1.5f, cy + t + 2.0f, bx + 2.5f, cy));
      c.Paint([&](float, float y) { return Scaled(kGreen, 1.3f - 0.55f * (y - (cy - t)) / (2 * t)); },
              Triangle(ax, cy - t, ax, cy + t, bx, cy));
      c.Fill(0xFFFFFF70u,
             Triangle(ax + 0.12f * R, cy - t * 0.7f, ax + 0.12f * R, cy - t * 0.15f, cx + 0.2f * R, cy - t * 0.3f));
      break;
    }
    case 1: {
      // Record: a red dot with a dark rim, lit from the top left.
      constexpr uint32_t kRed = 0xE83030FFu;
      c.Fill(Scaled(kRed, 0.35f), Disc(cx, cy, R * 0.9f));
      c.Paint([&](float x,
                  float y) { return Scaled(kRed, 1.3f - 0.7f * std::hypot(x - cx + R / 3, y - cy + R / 3) / (2 * R)); },
              Disc(cx, cy, R * 0.9f - 1.5f));
      c.Fill(0xFFFFFF90u, Ellipse(cx - 0.32f * R, cy - 0.36f * R, 0.2f * R, 0.12f * R));
      break;
    }
    default: {
      // Stop: a pale square with rounded corners.
      constexpr uint32_t kPale = 0xE8E8F0FFu;
      const float s = 0.72f * R;
      c.Fill(0x383840FFu, RoundRect(cx - s - 1.5f, cy - s - 1.5f, cx + s + 1.5f, cy + s + 1.5f, 0.18f * R + 1.5f));
      c.Paint([&](float, float y) { return Scaled(kPale, 1.1f - 0.35f * (y - (cy - s)) / (2 * s)); },
              RoundRect(cx - s, cy - s, cx + s, cy + s, 0.18f * R));
      break;
    }
  }
  return c.Texels();
}

RulePicture IconBasePicture(uint16_t width, uint16_t height, uint32_t colour) {
  MarkCanvas c(width, height);
  const float w = width, h = height, r = std::min(w, h) * 0.22f, rim = std::max(1.5f, std::min(w, h) * 0.07f);
  c.Fill(Scaled(colour, 0.35f), RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r));
  c.Paint([&](float, float y) { return Scaled(colour, 1.2f - 0.5f * y / h); },
          RoundRect(rim, rim, w - rim, h - rim, r - rim * 0.5f));
  // The light along its upper edge.
  c.Fill(0xFFFFFF48u, RoundRect(rim + 1, rim + 1, w - rim - 1, h * 0.34f, r - rim * 0.5f));
  return c.Texels();
}

RulePicture DifficultyPicture(uint16_t width, uint16_t height, int level) {
  static constexpr uint32_t kLevel[5] = {0x50D050FFu, 0xA8D840FFu, 0xF0C040FFu, 0xF08030FFu, 0xF04040FFu};
  constexpr uint32_t kDark = 0x383C48FFu;
  const int lit = std::clamp(level, 0, 4) + 1;
  MarkCanvas c(width, height);
  const float w = width, h = height, pitch = w / 5.0f, r = std::min(pitch * 0.42f, h / 2 - 1.0f), cy = h / 2;
  for (int k = 0; k < 5; ++k) {
    const float px = pitch * (k + 0.5f);
    const uint32_t colour = k < lit ? kLevel[lit - 1] : kDark;
    c.Fill(Scaled(colour, 0.35f), Disc(px, cy, r));
    c.Paint([&](float x,
                float y) { return Scaled(colour, 1.3f - 0.7f * std::hypot(x - px + r / 3, y - cy + r / 3) / (2 * r)); },
            Disc(px, cy, r - std::max(1.0f, r * 0.18f)));
  }
  return c.Texels();
}

RulePicture HeartHeatMarkPicture(uint16_t width, uint16_t height, int kind) {
  MarkCanvas c(width, height);
  const float w = width, h = height, cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 1.0f;
  switch (kind) {
    case 0: {
      // A pink heart, and over it a blue arrow pointing down.
      constexpr uint32_t kHeart = 0xF05080FFu, kArrow = 0x4060F0FFu;
      const float r = R * 0.62f, hx = cx - R * 0.12f, hy = cy - R * 0.1f;
      const auto heart = [=](float g) {
        return [=](float x, float y) {
          return Disc(hx - r * 0.5f, hy - r * 0.2f, r * 0.55f + g)(x, y) ||
                 Disc(hx + r * 0.5f, hy - r * 0.2f, r * 0.55f + g)(x, y) ||
                 Triangle(hx - r * 1.02f - g, hy - r * 0.05f, hx + r * 1.02f + g, hy - r * 0.05f, hx,
                          hy + r + g * 1.4f)(x, y);
        };
      };
      c.Fill(Scaled(kHeart, 0.35f), heart(1.5f));
      c.Paint([&](float, float y) { return Scaled(kHeart, 1.2f - 0.5f * (y - (hy - r)) / (2 * r)); }, heart(0.0f));
      const float ax = cx + R * 0.5f, top = cy - R * 0.55f, tip = cy + R * 0.95f, head = cy + R * 0.35f;
      const auto arrow = [=](float g) {
        return [=](float x, float y) {
          return RoundRect(ax - R * 0.14f - g, top - g, ax + R * 0.14f + g, head + 0.5f, R * 0.05f)(x, y) ||
                 Triangle(ax - R * 0.42f - g, head - g * 0.5f, ax + R * 0.42f + g, head - g * 0.5f, ax, tip + g)(x, y);
        };
      };
      c.Fill(Scaled(kArrow, 0.3f), arrow(1.5f));
      c.Paint([&](float, float y) { return Scaled(kArrow, 1.35f - 0.6f * (y - top) / (tip - top)); }, arrow(0.0f));
      break;
    }
    case 1: {
      // A padlock: a shackle over a body with a keyhole, lit from the top.
      constexpr uint32_t kLock = 0x8040C0FFu;
      const float bx0 = cx - R * 0.72f, bx1 = cx + R * 0.72f, by0 = cy - R * 0.1f, by1 = cy + R * 0.9f;
      c.Fill(Scaled(kLock, 0.35f), Ring(cx, by0, R * 0.62f, R * 0.28f));
      c.Fill(0xC8C0D8FFu, [=](float x, float y) { return y <= by0 && Ring(cx, by0, R * 0.55f, R * 0.35f)(x, y); });
      c.Fill(Scaled(kLock, 0.35f), RoundRect(bx0 - 1.0f, by0 - 1.0f, bx1 + 1.0f, by1 + 1.0f, R * 0.2f));
      c.Paint([&](float, float y) { return Scaled(kLock, 1.5f - 0.7f * (y - by0) / (by1 - by0)); },
              RoundRect(bx0, by0, bx1, by1, R * 0.16f));
      c.Fill(0x201028FFu, [=](float x, float y) {
        return Disc(cx, cy + R * 0.3f, R * 0.14f)(x, y) ||
               Triangle(cx - R * 0.1f, cy + R * 0.32f, cx + R * 0.1f, cy + R * 0.32f, cx, cy + R * 0.68f)(x, y);
      });
      break;
    }
    default: {
      // A streak of light: its head a bright point at the right, its tail
      // thinning and fading to the left.
      constexpr uint32_t kLight = 0x60F0F0u;
      c.Paint(
          [&](float x, float y) {
            const float along = std::clamp(x / w, 0.0f, 1.0f), across = std::fabs(y - cy) / cy;
            const float a = along * along * std::max(0.0f, 1.0f - across * across);
            const uint32_t core = along > 0.8f && across < 0.4f ? 0xE0FFFF00u : kLight << 8;
            return core | uint32_t(std::lround(255.0f * a));
          },
          [](float, float) { return true; });
      break;
    }
  }
  return c.Texels();
}

RulePicture RankWindowPicture(uint16_t width, uint16_t height, uint32_t colour) {
  MarkCanvas c(width, height);
  const float w = width, h = height, edge = std::min(w, h) / 16.0f;
  c.Fill(Scaled(colour, 0.3f), RoundRect(0, 0, w, h, edge * 2));
  c.Fill(Scaled(colour, 1.6f), RoundRect(edge, edge, w - edge, h - edge, edge * 1.5f));
  const float x0 = edge * 2, y0 = edge * 2, x1 = w - edge * 2, y1 = h - edge * 2;
  // The face keeps its own colour from a quarter of the way down; above
  // that the light brightens it towards the top.
  c.Paint(
      [&](float, float y) {
        const float t = std::clamp((y - y0) / ((y1 - y0) / 4), 0.0f, 1.0f);
        return Scaled(colour, 1.0f + 0.3f * (1.0f - t));
      },
      RoundRect(x0, y0, x1, y1, edge));
  return c.Texels();
}

RulePicture SparkleBarPicture(uint16_t width, uint16_t height) {
  MarkCanvas c(width, height);
  const float w = width, h = height, cy = h / 2;
  c.Paint(
      [&](float x, float y) {
        const float along = 1.0f - std::fabs(x - w / 2) / (w / 2), across = std::fabs(y - cy) / cy;
        const float a = std::clamp(along * 1.6f, 0.0f, 1.0f) * std::max(0.0f, 1.0f - across);
        return 0xFFFFE000u | uint32_t(std::lround(200.0f * a * a));
      },
      [](float, float) { return true; });
  for (const float at : {0.22f, 0.5f, 0.78f}) {
    const float gx = w * at, r = cy * (at == 0.5f ? 1.0f : 0.75f);
    c.Fill(0xFFFFFFFFu, [=](float x, float y) {
      const float dx = std::fabs(x - gx), dy = std::fabs(y - cy);
      return dx / r + dy / (0.22f * r) <= 1.0f || dx / (0.22f * r) + dy / r <= 1.0f;
    });
  }
  return c.Texels();
}

RulePicture NamePlatePicture(uint16_t width, uint16_t height, uint32_t colour) {
  MarkCanvas c(width, height);
  const float w = width, h = height, r = h / 2;
  const uint32_t alpha = colour & 0xFFu;
  const auto tint = [alpha](uint32_t rgb, float k) { return (ShadedColour(rgb, k) & 0xFFFFFF00u) | alpha; };
  c.Paint([&](float, float y) { return tint(colour, 1.25f - 0.5f * y / h); }, RoundRect(0, 0, w, h, r));
  c.Fill(tint(colour, 3.0f), [=](float x, float y) { return y < h * 0.12f && RoundRect(0, 0, w, h, r)(x, y); });
  c.Fill(tint(colour, 0.5f), [=](float x, float y) { return y > h * 0.9f && RoundRect(0, 0, w, h, r)(x, y); });
  return c.Texels();
}

RulePicture StatusMarkPicture(uint16_t width, uint16_t height, int kind) {
  const bool aging = kind >= 7 && kind <= 9, gasoline = kind == 11;
  const uint32_t rim = aging ? 0xB070E0FFu : gasoline ? 0xF09030FFu : 0xE04040FFu;
  constexpr uint32_t kSign = 0xF4F0E8FFu;
  MarkCanvas c(width, height);
  const float w = width, h = height, cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 1.0f;
  const float line = std::max(1.2f, R * 0.12f);
  c.Fill(Scaled(rim, 0.45f), Disc(cx, cy, R));
  c.Fill(rim, Ring(cx, cy, R - 1.0f, R - 1.0f - line));
  c.Paint([&](float, float y) { return Scaled(0x303440FFu, 1.3f - 0.6f * (y - (cy - R)) / (2 * R)); },
          Disc(cx, cy, R - 1.0f - line));
  const float s = R * 0.5f;  // the sign's half size
  const auto heart = [=](float hx, float hy, float r) {
    return [=](float x, float y) {
      return Disc(hx - r * 0.5f, hy - r * 0.2f, r * 0.55f)(x, y) ||
             Disc(hx + r * 0.5f, hy - r * 0.2f, r * 0.55f)(x, y) ||
             Triangle(hx - r * 1.02f, hy - r * 0.05f, hx + r * 1.02f, hy - r * 0.05f, hx, hy + r * 1.0f)(x, y);
    };
  };
  switch (kind) {
    case 0:
    case 1:
    case 2:
      // One to three bars rising left to right.
      for (int k = 0; k <= kind; ++k) {
        const float bx = cx + (k - kind * 0.5f) * s * 0.62f, top = cy + s * 0.8f - s * (0.7f + 0.45f * k);
        c.Fill(kSign, RoundRect(bx - s * 0.22f, top, bx + s * 0.22f, cy + s * 0.8f, s * 0.08f));
      }
      break;
    case 3:
      c.Fill(kSign, [=](float x, float y) { return std::fabs(x - cx) / (s * 0.75f) + std::fabs(y - cy) / s <= 1.0f; });
      c.Fill(Scaled(rim, 0.6f), [=](float x, float y) {
        return std::fabs(x - cx) / (s * 0.35f) + std::fabs(y - cy - s * 0.1f) / (s * 0.45f) <= 1.0f;
      });
      break;
    case 4:
      c.Fill(kSign, [=](float x, float y) {
        const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
        return dx / s + dy / (0.35f * s) <= 1.0f || dx / (0.35f * s) + dy / s <= 1.0f;
      });
      break;
    case 5: c.Fill(kSign, heart(cx, cy - s * 0.1f, s * 0.8f)); break;
    case 6:
      for (int k = 0; k < 4; ++k) {
        const float a = 1.570796f * k;
        c.Fill(kSign, Stroke(cx, cy, cx + std::cos(a) * s, cy + std::sin(a) * s, line));
      }
      c.Fill(kSign, Disc(cx, cy, s * 0.4f));
      break;
    case 10:
      c.Fill(kSign, heart(cx, cy + s * 0.15f, s * 0.7f));
      c.Fill(kSign, RoundRect(cx - s, cy - s * 0.85f, cx + s, cy - s * 0.55f, s * 0.1f));
      break;
    case 7:
    case 8:
    case 9: {
      // An hourglass over one to three pips.
      const float top = cy - s, mid = cy - s * 0.1f, foot = cy + s * 0.8f;
      c.Fill(kSign, Triangle(cx - s * 0.6f, top, cx + s * 0.6f, top, cx, mid));
      c.Fill(kSign, Triangle(cx - s * 0.6f, foot, cx + s * 0.6f, foot, cx, mid));
      const int pips = kind - 6;
      for (int k = 0; k < pips; ++k)
        c.Fill(rim, Disc(cx + (k - (pips - 1) * 0.5f) * s * 0.55f, cy + s * 1.15f, s * 0.18f));
      break;
    }
    default: {
      // A drop.
      const float r = s * 0.62f, dy = cy + s * 0.3f;
      c.Fill(kSign, [=](float x, float y) {
        if (Disc(cx, dy, r)(x, y)) return true;
        const float t = (y - (cy - s)) / (dy - (cy - s));
        return t >= 0.0f && t <= 1.0f && std::fabs(x - cx) <= t * r;
      });
      break;
    }
  }
  // A seal strikes its sign through.
  if (!aging && !gasoline) {
    const float d = (R - 1.0f - line) * 0.72f;
    c.Fill(Scaled(rim, 0.35f), Stroke(cx - d, cy - d, cx + d, cy + d, line * 0.45f + 0.8f));
    c.Fill(rim, Stroke(cx - d, cy - d, cx + d, cy + d, line * 0.45f));
  }
  return c.Texels();
}

RulePicture RewardGlowPicture(uint16_t width, uint16_t height, uint32_t colour) {
  RulePicture out{width, height, std::vector<uint32_t>(size_t(width) * height)};
  const float cx = width / 2.0f, cy = height / 2.0f, r = std::min(width, height) / 2.0f;
  const float alpha = float(colour & 0xFFu);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::min(1.0f, std::hypot(dx, dy) / r);
      const float ray = std::pow(std::fabs(std::cos(4.0f * std::atan2(dy, dx))), 6.0f);
      const float k = (1.0f - d) * (1.0f - d) * (0.7f + 0.3f * ray);
      out.texels[size_t(y) * width + x] = (colour & 0xFFFFFF00u) | uint32_t(std::lround(alpha * k));
    }
  return out;
}

}  // namespace testsupport
