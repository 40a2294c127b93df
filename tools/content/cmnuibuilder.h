// The common UI files the loading icon draws from: "data/ui/cmn/cmn.tgbin"
// with the looping animation "cmn_load_icon" (a 64 x 64 amber square whose
// node "dmy_cmn_txt_load" stands 110 to the left of its centre) and
// "data/ui/cmn/LANG/cmn_txt.tgbin" of every language folder with the caption
// "cmn_txt_load_save" (a 120 x 16 light bar centred on its root, standing in
// for the lettering).
// cmn.tgbin also holds the scroll bar of the game's lists: the track
// "cmn_scrollbar_01" and the knob "cmn_scrollbar_02", each an upper cap, a
// centre piece and a lower cap on nodes stacked along y (a cap piece hangs
// below its node, the centre piece spans one unit either side of its node),
// and the help window band "cmn_help_window" behind scrolling help lines.
#pragma once

#include <cstdint>
#include <vector>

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

std::vector<GameDataFile> BuildCommonUiFiles();

}  // namespace testsupport
