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
#include "wordtable.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kMainModeUiFile = "data/ui/main_mode/main.tgbin";
constexpr const char* kMainModeTextUiFile = "data/ui/main_mode/LANG/main_txt.tgbin";
constexpr float kRewardListCentreX = 640.0f, kRewardListFirstRowY = 185.0f, kRewardListRowPitch = 110.0f;
constexpr float kRewardListRowWidth = 1052.0f, kRewardListRowHeight = 100.0f;
constexpr uint32_t kRewardListWindowColour = 0x20283CF0u, kRewardListBarColour = 0x40506CFFu,
                   kRewardListCursorColour = 0x7090C8FFu, kRewardListStampColour = 0xE04040FFu;
// The list's opening length (1/3000 s).
constexpr uint32_t kRewardListOpenTime = 300;
// The board: its centre, the panels' grid (four columns, two rows) and
// their looks.
constexpr float kMainModeBoardX = 640.0f, kMainModeBoardY = 340.0f;
constexpr float kMainModePanelPitchX = 250.0f, kMainModePanelPitchY = 190.0f;
constexpr float kMainModePanelWidth = 200.0f, kMainModePanelHeight = 160.0f;
constexpr uint32_t kMainModePanelOpenColour = 0x40B0E0FFu, kMainModePanelLockedColour = 0x505058FFu,
                   kMainModeCursorColour = 0xF8F0A0FFu;
constexpr uint32_t kMainModeBackgroundColour = 0x182030FFu, kMainModeFrameColour = 0x304060FFu,
                   kMainModePageIconColour = 0x607080FFu, kMainModeCurrentPageIconColour = 0xF0F0F0FFu;
constexpr uint32_t kMainModeMissionDoneColour = 0xF0D040FFu, kMainModeMissionOpenColour = 0x707070FFu;
// The scenario select: its opening (1/3000 s), the fighters' pictures
// (square faces, BuildStoryCharaPictureFile) and their x on the window.
constexpr uint32_t kMainModeScenarioOpenTime = 300;
constexpr uint16_t kMainModeScenarioPictureSize = 96;
constexpr float kMainModeScenarioPictureX[2] = {-380.0f, 380.0f};
// A board's slide in (1/3000 s).
constexpr uint32_t kMainModeSlideTime = 300;

void AddMainModeRewardListParts(UiFileBuilder& main);
void AddMainModeTextParts(UiFileBuilder& mainText);
// The board screen's parts in main.tgbin and main_txt.tgbin.
void AddMainModeBoardParts(UiFileBuilder& main);
void AddMainModeBoardTextParts(UiFileBuilder& mainText);
// The panel file of a board: the board part with the eight panel anchors,
// the eight panels (open, locked and the cursor's outline; "_select",
// "_select_off", "_decision", "_open"), the decoration and the two
// ambient parts.
GameDataFile BuildMainModePanelFile(int32_t part, int32_t ordinal);
// The words on each panel of the generated panel table: the part
// "main_panel_<part>_<ordinal>_<nn>_m3" of its panel file says the panel's
// number and whom it fights.
std::vector<UiWords> MainModePanelWords();
// The scenario select's window in main.tgbin and main_txt.tgbin, and a
// fighter's picture "data/ui/story/char/story_char_img_<code>.tgbin".
void AddMainModeScenarioParts(UiFileBuilder& main);
void AddMainModeScenarioTextParts(UiFileBuilder& mainText);
GameDataFile BuildStoryCharaPictureFile(const std::string& code);
// main.tgbin, main_txt.tgbin (under its LANG path), the panel files of
// part 1's two boards and the synthetic fighters' story pictures.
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
