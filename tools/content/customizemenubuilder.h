// The customisation menu's layouts: in "data/ui/customize/customize.tgbin"
// the bar carrier "dmy_customize_top_in" (bar nodes "dmy_bar00" .. "02")
// and the mascot's intro, loop and exit "customize_char_in" / "_loop" /
// "_out"; in "data/ui/customize/LANG/customize_txt.tgbin" the title plate
// "customize_txt_title" and the three bar labels; the pointer layout
// "kxSceneCustomizeMenu" ("MenuList" x 3, "MedalSelect" x 5) and the texts
// of the menu, the character window and the ghost settings; the
// customisation screen's windows, list frame, medals and their pointer
// layouts "kxCustomizeSetProvoke" and "kxCustomizeSetWin" ("Set" x 2,
// "Medal" x 3, "ButtonL", "ButtonR", "List" x 7), its texts and the
// synthetic fighter's line texts.
#pragma once

#include <string>
#include <vector>

#include "customizeparambuilder.h"
#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kCustomizeLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kCustomizeTextFile = "data/ui/customize/LANG/customize_txt.tgbin";
constexpr const char* kCustomizeMedalFile = "data/ui/customize/img_medal/customize_image_1qel.tgbin";
// Bar i stands at (kCustomizeBarX, kCustomizeBarTop + i * kCustomizeBarPitch),
// as wide and high as the common menu bars.
constexpr float kCustomizeBarX = 120.0f, kCustomizeBarTop = 200.0f, kCustomizeBarPitch = 80.0f;
// The customisation screen: the slot windows (taunt, then victory below),
// their item rows, the list frame to their right with its text rows and
// medals (positions inside the list frame).
// The lettering placement screen's pointer areas (set "customize_soundeffect"):
// the guide switch, the cross (up, down, left, right around its centre), the
// scale and turn pairs (smaller or back first) and the reset. They stand in
// the bottom left corner, clear of the control guide and the key bar at the
// right.
constexpr float kPlacementCrossX = 220.0f, kPlacementCrossY = 570.0f, kPlacementCrossStep = 36.0f;
constexpr float kPlacementPairX = 80.0f, kPlacementScaleY = 530.0f, kPlacementRotateY = 610.0f;
constexpr float kPlacementVisibleX = 300.0f, kPlacementVisibleY = 490.0f, kPlacementResetY = 650.0f;
// The placement screen's parts: the carrier "dmy_customize_soundeffect_in"
// (nodes "dmy_title", "dmy_victory", "dmy_help"), the title
// "customize_txt_soundeffect" on "dmy_title", the button panel
// "customize_soundeffect_panel" drawn under the pointer areas, the win-pose
// tag "customize_txt_soundeffect_win" on "dmy_victory", and the two cursor
// pieces "customize_soundeffect_cursor00" (a frame kPlacementCursorHalf
// about the lettering's centre) and "_cursor01" (a cross on the centre).
constexpr float kPlacementTitleX = 640.0f, kPlacementTitleY = 60.0f, kPlacementTagY = 100.0f;
constexpr float kPlacementHelpY = 140.0f, kPlacementCursorHalf = 56.0f;
constexpr uint32_t kPlacementPanelColour = 0x2E3C5CFFu, kPlacementCursorColour = 0xF8D040FFu;
// The preview screen's parts: the frame "dmy_customize_preview_in" (a band
// across the top, node "dmy_title"), its title "customize_txt_preview" and
// the text plate "customize_txt_preview_help".
constexpr float kPreviewBandTop = 30.0f, kPreviewBandBottom = 94.0f;
// The preview's title and caption: at the band's right end and under it.
constexpr float kPreviewTitleX = 1080.0f, kPreviewHelpY = 112.0f;
constexpr uint32_t kPreviewBandColour = 0x101828C0u;
constexpr float kCustomizeWindowX = 80.0f, kCustomizeWindowTop = 170.0f, kCustomizeWindowPitch = 220.0f;
constexpr float kCustomizeWindowWidth = 500.0f, kCustomizeRowX = 250.0f;
constexpr float kCustomizeRowTop = 64.0f, kCustomizeRowPitch = 40.0f;
constexpr float kCustomizeListX = 700.0f, kCustomizeListTop = 70.0f, kCustomizeListPitch = 40.0f;
constexpr float kCustomizeMedalX = 60.0f, kCustomizeMedalPitch = 70.0f, kCustomizeMedalY = 100.0f;

// Both layout files (the text file once; the data folder copies it into
// every language folder) and the synthetic fighter's medal pictures.
std::vector<GameDataFile> BuildCustomizeMenuFiles();
std::string CustomizeMenuPointerSetXml();
const std::vector<CustomizeText>& CustomizeMenuTexts();

}  // namespace testsupport
