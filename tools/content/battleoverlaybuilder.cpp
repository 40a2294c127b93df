#include "battleoverlaybuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "arcadebuilder.h"
#include "wordpicturebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;
constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr const char* kResultFile = "data/ui/duel/result/result.tgbin";
constexpr const char* kResultTextFile = "data/ui/duel/result/LANG/result_txt.tgbin";
constexpr const char* kNextBattleFile = "data/ui/duel/result/result_next_battle.tgbin";
constexpr const char* kNextBattleTextFile = "data/ui/duel/result/LANG/result_next_battle_txt.tgbin";

Box Rect(float x0, float y0, float x1, float y1, uint32_t colour) {
  return Box{{x0, y0, 0.0f}, {x1, y1, 0.0f}, colour};
}

// A clump whose coord "shape" stands at (x, y) below the root and carries
// `box` (relative to it), played by an animation of the same name; the
// root stays where the element is placed.
void AddPlacedShapeAnm(UiFileBuilder& b, const std::string& name, float x, float y, const Box& box, uint32_t endTime) {
  const uint32_t clump = b.AddClump(name, {{"root"}, {"shape", 0, {x, y, 0}}}, &box, 1);
  b.AddAnm(name, {clump}, endTime, false);
}

// A square ring about the element's place, of half sizes `outer` and
// `inner`: four strips, one on each of the coords 1-4, played by an
// animation of the same name.
void AddRingAnm(UiFileBuilder& b, const std::string& name, float outer, float inner, uint32_t colour,
                uint32_t endTime) {
  const Box strips[4] = {Rect(-outer, -outer, outer, -inner, colour), Rect(-outer, inner, outer, outer, colour),
                         Rect(-outer, -inner, -inner, inner, colour), Rect(inner, -inner, outer, inner, colour)};
  std::vector<Coord> coords = {{"root"}};
  std::vector<UiFileBuilder::Part> models;
  for (uint32_t k = 0; k < 4; ++k) {
    coords.push_back({name + "_" + std::to_string(k), 0});
    models.push_back({name + "_" + std::to_string(k) + "_model", k + 1, strips[k]});
  }
  b.AddAnm(name, {b.AddClumpWithModels(name, coords, models)}, endTime, false);
}

