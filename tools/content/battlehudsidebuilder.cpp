#include "battlehudsidebuilder.h"

#include <algorithm>
#include <iterator>

#include "rewardiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;

constexpr const char* kFile130 = "data/ui/duel/btl_cmn_130.tgbin";
constexpr const char* kText170 = "data/ui/duel/LANG/btl_cmn_txt_170.tgbin";
constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr uint32_t kFrame = 100;  // UI time of one data frame

Box Rect(float x0, float y0, float x1, float y1, uint32_t colour) {
  return Box{{x0, y0, 0.0f}, {x1, y1, 0.0f}, colour};
}

// A clump of one coord carrying `box`, played by an animation of the same
// name.
void AddShape(UiFileBuilder& b, const std::string& name, const Box& box, uint32_t endTime, bool loop = false) {
  const uint32_t clump = b.AddClump(name, {{"root"}}, &box, 0);
  b.AddAnm(name, {clump}, endTime, loop);
}

// The same showing a picture, the texture named after the clump.
void AddPictureShape(UiFileBuilder& b, const std::string& name, const Box& box, const RulePicture& picture,
                     uint32_t endTime) {
  b.AddTexture(name + "_pic", picture.width, picture.height, picture.texels);
  b.AddAnm(name, {b.AddPictureClump(name, {{"root"}}, box, name + "_pic")}, endTime, false);
}

// The same with the root's scale keyed: {time, scale} pairs (x and y
// scaled alike unless `xOnly`).
void AddScaledShape(UiFileBuilder& b, const std::string& name, const Box& box, uint32_t endTime,
                    const std::vector<std::pair<uint32_t, float>>& keys, bool xOnly, bool loop = false) {
  const uint32_t clump = b.AddClump(name, {{"root"}}, &box, 0);
  std::vector<std::pair<uint32_t, std::vector<float>>> curve;
  for (const auto& [time, s] : keys) curve.push_back({time, {s, xOnly ? 1.0f : s, 1.0f}});
  curve.push_back({kEnd, curve.back().second});
  b.AddAnm(name, {clump}, endTime, loop, {{0, 0, {AnmFrameCurve(2, 6, curve)}}});
}

// A clump with coords at given places and a model on the root, played by an
// animation of the same name.
void AddLayout(UiFileBuilder& b, const std::string& name, const std::vector<Coord>& coords, const Box* box,
               uint32_t endTime, bool loop = false) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, endTime, loop);
}

