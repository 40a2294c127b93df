#include "charaselectbuilder.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "battleselectbuilder.h"
#include "fighterportraitbuilder.h"
#include "fightertablebuilder.h"
#include "letteringcatalogbuilder.h"
#include "qekfighterbuilder.h"
#include "rewardiconpictures.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "syntheticfighterbuilder.h"
#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;

// Two side frames (time 0 and 100) and the panels' play-in.
constexpr uint32_t kCselSideFrames = 100;
constexpr uint32_t kCselPlayIn = 500;
constexpr const char* kCselRandomCode = "99ran01";

Box CselRect(float halfWidth, float halfHeight, uint32_t colour, float z = 0.0f) {
  return Box{{-halfWidth, -halfHeight, z}, {halfWidth, halfHeight, z}, colour};
}

// A clump of the coords with a box on its root, played by an animation of
// the same name that lasts `endTime`.
void AddCselPart(UiFileBuilder& b, const std::string& name, const std::vector<Coord>& coords, const Box& box,
                 uint32_t endTime) {
  b.AddAnm(name, {b.AddClump(name, coords, &box, 0)}, endTime, false);
}

std::string Side(const char* format, int32_t side) {
  char out[96];
  std::snprintf(out, sizeof out, format, side + 1);
  return out;
}

// The face grid and the dummies the panels hang on.
void AddFaceGrid(UiFileBuilder& b) {
  std::vector<Coord> coords{{"root"}};
  // Grid index i sits at its place in its row; the dummy of that place is
  // numbered by the grid's dummy mapping.
  std::vector<Coord> dummies(kxRosterMaxEntries);
  int32_t index = 0;
  for (int32_t row = 0; row < kxRosterRowCount; ++row) {
    const int32_t length = kxRosterRowLength(kxRosterStage(), row);
    const float left = 640.0f - static_cast<float>(length - 1) * kCselFacePitch * 0.5f;
    for (int32_t column = 0; column < length; ++column, ++index) {
      char name[40];
      std::snprintf(name, sizeof name, "dmy_csel_face_icon%02d", GridIndexToFaceDummy(index));
      dummies[static_cast<size_t>(GridIndexToFaceDummy(index) - 1)] =
          Coord{name, 0, {left + kCselFacePitch * static_cast<float>(column), kCselGridTop + kCselFacePitch * row, 0}};
    }
  }
  for (const Coord& c : dummies) coords.push_back(c);
  for (int32_t side = 0; side < 2; ++side) {
    const float x = kCselBustX[side];
    coords.push_back({Side("dmy_csel_name_bg_%dp", side), 0, {x, kCselBustY + 170, 0}});
    coords.push_back({Side("dmy_csel_name_%dp", side), 0, {x, kCselBustY + 170, -1}});
    coords.push_back({Side("dmy_csel_obj_splash_%dp", side), 0, {x, kCselBustY, 10}});
    coords.push_back({Side("dmy_txt_style_%dp", side), 0, {x, kCselBustY - 170, 0}});
    coords.push_back({Side("dmy_vampire_icon_%dp", side), 0, {x + (side == 0 ? 70 : -70), kCselBustY - 170, 0}});
    // The player setting window of the side, over its bust-up at the
    // screen's edge and the grid's two outer columns, high enough that the
    // preview panel under it (placed by the window, a little more than
    // half the rows' height below its middle) stays above the guide line.
    coords.push_back({Side("dmy_setting_window_%dp", side), 0, {side == 0 ? 185.0f : 1095.0f, 320, 0}});
    coords.push_back({Side("dmy_preset_window_%dp", side), 0, {side == 0 ? 330.0f : 950.0f, 500, -5}});
    coords.push_back({Side("dmy_decision_%dp", side),
                      0,
                      {x + (side == 0 ? kCselDecisionInward : -kCselDecisionInward), kCselDecisionY, -2}});
    // The "push start" plate under the side's bust-up.
    coords.push_back({Side("dmy_push_start_%dp", side), 0, {x, 640, -3}});
  }
  b.AddAnm("dmy_csel_face_icon", {b.AddClump("dmy_csel_face_icon", coords)}, kCselPlayIn, false);
  // The plate the side's message line runs on, between its two text nodes.
  AddCselPart(b, "csel_push_start", {{"root"}, {"dmy_txt_l", 0, {-140, 8, -1}}, {"dmy_txt_r", 0, {140, 8, -1}}},
              CselRect(150, 16, 0x101820C0u, 0.5f), kCselPlayIn);
}

