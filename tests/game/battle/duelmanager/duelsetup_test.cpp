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
  EXPECT_EQ(duel.GetPlayer(0)->charaId, 7);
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

}  // namespace
