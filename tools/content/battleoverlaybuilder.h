#pragma once
// The shapes of the battle's round overlays, round timer, Morvanto icon and
// result window, added to the common battle layouts (battlehudbuilder.cpp
// calls the Add functions) and written as the result window's own files:
// - "data/ui/duel/btl_cmn.tgbin": the timer base "btl_time_base" (hung on
//   the HUD root's top node; digit nodes "dmy_time_num00" and
//   "dmy_time_num01"), the infinity mark "btl_time_inf", the digits
//   "btl_time_num" and "btl_time_num_red" (frame d shows the picture of
//   digit d, white or red), the finish background "signal_finish_bg", the
//   Morvanto icon
//   "mrv_vossarin_icon" and its effect animations;
// - "data/ui/duel/LANG/btl_cmn_txt.tgbin": the round and round-end signals
//   ("signal_round", "signal_round_1" ... "signal_fight", "signal_ko" ...),
//   each a coloured rectangle (kSignalRects);
// - "data/ui/duel/result/result.tgbin" and
//   "data/ui/duel/result/LANG/result_txt.tgbin": the result window and its
//   record page with every node they use, the team battle's bout result
//   parts ("result_all02", "result_bg02");
// - "data/ui/duel/result/result_next_battle.tgbin" and
//   "data/ui/duel/result/LANG/result_next_battle_txt.tgbin": the team
//   battle's next-member panel.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "uifilebuilder.h"

namespace testsupport {

// A signal's rectangle on the 1280 x 720 screen and its colour 0xRRGGBBAA.
struct BattleSignalRect {
  const char* node;
  float x0, y0, x1, y1;
  uint32_t colour;
  uint32_t endTime;  // animation length, 1/3000 s
};
// Round-begin signals, then round-end signals.
extern const BattleSignalRect kBattleSignalRects[13];
const BattleSignalRect* FindBattleSignalRect(const std::string& node);

// The timer's digit nodes relative to the HUD root's top node, the half
// sizes of a digit's box about its node, and the red digits' colour.
constexpr float kBattleTimerTensX = -15.0f, kBattleTimerOnesX = 15.0f, kBattleTimerDigitY = 32.0f;
constexpr float kBattleTimerDigitHalfWidth = 17.0f, kBattleTimerDigitHalfHeight = 32.0f;
constexpr uint32_t kBattleTimerRed = 0xF03020FFu;
// The infinity mark of a round without a time limit: a picture of the sign
// (a white figure eight lying on its side, outlined in black, clear inside
// its loops) of this size over both digits' places, centred at the digits'
// height; its stroke's half width.
constexpr int kBattleTimerInfinityWidth = 68, kBattleTimerInfinityHeight = 40;
constexpr float kBattleTimerInfinityStroke = 4.0f;
constexpr uint32_t kBattleTimerInfinityColour = 0xF0F0F0FFu;
std::vector<uint32_t> BattleTimerInfinityTexels();

// The finish background band and the result banner's rectangle and colour.
constexpr float kResultBannerX0 = 340.0f, kResultBannerY0 = 60.0f, kResultBannerX1 = 940.0f, kResultBannerY1 = 140.0f;
constexpr uint32_t kResultBannerColour = 0xE0B030FFu;
constexpr uint32_t kResultCpuBannerColour = 0xA0A0B0FFu;

// The Morvanto icon: a square plate of its colour at its node of the HUD
// root, framed by the glows of its two effects (rings from the plate's
// edge out to the glow's half size).
constexpr float kBattleMorvantoIconX = 640.0f, kBattleMorvantoIconY = 110.0f;
constexpr float kBattleMorvantoIconHalf = 20.0f, kBattleMorvantoGlowHalf = 30.0f;
constexpr uint32_t kBattleMorvantoIconColour = 0x6040A0FFu, kBattleMorvantoGlowColour = 0x8060C0FFu;

// Adds the timer, finish background and Morvanto shapes to the common
// layout; the extra nodes of the HUD root ("dmy_mrv_vossarin_icon"), of
// the life frame ("dmy_mrv_vossarin_eff_back", "_front") and of the
// support gauge's frame ("dmy_mrv_vossarin_eff_back_sp", "_front_sp") come
// from HudRootOverlayNodes, LifeFrameOverlayNodes and
// SupportFrameOverlayNodes (coords hung on the clump's root).
std::vector<UiFileBuilder::Coord> HudRootOverlayNodes();
std::vector<UiFileBuilder::Coord> LifeFrameOverlayNodes(float barX, float barTop);
std::vector<UiFileBuilder::Coord> SupportFrameOverlayNodes(float faceX, float faceY);
void AddBattleOverlayCommonShapes(UiFileBuilder& b);
// Adds the round and round-end signals to the common text layout.
void AddBattleSignalShapes(UiFileBuilder& b);

// The result window's two files.
std::vector<GameDataFile> BuildBattleResultFiles();

}  // namespace testsupport
