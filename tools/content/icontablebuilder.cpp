#include "icontablebuilder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include <stb/stb_easy_font.h>

#include "uifilebuilder.h"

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

constexpr int kCell = 24;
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
      const bool shaft = u >= -9.0f && u <= 1.0f && std::fabs(v) <= 2.5f;
      const bool head = u >= 1.0f && u <= 10.0f && std::fabs(v) <= (10.0f - u) * 0.9f;
      if (shaft || head) p.Set(x + tx, y + ty, kWhite);
    }
}

// A round white button with a dark letter (none: a ring inside).
void DrawButton(Picture& p, int x, int y, const char* letter) {
  const float c = kCell / 2.0f;
  for (int ty = 0; ty < kCell; ++ty)
    for (int tx = 0; tx < kCell; ++tx) {
      const float r = std::hypot(tx + 0.5f - c, ty + 0.5f - c);
      if (r <= 11.0f) p.Set(x + tx, y + ty, letter == nullptr && r > 6.0f && r < 8.0f ? kInk : kWhite);
    }
  if (letter != nullptr) DrawText(p, letter, x + (kCell - 2 * TextWidth(letter)) / 2 + 1, y + 5, 2, kInk);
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

constexpr int kAtlasWidth = 256;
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

uint32_t KeyCapColour(int number) {
  const uint32_t r = 96 + uint32_t(number * 53) % 160;
  const uint32_t g = 96 + uint32_t(number * 97 + 40) % 160;
  const uint32_t b = 96 + uint32_t(number * 29 + 80) % 160;
  return r << 24 | g << 16 | b << 8 | 0xFF;
}

std::vector<uint32_t> KeyCapTexels(int number) {
  Picture p(kKeyCapSize, kKeyCapSize, KeyCapColour(number));
  for (int i = 0; i < kKeyCapSize; ++i)
    for (int w = 0; w < 2; ++w) {
      p.Set(i, w, kInk);
      p.Set(i, kKeyCapSize - 1 - w, kInk);
      p.Set(w, i, kInk);
      p.Set(kKeyCapSize - 1 - w, i, kInk);
    }
  char digits[8];
  std::snprintf(digits, sizeof digits, "%d", number);
  DrawText(p, digits, (kKeyCapSize - TextWidth(digits)) / 2, 4, 1, kInk);
  return p.texels;
}

// The pressed-key animation's length: ten frames (1/3000 s units).
constexpr uint32_t kKeyPressTime = 1000;

std::vector<GameDataFile> BuildKeyIconFiles() {
  std::vector<GameDataFile> files;
  for (const std::string& path : ExpandGameDataPath(kKeyIconFile)) {
    UiFileBuilder b(path);
    for (int n = 0; n < kKeyIconCount; ++n) {
      char name[24];
      std::snprintf(name, sizeof name, "key_#%03d", n);
      b.AddTexture(name, kKeyCapSize, kKeyCapSize, KeyCapTexels(n));
    }
    // The key-help bar's icon: a 48 x 48 cap whose left edge is its origin;
    // the bar picks the key by the model pattern.
    const UiFileBuilder::Box cap{{0, -24, 0}, {48, 24, 0}, 0xF8F8F8FFu};
    const uint32_t clump = b.AddClump(kKeyHelpIconNode, {{kKeyHelpIconNode}}, &cap, 0);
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
    r.verticalOffset = 0.15f;
    r.tint = tint;
    records.push_back(r);
  };
  for (int d = 0; d < 8; ++d) add(std::string("arr_") + kDirections[d], d, 0, 1, 1);
  for (size_t m = 0; m < sizeof kMerged / sizeof kMerged[0]; ++m)
    add(kMerged[m].name, 0, int(kMergedRow + m), kMerged[m].count, 1);
  for (size_t i = 0; i < sizeof kActionLetters / sizeof kActionLetters[0]; ++i)
    add(std::string("btn_") + kActionLetters[i], int(i), kLetterRow, 1, 0);
  for (const char* tag : kButtonTags) add(tag, 0, kPlainButtonRow, 1, 0);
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
