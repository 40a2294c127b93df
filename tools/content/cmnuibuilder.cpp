#include "cmnuibuilder.h"

#include "battleselectbuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "charaselectbuilder.h"
#include "cmnmenubuilder.h"
#include "cmnselectbuilder.h"
#include "commandlistbuilder.h"
#include "optionkeyconfigbuilder.h"
#include "rewardwindowbuilder.h"
#include "ruleiconpictures.h"
#include "mainmoderewardbuilder.h"
#include "presetwindowbuilder.h"
#include "supportmenubuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

// One pass of the icon lasts a second.
constexpr uint32_t kIconPass = 3000;

// A texel of `colour` (0xRRGGBBAA) at brightness `light` (0..2) and
// coverage `cover` (0..1).
uint32_t Shade(uint32_t colour, float light, float cover) {
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const float v = static_cast<float>((colour >> (24 - 8 * c)) & 0xFF) * light;
    out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)) << (24 - 8 * c);
  }
  return out | static_cast<uint32_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f);
}

// How much of the texel at (x, y) a disc of radius r round (cx, cy)
// covers, its edge smoothed over one texel.
float DiscCover(float x, float y, float cx, float cy, float r) {
  return std::clamp(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.0f, 1.0f);
}

// The loading icon's picture, n x n texels: a hub of `colour` with a ring of
// eight dots round it, each a little fainter than the one before (the
// spinner of a busy wait); clear between the dots and in the corners.
std::vector<uint32_t> LoadIconTexels(int n, uint32_t colour) {
  constexpr float kPi = 3.14159265f;
  std::vector<uint32_t> texels(static_cast<size_t>(n) * n, 0u);
  const float m = n / 2.0f, ring = n * 0.34f, dot = n * 0.1f, hub = n * 0.14f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      float cover = DiscCover(fx, fy, m, m, hub), light = 1.0f - 0.25f * std::hypot(fx - m, fy - m) / hub;
      for (int k = 0; k < 8 && cover < 1.0f; ++k) {
        const float a = kPi * 0.25f * static_cast<float>(k);
        const float c = DiscCover(fx, fy, m + ring * std::sin(a), m - ring * std::cos(a), dot);
        if (c <= 0.0f) continue;
        cover = std::max(cover, c * (1.0f - 0.1f * static_cast<float>(k)));
        light = 1.25f - 0.08f * static_cast<float>(k);
      }
      if (cover > 0.0f) texels[static_cast<size_t>(y) * n + x] = Shade(colour, light, cover);
    }
  return texels;
}

// The save icon's picture, n x n texels: a disk cartridge in `colour` with
// its rounded body, a darker metal shutter at the top and a pale label.
std::vector<uint32_t> SaveIconTexels(int n, uint32_t colour) {
  std::vector<uint32_t> texels(static_cast<size_t>(n) * n, 0u);
  const float s = static_cast<float>(n), r = s * 0.12f, lo = s * 0.08f, hi = s * 0.92f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // The body: a square with rounded corners, lit from the top left.
      const float dx = std::max({lo + r - fx, fx - (hi - r), 0.0f});
      const float dy = std::max({lo + r - fy, fy - (hi - r), 0.0f});
      const float cover = std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      float light = 1.1f - 0.3f * (fx + fy) / (2.0f * s);
      uint32_t tone = colour;
      if (fx > s * 0.3f && fx < s * 0.7f && fy < s * 0.38f) {
        tone = 0xB8C0CCFFu;  // the shutter
        light = fx > s * 0.56f && fx < s * 0.64f && fy > s * 0.14f ? 0.35f : 1.0f;
      } else if (fx > s * 0.22f && fx < s * 0.78f && fy > s * 0.52f && fy < hi - s * 0.04f) {
        tone = 0xF4F4F0FFu;  // the label, with two written lines
        const bool line = (fy > s * 0.64f && fy < s * 0.68f) || (fy > s * 0.76f && fy < s * 0.8f);
        light = line && fx > s * 0.28f && fx < s * 0.72f ? 0.6f : 1.0f;
      }
      texels[static_cast<size_t>(y) * n + x] = Shade(tone, light, cover);
    }
  return texels;
}

// A scroll bar part: nodes "<nodes>_up", "_center" and "_down" under a root,
// the caps `cap` long hanging below their nodes, the centre piece `unit`
// either side of its node.
void AddScrollBarPart(UiFileBuilder& file, const std::string& name, const std::string& nodes, float cap, float unit,
                      uint32_t colour) {
  const UiFileBuilder::Box capBox{{-4, 0, 0}, {4, cap, 0}, colour};
  const UiFileBuilder::Box centreBox{{-4, -unit, 0}, {4, unit, 0}, colour};
  file.AddClumpWithModels(
      name, {{"root"}, {nodes + "_up", 0, {0, -cap, 0}}, {nodes + "_center", 0}, {nodes + "_down", 0, {0, unit, 0}}},
      {{nodes + "_up_model", 1, capBox}, {nodes + "_center_model", 2, centreBox}, {nodes + "_down_model", 3, capBox}});
}

