#include <gtest/gtest.h>

#include <vector>

#include "battle/player/kxplayer.h"
#include "characterdatabuilder.h"
#include "duelsetup.h"
#include "zokxrandom.h"

namespace {

using namespace testsupport;

TEST(DuelSetup, ADuelStartsFromItsCharacterDataAndReplaysFromItsSeed) {
  TgbinLoadSystem sys;
  CharacterDataBuilder chars(sys);
  CharacterSpec strong;
  strong.id = 7;
  strong.code = "7str";
  strong.row.maxLife = 1500;
  strong.row.modelCodes = {"7str00"};
  CharacterSpec plain;
  plain.id = 8;
  plain.code = "8pln";
  plain.row.modelCodes = {"8pln00"};
  ASSERT_TRUE(chars.Add(strong).Add(plain).Install());

  DuelSetup setup;
  std::vector<int> draws[2];
  for (std::vector<int>& d : draws) {
    setup.Start(42, {7, 0, 1, false}, {8, 8, 0, true});
    for (int i = 0; i < 4; ++i) d.push_back(zokxRandom());
  }
  EXPECT_EQ(draws[0], draws[1]);

  kxDuelManager& duel = setup.Duel();
  ASSERT_NE(duel.GetPlayer(0), nullptr);
  ASSERT_NE(duel.GetPlayer(1), nullptr);
  EXPECT_EQ(duel.GetPlayer(0)->GetCharaId(), 7);
  EXPECT_EQ(duel.GetSideSlot(0).GetMaxLife(), 1500.0f);
  EXPECT_EQ(duel.GetSideSlot(1).GetMaxLife(), 1000.0f);
  EXPECT_EQ(duel.GetSupport(0), nullptr);
  ASSERT_NE(duel.GetSupport(1), nullptr);
  EXPECT_EQ(duel.GetPlayer(0)->enemy, duel.GetPlayer(1));
  EXPECT_EQ(duel.GetDuelParam().GetHumanSide(), 0);
  kxDuelManager::Vec3 axis;
  ASSERT_EQ(duel.GetDuelAxis(&axis), 1);
  EXPECT_FLOAT_EQ(axis.x, 1.0f);
}

// The fighters' action state replays from the same seed and inputs: two runs
// of one script of requests and frames agree on the checksum after every
// step, and the script does change the state it checks.
TEST(DuelSetup, ActionStateReplaysBitForBit) {
  TgbinLoadSystem sys;
  CharacterDataBuilder chars(sys);
  CharacterSpec a;
  a.id = 7;
  a.code = "7str";
  a.row.modelCodes = {"7str00"};
  ASSERT_TRUE(chars.Add(a).Install());

  DuelSetup setup;
  struct Step {
    int32_t side;
    int32_t id;  // 0: a frame of both fighters; -1: life lost (kind); -2: speed rate (kind / 10)
    int32_t kind;
    int32_t countdown;
  };
  const Step script[] = {{0, 146, 0, 0}, {1, 146, 0, 0}, {0, 0, 0, 0},     {0, 1, 0, 3},   {1, 16, 0, 1},
                         {0, 0, 0, 0},   {1, -2, 5, 0},  {1, 1, 2, 0},     {0, 49, 14, 0}, {0, -1, 300, 0},
                         {0, 0, 0, 0},   {0, 3, 0, 0},   {1, -1, 2000, 0}, {0, 0, 0, 0},   {0, 0, 0, 0}};
  std::vector<uint32_t> runs[2];
  for (std::vector<uint32_t>& sums : runs) {
    setup.Start(7, {7, 0, 0, false}, {7, 0, 1, true});
    kxDuelManager& duel = setup.Duel();
    sums.push_back(setup.Checksum());
    for (const Step& s : script) {
      if (s.id == 0) {
        duel.GetTimerManager().allFrames++;
        for (int32_t side = 0; side < 2; ++side) {
          kxPlayerActionManager& m = duel.GetPlayer(side)->GetActionManager();
          m.CtrlCountdowns();
          m.Update();
        }
      } else if (s.id == -1) {
        duel.GetPlayer(s.side)->SubLife(static_cast<float>(s.kind));
      } else if (s.id == -2) {
        duel.GetPlayer(s.side)->SetSpeedRate(static_cast<float>(s.kind) / 10.0f);
      } else {
        kxPlayerActionManager& m = duel.GetPlayer(s.side)->GetActionManager();
        m.RequestAction(s.id, s.kind);
        if (s.countdown != 0) m.SetCountdown(s.countdown, 4);
      }
      sums.push_back(setup.Checksum());
    }
    EXPECT_EQ(duel.GetPlayer(1)->GetActionManager().GetCurrentId(), 1);
    EXPECT_EQ(duel.GetSideSlot(0).GetLife(), 700.0f);
    EXPECT_EQ(duel.GetSideSlot(1).GetLife(), 0.0f);
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << "after step " << i;
  // Requests, changes and countdowns all reach the checksum.
  int32_t moved = 0;
  for (size_t i = 1; i < runs[0].size(); ++i) moved += runs[0][i] != runs[0][i - 1] ? 1 : 0;
  EXPECT_GE(moved, 12);
}

}  // namespace
