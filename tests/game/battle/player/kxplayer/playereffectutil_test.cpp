// The fighter's shared effect operations: which landing effect a landing
// starts, a screen blur that a second one does not disturb, and the attack
// list that keeps repeated ids.
#include <gtest/gtest.h>

#include <vector>

#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "duelframe.h"
#include "effectfixture.h"
#include "memory/zokxmemory.h"

namespace {

using namespace testsupport;

// How many effects of ids 45 and 49 (the light and the heavy landing) the
// engine made.
int32_t g_light = 0;
int32_t g_heavy = 0;
zokxEffect* MakeLight() {
  ++g_light;
  return ZOKX_NEW StillEffect();
}
zokxEffect* MakeHeavy() {
  ++g_heavy;
  return ZOKX_NEW StillEffect();
}

TEST(FighterEffects, TheLandingEffectFollowsTheLandingSpeed) {
  struct Case {
    const char* what;
    bool heavy;
    int32_t ground;
    float speed;
    int32_t light, heavyMade;
  } const cases[] = {
      {"landed at -43", false, kxCharacterBase::kLanded, -43.0f, 0, 1},
      {"landed at -42", false, kxCharacterBase::kLanded, -42.0f, 1, 0},
      {"standing at -60", false, kxCharacterBase::kStanding, -60.0f, 1, 0},
      {"heavy", true, kxCharacterBase::kStanding, 0.0f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelFrame f;
    std::vector<zokxEffectManager::Factory> table(StillEffectFactories(), StillEffectFactories() + kStillEffectIds);
    table[kxPlayer::GetCommonEffectId(3)] = &MakeLight;
    table[kxPlayer::GetCommonEffectId(4)] = &MakeHeavy;
    zokxEffectManager::GetInstance()->SetFactoryTable(table.data(), kStillEffectIds);
    g_light = g_heavy = 0;
    kxPlayer& p = f.Fighter(0);
    p.GetEffects()->Bind(&p, nullptr);
    p.SetGroundState(c.ground);
    p.GetMovement().verticalSpeed = c.speed;
    p.PlayLandingEffect(c.heavy);
    p.GetEffects()->Update();
    EXPECT_EQ(g_light, c.light);
    EXPECT_EQ(g_heavy, c.heavyMade);
    p.GetEffects()->StopAll(0);
    zokxEffectManager::GetInstance()->SetFactoryTable(StillEffectFactories(), kStillEffectIds);
  }
  EXPECT_EQ(kxPlayer::GetCommonEffectId(3), 45);
  EXPECT_EQ(kxPlayer::GetCommonEffectId(4), 49);
  EXPECT_EQ(kxPlayer::GetCommonEffectId(7), -1);
}

TEST(FighterEffects, ASecondScreenBlurWhileOneRunsChangesNothing) {
  DuelFrame f;
  kxPlayer& p = f.Fighter(0);
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.ResetBlur(0);
  p.StartScreenBlur(8, 100.0f, 50.0f, 5.0f, 0.5f);
  const kxBlurParams first = env.GetBlur(0);
  ASSERT_NE(first.enabled, 0);
  p.StartScreenBlur(30, 400.0f, 300.0f, 9.0f, 0.2f);
  const kxBlurParams& second = env.GetBlur(0);
  EXPECT_EQ(second.x, first.x);
  EXPECT_EQ(second.y, first.y);
  EXPECT_EQ(second.value1, first.value1);
  EXPECT_EQ(second.value2, first.value2);
  // The first blur's 8 frames end it; the second one never started.
  for (int32_t i = 0; i < 8; ++i) p.CtrlMove();
  EXPECT_EQ(env.GetBlur(0).enabled, 0);
  p.ClearScreenBlur();
}

class ListFighter : public kxPlayer {
 public:
  size_t CountInList(int32_t id) const {
    size_t n = 0;
    for (int32_t entry : m_attackList) n += entry == id ? 1 : 0;
    return n;
  }
};

TEST(FighterEffects, AnIdAddedTwiceStaysTwiceUntilTheListIsCleared) {
  ListFighter p;
  p.AddAttackListId(57);
  p.AddAttackListId(57);
  EXPECT_TRUE(p.IsInAttackList(57));
  EXPECT_FALSE(p.IsInAttackList(58));
  EXPECT_EQ(p.CountInList(57), 2u);
  p.ClearAttackList();
  EXPECT_FALSE(p.IsInAttackList(57));
}

}  // namespace
