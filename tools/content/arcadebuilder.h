// The arcade mode's and the endless battle's files: the arcade battle
// menu's layout "data/ui/arcade/arcade.tgbin" (the star frame
// "arcade_top_bg00_in" / "_out" / "_loop" with the title node
// "dmy_arcade_top_title_txt", the bar carrier "dmy_arcade_top_bar_all_in"
// with the nodes "dmy_arcade_top_bar00" / "01") and its texts, the arcade
// record screen's three files ("result_arcade*.tgbin"), the endless battle
// result's parts added into the battle result's files (the window with five
// history rows and the new-record lettering), and the texts of the arcade
// menus and result screens.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kArcadeMenuFile = "data/ui/arcade/arcade.tgbin";
constexpr const char* kArcadeMenuTextFile = "data/ui/arcade/LANG/arcade_txt.tgbin";
constexpr const char* kArcadeResultFile = "data/ui/duel/result/result_arcade.tgbin";
constexpr const char* kArcadeResultTotalFile = "data/ui/duel/result/result_arcade02.tgbin";
constexpr const char* kArcadeResultTextFile = "data/ui/duel/result/LANG/result_arcade_txt.tgbin";
// The character select's arcade layouts, which it loads in arcade and endless
// battle: the faces' rank icons "csel_arcade_rank_icon_v" / "_h" / "_n" on
// their holder "dmy_csel_arcade_rank_icon_in" and the difficulty's rank
// "csel_arcade_rank".
constexpr const char* kCharaSelectArcadeFile = "data/ui/btlsel/csel/csel_arcade.tgbin";
constexpr const char* kCharaSelectArcadeTextFile = "data/ui/btlsel/csel/LANG/csel_arcade_txt.tgbin";
// The arcade menu's bars sit where the offline menu's first two bars do, so
// the menus share their pointer areas ("MenuItem").
constexpr uint32_t kArcadeBackgroundColour = 0x301838FFu;

std::vector<GameDataFile> BuildArcadeFiles();
// The endless result's window, rows and effects into the battle result's
// layout, its banner and new-record letterings into the result's texts.
void AddEndlessResultParts(UiFileBuilder& result);
void AddEndlessResultTextParts(UiFileBuilder& resultText);

struct ArcadeText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<ArcadeText>& ArcadeTexts();

}  // namespace testsupport