// A clump of frames: coord k + 1 carries shape k, which has its full size
// at frame k (time k x 100) and none at every other time.
void AddFrameShapes(UiFileBuilder& b, const std::string& name, const std::vector<Box>& shapes) {
  std::vector<Coord> coords = {{"root"}};
  std::vector<UiFileBuilder::Part> models;
  for (size_t k = 0; k < shapes.size(); ++k) {
    coords.push_back({name + "_" + std::to_string(k), 0});
    models.push_back({name + "_" + std::to_string(k) + "_model", static_cast<uint32_t>(k + 1), shapes[k]});
  }
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  const std::vector<float> on = {1, 1, 1}, off = {0, 0, 0};
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (uint32_t k = 0; k < shapes.size(); ++k) {
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    const uint32_t at = k * 100;
    if (at > 0) keys.push_back({0, off}), keys.push_back({at - 1, off});
    keys.push_back({at, on});
    keys.push_back({at + 99, on});
    keys.push_back({at + 100, off});
    keys.push_back({kEnd, off});
    curves.push_back({0, static_cast<uint16_t>(k + 1), {AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, static_cast<uint32_t>(shapes.size()) * 100, false, curves);
}

}  // namespace

const BattleSignalRect kBattleSignalRects[13] = {
    {"signal_fight", 440, 420, 840, 500, 0x20E0F0FFu, 3000},
    {"signal_round", 380, 300, 740, 380, 0xF08020FFu, 4500},
    {"signal_round_1", 780, 300, 860, 380, 0xF0F040FFu, 4500},
    {"signal_round_2", 780, 300, 860, 380, 0xC0F040FFu, 4500},
    {"signal_round_3", 780, 300, 860, 380, 0x80F040FFu, 4500},
    {"signal_round_4", 780, 300, 860, 380, 0x40F040FFu, 4500},
    {"signal_round_final", 340, 300, 940, 380, 0xF02060FFu, 4500},
    {"signal_ko", 440, 310, 840, 410, 0xE02020FFu, 4500},
    {"signal_finish", 400, 310, 880, 410, 0xF0F0F0FFu, 4500},
    {"signal_timeover", 400, 310, 880, 410, 0x4080F0FFu, 4500},
    {"signal_perfect", 400, 310, 880, 410, 0xF0C0F0FFu, 4500},
    {"signal_draw", 400, 310, 880, 410, 0xA0A0A0FFu, 4500},
    {"signal_retire", 400, 310, 880, 410, 0x806040FFu, 4500},
};

const BattleSignalRect* FindBattleSignalRect(const std::string& node) {
  for (const BattleSignalRect& r : kBattleSignalRects)
    if (node == r.node) return &r;
  return nullptr;
}

std::vector<Coord> HudRootOverlayNodes() {
  return {{"dmy_mrv_vossarin_icon", 0, {kBattleMorvantoIconX, kBattleMorvantoIconY, 0}}};
}

std::vector<Coord> LifeFrameOverlayNodes(float barX, float barTop) {
  return {{"dmy_mrv_vossarin_eff_back", 0, {barX + 40, barTop + 10, 0}},
          {"dmy_mrv_vossarin_eff_front", 0, {barX + 40, barTop + 10, 0}}};
}

std::vector<Coord> SupportFrameOverlayNodes(float faceX, float faceY) {
  return {{"dmy_mrv_vossarin_eff_back_sp", 0, {faceX, faceY, 0}},
          {"dmy_mrv_vossarin_eff_front_sp", 0, {faceX, faceY, 0}}};
}

std::vector<uint32_t> BattleTimerInfinityTexels() {
  const int w = kBattleTimerInfinityWidth, h = kBattleTimerInfinityHeight;
  // The lemniscate x = a cos t / (1 + sin^2 t), y = a sin t cos t / (1 +
  // sin^2 t) through the picture's centre, as a polyline; every texel takes
  // the stroke's colour near it and the outline's a little further out.
  const float outline = 2.0f, a = w / 2.0f - kBattleTimerInfinityStroke - outline - 1.0f;
  const float cx = (w - 1) / 2.0f, cy = (h - 1) / 2.0f;
  const float scaleY = std::min(1.6f, (h / 2.0f - kBattleTimerInfinityStroke - outline - 1.0f) / (a * 0.36f));
  std::vector<std::pair<float, float>> curve;
  constexpr int kSteps = 360;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = 6.2831853f * float(i) / kSteps, s = std::sin(t), q = 1.0f + s * s;
    curve.push_back({cx + a * std::cos(t) / q, cy - scaleY * a * s * std::cos(t) / q});
  }
  std::vector<uint32_t> texels(size_t(w) * h, 0x00000000u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float nearest = 1e9f;
      for (size_t i = 1; i < curve.size(); ++i) {
        const float ax = curve[i - 1].first, ay = curve[i - 1].second;
        const float dx = curve[i].first - ax, dy = curve[i].second - ay;
        const float length = dx * dx + dy * dy;
        const float u = length > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0f, 1.0f) : 0.0f;
        const float ex = ax + u * dx - x, ey = ay + u * dy - y;
        nearest = std::min(nearest, ex * ex + ey * ey);
      }
      const float d = std::sqrt(nearest);
      if (d <= kBattleTimerInfinityStroke)
        texels[size_t(y) * w + x] = kBattleTimerInfinityColour;
      else if (d <= kBattleTimerInfinityStroke + outline)
        texels[size_t(y) * w + x] = 0x000000FFu;
    }
  return texels;
}

