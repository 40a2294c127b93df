// Putting a fighter beside its opponent, back on the stage centre, and the
// attribute cast the floor effects use: the blocked-spot fallbacks, the
// body-radius push, a zero direction, and contacts of other attributes.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/player/kxplayer.h"
#include "duelframe.h"
#include "hitduel.h"
#include "stagepolygonbuilder.h"

namespace {

using namespace testsupport;

class RadiusFighter : public kxPlayer {
 public:
  float GetBodyCapsuleRadius() const override { return radius; }
  float radius = 0.0f;
};

void ExpectAt(const zokxVector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-3f);
  EXPECT_NEAR(v.y, y, 1e-3f);
  EXPECT_NEAR(v.z, z, 1e-3f);
}

const zokxVector3 kAlongX(1.0f, 0.0f, 0.0f);

TEST(FighterSpot, ABlockedAngleFallsBackToPlusNinetyThenTwoSeventyThenOneEighty) {
  // Walls 70 units out in each direction; a 50-unit sphere from the target
  // toward a spot 100 units away meets the wall on its way.
  enum Wall { kPlusX = 1, kPlusY = 2, kMinusY = 4, kMinusX = 8 };
  struct Case {
    const char* what;
    int32_t walls;
    int32_t found;
    float x, y;
  } const cases[] = {
      {"free", 0, 1, 100.0f, 0.0f},
      {"ahead blocked: +90", kPlusX, 1, 0.0f, 100.0f},
      {"ahead and +90 blocked: +270", kPlusX | kPlusY, 1, 0.0f, -100.0f},
      {"three blocked: +180", kPlusX | kPlusY | kMinusY, 1, -100.0f, 0.0f},
      {"all blocked", kPlusX | kPlusY | kMinusY | kMinusX, 0, 7.0f, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StagePolygonBuilder stage;
    stage.Floor(0.0f, 500.0f);
    if (c.walls & kPlusX) stage.Wall({70.0f, 0.0f, -200.0f}, {-1.0f, 0.0f, 0.0f}, 20.0f, 400.0f);
    if (c.walls & kPlusY) stage.Wall({0.0f, 70.0f, -200.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, 400.0f);
    if (c.walls & kMinusY) stage.Wall({0.0f, -70.0f, -200.0f}, {0.0f, 1.0f, 0.0f}, 20.0f, 400.0f);
    if (c.walls & kMinusX) stage.Wall({-70.0f, 0.0f, -200.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, 400.0f);
    stage.Install();
    RadiusFighter self, target;
    target.SetStoredPosition(0.0f, 0.0f, 10.0f);
    zokxVector3 out(7.0f, 7.0f, 7.0f);
    // Only walls block: the floor under the path does not.
    EXPECT_EQ(self.FindSpotNearTarget(&target, 0.0f, 100.0f, 0.0f, 0, kxCharacterBase::kWallMask, &kAlongX, 0, &out),
              c.found);
    ExpectAt(out, c.x, c.y, c.found != 0 ? 10.0f : 7.0f);
  }
}

TEST(FighterSpot, ABiggerOpponentPushesTheSpotOutAndASmallerOneDoesNotPullItIn) {
  struct Case {
    float own, target;
    float x;
  } const cases[] = {{10.0f, 40.0f, 130.0f}, {40.0f, 10.0f, 100.0f}, {25.0f, 25.0f, 100.0f}};
  for (const Case& c : cases) {
    RadiusFighter self, target;
    self.radius = c.own;
    target.radius = c.target;
    zokxVector3 out;
    ASSERT_EQ(self.FindSpotNearTarget(&target, 0.0f, 100.0f, 20.0f, 0, 0, &kAlongX, 0, &out), 1);
    // The height goes along the target's vertical axis.
    ExpectAt(out, c.x, 0.0f, 20.0f);
  }
}

TEST(FighterSpot, AZeroDirectionFindsNoSpotAndLeavesThePointAlone) {
  RadiusFighter self, target;
  const zokxVector3 none(0.0f, 0.0f, 0.0f);
  zokxVector3 out(5.0f, 6.0f, 7.0f);
  EXPECT_EQ(self.FindSpotNearTarget(&target, 0.0f, 100.0f, 0.0f, 0, 0, &none, 0, &out), 0);
  ExpectAt(out, 5.0f, 6.0f, 7.0f);
  EXPECT_EQ(kxPlayer::RotateOffsetAround(zokxVector3(), zokxVector3(0, 0, 1), none, 90.0f, 10.0f, &out), 0);
  ExpectAt(out, 5.0f, 6.0f, 7.0f);
  EXPECT_EQ(self.FindSpotNearTarget(nullptr, 0.0f, 100.0f, 0.0f, 0, 0, &kAlongX, 0, &out), 0);
}

TEST(FighterSpot, ResetToStageCentreWithoutADuelAxisLeavesBothOnTheCentre) {
  // A duel whose side points were never placed has no axis.
  HitDuel duel;
  StagePolygonBuilder stage;
  stage.Floor(0.0f, 1000.0f).Start(0, {-300.0f, 40.0f, 0.0f}).Start(1, {100.0f, 80.0f, 0.0f}).Install();
  kxPlayer& a = duel.A();
  kxPlayer& b = duel.D();
  a.SetPosition(zokxVector3(250.0f, -30.0f, 0.0f));
  b.SetPosition(zokxVector3(-20.0f, 300.0f, 0.0f));
  a.ResetToStageCentre(0);
  ExpectAt(a.GetPositionRef(), -100.0f, 60.0f, 0.0f);
  ExpectAt(b.GetPositionRef(), -100.0f, 60.0f, 0.0f);
  ExpectAt(*b.GetPositionAddress(), -100.0f, 60.0f, 0.0f);
  EXPECT_TRUE(a.IsInputEnabled());
}

TEST(FighterSpot, ResetToStageCentreWithADuelAxisStepsTheFighterOneUnitAlongIt) {
  DuelFrame f;
  StagePolygonBuilder stage;
  stage.Floor(0.0f, 1000.0f).Start(0, {-300.0f, 40.0f, 0.0f}).Start(1, {100.0f, 80.0f, 0.0f}).Install();
  kxPlayer& a = f.Fighter(0);
  kxPlayer& b = f.Fighter(1);
  b.SetPosition(zokxVector3(400.0f, 60.0f, 0.0f));
  a.ResetToStageCentre(0);
  ExpectAt(b.GetPositionRef(), -100.0f, 60.0f, 0.0f);
  const zokxVector3& p = a.GetPositionRef();
  EXPECT_NEAR(std::hypot(p.x + 100.0f, p.y - 60.0f), 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST(FighterCast, ContactsWhoseAttributeSharesNoBitAreIgnored) {
  // A floor at height 20 under the point and a wall 100 beside it facing
  // it; the cast runs from 1000 along the direction back to 1000 against
  // it, so it meets each polygon's face.
  struct Case {
    const char* what;
    zokxVector3 direction;
    uint32_t mask;
    int32_t found;
    zokxVector3 at;
  } const cases[] = {
      {"the floor for a floor mask", {0.0f, 0.0f, 1.0f}, 0x20000000u, 1, {10.0f, 0.0f, 20.0f}},
      {"the wall for a wall mask", {-1.0f, 0.0f, 0.0f}, 0x00010000u, 1, {110.0f, 0.0f, 50.0f}},
      {"the wall for a floor mask", {-1.0f, 0.0f, 0.0f}, 0x20000000u, 0, {1.0f, 2.0f, 3.0f}},
      {"a mask no polygon has", {0.0f, 0.0f, 1.0f}, 0x40000000u, 0, {1.0f, 2.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StagePolygonBuilder stage;
    stage.Floor(20.0f, 60.0f, 10.0f, 0.0f).Wall({110.0f, 0.0f, -200.0f}, {-1.0f, 0.0f, 0.0f}, 60.0f, 400.0f).Install();
    RadiusFighter p;
    zokxVector3 out(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(p.CastForAttribute(zokxVector3(10.0f, 0.0f, 50.0f), c.direction, c.mask, 1000.0f, 1000.0f, &out),
              c.found);
    ExpectAt(out, c.at.x, c.at.y, c.at.z);
  }
}

}  // namespace
