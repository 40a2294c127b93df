// The title option menu's files: in "data/ui/option/option.tgbin" the guide
// character's entry, loop and exit "option_top_char00_in" / "_loop" /
// "_out" (the dimming "option_bg_black00_in" they share comes from the
// setting pages' builder); in
// "data/ui/option/WIN64/option.tgbin" the bar carrier
// "dmy_gallery_top_bar00_in" with the nodes "dmy_bar00" ... "dmy_bar06"; in
// "data/ui/option/LANG/WIN64/option_txt.tgbin" the six row texts and the
// title plate "option_title_txt"; the pointer layout
// "kxSceneOptionMenuTitleWin" (six "MenuList" areas over the bars); the
// menu's and the licence window's texts, "oss_license" listing the free
// software the game is built with. The setting pages add their own parts to
// the same files through their own builder functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kOptionFile = "data/ui/option/option.tgbin";
constexpr const char* kOptionPlatFile = "data/ui/option/WIN64/option.tgbin";
constexpr const char* kOptionTextFile = "data/ui/option/LANG/WIN64/option_txt.tgbin";
// Row r's node "dmy_bar0<r+1>" stands at (kOptionBarX, kOptionBarTop + r *
// kOptionBarPitch); the common menu bar spans kVersusBarWidth x
// kVersusBarHeight to the right of it.
constexpr float kOptionBarX = 140.0f, kOptionBarTop = 170.0f, kOptionBarPitch = 70.0f;

// The menu's parts of the three option files.
void AddOptionMenuParts(UiFileBuilder& option);
void AddOptionMenuPlatParts(UiFileBuilder& optionPlat);
void AddOptionMenuTextParts(UiFileBuilder& optionText);
// The three files with the menu's parts.
std::vector<GameDataFile> BuildOptionMenuFiles();
std::string OptionMenuPointerSetXml();

struct OptionMenuText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<OptionMenuText>& OptionMenuTexts();

}  // namespace testsupport
