#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/player/kxgameobjattachset.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "../stand/standfixture.h"
#include "memberfixture.h"

namespace {

using testsupport::MemberFixture;
using testsupport::RunOwnerFrameSteps;
using testsupport::TestMember;

// The member out beside its owner, at rest.
void BringOut(MemberFixture& f) {
  f.Owner().standOut = 1;
  f.Member().ChangeStandState("Nut");
  ASSERT_EQ(f.State(), "Nut");
}

// Ends the member's animation on logic frames until it leaves `state` or
// `limit` animations were played; answers the animations played.
std::vector<int32_t> PlayOut(MemberFixture& f, const char* state, size_t limit = 8) {
  TestMember& m = f.Member();
  while (f.State() == state && m.played.size() < limit) f.EndAnimationAndStep();
  return m.played;
}

TEST(MemberCharacter, FlinchingWithTheOwnerPlaysItsFlinchesThenRestsOrWalksBack) {
  struct Case {
    const char* name;
    int32_t hitsDuringFirst;  // SetExtraHitCount calls while 463 plays
    bool blown;
    std::vector<int32_t> flinches;
    const char* next;
  };
  const Case cases[] = {
      {"no further owner hit", 0, false, {463, 469, 41}, "Nut"},
      {"one further hit", 1, false, {463, 466, 469, 41}, "Nut"},
      {"further hits do not add up", 3, false, {463, 466, 469, 41}, "Nut"},
      // The walk back starts with the dash animation (its Stand-on form:
      // the owner has the member out).
      {"the owner blown away", 0, true, {463, 466, 469, 96}, "MoveToOwner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    BringOut(f);
    f.StepToLogicFrame();
    m.played.clear();
    m.ChangeStandState("DmgOwner");
    ASSERT_EQ(m.played, std::vector<int32_t>({463}));
    if (c.blown) {
      EXPECT_EQ(m.SetReturnAfterDamage(), 1);
    }
    for (int32_t i = 0; i < c.hitsDuringFirst; ++i) m.SetExtraHitCount();
    f.StepToLogicFrame();
    EXPECT_EQ(m.played, std::vector<int32_t>({463})) << "no change before the flinch ends";
    EXPECT_EQ(PlayOut(f, "DmgOwner"), c.flinches);
    EXPECT_EQ(f.State(), c.next);
    EXPECT_EQ(m.returnAfterDamage, 0) << "cleared on leaving";
  }
}

TEST(MemberCharacter, GoBackEventIsIgnoredDuringItsOwnHit) {
  MemberFixture f;
  TestMember& m = f.Member();
  BringOut(f);
  kxMotionEventRecord e{};
  e.a0 = 10;
  m.ChangeStandState("Dmg");
  m.OnME_STAND_GOBACK(&e, nullptr);
  EXPECT_TRUE(m.GetRequestedStandState().empty());
  EXPECT_NE(m.returnTotal, 20) << "no return started";
  // A "Dmg" request pending counts the same.
  m.ChangeStandState("Nut");
  m.RequestStandState("Dmg");
  m.OnME_STAND_GOBACK(&e, nullptr);
  EXPECT_EQ(std::string(m.GetRequestedStandState().c_str()), "Dmg");
  // At rest the event starts the return.
  f.StepToLogicFrame();
  m.ChangeStandState("Nut");
  m.OnME_STAND_GOBACK(&e, nullptr);
  EXPECT_EQ(std::string(m.GetRequestedStandState().c_str()), "GoBack");
  EXPECT_EQ(m.returnTotal, 20);
}

TEST(MemberCharacter, ABodyHitInASpecialMoveLeadsToItsOwnDamageAndTheWalkBack) {
  struct Case {
    const char* name;
    int32_t airDamage;
    std::vector<int32_t> played;
  };
  const Case cases[] = {
      // Then the walk back's dash animation.
      {"standing", 0, {196, 96}},
      {"in the air", 1, {206, 252, 109, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    BringOut(f);
    m.ChangeStandState("SpecialMove");
    m.airDamage = c.airDamage;
    m.played.clear();
    const size_t soundsBefore = f.Frame().sound.played.size();
    kxCollisionContact contact;
    contact.point = zokxVector3(5.0f, 6.0f, 70.0f);
    // An unknown attacker counts as a hit.
    m.OnDamageTouch(&contact);
    std::vector<int32_t> sounds(f.Frame().sound.played.begin() + soundsBefore, f.Frame().sound.played.end());
    EXPECT_EQ(sounds, std::vector<int32_t>({0x1010}));
    EXPECT_TRUE(m.GetEffects()->IsPlaying("HIT"));
    EXPECT_EQ(std::string(m.GetRequestedStandState().c_str()), "Dmg");
    f.StepToLogicFrame();
    ASSERT_EQ(f.State(), "Dmg");
    // The air damage turns into the air recovery after five frames in the
    // state, on its own; every other animation waits for its end.
    for (int32_t i = 0; i < 8 && f.State() == "Dmg"; ++i) f.StepToLogicFrame();
    std::vector<int32_t> played = PlayOut(f, "Dmg");
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(f.State(), "MoveToOwner");
    EXPECT_EQ(m.airDamage, 0) << "cleared on leaving";
    // A second hit outside the special move does nothing.
    const size_t soundsNow = f.Frame().sound.played.size();
    m.OnHitInSpecialMove(contact.point);
    EXPECT_EQ(f.Frame().sound.played.size(), soundsNow);
    EXPECT_TRUE(m.GetRequestedStandState().empty());
  }
}

TEST(MemberCharacter, OutsideASpecialMoveEachLogicFrameSwitchesItsShapesOff) {
  MemberFixture f;
  TestMember& m = f.Member();
  BringOut(f);
  f.StepToLogicFrame();
  m.EnableBodyShape("");
  m.GetAttackShapes().Enable(0);
  m.bodyHitOn = 1;
  m.Ctrl();
  EXPECT_EQ(m.bodyHitOn, 0);
  EXPECT_FALSE(m.GetBodyShapes().IsEnabled(0));
  EXPECT_FALSE(m.GetAttackShapes().IsEnabled(0));
  m.ChangeStandState("SpecialMove");
  f.Step();
  f.StepToLogicFrame();
  m.Ctrl();
  EXPECT_EQ(m.bodyHitOn, 1) << "a special move opens the body";
}

TEST(MemberCharacter, ProjectionCommandsAndACancelledTimeStopOfItsSide) {
  MemberFixture f;
  TestMember& m = f.Member();
  kxMotionEventRecord e{};
  std::strncpy(e.text, "PROJECTION_IGNORE", sizeof e.text - 1);
  m.ExecMotionCommand(&e, nullptr);
  EXPECT_EQ(m.IsBodyHitFree(), 1);
  std::strncpy(e.text, "PROJECTION_DEFAULT", sizeof e.text - 1);
  m.ExecMotionCommand(&e, nullptr);
  EXPECT_EQ(m.IsBodyHitFree(), 0);
  // The owner faces side 0 with its model mirrored; the member does not.
  f.Owner().SetFacingSide(0);
  f.Owner().SetMirrorMode(1);
  m.SetMirrorMode(0);
  kxEventRecord cancel{};
  cancel.nameHash = kxEventNameHash("CancelTimeStopped");
  cancel.argCount = 1;
  cancel.args[0].value = 1;  // the other side
  m.OnEvent(&cancel);
  EXPECT_EQ(m.GetFacing(), 1);
  EXPECT_EQ(m.GetModelFlip(), 0);
  cancel.args[0].value = 0;  // its own side
  m.OnEvent(&cancel);
  EXPECT_EQ(m.GetFacing(), 0);
  EXPECT_EQ(m.GetModelFlip(), 1);
}

TEST(MemberDamage, SideMasksReportToTheMemberItself) {
  struct Case {
    int32_t side;
    std::vector<int32_t> groups, tested, untested;
  };
  const Case cases[] = {
      {0, {4}, {10, 65}, {9, 64}},
      {1, {5, 20}, {9, 64}, {10, 65}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    MemberFixture f(c.side);
    TestMember& m = f.Member();
    const Component* body = m.GetBodyShapes().Get(0);
    ASSERT_NE(body, nullptr);
    for (int32_t g : c.groups) EXPECT_TRUE(body->GetGroup().Has(g)) << g;
    for (int32_t b : c.tested) EXPECT_TRUE(body->GetMask().Has(b)) << b;
    for (int32_t b : c.untested) EXPECT_FALSE(body->GetMask().Has(b)) << b;
    EXPECT_EQ(body->GetOwnerId(), static_cast<int32_t>(m.GetObjectId())) << "its own body";
    EXPECT_EQ(m.GetBodyShapes().GetCount(), 5);
  }
}

TEST(MemberDamage, PrioritiesOfAFightersAndASupportCharactersMember) {
  struct Case {
    const char* name;
    bool support;
    int32_t body, capsule, guardPoint;
    bool attackBit70;
  };
  const Case cases[] = {
      {"a fighter's member", false, 7, 8, 5, true},
      {"a support character", true, 3, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f(0, c.support);
    TestMember& m = f.Member();
    EXPECT_EQ(m.GetBodyShapes().Get(0)->priority, c.body);
    EXPECT_EQ(m.GetBodyCapsule().Get(0)->priority, c.capsule);
    EXPECT_EQ(m.GetGuardPointShapes().Get(0)->priority, c.guardPoint);
    EXPECT_EQ(m.GetAttackShapes().Get(0)->GetMask().Has(70), c.attackBit70);
  }
}

TEST(MemberDamage, DamageKindFromDeathFlinchAndLife) {
  struct Case {
    const char* name;
    int32_t dead;
    float life;
    int32_t anmId;
    int32_t kind;
  };
  const Case cases[] = {
      {"dead", 1, 800.0f, 463, 6},
      {"a flinch of the owner's hit", 0, 100.0f, 466, 5},
      {"life 350", 0, 350.0f, 196, 2},
      {"life 349", 0, 349.0f, 196, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    f.Owner().SetMaxLife(1000.0f);
    f.Owner().SetLife(c.life, 1);
    f.Member().koFlag = c.dead;
    EXPECT_EQ(f.Member().ChooseDamageKind(c.anmId), c.kind);
  }
}

// The member's state after a frame: place, facing, mirror, stand state,
// action and animation, return and the chooser's choice.
uint32_t Digest(TestMember& m, kxPlayer& o) {
  uint32_t h = 2166136261u;
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
  };
  auto vec = [&](const zokxVector3& v) { mix(&v, sizeof v); };
  vec(m.GetPositionRef());
  vec(m.GetFacingShown());
  vec(m.GetMoveDirection());
  vec(o.GetPositionRef());
  const std::string state = m.GetStandState().c_str();
  mix(state.data(), state.size());
  const int32_t words[] = {m.anmId,           m.GetActionManager().GetCurrentId(),
                           m.GetModelFlip(),  m.GetFacing(),
                           m.returnRemaining, m.bodyHitOn,
                           m.extraHitCount,   m.GetFollowChooser()->GetChosenAction()};
  mix(words, sizeof words);
  return h;
}

// One scripted run through the owner's frame steps: the member comes out,
// flinches with its owner, is hit in a special move, walks back and
// follows its owner.
std::vector<uint32_t> RunScript(int32_t seed) {
  MemberFixture f;
  kxCharacterBase::SeedAllCharacters(seed);
  TestMember& m = f.Member();
  testsupport::TestMemberOwner& o = f.Owner();
  std::vector<uint32_t> digests;
  for (int32_t frame = 0; frame < 160; ++frame) {
    if (frame == 4) o.StandOnAtOnce(0);
    if (frame == 20) m.ChangeStandState("DmgOwner");
    if (frame == 24) m.SetExtraHitCount();
    if (frame % 9 == 0) m.anmEnded = true;
    if (frame == 60) m.ChangeStandState("SpecialMove");
    if (frame == 66) m.OnHitInSpecialMove(zokxVector3(1.0f, 2.0f, 3.0f));
    if (frame == 110) o.SetPosition(zokxVector3(-120.0f, 30.0f, 0.0f));
    f.Frame().Step();
    RunOwnerFrameSteps(o);
    digests.push_back(Digest(m, o));
  }
  return digests;
}

TEST(MemberCharacter, AScriptedMemberReplaysBitForBit) {
  const std::vector<uint32_t> first = RunScript(1234);
  const std::vector<uint32_t> second = RunScript(1234);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  EXPECT_NE(first.front(), first.back()) << "the member moved";
}

}  // namespace