void AddPanels(UiFileBuilder& b) {
  for (int32_t side = 0; side < 2; ++side) {
    const float x = kCselBustX[side];
    AddCselPart(b, Side("csel_char_%dp_in", side),
                {{"root", 0xFFFF, {x, kCselBustY, 0}},
                 {Side("dmy_csel_bu_%dp", side), 0},
                 {Side("dmy_csel_bu_%dp_shadow", side), 0, {8, 6, 0.5f}}},
                CselRect(2, 2, 0x00000000u), kCselPlayIn);
    // The support's panel between the bust-up's name plate and the guide
    // line under the grid (it stood half under the guide line): its label
    // over the picture's top, its name over the picture's foot and its
    // type window beside it, toward the grid.
    const float inward = side == 0 ? 150.0f : -150.0f;
    AddCselPart(b, Side("csel_support_%dp", side),
                {{"root", 0xFFFF, {x, 540, 0}},
                 {Side("dmy_csel_support_%dp", side), 0},
                 {Side("dmy_sp_name_base_%dp", side), 0, {0, 32, 0}},
                 {Side("dmy_sp_name_%dp", side), 0, {0, 32, -1}},
                 {Side("dmy_txt_support_%dp", side), 0, {0, -30, 0}},
                 {Side("dmy_support_type_win_%dp", side), 0, {inward, 0, 0}}},
                CselRect(70, 40, 0x303848C0u, 1), kCselPlayIn);
    const Box window = CselRect(60, 14, 0x202830E0u, 0.5f);
    b.AddClump(Side("csel_support_type_win_%dp", side),
               {{"root"},
                {Side("dmy_suport_bom_%dp", side), 0, {side == 0 ? -28.0f : 28.0f, 0, 0}},
                {Side("dmy_txt_suport_type_%dp", side), 0, {0, -20, 0}},
                {Side("dmy_txt_type_%dp", side), 0, {-40, -20, 0}}},
               &window, 0);
  }
  // The preview panel: title, body, thumbnail and three preset rows, 100
  // units high, so that it fits between the side's name plate and the
  // guide line.
  std::vector<Coord> info{{"root", 0xFFFF, {0, 0, 0}},
                          {"dmy_txt_title", 0, {-150, -35, 0}},
                          {"dmy_txt", 0, {0, 25, 0}},
                          {"dmy_thumbnail", 0, {0, -5, -1}}};
  for (int32_t row = 0; row < 3; ++row) {
    char name[24];
    std::snprintf(name, sizeof name, "dmy_icon%02d", row);
    info.push_back({name, 0, {-150, -15.0f + 23.0f * row, 0}});
    std::snprintf(name, sizeof name, "dmy_txt_%02d_l", row);
    info.push_back({name, 0, {-120, -15.0f + 23.0f * row, 0}});
    std::snprintf(name, sizeof name, "dmy_txt_%02d_r", row);
    info.push_back({name, 0, {160, -15.0f + 23.0f * row, 0}});
  }
  AddCselPart(b, "csel_info_window00", info, CselRect(170, 50, 0x182030E0u, 1), kCselSideFrames);
  // The row frame: frame 1 a victory pose, frame 3 a taunt motion.
  AddCselPart(b, "csel_customize_icon00", {{"root"}}, CselRect(10, 10, 0xC0C8D0FFu), 300);
}

// A frame of four bars around a face, with the dummy the cursor's player
// text follows above it.
void AddCursorFrame(UiFileBuilder& b, const std::string& name, const std::string& textDummy, uint32_t colour,
                    float half) {
  const float t = 3.0f;
  // One coord per bar: a coord carries one model.
  const std::vector<UiFileBuilder::Part> bars = {
      {name + "_top", 1, Box{{-half, -half, -1}, {half, -half + t, -1}, colour}},
      {name + "_bottom", 2, Box{{-half, half - t, -1}, {half, half, -1}, colour}},
      {name + "_left", 3, Box{{-half, -half, -1}, {-half + t, half, -1}, colour}},
      {name + "_right", 4, Box{{half - t, -half, -1}, {half, half, -1}, colour}},
  };
  std::vector<Coord> coords{{"root"}, {"bar_top", 0}, {"bar_bottom", 0}, {"bar_left", 0}, {"bar_right", 0}};
  if (!textDummy.empty()) coords.push_back({textDummy, 0, {0, -half - 9, -1}});
  b.AddAnm(name, {b.AddClumpWithModels(name, coords, bars)}, kCselSideFrames, false);
}

