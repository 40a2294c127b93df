#include "battlehudextrasbuilder.h"

#include "battlehudbuilder.h"
#include "battleoverlaybuilder.h"
#include "battlehudsidebuilder.h"
#include "fighterportraitbuilder.h"
#include "ruleiconpictures.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;

constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr uint32_t kFrame = 100;

Box Rect(float x0, float y0, float x1, float y1, uint32_t colour) {
  return Box{{x0, y0, 0.0f}, {x1, y1, 0.0f}, colour};
}

// A stock row of `slots` pips: frame n shows n + 1 of them (the row's x
// scale steps by one pip per frame).
void AddStockRow(UiFileBuilder& b, const std::string& name, float x, float y, int32_t slots, uint32_t colour) {
  const float pip = 16.0f;
  const Box row = Rect(x, y, x + pip * static_cast<float>(slots), y + 10.0f, colour);
  const uint32_t clump = b.AddClump(name, {{"root"}}, &row, 0);
  std::vector<std::pair<uint32_t, std::vector<float>>> keys;
  for (int32_t n = 0; n < slots; ++n) {
    const float s = static_cast<float>(n + 1) / static_cast<float>(slots);
    keys.push_back({static_cast<uint32_t>(n) * kFrame, {s, 1, 1}});
  }
  keys.push_back({kEnd, keys.back().second});
  b.AddAnm(name, {clump}, static_cast<uint32_t>(slots - 1) * kFrame, false, {{0, 0, {AnmFrameCurve(2, 6, keys)}}});
}

}  // namespace

void AddBattleHudExtrasShapes(UiFileBuilder& b) {
  // The support gauge's frame about the face, the stock slots to its right
  // (bom on the upper row, rev on the lower).
  const float fx = kBattleHudSupportFaceX, fy = kBattleHudSupportFaceY, half = kBattleHudSupportFaceSize / 2;
  const Box frame = Rect(fx - half - 4, fy - half - 4, fx + half + 4, fy + half + 4, 0x303038FFu);
  std::vector<Coord> nodes = {{"root"}, {"dmy_face_btl_sp", 0, {fx, fy, 0}}};
  for (int32_t i = 0; i < 3; ++i)
    nodes.push_back({"dmy_support_bom0" + std::to_string(i + 1), 0, {fx + half + 16 + 16.0f * i, fy - 20, 0}});
  for (int32_t i = 0; i < 2; ++i)
    nodes.push_back({"dmy_support_rev0" + std::to_string(i + 1), 0, {fx + half + 16 + 16.0f * i, fy + 4, 0}});
  for (const Coord& node : SupportFrameOverlayNodes(fx, fy)) nodes.push_back(node);
  const uint32_t frameClump = b.AddClump("btl_life_frm_sp", nodes, &frame, 0);
  b.AddAnm("btl_life_frm_sp", {frameClump}, 3000, false);
  AddStockRow(b, "btl_support_bom_off", fx + half + 8, fy - 25, 3, 0x505050FFu);
  AddStockRow(b, "btl_support_bom_on", fx + half + 8, fy - 25, 3, 0xF0A020FFu);
  AddStockRow(b, "btl_support_rev_off", fx + half + 8, fy - 1, 2, 0x505050FFu);
  AddStockRow(b, "btl_support_rev_on", fx + half + 8, fy - 1, 2, 0x20C0F0FFu);
  AddBattleHudScaledShape(b, "btl_support_bom_eff", -10, -10, 10, 10, 0xFFFFFFFFu, 10 * kFrame,
                          {{0, 1.5f}, {10 * kFrame, 0.0f}}, false);

  // The arrows over their points; the text above.
  for (int32_t side = 0; side < 2; ++side) {
    const std::string name = side == 0 ? "btl_arrow_1p" : "btl_arrow_2p";
    // An arrow of the side's colour pointing down at the point.
    const Box box =
        Rect(kBattleHudArrowLeft, kBattleHudArrowTop, kBattleHudArrowRight, kBattleHudArrowBottom, 0xFFFFFFFFu);
    const RulePicture picture = TurnedPicture(ArrowPicture(72, 48, kBattleHudArrowColours[side]), 1);
    b.AddTexture(name + "_pic", picture.width, picture.height, picture.texels);
    const uint32_t clump = b.AddPictureClump(
        name, {{"root"}, {"dmy_" + name + "_txt", 0, {0, kBattleHudArrowTop - 12, 0}}}, box, name + "_pic", 0);
    b.AddAnm(name, {clump}, 20 * kFrame, true);
  }

  // The mission bar: its node, the bar's three pieces about its centre and
  // the effect nodes at its ends.
  const float cw = kBattleHudMissionCentreWidth, ew = kBattleHudMissionEndWidth;
  b.AddClump("dmy_btl_sf_bar", {{"root"}, {"dmy_btl_sf_bar", 0, {kBattleHudMissionBarX, kBattleHudMissionBarY, 0}}});
  b.AddClumpWithModels("btl_sf_bar",
                       {{"root"},
                        {"btl_sf_bar_c", 0},
                        {"btl_sf_bar_r", 0, {cw / 2 + ew / 2, 0, 0}},
                        {"btl_sf_bar_l", 0, {-cw / 2 - ew / 2, 0, 0}},
                        {"dmy_btl_sf_eff_r", 2},
                        {"dmy_btl_sf_eff_l", 3}},
                       {{"btl_sf_bar_c_model", 1, Rect(-cw / 2, -16, cw / 2, 16, 0x182040F0u)},
                        {"btl_sf_bar_r_model", 2, Rect(-ew / 2, -16, ew / 2, 16, 0x4060C0F0u)},
                        {"btl_sf_bar_l_model", 3, Rect(-ew / 2, -16, ew / 2, 16, 0x4060C0F0u)}});
  const Box centre = Rect(-cw / 2, -16, cw / 2, 16, 0x182040F0u);
  const Box end = Rect(-ew / 2, -16, ew / 2, 16, 0x4060C0F0u);
  b.AddClump("btl_sf_bar_c", {{"root"}}, &centre, 0);
  b.AddClump("btl_sf_bar_r", {{"root"}}, &end, 0);
  b.AddClump("btl_sf_bar_l", {{"root"}}, &end, 0);
  AddBattleHudShape(b, "btl_sf_eff_loop", -4, -20, 4, 20, 0xA0E0FFFFu, 20 * kFrame, true);
}

