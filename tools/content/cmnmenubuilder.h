// The common menu's files. "data/ui/cmn/cmn_menu.tgbin" holds the menu's
// seven parts: the background roots "dmy_cmn_menu_bg00" and
// "dmy_cmn_menu_bg00to01" (the transition, with the colour node
// "dmy_cmn_menu_bg01"), the default background "cmn_menu_bg00" (a full
// screen in kCmnMenuDefaultColour), its effect "cmn_menu_bg_eff00", the
// frame entry and loop "cmn_menu_frame00_in" and "cmn_menu_frame00_loop",
// the title plate "cmn_menu_frame00_title_in", and the colour backgrounds
// "cmn_menu_bg01" ... "cmn_menu_bg07", each a full screen in its own colour
// of kCmnMenuColours. "data/ui/guide/guide.tgbin" is empty.
//
// The common UI file "data/ui/cmn/cmn.tgbin" gets the info bar
// ("dmy_cmn_info_bar_in" with the node "dmy_info_bar", the plate
// "cmn_info_bar00" with "dmy_txt_l", "dmy_txt_r" and "dmy_info_bar") and
// the 3D backdrop model group "cmn_bg_01".
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kCmnMenuFile = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kGuideFile = "data/ui/guide/guide.tgbin";
constexpr uint32_t kCmnMenuDefaultColour = 0x203050FFu;  // 0xRRGGBBAA
// Colour n of the backgrounds at index n - 1.
constexpr uint32_t kCmnMenuColours[7] = {0xC03030FFu, 0x30A040FFu, 0x3050D0FFu, 0xD0B020FFu,
                                         0xA030B0FFu, 0x20B0B0FFu, 0xE07020FFu};
// The half distance between the info bar's text nodes.
constexpr float kCmnInfoBarTextHalfWidth = 200.0f;
// The middle of the info bar's plate and text.
constexpr float kCmnInfoBarX = 640.0f, kCmnInfoBarY = 80.0f;

std::vector<GameDataFile> BuildCmnMenuFiles();
// The info bar and the backdrop model group into the common UI file.
void AddCmnMenuCommonParts(UiFileBuilder& cmn);

}  // namespace testsupport
