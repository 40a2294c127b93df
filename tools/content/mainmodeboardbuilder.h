#pragma once
// The main mode's screen files.
//
// "data/ui/main_mode/main.tgbin" holds the reward list: its opening
// "rewardlist_dmy_in" (nodes "dmy_bg" and "dmy_window" at the screen
// centre), the list window "rewardlist_window00" (five row nodes
// "dmy_list_bar_00".."_04" kRewardListRowPitch apart from kRewardListFirstRowY
// down, the page name and number, the scroll bar's ends and the page keys),
// the row bar "rewardlist_bar00" (frame 0 plain, frame 1 the cursor's
// colour) with the nodes of its icon, stamp and texts, and the eleven
// reward icons "main_info_reward_s_01".."_11" (frame 0 in the kind's
// colour, frame 1 greyed).
//
// "data/ui/main_mode/LANG/main_txt.tgbin" holds the acquired stamp
// "main_txt_clear2".

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kMainModeUiFile = "data/ui/main_mode/main.tgbin";
constexpr const char* kMainModeTextUiFile = "data/ui/main_mode/LANG/main_txt.tgbin";
constexpr float kRewardListCentreX = 640.0f, kRewardListFirstRowY = 160.0f, kRewardListRowPitch = 110.0f;
constexpr float kRewardListRowWidth = 1052.0f, kRewardListRowHeight = 100.0f;
constexpr uint32_t kRewardListWindowColour = 0x20283CF0u, kRewardListBarColour = 0x40506CFFu,
                   kRewardListCursorColour = 0x7090C8FFu, kRewardListStampColour = 0xE04040FFu;
// The list's opening length (1/3000 s).
constexpr uint32_t kRewardListOpenTime = 300;

void AddMainModeRewardListParts(UiFileBuilder& main);
void AddMainModeTextParts(UiFileBuilder& mainText);
// main.tgbin and main_txt.tgbin (under its LANG path).
std::vector<GameDataFile> BuildMainModeUiFiles();
// The pointer areas of the reward list ("RewardList" per row, "ButtonL",
// "ButtonR"), as <set> elements of the pointer areas file.
std::string MainModePointerSetXml();

struct MainModeBoardText {
  const char* id;
  const char* english;
  const char* japanese;
};
// The board's, the reward list's and the scenario select's texts.
const std::vector<MainModeBoardText>& MainModeBoardTexts();

}  // namespace testsupport