void AddBattleHudExtrasTextShapes(UiFileBuilder& b) {
  const Box mark1 = Rect(-16, -10, 16, 10, kBattleHudArrowColours[0]);
  const Box mark2 = Rect(-16, -10, 16, 10, kBattleHudArrowColours[1]);
  b.AddClump("btl_support_mark_1p", {{"root"}}, &mark1, 0);
  b.AddClump("btl_support_mark_2p", {{"root"}}, &mark2, 0);
  AddBattleHudShape(b, "btl_arrow_1p_txt", -14, -6, 14, 6, 0xE0E0F0FFu, 20 * kFrame, true);
  AddBattleHudShape(b, "btl_arrow_2p_txt", -14, -6, 14, 6, 0xF0E0E0FFu, 20 * kFrame, true);
}

GameDataFile BuildBattleHudSupportGaugeFaceFile(const std::string& code) {
  const std::string path = "data/ui/duel/char/btl_sp_" + code + ".tgbin";
  UiFileBuilder b(path);
  const float half = kBattleHudSupportFaceSize / 2;
  // The support's own face, the picture of its generated body that the
  // character select shows (it was a flat beige tile).
  const FighterPicture& picture = FighterPortraitsOf(code).face;
  const std::string texture = "face_sp_" + code + "_pic";
  b.AddTexture(texture, picture.width, picture.height, picture.texels);
  b.AddPictureClump("face_sp_" + code, {{"root"}}, Rect(-half, -half, half, half, 0xFFFFFFFFu), texture, 0);
  return {path, b.Write()};
}

}  // namespace testsupport
