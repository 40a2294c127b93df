#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "standfixture.h"

namespace {

using testsupport::StandEvent;
using testsupport::StandFixture;

void ExpectNear(const zokxVector3& a, const zokxVector3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(StandPlacement, AFiveFrameReturnAtSixtyEasesOntoTheSpot) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  f.Owner().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  f.Owner().SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
  zokxVector3 spot;
  s.GetFollowPosition(&spot);
  const zokxVector3 start(spot.x + 100.0f, spot.y - 40.0f, spot.z + 20.0f);
  s.SetPosition(start);
  s.SetReturnFrames(5);
  EXPECT_EQ(s.returnTotal, 10);
  EXPECT_EQ(s.returnRemaining, 10);
  auto expected = [&](float w) {
    return zokxVector3(spot.x * (1 - w) + start.x * w, spot.y * (1 - w) + start.y * w, spot.z * (1 - w) + start.z * w);
  };
  struct Snap {
    int32_t index;
    float w;
  };
  // t = 0.9 on the first snap, 0.5 on the fifth, 0 on the tenth.
  const Snap snaps[] = {{1, 0.705f}, {5, 0.100f}, {10, 0.0f}};
  int32_t done = 0;
  for (const Snap& snap : snaps) {
    while (done < snap.index) {
      s.StepReturnTimer();
      s.SnapToOwner(0);
      ++done;
    }
    SCOPED_TRACE(snap.index);
    ExpectNear(s.GetPositionRef(), expected(snap.w), 0.1f, "eased place");
  }
  EXPECT_EQ(s.GetPositionRef().x, spot.x) << "the tenth snap is exact";
  EXPECT_EQ(s.GetPositionRef().y, spot.y);
  EXPECT_EQ(s.returnRemaining, 0);
  EXPECT_NEAR(std::pow(0.9f, kxCharacter_Stand::kEaseExponent), 0.705f, 0.001f);
  EXPECT_NEAR(std::pow(0.5f, kxCharacter_Stand::kEaseExponent), 0.100f, 0.001f);
}

TEST(StandPlacement, OffsetSetJumpsMendsItsScaleAndIgnoresOtherModes) {
  struct Case {
    const char* name;
    const char* mode;
    int32_t frames;
    float scale;
    int32_t answer;
    zokxVector3 current;
    float currentScale;
    int32_t total;
  };
  const zokxVector3 out(60.0f, 50.0f, 10.0f);
  const Case cases[] = {
      {"n = 0 jumps", "STAND_MODE", 0, 2.0f, 1, {10, 20, 30}, 2.0f, -1},
      {"a negative scale becomes 1.1", "STAND_MODE", 0, -3.0f, 1, {10, 20, 30}, 1.1f, -1},
      {"n > 0 starts a transition", "STAND_MODE", 4, 2.0f, 1, out, 1.1f, 4},
      {"lower case is no mode", "stand_mode", 0, 2.0f, 0, out, 1.1f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxCharacter_Stand& s = f.Stand();
    const kxMotionEventRecord e = StandEvent(c.mode, {10, 20, 30, c.frames}, c.scale);
    EXPECT_EQ(s.OnME_STAND_OFFSET_SET(&e, nullptr), c.answer);
    ExpectNear(s.standOffset.current, c.current, 0.0f, "current");
    EXPECT_EQ(s.standOffset.currentScale, c.currentScale);
    EXPECT_EQ(s.standOffset.total, c.total);
  }
}

TEST(StandPlacement, OffsetTransitionsAndTheirReset) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  const kxMotionEventRecord set = StandEvent("NO_STAND_MODE", {0, 80, 10, 2}, 1.1f);
  ASSERT_EQ(s.OnME_STAND_OFFSET_SET(&set, nullptr), 1);
  // Two duel frames: within six display frames the record reaches its
  // target and stops.
  for (int32_t i = 0; i < 6; ++i) {
    f.Step();
    s.StepOffsetTransitions();
  }
  ExpectNear(s.noStandOffset.current, zokxVector3(0, 80, 10), 0.0f, "at the target");
  EXPECT_EQ(s.noStandOffset.remaining, -1);
  const kxMotionEventRecord reset = StandEvent("NO_STAND_MODE", {0});
  ASSERT_EQ(s.OnME_STAND_OFFSET_RESET(&reset, nullptr), 1);
  ExpectNear(s.noStandOffset.current, s.noStandOffsetDefault.current, 0.0f, "back to the default");
}

TEST(StandPlacement, DirectionsOfKindFourAndSixUseTheInOffsetAtScaleOne) {
  for (int32_t kind : {0, 4, 6}) {
    SCOPED_TRACE(kind);
    StandFixture f;
    kxCharacter_Stand& s = f.Stand();
    f.Owner().standOut = 1;
    f.Owner().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    f.Owner().SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
    if (kind != 0) kxBattleDirectionManager::BeginDirection(f.Owner().GetSide(), kind);
    zokxVector3 spot;
    s.GetFollowPosition(&spot);
    const kxStandOffset& used = kind == 0 ? s.standOffset : s.noStandOffset;
    EXPECT_EQ(spot.x, used.current.x) << "along the owner's facing";
    EXPECT_EQ(s.GetModelScale(), kind == 0 ? 1.1f : 1.0f);
    kxBattleDirectionManager::Reset();
  }
}

TEST(StandPlacement, WithoutFollowTheStandStaysUntilAForcedSnap) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  const kxMotionEventRecord e = StandEvent("", {});
  s.OnME_STAND_FOLLOW_OFF(&e, nullptr);
  s.SetPosition(zokxVector3(500.0f, 0.0f, 0.0f));
  s.SnapToOwner(0);
  EXPECT_EQ(s.GetPositionRef().x, 500.0f);
  s.OnME_STAND_RESET_POS(&e, nullptr);
  zokxVector3 spot;
  s.GetFollowPosition(&spot);
  EXPECT_EQ(s.GetPositionRef().x, spot.x);
}

}  // namespace
