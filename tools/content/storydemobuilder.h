// The story demo's and prologue's pictures and the prologue's page plate
// (the chapter card's other parts and texts are the cutscene title card's,
// advtitlecardbuilder.h):
//
// "data/ui/cmn/cmn_menu.tgbin" gains the page plate
// "cmn_menu_story_title_bg00_in" with its counter node "dmy_page".
//
// "data/ui/story/demo/LANG/story_prize_img_NN.tgbin" (parts 1-8) and
// "story_prize_img_dlc01.tgbin": a small prize picture each, its texture
// named like the file; the screens stretch it over the whole screen.
//
// "data/ui/story/demo/load/story_demo_load_img_01_01.tgbin" and "_00_00":
// the story battle's loading pictures of the first stage and of every stage
// without a picture of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr uint16_t kStoryPrizeWidth = 64, kStoryPrizeHeight = 36;
constexpr uint16_t kStoryLoadingWidth = 64, kStoryLoadingHeight = 36;
// The prize picture of part n (1-8) has the colour n - 1, the
// downloadable one kStoryDlcPrizeColour (0xRRGGBBAA).
constexpr uint32_t kStoryPrizeColours[8] = {0xE06040FFu, 0x40B060FFu, 0x4060E0FFu, 0xD0C040FFu,
                                            0xB040C0FFu, 0x40C0C0FFu, 0xE08030FFu, 0xC0C0C0FFu};
constexpr uint32_t kStoryDlcPrizeColour = 0xF0A0C0FFu;
constexpr uint32_t kStoryLoadingColour = 0x6080A0FFu;
constexpr const char* kStoryLoadingPath = "data/ui/story/demo/load/story_demo_load_img_01_01.tgbin";
constexpr const char* kStoryLoadingOtherPath = "data/ui/story/demo/load/story_demo_load_img_00_00.tgbin";

void AddStoryDemoParts(UiFileBuilder& menu);
// The path of part n's prize picture (0 the downloadable one) and its
// texture name.
std::string StoryPrizePath(int32_t part);
std::string StoryPrizeNode(int32_t part);
// The prize pictures (under their LANG paths: the caller expands them) and
// the loading picture.
std::vector<GameDataFile> BuildStoryDemoFiles();

}  // namespace testsupport
