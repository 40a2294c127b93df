// The battle select's lookups that the select screens share: the round
// rules, the character marks and locks, and the player marker frames.
#include <gtest/gtest.h>

#include <memory>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxplayercolourframe.h"
#include "cmn/kxgame.h"
#include "battleselect/kxscenebattleselect.h"
#include "savedata/kxsaveoptions.h"

namespace {

TEST(BattleSelectLookups, RoundAndTimeOptions) {
  struct Row {
    int32_t option, rounds, seconds;
  } const rows[] = {{0, 1, 30}, {1, 3, 60}, {2, 5, 99}, {3, 3, -1}, {9, 3, 99}, {-1, 3, 99}};
  for (const Row& r : rows) {
    EXPECT_EQ(GetOptionRoundCount(r.option), r.rounds) << r.option;
    EXPECT_EQ(GetOptionTimeLimit(r.option), r.seconds) << r.option;
  }
}

TEST(BattleSelectLookups, MainModeCharactersAndLocksByMode) {
  for (int32_t id : {5, 13, 6, 18, 12, 28}) EXPECT_TRUE(kxSceneBattleSelect::IsMainModeChara(id)) << id;
  for (int32_t id : {0, 1, 14, 29, -1}) EXPECT_FALSE(kxSceneBattleSelect::IsMainModeChara(id)) << id;
  // Every character counts as unlocked while the main mode has no panels.
  auto duel = std::make_unique<kxDuelManager>();
  kxGame::Get().owned.duelManager = duel.get();
  for (int32_t mode : {1, 2, 3, 4, 13, 16}) {
    duel->GetDuelParam().SetMode(mode);
    EXPECT_FALSE(kxSceneBattleSelect::IsCharaLocked(5)) << mode;
  }
  kxGame::Get().owned.duelManager = nullptr;
}

TEST(BattleSelectLookups, PlayerColourFrames) {
  struct Row {
    const char* name;
    int32_t mode;
    bool cpu0, cpu1;
    int32_t number0, number1;
    int32_t frame0, frame1;
  } const rows[] = {
      {"two humans", 1, false, false, 0, 1, 0, 0},
      {"human against the computer", 1, false, true, 0, 1, 0, 1},
      {"two computers", 1, true, true, 0, 1, 2, 2},
      {"tournament, players on their own sides", 14, false, false, 0, 1, 0, 0},
      {"tournament, players swapped", 14, false, false, 1, 2, 3, 3},
      {"swapped numbers outside a tournament", 1, false, false, 1, 2, 0, 0},
  };
  auto duel = std::make_unique<kxDuelManager>();
  kxGame::Get().owned.duelManager = duel.get();
  for (const Row& r : rows) {
    kxDuelParam& param = duel->GetDuelParam();
    param.SetMode(r.mode);
    param.GetPlayerParam(0)->SetCpuFlag(r.cpu0 ? 1 : 0);
    param.GetPlayerParam(1)->SetCpuFlag(r.cpu1 ? 1 : 0);
    param.GetPlayerParam(0)->SetPlayerNumber(r.number0);
    param.GetPlayerParam(1)->SetPlayerNumber(r.number1);
    EXPECT_EQ(GetPlayerColourFrame(0), r.frame0) << r.name;
    EXPECT_EQ(GetPlayerColourFrame(1), r.frame1) << r.name;
  }
  kxGame::Get().owned.duelManager = nullptr;
  EXPECT_EQ(GetPlayerColourFrame(0), 0) << "no duel";
}

}  // namespace
