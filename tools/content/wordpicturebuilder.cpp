#include "wordpicturebuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

// The implementation is compiled once, in truetypefontbuilder.cpp.
#undef STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "truetypefontbuilder.h"

namespace testsupport {

namespace {

constexpr int kMaxSide = 2048;

struct Rgba {
  float r, g, b, a;
};

Rgba FromWord(uint32_t c) {
  return {float(c >> 24) / 255.0f, float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
          float(c & 0xFF) / 255.0f};
}

// How a kind draws: the fill from the top of the letters to their foot, the
// outline's colour and width, the shadow's colour and offset (texels at a
// letter height of 32, scaled with the letters), and the share of the box's
// height the letters take.
struct WordStyle {
  uint32_t fillTop, fillBottom;
  uint32_t outline;
  float outlineWidth;
  uint32_t shadow;
  float shadowOffset;
  float heightShare;
};

const WordStyle& StyleOf(WordKind kind) {
  static const WordStyle kStyles[kWordKindCount] = {
      {0xFFFFFFFFu, 0xD8E0F0FFu, 0x0C1430FFu, 2.5f, 0x00000000u, 0.0f, 0.78f},  // entry
      {0xFFF4B0FFu, 0xE8A020FFu, 0x301800FFu, 3.0f, 0x000000A0u, 3.0f, 0.80f},  // title
      {0xFFFFFFFFu, 0xE0E4ECFFu, 0x000000FFu, 2.5f, 0x00000090u, 2.0f, 0.78f},  // plate
      {0xFFF870FFu, 0xF07818FFu, 0x400C04FFu, 4.0f, 0x000000B0u, 4.0f, 0.82f},  // call
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0x000000FFu, 2.0f, 0x00000000u, 0.0f, 0.80f},  // tag
      {0xE8E8ECFFu, 0xC8C8D0FFu, 0x00000000u, 0.0f, 0x000000C0u, 1.5f, 0.80f},  // caption
  };
  return kStyles[static_cast<int>(kind)];
}

struct LoadedFont {
  std::vector<uint8_t> bytes;
  stbtt_fontinfo info{};
};

// Fonts are read once per process; null when the file cannot be read.
const LoadedFont* FontAt(const char* file) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<LoadedFont>> fonts;
  std::lock_guard<std::mutex> hold(lock);
  auto it = fonts.find(file);
  if (it == fonts.end()) {
    auto loaded = std::make_unique<LoadedFont>();
    std::ifstream in(file, std::ios::binary);
    if (in) loaded->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (loaded->bytes.empty() ||
        stbtt_InitFont(&loaded->info, loaded->bytes.data(), stbtt_GetFontOffsetForIndex(loaded->bytes.data(), 0)) == 0)
      loaded.reset();
    it = fonts.emplace(file, std::move(loaded)).first;
  }
  return it->second.get();
}

// A font's characters at the letters' height: each font is scaled so that
// its ascent to descent spans the height, and the first font of the chain
// that has a character draws it (Droid Sans Fallback has no Latin letters,
// DejaVu Sans no kana or kanji).
struct FontChain {
  struct Face {
    const stbtt_fontinfo* info;
    float span;  // ascent - descent, font units
    int ascent, descent;
  };
  std::vector<Face> faces;
  struct Glyph {
    const Face* face = nullptr;
    int index = 0;
  };
  Glyph Find(uint32_t c) const {
    for (const Face& f : faces)
      if (const int index = stbtt_FindGlyphIndex(f.info, static_cast<int>(c)); index != 0) return {&f, index};
    // A space the first font lacks still advances.
    return {faces.empty() ? nullptr : &faces.front(), 0};
  }
};

