// The offline tournament's bracket screen files: the bracket layout added
// to "data/ui/versus/tournament/offline_tournament.tgbin" (the carrier
// "dmy_offline_tournament_in" with the title, the bracket lines, the eight
// entrants' bar and line nodes; the title bar, the lines, each half's bar
// and its vs, win and lose forms, the cursor, the bar colour strip, the
// lose mark, the four win lines, the win effect and the champion's in,
// loop and out carriers), its texts "data/ui/versus/tournament/LANG/
// offline_tournament_txt.tgbin" (the win plate, the player tag and the
// champion plate) and "data/ui/versus/tournament/tournament_icon.tgbin"
// with an icon "tournament_icon_<code>" per fighter code.
#pragma once

#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kTournamentTextFile = "data/ui/versus/tournament/LANG/offline_tournament_txt.tgbin";
constexpr const char* kTournamentIconFile = "data/ui/versus/tournament/tournament_icon.tgbin";
// The bracket rows: entrant i of a half has its bar at kTournamentRowTop +
// (i mod 4) x kTournamentRowPitch; the left bars start at
// kTournamentLeftBarX, the right ones end at 1280 minus it.
constexpr float kTournamentRowTop = 170.0f, kTournamentRowPitch = 110.0f;
constexpr float kTournamentLeftBarX = 60.0f, kTournamentBarWidth = 280.0f, kTournamentBarHalfHeight = 22.0f;
constexpr uint32_t kTournamentBarColour = 0x6080C8F0u;
constexpr uint32_t kTournamentVsColour = 0xE88030F0u;

// The bracket layout into the tournament file (beside its background).
void AddTournamentBracketLayout(UiFileBuilder& tournament);
// The text file and the icon file of the codes.
std::vector<GameDataFile> BuildTournamentFiles(const std::vector<std::string>& codes);

}  // namespace testsupport