// The window, the key-help frame and the save icon.
void AddWindowPieces(UiFileBuilder& b) {
  const char* const kPieces[9] = {"lup", "up", "rup", "left", "center", "right", "ldown", "down", "rdown"};
  // The menu window and the save messages' window, built alike.
  for (const std::string window : {"cmn_menu_window", "cmn_menu_window02"}) {
    std::vector<UiFileBuilder::Coord> coords{{window}};
    std::vector<UiFileBuilder::Part> parts;
    for (const char* piece : kPieces) {
      const std::string name = window + "_" + piece;
      coords.push_back({name, 0});
      // The edges and corners overlap the centre's rim; they stand a little
      // in front of it so that they show whatever the draw order.
      const bool centre = std::string(piece) == "center";
      const float z = centre ? 0.0f : -0.5f;
      const uint32_t colour = centre ? kMenuWindowCentreColour : kMenuWindowEdgeColour;
      parts.push_back({name + "_model", static_cast<uint32_t>(coords.size() - 1), {{-1, -1, z}, {1, 1, z}, colour}});
    }
    b.AddClumpWithModels(window, coords, parts);
  }

  // Right part 40 either side of the root; the centre's right end 40 left of
  // it, the left cap 30 long: 70 fixed, the rest the centre's stretch.
  for (const std::string base : {"cmn_button_window", "cmn_button_window_eff"}) {
    const uint32_t colour = base == "cmn_button_window" ? 0xF0F0F0E0u : 0xFFFFFF80u;
    b.AddClumpWithModels(base, {{base}, {base + "_center", 0, {-40, 0, 0}}, {base + "_left", 0, {-48, 0, 0}}},
                         {{base + "_right_model", 0, {{-40, -22, 0}, {40, 22, 0}, colour}},
                          {base + "_center_model", 1, {{-8, -22, 0}, {0, 22, 0}, colour}},
                          {base + "_left_model", 2, {{-30, -22, 0}, {0, 22, 0}, colour}}});
  }
  // The pause menu's frame: four bars along the screen's edges from the
  // origin, looping. A coord carries one model, so each bar has a coord of
  // its own under the root.
  const float w = kPauseFrameWidth, t = kPauseFrameThickness, hgt = kPauseFrameHeight;
  const uint32_t frame =
      b.AddClumpWithModels(kPauseFrameNode,
                           {{kPauseFrameNode},
                            {"dmy_frame00_top", 0},
                            {"dmy_frame00_bottom", 0},
                            {"dmy_frame00_left", 0},
                            {"dmy_frame00_right", 0}},
                           {{"cmn_frame00_top", 1, {{0, 0, 0}, {w, t, 0}, kPauseFrameColour}},
                            {"cmn_frame00_bottom", 2, {{0, hgt - t, 0}, {w, hgt, 0}, kPauseFrameColour}},
                            {"cmn_frame00_left", 3, {{0, t, 0}, {t, hgt - t, 0}, kPauseFrameColour}},
                            {"cmn_frame00_right", 4, {{w - t, t, 0}, {w, hgt - t, 0}, kPauseFrameColour}}});
  b.AddAnm(kPauseFrameNode, {frame}, kIconPass, true);
  const UiFileBuilder::Box save{{-24, -24, 0}, {24, 24, 0}, 0xFFFFFFFFu};
  b.AddTexture("cmn_save_icon_pic", 48, 48, SaveIconTexels(48, kSaveIconColour));
  // The save icon plays its clump on a looping animation of one pass, as
  // the loading icon does; the auto-save notice shows the clump alone.
  const uint32_t saveClump = b.AddPictureClump("cmn_save_icon", {{"cmn_save_icon"}}, save, "cmn_save_icon_pic", 0);
  b.AddAnm("cmn_save_icon", {saveClump}, kIconPass, true);
  // The online dialogs' search icon: a small square on a looping
  // one-second animation.
  const UiFileBuilder::Box search{{-12, -12, 0}, {12, 12, 0}, 0xF0F0F8FFu};
  const uint32_t searchClump = b.AddClump("cmn_search_icon", {{"cmn_search_icon"}}, &search, 0);
  b.AddAnm("cmn_search_icon", {searchClump}, kIconPass, true);
}

