// The rankings screen's files: "data/ui/online/online_ranking.tgbin" (the
// list frame "ranking00_region_in" with the ten line nodes
// "dmy_ranking_player00_cursor" ... "09", the column header nodes, the
// board keys' nodes and the scroll bar's ends; the background loop, the two
// base plates, the line layout "dmy_ranking00_layout_region" with its text
// nodes, the line cursor, the star icon of places 1-3 (frames 0-2), the
// lobby bar and the card frame "ranking_carddisplay_in"), its texts
// "data/ui/online/LANG/online_ranking_txt.tgbin" (the two board titles and
// the lobby bar's label), the loading mark "online_cmn00_load00_loop" of
// the online common file, the pointer areas of the board keys and the
// screen's texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kOnlineRankingFile = "data/ui/online/online_ranking.tgbin";
constexpr const char* kOnlineRankingTextFile = "data/ui/online/LANG/online_ranking_txt.tgbin";
// Line i's node lies at (kRankingLineX, kRankingLineTop + i x
// kRankingLinePitch); the board keys' nodes at (kRankingKeyLeftX,
// kRankingKeyY) and (kRankingKeyRightX, kRankingKeyY).
constexpr float kRankingLineX = 200.0f, kRankingLineTop = 200.0f, kRankingLinePitch = 42.0f;
constexpr float kRankingKeyLeftX = 190.0f, kRankingKeyRightX = 1090.0f, kRankingKeyY = 110.0f;

std::vector<GameDataFile> BuildOnlineRankingFiles();
// The loading mark into the online common file.
void AddRankingLoadingMark(UiFileBuilder& onlineCommon);
// The board keys' areas ("ButtonL", "ButtonR") of the online menu's
// pointer set, as the set's XML.
std::string RankingPointerSetXml();

struct OnlineRankingText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<OnlineRankingText>& OnlineRankingTexts();

}  // namespace testsupport