void AddBattleOverlayCommonShapes(UiFileBuilder& b) {
  // The timer's plate between the two life bars, with the two digit nodes.
  const Box plate = Rect(-40, 4, 40, 60, 0x181818FFu);
  const uint32_t base = b.AddClump("btl_time_base",
                                   {{"root"},
                                    {"dmy_time_num00", 0, {kBattleTimerTensX, kBattleTimerDigitY, 0}},
                                    {"dmy_time_num01", 0, {kBattleTimerOnesX, kBattleTimerDigitY, 0}}},
                                   &plate, 0);
  b.AddAnm("btl_time_base", {base}, 100, false);
  // The infinity mark of a round without a time limit (the training's).
  const float infW = kBattleTimerInfinityWidth / 2.0f, infH = kBattleTimerInfinityHeight / 2.0f;
  b.AddTexture("btl_time_inf", kBattleTimerInfinityWidth, kBattleTimerInfinityHeight, BattleTimerInfinityTexels());
  const uint32_t inf = b.AddPictureClump(
      "btl_time_inf", {{"root"}}, Rect(-infW, kBattleTimerDigitY - infH, infW, kBattleTimerDigitY + infH, 0xFFFFFFFFu),
      "btl_time_inf", 0);
  b.AddAnm("btl_time_inf", {inf}, 100, false);
  // The digits are pictures of their signs; the red digits are the white
  // ones in kBattleTimerRed.
  const float w = kBattleTimerDigitHalfWidth, h = kBattleTimerDigitHalfHeight;
  AddFrameShapes(b, "btl_time_num", std::vector<Box>(10, Rect(-w, -h, w, h, 0xF0F0F0FFu)));
  AddFrameShapes(b, "btl_time_num_red", std::vector<Box>(10, Rect(-w, -h, w, h, kBattleTimerRed)));

  // The band behind "signal_finish".
  AddPlacedShapeAnm(b, "signal_finish_bg", 0, 0, Rect(0, 290, 1280, 430, 0x202040FFu), 4500);

  // The Morvanto icon and its effects: a small plate under the timer with
  // the nodes its two effects follow at its centre, and the glows of those
  // effects about it (the plate drawn first, they leave it free).
  const float iconHalf = kBattleMorvantoIconHalf;
  const Box icon = Rect(-iconHalf, -iconHalf, iconHalf, iconHalf, kBattleMorvantoIconColour);
  b.AddClump("mrv_vossarin_icon", {{"root"}, {"dmy_mrv_vossarin_eff_back", 0}, {"dmy_mrv_vossarin_eff_front", 0}},
             &icon, 0);
  for (const char* name : {"mrv_vossarin_icon_eff_back", "mrv_vossarin_icon_eff_front"})
    AddRingAnm(b, name, kBattleMorvantoGlowHalf, iconHalf, kBattleMorvantoGlowColour, 3000);
  for (const char* name : {"mrv_vossarin_eff_back", "mrv_vossarin_eff_front"})
    AddPlacedShapeAnm(b, name, 0, 0, Rect(-30, -6, 30, 6, kBattleMorvantoGlowColour), 3000);
}

void AddBattleSignalShapes(UiFileBuilder& b) {
  for (const BattleSignalRect& r : kBattleSignalRects) {
    const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    AddPlacedShapeAnm(b, r.node, cx, cy, Rect(r.x0 - cx, r.y0 - cy, r.x1 - cx, r.y1 - cy, r.colour), r.endTime);
  }
}

namespace {

// The record page's round badges: a disc in the round kind's colour with a
// light rim and the kind's letter (knock-out Victory, Time up, Perfect,
// Draw, the empty kind C and the two special finishes).
struct ResultRoundBadge {
  const char* node;
  const char* letter;
  uint32_t colour;
};
constexpr ResultRoundBadge kResultRoundBadges[] = {
    {"result_win_icon_v", "V", 0xD89A20FFu}, {"result_win_icon_t", "T", 0x3070D0FFu},
    {"result_win_icon_p", "P", 0xD04890FFu}, {"result_win_icon_d", "D", 0x707880FFu},
    {"result_win_icon_c", "C", 0x508070FFu}, {"result_win_icon_g", "G", 0xD05828FFu},
    {"result_win_icon_h", "H", 0x8048C0FFu},
};
constexpr uint16_t kResultBadgeSize = 32;

std::vector<uint32_t> ResultRoundBadgeTexels(const ResultRoundBadge& badge) {
  const int n = kResultBadgeSize;
  std::vector<uint32_t> texels(size_t(n) * n, 0x00000000u);
  const float c = (n - 1) / 2.0f, outer = n / 2.0f - 0.5f, rim = outer - 2.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
      if (d <= rim)
        texels[size_t(y) * n + x] = badge.colour;
      else if (d <= outer)
        texels[size_t(y) * n + x] = 0xF4F0E0FFu;
    }
  WordPicture letter;
  std::string error;
  if (PaintWordPicture({badge.letter, WordKind::kTag, WordFont::kLatin, WordAlign::kCentre, float(n - 8), float(n - 8)},
                       &letter, &error))
    PutWordPicture(letter, 4, 4, n, &texels);
  return texels;
}

