#include "icontablebuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <stb/stb_easy_font.h>

#include "uifilebuilder.h"
#include "pictureshapes.h"
#include "wordpicturebuilder.h"

namespace testsupport {

namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v >> 24);
  out[at + 1] = uint8_t(v >> 16);
  out[at + 2] = uint8_t(v >> 8);
  out[at + 3] = uint8_t(v);
}
void PutF32(std::vector<uint8_t>& out, size_t at, float f) {
  uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  PutU32(out, at, v);
}

// A picture of width x height texels 0xRRGGBBAA, rows top first.
struct Picture {
  int width, height;
  std::vector<uint32_t> texels;
  Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), texels(size_t(w) * h, fill) {}
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) texels[size_t(y) * width + x] = c;
  }
};

// `text` in stb_easy_font's strokes, `scale` texels a unit, top left at (x, y).
void DrawText(Picture& p, const char* text, int x, int y, int scale, uint32_t colour) {
  static char buffer[64 * 512];
  const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text), nullptr, buffer, sizeof buffer);
  for (int q = 0; q < quads; ++q) {
    const float* v0 = reinterpret_cast<const float*>(buffer + q * 64);
    const float* v2 = reinterpret_cast<const float*>(buffer + q * 64 + 32);
    const int x0 = int(std::min(v0[0], v2[0]) * scale), x1 = int(std::max(v0[0], v2[0]) * scale);
    const int y0 = int(std::min(v0[1], v2[1]) * scale), y1 = int(std::max(v0[1], v2[1]) * scale);
    for (int ty = y0; ty < y1; ++ty)
      for (int tx = x0; tx < x1; ++tx) p.Set(x + tx, y + ty, colour);
  }
}

int TextWidth(const char* text) { return stb_easy_font_width(const_cast<char*>(text)); }

// The icons are drawn in square cells of kCell texels; the records' scale
// of one half makes a cell as tall as a line of letters.
constexpr int kCell = 48;
constexpr float kIconScale = 0.5f;
constexpr float kUnit = kCell / 24.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kInk = 0x202020FFu;

// Directions clockwise from right, y down: r, rd, d, ld, l, lu, u, ru.
const char* const kDirections[8] = {"r", "rd", "d", "ld", "l", "lu", "u", "ru"};

// A white arrow pointing in direction d (0-7) in the cell at (x, y).
void DrawArrow(Picture& p, int x, int y, int d) {
  const float angle = d * 3.14159265f / 4.0f;
  const float cx = x + kCell / 2.0f, cy = y + kCell / 2.0f;
  for (int ty = 0; ty < kCell; ++ty)
    for (int tx = 0; tx < kCell; ++tx) {
      const float dx = x + tx + 0.5f - cx, dy = y + ty + 0.5f - cy;
      const float u = dx * std::cos(angle) + dy * std::sin(angle);
      const float v = -dx * std::sin(angle) + dy * std::cos(angle);
      const bool shaft = u >= -9.0f * kUnit && u <= 1.0f * kUnit && std::fabs(v) <= 2.5f * kUnit;
      const bool head = u >= 1.0f * kUnit && u <= 10.0f * kUnit && std::fabs(v) <= (10.0f * kUnit - u) * 0.9f;
      if (shaft || head) p.Set(x + tx, y + ty, kWhite);
    }
}

// A round white button with a dark letter (none: a ring inside).
void DrawButton(Picture& p, int x, int y, const char* letter) {
  const float c = kCell / 2.0f;
  for (int ty = 0; ty < kCell; ++ty)
    for (int tx = 0; tx < kCell; ++tx) {
      const float r = std::hypot(tx + 0.5f - c, ty + 0.5f - c);
      if (r <= 11.0f * kUnit)
        p.Set(x + tx, y + ty, letter == nullptr && r > 6.0f * kUnit && r < 8.0f * kUnit ? kInk : kWhite);
    }
  const int letterScale = int(2 * kUnit);
  if (letter != nullptr)
    DrawText(p, letter, x + (kCell - letterScale * TextWidth(letter)) / 2 + int(kUnit), y + int(5 * kUnit), letterScale,
             kInk);
}

