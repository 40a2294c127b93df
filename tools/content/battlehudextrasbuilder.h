#pragma once
// The battle HUD's side extras and battle-wide extras, added to the common
// HUD files of battlehudbuilder.h:
// - in "data/ui/duel/btl_cmn.tgbin": the support gauge's frame
//   "btl_life_frm_sp" (its face and stock-slot nodes) under side 0's life
//   bar, its stock rows "btl_support_bom_on"/"_off", "btl_support_rev_on"/
//   "_off" (frame n shows n + 1 pips), the slot effect
//   "btl_support_bom_eff", the side arrows "btl_arrow_1p"/"_2p" (a box over
//   the arrow's point, the text node above it), and the mission bar
//   ("dmy_btl_sf_bar", the bar "btl_sf_bar" with its centre and end pieces,
//   the pieces' own clumps that give their widths, "btl_sf_eff_loop");
// - in "data/ui/duel/LANG/btl_cmn_txt.tgbin": the support marks
//   "btl_support_mark_1p"/"_2p" and the arrow texts "btl_arrow_1p_txt"/
//   "_2p_txt";
// - a support character's gauge face "data/ui/duel/char/btl_sp_<code>.tgbin"
//   ("face_sp_<code>").
// Positions are side 0's in the 1280 x 720 UI space; side 1 mirrors them.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "uifilebuilder.h"

namespace testsupport {

// The support face's centre relative to the HUD root's top node, and its
// size (the charge rectangle covers it from its top). It stands under the
// fighter's own face (which hangs 64 below the top node, 48 high), its
// frame clear of it.
constexpr float kBattleHudSupportFaceX = -560.0f, kBattleHudSupportFaceY = 150.0f;
constexpr float kBattleHudSupportFaceSize = 96.0f;
// The arrow's box around its point (left, top, right, bottom) and colours.
constexpr float kBattleHudArrowLeft = -12.0f, kBattleHudArrowTop = -30.0f;
constexpr float kBattleHudArrowRight = 12.0f, kBattleHudArrowBottom = 6.0f;
constexpr uint32_t kBattleHudArrowColours[2] = {0x3080F0FFu, 0xF04030FFu};
// The mission bar's node, and the widths of its centre and end pieces.
constexpr float kBattleHudMissionBarX = 640.0f, kBattleHudMissionBarY = 150.0f;
constexpr float kBattleHudMissionCentreWidth = 200.0f, kBattleHudMissionEndWidth = 40.0f;

void AddBattleHudExtrasShapes(UiFileBuilder& common);
void AddBattleHudExtrasTextShapes(UiFileBuilder& text);
GameDataFile BuildBattleHudSupportGaugeFaceFile(const std::string& code);

}  // namespace testsupport
