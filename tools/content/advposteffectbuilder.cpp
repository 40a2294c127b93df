#include "advposteffectbuilder.h"

#include <cstdio>
#include <string>
#include <vector>

#include "advscriptbuilder.h"
#include "anmchunkwriter.h"
#include "particlechunkwriter.h"
#include "scenechunkwriter.h"
#include "zotbuilder.h"

namespace testsupport {

namespace {

constexpr uint16_t kPostCoordVersion = 103;
constexpr uint16_t kPostClumpVersion = 115;
constexpr uint16_t kPostAnmVersion = 103;
constexpr uint16_t kPostCameraVersion = 114;
constexpr uint16_t kPostParticleVersion = 120;
// Four bytes a texel, each the word 0xAARRGGBB stored high byte first.
constexpr uint8_t kPostBgra8 = 14;

// A clump "<clump>" over one coordinate `coord`, bound as the animation's
// first clump entry (its one object, by the coordinate's name).
AnmPayload::ClumpEntry AddPostEffectClump(TgbinWriter& w, const std::string& clumpName, const std::string& coord) {
  const uint32_t root = w.AddChunk("zokxChunkCoord", coord, CoordPayload().Bytes(kPostCoordVersion), kPostCoordVersion);
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root)};
  clump.parents = {0xFFFF};
  const uint32_t object = w.AddChunk("zokxChunkClump", clumpName, clump.Bytes(kPostClumpVersion), kPostClumpVersion);
  AnmPayload::ClumpEntry entry;
  entry.clump = w.LocalIndex(object);
  entry.objects = {w.AddExtraReference(coord, root)};
  return entry;
}

std::vector<uint8_t> PostEffectGradient(uint16_t width, uint16_t height) {
  ZotTexture t;
  t.width = width;
  t.height = height;
  t.format = kPostBgra8;
  t.mips = 1;
  std::vector<uint8_t> level(size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      // Dark brown on the left to orange on the right, darker toward the
      // bottom.
      const uint32_t shade = 255 - y * 96 / height;
      const uint32_t r = (96 + x * 159 / (width - 1)) * shade / 255;
      const uint32_t g = (48 + x * 112 / (width - 1)) * shade / 255;
      const uint32_t b = (16 + x * 24 / (width - 1)) * shade / 255;
      uint8_t* p = &level[(size_t(y) * width + x) * 4];
      p[0] = 0xFF;
      p[1] = static_cast<uint8_t>(r);
      p[2] = static_cast<uint8_t>(g);
      p[3] = static_cast<uint8_t>(b);
    }
  t.levels = {level};
  return ZotBigEndian(0, {t});
}

}  // namespace

std::vector<uint8_t> BuildPtImgBgFile() {
  TgbinWriter w;
  AnmPayload anm;
  anm.endFrame = 3000;
  anm.flags = 1;
  anm.clumps.push_back(AddPostEffectClump(w, "pt_img_bg_obj", "dummy_img_bg"));
  // The coordinate rises and falls again; its factor stays 1.
  const std::vector<float> from(kPtImgBgFrom, kPtImgBgFrom + 3), to(kPtImgBgTo, kPtImgBgTo + 3);
  AnmPayload::Record coord;
  coord.clumpEntry = 0;
  coord.object = 0;
  coord.kind = 1;
  coord.curves.push_back(AnmFloatCurve(3, 11, {1.0f}));
  coord.curves.push_back(AnmFrameCurve(0, 6, {{0, from}, {1500, to}, {3000, from}, {0xFFFFFFFFu, from}}));
  anm.records.push_back(coord);
  // The camera the background is seen through: that of "adv_test_cam".
  const uint32_t camera = w.AddChunk("zokxChunkCamera", "pt_img_bg_camera", CameraPayload(kPostCameraVersion, 0, 40.0f),
                                     kPostCameraVersion);
  anm.objects = {w.LocalIndex(camera)};
  anm.records.push_back({0xFFFF,
                         0,
                         2,
                         {AnmFloatCurve(0, 5, {-150, -350, 140}), AnmFloatCurve(1, 8, {84.0f, -19.1f, -2.0f}),
                          AnmFloatCurve(2, 11, {40.0f})}});
  w.AddChunk("zokxChunkAnm", "pt_img_bg", anm.Bytes(kPostAnmVersion), kPostAnmVersion);
  return w.Write();
}

