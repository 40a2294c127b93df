// The story frame's layouts:
//
// "data/ui/cmn/cmn_menu.tgbin" gains the title frame "cmn_menu_frame01_in"
// (a band under the menu frame) and the title plate
// "dmy_cmn_menu_frame01_title_in" with its node "dmy_title_txt".
//
// "data/ui/story/LANG/story_txt.tgbin": the story title "story_select_txt",
// one frame for each of the eight story parts.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kStoryTextPath = "data/ui/story/LANG/story_txt.tgbin";
constexpr uint32_t kStoryTitleFrameColour = 0x302048E0u, kStoryTitlePlateColour = 0xD8C890FFu;
constexpr uint32_t kStoryTitleColour = 0x6A3010FFu;
constexpr int32_t kStoryPartCount = 8;

void AddStoryFrameParts(UiFileBuilder& menu);
// story_txt.tgbin under its LANG path (the caller expands it).
GameDataFile BuildStoryTextFile();

}  // namespace testsupport
