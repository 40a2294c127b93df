// The fighter's shared effect operations: which landing effect a landing
// starts, effects put on the floor under a point, the point kept in front
// of the fighter, the wall effect and the guard effect that follows the
// spine, a screen blur that a second one does not disturb, and the attack
// list that keeps repeated ids.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "duelframe.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "stagepolygonbuilder.h"

namespace {

using namespace testsupport;

constexpr float kLeast = 30.0f;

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

TEST(FighterEffects, FloorEffectsNeedAFloorWithinReachThatTakesEffects) {
  struct Case {
    const char* what;
    float floorHeight;
    uint32_t attribute;
    bool played;
  } const cases[] = {
      {"a floor 40 below", -40.0f, StagePolygonBuilder::kFloor, true},
      {"a floor 60 below", -60.0f, StagePolygonBuilder::kFloor, false},
      {"a floor of the no-effect material", -10.0f, StagePolygonBuilder::kFloor | 0xE000E0u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelFrame f;
    StagePolygonBuilder stage;
    stage.Floor(c.floorHeight, 500.0f, 0.0f, 0.0f, c.attribute).Install();
    kxPlayer& p = f.Fighter(0);
    p.GetEffects()->Bind(&p, nullptr);
    const int32_t handle =
        p.PlayEffectOnFloorAt(kxPlayer::GetCommonEffectId(0), zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(1, 0, 0));
    EXPECT_EQ(handle != -1, c.played);
    p.GetEffects()->StopAll(0);
  }
}

TEST(FighterEffects, APointIsKeptAheadOfTheFighterAndBetweenItsLimits) {
  DuelHarness h;
  h.Start(3, false);
  kxPlayer& p = h.Fighter(0);
  h.Step();
  const zokxVector3 base = p.GetPositionRef();
  zokxVector3 forward = p.GetFacingShown();
  ASSERT_NEAR(forward.x * forward.x + forward.y * forward.y, 1.0f, 1e-4f);
  ASSERT_NEAR(forward.z, 0.0f, 1e-5f);
  // The neck's height and 20 over it, or the character's height.
  zokxVector3 neck;
  const float top = p.GetCoordPosition(&neck, "neck") ? neck.z + 20.0f : p.GetBodyHeight();
  ASSERT_GT(top, kLeast);
  // Points given as (distance ahead, height); a sideways offset of 5 stays.
  const zokxVector3 side(-forward.y, forward.x, 0.0f);
  auto at = [&](float ahead, float height) {
    return zokxVector3(base.x + forward.x * ahead + side.x * 5.0f, base.y + forward.y * ahead + side.y * 5.0f, height);
  };
  struct Case {
    const char* what;
    float ahead, height, expectedAhead, expectedHeight;
  } const cases[] = {
      {"ahead and in range stays", 50.0f, 40.0f, 50.0f, 40.0f},
      {"behind comes 20 ahead", -30.0f, 40.0f, 20.0f, 40.0f},
      {"too low rises to 30", 50.0f, 2.0f, 50.0f, kLeast},
      {"too high comes down", 50.0f, top + 100.0f, 50.0f, top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zokxVector3 out;
    p.KeepPointInFront(&out, at(c.ahead, c.height));
    const zokxVector3 expected = at(c.expectedAhead, c.expectedHeight);
    EXPECT_NEAR(out.x, expected.x, 1e-3f);
    EXPECT_NEAR(out.y, expected.y, 1e-3f);
    EXPECT_NEAR(out.z, expected.z, 1e-3f);
  }
}

// A fighter whose coordinates the test places.
class CoordFighter : public kxPlayer {
 public:
  bool GetCoordPosition(zokxVector3* out, const char* name) const override {
    const auto it = coords.find(name);
    if (it == coords.end()) return false;
    *out = it->second;
    return true;
  }
  zokxTransformNode* FindCoord(const char* name) const override {
    return std::string(name) == "trall" && hasTrall ? &trall : nullptr;
  }
  std::map<std::string, zokxVector3> coords;
  bool hasTrall = false;
  mutable zokxTransformNode trall;
};

// How many wall effects (id 50) the engine made.
int32_t g_wall = 0;
zokxEffect* MakeWall() {
  ++g_wall;
  return ZOKX_NEW StillEffect();
}

TEST(FighterEffects, AMoveAlongADustWallStartsOneWallEffectOnTheWall) {
  constexpr uint32_t kDustWall = 0x10000u | 0xE000E0u;
  struct Case {
    const char* what;
    zokxVector3 displacement;
    uint32_t attribute;
    bool pelvis;
    int32_t calls;  // wall contacts in a row
    int32_t made;
  } const cases[] = {
      {"a move along a dust wall", {1.0f, 0.0f, 0.0f}, kDustWall, true, 1, 1},
      {"a second contact while it plays", {1.0f, 0.0f, 0.0f}, kDustWall, true, 2, 1},
      {"a move of 0.1", {0.1f, 0.0f, 0.0f}, kDustWall, true, 1, 0},
      {"a wall of another material", {1.0f, 0.0f, 0.0f}, 0x10000u, true, 1, 0},
      {"the material with bit 8", {1.0f, 0.0f, 0.0f}, kDustWall | 8u, true, 1, 0},
      {"no pelvis", {1.0f, 0.0f, 0.0f}, kDustWall, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelFrame f;
    std::vector<zokxEffectManager::Factory> table(StillEffectFactories(), StillEffectFactories() + kStillEffectIds);
    table[50] = &MakeWall;
    zokxEffectManager::GetInstance()->SetFactoryTable(table.data(), kStillEffectIds);
    g_wall = 0;
    CoordFighter p;
    p.GetEffects()->Bind(&p, nullptr);
    if (c.pelvis) p.coords["pelvis"] = zokxVector3(30.0f, 5.0f, 90.0f);
    // A wall through x = 100 facing back toward the fighter.
    kxStageContact wall;
    wall.point = zokxVector3(100.0f, 0.0f, 0.0f);
    wall.normal = zokxVector3(-1.0f, 0.0f, 0.0f);
    wall.attribute = c.attribute;
    p.SetGroundContact(wall);
    for (int32_t i = 0; i < c.calls; ++i) {
      p.CheckWallEffect(c.displacement);
      p.GetEffects()->Update();
    }
    EXPECT_EQ(g_wall, c.made);
    if (c.made == 1) {
      // On the wall's plane at the pelvis's height, its x axis along the
      // wall and its y axis into it.
      const zokxMatrix44* m = zokxEffectManager::GetInstance()->GetEffectMatrix(p.GetEffects()->FindHandle("DISP"));
      ASSERT_NE(m, nullptr);
      EXPECT_FLOAT_EQ(m->m[0][3], 100.0f);
      EXPECT_FLOAT_EQ(m->m[1][3], 5.0f);
      EXPECT_FLOAT_EQ(m->m[2][3], 90.0f);
      EXPECT_FLOAT_EQ(m->m[1][0], -1.0f);
      EXPECT_FLOAT_EQ(m->m[0][1], 1.0f);
    }
    p.GetEffects()->StopAll(0);
    zokxEffectManager::GetInstance()->SetFactoryTable(StillEffectFactories(), kStillEffectIds);
  }
}

TEST(FighterEffects, TheGuardEffectStaysAheadOfTheSpineWithTheTrallsTurn) {
  DuelFrame f;
  zokxEffectManager::GetInstance()->SetFactoryTable(StillEffectFactories(), kStillEffectIds);
  CoordFighter p;
  p.GetEffects()->Bind(&p, nullptr);
  p.coords["spine1"] = zokxVector3(10.0f, 20.0f, 100.0f);
  p.hasTrall = true;
  zokxMatrix44::RotationZ(p.trall.world[0], 1.0f);
  p.trall.worldIndex = 0;
  p.GetEffects()->PlayAt(41, "GUARD", zokxVector3(0.0f, 0.0f, 0.0f), 0, -1);
  p.GetEffects()->Update();
  p.UpdateGuardEffect();
  const zokxMatrix44* m = zokxEffectManager::GetInstance()->GetEffectMatrix(p.GetEffects()->FindHandle("GUARD"));
  ASSERT_NE(m, nullptr);
  // Facing +x: 30 ahead of the spine.
  EXPECT_FLOAT_EQ(m->m[0][3], 40.0f);
  EXPECT_FLOAT_EQ(m->m[1][3], 20.0f);
  EXPECT_FLOAT_EQ(m->m[2][3], 100.0f);
  EXPECT_FLOAT_EQ(m->m[0][0], p.trall.world[0].m[0][0]);
  EXPECT_FLOAT_EQ(m->m[1][0], p.trall.world[0].m[1][0]);
  p.GetEffects()->StopAll(0);
}

}  // namespace
