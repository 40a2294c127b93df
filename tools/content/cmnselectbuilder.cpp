#include "cmnselectbuilder.h"

#include <string>
#include <vector>

#include "anmchunkwriter.h"
#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr uint32_t kFrameTime = 3000 / 30;

UiFileBuilder::Box Rect(float x0, float y0, float x1, float y1, uint32_t colour) {
  return UiFileBuilder::Box{{x0, y0, 0.0f}, {x1, y1, 0.0f}, colour};
}

void AddCursor(UiFileBuilder& b) {
  const float h = kMenuCursorHalfHeight, cap = kMenuCursorCap;
  b.AddClumpWithModels("cmn_menu_cursor00",
                       {{"cmn_menu_cursor00"},
                        {"cmn_menu_cursor00_center", 0},
                        {"cmn_menu_cursor00_left", 0},
                        {"cmn_menu_cursor00_right", 0}},
                       {{"cmn_menu_cursor00_center_model", 1, Rect(-1, -h, 1, h, kMenuCursorColour)},
                        {"cmn_menu_cursor00_left_model", 2, Rect(-2 * cap, -h, -cap, h, kMenuCursorColour)},
                        {"cmn_menu_cursor00_right_model", 3, Rect(cap, -h, 2 * cap, h, kMenuCursorColour)}});
}

void AddTitlePlate(UiFileBuilder& b) {
  const char* const kPieces[9] = {"lup", "up", "rup", "left", "center", "right", "ldown", "down", "rdown"};
  // Three rows of 2 x 2 pieces: the plate is 6 units high at scale 1, its
  // pieces placed a row apart like a window of height 6.
  std::vector<UiFileBuilder::Coord> coords{{"cmn_menu_window01"}};
  std::vector<UiFileBuilder::Part> parts;
  for (int i = 0; i < 9; ++i) {
    const std::string name = std::string("cmn_menu_window01_") + kPieces[i];
    const float y = static_cast<float>(i / 3 - 1) * 12.0f;
    coords.push_back({name, 0, {0.0f, y, 0.0f}});
    parts.push_back({name + "_model", static_cast<uint32_t>(coords.size() - 1), Rect(-1, -6, 1, 6, kTitlePlateColour)});
  }
  b.AddClumpWithModels("cmn_menu_window01", coords, parts);
}

void AddArrow(UiFileBuilder& b) {
  // The picture points right: a left arrow is turned half round, by its
  // screen or by the node it stands on.
  const UiFileBuilder::Box box = Rect(-6, -8, 6, 8, 0xFFFFFFFFu);
  const RulePicture picture = ArrowPicture(24, 32, kArrowColour);
  b.AddTexture("cmn_arrow00_pic", picture.width, picture.height, picture.texels);
  const uint32_t clump = b.AddPictureClump("cmn_arrow00", {{"cmn_arrow00"}}, box, "cmn_arrow00_pic", 0);
  // A short push to the side as the arrow plays.
  const uint32_t end = 10 * kFrameTime;
  b.AddAnm(
      "cmn_arrow00", {clump}, end, false,
      {{0, 0, {AnmFrameCurve(0, 6, {{0, {0, 0, 0}}, {end / 2, {4, 0, 0}}, {end, {0, 0, 0}}, {kEnd, {0, 0, 0}}})}}});
}

void AddLayouts(UiFileBuilder& b) {
  const float kWidths[5] = {800, 820, 480, 310, 820};
  for (int kind = 0; kind < 5; ++kind) {
    const OptionRowColumns c = kind < 4 ? OptionRowColumnsFor(kWidths[kind]) : GaugeRowColumnsFor(kWidths[kind]);
    const std::string name = "dmy_cmn_option_txt_layout0" + std::to_string(kind);
    std::vector<UiFileBuilder::Coord> coords{
        {name},
        {"dmy_title", 0, {c.title, 0, 0}},
        {"dmy_arrow_r", 0, {c.arrowRight, 0, 0}},
        {"dmy_arrow_l", 0, {c.arrowLeft, 0, 0}},
    };
    if (kind < 4) {
      coords.push_back({"dmy_number", 0, {c.value, 0, 0}});
      coords.push_back({"dmy_bar", 0, {c.barStart, 0, 0}});
      coords.push_back({"dmy_txt_l", 0, {c.barStart - 10.0f, 0, 0}});
      coords.push_back({"dmy_txt_r", 0, {c.barStart + kSoundBarLength + 10.0f, 0, 0}});
    } else {
      // The gauge rows' bar starts on the value's node.
      coords.push_back({"dmy_txt", 0, {c.value, 0, 0}});
      coords.push_back({"dmy_bgm_txt_l", 0, {c.barStart - 10.0f, 0, 0}});
      coords.push_back({"dmy_bgm_txt_r", 0, {c.barStart + kSoundBarLength + 10.0f, 0, 0}});
      coords.push_back({"dmy_bgm_arrow_r", 0, {c.bgmArrowRight, 0, 0}});
      coords.push_back({"dmy_bgm_arrow_l", 0, {c.bgmArrowLeft, 0, 0}});
    }
    b.AddClump(name, coords);
  }
}

void AddSoundBar(UiFileBuilder& b) {
  const UiFileBuilder::Box box = Rect(0, -6, kSoundBarLength, 6, kSoundBarColour);
  const uint32_t clump = b.AddClump("cmn_sound_bar00", {{"cmn_sound_bar00"}}, &box, 0);
  const uint32_t full = kSoundBarSteps * kFrameTime;
  b.AddAnm("cmn_sound_bar00", {clump}, full, false,
           {{0, 0, {AnmFrameCurve(2, 6, {{0, {0.001f, 1, 1}}, {full, {1, 1, 1}}, {kEnd, {1, 1, 1}}})}}});
}

}  // namespace

OptionRowColumns OptionRowColumnsFor(float width) {
  OptionRowColumns c;
  c.title = -width / 2.0f + 40.0f;
  c.value = width / 2.0f - 150.0f;
  c.barStart = c.value - kSoundBarLength / 2.0f;
  c.arrowRight = c.value + 110.0f;
  c.arrowLeft = c.value - 110.0f;
  c.bgmArrowRight = c.value + 130.0f;
  c.bgmArrowLeft = c.value - 130.0f;
  return c;
}

OptionRowColumns GaugeRowColumnsFor(float width) {
  OptionRowColumns c;
  c.title = -width / 2.0f + 40.0f;
  // The bar, its max label and the right arrow end inside the row.
  c.value = width / 2.0f - 90.0f - kSoundBarLength;
  c.barStart = c.value;
  c.arrowRight = c.value + 110.0f;
  c.arrowLeft = c.value - 110.0f;
  c.bgmArrowRight = width / 2.0f - 15.0f;
  c.bgmArrowLeft = c.value - 70.0f;
  return c;
}

void AddSelectWindowParts(UiFileBuilder& b) {
  AddCursor(b);
  AddTitlePlate(b);
  AddArrow(b);
  AddLayouts(b);
  AddSoundBar(b);
  const float s = kSwatchHalfSize;
  const UiFileBuilder::Box swatch = Rect(-s, -s, s, s, 0xFFFFFFFFu);
  b.AddClump("cmn_color_thumbnail00", {{"cmn_color_thumbnail00"}}, &swatch, 0);
}

}  // namespace testsupport
