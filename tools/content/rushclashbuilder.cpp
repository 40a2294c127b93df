#include "rushclashbuilder.h"

#include <string>

#include "battlehudsidebuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
constexpr uint32_t kFrame = 100;
constexpr uint32_t kEnd = 0xFFFFFFFFu;

Box Rect(float x0, float y0, float x1, float y1, uint32_t colour) {
  return Box{{x0, y0, 0.0f}, {x1, y1, 0.0f}, colour};
}

// A shape whose root scale runs from `from` at time 0 to 1 at `endTime`.
void AddGrowingShape(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                     const Box& box, uint32_t endTime, float from) {
  const uint32_t clump = b.AddClump(name, coords, &box, 0);
  b.AddAnm(name, {clump}, endTime, false,
           {{0, 0, {AnmFrameCurve(2, 6, {{0, {from, 1, 1}}, {endTime, {1, 1, 1}}, {kEnd, {1, 1, 1}}})}}});
}

}  // namespace

GameDataFile BuildRushClashButtonFile() {
  const std::string path = "data/ui/duel/btn/PLAT/btl_cmn_btn.tgbin";
  UiFileBuilder b(path);
  const float cx = kRushClashCentreX, cy = kRushClashCentreY, half = kRushClashHalfLength;
  // The gauge: its root at the centre, opening in x from nothing.
  AddGrowingShape(b, "kelkel_gauge_in",
                  {{"root", 0xFFFF, {cx, cy, 0}},
                   {"dmy_kelkel_button", 0, {0, -kRushClashButtonLift, 0}},
                   {"dmy_kelkel_buton_eff", 0, {0, -kRushClashButtonLift, 0}},
                   {"dmy_kelkel_1p_bar", 0, {-half, 0, 0}},
                   {"dmy_kelkel_2p_bar", 0, {half, 0, 0}}},
                  Rect(-half, -12, half, 12, 0x202020E0u), 10 * kFrame, 0.0f);
  AddGrowingShape(b, "kelkel_cutin",
                  {{"root", 0xFFFF, {cx, cy + 150, 0}},
                   {"dmy_kelkel_cutin_1p", 0, {-300, 0, 0}},
                   {"dmy_kelkel_cutin_2p", 0, {300, 0, 0}}},
                  Rect(-500, -60, 500, 60, 0x101018C0u), 30 * kFrame, 0.0f);
  // The prompts: the pad look round, the keyboard look wide; in over 8
  // frames, pushed in a 10-frame loop.
  AddGrowingShape(b, "kelkel_button02_in", {{"root"}}, Rect(-24, -24, 24, 24, 0x3070E0FFu), 8 * kFrame, 0.0f);
  AddBattleHudScaledShape(b, "kelkel_button02_push", -24, -24, 24, 24, 0x3070E0FFu, 10 * kFrame,
                          {{0, 1.0f}, {5 * kFrame, 0.8f}, {10 * kFrame, 1.0f}}, false);
  AddGrowingShape(b, "kelkel_button_in", {{"root"}}, Rect(-40, -20, 40, 20, 0xE0A030FFu), 8 * kFrame, 0.0f);
  AddBattleHudScaledShape(b, "kelkel_button_push", -40, -20, 40, 20, 0xE0A030FFu, 10 * kFrame,
                          {{0, 1.0f}, {5 * kFrame, 0.8f}, {10 * kFrame, 1.0f}}, false);
  AddBattleHudScaledShape(b, "kelkel_button_eff01", -30, -30, 30, 30, 0xFFFFFF80u, 10 * kFrame,
                          {{0, 1.0f}, {10 * kFrame, 1.6f}}, false);
  // The fires grow in +x from their node over the whole gauge at scale 1.
  AddBattleHudShape(b, "kelkel_gauge_fire1p", 0, -8, 2 * half, 8, 0x3090FFFFu, 20 * kFrame, true);
  AddBattleHudShape(b, "kelkel_gauge_fire2p", 0, -8, 2 * half, 8, 0xFF5030FFu, 20 * kFrame, true);
  for (const char* bar : {"kelkel_gauge_1p_bar", "kelkel_gauge_2p_bar"}) {
    const Box box = Rect(-10, -16, 10, 16, 0xF0F0F0FFu);
    const uint32_t clump = b.AddClump(bar, {{"root"}, {"dmy_kelkel_simbol_1p", 0, {0, -24, 0}}}, &box, 0);
    b.AddAnm(bar, {clump}, 5 * kFrame, false);
  }
  AddBattleHudShape(b, "kelkel_spark", -6, -6, 6, 6, 0xFFF080FFu, 6 * kFrame, true);
  return {path, b.Write()};
}

}  // namespace testsupport
