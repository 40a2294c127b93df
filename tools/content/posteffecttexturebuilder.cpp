#include "posteffecttexturebuilder.h"

#include "tgbinwriter.h"
#include "zotbuilder.h"

namespace testsupport {

namespace {

// Texture format 14: four bytes a texel, blue, green, red, alpha, in the
// machine's order. The container is written in the file's order, where each
// texel is the 32-bit word 0xAARRGGBB stored high byte first; the loader
// reverses every texel.
constexpr uint8_t kBgra8 = 14;

GameDataFile TextureFile(const std::string& path, const std::string& name, uint16_t width, uint16_t height,
                         uint32_t (*texel)(uint32_t x, uint32_t y, uint32_t width)) {
  ZotTexture t;
  t.width = width;
  t.height = height;
  t.format = kBgra8;
  t.mips = 1;
  std::vector<uint8_t> level(size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t c = texel(x, y, width);  // 0xAARRGGBB
      uint8_t* p = &level[(size_t(y) * width + x) * 4];
      p[0] = uint8_t(c >> 24);
      p[1] = uint8_t(c >> 16);
      p[2] = uint8_t(c >> 8);
      p[3] = uint8_t(c);
    }
  t.levels = {level};
  TgbinWriter w;
  w.AddChunk("zokxChunkTexture", name, TextureChunkPayload(ZotBigEndian(0, {t})), 0, path);
  return {path, w.Write()};
}

}  // namespace

std::vector<GameDataFile> BuildPostEffectTextureFiles() {
  return {
      TextureFile("data/system/grd00.tex.tgbin", "grd00", 256, 4,
                  [](uint32_t x, uint32_t, uint32_t width) {
                    const uint32_t v = x * 255 / (width - 1);
                    return 0xFF000000u | v << 16 | v << 8 | v;
                  }),
      TextureFile("data/system/nml00.tex.tgbin", "nml00", 4, 4,
                  [](uint32_t, uint32_t, uint32_t) { return 0xFF8080FFu; }),
  };
}

GameDataFile BuildCelShadeTextureFile() {
  // Plain sprites sample the texel (64, 0); the stencil's mask multiplies
  // its black by it.
  return TextureFile("data/system/celshade.tex.tgbin", "celshade", 128, 4,
                     [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFFFu; });
}

}  // namespace testsupport
