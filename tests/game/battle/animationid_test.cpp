#include <gtest/gtest.h>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"

namespace {

class AnimationIds : public ::testing::Test {
 protected:
  void SetUp() override { kxGame::Get().owned.anmIdTable = &map; }
  void TearDown() override { kxGame::Get().owned.anmIdTable = nullptr; }
  kxConstParamTable map;
};

TEST_F(AnimationIds, NamesLookUpAfterTheLoadOnly) {
  struct Case {
    const char* name;
    int32_t id;
  };
  const Case cases[] = {
      {"PL_ANM_NONE", 0},
      {"PL_ANM_BAS_NUT", 41},
      {"PL_ANM_BAS_S_NUT", 51},
      {"PL_ANM_BAS_R_NUT", 61},
      {"PL_ANM_DMG_NUT_JL", 196},
      {"PL_ANM_SNAILS_NUT", 662},
      {"PL_ANM_GHA_DMG_EX_02", 671},
      {"pl_anm_bas_nut", 0},
      {"BAS_NUT", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetAnimationIdByName(c.name), 0) << "before the load: " << c.name;
  map.AddAnimationNames();
  EXPECT_EQ(map.GetCount(), 672u);
  for (const Case& c : cases) EXPECT_EQ(GetAnimationIdByName(c.name), c.id) << c.name;
  // Every id's name leads back to the id.
  for (int32_t id = 0; id < kxAnimationIdCount; ++id) ASSERT_EQ(GetAnimationIdByName(GetAnimationName(id)), id);
  EXPECT_STREQ(GetAnimationName(0), "PL_ANM_NONE");
  EXPECT_STREQ(GetAnimationName(671), "PL_ANM_GHA_DMG_EX_02");
  EXPECT_EQ(GetAnimationName(672), nullptr);
  EXPECT_EQ(GetAnimationName(-1), nullptr);
  map.AddAnimationNames();  // no duplicates
  EXPECT_EQ(map.GetCount(), 672u);
  map.Clear();
  EXPECT_EQ(GetAnimationIdByName("PL_ANM_BAS_NUT"), 0);
}

TEST(AnimationIdsWithoutMap, AnswerZeroAndNull) {
  EXPECT_EQ(GetAnimationIdByName("PL_ANM_BAS_NUT"), 0);
  EXPECT_EQ(GetAnimationName(41), nullptr);
}

TEST(MotionEventCommands, NamesAndEffectIds) {
  EXPECT_STREQ(kxGetMotionEventCommandName(0), "ME_ENEMY_CTRL_ON");
  EXPECT_STREQ(kxGetMotionEventCommandName(116), "ME_ENTRY_EFF_CTG");
  EXPECT_STREQ(kxGetMotionEventCommandName(282), "ME_DMG_EXPRESSION_DISP_OFF");
  EXPECT_EQ(kxGetMotionEventCommandName(283), nullptr);
  EXPECT_EQ(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY"), 54);
  EXPECT_EQ(kxFindMotionEventCommand("ME_NOTHING"), -1);
  struct Case {
    int32_t a0, effectId;
  };
  const Case cases[] = {{0, 5}, {1, 6}, {5, 72}, {23, 108}, {24, 5}, {27, 5}, {28, 165}, {56, 325}, {57, 5}, {-1, 5}};
  for (const Case& c : cases) EXPECT_EQ(kxGetMotionEventEffectId(c.a0), c.effectId) << c.a0;
}

}  // namespace