struct Merged {
  const char* name;
  int directions[5];
  int count;
};
// The merged arrow sequences, as their sequences of single arrows.
constexpr Merged kMerged[] = {
    {"arr_r_d_l", {0, 1, 2, 3, 4}, 5}, {"arr_l_d_r", {4, 3, 2, 1, 0}, 5}, {"arr_d_r", {2, 1, 0}, 3},
    {"arr_d_l", {2, 3, 4}, 3},         {"arr_r_d_rd", {0, 2, 1}, 3},      {"arr_l_d_ld", {4, 2, 3}, 3},
};
const char* const kActionLetters[] = {"L", "M", "H", "S", "R", "P", "G", "B", "C", "T"};
// The button tags of the key icons (their records give the icon's width).
const char* const kButtonTags[] = {
    "btn_rr",     "btn_rd",     "btn_ru",     "btn_rl",     "btn_l1",     "btn_l2",        "btn_r1",
    "btn_r2",     "btn_start",  "btn_select", "btn_cud",    "btn_clr",    "btn_ok",        "btn_cancel",
    "btn_cu",     "btn_cd",     "btn_cl",     "btn_cr",     "btn_rr_btl", "btn_rd_btl",    "btn_ru_btl",
    "btn_rl_btl", "btn_l1_btl", "btn_l2_btl", "btn_r1_btl", "btn_r2_btl", "btn_start_btl", "btn_select_btl",
};

constexpr int kAtlasWidth = 8 * kCell;
constexpr int kMergedRow = 1;
constexpr int kLetterRow = kMergedRow + int(sizeof kMerged / sizeof kMerged[0]);
constexpr int kPlainButtonRow = kLetterRow + 1;
constexpr int kAtlasHeight = (kPlainButtonRow + 1) * kCell;

Picture GameIconAtlas() {
  Picture p(kAtlasWidth, kAtlasHeight);
  for (int d = 0; d < 8; ++d) DrawArrow(p, d * kCell, 0, d);
  for (size_t m = 0; m < sizeof kMerged / sizeof kMerged[0]; ++m)
    for (int i = 0; i < kMerged[m].count; ++i)
      DrawArrow(p, i * kCell, int(kMergedRow + m) * kCell, kMerged[m].directions[i]);
  for (size_t i = 0; i < sizeof kActionLetters / sizeof kActionLetters[0]; ++i)
    DrawButton(p, int(i) * kCell, kLetterRow * kCell, kActionLetters[i]);
  DrawButton(p, 0, kPlainButtonRow * kCell, nullptr);
  return p;
}

}  // namespace

std::vector<uint8_t> BuildIconTablePayload(const std::vector<IconTableRecord>& records) {
  constexpr size_t kHeader = 12, kRecord = 44;
  std::vector<uint8_t> out(kHeader + records.size() * kRecord, 0);
  PutU32(out, 4, uint32_t(records.size()));
  PutU32(out, 8, 4);  // the records start right after the header
  std::map<std::string, size_t> strings;
  auto stringAt = [&](const std::string& s) {
    const auto it = strings.find(s);
    if (it != strings.end()) return it->second;
    const size_t at = out.size();
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    strings[s] = at;
    return at;
  };
  for (size_t i = 0; i < records.size(); ++i) {
    const IconTableRecord& r = records[i];
    const size_t at = kHeader + i * kRecord;
    PutU32(out, at, uint32_t(stringAt(r.name) - at));
    PutU32(out, at + 4, r.path.empty() ? 0 : uint32_t(stringAt(r.path) - (at + 4)));
    PutU32(out, at + 8, r.chunk.empty() ? 0 : uint32_t(stringAt(r.chunk) - (at + 8)));
    PutU32(out, at + 12, uint32_t(r.left));
    PutU32(out, at + 16, uint32_t(r.top));
    PutU32(out, at + 20, uint32_t(r.width));
    PutU32(out, at + 24, uint32_t(r.height));
    PutF32(out, at + 28, r.scale);
    PutF32(out, at + 32, r.verticalOffset);
    PutU32(out, at + 36, r.tint);
    PutU32(out, at + 40, r.effectPasses);
  }
  return out;
}

