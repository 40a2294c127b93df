#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "cmn/kxgame.h"
#include "memberfixture.h"

namespace {

using testsupport::MemberFixture;
using testsupport::TestMember;

void ExpectNear(const zokxVector3& a, const zokxVector3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(MemberFollow, FollowPositionsWithEqualAndDifferingMirrorModes) {
  struct Case {
    const char* name;
    int32_t memberMirror;
    zokxVector3 follow;
  };
  // The owner at the origin faces +x along the duel axis; the offset out
  // is (60, 50, 10), sideways is +y.
  const Case cases[] = {
      {"mirrored alike", 0, {60.0f, 50.0f, 10.0f}},
      {"mirrored apart", 1, {-60.0f, 50.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    f.Owner().standOut = 1;
    f.Owner().SetPosition(zokxVector3(0.0f, 0.0f, 35.0f));
    m.SetMirrorMode(c.memberMirror);
    ASSERT_EQ(m.GetModelFlip(), c.memberMirror);
    zokxVector3 p;
    m.GetFollowPosition(&p);
    ExpectNear(p, c.follow, 1e-4f, "follow position, height from 0");
    // For a facing side the axis decides, whatever the mirror modes.
    m.GetFollowPositionForSide(&p, 1);
    ExpectNear(p, zokxVector3(60.0f, 50.0f, 10.0f), 1e-4f, "side 1");
    m.GetFollowPositionForSide(&p, 0);
    ExpectNear(p, zokxVector3(-60.0f, 50.0f, 10.0f), 1e-4f, "side 0");
  }
}

TEST(MemberFollow, AFiveTickReturnLastsTenFramesAndEasesFromItsStart) {
  MemberFixture f;
  TestMember& m = f.Member();
  f.Owner().standOut = 1;
  zokxVector3 spot;
  m.GetFollowPositionForSide(&spot, 1);
  m.SetReturnFrames(5);
  EXPECT_EQ(m.returnTotal, 10);
  EXPECT_EQ(m.returnRemaining, 10);
  m.returnStart = zokxVector3(200.0f, -40.0f, 0.0f);
  m.PlaceAtOwner(1, 1);
  ExpectNear(m.GetPositionRef(), m.returnStart, 1e-3f, "at the start with the whole return left");
  m.returnRemaining = 0;
  m.PlaceAtOwner(1, 1);
  ExpectNear(m.GetPositionRef(), spot, 0.0f, "on the spot with nothing left");
  // Without force the member stays while it does not follow.
  m.follow = 0;
  m.SetPosition(zokxVector3(1.0f, 2.0f, 3.0f));
  m.PlaceAtOwner(0, 1);
  ExpectNear(m.GetPositionRef(), zokxVector3(1.0f, 2.0f, 3.0f), 0.0f, "not following");
}

TEST(MemberFollow, TheChooserCopiesTheOwnerOrWalksBackToItsSpot) {
  struct Case {
    const char* name;
    int32_t ownerAction;   // 0: the owner at rest
    int32_t memberAction;  // 0: the member at rest
    float ahead;           // the spot this far ahead of the member
    int32_t chosen;
  };
  const Case cases[] = {
      {"the owner starts an axis run nearby", 7, 0, 30.0f, 7},
      {"150 ahead", 0, 0, 150.0f, 5},
      {"150 behind", 0, 0, -150.0f, 6},
      {"15 ahead is close enough", 0, 0, 15.0f, 0},
      {"15 behind runs", 0, 0, -15.0f, 3},
      {"no run during a front step", 0, 5, -15.0f, 0},
      {"no run during a back step", 0, 6, -15.0f, 0},
      {"the owner's taunt", 144, 0, 150.0f, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    f.Owner().standOut = 1;
    m.Appear();
    m.SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
    if (c.ownerAction != 0) {
      ASSERT_TRUE(MemberFixture::Act(f.Owner(), c.ownerAction));
    }
    if (c.memberAction != 0) {
      ASSERT_TRUE(MemberFixture::Act(m, c.memberAction));
    }
    zokxVector3 spot;
    m.GetFollowPosition(&spot);
    m.SetPosition(zokxVector3(spot.x - c.ahead, spot.y, spot.z));
    EXPECT_EQ(m.GetFollowChooser()->Update(), c.chosen);
    EXPECT_EQ(m.GetFollowChooser()->GetChosenAction(), c.chosen);
  }
}

TEST(MemberFollow, ASupportMemberNeverChooses) {
  MemberFixture f(0, true);
  TestMember& m = f.Member();
  m.Appear();
  m.SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
  zokxVector3 spot;
  m.GetFollowPosition(&spot);
  m.SetPosition(zokxVector3(spot.x - 150.0f, spot.y, spot.z));
  EXPECT_EQ(m.GetFollowChooser()->Update(), 0);
}

TEST(MemberFollow, TheWalkBackMovesTwiceTheWalkSpeedPerTickAndLandsExactly) {
  MemberFixture f;
  TestMember& m = f.Member();
  f.Owner().standOut = 1;
  m.ChangeStandState("MoveToOwner");
  zokxVector3 spot;
  m.GetFollowPositionForSide(&spot, 1);
  // Two walk-speed units per 30-per-second tick: one per frame at 60.
  const float step = m.GetScaledMoveSpeed(2.0f) * 0.5f;
  ASSERT_GT(step, 0.0f);
  m.SetPosition(zokxVector3(spot.x - 10.5f * step, spot.y, spot.z));
  m.played.clear();
  int32_t frames = 0;
  float previous = spot.x - m.GetPositionRef().x;
  while (f.State() == "MoveToOwner" && m.GetRequestedStandState().empty() && frames < 40) {
    f.Step();
    ++frames;
    const float left = spot.x - m.GetPositionRef().x;
    if (left != 0.0f) {
      EXPECT_NEAR(previous - left, step, 1e-3f) << "frame " << frames;
    }
    previous = left;
  }
  ExpectNear(m.GetPositionRef(), spot, 0.0f, "placed exactly");
  EXPECT_EQ(std::string(m.GetRequestedStandState().c_str()), "Nut");
  EXPECT_EQ(m.played.back(), 41);
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 12);
}

TEST(MemberFollow, TheMemberMirrorsLikeItsOwner) {
  struct Case {
    const char* name;
    bool support;
    int32_t ownerFacing;
    int32_t supportFacing;
    int32_t mirror;
  };
  const Case cases[] = {
      {"the owner faces side 0", false, 0, 0, 1},
      {"the owner faces side 1", false, 1, 0, 0},
      {"a support member keeps its own side 0", true, 1, 0, 1},
      {"a support member keeps its own side 1", true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f(0, c.support);
    TestMember& m = f.Member();
    f.Owner().SetAutoTurnEnabled(1);
    m.SetAutoTurnEnabled(1);
    m.SetMirrorMode(1 - c.mirror);
    f.Owner().SetFacingSide(c.ownerFacing);
    m.supportFacingSide = c.supportFacing;
    m.UpdateFacing(1);
    EXPECT_EQ(m.GetModelFlip(), c.mirror);
  }
}

}  // namespace
