// The battle select's layouts. The common menu file gets the select's
// frame parts "cmn_menu_cel_bg00" (a full-screen backdrop),
// "cmn_menu_frame00_cel_in" (the frame's entry, half a second),
// "cmn_menu_frame00_cel_loop" (the frame held) and
// "cmn_menu_frame00_cel_title_in" (the title plate, with the text node
// "dmy_title_txt"). "data/ui/btlsel/btlsel_cmn.tgbin" holds the select's
// common parts and its text files are the language folders'
// "btlsel_cmn_txt" and "btlsel_cmn_txt_150".
#pragma once

#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kBtlSelCommonFile = "data/ui/btlsel/btlsel_cmn.tgbin";
constexpr const char* kBtlSelTextFile = "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin";
constexpr const char* kBtlSelText150File = "data/ui/btlsel/LANG/btlsel_cmn_txt_150.tgbin";
// Frames of the select frame's entry (30 a second).
constexpr uint32_t kBtlSelFrameInTime = 1500;

// The four frame parts into the common menu file.
void AddBattleSelectFrameParts(UiFileBuilder& menu);
// The select's own files; the text files name the language folder "LANG".
std::vector<GameDataFile> BuildBattleSelectFiles();

}  // namespace testsupport