// The preset window: a panel with three rows, each a bar under the
// fighter's and the support character's faces, and the row of its keys
// along the foot, laid out from the left; the bar's frame 0 is the
// current row's look, frame 1 the others'.
void AddPresetWindow(UiFileBuilder& b) {
  std::vector<Coord> coords{{"root"},
                            {"dmy_txt_title", 0, {-90, -70, -1}},
                            {"dmy_button01", 0, {-140, 78, -2}},
                            {"dmy_button_txt01", 0, {-140, 78, -2}}};
  for (int32_t j = 0; j < 3; ++j) {
    const float y = -35.0f + 40.0f * static_cast<float>(j);
    char name[32];
    std::snprintf(name, sizeof name, "dmy_bar%02d", j + 1);
    coords.push_back({name, 0, {0, y, -1}});
    std::snprintf(name, sizeof name, "dmy_main_icon%02d", j + 1);
    coords.push_back({name, 0, {-40, y, -2}});
    std::snprintf(name, sizeof name, "dmy_support_icon%02d", j + 1);
    coords.push_back({name, 0, {40, y, -2}});
  }
  AddCselPart(b, "csel_preset_window", coords, CselRect(150, 96, 0x141C2CE8u, 0), kCselSideFrames);
  AddCselPart(b, "csel_preset_bar", {{"root"}}, CselRect(100, 19, 0x2C3C5CFFu, -0.5f), 200);
}

// A side that is done shows its decision seal beside its name plate: a
// gold square, lit along its top and shaded along its foot, with a dark
// tick (a flat yellow bar across the panel read as a stand-in, and hid
// the support's picture).
void AddDecisionBadge(UiFileBuilder& b) {
  const float w = kCselDecisionHalfWidth, h = kCselDecisionHalfHeight;
  std::vector<UiFileBuilder::Part> parts = {
      {"csel_char_decision00_plate", 1, Box{{-w, -h, -2}, {w, h, -2}, kCselDecisionColour}},
      {"csel_char_decision00_light", 2, Box{{-w, -h, -2.1f}, {w, -h + 3, -2.1f}, 0xFFF0A0FFu}},
      {"csel_char_decision00_shade", 3, Box{{-w, h - 3, -2.1f}, {w, h, -2.1f}, 0xA07820FFu}}};
  std::vector<Coord> coords = {{"root"}, {"plate", 0}, {"light", 0}, {"shade", 0}};
  // The tick: a short stroke down to its foot, a long one up from there,
  // in squares of 3.
  const float ticks[][2] = {{-8, 0}, {-5, 3}, {-2, 6}, {1, 3}, {4, 0}, {7, -3}, {10, -6}};
  for (uint32_t k = 0; k < std::size(ticks); ++k) {
    const std::string name = "tick" + std::to_string(k);
    coords.push_back({name, 0});
    const float x = ticks[k][0], y = ticks[k][1];
    parts.push_back({"csel_char_decision00_" + name, static_cast<uint32_t>(coords.size() - 1),
                     Box{{x - 2, y - 2, -2.2f}, {x + 2, y + 2, -2.2f}, kCselDecisionTickColour}});
  }
  b.AddAnm("csel_char_decision00", {b.AddClumpWithModels("csel_char_decision00", coords, parts)}, kCselSideFrames,
           false);
}