// The password window: a frame with its message node and nine digit nodes
// in a row, the digit cursor with the two arrow nodes above and below it,
// and the arrow, each on a looping animation where it plays.
void AddPasswordWindowParts(UiFileBuilder& b) {
  std::vector<UiFileBuilder::Coord> coords{{"cmn_pass_window"}, {"dmy_txt", 0, {0, -50, 0}}};
  for (int i = 1; i <= 9; ++i) {
    const std::string node = "dmy_num0" + std::to_string(i);
    coords.push_back({node, 0, {-160.0f + 40.0f * static_cast<float>(i - 1), 20, 0}});
  }
  b.AddClumpWithModels("cmn_pass_window", coords,
                       {{"cmn_pass_window_model", 0, {{-200, -90, 0}, {200, 90, 0}, 0x202838E0u}}});
  const UiFileBuilder::Box cursor{{-18, -20, 0}, {18, 20, 0}, 0xF0C040A0u};
  const uint32_t cursorClump = b.AddClump(
      "cmn_menu_cursor01", {{"cmn_menu_cursor01"}, {"cmn_arrow_top", 0, {0, -34, 0}}, {"cmn_arrow_btm", 0, {0, 34, 0}}},
      &cursor, 0);
  b.AddAnm("cmn_menu_cursor01", {cursorClump}, kIconPass, true);
  // The digit's arrows point up; the one under the digit is mirrored by
  // its window.
  const UiFileBuilder::Box arrow{{-8, -6, 0}, {8, 6, 0}, 0xFFFFFFFFu};
  const RulePicture arrowPicture = TurnedPicture(ArrowPicture(24, 32), 3);
  b.AddTexture("cmn_arrow02_pic", arrowPicture.width, arrowPicture.height, arrowPicture.texels);
  const uint32_t arrowClump = b.AddPictureClump("cmn_arrow02", {{"cmn_arrow02"}}, arrow, "cmn_arrow02_pic", 0);
  b.AddAnm("cmn_arrow02", {arrowClump}, kIconPass, false);
}

}  // namespace

std::vector<GameDataFile> BuildCommonUiFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder icon(kCmnUiFile);
  const float h = kLoadIconHalfSize;
  const UiFileBuilder::Box square{{-h, -h, 0}, {h, h, 0}, 0xFFFFFFFFu};
  const int texels = static_cast<int>(2 * h);
  icon.AddTexture("cmn_load_icon_pic", texels, texels, LoadIconTexels(texels, kLoadIconColour));
  const uint32_t clump = icon.AddPictureClump(
      "cmn_load_icon", {{"root"}, {"dmy_cmn_txt_load", 0, {kLoadCaptionOffset, 0, 0}}}, square, "cmn_load_icon_pic", 0);
  icon.AddAnm("cmn_load_icon", {clump}, kIconPass, true);
  AddWindowPieces(icon);
  AddScrollBarPart(icon, "cmn_scrollbar_01", "cmn_scrollbar_01", kScrollTrackCap, kScrollTrackUnit, 0x505868FFu);
  AddScrollBarPart(icon, "cmn_scrollbar_02", "cmn_menu_window_02", kScrollKnobCap, kScrollKnobUnit, 0xE8E8F0FFu);
  // The thin bar of the gallery's sound lists.
  AddScrollBarPart(icon, "cmn_scrollbar_03_01", "cmn_scrollbar_03_01", kScrollTrackCap, kScrollTrackUnit, 0x3C4458FFu);
  AddScrollBarPart(icon, "cmn_scrollbar_03_02", "cmn_scrollbar_03_02", kScrollKnobCap, kScrollKnobUnit, 0xF0D890FFu);
  const UiFileBuilder::Box band{{-kHelpWindowHalfWidth, -kHelpWindowHalfHeight, 0},
                                {kHelpWindowHalfWidth, kHelpWindowHalfHeight, 0},
                                0x182030C0u};
  icon.AddClump("cmn_help_window", {{"root"}}, &band, 0);
  AddSelectWindowParts(icon);
  AddKeyConfigParts(icon);
  AddRewardWindowParts(icon);
  AddMainModeRewardParts(icon);
  AddListWindowCommonParts(icon);
  AddCmnMenuCommonParts(icon);
  AddCharaSelectCommonParts(icon);
  AddSupportMenuCommonParts(icon);
  AddPasswordWindowParts(icon);
  AddPresetWindowParts(icon);
  files.push_back({kCmnUiFile, icon.Write()});

  const UiFileBuilder::Box bar{{-60, -8, 0}, {60, 8, 0}, 0xE0E0E0FFu};
  for (const std::string& path : ExpandGameDataPath(kCmnTextFile)) {
    UiFileBuilder caption(path);
    const uint32_t text = caption.AddClump("cmn_txt_load_save", {{"txt"}}, &bar, 0);
    caption.AddAnm("cmn_txt_load_save", {text}, kIconPass, false);
    // The "VS" lettering between the two fighters of the main mode's
    // scenario window.
    const UiFileBuilder::Box vs{{-48, -28, 0}, {48, 28, 0}, 0xF0C040FFu};
    caption.AddClump("cmn_vs_txt", {{"root"}}, &vs, 0);
    AddRewardWindowTexts(caption);
    AddMainModeRewardTexts(caption);
    AddGalleryShopCommonTexts(caption);
    AddBattleLoadingTextParts(caption);
    AddPresetWindowTexts(caption);
    files.push_back({path, caption.Write()});
  }
  return files;
}

}  // namespace testsupport