void AddAdvTestPostEffectData(TgbinWriter& w, const std::string& path) {
  w.AddChunk("zokxChunkTexture", kAdvTestBackgroundTexture, TextureChunkPayload(PostEffectGradient(32, 16)), 0, path);
  // The filter's page: its particles first (an animation's particles are
  // the first chunk of its page), then its clump and the animation.
  w.EndPage();
  ParticlePayload fx;
  ParticlePayload::Emitter emitter;
  emitter.params.U8(0, 0).U8(1, 0).U8(2, 4).F32(16, 30.0f).U16(28, 20).F32(36, 0.0f).F32(40, 0.0f);
  fx.emitters.push_back(emitter);
  w.AddChunk("zokxChunkParticle", std::string(kAdvTestFilterAnm) + "_fx", fx.Bytes(kPostParticleVersion),
             kPostParticleVersion);
  AnmPayload anm;
  anm.endFrame = 3000;
  anm.flags = 1;
  anm.clumps.push_back(
      AddPostEffectClump(w, std::string(kAdvTestFilterAnm) + "_obj", std::string(kAdvTestFilterAnm) + "_root"));
  anm.records.push_back({0, 0, 1, {AnmFloatCurve(0, 5, {0, 0, 0})}});
  w.AddChunk("zokxChunkAnm", kAdvTestFilterAnm, anm.Bytes(kPostAnmVersion), kPostAnmVersion);
}

std::string AdvTestPostEffectTracks(int32_t entry) {
  char text[2048];
  if (entry == 1) {
    std::snprintf(text, sizeof text,
                  "local pe = \"kxDemoPostEffectState\"\n"
                  "kxDemoAddKey(pe, \"1\", {frame = 0, row = \"START FADE2\", endFrame = %d, mode = 0, "
                  "colorFrom = {0, 0, 0, 1}, colorTo = {0, 0, 0, 0}})\n"
                  "kxDemoAddKey(pe, \"1\", {frame = %d, row = \"START FADE2\", endFrame = 90, mode = 1, "
                  "colorFrom = {1, 1, 1, 1}, colorTo = {1, 1, 1, 1}})\n"
                  "kxDemoStartTrack(pe, \"1\")\n",
                  kAdvTestFadeInEnd, kAdvTestCrossFadeStart);
    return text;
  }
  std::snprintf(text, sizeof text,
                "local pe = \"kxDemoPostEffectState\"\n"
                "kxDemoAddKey(pe, \"1\", {frame = 0, row = \"RESET\", mode = 1, colorFrom = {1, 1, 1, 1}, "
                "colorTo = {1, 1, 1, 1}})\n"
                "kxDemoAddKey(pe, \"1\", {frame = 0, row = \"START FADE2\", endFrame = %d, mode = 1, "
                "colorFrom = {1, 1, 1, 1}, colorTo = {1, 1, 1, 0}})\n"
                "kxDemoStartTrack(pe, \"1\")\n"
                "kxDemoAddKey(pe, 3, {frame = %d, row = \"CREATE_3D_OBJ\", endFrame = 10000, path = \"%s\", "
                "name = \"%s\"})\n"
                "kxDemoStartTrack(pe, 3)\n"
                "local sf = \"kxDemoScreenFilterState\"\n"
                "kxDemoAddKey(sf, nil, {frame = 0, row = \"CREATE\", path = \"%s\", name = \"%s\"})\n"
                "kxDemoAddKey(sf, nil, {frame = 0, row = \"SET_DISP\", display = 0})\n"
                "kxDemoAddKey(sf, nil, {frame = %d, row = \"SET_DISP\", display = 1})\n"
                "kxDemoAddKey(sf, nil, {frame = %d, row = \"INIT_NOIZE\", noiseColor = %u})\n"
                "kxDemoAddKey(sf, nil, {frame = %d, row = \"SET_DISP\", display = 0})\n"
                "kxDemoAddKey(sf, nil, {frame = %d, row = \"INIT_NOIZE\", noiseColor = 0})\n"
                "kxDemoStartTrack(sf, nil)\n",
                kAdvTestCrossFadeOutEnd, kAdvTestBackgroundStart, kAdvTestDataPath, kAdvTestBackgroundTexture,
                kAdvTestDataPath, kAdvTestFilterAnm, kAdvTestFilterShown, kAdvTestFilterShown, kAdvTestNoiseColor,
                kAdvTestNoiseEnd, kAdvTestNoiseEnd);
  return text;
}

}  // namespace testsupport