// The face cursors of players 1-4 in their normal and random looks, and the
// shared cursor of two players on one face.
void AddFaceCursors(UiFileBuilder& b) {
  for (int32_t n = 1; n <= kCselCursorPlayers; ++n) {
    const std::string p = std::to_string(n) + "p";
    AddCursorFrame(b, "csel_face_csr_" + p, "dmy_" + p, kCselCursorColours[n - 1], kCselFaceHalf + 3);
    AddCursorFrame(b, "csel_face_csr_" + p + "_ran", "dmy_" + p + "_ran", kCselCursorColours[n - 1], kCselFaceHalf + 5);
  }
  // A decided face is covered by its player's mark; a side that is done
  // shows the decision strip under its bust-up.
  for (int32_t n = 1; n <= 2; ++n) {
    const std::string name = "csel_face_icon_decision_" + std::to_string(n) + "p";
    const RulePicture cover = DecisionCoverPicture(68, 68, kCselCursorColours[n - 1]);
    b.AddTexture(name + "_pic", cover.width, cover.height, cover.texels);
    b.AddAnm(name,
             {b.AddPictureClump(name, {{"root"}}, CselRect(kCselFaceHalf, kCselFaceHalf, 0xFFFFFFFFu, -1.5f),
                                name + "_pic", 0)},
             kCselSideFrames, false);
  }
  AddDecisionBadge(b);
  AddCursorFrame(b, "csel_face_csr_1p2p", "", kCselSharedCursorColour, kCselFaceHalf + 4);
  AddCursorFrame(b, "csel_face_csr_1p2p_ran", "", kCselSharedCursorColour, kCselFaceHalf + 6);
}

// A clump showing a picture of the file over the box and an animation of
// the same name that lasts `endTime`.
void AddCselPicture(UiFileBuilder& b, const std::string& name, const Box& box, const std::string& texture,
                    uint32_t endTime, const UiPictureLook& look = {}) {
  b.AddAnm(name, {b.AddPictureClump(name, {{"root"}}, box, texture, 0, look)}, endTime, false);
}

void AddPortraitTexture(UiFileBuilder& b, const std::string& name, const FighterPicture& picture) {
  b.AddTexture(name, picture.width, picture.height, picture.texels);
}

// The bust-up forms of one code, each a clump and an animation of one
// name (the versus screen hangs the clump, the fighter panel plays it):
// the picture of the fighter's figure facing the middle of the screen
// from side 0 and, mirrored, from side 1, and the team battle's smaller
// form. The picture casts its own shadow: the shadow parts draw nothing
// (the versus screen draws its shadow part after the figure, which would
// darken the figure under it).
GameDataFile BustUpFile(const std::string& code) {
  UiFileBuilder b("data/ui/btlsel/char/bu_" + code + ".tgbin");
  const std::string texture = "bu_" + code + "_pic";
  AddPortraitTexture(b, texture, FighterPortraitsOf(code).figure);
  const float w = kCselBustHalfWidth, h = kCselBustHalfHeight;
  for (const std::string side : {"", "_2p"}) {
    UiPictureLook look;
    look.mirrored = !side.empty();
    AddCselPicture(b, "bu_" + code + side, CselRect(w, h, 0xFFFFFFFFu, 50), texture, kCselSideFrames * 3, look);
    const std::string shadow = "bu_" + code + side + "_shadow";
    b.AddAnm(shadow, {b.AddClump(shadow, {{"root"}})}, kCselSideFrames * 3, false);
    AddCselPicture(b, "bu_" + code + side + "_team", CselRect(w / 3, h / 3, 0xFFFFFFFFu, 50), texture,
                   kCselSideFrames * 3, look);
  }
  return {b.Path(), b.Write()};
}

// The fighter's name plate (its name from the word table).
std::vector<GameDataFile> NamePlateFiles(const std::string& code) {
  UiFileBuilder b("data/ui/btlsel/LANG/name_l_" + code + ".tgbin");
  AddCselPart(b, "name_l_" + code, {{"root"}}, CselRect(120, 16, 0xF0F0F0FFu, 40), kCselSideFrames * 3);
  return b.WriteFiles();
}

// Two side frames of a text part, or `frames` lettering frames.
void AddLettering(UiFileBuilder& b, const std::string& name, uint32_t frames) {
  AddCselPart(b, name, {{"root"}}, CselRect(40, 8, 0xE8E8E8FFu, -0.5f), frames * 100);
}

}  // namespace

std::vector<std::string> CharaSelectFighterCodes() {
  std::vector<std::string> codes;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) codes.push_back(fighter.code);
  return codes;
}

