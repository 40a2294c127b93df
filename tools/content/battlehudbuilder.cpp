#include "battlehudbuilder.h"

#include "battlehudextrasbuilder.h"
#include "battlehudsidebuilder.h"
#include "battlemeterbuilder.h"
#include "battleoverlaybuilder.h"
#include "commandlistbuilder.h"
#include "fighterportraitbuilder.h"
#include "letteringcatalogbuilder.h"
#include "practiceoverlaybuilder.h"
#include "rushclashbuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;

constexpr const char* kCommonFile = "data/ui/duel/btl_cmn.tgbin";
constexpr const char* kCommonTextFile = "data/ui/duel/LANG/btl_cmn_txt.tgbin";
constexpr const char* kVersusFile = "data/ui/btlsel/vs/vs.tgbin";
constexpr const char* kVersusTextFile = "data/ui/btlsel/vs/LANG/vs_txt.tgbin";
constexpr uint32_t kEnd = 0xFFFFFFFFu;

Box Rect(float x0, float y0, float x1, float y1, uint32_t colour) {
  return Box{{x0, y0, 0.0f}, {x1, y1, 0.0f}, colour};
}

// A clump of one coord carrying `box`, played by an animation of the same
// name; with `scaleFrom` the coord's x scale runs from it at time 0 to 1 at
// `endTime`.
void AddShapeAnm(UiFileBuilder& b, const std::string& name, const Box& box, uint32_t endTime,
                 const float* scaleFrom = nullptr) {
  const uint32_t clump = b.AddClump(name, {{"root"}}, &box, 0);
  if (scaleFrom == nullptr) {
    b.AddAnm(name, {clump}, endTime, false);
    return;
  }
  const float s = *scaleFrom;
  b.AddAnm(name, {clump}, endTime, false,
           {{0, 0, {AnmFrameCurve(2, 6, {{0, {s, 1, 1}}, {endTime, {1, 1, 1}}, {kEnd, {1, 1, 1}}})}}});
}

// Four strips framing a square of half size `outer` with a hole of half
// size `inner`, one on each of the coords 1-4 (a coord carries one model).
std::vector<UiFileBuilder::Part> Ring(const std::string& name, float outer, float inner, uint32_t colour) {
  return {{name + "_top", 1, Rect(-outer, -outer, outer, -inner, colour)},
          {name + "_bottom", 2, Rect(-outer, inner, outer, outer, colour)},
          {name + "_left", 3, Rect(-outer, -inner, -inner, inner, colour)},
          {name + "_right", 4, Rect(inner, -inner, outer, inner, colour)}};
}

