#pragma once
// The battle HUD's side gauges and marks, added to the common HUD files of
// battlehudbuilder.h and written as the two files of their own:
// - in "data/ui/duel/btl_cmn.tgbin": the heart-heat gauge (frame
//   "btl_hhg_frm" hung on the caption node, its bars, pips, fires, glows,
//   numbers 0-2, seal and absorption), the combo digits "combocount_num",
//   the situation layouts "btl_situation_1p"/"_2p" with their effect, the
//   face and support cut-in frames, the GHA frames "dmy_btl_gha_dmg_1p"/
//   "_2p", the guard gauge "btl_guardgage", the crisis base, mark and
//   effects;
// - in "data/ui/duel/LANG/btl_cmn_txt.tgbin": the combo labels and praise
//   texts, the situation texts, stock number 3, the down icon, the GHA level,
//   multiplier and digits, and the status icons of kinds 0-10;
// - "data/ui/duel/btl_cmn_130.tgbin": the gauge's second frame and pips;
// - "data/ui/duel/LANG/btl_cmn_txt_170.tgbin": the status icon of kind 11.
// Animations that show a value by frame (digits, icons) give frame n a model
// of colour n; bars and pips scale up with time; texts that open and close
// are scaled to nothing at their first and last time.
// Positions are side 0's in the 1280 x 720 UI space; side 1 mirrors them.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

// The caption node's place on the HUD root ("dmy_btl_under") and how far
// the caption rises while the move names show.
constexpr float kBattleHudUnderX = 640.0f, kBattleHudUnderY = 690.0f;
constexpr float kBattleHudCaptionLift = 28.0f;
// The heart-heat bar relative to the caption node: left end, top, width,
// height; the first pip's centre and the pips' spacing and half size.
constexpr float kBattleHudHhgBarX = -580.0f, kBattleHudHhgBarY = -12.0f;
constexpr float kBattleHudHhgBarWidth = 240.0f, kBattleHudHhgBarHeight = 12.0f;
constexpr float kBattleHudHhgPipX = -570.0f, kBattleHudHhgPipY = 14.0f, kBattleHudHhgPipStep = 20.0f;
constexpr float kBattleHudHhgPipHalf = 6.0f;
// An unlit pip is drawn at this share of its size.
constexpr float kBattleHudHhgPipUnlit = 0.25f;
constexpr uint32_t kBattleHudHhgFillColour = 0xF08020FFu;
constexpr uint32_t kBattleHudHhgPipColour = 0xFFE040FFu;
// The guard gauge relative to the life frame's top node: left end, top,
// width, height (drawn white; its tint gives its colour).
constexpr float kBattleHudGuardX = -600.0f, kBattleHudGuardY = 36.0f;
constexpr float kBattleHudGuardWidth = 300.0f, kBattleHudGuardHeight = 6.0f;
// The combo nodes of the combo cut-in layout: the label of each side and
// the first digit's place inside the label (the ones digit; each higher
// digit one step to the left); digits are squares of kBattleHudDigitSize.
constexpr float kBattleHudComboX[2] = {160.0f, 1040.0f};
constexpr float kBattleHudComboY = 260.0f;
constexpr float kBattleHudComboOnesX = 60.0f, kBattleHudDigitStep = -20.0f, kBattleHudDigitSize = 16.0f;
// The colour of digit (or icon frame) n, 0xRRGGBBAA.
uint32_t BattleHudDigitColour(int32_t n);

// Shapes the HUD builders share: a clump of one coord carrying `box` played
// by an animation of the same name; the same with the root's scale keyed
// ({time, scale}; x and y alike unless `xOnly`); and an animation whose
// frame n shows a square of BattleHudDigitColour(n) (n < count).
void AddBattleHudShape(UiFileBuilder& b, const std::string& name, float x0, float y0, float x1, float y1,
                       uint32_t colour, uint32_t endTime, bool loop = false);
void AddBattleHudScaledShape(UiFileBuilder& b, const std::string& name, float x0, float y0, float x1, float y1,
                             uint32_t colour, uint32_t endTime, const std::vector<std::pair<uint32_t, float>>& keys,
                             bool xOnly);
void AddBattleHudFramedSquares(UiFileBuilder& b, const std::string& name, int32_t count, float size);
// The same with frame n in `colour(n)`.
void AddBattleHudFramedSquares(UiFileBuilder& b, const std::string& name, int32_t count, float size,
                               const std::function<uint32_t(int32_t)>& colour);

// The gauge and mark nodes of the common file, the text file, and the two
// placeholder-free files of their own.
void AddBattleHudSideNodes(UiFileBuilder& common);
void AddBattleHudSideTextNodes(UiFileBuilder& text);
std::vector<GameDataFile> BuildBattleHudSideFiles();

// A fighter's face cut-in "data/ui/duel/cutin/cutin_<code>.tgbin" (node
// "cutin_<code>", frames 0-2) and a support character's face
// "data/ui/btlsel/char/csel_support_<code>.tgbin" ("csel_support_<code>",
// frames 0-1).
GameDataFile BuildBattleHudCutinFile(const std::string& code);
GameDataFile BuildBattleHudSupportFaceFile(const std::string& code);

}  // namespace testsupport
