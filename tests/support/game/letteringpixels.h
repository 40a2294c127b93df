#pragma once
// What a lettering part shows in a rectangle of a frame: the generated UI
// files draw it as a picture of its words (tools/content/wordpicturebuilder.h),
// so the rectangle holds texels of the letters' fill (on the way from their
// kind's colour at the top to the one at the foot), of their outline, and
// of neither: the background between and around the letters. A flat bar
// of one colour has no such mix.
//
//   const LetteringPixels p = CountLettering([&](int x, int y) { return Rgb(frame, x, y); },
//                                            x0, y0, x1, y1, testsupport::WordKind::kTitle);
//   EXPECT_TRUE(p.ShowsWords()) << p;

#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "wordpicturebuilder.h"

namespace testsupport {

struct LetteringPixels {
  int fill = 0, outline = 0, other = 0;
  int All() const { return fill + outline + other; }
  // Letters, and room around them: at least five texels and one in a
  // hundred of fill (small lettering on a half-size frame is a few strokes),
  // and at most three in four (a bar of the fill's colour is all fill). The
  // outline is counted for the message: over a dark background it cannot
  // be told from it.
  bool ShowsWords() const { return fill >= 5 && fill * 100 >= All() && fill * 4 <= All() * 3; }
};

inline std::ostream& operator<<(std::ostream& out, const LetteringPixels& p) {
  return out << "fill " << p.fill << ", outline " << p.outline << ", other " << p.other << " of " << p.All();
}

// Whether an 8-bit RGB texel lies within the tolerance (the sum of the
// three channels' differences) of the straight way from colour a to b
// (0xRRGGBBAA).
inline bool NearGradient(const std::array<int, 3>& p, uint32_t a, uint32_t b, int tolerance) {
  const int ca[3] = {int(a >> 24), int((a >> 16) & 0xFF), int((a >> 8) & 0xFF)};
  const int cb[3] = {int(b >> 24), int((b >> 16) & 0xFF), int((b >> 8) & 0xFF)};
  int best = 1 << 30;
  for (int step = 0; step <= 16; ++step) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(p[c] - (ca[c] + (cb[c] - ca[c]) * step / 16));
    best = d < best ? d : best;
  }
  return best <= tolerance;
}

// The texels of the rectangle [x0, x1) x [y0, y1), every step-th one, read
// through at(x, y) as {r, g, b}.
template <class At>
LetteringPixels CountLettering(At at, int x0, int y0, int x1, int y1, WordKind kind, int step = 1) {
  const WordColours colours = WordColoursOf(kind);
  LetteringPixels p;
  for (int y = y0; y < y1; y += step)
    for (int x = x0; x < x1; x += step) {
      const std::array<int, 3> rgb = at(x, y);
      if (NearGradient(rgb, colours.fillTop, colours.fillBottom, 48)) {
        ++p.fill;
      } else if ((colours.outline & 0xFF) != 0 && NearGradient(rgb, colours.outline, colours.outline, 48)) {
        ++p.outline;
      } else {
        ++p.other;
      }
    }
  return p;
}

}  // namespace testsupport
