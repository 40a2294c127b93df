#include "battle/skill/actor/kxskillactorattach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "model/zokxtransformnode.h"
#include "skillfixture.h"

namespace {

using testsupport::RegisterSkillActions;
using testsupport::SkillActorActionXml;
using testsupport::SkillFixture;
using testsupport::SkillStandIn;
using testsupport::SkillValueXml;
using testsupport::XmlElement;

// A coordinate turned a quarter turn about Z, at (10, 20, 30) in the world.
void PlaceHand(SkillFixture& f, zokxTransformNode* node) {
  zokxMatrix44& w = node->world[node->worldIndex];
  zokxMatrix44::RotationZ(w, 1.5707964f);
  w.SetTranslation(10.0f, 20.0f, 30.0f);
  f.Fighter(0).coords["hand"] = node;
  // The model was last given the owner's transform.
  zokxMatrix44 model;
  f.Fighter(0).ComputeModelMatrix(&model);
  f.Fighter(0).SetModelMatrix(model);
}

TEST(SkillAttach, FollowsTheOwnersCoordinate) {
  struct Case {
    const char* name;
    const char* coord;
    bool positionOnly;
    zokxVector3 position;
    bool turned;  // takes the coordinate's axes
  } const cases[] = {
      {"offset along the coordinate's axes, its orientation", "hand", false, zokxVector3(8.0f, 21.0f, 33.0f), true},
      {"AttachPosOnly keeps the orientation", "hand", true, zokxVector3(8.0f, 21.0f, 33.0f), false},
      {"empty AttachCoordName leaves the object", "", false, zokxVector3(-5.0f, 0.0f, 0.0f), false},
      {"an unknown coordinate leaves the object", "foot", false, zokxVector3(-5.0f, 0.0f, 0.0f), false},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    zokxTransformNode hand;
    PlaceHand(f, &hand);
    std::vector<XmlElement> values = {SkillValueXml("Velocity", "0"), SkillValueXml("AttachOfsX", "1"),
                                      SkillValueXml("AttachOfsY", "2"), SkillValueXml("AttachOfsZ", "3")};
    if (c.coord[0] != '\0') values.push_back(SkillValueXml("AttachCoordName", c.coord));
    if (c.positionOnly) values.push_back(XmlElement("AttachPosOnly").Set("value", "true"));
    kxGameObjectSkill* s =
        f.Spawn(RegisterSkillActions(f, "ATT", {SkillActorActionXml(0, "SKILL_ACTION_TYPE_ATTACH", values)}), 0,
                zokxVector3(-5.0f, 0.0f, 0.0f));
    ASSERT_NE(dynamic_cast<kxSkillActorAttach*>(s->GetActor()), nullptr) << c.name;
    const zokxMatrix44 before = s->orientation;
    f.Step();
    EXPECT_NEAR(s->GetPositionRef().x, c.position.x, 1e-4f) << c.name;
    EXPECT_NEAR(s->GetPositionRef().y, c.position.y, 1e-4f) << c.name;
    EXPECT_NEAR(s->GetPositionRef().z, c.position.z, 1e-4f) << c.name;
    const zokxVector3 x = s->orientation.GetAxisX();
    if (c.turned) {
      EXPECT_NEAR(x.y, 1.0f, 1e-5f) << c.name;
    } else {
      EXPECT_NEAR(x.x, before.GetAxisX().x, 1e-6f) << c.name;
      EXPECT_NEAR(x.y, before.GetAxisX().y, 1e-6f) << c.name;
    }
  }
}

// At 60 frames a second the even frame shows the owner's in-between pose:
// the coordinate is carried by the owner's saved transform.
TEST(SkillAttach, EvenFramesUseTheOwnersSavedPose) {
  SkillFixture f(60);
  SkillStandIn& owner = f.Fighter(0);
  // The saved copy holds the model position.
  owner.SetGroundPosition(zokxVector3(-40.0f, 0.0f, 0.0f));
  owner.SaveFrameStartTransform();
  owner.SetGroundPosition(zokxVector3());
  zokxTransformNode hand;
  PlaceHand(f, &hand);
  const int32_t index = RegisterSkillActions(
      f, "ATT",
      {SkillActorActionXml(0, "SKILL_ACTION_TYPE_ATTACH",
                           {SkillValueXml("Velocity", "0"), SkillValueXml("AttachCoordName", "hand")})});
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
  struct Row {
    const char* name;
    float x;
  } const rows[] = {{"even frame: the saved pose, 40 behind", -30.0f}, {"odd frame: the current pose", 10.0f}};
  for (const Row& r : rows) {
    f.Step();
    EXPECT_NEAR(s->GetPositionRef().x, r.x, 1e-3f) << r.name;
    EXPECT_NEAR(s->GetPositionRef().y, 20.0f, 1e-3f) << r.name;
  }
}

TEST(SkillAttach, AdheresToTheOwnersNamedCoordinate) {
  SkillFixture f(30);
  zokxTransformNode hand;
  PlaceHand(f, &hand);
  const int32_t index = RegisterSkillActions(
      f, "ADH",
      {SkillActorActionXml(0, "SKILL_ACTION_TYPE_ADHERE_INDUCTIVE",
                           {SkillValueXml("InductiveType", "2"), SkillValueXml("TargetCoordName", "hand")})});
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
  ASSERT_NE(dynamic_cast<kxSkillActorAdhereInductive*>(s->GetActor()), nullptr);
  f.Step();
  EXPECT_NEAR(s->GetPositionRef().x, 10.0f, 1e-4f);
  EXPECT_NEAR(s->GetPositionRef().z, 30.0f, 1e-4f);
  EXPECT_NEAR(s->orientation.GetAxisX().y, 1.0f, 1e-5f);
  EXPECT_EQ(s->orientation.GetTranslation().x, 0.0f);
}

// A leader flying along +X with two actions and a follower replaying it.
struct FollowScene {
  explicit FollowScene(SkillFixture& f, bool leaderExists = true, int32_t leaderSide = 0) {
    const int32_t leaderSkill = RegisterSkillActions(
        f, "LEAD",
        {SkillActorActionXml(
             0, "SKILL_ACTION_TYPE_ARROW",
             {SkillValueXml("Velocity", "5"), SkillValueXml("Gravity", "0"), SkillValueXml("HomingType", "2")}),
         SkillActorActionXml(
             1, "SKILL_ACTION_TYPE_ARROW",
             {SkillValueXml("Velocity", "5"), SkillValueXml("Gravity", "0"), SkillValueXml("HomingType", "2")})});
    const int32_t followerSkill = RegisterSkillActions(
        f, "FOLLOW",
        {SkillActorActionXml(0, "SKILL_ACTION_TYPE_FOLLOW_OTHER", {SkillValueXml("Velocity", "5")}),
         SkillActorActionXml(1, "SKILL_ACTION_TYPE_FOLLOW_OTHER", {SkillValueXml("Velocity", "5")})});
    if (leaderExists) {
      leader = f.Spawn(leaderSkill, leaderSide, zokxVector3());
      f.Fighter(0).followTarget = leader->objectId;
    } else {
      f.Fighter(0).followTarget = 4242;
    }
    // Off the leader's path by a distance that is no whole number of steps.
    follower = f.Spawn(followerSkill, 0, zokxVector3(0.0f, 9.0f, 0.0f));
  }
  kxGameObjectSkill* leader = nullptr;
  kxGameObjectSkill* follower = nullptr;
};

TEST(SkillFollow, AGoneObjectIsNeitherFollowedNorRecorded) {
  SkillFixture f(30);
  FollowScene scene(f, false);
  ASSERT_NE(dynamic_cast<kxSkillActorFollowOther*>(scene.follower->GetActor()), nullptr);
  EXPECT_EQ(scene.follower->followTime, 0.0f);
  for (int32_t i = 0; i < 5; ++i) f.Step();
  EXPECT_TRUE(scene.follower->followQueue.empty());
  EXPECT_EQ(scene.follower->GetPositionRef().x, 0.0f);
  EXPECT_EQ(scene.follower->GetPositionRef().y, 9.0f);
  EXPECT_NEAR(scene.follower->followTime, 5.0f, 1e-5f);
}

TEST(SkillFollow, TheFollowTimeStartsBehindTheFirstRecord) {
  struct Case {
    const char* name;
    const char* velocity;
    float behind;  // the first record's time less the follow time
  } const cases[] = {
      // 9 away at 5 a duel step: 1.8 duel steps, 3.6 frames at 60.
      {"9 away at speed 5", "5", 3.6f},
      // Nothing can be covered without speed: no lead (and no division by 0).
      {"standing still", "0", 0.0f},
  };
  for (const Case& c : cases) {
    SkillFixture f(60);
    const int32_t leaderSkill = RegisterSkillActions(
        f, "LEAD", {SkillActorActionXml(0, "SKILL_ACTION_TYPE_NONE", {SkillValueXml("Velocity", "5")})});
    kxGameObjectSkill* leader = f.Spawn(leaderSkill, 0, zokxVector3());
    f.Fighter(0).followTarget = leader->objectId;
    const int32_t followerSkill = RegisterSkillActions(
        f, "FOLLOW",
        {SkillActorActionXml(0, "SKILL_ACTION_TYPE_FOLLOW_OTHER", {SkillValueXml("Velocity", c.velocity)})});
    kxGameObjectSkill* follower = f.Spawn(followerSkill, 0, zokxVector3(0.0f, 9.0f, 0.0f));
    ASSERT_EQ(follower->followQueue.size(), 1u) << c.name;
    EXPECT_TRUE(std::isfinite(follower->followTime)) << c.name;
    EXPECT_NEAR(follower->followQueue.front().time - follower->followTime, c.behind, 1e-4f) << c.name;
  }
}

TEST(SkillFollow, ReplaysTheLeadersPathAndActionChanges) {
  SkillFixture f(60);
  // The leader's owner runs at half speed: the follower's time catches up
  // with the records and passes them.
  f.Fighter(1).rate = 0.5f;
  FollowScene scene(f, true, 1);
  kxGameObjectSkill* leader = scene.leader;
  kxGameObjectSkill* follower = scene.follower;
  ASSERT_EQ(follower->followQueue.size(), 1u);
  int32_t changedAt = -1;
  for (int32_t frame = 0; frame < 80; ++frame) {
    if (frame == 20) leader->RequestAction(1);
    const int32_t duelFrame = f.GetDuelFrame();
    f.Step();
    if (changedAt < 0 && follower->GetCurrentActionId() == 1) changedAt = duelFrame;
  }
  ASSERT_GE(changedAt, 0) << "the follower never took the leader's second action";
  EXPECT_GT(changedAt, 21);
  EXPECT_EQ(changedAt % 2, 0) << "action changes are applied on even duel frames";
  // The follower ends up on the leader's path, behind it.
  EXPECT_NEAR(follower->GetPositionRef().y, 0.0f, 0.5f);
  EXPECT_LT(follower->GetPositionRef().x, leader->GetPositionRef().x);
  EXPECT_GT(follower->GetPositionRef().x, 0.0f);
}

TEST(SkillFollow, ALeaderStandingStillAddsNoRecords) {
  struct Case {
    const char* name;
    bool frozen;
  } const cases[] = {{"a moving leader is recorded every step", false}, {"a frozen leader adds none", true}};
  for (const Case& c : cases) {
    SkillFixture f(30);
    FollowScene scene(f);
    // Held still: its timer does not move.
    scene.leader->timeStopFrozen = c.frozen ? 1 : 0;
    size_t most = 0;
    for (int32_t i = 0; i < 10; ++i) {
      f.Step();
      most = std::max(most, scene.follower->followQueue.size());
    }
    if (c.frozen)
      EXPECT_LE(most, 1u) << c.name;
    else
      EXPECT_GE(most, 2u) << c.name;
  }
}

// One step of a follower whose followed object is gone, from recorded
// samples the test lays down.
TEST(SkillFollow, OneStepFromRecordedSamples) {
  struct Case {
    const char* name;
    float clock;  // before the step, which adds 1
    std::vector<kxSkillFollowRecord> samples;
    zokxVector3 position;
    float clockAfter;
    size_t left;  // samples left
  };
  const zokxVector3 start(0.0f, 9.0f, 0.0f);
  const Case cases[] = {
      {"a sample closer than one step is reached exactly",
       0.0f,
       {{0, 10.0f, zokxVector3(0.0f, 9.5f, 0.0f), {}}},
       zokxVector3(0.0f, 9.5f, 0.0f),
       1.0f,
       1},
      {"past the only sample: on it",
       1.0f,
       {{0, 1.0f, zokxVector3(4.0f, 0.0f, 0.0f), {}}},
       zokxVector3(4.0f, 0.0f, 0.0f),
       2.0f,
       0},
      {"between two samples",
       1.5f,
       {{0, 2.0f, zokxVector3(), {}}, {0, 3.0f, zokxVector3(10.0f, 0.0f, 0.0f), {}}},
       zokxVector3(5.0f, 0.0f, 0.0f),
       2.5f,
       1},
      {"a new phase: the clock is rebased by the old sample's age",
       1.5f,
       {{0, 2.0f, zokxVector3(), {}}, {1, 1.0f, zokxVector3(10.0f, 0.0f, 0.0f), {}}},
       zokxVector3(5.0f, 0.0f, 0.0f),
       0.5f,
       1},
      {"two samples of one age",
       0.5f,
       {{0, 1.0f, zokxVector3(), {}}, {0, 1.0f, zokxVector3(10.0f, 0.0f, 0.0f), {}}},
       zokxVector3(5.0f, 0.0f, 0.0f),
       1.5f,
       1},
      {"a fraction beyond 1 keeps the position",
       1.0f,
       {{0, 1.0f, zokxVector3(), {}}, {0, 1.2f, zokxVector3(10.0f, 0.0f, 0.0f), {}}},
       start,
       2.0f,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillFixture f(30);
    FollowScene scene(f, false);
    kxGameObjectSkill* follower = scene.follower;
    follower->followQueue.clear();
    for (const kxSkillFollowRecord& r : c.samples) follower->followQueue.push_back(r);
    follower->followTime = c.clock;
    follower->velocity = zokxVector3(0.0f, 5.0f, 0.0f);
    f.Step();
    const zokxVector3& at = follower->GetPositionRef();
    EXPECT_FLOAT_EQ(at.x, c.position.x);
    EXPECT_FLOAT_EQ(at.y, c.position.y);
    EXPECT_FLOAT_EQ(at.z, c.position.z);
    EXPECT_FLOAT_EQ(follower->followTime, c.clockAfter);
    EXPECT_EQ(follower->followQueue.size(), c.left);
  }
  // Standing on the sample it reached, the next step keeps it there with
  // finite values.
  SkillFixture f(30);
  FollowScene scene(f, false);
  kxGameObjectSkill* follower = scene.follower;
  follower->followQueue.clear();
  follower->followQueue.push_back({0, 10.0f, zokxVector3(0.0f, 9.5f, 0.0f), {}});
  follower->velocity = zokxVector3(0.0f, 5.0f, 0.0f);
  f.Step();
  f.Step();
  const zokxVector3& at = follower->GetPositionRef();
  EXPECT_EQ(at.y, 9.5f);
  for (float v : {at.x, at.y, at.z, follower->velocity.x, follower->velocity.y, follower->velocity.z})
    EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(follower->velocity.Length(), 0.0f);
}

TEST(SkillFollow, APhaseChangeOfAStillLeaderIsRecordedAtTheSameAge) {
  SkillFixture f(30);
  FollowScene scene(f);
  scene.leader->timeStopFrozen = 1;
  for (int32_t i = 0; i < 3; ++i) f.Step();
  const size_t before = scene.follower->followQueue.size();
  const kxSkillFollowRecord last = scene.follower->followQueue.back();
  f.Step();
  EXPECT_EQ(scene.follower->followQueue.size(), before) << "a still leader adds no sample";
  scene.leader->actionControl.currentId = 1;
  f.Step();
  ASSERT_FALSE(scene.follower->followQueue.empty());
  EXPECT_EQ(scene.follower->followQueue.back().actionId, 1);
  EXPECT_EQ(scene.follower->followQueue.back().time, last.time);
}

}  // namespace
