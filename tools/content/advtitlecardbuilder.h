// The cutscene title card's layouts and files:
//
// "data/ui/cmn/cmn_menu.tgbin" gains the card's parts: the background
// clump "dmy_cmn_menu_story_demo_bg" with its nodes "dmy_eff" and
// "dmy_image", the effect
// "cmn_menu_story_demo_eff", the eye-catch "dmy_story_demo_eyecatch_in"
// with the nodes "dmy_chapter" and "dmy_story_title", and the end caption's
// root "dmy_story_demo_end_in" with its node "dmy_story_title".
//
// "data/ui/story/demo/LANG/story_demo_txt.tgbin": the episode numbers
// "story_demo_txt_tille_num_01" ... "_10" and "story_demo_txt_tille_num_ex"
// (clumps), the end captions "story_demo_txt_end_01" ... "_08" (textures of
// kAdvTitleEndSize), and the prologue's chapter number
// "story_demo_txt_tille_num" (frames 0-10), its card
// "story_demo_txt_tobecontinued" and the page counter's plate "dmy_page".
//
// The generated episode's background picture kAdvTitleBackgroundPath
// (texture kAdvTitleBackgroundNode, kAdvTitleBackgroundSize in
// kAdvTitleBackgroundColour) and its episode name kAdvTitleNamePath (clump
// kAdvTitleNameNode).
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kStoryDemoTextPath = "data/ui/story/demo/LANG/story_demo_txt.tgbin";
// What a story record names (file and node names) for the generated episode.
constexpr const char* kAdvTitleBackgroundFile = "adv_test_bg";
constexpr const char* kAdvTitleBackgroundNode = "adv_test_bg";
constexpr const char* kAdvTitleBackgroundPath = "data/ui/story/demo/bg/adv_test_bg.tgbin";
constexpr const char* kAdvTitleNameFile = "adv_test_title";
constexpr const char* kAdvTitleNameNode = "adv_test_title";
constexpr const char* kAdvTitleNamePath = "data/ui/story/demo/LANG/adv_test_title.tgbin";
constexpr uint16_t kAdvTitleBackgroundSize[2] = {320, 180};
constexpr uint32_t kAdvTitleBackgroundColour = 0xE08040FFu;  // 0xRRGGBBAA
constexpr uint16_t kAdvTitleEndSize[2] = {128, 32};
constexpr uint32_t kAdvTitleEndColour = 0xF0F0A0FFu;
constexpr int32_t kAdvTitleEndCount = 8;

void AddAdvTitleCardParts(UiFileBuilder& menu);
// story_demo_txt (under its LANG path), the background and the episode name.
std::vector<GameDataFile> BuildAdvTitleCardFiles();

}  // namespace testsupport