// A row's name on the left of its bar ("result_base01", 480 wide about its
// node), a little in front of the bar.
Box ResultRowName() { return Box{{-224, -18, -0.1f}, {16, 18, -0.1f}, 0xFFFFFFFFu}; }

std::vector<uint8_t> BuildResult() {
  UiFileBuilder b(kResultFile);
  // The window's root: every node the window's parts hang on.
  const float rowX = 320, rowY[3] = {250, 310, 370}, gradeX = 960, gradeY = 310;
  const uint32_t all = b.AddClump("result_all", {{"root"},
                                                 {"dmy_result_base_time", 0, {rowX, rowY[0], 0}},
                                                 {"dmy_result_base_life", 0, {rowX, rowY[1], 0}},
                                                 {"dmy_result_base_quality", 0, {rowX, rowY[2], 0}},
                                                 {"dmy_result_base_grade", 0, {gradeX, gradeY, 0}},
                                                 {"dmy_result_window", 0, {640, 560, 0}},
                                                 {"dmy_result_txtx_message", 0, {300, 500, 0}},
                                                 {"dmy_result_lank_grade", 0, {gradeX, gradeY, 0}},
                                                 {"dmy_result_onlineid", 0, {640, 180, 0}},
                                                 {"dmy_result_txt_grade", 0, {gradeX, 230, 0}},
                                                 {"dmy_result_lank_eff01", 0, {gradeX, gradeY, 0}},
                                                 {"dmy_result_lank_eff02", 0, {gradeX, gradeY, 0}}});
  b.AddAnm("result_all", {all}, 900, false);
  const float bx = (kResultBannerX0 + kResultBannerX1) / 2, by = (kResultBannerY0 + kResultBannerY1) / 2;
  const uint32_t bg = b.AddClump(
      "result_bg", {{"root"}, {"dmy_result_txt_title", 0, {bx, by, 0}}, {"dmy_result_txt_title_2p", 0, {bx, by, 0}}});
  b.AddAnm("result_bg", {bg}, 900, false);
  AddPlacedShapeAnm(b, "result_eff_loop", 0, 0, Rect(0, 0, 0, 0, 0x00000000u), 3000);
  const Box base01 = Rect(-240, -24, 240, 24, 0x303848FFu);
  b.AddClump("result_base01", {{"root"}}, &base01, 0);
  // The grades' panel, which also carries the names of the three rows of
  // grades on their bars' left ends: the names come with the grades, and a
  // window built without them (the team battle's bouts) shows no row.
  const Box base02 = Rect(-120, -90, 120, 90, 0x303848FFu);
  b.AddClumpWithModels("result_base02",
                       {{"root"},
                        {"dmy_row_time", 0, {rowX - gradeX, rowY[0] - gradeY, 0}},
                        {"dmy_row_life", 0, {rowX - gradeX, rowY[1] - gradeY, 0}},
                        {"dmy_row_quality", 0, {rowX - gradeX, rowY[2] - gradeY, 0}}},
                       {{"result_base02_model", 0, base02},
                        {"result_base_txt_time_model", 1, ResultRowName()},
                        {"result_base_txt_life_model", 2, ResultRowName()},
                        {"result_base_txt_quality_model", 3, ResultRowName()}});
  const Box base00 = Rect(-130, -100, 130, 100, 0x202430FFu);
  b.AddClump("result_base00", {{"root"}}, &base00, 0);
  // The winner's line stands on a light window: the line's text keeps the
  // text element's own colour, black.
  const Box window = Rect(-380, -90, 380, 90, 0xE8ECF4F0u);
  b.AddClump("result_window", {{"root"}}, &window, 0);
  for (const char* name : {"result_lank_eff01", "result_lank_eff02"})
    AddPlacedShapeAnm(b, name, 0, 0, Rect(-100, -100, 100, 100, 0xF0E08060u), 1500);

  // The record page: its opening animation carries the window node.
  const uint32_t in = b.AddClump("dmy_result_record_window_in", {{"root"}, {"dmy_window", 0, {640, 360, 0}}});
  b.AddAnm("dmy_result_record_window_in", {in}, 600, false);
  std::vector<Coord> nodes = {{"root"},
                              {"dmy_txt_title", 0, {0, -250, 0}},
                              {"dmy_title_time", 0, {-300, -180, 0}},
                              {"dmy_title_life", 0, {-300, -120, 0}},
                              {"dmy_title_quality", 0, {-300, -60, 0}},
                              {"dmy_title_grade", 0, {-300, 0, 0}},
                              {"dmy_time_lank", 0, {370, -180, 0}},
                              {"dmy_life_lank", 0, {370, -120, 0}},
                              {"dmy_quality_lank", 0, {370, -60, 0}},
                              {"dmy_grade_lank", 0, {370, 0, 0}}};
  const char* texts[] = {"dmy_txt_time",         "dmy_txt_time_count", "dmy_txt_time_point",  "dmy_txt_life",
                         "dmy_txt_life_percent", "dmy_txt_life_point", "dmy_txt_quality",     "dmy_txt_quality_point",
                         "dmy_txt_total",        "dmy_txt_next",       "dmy_txt_grade_point", "dmy_txt_next_point"};
  // Each row of the page on its own line, its words, its count, its points
  // and (at 370) its grade letter side by side: time, life and quality on
  // the title pictures' lines, the total and the next rank below them.
  const float textAt[][2] = {{-160, -180}, {-20, -180}, {100, -180}, {-160, -120}, {-20, -120}, {100, -120},
                             {-160, -60},  {100, -60},  {-160, 0},   {-160, 50},   {100, 0},    {100, 50}};
  static_assert(sizeof textAt / sizeof textAt[0] == sizeof texts / sizeof texts[0]);
  for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i)
    nodes.push_back({texts[i], 0, {textAt[i][0], textAt[i][1], 0}});
  for (int32_t n = 1; n <= 5; ++n) {
    const std::string round = "dmy_txt_round" + std::to_string(n);
    const float ry = 80.0f + 30.0f * static_cast<float>(n - 1);
    nodes.push_back({round, 0, {-300, ry, 0}});
    nodes.push_back({round + "_name", 0, {-100, ry, 0}});
    nodes.push_back({round + "_icon", 0, {200, ry, 0}});
  }
  const Box record = Rect(-420, -290, 420, 290, 0x181C28F0u);
  b.AddClump("result_record_window00", nodes, &record, 0);
  // The endless battle's result window and history rows.
  AddEndlessResultParts(b);
  // The team battle's bout result behind the next-member panel: the grade
  // block and the winner's title plate.
  const uint32_t all02 = b.AddClump("result_all02", {{"root"},
                                                     {"dmy_result_base_grade", 0, {960, 330, 0}},
                                                     {"dmy_result_txt_grade", 0, {960, 250, 0}},
                                                     {"dmy_result_lank_grade", 0, {960, 330, 0}},
                                                     {"dmy_result_lank_eff01", 0, {960, 330, 0}},
                                                     {"dmy_result_lank_eff02", 0, {960, 330, 0}}});
  b.AddAnm("result_all02", {all02}, 2400, false);
  const uint32_t bg02 = b.AddClump("result_bg02", {{"root"}, {"dmy_result_txt_title", 0, {bx, by, 0}}});
  b.AddAnm("result_bg02", {bg02}, 900, false);
  return b.Write();
}

