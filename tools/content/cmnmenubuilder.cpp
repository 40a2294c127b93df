#include "cmnmenubuilder.h"

#include "advtitlecardbuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battleselectbuilder.h"
#include "guidecharparambuilder.h"
#include "modeselectbuilder.h"
#include "storydemobuilder.h"
#include "storyframebuilder.h"
#include "uifilebuilder.h"
#include "versusmenubuilder.h"

namespace testsupport {

namespace {

// One second of a 30-frame animation.
constexpr uint32_t kCmnMenuPass = 3000;

// A full reference screen (1280 x 720) in one colour, around the root.
UiFileBuilder::Box CmnMenuScreenBox(uint32_t colour) { return {{0, 0, 100}, {1280, 720, 100}, colour}; }

// A menu's coloured background: its colour lit from the top and crossed by
// soft diagonal bands, a few percent either way (a picture, not one flat
// colour), stretched over the screen.
constexpr uint16_t kCmnMenuBgWidth = 160, kCmnMenuBgHeight = 90;
std::vector<uint32_t> CmnMenuBackgroundTexels(uint32_t colour) {
  std::vector<uint32_t> texels(size_t{kCmnMenuBgWidth} * kCmnMenuBgHeight);
  for (uint16_t y = 0; y < kCmnMenuBgHeight; ++y)
    for (uint16_t x = 0; x < kCmnMenuBgWidth; ++x) {
      const float light = 0.03f * (1.0f - 2.0f * static_cast<float>(y) / kCmnMenuBgHeight);
      const float band = ((x + y) / 10) % 2 == 0 ? 0.015f : -0.015f;
      uint32_t out = 0xFFu;
      for (int shift = 24; shift >= 8; shift -= 8) {
        const float c = static_cast<float>((colour >> shift) & 0xFFu) * (1.0f + light + band);
        out |= static_cast<uint32_t>(std::clamp(c, 0.0f, 255.0f)) << shift;
      }
      texels[size_t{y} * kCmnMenuBgWidth + x] = out;
    }
  return texels;
}

// A clump of the coords and its animation under one name.
void AddCmnMenuAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                   const UiFileBuilder::Box* box, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, kCmnMenuPass, loop);
}

}  // namespace

std::vector<GameDataFile> BuildCmnMenuFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder menu(kCmnMenuFile);
  AddCmnMenuAnm(menu, "dmy_cmn_menu_bg00", {{"root"}, {"dmy_cmn_menu_bg00"}}, nullptr, false);
  // The colour change: the coloured background hangs on "dmy_cmn_menu_bg01",
  // which has no size at the transition's first frame and its full size
  // from the second on, so that a colour played back to the start (the
  // return to the default background) is gone and the default shows again.
  {
    const uint32_t clump =
        menu.AddClump("dmy_cmn_menu_bg00to01", {{"root"}, {"dmy_cmn_menu_bg00"}, {"dmy_cmn_menu_bg01"}}, nullptr, 0);
    const std::vector<float> on = {1, 1, 1}, off = {0, 0, 0};
    const UiFileBuilder::CoordCurves grow{
        0, 2, {AnmFrameCurve(2, 6, {{0, off}, {99, off}, {100, on}, {0xFFFFFFFFu, on}})}};
    menu.AddAnm("dmy_cmn_menu_bg00to01", {clump}, kCmnMenuPass, false, {grow});
  }
  const UiFileBuilder::Box base = CmnMenuScreenBox(kCmnMenuDefaultColour);
  AddCmnMenuAnm(menu, "cmn_menu_bg00", {{"root"}}, &base, true);
  const UiFileBuilder::Box effect{{0, 0, 90}, {1280, 8, 90}, 0xFFFFFF40u};
  AddCmnMenuAnm(menu, "cmn_menu_bg_eff00", {{"root"}}, &effect, true);
  const UiFileBuilder::Box frame{{0, 0, 80}, {1280, 48, 80}, 0x101820E0u};
  AddCmnMenuAnm(menu, "cmn_menu_frame00_in", {{"root"}}, &frame, false);
  AddCmnMenuAnm(menu, "cmn_menu_frame00_loop", {{"root"}}, &frame, true);
  // The title's plate; the screen's title lettering hangs on its node.
  const UiFileBuilder::Box title{{40, 5, 70}, {520, 43, 70}, 0x2A3C70FFu};
  AddCmnMenuAnm(menu, "cmn_menu_frame00_title_in", {{"root"}, {"dmy_title_txt", 0, {52, 24, 0}}}, &title, false);
  for (int32_t n = 1; n <= 7; ++n) {
    const std::string name = "cmn_menu_bg0" + std::to_string(n);
    menu.AddTexture(name + "_pic", kCmnMenuBgWidth, kCmnMenuBgHeight, CmnMenuBackgroundTexels(kCmnMenuColours[n - 1]));
    // A little larger than the screen: the picture's edge texels, which
    // the filter blends with the opposite edge, stay off it.
    const UiFileBuilder::Box screen{{-8, -8, 100}, {1288, 728, 100}, 0xFFFFFFFFu};
    const uint32_t clump = menu.AddPictureClump(name, {{"root"}}, screen, name + "_pic", 0);
    menu.AddAnm(name, {clump}, kCmnMenuPass, true);
  }
  AddBattleSelectFrameParts(menu);
  AddVersusMenuBars(menu);
  AddModeSelectCmnMenuParts(menu);
  AddStoryFrameParts(menu);
  AddStoryDemoParts(menu);
  AddAdvTitleCardParts(menu);
  files.push_back({kCmnMenuFile, menu.Write()});
  files.push_back(BuildCmnMenuWin64File());

  files.push_back(BuildGuideUiFile());
  return files;
}

void AddCmnMenuCommonParts(UiFileBuilder& cmn) {
  AddCmnMenuAnm(cmn, "dmy_cmn_info_bar_in", {{"root"}, {"dmy_info_bar", 0, {kCmnInfoBarX, kCmnInfoBarY, 0}}}, nullptr,
                false);
  // The plate follows no node: it stands at its own place, behind the text
  // the bar lays out at its entry's "dmy_info_bar".
  const float w = kCmnInfoBarTextHalfWidth;
  const UiFileBuilder::Box plate{{-w - 20, -14, 60}, {w + 20, 14, 60}, 0x182030C0u};
  cmn.AddClump("cmn_info_bar00",
               {{"root", 0xFFFF, {kCmnInfoBarX, kCmnInfoBarY, 0}},
                {"dmy_txt_l", 0, {-w, 0, 0}},
                {"dmy_txt_r", 0, {w, 0, 0}},
                {"dmy_info_bar", 0, {0, 0, 0}}},
               &plate, 0);
  const UiFileBuilder::Box backdrop{{-400, -10, -400}, {400, -10, 400}, 0x404858FFu};
  cmn.AddClump("cmn_bg_01", {{"root"}}, &backdrop, 0);
  AddModeSelectCommonParts(cmn);
}

}  // namespace testsupport