uint32_t CharaSelectColour(const std::string& code) {
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    if (code == fighter.code) return fighter.colour;
  if (code == kCselRandomCode) return 0x808890FFu;
  uint32_t h = 2166136261u;
  for (const char c : code) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return (h & 0xFFFFFF00u) | 0xFFu;
}

void AddCharaSelectBattleSelectParts(UiFileBuilder& common) {
  AddCselPart(common, "btlsel_support_bom", {{"root"}}, CselRect(6, 6, 0xF08030FFu, -0.5f), kCselSideFrames);
  AddCselPart(common, "btlsel_support_rev", {{"root"}}, CselRect(6, 6, 0x30A0F0FFu, -0.5f), kCselSideFrames);
}

void AddCharaSelectBattleSelectTexts(UiFileBuilder& text) {
  AddLettering(text, "txt_type", 2);
  const Box type = CselRect(30, 8, 0xE0E0E0FFu, -0.5f);
  for (int32_t side = 0; side < 2; ++side) text.AddClump(Side("txt_suport_type_%dp", side), {{"root"}}, &type, 0);
}

void AddCharaSelectCommonParts(UiFileBuilder& cmn) {
  for (const std::string frame : {"dmy_cmn_support_window", "dmy_cmn_support_window02"})
    cmn.AddClump(frame, {{"root"}, {"dmy_sp_window_1p", 0, {230, 470, 0}}, {"dmy_sp_window_2p", 0, {1050, 470, 0}}});
  const Box tips = CselRect(170, 60, 0x101828E0u, 1);
  cmn.AddClump("cmn_tutorial_window01", {{"root"}, {"dmy_title", 0, {-160, -48, 0}}, {"dmy_txt", 0, {-160, -26, 0}}},
               &tips, 0);
  AddCselPart(cmn, "cmn_tutorial_window02",
              {{"root"}, {"dmy_title", 0, {-160, -48, 0}}, {"dmy_txt", 0, {-160, -26, 0}}}, tips, 300);
  const RulePicture fangs = FangMarkPicture(48, 48, 0xB02030FFu);
  cmn.AddTexture("cmn_vampire_icon00_pic", fangs.width, fangs.height, fangs.texels);
  cmn.AddAnm("cmn_vampire_icon00",
             {cmn.AddPictureClump("cmn_vampire_icon00", {{"root"}}, CselRect(12, 12, 0xFFFFFFFFu, -0.5f),
                                  "cmn_vampire_icon00_pic", 0)},
             kCselSideFrames, false);
  // The difficulty icon: frame d (100 time units each) shows difficulty d
  // as a row of pips.
  {
    std::vector<Box> frames;
    std::vector<std::string> pictures;
    for (int level = 0; level < 5; ++level) {
      frames.push_back(CselRect(40, 8, 0xFFFFFFFFu, -0.5f));
      pictures.push_back("cmn_difficlty_icon_pic" + std::to_string(level));
      const RulePicture pips = DifficultyPicture(160, 32, level);
      cmn.AddTexture(pictures.back(), pips.width, pips.height, pips.texels);
    }
    AddUiPictureFrameAnm(cmn, "cmn_difficlty_icon", {{"root"}}, frames, pictures);
  }
  AddCselPart(cmn, "dmy_cmn_preset_lr", {{"root"}, {"dmy_l", 0, {-120, 0, 0}}, {"dmy_r", 0, {120, 0, 0}}},
              CselRect(1, 1, 0x00000000u), kCselSideFrames);
}

// The arcade's rank frame (the difficulty's rank and the challenge and
// danger icons hang on it), the carrier of a face's mark or rank icon and
// the challenge window with its text places.
void AddCselArcadeParts(UiFileBuilder& b) {
  AddCselPart(b, "dmy_csel_arcade_rank_in",
              {{"root", 0xFFFF, {1120, 100, 0}},
               {"dmy_csel_arcade_rank", 0, {0, 0, -1}},
               {"dmy_arcade_icon02_qoj", 0, {-70, 0, -1}},
               {"dmy_arcade_icon02_danger", 0, {70, 0, -1}}},
              CselRect(110, 24, 0x281838E0u, 2), kCselPlayIn);
  AddCselPart(b, "dmy_csel_face_icon_vampire",
              {{"root"}, {"dmy_vampire_icon", 0, {kCselFaceHalf - 5, -(kCselFaceHalf - 5), -1}}},
              CselRect(1, 1, 0x00000000u), kCselSideFrames);
  AddCselPart(b, "csel_difficlty_window",
              {{"root", 0xFFFF, {1120, 180, 0}},
               {"dmy_txt_gimmick1", 0, {-100, -18, -1}},
               {"dmy_txt_gimmick2", 0, {100, -18, -1}},
               {"dmy_txt_difficlty1", 0, {-100, 14, -1}},
               {"dmy_txt_difficlty2", 0, {70, 14, -1}},
               {"dmy_qoj", 0, {-120, -40, -1}},
               {"own", 0, {0, 0, -1}}},
              CselRect(120, 40, 0x181430E0u, 2), kCselPlayIn);
}