std::vector<GameDataFile> BuildResultText() {
  UiFileBuilder b(kResultTextFile);
  const float hw = (kResultBannerX1 - kResultBannerX0) / 2, hh = (kResultBannerY1 - kResultBannerY0) / 2;
  // The winner's banner: frame 0 side 0, frame 1 side 1; the team battle's
  // computer winners hold frames 4 (side 0) and 5 (side 1).
  AddFrameShapes(b, "result_win",
                 {Rect(-hw, -hh, hw, hh, kResultBannerColour), Rect(-hw, -hh, hw, hh, kResultBannerColour),
                  Rect(-hw, -hh, hw, hh, kResultBannerColour), Rect(-hw, -hh, hw, hh, kResultBannerColour),
                  Rect(-hw, -hh, hw, hh, kResultCpuBannerColour), Rect(-hw, -hh, hw, hh, kResultCpuBannerColour)});
  // Grade letters S, A, B, C, D (and the record page's second set).
  const uint32_t grades[5] = {0xF0D020FFu, 0xE04040FFu, 0x4080F0FFu, 0x40C060FFu, 0x909090FFu};
  const char* letters[5] = {"s", "a", "b", "c", "d"};
  for (int32_t g = 0; g < 5; ++g) {
    AddPlacedShapeAnm(b, std::string("result_lank_") + letters[g], 0, 0, Rect(-60, -60, 60, 60, grades[g]), 900);
    AddPlacedShapeAnm(b, std::string("result_lank02_") + letters[g], 0, 0, Rect(-24, -24, 24, 24, grades[g]), 100);
  }
  std::vector<Box> gradeFrames, titleFrames;
  for (int32_t g = 0; g < 5; ++g) {
    gradeFrames.push_back(Rect(-18, -18, 18, 18, grades[g]));
    titleFrames.push_back(Rect(-80, -10, 80, 10, 0xC0C0C0FFu));
  }
  AddFrameShapes(b, "result_txt_lank", gradeFrames);
  AddFrameShapes(b, "result_txt_result", titleFrames);
  const Box caption = Rect(-80, -12, 80, 12, 0xD0D0D0FFu);
  b.AddClump("result_txt_result01", {{"root"}}, &caption, 0);
  // The round kinds' icons: a badge each, in the kind's colour with its
  // letter.
  for (const ResultRoundBadge& badge : kResultRoundBadges) {
    b.AddTexture(badge.node, kResultBadgeSize, kResultBadgeSize, ResultRoundBadgeTexels(badge));
    const float half = kResultBadgeSize / 2.0f;
    const uint32_t clump =
        b.AddPictureClump(badge.node, {{"root"}}, Rect(-half, -half, half, half, 0xFFFFFFFFu), badge.node, 0);
    b.AddAnm(badge.node, {clump}, 100, false);
  }
  AddEndlessResultTextParts(b);
  return b.WriteFiles();
}

}  // namespace

