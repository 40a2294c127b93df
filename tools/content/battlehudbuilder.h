#pragma once
// Builds the battle HUD's layout files with small synthetic shapes at every
// node the HUD uses:
// - "data/ui/duel/btl_cmn.tgbin": the HUD root "btl_all" (nodes
//   "dmy_btl_top" at the top centre and "dmy_btl_under" at the bottom), the
//   caption clump "dmy_btl_under_caption", the life frame "btl_life_frm"
//   (the dark trough behind the bars, with its nodes for bars, face, name,
//   label and the three win slots), the
//   bars ("btl_life_n", "btl_life_d", "btl_life_r", "btl_life_unusual", the
//   mode bars "btl_life_g_mode", "btl_life_k_mode", "btl_life_b1",
//   "btl_life_b2"), whose animations scale them from empty at time 0 to
//   full at kBarEndTime, the full-life mark "btl_life_m", "face_unknown",
//   "name_unknown", the absorption effect, the win count base "btl_wins",
//   the combo cut-in layout, the win effect and the blank win slots (rings
//   around the slot's centre);
// - "data/ui/duel/LANG/btl_cmn_txt.tgbin": the controller labels
//   "btl_txt_player_1p" / "_2p" (one frame per label) and the win icons
//   "win_icon_v" ... "win_icon_h" (filled squares);
// - "data/ui/btlsel/vs/vs.tgbin" and "data/ui/btlsel/vs/LANG/vs_txt.tgbin":
//   the versus win count's plate, caption and digit animations (frame d
//   shows digit d as a width of (d + 1) tenths);
// - the side gauges and marks of battlehudsidebuilder.h;
// - the rush clash display's button file of rushclashbuilder.h.
// Paths keep their "LANG" and "PLAT" tokens; the data folder expands them.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

struct kxUiPartDesc;

namespace testsupport {

// The bar animations' end time (frame 30) and the bars' full width.
constexpr uint32_t kBattleHudBarEndTime = 3000;
constexpr float kBattleHudBarWidth = 560.0f;
// Where the HUD root's top node lies; side 0's bar starts kBattleHudBarInset
// from the left edge, side 1's mirrored from the right edge.
constexpr float kBattleHudTopX = 640.0f, kBattleHudTopY = 30.0f;
constexpr float kBattleHudBarInset = 40.0f;
// The bar's top and height below the root's top node.
constexpr float kBattleHudBarTop = 10.0f, kBattleHudBarHeight = 20.0f;
// Side 0's first win slot relative to the root's top node.
constexpr float kBattleHudWinSlotX = -60.0f, kBattleHudWinSlotY = 50.0f;
// Colours (0xRRGGBBAA) of the normal bar, of the life frame's trough
// behind the bars and of the win icons.
constexpr uint32_t kBattleHudNormalBarColour = 0x30D050FFu;
constexpr uint32_t kBattleHudTroughColour = 0x141A24F0u;
constexpr uint32_t kBattleHudWinIconColour = 0xF0D020FFu;

// The common HUD files (see the top).
std::vector<GameDataFile> BuildBattleHudFiles();

// A fighter's own HUD files: "data/ui/duel/char/btl_<code>.tgbin" with the
// faces "face_<code>_1p" and "face_<code>_2p", and
// "data/ui/duel/name/LANG/name_<code>.tgbin" with the name animation
// "name_<code>" (frame 0 side 0, frame 1 side 1), and its face cut-in. With
// a meter's part table the fighter file also holds the meter's nodes, and
// "data/ui/duel/char/LANG/btl_<code>_txt.tgbin" those of its text parts
// (battlemeterbuilder.h).
std::vector<GameDataFile> BuildBattleHudFighterFiles(const std::string& code, const kxUiPartDesc* meterTable = nullptr,
                                                     int32_t meterCount = 0);

}  // namespace testsupport