GameDataFile BuildCselLayoutFile() {
  UiFileBuilder csel(kCselFile);
  AddFaceGrid(csel);
  AddCselArcadeParts(csel);
  AddPanels(csel);
  AddFaceCursors(csel);
  AddPresetWindow(csel);
  AddBattleLoadingCselParts(csel);
  return {kCselFile, csel.Write()};
}

std::vector<GameDataFile> BuildCselTextFile() {
  UiFileBuilder cselText("data/ui/btlsel/csel/LANG/csel_txt.tgbin");
  AddLettering(cselText, "csel_txt_title", 2);
  // The cursors' player numbers: one frame per player marker colour, frame
  // 3 the support cursor's.
  for (int32_t n = 1; n <= kCselCursorPlayers; ++n)
    AddCselPart(cselText, "csel_txt_face_csr_" + std::to_string(n) + "p", {{"root"}},
                CselRect(9, 6, kCselCursorColours[n - 1], -1.5f), 400);
  AddCselPart(cselText, "csel_txt_face_csr_main", {{"root"}}, CselRect(9, 6, kCselCursorColours[0], -1.5f), 400);
  AddBattleLoadingCselTexts(cselText);
  return cselText.WriteFiles();
}

std::vector<GameDataFile> BuildCharaSelectSettingFiles(const std::vector<std::string>& codes) {
  std::vector<GameDataFile> files;
  for (const std::string& code : codes) {
    // The costume pictures: the normal costume in colours 1 to 4.
    UiFileBuilder medal("data/ui/customize/img_costume/medal_img_costume_" + code + ".tgbin");
    const uint32_t colour = CharaSelectColour(code);
    const uint32_t tints[4] = {colour, 0xC04040FFu, 0x40A060FFu, 0xE0C040FFu};
    for (int32_t c = 0; c < 4; ++c) {
      std::string name = "medal_img_costume_" + code + "_normal";
      if (c > 0) name += "_" + std::to_string(c + 1) + "p";
      medal.AddTexture(name, 8, 8, std::vector<uint32_t>(64, tints[c]));
    }
    // The first costume's thumbnail, as the reward list shows it.
    medal.AddTexture("medal_img_costume_" + code + "_a", 8, 8, std::vector<uint32_t>(64, 0x8050D0FFu));
    files.push_back({medal.Path(), medal.Write()});
    // The fighter's own lettering catalogue: none of its own yet; and its
    // layout, which the customisation and the battle load with it, as empty
    // (the fighters with letterings of their own have theirs written apart).
    files.push_back({LetteringCataloguePath(code), BuildLetteringContainer(BuildLetteringPayload({}, 0), code)});
    const std::string layoutPath = "data/ui/duel/gion/gion_" + code + ".tgbin";
    if (layoutPath != kFighterLetteringLayoutPath && layoutPath != kQekLetteringLayoutPath) {
      UiFileBuilder layout(layoutPath);
      files.push_back({layout.Path(), layout.Write()});
    }
  }
  return files;
}