namespace {

// The team battle's next-member panel: the panel with the faces of the
// next bout's two members and its two captions.
std::vector<uint8_t> BuildNextBattle() {
  UiFileBuilder b(kNextBattleFile);
  const Box panel = Rect(-400, -110, 400, 110, 0x182038E8u);
  const uint32_t clump = b.AddClump("team_next_battle",
                                    {{"root"},
                                     {"panel", 0, {640, 560, 0}},
                                     {"dmy_next_battle", 0, {640, 470, 0}},
                                     {"dmy_vs", 0, {640, 580, 0}},
                                     {"dmy_icon_1p", 0, {420, 580, 0}},
                                     {"dmy_icon_2p", 0, {860, 580, 0}}},
                                    &panel, 1);
  b.AddAnm("team_next_battle", {clump}, 900, false);
  return b.Write();
}

std::vector<GameDataFile> BuildNextBattleText() {
  UiFileBuilder b(kNextBattleTextFile);
  const Box caption = Rect(-140, -18, 140, 18, 0xF0F0F0FFu);
  b.AddClump("team_txt_next_battle", {{"root"}}, &caption, 0);
  const Box vs = Rect(-40, -24, 40, 24, 0xF0C040FFu);
  b.AddClump("team_txt_vs", {{"root"}}, &vs, 0);
  return b.WriteFiles();
}

}  // namespace

std::vector<GameDataFile> BuildBattleResultFiles() {
  std::vector<GameDataFile> files = {{kResultFile, BuildResult()}, {kNextBattleFile, BuildNextBattle()}};
  for (auto build : {&BuildResultText, &BuildNextBattleText})
    for (GameDataFile& file : build()) files.push_back(std::move(file));
  return files;
}

}  // namespace testsupport
