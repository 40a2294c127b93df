// The offline battle menu's files: "data/ui/versus/offline.tgbin" (the
// star-frame background "offline_top_bg00_in" / "_out" / "_loop" with the
// title node "dmy_offline_top_title_txt", the bar carrier
// "dmy_offline_top_bar_all_in" with the six bar nodes and the player card
// carrier "dmy_offline_top_card"), its texts "data/ui/versus/LANG/
// offline_txt.tgbin" (the five screen titles, the text band and the bar
// texts), the tournament's background and bracket screen files
// (tournamentbuilder.h), the player card's two files, the menu bars
// "cmn_menu_bar00_r" and "cmn_menu_bar00_r_decision" of the common menu file, the pointer areas of the menu screens and
// the texts of the offline menus and the stage select.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kVersusOfflineFile = "data/ui/versus/offline.tgbin";
constexpr const char* kVersusOfflineTextFile = "data/ui/versus/LANG/offline_txt.tgbin";
constexpr const char* kVersusTournamentFile = "data/ui/versus/tournament/offline_tournament.tgbin";
constexpr const char* kPointerAreasFile = "data/ui/collision/info.tgbin";
// The menu bars: item i's node of the bar carrier sits at (kVersusBarX,
// kVersusBarTop + i * kVersusBarPitch); a bar spans kVersusBarWidth x
// kVersusBarHeight to the right of its node, centred on it vertically.
constexpr float kVersusBarX = 100.0f, kVersusBarTop = 200.0f, kVersusBarPitch = 80.0f;
constexpr float kVersusBarWidth = 420.0f, kVersusBarHeight = 56.0f;
constexpr uint32_t kVersusBarColour = 0x2A3A70E8u;
constexpr uint32_t kVersusBackgroundColour = 0x141C34FFu;

// The background, texts, tournament background and player card files.
std::vector<GameDataFile> BuildVersusMenuFiles();
// The menu bars into the common menu file.
void AddVersusMenuBars(UiFileBuilder& cmnMenu);
// The pointer areas of the menu screens (the "info" chunk's layout sets).
GameDataFile BuildPointerAreasFile();
// The same layout sets as XML text.
std::string PointerAreasXml();

struct VersusMenuText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<VersusMenuText>& VersusMenuTexts();

}  // namespace testsupport
