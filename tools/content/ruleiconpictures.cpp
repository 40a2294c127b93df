#include "ruleiconpictures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pictureshapes.h"
#include "wordpicturebuilder.h"

namespace testsupport {

namespace {

// The canvas, with words.
struct Canvas : PictureCanvas {
  using PictureCanvas::PictureCanvas;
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
  RulePicture Texels() const { return {uint16_t(w), uint16_t(h), Packed()}; }
};

uint32_t Shade(uint32_t colour, float k) { return ShadedColour(colour, k); }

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

// A star of `points` points reaching `reach` from (cx, cy), its inner
// corners at `inner` of the reach, the first point straight up: a point is
// inside when it lies inside the polygon of the corners.
auto StarShape(float cx, float cy, float reach, int points, float inner) {
  return [=](float x, float y) {
    bool in = false;
    const int n = points * 2;
    const auto corner = [&](int k, float* out) {
      const float a = -1.5708f + 3.14159265f / points * k, r = k % 2 == 0 ? reach : reach * inner;
      out[0] = cx + r * std::cos(a);
      out[1] = cy + r * std::sin(a);
    };
    for (int i = 0, j = n - 1; i < n; j = i++) {
      float a[2], b[2];
      corner(i, a);
      corner(j, b);
      if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
    }
    return in;
  };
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
  // Five points, the inner corners at 0.45 of the points' reach.
  c.Fill(Shade(colour, 0.35f), StarShape(cx, cy, outer, 5, 0.45f));
  // Lit from above: the colour itself across the middle, lighter towards
  // the top point and darker towards the lower two.
  c.Paint(
      [&](float, float y) {
        const float t = (y - cy) / outer, beyond = std::max(0.0f, std::fabs(t) - 0.35f);
        return Shade(colour, 1.0f - (t < 0 ? -0.4f : 0.4f) * beyond);
      },
      StarShape(cx, cy, outer - 2.0f, 5, 0.45f));
  return c.Texels();
}

RulePicture NewMarkPicture(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float w = width, h = height, r = h * 0.3f;
  c.Fill(Shade(colour, 0.4f), RoundRect(0, 0, w, h, r));
  c.Fill(colour, RoundRect(2, 2, w - 2, h - 2, r - 1.5f));
  c.Fill(0xFFFFFF50u, RoundRect(4, 3, w - 4, 3 + (h - 6) * 0.3f, r - 3));
  c.Label("NEW", 3, 2, width - 3, height - 2);
  return c.Texels();
}

RulePicture PadlockPicture(uint16_t width, uint16_t height) {
  Canvas c(width, height);
  const float w = width, h = height, body = h * 0.45f, hw = std::max(1.2f, w * 0.09f);
  const float cx = w / 2, ry = body, rx = w * 0.28f;
  // The shackle: a half ring standing on the body, its legs into it.
  const auto shackle = [&](float half) {
    return [=](float x, float y) {
      if (y > ry) return std::fabs(std::fabs(x - cx) - rx) <= half && y <= ry + h * 0.08f;
      const float d = std::hypot((x - cx) / rx, (y - ry) / (ry - h * 0.06f));
      return std::fabs(d - 1.0f) * rx <= half;
    };
  };
  c.Fill(0x303038FFu, shackle(hw + 1));
  c.Fill(0xB8BCC8FFu, shackle(hw));
  c.Fill(0x303038FFu, RoundRect(w * 0.08f, body, w * 0.92f, h - 1, 2.5f));
  c.Paint([&](float, float y) { return Shade(0xD8B848FFu, 1.2f - 0.5f * (y - body) / (h - body)); },
          RoundRect(w * 0.08f + 1.5f, body + 1.5f, w * 0.92f - 1.5f, h - 2.5f, 1.5f));
  const float ky = body + (h - body) * 0.42f;
  c.Fill(0x302010FFu, Disc(cx, ky, w * 0.1f));
  c.Fill(0x302010FFu, Stroke(cx, ky, cx, ky + (h - body) * 0.3f, w * 0.05f));
  return c.Texels();
}

RulePicture SlotKindPicture(uint16_t width, uint16_t height, int kind) {
  Canvas c(width, height);
  const float w = width, h = height, s = std::min(w, h), cx = w / 2, cy = h / 2;
  const uint32_t ground = kind == 0 ? 0x3A78C8FFu : kind == 1 ? 0xD09A28FFu : kind == 2 ? 0xC84848FFu : 0x48A058FFu;
  // A round plate of the kind's colour, lit from its top, a dark rim.
  c.Fill(Shade(ground, 0.35f), Disc(cx, cy, s / 2 - 0.5f));
  c.Paint([&](float, float y) { return Shade(ground, 1.3f - 0.6f * y / h); }, Disc(cx, cy, s / 2 - 2));
  const uint32_t ink = 0xFFFFFFFFu, dark = Shade(ground, 0.3f);
  const float stroke = s * 0.06f;
  if (kind == 0) {
    // A speech bubble with its tail at the bottom left and two lines of words.
    c.Fill(ink, RoundRect(s * 0.2f, s * 0.24f, s * 0.8f, s * 0.62f, s * 0.1f));
    c.Fill(ink, [&](float x, float y) {
      return y >= s * 0.6f && y <= s * 0.78f && x >= s * 0.3f && x <= s * 0.3f + (s * 0.78f - y) * 0.8f;
    });
    c.Fill(dark, Stroke(s * 0.3f, s * 0.36f, s * 0.7f, s * 0.36f, stroke * 0.7f));
    c.Fill(dark, Stroke(s * 0.3f, s * 0.5f, s * 0.6f, s * 0.5f, stroke * 0.7f));
  } else if (kind == 2) {
    // A burst of eight points with an exclamation mark.
    c.Fill(dark, StarShape(cx, cy, s * 0.4f, 8, 0.62f));
    c.Fill(0xFFE060FFu, StarShape(cx, cy, s * 0.36f, 8, 0.6f));
    c.Fill(dark, Stroke(cx, cy - s * 0.18f, cx, cy + s * 0.04f, stroke));
    c.Fill(dark, Disc(cx, cy + s * 0.15f, stroke * 1.1f));
  } else {
    // A figure: head, body and legs; a fist raised (kind 1) or both arms
    // held out (kind 3).
    c.Fill(ink, Disc(cx, s * 0.25f, s * 0.09f));
    c.Fill(ink, Stroke(cx, s * 0.36f, cx, s * 0.58f, stroke * 1.2f));
    c.Fill(ink, Stroke(cx, s * 0.58f, cx - s * 0.13f, s * 0.8f, stroke));
    c.Fill(ink, Stroke(cx, s * 0.58f, cx + s * 0.13f, s * 0.8f, stroke));
    if (kind == 1) {
      c.Fill(ink, Stroke(cx, s * 0.4f, cx + s * 0.2f, s * 0.3f, stroke));
      c.Fill(ink, Stroke(cx + s * 0.2f, s * 0.3f, cx + s * 0.2f, s * 0.13f, stroke));
      c.Fill(ink, Disc(cx + s * 0.2f, s * 0.12f, stroke * 1.5f));
      c.Fill(ink, Stroke(cx, s * 0.4f, cx - s * 0.16f, s * 0.52f, stroke));
    } else {
      c.Fill(ink, Stroke(cx, s * 0.4f, cx - s * 0.3f, s * 0.34f, stroke));
      c.Fill(ink, Stroke(cx, s * 0.4f, cx + s * 0.3f, s * 0.34f, stroke));
      c.Fill(ink, Stroke(cx - s * 0.3f, s * 0.34f, cx - s * 0.33f, s * 0.24f, stroke * 0.8f));
      c.Fill(ink, Stroke(cx + s * 0.3f, s * 0.34f, cx + s * 0.33f, s * 0.24f, stroke * 0.8f));
    }
  }
  return c.Texels();
}

RulePicture CoinPicture(uint16_t width, uint16_t height) {
  Canvas c(width, height);
  const float cx = width / 2.0f, cy = height / 2.0f, r = std::min(width, height) / 2.0f - 0.5f;
  const uint32_t gold = 0xF0C040FFu;
  c.Fill(Shade(gold, 0.45f), Disc(cx, cy, r));
  c.Paint(
      [&](float x, float y) {
        const float d = std::hypot(x - (cx - r / 3), y - (cy - r / 3)) / (2 * r);
        return Shade(gold, 1.3f - 0.7f * d);
      },
      Disc(cx, cy, r - 1.5f));
  c.Fill(Shade(gold, 0.6f), Ring(cx, cy, r * 0.72f, r * 0.72f - std::max(1.0f, r * 0.08f)));
  c.Fill(Shade(gold, 0.55f), StarShape(cx, cy, r * 0.45f, 5, 0.45f));
  c.Fill(0xFFFFFFA0u, Disc(cx - r * 0.45f, cy - r * 0.45f, r * 0.12f));
  return c.Texels();
}

RulePicture FangMarkPicture(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float w = width, h = height, cx = w / 2, r = std::min(w, h) * 0.32f, cy = h - r - 1.5f;
  // A drop: a disc with a point above it.
  const auto drop = [&](float grow) {
    return [=](float x, float y) {
      if (Disc(cx, cy, r + grow)(x, y)) return true;
      const float top = 1.0f - grow, t = (y - top) / (cy - top);
      return y >= top && y <= cy && std::fabs(x - cx) <= t * (r + grow) * 0.95f;
    };
  };
  c.Fill(Shade(colour, 0.35f), drop(1.0f));
  c.Paint([&](float, float y) { return Shade(colour, 1.35f - 0.6f * y / h); }, drop(-0.5f));
  // Two fangs below the drop's middle.
  for (float side : {-1.0f, 1.0f}) {
    const float fx = cx + side * r * 0.4f, top = cy - r * 0.05f, bottom = cy + r * 0.6f, half = r * 0.18f;
    c.Fill(0xFFFFFFFFu, [=](float x, float y) {
      return y >= top && y <= bottom && std::fabs(x - fx) <= half * (bottom - y) / (bottom - top);
    });
  }
  c.Fill(0xFFFFFF90u, Disc(cx - r * 0.45f, cy - r * 0.35f, r * 0.15f));
  return c.Texels();
}

RulePicture NumberPlatePicture(uint16_t width, uint16_t height, uint32_t colour, const std::string& label) {
  Canvas c(width, height);
  const float w = width, h = height, r = std::min(w, h) * 0.25f;
  c.Fill(Shade(colour, 0.3f), RoundRect(0, 0, w, h, r));
  c.Paint([&](float, float y) { return Shade(colour, 1.15f - 0.5f * y / h); }, RoundRect(2, 2, w - 2, h - 2, r - 1.5f));
  c.Fill(0xFFFFFF40u, RoundRect(4, 3, w - 4, 3 + (h - 6) * 0.3f, r - 3));
  c.Label(label, 3, 2, width - 3, height - 2);
  return c.Texels();
}

RulePicture PageMarkPicture(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float w = width, h = height, fold = std::min(w, h) * 0.3f, x0 = w * 0.18f, x1 = w * 0.82f;
  const auto sheet = [=](float grow) {
    return [=](float x, float y) {
      return x >= x0 - grow && x <= x1 + grow && y >= 1 - grow && y <= h - 1 + grow &&
             (x - (x1 - fold)) + (fold + 1 - y) <= fold + grow * 1.41f;
    };
  };
  c.Fill(Shade(colour, 0.3f), sheet(0.0f));
  c.Fill(colour, sheet(-1.5f));
  // The folded corner, its back a shade darker.
  c.Fill(Shade(colour, 0.7f), [=](float x, float y) {
    return x >= x1 - fold && y <= 1 + fold && (x - (x1 - fold)) + (fold + 1 - y) >= fold && x <= x1 - 1 && y >= 2;
  });
  for (float line : {0.72f, 0.84f})
    c.Fill(Shade(colour, 0.55f), Stroke(x0 + w * 0.1f, h * line, x1 - w * 0.1f, h * line, std::max(0.8f, h * 0.03f)));
  return c.Texels();
}

RulePicture MissionMarkPicture(uint16_t width, uint16_t height, uint32_t colour, bool done) {
  Canvas c(width, height);
  const float cx = width / 2.0f, cy = height / 2.0f, r = std::min(width, height) / 2.0f - 0.5f;
  c.Fill(Shade(colour, 0.3f), Disc(cx, cy, r));
  if (done) {
    c.Paint([&](float, float y) { return Shade(colour, 1.25f - 0.5f * y / height); }, Disc(cx, cy, r - 1.5f));
    const float half = r * 0.14f;
    c.Fill(0xFFFFFFFFu, Stroke(cx - r * 0.45f, cy, cx - r * 0.1f, cy + r * 0.38f, half));
    c.Fill(0xFFFFFFFFu, Stroke(cx - r * 0.1f, cy + r * 0.38f, cx + r * 0.5f, cy - r * 0.4f, half));
  } else {
    c.Fill(Shade(colour, 1.1f), Ring(cx, cy, r - 1.5f, r * 0.55f));
    c.Fill(Shade(colour, 0.55f), Disc(cx, cy, r * 0.55f));
  }
  return c.Texels();
}

RulePicture ArrowPicture(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float w = width, h = height, cy = h / 2;
  const auto arrow = [=](float grow) {
    return [=](float x, float y) {
      const float head = w * 0.45f, dy = std::fabs(y - cy);
      if (x >= head - grow && x <= w * 0.92f + grow)
        return dy <= (w * 0.92f - x) * (h * 0.42f) / (w * 0.92f - head) + grow;
      return x >= w * 0.1f - grow && x < head && dy <= h * 0.16f + grow;
    };
  };
  c.Fill(0x202430FFu, arrow(1.5f));
  c.Paint([&](float, float y) { return Shade(colour, 1.05f - 0.3f * y / h); }, arrow(0.0f));
  return c.Texels();
}

RulePicture TurnedPicture(const RulePicture& picture, int quarters) {
  RulePicture turned = picture;
  for (int q = ((quarters % 4) + 4) % 4; q > 0; --q) {
    const RulePicture from = turned;
    turned.width = from.height;
    turned.height = from.width;
    // Clockwise: the source's column x becomes row x, its row y the column
    // counted from the right.
    for (uint32_t y = 0; y < from.height; ++y)
      for (uint32_t x = 0; x < from.width; ++x)
        turned.texels[x * turned.width + (turned.width - 1 - y)] = from.texels[y * from.width + x];
  }
  return turned;
}

RulePicture DecisionCoverPicture(uint16_t width, uint16_t height, uint32_t colour) {
  Canvas c(width, height);
  const float w = width, h = height, rim = std::max(2.0f, std::min(w, h) * 0.06f);
  c.Fill((colour & 0xFFFFFF00u) | 0x70u, RoundRect(0, 0, w, h, rim));
  c.Fill(colour | 0xFFu, [&](float x, float y) {
    return RoundRect(0, 0, w, h, rim)(x, y) && !RoundRect(rim, rim, w - rim, h - rim, 1)(x, y);
  });
  const float s = std::min(w, h), half = s * 0.07f;
  for (const auto& [grow, ink] : {std::pair<float, uint32_t>{1.5f, Shade(colour, 0.3f)}, {0.0f, 0xFFFFFFFFu}}) {
    c.Fill(ink, Stroke(w * 0.28f, h * 0.52f, w * 0.44f, h * 0.68f, half + grow));
    c.Fill(ink, Stroke(w * 0.44f, h * 0.68f, w * 0.74f, h * 0.32f, half + grow));
  }
  return c.Texels();
}

}  // namespace testsupport
