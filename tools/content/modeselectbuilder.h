// The mode select's files: "data/ui/msel/msel.tgbin" (the bar carrier
// "dmy_msel_select_window_in" with the nodes of the eight bars, their texts,
// the cursor, the arcade icon and the online icon; the bars
// "msel_select_window01" ... "08", each with a "_decision" flash and a
// "_loop" highlight frame; the character's entry, loop and exit
// "msel_char01_in" / "_roop" / "_out" (the picture of the guide standing,
// GuidePortraitsDrawn().figure); the banner carrier
// "dmy_msel_online_banner"), its texts "data/ui/msel/LANG/msel_txt.tgbin"
// (the eight bar texts and the title plate "msel_title_txt"), the arcade
// icon's text file and an empty online-mission banner file; the mode select
// cursor "cmn_menu_cursor00" and the row effect "cmn_menu_bar00_r_eff" of
// the common menu file, and the decision bar of "data/ui/cmn/WIN64/
// cmn_menu.tgbin"; "cmn_new_icon00" of the common UI file; the pointer sets
// of the mode select and the messages of its notices and quit key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kModeSelectFile = "data/ui/msel/msel.tgbin";
constexpr const char* kModeSelectTextFile = "data/ui/msel/LANG/msel_txt.tgbin";
constexpr const char* kCmnMenuWin64File = "data/ui/cmn/WIN64/cmn_menu.tgbin";
// Bar i's node stands at (kModeSelectBarX, kModeSelectBarTop + i *
// kModeSelectBarPitch); the bar spans kModeSelectBarWidth x
// kModeSelectBarHeight to the right of it, centred on it vertically.
constexpr float kModeSelectBarX = 120.0f, kModeSelectBarTop = 150.0f, kModeSelectBarPitch = 58.0f;
constexpr float kModeSelectBarWidth = 460.0f, kModeSelectBarHeight = 44.0f;
constexpr uint32_t kModeSelectBarColour = 0x283C78E8u;
// The highlight frame around the bar under the cursor.
constexpr uint32_t kModeSelectHighlightColour = 0xF0C848FFu;

std::vector<GameDataFile> BuildModeSelectFiles();
// The cursor, the row effect and the decision bar of the common menu files.
void AddModeSelectCmnMenuParts(UiFileBuilder& cmnMenu);
GameDataFile BuildCmnMenuWin64File();
// "cmn_new_icon00" into the common UI file.
void AddModeSelectCommonParts(UiFileBuilder& cmn);
// The pointer layout "kxSceneModeSelect": eight "ModeSelect" areas over the
// bars and one "OnlineMissionBanner".
std::string ModeSelectPointerSetXml();

struct ModeSelectText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<ModeSelectText>& ModeSelectTexts();

}  // namespace testsupport
