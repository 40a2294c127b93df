#pragma once
// The game's leaderboards: the battle points of all players and of the three
// regions, and the same four of a beta branch ("_DEBUG"). The lobby broker
// (the game's own and qel-lobby) finds and makes these only, and takes their
// scores only as ranked match results both players reported alike.
#include <vector>

#include "gameservice/gameservice.h"

inline constexpr const char* const kxNetRankingBoards[4] = {"RANKING_BOARD_BP_ALL", "RANKING_BOARD_BP_EU",
                                                            "RANKING_BOARD_BP_JP", "RANKING_BOARD_BP_ASIA"};
inline constexpr const char* const kxNetBetaRankingBoards[4] = {
    "RANKING_BOARD_BP_ALL_DEBUG", "RANKING_BOARD_BP_EU_DEBUG", "RANKING_BOARD_BP_JP_DEBUG",
    "RANKING_BOARD_BP_ASIA_DEBUG"};

// Each takes battle points, 0 to the most a player holds (kNetMaxPoints).
inline constexpr int32_t kxNetBoardHighestScore = 9999999;
inline std::vector<platform::gameservice::BoardName> kxNetGameBoards() {
  std::vector<platform::gameservice::BoardName> boards;
  for (const char* name : kxNetRankingBoards) boards.push_back({name, true, 0, kxNetBoardHighestScore});
  for (const char* name : kxNetBetaRankingBoards) boards.push_back({name, true, 0, kxNetBoardHighestScore});
  return boards;
}