namespace {

// ---- The key caps ----
//
// A cap is drawn on a square canvas of kCapCanvas texels, stored as it
// stands: the text markup and the key-help bar's icon draw it square.

constexpr int kCapCanvas = kKeyCapWidth;
static_assert(kKeyCapHeight == kCapCanvas, "a cap is drawn square");

// The cap's canvas, with words.
struct Canvas : PictureCanvas {
  Canvas() : PictureCanvas(kCapCanvas, kCapCanvas) {}
  // A word picture's texels over the canvas with its top left at (x, y),
  // their colours times `ink` (white keeps them).
  void Put(const WordPicture& p, int x0, int y0, uint32_t ink = 0xFFFFFFFFu) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const uint32_t t = p.texels[size_t(y) * p.width + x];
        uint32_t colour = 0xFF;
        for (int shift = 8; shift < 32; shift += 8)
          colour |= (((t >> shift) & 0xFF) * ((ink >> shift) & 0xFF) / 255) << shift;
        Blend(x0 + x, y0 + y, colour, float(t & 0xFF) / 255.0f);
      }
  }
  // The canvas as 0xRRGGBBAA texels.
  std::vector<uint32_t> Texels() const { return Packed(); }
};

// A triangle's outline of half width `w` through its three corners.
auto TriangleOutline(float cx, float cy, float r, float w) {
  const float ax = cx, ay = cy - r, bx = cx - r * 0.866f, by = cy + r * 0.5f, qx = cx + r * 0.866f, qy = by;
  return [=](float x, float y) {
    return Stroke(ax, ay, bx, by, w)(x, y) || Stroke(bx, by, qx, qy, w)(x, y) || Stroke(qx, qy, ax, ay, w)(x, y);
  };
}
// A filled triangle pointing from its base's centre (cx, cy) in direction
// (dx, dy), its length `len` and base half width `half`.
auto Arrowhead(float cx, float cy, float dx, float dy, float len, float half) {
  return [=](float x, float y) {
    const float u = (x - cx) * dx + (y - cy) * dy, v = -(x - cx) * dy + (y - cy) * dx;
    return u >= 0.0f && u <= len && std::fabs(v) <= half * (1.0f - u / len);
  };
}

constexpr uint32_t kCapEdge = 0x14161CFFu, kCapFace = 0x3C4250FFu, kCapRim = 0x8C95A8FFu;
constexpr uint32_t kCapShadow = 0x24272FFFu, kCapLit = 0xF4F4F4FFu, kCapDim = 0x6A7080FFu;

// The label in the caps' letters (white, or `ink`, with a black outline)
// centred in the box (x0, y0) to (x1, y1) of the canvas, as large as the
// box lets it be. A cap is drawn some 34 units square on the key-help bar
// (17 pixels on a 640 x 360 screen), so its label fills the face and holds
// three characters at most.
void Label(Canvas& c, const std::string& words, int x0, int y0, int x1, int y1, uint32_t ink = 0xFFFFFFFFu) {
  if (words.empty()) return;
  WordPicture p;
  std::string error;
  if (PaintWordPicture({words, WordKind::kTag, WordFont::kLatin, WordAlign::kCentre, float(x1 - x0), float(y1 - y0)},
                       &p, &error))
    c.Put(p, x0, y0, ink);
}

// A keyboard key: a dark cap with a lighter rim standing on its edge, the
// key's name on its face; a key of the number pad has a blue face.
constexpr uint32_t kCapPadFace = 0x2C4A66FFu;
void KeyboardKey(Canvas& c, const std::string& name, bool numberPad = false) {
  const float n = kCapCanvas;
  c.Fill(kCapEdge, RoundRect(1, 4, n - 1, n - 1, 9));
  c.Fill(kCapRim, RoundRect(2, 2, n - 2, n - 6, 8));
  c.Fill(numberPad ? kCapPadFace : kCapFace, RoundRect(4, 4, n - 4, n - 8, 6));
  Label(c, name, 4, 3, kCapCanvas - 4, kCapCanvas - 6);
}

// A round face button: a dark disc in a ring of its colour, its letter in
// that colour, bright enough to stand out from the dark.
void FaceButton(Canvas& c, uint32_t colour, const std::string& letter) {
  const float m = kCapCanvas / 2.0f;
  c.Fill(kCapEdge, Disc(m, m + 1.5f, m - 1));
  c.Fill(colour, Disc(m, m, m - 2));
  c.Fill(0x1C1F26FFu, Disc(m, m, m - 6));
  Label(c, letter, 7, 6, kCapCanvas - 7, kCapCanvas - 6, colour);
}

// A shoulder button or trigger: a wide rounded plate with its name.
void Shoulder(Canvas& c, const std::string& name, bool trigger) {
  const float n = kCapCanvas;
  const float top = trigger ? 4.0f : 9.0f;
  c.Fill(kCapEdge, RoundRect(1, top, n - 1, n - 5, trigger ? 16.0f : 9.0f));
  c.Fill(kCapFace, RoundRect(3, top + 2, n - 3, n - 7, trigger ? 14.0f : 7.0f));
  Label(c, name, 4, int(top) + 2, kCapCanvas - 4, kCapCanvas - 7);
}