std::vector<GameDataFile> BuildCharaSelectFighterFiles(const std::vector<std::string>& codes) {
  // Built once per list of codes and process: a test program writes the
  // select's and the loading's pictures for many of its cases.
  static std::mutex lock;
  static std::map<std::vector<std::string>, std::vector<GameDataFile>> built;
  std::lock_guard<std::mutex> hold(lock);
  if (const auto found = built.find(codes); found != built.end()) return found->second;
  std::vector<GameDataFile>& files = built[codes];
  files = BuildCharaSelectSettingFiles(codes);
  for (const std::string& code : codes) {
    files.push_back(BustUpFile(code));
    for (GameDataFile& file : NamePlateFiles(code)) files.push_back(std::move(file));
    // The support picture: the fighter's face.
    UiFileBuilder support("data/ui/btlsel/char/csel_support_" + code + ".tgbin");
    AddPortraitTexture(support, "csel_support_" + code + "_pic", FighterPortraitsOf(code).face);
    AddCselPicture(support, "csel_support_" + code, CselRect(40, 40, 0xFFFFFFFFu, 45), "csel_support_" + code + "_pic",
                   kCselSideFrames * 3);
    files.push_back({support.Path(), support.Write()});
  }
  return files;
}

std::vector<GameDataFile> BuildCharaSelectFiles(const std::vector<std::string>& codes) {
  std::vector<GameDataFile> files;
  auto addExpanded = [&files](const GameDataFile& file) {
    for (const std::string& path : ExpandGameDataPath(file.path)) files.push_back({path, file.bytes});
  };
  files.push_back(BuildCselLayoutFile());
  for (const GameDataFile& file : BuildCselTextFile()) addExpanded(file);
  UiFileBuilder supportText("data/ui/btlsel/csel/LANG/csel_support_txt.tgbin");
  // No support chosen: the plain grey body that stands for no one in
  // particular, in the support picture's framing (it was a flat grey tile).
  AddPortraitTexture(supportText, "csel_support_99blank01_pic", FighterPortraitsOf("99blank01").face);
  AddCselPicture(supportText, "csel_support_99blank01", CselRect(40, 40, 0xFFFFFFFFu, 45), "csel_support_99blank01_pic",
                 kCselSideFrames);
  for (const GameDataFile& file : supportText.WriteFiles()) addExpanded(file);

  // The faces: each fighter's picture of its head and shoulders; the
  // random face its lettering.
  UiFileBuilder faces(kCselFaceFile);
  for (const std::string& code : codes) {
    AddPortraitTexture(faces, "csel_face_" + code + "_pic", FighterPortraitsOf(code).face);
    AddCselPicture(faces, "csel_face_" + code, CselRect(kCselFaceHalf, kCselFaceHalf, 0xFFFFFFFFu),
                   "csel_face_" + code + "_pic", kCselSideFrames);
  }
  AddCselPart(faces, "csel_face_" + std::string(kCselRandomCode), {{"root"}},
              CselRect(kCselFaceHalf, kCselFaceHalf, CharaSelectColour(kCselRandomCode)), kCselSideFrames);
  AddCselPart(faces, "csel_face_99blk00", {{"root"}}, CselRect(kCselFaceHalf, kCselFaceHalf, 0x303030FFu),
              kCselSideFrames);
  files.push_back({kCselFaceFile, faces.Write()});

  // The fighters' pictures; the random face has a bust-up and name plate.
  for (const GameDataFile& file : BuildCharaSelectFighterFiles(codes)) addExpanded(file);
  files.push_back(BustUpFile(kCselRandomCode));
  for (const GameDataFile& file : NamePlateFiles(kCselRandomCode)) addExpanded(file);
  return files;
}

