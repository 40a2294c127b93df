#include "zotbuilder.h"

#include <algorithm>
#include <cstring>

#include "memory/zokxmemory.h"
#include "texture/zokxmakezot.h"

namespace testsupport {
namespace {

uint32_t Align16(uint32_t v) { return (v + 15u) & ~15u; }

struct Block {
  uint32_t w, h, bytes;
};
Block FormatBlock(uint8_t kind, uint8_t f, bool* known) {
  *known = true;
  if (f == 0) return {4, 4, 8};
  if (f <= 2) return {4, 4, 16};
  if (kind == 0) {
    if (f <= 5) return {1, 1, 1};
    if (f <= 13) return {1, 1, 2};
    if (f <= 18) return {1, 1, 4};
    if (f == 19) return {1, 1, 8};
    if (f == 20) return {1, 1, 32};
  } else {
    if (f <= 6) return {1, 1, 1};
    if (f <= 18) return {1, 1, 2};
    if (f <= 36) return {1, 1, 4};
    if (f <= 43) return {1, 1, 8};
    if (f <= 46) return {1, 1, 16};
  }
  *known = false;
  return {1, 1, 0};
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void PutN32(std::vector<uint8_t>& b, uint32_t v) {
  uint8_t t[4];
  std::memcpy(t, &v, 4);
  b.insert(b.end(), t, t + 4);
}
void PutN16(std::vector<uint8_t>& b, uint16_t v) {
  uint8_t t[2];
  std::memcpy(t, &v, 2);
  b.insert(b.end(), t, t + 2);
}
void Pad16(std::vector<uint8_t>& b, size_t from) {
  while ((b.size() - from) % 16) b.push_back(0);
}

}  // namespace

uint32_t ZotLevelSize(uint8_t kind, uint8_t format, uint32_t width, uint32_t height, bool cube, uint32_t level) {
  bool known;
  const Block k = FormatBlock(kind, format, &known);
  if (!known) return 0;
  const uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
  return k.bytes * (cube ? 6 : 1) * std::max(1u, w / k.w) * std::max(1u, h / k.h);
}

std::vector<std::vector<uint8_t>> ZotLevels(uint8_t kind, uint8_t format, uint32_t width, uint32_t height, bool cube,
                                            uint32_t count, uint8_t fill) {
  std::vector<std::vector<uint8_t>> levels;
  for (uint32_t i = 0; i < count; ++i) levels.emplace_back(ZotLevelSize(kind, format, width, height, cube, i), fill);
  return levels;
}

std::vector<uint8_t> ZotBigEndian(uint8_t kind, const std::vector<ZotTexture>& textures) {
  static const char* magic[3] = {"ZTP3", "ZTXR", "ZTWD"};
  std::vector<uint8_t> b(magic[kind % 3], magic[kind % 3] + 4);
  b.push_back(1);
  b.push_back(0);
  Put16(b, static_cast<uint16_t>(textures.size()));
  b.resize(16, 0);
  for (const ZotTexture& t : textures) {
    const uint32_t headerSize = 48 + (t.cube ? 16 : 0) + (t.mips > 1 ? Align16(t.mips * 4u) : 0) + 32;
    uint32_t dataSize = 0;
    for (const auto& l : t.levels) dataSize += Align16(static_cast<uint32_t>(l.size()));
    const size_t start = b.size();
    Put32(b, headerSize + dataSize);
    Put32(b, 0);
    Put32(b, dataSize);
    Put16(b, static_cast<uint16_t>(headerSize));
    Put16(b, 0);
    b.push_back(0);
    b.push_back(t.mips);
    b.push_back(0);
    b.push_back(t.format);
    Put16(b, t.width);
    Put16(b, t.height);
    Put32(b, 0);
    Put32(b, t.cube ? 0x000FE000u : 0u);
    Put32(b, 0);
    b.resize(b.size() + 12, 0);
    if (t.cube) {
      const uint32_t face = ZotLevelSize(kind, t.format, t.width, t.height, true, 0) / 6;
      Put32(b, face);
      Put32(b, face);
      b.resize(b.size() + 8, 0);
    }
    if (t.mips > 1) {
      for (uint32_t i = 0; i < t.mips; ++i) Put32(b, ZotLevelSize(kind, t.format, t.width, t.height, t.cube, i));
      Pad16(b, start);
    }
    b.insert(b.end(), {'e', 'X', 't', 0});
    Put32(b, 32);
    Put32(b, 16);
    Put32(b, 0);
    b.insert(b.end(), {'G', 'I', 'D', 'X'});
    Put32(b, 16);
    Put32(b, t.id);
    Put32(b, 0);
    for (const auto& l : t.levels) {
      b.insert(b.end(), l.begin(), l.end());
      Pad16(b, start);
    }
  }
  return b;
}

std::vector<uint8_t> ZotNative(uint8_t kind, const std::vector<ZotTexture>& textures) {
  zokxMakeZot make(kind);
  for (const ZotTexture& t : textures) {
    zokxZotTextureDesc d;
    d.textureId = t.id;
    d.width = t.width;
    d.height = t.height;
    d.format = t.format;
    d.cube = t.cube ? 1 : 0;
    d.mipCount = t.mips;
    for (uint32_t i = 0; i < t.mips && i < t.levels.size() && i < 16; ++i) {
      d.levelSizes[i] = static_cast<uint32_t>(t.levels[i].size());
      d.levels[i] = t.levels[i].data();
    }
    make.AddTexture(d);
  }
  uint8_t* block = nullptr;
  uint32_t size = 0;
  if (!make.Build(&block, &size, 0)) return {};
  std::vector<uint8_t> out(block, block + size);
  zokxDelete(block);
  return out;
}

std::vector<uint8_t> TextureChunkPayload(const std::vector<uint8_t>& container, uint8_t byte0, uint16_t value2,
                                         uint16_t value4) {
  std::vector<uint8_t> b{byte0, 0};
  Put16(b, value2);
  Put16(b, value4);
  Put16(b, 0);
  Put32(b, static_cast<uint32_t>(container.size()));
  b.insert(b.end(), container.begin(), container.end());
  return b;
}

std::vector<uint8_t> GlyphTable(std::vector<GlyphSpec> glyphs, uint32_t fontSize, bool bigEndian) {
  std::sort(glyphs.begin(), glyphs.end(), [](const GlyphSpec& a, const GlyphSpec& b) { return a.code < b.code; });
  auto p32 = [&](std::vector<uint8_t>& b, uint32_t v) { bigEndian ? Put32(b, v) : PutN32(b, v); };
  auto p16 = [&](std::vector<uint8_t>& b, uint16_t v) { bigEndian ? Put16(b, v) : PutN16(b, v); };
  std::vector<uint8_t> b;
  p32(b, 0);
  p32(b, fontSize);
  p32(b, static_cast<uint32_t>(glyphs.size()));
  b.resize(80, 0);
  for (int h = 0; h < 256; ++h) {
    int32_t first = -1;
    for (size_t i = 0; i < glyphs.size(); ++i)
      if ((glyphs[i].code >> 8) == h) {
        first = static_cast<int32_t>(i);
        break;
      }
    p32(b, static_cast<uint32_t>(first));
  }
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphSpec& g = glyphs[i];
    size_t from = i, to = i + 1;
    while (from > 0 && (glyphs[from - 1].code >> 8) == (g.code >> 8)) --from;
    while (to < glyphs.size() && (glyphs[to].code >> 8) == (g.code >> 8)) ++to;
    p32(b, 0);
    p16(b, g.u);
    p16(b, g.v);
    p16(b, static_cast<uint16_t>(g.bearingX));
    p16(b, static_cast<uint16_t>(g.bearingY));
    p16(b, static_cast<uint16_t>(g.advance));
    p16(b, 0);
    p16(b, 0);
    p16(b, 0);
    b.push_back(g.width);
    b.push_back(g.height);
    b.push_back(static_cast<uint8_t>(g.code >> 8));
    b.push_back(static_cast<uint8_t>(g.code));
    b.push_back(static_cast<uint8_t>(std::min<size_t>(255, i - from)));
    b.push_back(static_cast<uint8_t>(std::min<size_t>(255, to - i)));
    b.resize(b.size() + 6, 0);
  }
  return b;
}

std::vector<std::vector<uint8_t>> FontPageLevels(const std::vector<uint8_t>& texels, uint32_t width, uint32_t height,
                                                 uint32_t count) {
  std::vector<std::vector<uint8_t>> levels{texels};
  for (uint32_t w = width, h = height; levels.size() < count && (w > 1 || h > 1);) {
    const uint32_t nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
    const std::vector<uint8_t>& up = levels.back();
    std::vector<uint8_t> down(size_t(nw) * nh * 4, 0);
    for (uint32_t y = 0; y < nh; ++y)
      for (uint32_t x = 0; x < nw; ++x) {
        uint32_t alpha = 0, most = 0, colour[3] = {0, 0, 0};
        for (uint32_t k = 0; k < 4; ++k) {
          const uint32_t sx = std::min(w - 1, x * 2 + (k & 1)), sy = std::min(h - 1, y * 2 + (k >> 1));
          const uint8_t* t = &up[(size_t(sy) * w + sx) * 4];
          alpha += t[0];
          most = std::max<uint32_t>(most, t[0]);
          for (int c = 0; c < 3; ++c) colour[c] += uint32_t(t[1 + c]) * t[0];
        }
        uint8_t* out = &down[(size_t(y) * nw + x) * 4];
        out[0] = static_cast<uint8_t>(most);
        for (int c = 0; c < 3; ++c) out[1 + c] = static_cast<uint8_t>(alpha > 0 ? (colour[c] + alpha / 2) / alpha : 0);
      }
    levels.push_back(std::move(down));
    w = nw;
    h = nh;
  }
  return levels;
}

uint32_t FontPageLevelCount(uint32_t cell) {
  uint32_t levels = 1;
  while ((cell >> levels) >= 16) ++levels;
  return levels;
}

std::vector<uint8_t> FontChunkPayload(const std::vector<uint8_t>& glyphTable, const std::vector<uint8_t>& container) {
  std::vector<uint8_t> b;
  Put32(b, static_cast<uint32_t>(glyphTable.size()));
  Put32(b, static_cast<uint32_t>(container.size()));
  b.insert(b.end(), glyphTable.begin(), glyphTable.end());
  b.insert(b.end(), container.begin(), container.end());
  return b;
}

}  // namespace testsupport