// A stick: a ring round its cap, its name in the middle, or an arrow up or
// down for a push of the stick (direction -1 or 1).
void Stick(Canvas& c, const std::string& name, int direction) {
  const float m = kCapCanvas / 2.0f;
  c.Fill(kCapEdge, Disc(m, m, m - 1));
  c.Fill(kCapRim, Ring(m, m, m - 3, m - 6));
  c.Fill(kCapFace, Disc(m, m, m - 6));
  if (direction == 0) {
    Label(c, name, 8, 10, kCapCanvas - 8, kCapCanvas - 10);
    return;
  }
  c.Fill(kCapLit, Arrowhead(m, m + direction * 2.0f, 0, float(-direction), 16, 12));
  c.Fill(kCapLit, Stroke(m, m + direction * 2.0f, m, m + direction * 14.0f, 4));
}

// The direction pad with the arms of `lit` (bits 1 left, 2 up, 4 right, 8
// down) lit.
void DirectionPad(Canvas& c, int lit) {
  const float m = kCapCanvas / 2.0f, arm = 11.0f, reach = m - 3;
  const auto cross = [=](float grow) {
    return [=](float x, float y) {
      return (std::fabs(x - m) <= arm + grow && std::fabs(y - m) <= reach + grow) ||
             (std::fabs(y - m) <= arm + grow && std::fabs(x - m) <= reach + grow);
    };
  };
  c.Fill(kCapEdge, cross(2));
  c.Fill(kCapFace, cross(0));
  const float dirs[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  for (int d = 0; d < 4; ++d) {
    const bool on = (lit & (1 << d)) != 0;
    const float ex = m + dirs[d][0] * (reach - 4), ey = m + dirs[d][1] * (reach - 4);
    c.Fill(on ? kCapLit : kCapDim,
           Arrowhead(ex - dirs[d][0] * 14, ey - dirs[d][1] * 14, dirs[d][0], dirs[d][1], 14, on ? 9.0f : 6.0f));
  }
}

// A small plate with a word (start, select and the like).
void Pill(Canvas& c, const std::string& name) {
  const float n = kCapCanvas;
  c.Fill(kCapEdge, RoundRect(1, 8, n - 1, n - 6, 18));
  c.Fill(kCapRim, RoundRect(2, 9, n - 2, n - 8, 17));
  c.Fill(kCapFace, RoundRect(5, 12, n - 5, n - 11, 14));
  Label(c, name, 8, 12, kCapCanvas - 8, kCapCanvas - 11);
}

// A small plate with a mark drawn in the lit colour.
template <class Inside>
void PillMark(Canvas& c, Inside mark) {
  Pill(c, "");
  c.Fill(kCapLit, mark);
}
// A triangle pointing right (1) or left (-1): start's and back's mark.
auto PlayMark(float direction) {
  const float m = kCapCanvas / 2.0f;
  return Arrowhead(m - direction * 9.0f, m, direction, 0, 19, 11);
}
// Three lines (the menu button).
auto MenuMark() {
  const float m = kCapCanvas / 2.0f;
  return [=](float x, float y) {
    if (std::fabs(x - m) > 13) return false;
    for (const float line : {-8.0f, 0.0f, 8.0f})
      if (std::fabs(y - (m + line)) <= 2.2f) return true;
    return false;
  };
}
// Two overlapping windows (the view button).
auto ViewMark() {
  const float m = kCapCanvas / 2.0f;
  return [=](float x, float y) {
    const auto frame = [&](float x0, float y0) {
      const bool inside = x >= x0 && x <= x0 + 18 && y >= y0 && y <= y0 + 14;
      const bool hollow = x > x0 + 3 && x < x0 + 15 && y > y0 + 3 && y < y0 + 11;
      return inside && !hollow;
    };
    return frame(m - 14, m - 10) || frame(m - 4, m - 4);
  };
}
// An arrow rising out of a tray (the share button).
auto ShareMark() {
  const float m = kCapCanvas / 2.0f;
  return [=](float x, float y) {
    const bool tray = (y >= m + 6 && y <= m + 9 && std::fabs(x - m) <= 12) ||
                      (std::fabs(std::fabs(x - m) - 10.5f) <= 1.5f && y >= m - 2 && y <= m + 9);
    return tray || Arrowhead(m, m - 4, 0, -1, 10, 8)(x, y) || Stroke(m, m - 4, m, m + 4, 2.5f)(x, y);
  };
}

// The four face buttons of a pad without names: a diamond of dots, the one
// at the button's place (0 right, 1 bottom, 2 top, 3 left) lit.
void FacePlace(Canvas& c, int place) {
  const float m = kCapCanvas / 2.0f, d = 17.0f;
  const float at[4][2] = {{m + d, m}, {m, m + d}, {m, m - d}, {m - d, m}};
  c.Fill(kCapEdge, Disc(m, m, m - 1));
  for (int k = 0; k < 4; ++k) {
    c.Fill(k == place ? kCapEdge : kCapShadow, Disc(at[k][0], at[k][1], k == place ? 13.0f : 8.0f));
    c.Fill(k == place ? kCapLit : kCapDim, Disc(at[k][0], at[k][1], k == place ? 11.0f : 6.0f));
  }
}

// The PlayStation-style symbols of the face buttons (0 circle, 1 cross,
// 2 triangle, 3 square) on a dark button.
void SymbolButton(Canvas& c, int place) {
  const float m = kCapCanvas / 2.0f;
  c.Fill(kCapEdge, Disc(m, m + 2, m - 2));
  c.Fill(0x262A32FFu, Disc(m, m, m - 5));
  switch (place) {
    case 0: c.Fill(0xF0646EFFu, Ring(m, m, 15, 9)); break;
    case 1:
      c.Fill(0x7CA8F0FFu, Stroke(m - 12, m - 12, m + 12, m + 12, 3.5f));
      c.Fill(0x7CA8F0FFu, Stroke(m - 12, m + 12, m + 12, m - 12, 3.5f));
      break;
    case 2: c.Fill(0x48D0A8FFu, TriangleOutline(m, m + 3, 17, 3.2f)); break;
    default:
      c.Fill(0xF08CD0FFu, [=](float x, float y) {
        const float ax = std::fabs(x - m), ay = std::fabs(y - m);
        return std::max(ax, ay) <= 13.0f && std::max(ax, ay) >= 7.0f;
      });
      break;
  }
}

// The names of the keyboard icons by number (empty: no key).
std::string KeyboardName(int n) {
  static const std::map<int, std::string> names = [] {
    std::map<int, std::string> m = {
        {1, "Esc"},
        {12, "\u2423"},
        {13, "\u21B5"},
        {26, "\u21E5"},
        {27, "Ctrl"},
        {28, "Ctrl"},
        {29, "Alt"},
        {30, "Alt"},
        {31, "漢字"},
        {35, "\u21EA"},
        {36, "\u21E7"},
        {37, "\u21E7"},
        {38, "Win"},
        {39, "無変換"},
        {40, "\u2630"},
        {41, "かな"},
        {42, "変換"},
        {43, "Prt"},
        {44, "Scr"},
        {45, "Brk"},
        {46, "\u232B"},
        {47, "Ins"},
        {48, "\u21F1"},
        {49, "Pg\u2191"},
        {50, "Del"},
        {51, "\u21F2"},
        {52, "Pg\u2193"},
        {53, "\u2191"},
        {54, "\u2190"},
        {55, "\u2192"},
        {56, "\u2193"},
        {57, "Num"},
        {68, "/"},
        {69, "*"},
        {70, "-"},
        {71, "+"},
        {72, "."},
        {74, ","},
        {75, "?"},
        {102, "-"},
        {103, "^"},
        {104, "\u00A5"},
        {105, "@"},
        {106, "["},
        {107, ";"},
        {108, ":"},
        {109, "]"},
        {110, ","},
        {111, "."},
        {112, "/"},
        {113, "\\"},
        {114, "="},
        {115, "'"},
        {116, "#"},
        {117, "`"},
        {118, ")"},
        {119, "$"},
        {120, "\u00F9"},
        {121, "*"},
        {122, "!"},
        {123, "\u00DF"},
        {124, "\u00B4"},
        {125, "\u00FC"},
        {126, "+"},
        {127, "\u00F6"},
        {128, "\u00E4"},
        {129, "\u00EC"},
        {130, "\u00E8"},
        {131, "\u00F2"},
        {132, "\u00E0"},
        {133, "\u00A1"},
        {134, "\u00F1"},
        {135, "\u00E7"},
        {136, "\u2190\u2192"},
        {137, "\u2191\u2193"},
        {142, "LMB"},
        {143, "RMB"},
        {144, "MMB"},
    };
    for (int d = 0; d < 10; ++d) {
      m[2 + d] = std::to_string(d);
      m[58 + d] = std::to_string(d);
    }
    for (int f = 0; f < 12; ++f) m[14 + f] = std::string("F").append(std::to_string(f + 1));
    for (int l = 0; l < 26; ++l) m[76 + l] = std::string(1, char('A' + l));
    return m;
  }();
  const auto it = names.find(n);
  return it != names.end() ? it->second : std::string();
}

// A pad's icon block: the pad family and the place in the block.
enum class PadFamily { kXbox360, kXboxOne, kPlayStation, kNintendo, kOther };

void PadIcon(Canvas& c, PadFamily family, int offset) {
  const bool xbox = family == PadFamily::kXbox360 || family == PadFamily::kXboxOne;
  switch (offset) {
    case 0:
    case 1:
    case 2:
    case 3: {
      // Right, bottom, top, left.
      if (family == PadFamily::kPlayStation) return SymbolButton(c, offset);
      if (family == PadFamily::kOther) return FacePlace(c, offset);
      static const char* const xboxLetters[4] = {"B", "A", "Y", "X"};
      static const char* const nintendoLetters[4] = {"A", "B", "X", "Y"};
      static const uint32_t xboxColours[4] = {0xFF6464FFu, 0x50C850FFu, 0xFFD040FFu, 0x6EA0FFFFu};
      if (xbox) return FaceButton(c, xboxColours[offset], xboxLetters[offset]);
      return FaceButton(c, 0xE8E8E8FFu, nintendoLetters[offset]);
    }
    case 4:
    case 5:
    case 6:
    case 7: {
      // R1, L1, R2, L2.
      static const char* const xboxNames[4] = {"RB", "LB", "RT", "LT"};
      static const char* const nintendoNames[4] = {"R", "L", "ZR", "ZL"};
      static const char* const otherNames[4] = {"R1", "L1", "R2", "L2"};
      const char* const* names = xbox ? xboxNames : family == PadFamily::kNintendo ? nintendoNames : otherNames;
      return Shoulder(c, names[offset - 4], offset >= 6);
    }
    case 8:
    case 9:
      // R3, L3: a press of the stick.
      return Stick(
          c, xbox || family == PadFamily::kNintendo ? (offset == 8 ? "RS" : "LS") : (offset == 8 ? "R3" : "L3"), 0);
    case 10: return DirectionPad(c, 1);
    case 11: return DirectionPad(c, 2);
    case 12: return DirectionPad(c, 4);
    case 13: return DirectionPad(c, 8);
    case 14: return DirectionPad(c, 1 | 4);
    case 15: return DirectionPad(c, 2 | 8);
    case 16: return Stick(c, "", -1);
    case 17: return Stick(c, "", 1);
    case 18:
    case 19: {
      // Start, select.
      const bool start = offset == 18;
      switch (family) {
        // The marks printed on the buttons: start's arrow and back's, the
        // menu's three lines, the view's two windows, share's arrow out of
        // its tray.
        case PadFamily::kXbox360:
        case PadFamily::kOther: return PillMark(c, PlayMark(start ? 1.0f : -1.0f));
        case PadFamily::kXboxOne: return start ? PillMark(c, MenuMark()) : PillMark(c, ViewMark());
        case PadFamily::kPlayStation: return start ? PillMark(c, MenuMark()) : PillMark(c, ShareMark());
        case PadFamily::kNintendo: return FaceButton(c, 0xE8E8E8FFu, start ? "+" : "\u2212");
      }
      return;
    }
    default: return KeyboardKey(c, "");
  }
}

// The caps of the number pad's keys (its lock, digits and signs).
constexpr int kNumberPadFirst = 57, kNumberPadLast = 74;

// The pad icon blocks: 20 icons from each first number.
constexpr int kPadBlocks[5] = {145, 165, 185, 205, 225};
constexpr int kPadBlockSize = 20;

}  // namespace