// The chain of a font: the font itself, then the other one for the
// characters it lacks. Empty when the font's own file cannot be read.
FontChain ChainOf(WordFont font, std::string* error) {
  FontChain chain;
  const WordFont other = font == WordFont::kCjk ? WordFont::kLatin : WordFont::kCjk;
  for (WordFont f : {font, other}) {
    const LoadedFont* loaded = FontAt(WordFontFile(f));
    if (loaded == nullptr) {
      if (f == font) {
        if (error != nullptr) *error = std::string("cannot read the font ") + WordFontFile(f);
        return {};
      }
      continue;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&loaded->info, &ascent, &descent, &gap);
    chain.faces.push_back({&loaded->info, float(ascent - descent), ascent, descent});
  }
  return chain;
}

// The squared distance of every sample to the nearest zero of f (0 where an
// ink texel is, a large value elsewhere), along one row or column
// (Felzenszwalb and Huttenlocher's lower envelope of parabolas).
void DistanceAlong(const std::vector<float>& f, std::vector<float>* d) {
  const int n = static_cast<int>(f.size());
  std::vector<int> v(n);
  std::vector<float> z(n + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -1e20f;
  z[1] = 1e20f;
  for (int q = 1; q < n; ++q) {
    float s = ((f[q] + float(q) * q) - (f[v[k]] + float(v[k]) * v[k])) / (2.0f * q - 2.0f * v[k]);
    while (k > 0 && s <= z[k]) {
      --k;
      s = ((f[q] + float(q) * q) - (f[v[k]] + float(v[k]) * v[k])) / (2.0f * q - 2.0f * v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = 1e20f;
  }
  d->resize(n);
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    (*d)[q] = float(q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

// The distance of every texel to the nearest texel the letters cover at
// least half.
std::vector<float> DistanceToInk(const std::vector<float>& coverage, int w, int h) {
  std::vector<float> grid(coverage.size());
  for (size_t i = 0; i < coverage.size(); ++i) grid[i] = coverage[i] >= 0.5f ? 0.0f : 1e20f;
  std::vector<float> line, out;
  for (int x = 0; x < w; ++x) {
    line.resize(h);
    for (int y = 0; y < h; ++y) line[y] = grid[size_t(y) * w + x];
    DistanceAlong(line, &out);
    for (int y = 0; y < h; ++y) grid[size_t(y) * w + x] = out[y];
  }
  for (int y = 0; y < h; ++y) {
    line.assign(grid.begin() + size_t(y) * w, grid.begin() + size_t(y + 1) * w);
    DistanceAlong(line, &out);
    for (int x = 0; x < w; ++x) grid[size_t(y) * w + x] = std::sqrt(out[x]);
  }
  return grid;
}

std::vector<std::vector<uint32_t>> LinesOf(const std::string& words) {
  std::vector<std::vector<uint32_t>> lines(1);
  for (uint32_t c : CodesOf(words)) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c >= 0x20) {
      lines.back().push_back(c);
    }
  }
  return lines;
}

// The advance of a line at a letter height, kerning between characters of
// one font included.
float LineWidth(const FontChain& chain, const std::vector<uint32_t>& line, float letters) {
  float width = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const FontChain::Glyph g = chain.Find(line[i]);
    if (g.face == nullptr) continue;
    const float scale = letters / g.face->span;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(g.face->info, g.index, &advance, &lsb);
    width += advance * scale;
    if (i + 1 < line.size()) {
      const FontChain::Glyph next = chain.Find(line[i + 1]);
      if (next.face == g.face) width += stbtt_GetGlyphKernAdvance(g.face->info, g.index, next.index) * scale;
    }
  }
  return width;
}

// How far a line's first letter reaches left of its origin ("J"): the
// line starts that much further in.
float Overhang(const FontChain& chain, const std::vector<uint32_t>& line, float letters) {
  if (line.empty()) return 0;
  const FontChain::Glyph g = chain.Find(line.front());
  if (g.face == nullptr) return 0;
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(g.face->info, g.index, &advance, &lsb);
  return std::max(0.0f, -lsb * letters / g.face->span);
}

// The letters of one line into a w x h coverage map (the larger of what is
// there and the letter's), from x on the baseline.
void CoverLine(const FontChain& chain, const std::vector<uint32_t>& line, float letters, float x, float baseline, int w,
               int h, std::vector<float>* coverage) {
  std::vector<uint8_t> glyph;
  for (size_t i = 0; i < line.size(); ++i) {
    const FontChain::Glyph g = chain.Find(line[i]);
    if (g.face == nullptr) continue;
    const stbtt_fontinfo* font = g.face->info;
    const float scale = letters / g.face->span;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(font, g.index, &advance, &lsb);
    const float shiftX = x - std::floor(x), shiftY = baseline - std::floor(baseline);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(font, g.index, scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    if (g.index != 0 && gw > 0 && gh > 0) {
      glyph.assign(size_t(gw) * gh, 0);
      stbtt_MakeGlyphBitmapSubpixel(font, glyph.data(), gw, gh, gw, scale, scale, shiftX, shiftY, g.index);
      const int ox = static_cast<int>(std::floor(x)) + x0, oy = static_cast<int>(std::floor(baseline)) + y0;
      for (int gy = 0; gy < gh; ++gy) {
        const int ty = oy + gy;
        if (ty < 0 || ty >= h) continue;
        for (int gx = 0; gx < gw; ++gx) {
          const int tx = ox + gx;
          if (tx < 0 || tx >= w) continue;
          float& t = (*coverage)[size_t(ty) * w + tx];
          t = std::max(t, glyph[size_t(gy) * gw + gx] / 255.0f);
        }
      }
    }
    x += advance * scale;
    if (i + 1 < line.size()) {
      const FontChain::Glyph next = chain.Find(line[i + 1]);
      if (next.face == g.face) x += stbtt_GetGlyphKernAdvance(font, g.index, next.index) * scale;
    }
  }
}

}  // namespace

WordColours WordColoursOf(WordKind kind) {
  const WordStyle& style = StyleOf(kind);
  return {style.fillTop, style.fillBottom, style.outlineWidth > 0 ? style.outline : 0u};
}

const char* WordFontFile(WordFont font) { return font == WordFont::kCjk ? kDroidFallbackFile : kDejaVuSansBoldFile; }

bool PaintWordPicture(const WordPictureRequest& request, WordPicture* out, std::string* error) {
  const int w = std::clamp(static_cast<int>(std::ceil(request.width)), 1, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(request.height)), 1, kMaxSide);
  out->width = static_cast<uint16_t>(w);
  out->height = static_cast<uint16_t>(h);
  out->texels.assign(size_t(w) * h, 0);
  const std::vector<std::vector<uint32_t>> lines = LinesOf(request.words);
  bool anyInk = false;
  for (const auto& line : lines)
    for (uint32_t c : line) anyInk = anyInk || c != ' ';
  if (!anyInk) return true;
  const FontChain chain = ChainOf(request.font, error);
  if (chain.faces.empty()) return false;
  for (const auto& line : lines)
    for (uint32_t c : line)
      if (c != ' ' && chain.Find(c).index == 0) {
        if (error != nullptr)
          *error = "no font has the character U+" + std::to_string(c) + " of \"" + request.words + "\"";
        return false;
      }

  const WordStyle& style = StyleOf(request.kind);
  const float lineCount = float(lines.size());
  const float lineStep = 1.1f;  // lines apart by 1.1 letter heights
  // The letters' height (ascent to descent) from the box's height, then
  // shrunk to the width; the outline and the shadow grow with it. Each
  // font spans the letters' height from its own ascent to its descent, on
  // one baseline: a line reaches from the highest ascent to the lowest
  // descent of the chain's fonts.
  float above = 0, below = 0;
  for (const FontChain::Face& f : chain.faces) {
    above = std::max(above, f.ascent / f.span);
    below = std::max(below, -f.descent / f.span);
  }
  const float extent = std::max(1.0f, above + below);
  // The outline above and below and the shadow below grow with the letters
  // (their widths are given at a letter height of 32).
  const float edges = (2 * style.outlineWidth + style.shadowOffset) / 32.0f;
  float letters = h * style.heightShare / (extent + (lineCount - 1.0f) * lineStep + edges);
  const auto margin = [&](float height) { return (style.outlineWidth + style.shadowOffset) * height / 32.0f + 1.0f; };
  float widest = 0;
  for (const auto& line : lines) widest = std::max(widest, LineWidth(chain, line, letters));
  if (widest > 0 && widest + 2 * margin(letters) > w) {
    // The margin scales with the letters as well: solve for the height.
    const float perHeight = widest / letters + 2 * (style.outlineWidth + style.shadowOffset) / 32.0f;
    letters = std::max(1.0f, (w - 2.0f) / perHeight);
  }
  const float outlineWidth = style.outlineWidth * letters / 32.0f;
  const float shadowOffset = style.shadowOffset * letters / 32.0f;
  const float pad = margin(letters);
  const FontChain::Face& primary = chain.faces.front();

  // The coverage of the letters, and where each texel row lies between the
  // top of its line's letters (0) and their foot (1), for the fill.
  std::vector<float> coverage(size_t(w) * h, 0.0f);
  std::vector<float> rowShade(h, 0.0f);
  const float block = letters * (extent + (lineCount - 1.0f) * lineStep);
  // Centred as one block; the shadow's offset shifts the letters up-left by
  // half of it so that letters and shadow sit centred together.
  const float top = (h - block) / 2.0f - shadowOffset / 2.0f;
  for (size_t n = 0; n < lines.size(); ++n) {
    const auto& line = lines[n];
    const float lineTop = top + float(n) * letters * lineStep;
    const float baseline = lineTop + above * letters;
    const float inkTop = baseline - primary.ascent * letters / primary.span;
    for (int y = std::max(0, int(inkTop)); y < std::min(h, int(inkTop + letters) + 1); ++y)
      rowShade[y] = std::clamp((y + 0.5f - inkTop) / letters, 0.0f, 1.0f);
    const float lineWidth = LineWidth(chain, line, letters);
    const float x = request.align == WordAlign::kLeft    ? pad + Overhang(chain, line, letters)
                    : request.align == WordAlign::kRight ? w - pad - lineWidth - shadowOffset
                                                         : (w - lineWidth - shadowOffset) / 2.0f;
    CoverLine(chain, line, letters, x, baseline, w, h, &coverage);
  }

  // The outline: every texel within its width of the letters, soft at its
  // edge; the shadow: the outlined letters moved down and right.
  std::vector<float> outlined = coverage;
  if (outlineWidth > 0) {
    const std::vector<float> distance = DistanceToInk(coverage, w, h);
    for (size_t i = 0; i < outlined.size(); ++i)
      outlined[i] = std::max(coverage[i], std::clamp(outlineWidth + 0.5f - distance[i], 0.0f, 1.0f));
  }
  const int sx = static_cast<int>(std::lround(shadowOffset));
  const Rgba fillTop = FromWord(style.fillTop), fillBottom = FromWord(style.fillBottom);
  const Rgba outline = FromWord(style.outline), shadow = FromWord(style.shadow);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      // Bottom to top, premultiplied: shadow, outline, fill.
      float r = 0, g = 0, b = 0, a = 0;
      const auto over = [&](const Rgba& c, float alpha) {
        alpha *= c.a;
        r = c.r * alpha + r * (1 - alpha);
        g = c.g * alpha + g * (1 - alpha);
        b = c.b * alpha + b * (1 - alpha);
        a = alpha + a * (1 - alpha);
      };
      if (sx > 0 && x >= sx && y >= sx) over(shadow, outlined[size_t(y - sx) * w + (x - sx)]);
      if (outlineWidth > 0) over(outline, outlined[i]);
      const float t = rowShade[y];
      const Rgba fill{fillTop.r + (fillBottom.r - fillTop.r) * t, fillTop.g + (fillBottom.g - fillTop.g) * t,
                      fillTop.b + (fillBottom.b - fillTop.b) * t, 1.0f};
      over(fill, coverage[i]);
      if (a <= 0) continue;
      const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      out->texels[i] = byte(r / a) << 24 | byte(g / a) << 16 | byte(b / a) << 8 | byte(a);
    }
  return true;
}

