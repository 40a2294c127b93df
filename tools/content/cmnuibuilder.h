// The common UI files the loading icon draws from: "data/ui/cmn/cmn.tgbin"
// with the looping animation "cmn_load_icon" (a 64 x 64 picture of an amber
// hub ringed by eight fading dots, whose node "dmy_cmn_txt_load" stands 110
// to the left of its centre) and
// "data/ui/cmn/LANG/cmn_txt.tgbin" of every language folder with the caption
// "cmn_txt_load_save" (a 120 x 16 light bar centred on its root, standing in
// for the lettering).
//
// The same "data/ui/cmn/cmn.tgbin" holds the game's window pieces: the
// nine-piece window "cmn_menu_window" (pieces "cmn_menu_window_lup" ...
// "cmn_menu_window_rdown", each a 2 x 2 square around the frame's origin:
// light edges and corners, a dark centre; the window stretches them), the
// pause menu's screen frame "cmn_frame00_loop" (a looping animation of
// four bars along the edges of the 1280 x 720 screen), the
// key-help bar's frame "cmn_button_window" and its effect
// "cmn_button_window_eff" (a fixed right part, a centre piece 8 long whose
// right end is the node "..._center" and a left cap on "..._left"), and the
// save icon "cmn_save_icon" (a 48 x 48 picture of a blue disk cartridge).
//
// cmn.tgbin also holds the scroll bar of the game's lists: the track
// "cmn_scrollbar_01" and the knob "cmn_scrollbar_02" (and the sound lists'
// track "cmn_scrollbar_03_01" and knob "cmn_scrollbar_03_02"), each an upper cap, a
// centre piece and a lower cap on nodes stacked along y (a cap piece hangs
// below its node, the centre piece spans one unit either side of its node),
// and the help window band "cmn_help_window" behind scrolling help lines,
// and the selection windows' parts (cmnselectbuilder.h).
// Both files carry the reward windows' parts (rewardwindowbuilder.h).
#pragma once

#include <cstdint>
#include <vector>

#include "cmnmenubuilder.h"
#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kCmnUiFile = "data/ui/cmn/cmn.tgbin";
constexpr const char* kCmnTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
constexpr uint32_t kLoadIconColour = 0xFFB020FFu;  // 0xRRGGBBAA
constexpr float kLoadIconHalfSize = 32.0f;
constexpr float kLoadCaptionOffset = -110.0f;
// Scroll bar pieces along y: the caps' length and the centre's half length.
constexpr float kScrollTrackCap = 8.0f, kScrollTrackUnit = 8.0f;
constexpr float kScrollKnobCap = 6.0f, kScrollKnobUnit = 6.0f;
constexpr float kHelpWindowHalfWidth = 520.0f, kHelpWindowHalfHeight = 28.0f;

// The window's edge and centre colours.
constexpr uint32_t kMenuWindowEdgeColour = 0xE8E8F0FFu, kMenuWindowCentreColour = 0x1C2A4AFFu;
constexpr uint32_t kSaveIconColour = 0x40C0FFFFu;
constexpr const char* kPauseFrameNode = "cmn_frame00_loop";
constexpr uint32_t kPauseFrameColour = 0xD8A838FFu;
constexpr float kPauseFrameWidth = 1280.0f, kPauseFrameHeight = 720.0f, kPauseFrameThickness = 16.0f;

std::vector<GameDataFile> BuildCommonUiFiles();

}  // namespace testsupport