std::vector<uint32_t> KeyCapTexels(int number) {
  Canvas c;
  for (int b = 0; b < 5; ++b)
    if (number >= kPadBlocks[b] && number < kPadBlocks[b] + kPadBlockSize) {
      PadIcon(c, static_cast<PadFamily>(b), number - kPadBlocks[b]);
      return c.Texels();
    }
  KeyboardKey(c, KeyboardName(number), number >= kNumberPadFirst && number <= kNumberPadLast);
  return c.Texels();
}

std::string KeyCapName(int number) {
  for (int b = 0; b < 5; ++b)
    if (number >= kPadBlocks[b] && number < kPadBlocks[b] + kPadBlockSize) return {};
  return KeyboardName(number);
}

// The pressed-key animation's length: ten frames (1/3000 s units).
constexpr uint32_t kKeyPressTime = 1000;

std::vector<GameDataFile> BuildKeyIconFiles() {
  // Drawn once per process: a test program loads the key caps for many of
  // its cases.
  static const std::vector<std::vector<uint32_t>> caps = [] {
    std::vector<std::vector<uint32_t>> drawn;
    for (int n = 0; n < kKeyIconCount; ++n) drawn.push_back(KeyCapTexels(n));
    return drawn;
  }();
  std::vector<GameDataFile> files;
  for (const std::string& path : ExpandGameDataPath(kKeyIconFile)) {
    UiFileBuilder b(path);
    for (int n = 0; n < kKeyIconCount; ++n) {
      char name[24];
      std::snprintf(name, sizeof name, "key_#%03d", n);
      b.AddTexture(name, kKeyCapWidth, kKeyCapHeight, caps[size_t(n)]);
    }
    // The key-help bar's icon: a 48 x 48 cap around its origin (the bar
    // places an icon's middle half its width left of its text, and a screen
    // its cap on a node), showing every cap of the set by its model pattern
    // (the cap's number).
    b.AddTextureSet(kKeyHelpIconTextures, kKeyCapWidth, kKeyCapHeight, caps);
    const UiFileBuilder::Box cap{{-24, -24, 0}, {24, 24, 0}, 0xFFFFFFFFu};
    const uint32_t clump = b.AddPictureClump(kKeyHelpIconNode, {{kKeyHelpIconNode}}, cap, kKeyHelpIconTextures);
    // The same cap as an animation, for screens that play a pressed key.
    b.AddAnm(kKeyHelpIconNode, {clump}, kKeyPressTime, false);
    files.push_back({path, b.Write()});
  }
  return files;
}

