// The customisation menu's layouts: in "data/ui/customize/customize.tgbin"
// the bar carrier "dmy_customize_top_in" (bar nodes "dmy_bar00" .. "02")
// and the mascot's intro, loop and exit "customize_char_in" / "_loop" /
// "_out"; in "data/ui/customize/LANG/customize_txt.tgbin" the title plate
// "customize_txt_title" and the three bar labels; the pointer layout
// "kxSceneCustomizeMenu" ("MenuList" x 3) and the texts of the menu, the
// character window and the ghost settings.
#pragma once

#include <string>
#include <vector>

#include "customizeparambuilder.h"
#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kCustomizeLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kCustomizeTextFile = "data/ui/customize/LANG/customize_txt.tgbin";
// Bar i stands at (kCustomizeBarX, kCustomizeBarTop + i * kCustomizeBarPitch),
// as wide and high as the common menu bars.
constexpr float kCustomizeBarX = 120.0f, kCustomizeBarTop = 200.0f, kCustomizeBarPitch = 80.0f;

// Both layout files (the text file once; the data folder copies it into
// every language folder).
std::vector<GameDataFile> BuildCustomizeMenuFiles();
std::string CustomizeMenuPointerSetXml();
const std::vector<CustomizeText>& CustomizeMenuTexts();

}  // namespace testsupport