// An animation whose frame n shows a square of colour n (n < count): one
// coord per frame, each scaled to nothing away from its own frame.
void AddFramedSquares(UiFileBuilder& b, const std::string& name, int32_t count, float size,
                      const std::function<uint32_t(int32_t)>& colour = BattleHudDigitColour) {
  std::vector<Coord> coords = {{"root"}};
  std::vector<UiFileBuilder::Part> models;
  for (int32_t n = 0; n < count; ++n) {
    coords.push_back({name + "_f" + std::to_string(n), 0});
    models.push_back({name + "_f" + std::to_string(n) + "_model", static_cast<uint32_t>(n + 1),
                      Rect(-size / 2, -size / 2, size / 2, size / 2, colour(n))});
  }
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  const uint32_t end = std::max<uint32_t>(kFrame, static_cast<uint32_t>(count - 1) * kFrame);
  const std::vector<float> off = {0, 0, 1}, on = {1, 1, 1};
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (int32_t n = 0; n < count; ++n) {
    const uint32_t at = static_cast<uint32_t>(n) * kFrame;
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    if (n > 0) keys.push_back({0, off});
    if (n > 1) keys.push_back({at - kFrame, off});
    keys.push_back({at, on});
    if (at + kFrame <= end) keys.push_back({at + kFrame, off});
    if (at + kFrame < end) keys.push_back({end, off});
    keys.push_back({kEnd, keys.back().second});
    curves.push_back({0, static_cast<uint16_t>(n + 1), {AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, end, false, curves);
}

// A cut-in: a clump with coords at given places and a plate on the root,
// whose root comes in from kCutinTravel off the left edge by `in`, stays,
// and leaves the same way from `out` to `end` (an element that follows
// one of its nodes leaves with it).
constexpr float kCutinTravel = -420.0f;
void AddSlidingCutin(UiFileBuilder& b, const std::string& name, const std::vector<Coord>& coords, const Box& plate,
                     uint32_t in, uint32_t out, uint32_t end) {
  const uint32_t clump = b.AddClump(name, coords, &plate, 0);
  const std::vector<float> away = {kCutinTravel, 0, 0}, home = {0, 0, 0};
  b.AddAnm(name, {clump}, end, false,
           {{0, 0, {AnmFrameCurve(0, 6, {{0, away}, {in, home}, {out, home}, {end, away}, {kEnd, away}})}}});
}

// A fire of the gauge's stocks: tongues of flame rising from its foot
// (y 12) to `height` above it, red outside, orange, then a yellow core,
// the tallest in the middle; its right edge at x 0, 16 wide. Each tongue
// flickers (its height shrinks and grows back, in turn with the next)
// through the animation's loop; `grow` has the whole fire rise from its
// foot and sink back into it (the flare of a fire starting, which stays
// shown at its end under the fire it started).
void AddFlame(UiFileBuilder& b, const std::string& name, float height, uint32_t endTime, bool loop, bool grow,
              uint32_t outer, uint32_t middle, uint32_t core) {
  struct Tongue {
    float x0, x1, share;  // across the fire, and its height's share
    uint32_t colour;
  };
  const Tongue tongues[] = {{-16, -12, 0.45f, outer}, {-13, -8, 0.8f, outer},   {-9, -4, 1.0f, middle},
                            {-5, 0, 0.65f, outer},    {-11, -6, 0.55f, middle}, {-8, -5, 0.35f, core}};
  const float foot = 12.0f;
  std::vector<Coord> coords = {{"root"}};
  std::vector<UiFileBuilder::Part> models;
  for (uint32_t k = 0; k < std::size(tongues); ++k) {
    const Tongue& t = tongues[k];
    const std::string piece = name + "_t" + std::to_string(k);
    coords.push_back({piece, 0, {0, foot, -1.0f - 0.01f * static_cast<float>(k)}});
    models.push_back({piece + "_model", k + 1, Rect(t.x0, -height * t.share, t.x1, 0, t.colour)});
  }
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  std::vector<UiFileBuilder::CoordCurves> curves;
  const uint32_t beat = std::max<uint32_t>(kFrame, endTime / 4);
  for (uint32_t k = 0; k < std::size(tongues); ++k) {
    const float low = k % 2 == 0 ? 0.75f : 0.85f;
    const uint32_t at = (k % 3) * beat / 2;
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    if (grow) {
      keys = {{0, {1, 0, 1}}, {endTime / 2, {1, 1, 1}}, {endTime, {1, 0, 1}}};
    } else {
      keys = {{0, {1, 1, 1}}};
      for (uint32_t time = at; time + beat < endTime; time += 2 * beat) {
        if (time > 0) keys.push_back({time, {1, 1, 1}});
        keys.push_back({time + beat, {1, low, 1}});
      }
      keys.push_back({endTime, {1, 1, 1}});
    }
    keys.push_back({kEnd, keys.back().second});
    // The animation sets each coord's whole place: its foot too.
    const std::vector<float> at3 = {0, foot, -1.0f - 0.01f * static_cast<float>(k)};
    curves.push_back(
        {0, static_cast<uint16_t>(k + 1), {AnmFrameCurve(0, 6, {{0, at3}, {kEnd, at3}}), AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, endTime, loop, curves);
}

// Opens from nothing by `open`, stays, and closes to nothing from `close`
// to `end`.
std::vector<std::pair<uint32_t, float>> OpenClose(uint32_t open, uint32_t close, uint32_t end) {
  return {{0, 0.0f}, {open, 1.0f}, {close, 1.0f}, {end, 0.0f}};
}

void AddGaugeFrame(UiFileBuilder& b, const std::string& name, const std::string& pip, uint32_t frameColour,
                   uint32_t pipColour) {
  const float x = kBattleHudHhgBarX, y = kBattleHudHhgBarY;
  const Box frame = Rect(x - 20, y - 12, x + kBattleHudHhgBarWidth + 60, kBattleHudHhgPipY + 10, frameColour);
  std::vector<Coord> coords = {{"root"},
                               {"dmy_hhg_gauge", 0, {x, y, 0}},
                               {"dmy_hhg_fire", 0, {x - 10, y, 0}},
                               {"dmy_btl_hhg_num", 0, {x + kBattleHudHhgBarWidth + 30, y + 6, 0}},
                               {"dmy_icon_hhg", 0, {x + kBattleHudHhgBarWidth + 30, y - 24, 0}},
                               {"dmy_hhg_atk", 0, {x + kBattleHudHhgBarWidth + 30, y, 0}},
                               {"dmy_caption", 0, {x, y - 30, 0}}};
  for (int32_t i = 0; i < 3; ++i)
    coords.push_back({"dmy_hhg_stock0" + std::to_string(i + 1),
                      0,
                      {kBattleHudHhgPipX + kBattleHudHhgPipStep * static_cast<float>(i), kBattleHudHhgPipY, 0}});
  AddLayout(b, name, coords, &frame, 8 * kFrame);
  // A pip grows from its unlit size to full by frame 9 and stays lit
  // through its loop (frames 10 to 15).
  const float h = kBattleHudHhgPipHalf;
  AddScaledShape(b, pip, Rect(-h, -h, h, h, pipColour), 15 * kFrame,
                 {{0, kBattleHudHhgPipUnlit}, {9 * kFrame, 1.0f}, {15 * kFrame, 1.0f}}, false);
}

void AddGaugeNodes(UiFileBuilder& b) {
  AddGaugeFrame(b, "btl_hhg_frm", "hhg_stock01", 0x202030FFu, kBattleHudHhgPipColour);
  const float x = kBattleHudHhgBarX, y = kBattleHudHhgBarY;
  AddShape(b, "btl_hhg_frm_close",
           Rect(x - 20, y - 12, x + kBattleHudHhgBarWidth + 60, kBattleHudHhgPipY + 10, 0x505050FFu), 10 * kFrame);
  // The bars fill from the left end over 30 frames; the bar itself is a
  // thin line under the fill, lit from half a stock.
  const float w = kBattleHudHhgBarWidth, hgt = kBattleHudHhgBarHeight;
  const std::vector<std::pair<uint32_t, float>> fill = {{0, 0.0f}, {30 * kFrame, 1.0f}};
  AddScaledShape(b, "btl_hhg_r", Rect(0, 0, w, hgt, kBattleHudHhgFillColour), 30 * kFrame, fill, true);
  AddScaledShape(b, "btl_hhg_t", Rect(0, 0, w, hgt, 0x20C0F0FFu), 30 * kFrame, fill, true);
  AddScaledShape(b, "btl_hhg_n", Rect(0, hgt + 1, w, hgt + 3, 0xF0F060FFu), 30 * kFrame, fill, true);
  // The fires left of the bar grow with the stocks (a flat block there
  // read as a red wedge at the screen's edge); each starts as a bright
  // flame rising from its foot. The glow is three embers rising above.
  for (int32_t n = 1; n <= 3; ++n) {
    const float height = 12.0f + 8.0f * static_cast<float>(n);
    AddFlame(b, "hhg_fire0" + std::to_string(n), height, 20 * kFrame, true, false, 0xE03010FFu, 0xF07820FFu,
             0xFFD040FFu);
    AddFlame(b, "hhg_fire0" + std::to_string(n) + "_in", height + 4.0f, 6 * kFrame, false, true, 0xF07820FFu,
             0xFFB040FFu, 0xFFF0B0FFu);
  }
  {
    std::vector<Coord> coords = {{"root"}};
    std::vector<UiFileBuilder::Part> models;
    std::vector<UiFileBuilder::CoordCurves> curves;
    const float xs[3] = {-13, -8, -3};
    for (uint32_t k = 0; k < 3; ++k) {
      const std::string piece = "hhg_eff01_e" + std::to_string(k);
      coords.push_back({piece, 0, {xs[k], -8, -1.5f}});
      models.push_back({piece + "_model", k + 1, Rect(-1, -1, 1, 1, k == 1 ? 0xFFF0A0FFu : 0xFFB040FFu)});
      // Each rises 14 from above the flames and starts again, a third of
      // the loop after the one before.
      const uint32_t end = 12 * kFrame, start = k * end / 3;
      const std::vector<float> low = {xs[k], -6, -1.5f}, high = {xs[k], -20, -1.5f};
      const std::vector<float> from = {xs[k], -6.0f - 14.0f * static_cast<float>(k) / 3.0f, -1.5f};
      std::vector<std::pair<uint32_t, std::vector<float>>> keys = {{0, from}};
      if (start > 0) keys.push_back({end - start, high});
      if (start > 0) keys.push_back({end - start + 1, low});
      keys.push_back({end, start > 0 ? from : high});
      keys.push_back({kEnd, keys.back().second});
      curves.push_back({0, static_cast<uint16_t>(k + 1), {AnmFrameCurve(0, 6, keys)}});
    }
    const uint32_t clump = b.AddClumpWithModels("hhg_eff01", coords, models);
    b.AddAnm("hhg_eff01", {clump}, 12 * kFrame, true, curves);
  }
  AddShape(b, "hhg_eff02", Rect(0, -4, w, -2, 0xFFFFA0FFu), 10 * kFrame);
  for (int32_t n = 0; n < 3; ++n)
    AddShape(b, "btl_hhg_num_" + std::to_string(n), Rect(-8, -10, 8, 10, BattleHudDigitColour(n)), 5 * kFrame);
  AddPictureShape(b, "btl_hhg_seal", Rect(-14, -14, 14, 14, 0xFFFFFFFFu), HeartHeatMarkPicture(56, 56, 1), 40 * kFrame);
  AddPictureShape(b, "btl_absorption_hhg_01", Rect(0, 0, 40, 8, 0xFFFFFFFFu), HeartHeatMarkPicture(80, 16, 2),
                  9 * kFrame);
}

void AddComboAndSituationNodes(UiFileBuilder& b) {
  AddFramedSquares(b, "combocount_num", 10, kBattleHudDigitSize);
  for (int32_t side = 0; side < 2; ++side) {
    const std::string n = std::to_string(side + 1);
    const float x = side == 0 ? 200.0f : 1080.0f;
    const uint32_t clump =
        b.AddClump("btl_situation_" + n + "p", {{"root"}, {"dmy_btl_txt_situation_" + n + "p", 0, {x, 200, 0}}});
    b.AddAnm("btl_situation_" + n + "p", {clump}, 30 * kFrame, false);
    const float gx = side == 0 ? 200.0f : 1080.0f;
    const uint32_t gha =
        b.AddClump("dmy_btl_gha_dmg_" + n + "p",
                   {{"root"}, {"dmy_gha_lv_" + n + "p", 0, {gx, 480, 0}}, {"dmy_gha_dmg_" + n + "p", 0, {gx, 510, 0}}});
    b.AddAnm("dmy_btl_gha_dmg_" + n + "p", {gha}, 20 * kFrame, false);
  }
  AddShape(b, "btl_situation_eff", Rect(-90, -14, 90, 14, 0xFFFFFF60u), 6 * kFrame);
  // The cut-in frames take the side's matrix: side 0's places, mirrored
  // for side 1. Each slides in from its side's edge of the screen with the
  // face on its node, stays, and slides out again; the plate stands
  // behind the face.
  Box face = Rect(236, 350, 364, 450, 0x303050E0u);
  face.min[2] = face.max[2] = 0.5f;
  AddSlidingCutin(b, "btl_face_cutin",
                  {{"root"}, {"dmy_btl_face_cutin", 0, {300, 400, 0}}, {"dmy_appeal_face", 0, {300, 400, 0}}}, face,
                  3 * kFrame, 30 * kFrame, 36 * kFrame);
  Box support = Rect(246, 476, 354, 584, 0x305030E0u);
  support.min[2] = support.max[2] = 0.5f;
  AddSlidingCutin(b, "btl_cutin_support_1p", {{"root"}, {"dmy_cutin_support_1p", 0, {300, 530, 0}}}, support,
                  3 * kFrame, 40 * kFrame, 45 * kFrame);
}

void AddGuardAndCrisisNodes(UiFileBuilder& b) {
  AddScaledShape(b, "btl_guardgage", Rect(0, 0, kBattleHudGuardWidth, kBattleHudGuardHeight, 0xFFFFFFFFu), 30 * kFrame,
                 {{0, 0.0f}, {30 * kFrame, 1.0f}}, true);
  // The crisis base plays over 10 frames; the mark is a thin post at the
  // threshold; the effects light the life frame's area.
  AddShape(b, "btl_crisis_base", Rect(-2, -6, 0, -4, 0xF03030FFu), 10 * kFrame);
  AddShape(b, "btl_crisis_mark", Rect(-1, -4, 1, 24, 0xF03030FFu), 10 * kFrame);
  // Each effect is a ring of the crisis colour round the life bar's area:
  // it pulses about the bar and leaves the life left readable inside.
  const uint32_t colours[3] = {0xF03030FFu, 0xF0A030FFu, 0xA030F0FFu};
  for (int32_t n = 0; n < 3; ++n) {
    const std::string name = "btl_crisis_eff_0" + std::to_string(n + 1);
    const Box strips[4] = {Rect(-608, 2, -32, 9, colours[n]), Rect(-608, 31, -32, 38, colours[n]),
                           Rect(-608, 9, -601, 31, colours[n]), Rect(-39, 9, -32, 31, colours[n])};
    std::vector<Coord> coords = {{"root"}};
    std::vector<UiFileBuilder::Part> models;
    for (uint32_t k = 0; k < 4; ++k) {
      coords.push_back({name + "_s" + std::to_string(k), 0});
      models.push_back({name + "_s" + std::to_string(k) + "_model", k + 1, strips[k]});
    }
    const uint32_t clump = b.AddClumpWithModels(name, coords, models);
    b.AddAnm(name, {clump}, 20 * kFrame, true);
  }
}

}  // namespace

void AddBattleHudShape(UiFileBuilder& b, const std::string& name, float x0, float y0, float x1, float y1,
                       uint32_t colour, uint32_t endTime, bool loop) {
  AddShape(b, name, Rect(x0, y0, x1, y1, colour), endTime, loop);
}

void AddBattleHudScaledShape(UiFileBuilder& b, const std::string& name, float x0, float y0, float x1, float y1,
                             uint32_t colour, uint32_t endTime, const std::vector<std::pair<uint32_t, float>>& keys,
                             bool xOnly) {
  AddScaledShape(b, name, Rect(x0, y0, x1, y1, colour), endTime, keys, xOnly);
}

void AddBattleHudFramedSquares(UiFileBuilder& b, const std::string& name, int32_t count, float size) {
  AddFramedSquares(b, name, count, size);
}

void AddBattleHudFramedSquares(UiFileBuilder& b, const std::string& name, int32_t count, float size,
                               const std::function<uint32_t(int32_t)>& colour) {
  AddFramedSquares(b, name, count, size, colour);
}

uint32_t BattleHudDigitColour(int32_t n) {
  static constexpr uint32_t kColours[12] = {0x202020FFu, 0xF02020FFu, 0x20F020FFu, 0x2020F0FFu,
                                            0xF0F020FFu, 0xF020F0FFu, 0x20F0F0FFu, 0xF08020FFu,
                                            0x8020F0FFu, 0x80F020FFu, 0xF0F0F0FFu, 0x808080FFu};
  return kColours[n < 0 ? 0 : n % 12];
}

void AddBattleHudSideNodes(UiFileBuilder& common) {
  AddGaugeNodes(common);
  AddComboAndSituationNodes(common);
  AddGuardAndCrisisNodes(common);
}

void AddBattleHudSideTextNodes(UiFileBuilder& b) {
  // The combo labels: the label text beside the digits' places (ones
  // rightmost on side 0, leftmost text on side 1); they open over 5
  // frames and close from frame 25 to 30.
  for (int32_t side = 0; side < 2; ++side) {
    const std::string name = "combocount_" + std::to_string(side + 1) + "p";
    std::vector<Coord> coords = {{"root"}};
    for (int32_t i = 0; i < 4; ++i)
      coords.push_back({"dmy_combocount_num0" + std::to_string(i),
                        0,
                        {kBattleHudComboOnesX + kBattleHudDigitStep * static_cast<float>(i), 0, 0}});
    const Box text = side == 0 ? Rect(80, -10, 150, 10, 0xE0E0E0FFu) : Rect(-150, -10, -80, 10, 0xE0E0E0FFu);
    const uint32_t clump = b.AddClump(name, coords, &text, 0);
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    for (const auto& [time, s] : OpenClose(5 * kFrame, 25 * kFrame, 30 * kFrame)) keys.push_back({time, {s, s, 1}});
    keys.push_back({kEnd, {0, 0, 1}});
    // Only the text scales; the digit places keep theirs.
    b.AddAnm(name, {clump}, 30 * kFrame, false, {{0, 0, {AnmFrameCurve(2, 6, keys)}}});
  }
  for (int32_t n = 1; n <= 3; ++n)
    AddScaledShape(b, "btl_combo_txt_0" + std::to_string(n), Rect(-60, -10, 60, 10, BattleHudDigitColour(n + 3)),
                   15 * kFrame, OpenClose(3 * kFrame, 12 * kFrame, 15 * kFrame), false);
  // The situation texts: frame 0 side 0, frame 1 side 1.
  AddShape(b, "btl_txt_situation_01", Rect(-80, -12, 80, 12, 0xF0E0A0FFu), kFrame);
  AddShape(b, "btl_txt_situation_02", Rect(-80, -12, 80, 12, 0xA0E0F0FFu), kFrame);
  AddShape(b, "btl_hhg_num_3", Rect(-8, -10, 8, 10, BattleHudDigitColour(3)), 5 * kFrame);
  AddPictureShape(b, "btl_icon_hhgdown", Rect(-10, -10, 10, 10, 0xFFFFFFFFu), HeartHeatMarkPicture(40, 40, 0),
                  30 * kFrame);
  AddFramedSquares(b, "btl_txt_gha_lv", 6, 14.0f);
  const Box damage = Rect(-4, -10, 60, 10, 0x303030FFu);
  b.AddClump("btl_txt_gha_dmg",
             {{"root"}, {"dmy_num3", 0, {0, 0, 0}}, {"dmy_num2", 0, {28, 0, 0}}, {"dmy_num1", 0, {46, 0, 0}}}, &damage,
             0);
  AddFramedSquares(b, "btl_gha_dmg_num", 10, 14.0f);
  // The status marks, frame n (one data frame each) the mark of kind n.
  std::vector<Box> frames;
  std::vector<std::string> pictures;
  for (int kind = 0; kind < 11; ++kind) {
    frames.push_back(Rect(-8, -8, 8, 8, 0xFFFFFFFFu));
    pictures.push_back("btl_status_icon_pic" + std::to_string(kind));
    const RulePicture mark = StatusMarkPicture(48, 48, kind);
    b.AddTexture(pictures.back(), mark.width, mark.height, mark.texels);
  }
  AddUiPictureFrameAnm(b, "btl_status_icon", {{"root"}}, frames, pictures, kFrame);
}

std::vector<GameDataFile> BuildBattleHudSideFiles() {
  UiFileBuilder second(kFile130);
  AddGaugeFrame(second, "btl_hhg_frm2", "hhg_stock02", 0x302020FFu, 0x40E0FFFFu);
  UiFileBuilder text(kText170);
  // The twelfth status mark, gasoline.
  const RulePicture gasoline = StatusMarkPicture(48, 48, 11);
  text.AddTexture("btl_status_icon2_pic", gasoline.width, gasoline.height, gasoline.texels);
  text.AddAnm(
      "btl_status_icon2",
      {text.AddPictureClump("btl_status_icon2", {{"root"}}, Rect(-8, -8, 8, 8, 0xFFFFFFFFu), "btl_status_icon2_pic")},
      kFrame, false);
  return {{kFile130, second.Write()}, {kText170, text.Write()}};
}

GameDataFile BuildBattleHudCutinFile(const std::string& code) {
  const std::string path = "data/ui/duel/cutin/cutin_" + code + ".tgbin";
  UiFileBuilder b(path);
  AddFramedSquares(b, "cutin_" + code, 3, 80.0f);
  return {path, b.Write()};
}

GameDataFile BuildBattleHudSupportFaceFile(const std::string& code) {
  const std::string path = "data/ui/btlsel/char/csel_support_" + code + ".tgbin";
  UiFileBuilder b(path);
  AddFramedSquares(b, "csel_support_" + code, 2, 50.0f);
  return {path, b.Write()};
}

}  // namespace testsupport