std::vector<uint8_t> BuildCommon() {
  UiFileBuilder b(kCommonFile);
  // The HUD root: the life frames hang on its top node, the caption on its
  // bottom node; it opens over 30 frames.
  std::vector<UiFileBuilder::Coord> allNodes = {{"root"},
                                                {"dmy_btl_top", 0, {kBattleHudTopX, kBattleHudTopY, 0}},
                                                {"dmy_btl_under", 0, {kBattleHudUnderX, kBattleHudUnderY, 0}}};
  for (const UiFileBuilder::Coord& node : HudRootOverlayNodes()) allNodes.push_back(node);
  for (const UiFileBuilder::Coord& node : PracticeOverlayRootNodes()) allNodes.push_back(node);
  const uint32_t all = b.AddClump("btl_all", allNodes);
  b.AddAnm("btl_all", {all}, 3000, false);
  const Box caption = Rect(-120, -8, 120, 8, 0x40404080u);
  b.AddClump("dmy_btl_under_caption", {{"root"}, {"dmy_btl_under_caption", 0}}, &caption, 0);

  // The life frame of side 0, drawn from the top centre to the left: the
  // dark trough behind the bars, so that the life lost reads as an empty
  // bar over any stage.
  const float barX = kBattleHudBarInset - kBattleHudTopX;
  Box trough = Rect(barX - 4, kBattleHudBarTop - 4, barX + kBattleHudBarWidth + 4,
                    kBattleHudBarTop + kBattleHudBarHeight + 4, kBattleHudTroughColour);
  trough.min[2] = trough.max[2] = 0.5f;
  std::vector<UiFileBuilder::Coord> frameNodes = {
      {"root"},
      {"dmy_life_bar", 0, {barX, kBattleHudBarTop, 0}},
      {"dmy_face_btl", 0, {barX + 24, kBattleHudBarTop + 54, 0}},
      {"dmy_name_btl", 0, {barX + 120, kBattleHudBarTop + 40, 0}},
      {"dmy_txt_player", 0, {barX + 20, kBattleHudBarTop - 17, 0}},
      {"dmy_win_icon01", 0, {kBattleHudWinSlotX, kBattleHudWinSlotY, 0}},
      {"dmy_win_icon02", 0, {kBattleHudWinSlotX - 30, kBattleHudWinSlotY, 0}},
      {"dmy_win_icon03", 0, {kBattleHudWinSlotX - 60, kBattleHudWinSlotY, 0}},
      {"dmy_txt_win", 0, {kBattleHudWinSlotX - 120, kBattleHudWinSlotY, 0}},
      {"dmy_guardgauge", 0, {kBattleHudGuardX, kBattleHudGuardY, 0}},
      {"dmy_status_icon_01", 0, {-340, 52, 0}},
      {"dmy_status_icon_02", 0, {-320, 52, 0}},
      {"dmy_status_icon_03", 0, {-300, 52, 0}},
      {"dmy_status_icon_04", 0, {-280, 52, 0}}};
  for (const UiFileBuilder::Coord& node : LifeFrameOverlayNodes(barX, kBattleHudBarTop)) frameNodes.push_back(node);
  for (const UiFileBuilder::Coord& node : PracticeOverlayLifeFrameNodes(barX, kBattleHudBarTop))
    frameNodes.push_back(node);
  const uint32_t frame = b.AddClump("btl_life_frm", frameNodes, &trough, 0);
  b.AddAnm("btl_life_frm", {frame}, 3000, false);

  // The bars fill from the frame's outer end.
  const float empty = 0.0f;
  struct Bar {
    const char* name;
    float top;
    uint32_t colour;
  } bars[] = {
      {"btl_life_n", 0, kBattleHudNormalBarColour},
      {"btl_life_d", kBattleHudBarHeight / 2, 0xE03020FFu},
      {"btl_life_r", kBattleHudBarHeight - 4, 0xF0F0F0FFu},
      {"btl_life_unusual", 0, 0xA040E0FFu},
      {"btl_life_g_mode", 0, 0xF09020FFu},
      {"btl_life_k_mode", 0, 0xF06020FFu},
      {"btl_life_b1", 0, 0x20A0F0FFu},
      {"btl_life_b2", 0, 0x2060F0FFu},
  };
  for (const Bar& bar : bars)
    AddShapeAnm(b, bar.name, Rect(0, bar.top, kBattleHudBarWidth, kBattleHudBarHeight, bar.colour),
                kBattleHudBarEndTime, &empty);
  const Box mark = Rect(kBattleHudBarWidth + 2, 0, kBattleHudBarWidth + 10, kBattleHudBarHeight, 0xF0D060FFu);
  b.AddClump("btl_life_m", {{"root"}}, &mark, 0);

  // Faces, names and labels keep their reading direction on side 1: they
  // are centred on their nodes.
  const Box face = Rect(-24, -24, 24, 24, 0x808080FFu);
  b.AddClump("face_unknown", {{"root"}}, &face, 0);
  AddShapeAnm(b, "name_unknown", Rect(-60, -7, 60, 7, 0xC0C0C0FFu), 100);
  AddShapeAnm(b, "btl_absorption_life_01", Rect(0, 0, 40, 8, 0x60F060FFu), 900);
  const uint32_t wins = b.AddClump(
      "btl_wins", {{"root"}, {"dmy_btl_wins_base", 0, {120, 130, 0}}, {"dmy_btl_txt_wins", 0, {120, 110, 0}}});
  b.AddAnm("btl_wins", {wins}, 3000, false);
  const uint32_t cutin = b.AddClump("btl_combo_cutin", {{"root"},
                                                        {"dmy_combo", 0, {200, 300, 0}},
                                                        {"dmy_combo_1p", 0, {kBattleHudComboX[0], kBattleHudComboY, 0}},
                                                        {"dmy_combo_2p", 0, {kBattleHudComboX[1], kBattleHudComboY, 0}},
                                                        {"dmy_action_1p", 0, {kBattleHudComboX[0], 320, 0}},
                                                        {"dmy_action_2p", 0, {kBattleHudComboX[1], 320, 0}}});
  b.AddAnm("btl_combo_cutin", {cutin}, 3000, false);

  // The win effect draws nothing of its own; a blank slot is a ring, so a
  // win icon alone covers the slot's centre.
  const uint32_t effect = b.AddClump("win_icon_eff", {{"root"}});
  b.AddAnm("win_icon_eff", {effect}, 600, false);
  b.AddClumpWithModels("win_icon_blank", {{"root"}, {"top", 0}, {"bottom", 0}, {"left", 0}, {"right", 0}},
                       Ring("win_icon_blank", 12, 9, 0x909090FFu));
  AddBattleHudSideNodes(b);
  AddBattleMeterCommonNodes(b);
  AddBattleOverlayCommonShapes(b);
  AddListWindowShapes(b);
  AddPracticeOverlayShapes(b);
  AddBattleHudExtrasShapes(b);
  return b.Write();
}

