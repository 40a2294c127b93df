#include "charviewerbuilder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "charactermodelbuilder.h"
#include "galleryparambuilder.h"
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

// The costumes' clothes, by costume index: the fighter's own, the second
// costume's red and the shop's green training clothes.
uint32_t CostumeColour(int32_t costume) {
  return costume == 1 ? kCharViewerSecondColour : costume == 2 ? kCharViewerShopColour : CharacterLook{}.main;
}

// The shop's picture of a costume: the fighter standing in its clothes
// (skin-coloured head and hands, dark legs) on a grey-blue backdrop lit
// from the top.
std::vector<uint32_t> CostumePicture(uint32_t clothes) {
  const CharacterLook look;
  const int32_t w = kCharViewerThumbWidth, h = kCharViewerThumbHeight;
  std::vector<uint32_t> texels(static_cast<size_t>(w) * h);
  const auto shade = [](uint32_t rgba, int32_t percent) {
    uint32_t out = rgba & 0xFFu;
    for (int32_t shift = 8; shift <= 24; shift += 8) {
      const uint32_t c = std::min<uint32_t>(255u, ((rgba >> shift) & 0xFFu) * static_cast<uint32_t>(percent) / 100u);
      out |= c << shift;
    }
    return out;
  };
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t cx = x - w / 2;
      uint32_t c = shade(0x5A6478FFu, 120 - 60 * y / h);
      const int32_t hx = cx, hy = y - 22;
      if (hx * hx + hy * hy <= 12 * 12) {
        c = look.skin;
      } else if (y >= 36 && y < 80 && std::abs(cx) <= 14 + (y - 36) / 8) {
        c = shade(clothes, 115 - std::abs(cx) * 2);  // the chest, lit in the middle
      } else if (y >= 38 && y < 74 && std::abs(cx) > 16 && std::abs(cx) <= 24) {
        c = shade(clothes, 85);  // the arms
      } else if (y >= 74 && y < 80 && std::abs(cx) > 16 && std::abs(cx) <= 24) {
        c = look.skin;  // the hands
      } else if (y >= 80 && y < 122 && std::abs(cx) >= 3 && std::abs(cx) <= 14) {
        c = look.dark;  // the legs
      }
      texels[static_cast<size_t>(y) * w + x] = c;
    }
  return texels;
}

}  // namespace

std::string CharViewerEntryName(int32_t costume) {
  return std::string("VIEW_") + kSyntheticFighterCode + "_" + std::to_string(costume);
}

void SetCharViewerDefaultView(CharViewerRow* row) {
  const float values[8] = {100.0f, -530.0f, -20.0f, 25.0f, 100.0f, 0.0f, 0.0f, 0.0f};
  for (int32_t i = 0; i < 8; ++i) std::memcpy(&row->viewValues[i], &values[i], sizeof values[i]);
  row->viewMin = 20.0f;
  row->viewMax = 90.0f;
}

std::vector<GameDataFile> BuildCharViewerFiles() {
  std::vector<GameDataFile> files;
  // The costumes' bodies and colour files are the fighter's own
  // (syntheticfighterbuilder.h), which its battle wears too.
  // The viewer's animations are written for the character code: the
  // viewer plays them on a costume's body through the code's replacement.
  CharacterModelBuilder viewer(kSyntheticFighterCode);
  viewer.humanoid = true;
  std::vector<CharacterMotion> motions;
  for (int32_t slot = 0; slot < 6; ++slot) {
    CharacterMotion m;
    m.name = kCharViewerMotions[slot];
    m.endFrame = slot == 0 ? kCharViewerFaceLength : kCharViewerBodyLength;
    m.loop = slot == 2 || slot == 4;
    m.reverse = false;
    motions.push_back(m);
    // The poses lean the chest and breathe with the hips.
    const float lean = slot >= 3 ? 6.0f : 0.0f;
    viewer.motionKeys[m.name] = {
        {"trall", 0, {0, 0, 0}}, {"trall", m.endFrame / 2, {lean, 0, -2}}, {"trall", m.endFrame, {0, 0, 0}}};
  }
  files.push_back({kCharViewerFile, viewer.MotionFile(motions)});

  UiFileBuilder thumbs(kCharViewerThumbFile);
  for (int32_t costume = 0; costume < kCharViewerCostumes; ++costume)
    thumbs.AddTexture("thumb_" + CharViewerEntryName(costume), kCharViewerThumbWidth, kCharViewerThumbHeight,
                      CostumePicture(CostumeColour(costume)));
  files.push_back({thumbs.Path(), thumbs.Write()});
  return files;
}

}  // namespace testsupport