const std::vector<CharaSelectText>& CharaSelectTexts() {
  static const std::vector<CharaSelectText> texts = {
      {"char_sel_t_03", "Player settings", "プレイヤー設定"},
      {"char_sel_t_04", "Supports on", "サポートあり"},
      {"char_sel_t_05", "Supports off", "サポートなし"},
      {"char_sel_t_08", "Random", "ランダム"},
      {"char_sel_t_09", "Character presets", "キャラクタープリセット"},
      {"char_sel_t_10", "Presets", "プリセット"},
      {"char_sel_t_15", "Delete", "削除"},
      {"char_sel_t_16", "Store", "登録"},
      {"char_sel_t_11", "Load this preset?", "このプリセットを読み込みますか？"},
      {"char_sel_t_12", "Store the selection in this preset?", "このプリセットに登録しますか？"},
      {"char_sel_t_13", "Overwrite this preset?", "このプリセットを上書きしますか？"},
      {"char_sel_t_14", "Delete this preset?", "このプリセットを削除しますか？"},
      {"char_sel_h_00", "Choose a character. The mark shows the story's characters.",
       "キャラクターを選んでください。マークはストーリーのキャラクターです。"},
      {"char_sel_h_01", "Choose a character.", "キャラクターを選んでください。"},
      {"arcade_btlsel_003", "Choose a character for the arcade.", "アーケードのキャラクターを選んでください。"},
      {"arcade_btlsel_001", "Arcade settings", "アーケード設定"},
      {"arcade_btlsel_002", "Record", "記録"},
      {"arcade_btlsel_005", "Difficulty", "難易度"},
      {"arcade_btlsel_006", "Stage gimmicks", "ステージギミック"},
      {"arcade_btlsel_007", "The strength of the CPU opponents.", "CPUの強さを選びます。"},
      {"arcade_btlsel_008", "Whether the stages' gimmicks act.", "ステージギミックの有無を選びます。"},
      {"arcade_btlsel_009", "No record at this difficulty yet.", "この難易度の記録はまだありません。"},
      {"arcade_modsel_003", "Challenge", "チャレンジ"},
      {"stage_sel_rank_preset_08", "Choose the preset's character.", "プリセットのキャラクターを選んでください。"},
      {"btl_sel_02", "Battle style", "対戦スタイル"},
      {"btl_sel_03", "Battle style", "対戦スタイル"},
      {"btl_sel_04", "Choose the battle style.", "対戦スタイルを選んでください。"},
      {"char_sel_t_20", "Support character", "サポートキャラクター"},
      {"char_sel_t_01", "Press START to join", "STARTボタンで参加"},
      {"char_sel_t_02", "Second player: press START", "2P：STARTボタンを押してください"},
      {"cmn_costume_00", "Costume", "コスチューム"},
      {"cmn_costume_01", "Normal", "ノーマル"},
      {"cmn_costume_02", "Costume A", "コスチュームA"},
      {"cmn_costume_03", "Costume B", "コスチュームB"},
      {"cmn_costume_04", "Costume C", "コスチュームC"},
      {"cmn_costume_05", "Costume D", "コスチュームD"},
      {"cmn_costume_06", "Costume E", "コスチュームE"},
      {"cmn_costume_07", "Costume F", "コスチュームF"},
      {"cmn_costume_08", "Special A", "スペシャルA"},
      {"cmn_costume_09", "Special B", "スペシャルB"},
      {"cmn_color_00", "Colour", "カラー"},
      {"cmn_color_01", "Colour 1", "カラー1"},
      {"cmn_color_02", "Colour 2", "カラー2"},
      {"cmn_color_03", "Colour 3", "カラー3"},
      {"cmn_color_04", "Colour 4", "カラー4"},
      {"cmn_preset_provoke_00", "Taunt 1", "挑発1"},
      {"cmn_preset_provoke_01", "Taunt 2", "挑発2"},
      {"cmn_preset_btlwin", "Victory", "勝利"},
      {"cmn_preset_01", "Preset 1", "プリセット1"},
      {"cmn_preset_02", "Preset 2", "プリセット2"},
      {"cmn_preset_03", "Preset 3", "プリセット3"},
      {"cmn_preset_04", "Preset 4", "プリセット4"},
      {"btl_handicap_00", "Handicap", "ハンデ"},
      {"btl_handicap_01", "25%", "25%"},
      {"btl_handicap_02", "50%", "50%"},
      {"btl_handicap_03", "75%", "75%"},
      {"btl_handicap_04", "100%", "100%"},
      {"btl_easybeat_setting", "Easy beat", "簡単操作"},
      {"btl_easybeat_setting_on", "On", "オン"},
      {"btl_easybeat_setting_off", "Off", "オフ"},
      {"customize_t021", "Taunt", "挑発"},
      {"customize_t022", "Victory", "勝利"},
      {"medal_name_combine", "<string 1 /> <string 2 />", "<string 1 /> <string 2 />"},
  };
  return texts;
}

void AppendCharaSelectMessages(std::vector<MessageRecordSpec>* records, bool japanese) {
  for (const CharaSelectText& t : CharaSelectTexts()) {
    MessageRecordSpec r;
    r.id = t.id;
    r.text = japanese ? t.japanese : t.english;
    records->push_back(r);
  }
}

}  // namespace testsupport