std::vector<GameDataFile> BuildCommonText() {
  UiFileBuilder b(kCommonTextFile);
  // Labels: frame 0 player, 1 computer, 2 computer against computer, 3 the
  // other player (and 4, 5 the pad labels).
  AddShapeAnm(b, "btl_txt_player_1p", Rect(-20, -7, 20, 7, 0x3070F0FFu), 500);
  AddShapeAnm(b, "btl_txt_player_2p", Rect(-20, -7, 20, 7, 0xF04040FFu), 500);
  for (const char* kind :
       {"win_icon_v", "win_icon_t", "win_icon_p", "win_icon_d", "win_icon_c", "win_icon_g", "win_icon_h"})
    AddShapeAnm(b, kind, Rect(-8, -8, 8, 8, kBattleHudWinIconColour), 300);
  AddBattleHudSideTextNodes(b);
  AddBattleSignalShapes(b);
  AddListWindowTextShapes(b);
  AddPracticeOverlayTextShapes(b);
  AddBattleHudExtrasTextShapes(b);
  return b.WriteFiles();
}

std::vector<uint8_t> BuildVersus() {
  UiFileBuilder b(kVersusFile);
  const Box plate = Rect(-10, -4, 90, 30, 0x303030FFu);
  b.AddClump("vs_wins_base",
             {{"root"},
              {"dmy_vs_wins_num_1000", 0, {0, 0, 0}},
              {"dmy_vs_wins_num_100", 0, {20, 0, 0}},
              {"dmy_vs_wins_num_10", 0, {40, 0, 0}},
              {"dmy_vs_wins_num_1", 0, {60, 0, 0}}},
             &plate, 0);
  // Frame d of a digit shows d + 1 tenths of the digit's width.
  const float tenth = 0.1f;
  for (const char* digits : {"vs_wins_num", "vs_wins_num02", "vs_wins_num03", "vs_wins_num04"})
    AddShapeAnm(b, digits, Rect(0, 0, 16, 24, 0xF0F0F0FFu), 900, &tenth);
  return b.Write();
}

std::vector<GameDataFile> BuildVersusText() {
  UiFileBuilder b(kVersusTextFile);
  AddShapeAnm(b, "vs_txt_wins", Rect(0, 0, 60, 14, 0xE0E0E0FFu), 100);
  return b.WriteFiles();
}

}  // namespace

std::vector<GameDataFile> BuildBattleHudFiles() {
  std::vector<GameDataFile> files = {{kCommonFile, BuildCommon()}, {kVersusFile, BuildVersus()}};
  for (auto build : {&BuildCommonText, &BuildVersusText})
    for (GameDataFile& file : build()) files.push_back(std::move(file));
  files.push_back(BuildRushClashButtonFile());
  for (GameDataFile& file : BuildBattleHudSideFiles()) files.push_back(std::move(file));
  for (GameDataFile& file : BuildPracticeOverlayFiles()) files.push_back(std::move(file));
  // The lettering catalogue and its layout.
  for (GameDataFile& file : BuildLetteringFiles()) files.push_back(std::move(file));
  return files;
}

std::vector<GameDataFile> BuildBattleHudFighterFiles(const std::string& code, const kxUiPartDesc* meterTable,
                                                     int32_t meterCount) {
  const std::string facePath = "data/ui/duel/char/btl_" + code + ".tgbin";
  UiFileBuilder faces(facePath);
  // The fighter's own face, the picture of its generated body that the
  // character select shows (they were flat boxes); side 1's looks the other
  // way, toward the middle of the screen.
  const FighterPicture& picture = FighterPortraitsOf(code).face;
  std::vector<uint32_t> mirrored(picture.texels.size());
  for (size_t y = 0; y < picture.height; ++y)
    for (size_t x = 0; x < picture.width; ++x)
      mirrored[y * picture.width + x] = picture.texels[y * picture.width + (picture.width - 1 - x)];
  const std::string texture = "face_" + code + "_pic";
  faces.AddTexture(texture + "_1p", picture.width, picture.height, picture.texels);
  faces.AddTexture(texture + "_2p", picture.width, picture.height, mirrored);
  for (const char* side : {"_1p", "_2p"})
    faces.AddPictureClump("face_" + code + side, {{"root"}}, Rect(-24, -24, 24, 24, 0xFFFFFFFFu), texture + side, 0);
  const std::string namePath = "data/ui/duel/name/LANG/name_" + code + ".tgbin";
  UiFileBuilder names(namePath);
  AddShapeAnm(names, "name_" + code, Rect(-70, -7, 70, 7, 0xFFFFFFFFu), 100);
  // The flying fighter's second form has a name of its own.
  if (code == "2xeq") AddShapeAnm(names, "name_" + code + "_02", Rect(-80, -7, 80, 7, 0xFFD070FFu), 100);
  const std::string textPath = "data/ui/duel/char/LANG/btl_" + code + "_txt.tgbin";
  UiFileBuilder text(textPath);
  AddBattleMeterNodes(faces, text, meterTable, meterCount, code);
  std::vector<GameDataFile> files = {{facePath, faces.Write()}};
  names.WriteInto(&files);
  files.push_back(BuildBattleHudCutinFile(code));
  if (BattleMeterUsesTextFile(meterTable, meterCount)) text.WriteInto(&files);
  return files;
}

}  // namespace testsupport