std::vector<IconTableRecord> GameIconRecords() {
  std::vector<IconTableRecord> records;
  // Arrows take the text colour and sit a little below the baseline.
  auto add = [&](const std::string& name, int column, int row, int cells, uint32_t tint) {
    IconTableRecord r;
    r.name = name;
    if (records.empty()) {  // the others take the previous record's strings
      r.path = kIconTableFile;
      r.chunk = kIconAtlasChunk;
    }
    r.left = column * kCell;
    r.top = row * kCell;
    r.width = cells * kCell;
    r.height = kCell;
    r.scale = kIconScale;
    r.verticalOffset = 0.15f;
    r.tint = tint;
    records.push_back(r);
  };
  for (int d = 0; d < 8; ++d) add(std::string("arr_") + kDirections[d], d, 0, 1, 1);
  for (size_t m = 0; m < sizeof kMerged / sizeof kMerged[0]; ++m)
    add(kMerged[m].name, 0, int(kMergedRow + m), kMerged[m].count, 1);
  for (size_t i = 0; i < sizeof kActionLetters / sizeof kActionLetters[0]; ++i)
    add(std::string("btn_") + kActionLetters[i], int(i), kLetterRow, 1, 0);
  // A button tag draws its key cap, 30 units of the text's height square;
  // its record gives the room the cap takes.
  for (const char* tag : kButtonTags) {
    add(tag, 0, kPlainButtonRow, 1, 0);
    records.back().width = kKeyCapRoom;
    records.back().height = kKeyCapRoom;
    records.back().scale = 1.0f;
  }
  return records;
}

std::vector<GameDataFile> BuildGameIconFiles() {
  UiFileBuilder b(kIconTableFile);
  const Picture atlas = GameIconAtlas();
  b.AddTexture(kIconAtlasChunk, uint16_t(atlas.width), uint16_t(atlas.height), atlas.texels);
  b.AddBinaryChunk(kIconTableChunk, BuildIconTablePayload(GameIconRecords()));
  return {{kIconTableFile, b.Write()}};
}

}  // namespace testsupport