bool PaintRunningText(const std::vector<std::string>& paragraphs, WordFont font, float letters, float lineStep,
                      uint32_t ink, int width, int height, WordPicture* out, std::string* error) {
  const int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
  out->width = static_cast<uint16_t>(w);
  out->height = static_cast<uint16_t>(h);
  out->texels.assign(size_t(w) * h, 0);
  const FontChain chain = ChainOf(font, error);
  if (chain.faces.empty()) return false;
  // Word breaks: a line takes words while they fit the width; a word wider
  // than the width stands alone on its line (and is clipped there).
  std::vector<std::vector<uint32_t>> lines;
  for (const std::string& paragraph : paragraphs) {
    std::vector<uint32_t> line, word;
    const auto place = [&] {
      if (word.empty()) return;
      std::vector<uint32_t> longer = line;
      if (!longer.empty()) longer.push_back(' ');
      longer.insert(longer.end(), word.begin(), word.end());
      if (!line.empty() && LineWidth(chain, longer, letters) > w) {
        lines.push_back(line);
        line = word;
      } else {
        line = std::move(longer);
      }
      word.clear();
    };
    for (uint32_t c : CodesOf(paragraph)) {
      if (c == ' ' || c == '\n')
        place();
      else if (c >= 0x20)
        word.push_back(c);
    }
    place();
    lines.push_back(line);
  }
  float above = 0;
  for (const FontChain::Face& f : chain.faces) above = std::max(above, f.ascent / f.span);
  std::vector<float> coverage(size_t(w) * h, 0.0f);
  for (size_t n = 0; n < lines.size(); ++n) {
    const float baseline = float(n) * lineStep + above * letters;
    if (baseline + letters * 0.3f > h) break;
    CoverLine(chain, lines[n], letters, Overhang(chain, lines[n], letters), baseline, w, h, &coverage);
  }
  for (size_t i = 0; i < coverage.size(); ++i) {
    const uint32_t alpha = static_cast<uint32_t>(std::lround(std::clamp(coverage[i], 0.0f, 1.0f) * (ink & 0xFF)));
    if (alpha > 0) out->texels[i] = (ink & 0xFFFFFF00u) | alpha;
  }
  return true;
}

void PutWordPicture(const WordPicture& letters, int left, int top, int width, std::vector<uint32_t>* texels) {
  if (width <= 0) return;
  const int height = static_cast<int>(texels->size() / size_t(width));
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x) {
      if (left + x < 0 || left + x >= width || top + y < 0 || top + y >= height) continue;
      const uint32_t l = letters.texels[size_t(y) * letters.width + x];
      uint32_t& t = (*texels)[size_t(top + y) * width + left + x];
      const uint32_t a = l & 0xFF;
      uint32_t mixed = a + (t & 0xFF) * (255 - a) / 255;
      for (int shift = 8; shift < 32; shift += 8) {
        const uint32_t over = (l >> shift) & 0xFF, under = (t >> shift) & 0xFF;
        mixed |= ((over * a + under * (255 - a) + 127) / 255) << shift;
      }
      t = mixed;
    }
}

std::array<int, 4> WordInkBox(const WordPicture& p) {
  std::array<int, 4> crop = {p.width, p.height, 0, 0};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if ((p.texels[size_t(y) * p.width + x] & 0xFF) != 0) {
        crop[0] = std::min(crop[0], x), crop[1] = std::min(crop[1], y);
        crop[2] = std::max(crop[2], x + 1), crop[3] = std::max(crop[3], y + 1);
      }
  if (crop[2] <= crop[0] || crop[3] <= crop[1]) crop = {0, 0, 1, 1};
  return crop;
}

}  // namespace testsupport
