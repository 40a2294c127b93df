#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxcharacter_member/kxplact_axismove_member.h"
#include "battle/player/kxcharacter_member/kxplact_just_guard_member.h"
#include "battle/player/kxcharacter_member/kxplact_nut_member.h"
#include "battle/player/kxcharacter_member/kxplact_provoke_member.h"
#include "battle/player/kxcharacter_member/kxplact_run_member.h"
#include "battle/player/kxcharacter_member/kxplact_stepdash_member.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "constparambuilder.h"
#include "kxkernelmemory.h"
#include "memberfixture.h"

namespace {

using testsupport::MemberFixture;
using testsupport::TestMember;

template <class A>
A* ActionOf(TestMember& m, int32_t id) {
  A* action = IsKindOf<A>(m.GetActionManager().GetAction(id));
  EXPECT_NE(action, nullptr) << "action " << id;
  return action;
}

std::string StateOf(const kxPlayerActionCommand& a) { return a.GetCurrentStateName().c_str(); }
std::string RequestOf(const kxPlayerActionCommand& a) { return a.stateManager.GetRequestedStateName().c_str(); }

// A fall-back request is pending on the member's action manager.
bool FallPending(kxPlayer& p) {
  const kxPlayerActionManager& m = p.GetActionManager();
  return m.IsPendingValid() != 0 && (m.GetPending().id == 1 || m.GetPending().id == 11);
}

TEST(MemberActions, TheActionTableHoldsTheNineMemberActions) {
  MemberFixture f;
  TestMember& m = f.Member();
  EXPECT_NE(ActionOf<kxPlAct_Nut_Member>(m, 1), nullptr);
  EXPECT_NE(ActionOf<kxPlAct_Nut_Member>(m, 2), nullptr);
  EXPECT_NE(ActionOf<kxPlAct_Run_Member>(m, 3), nullptr);
  EXPECT_NE(ActionOf<kxPlAct_FrontStepDash_Member>(m, 5), nullptr);
  EXPECT_NE(ActionOf<kxPlAct_BackStepDash_Member>(m, 6), nullptr);
  EXPECT_NE(ActionOf<kxPlAct_AxisMove_Member>(m, 7), nullptr);
  EXPECT_NE(ActionOf<kxPlAct_Provoke_Member>(m, 144), nullptr);
  EXPECT_NE(ActionOf<kxPlAct_Just_Guard_Member>(m, 136), nullptr);
  EXPECT_STREQ(m.GetActionManager().GetAction(112)->GetTypeInfo()->name, "kxPlAct_Style_MemberInOut");
}

TEST(MemberActions, TheTauntPlaysTheOwnersAppealSetAndLoopsAsLongAsTheOwner) {
  struct Case {
    const char* name;
    bool lacksSecondSet;
    std::vector<int32_t> played;
  };
  const Case cases[] = {
      {"the owner's second set", false, {549, 550, 551}},
      {"without the second set", true, {546, 547, 548}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    if (c.lacksSecondSet) m.missing.insert(549);
    f.Owner().anmId = 550;
    auto* taunt = ActionOf<kxPlAct_Provoke_Member>(m, 144);
    ASSERT_NE(taunt, nullptr);
    m.played.clear();
    taunt->Begin(1, nullptr);
    EXPECT_EQ(StateOf(*taunt), "st");
    m.anmEnded = true;
    taunt->Ctrl();
    taunt->Ctrl();
    ASSERT_EQ(StateOf(*taunt), "lp");
    if (c.lacksSecondSet) {
      // The first set's loop is not the owner's 550: the loop ends at once.
      EXPECT_EQ(RequestOf(*taunt), "ed");
    } else {
      for (int32_t i = 0; i < 3; ++i) {
        taunt->Ctrl();
        EXPECT_EQ(RequestOf(*taunt), "") << "the owner still loops";
      }
      f.Owner().anmId = 41;
      taunt->Ctrl();
      EXPECT_EQ(RequestOf(*taunt), "ed") << "on the first step after the owner's loop";
    }
    taunt->Ctrl();
    EXPECT_EQ(m.played, c.played);
    m.anmEnded = true;
    taunt->Ctrl();
    EXPECT_TRUE(FallPending(m));
  }
}

TEST(MemberActions, TheOwnersTurnTurnsTheStanceAtOnceAndSlidesItOver) {
  MemberFixture f;
  TestMember& m = f.Member();
  f.Owner().standOut = 1;
  m.ChangeStandState("Nut");
  f.Owner().SetAutoTurnEnabled(1);
  auto* stance = ActionOf<kxPlAct_Nut_Member>(m, 1);
  ASSERT_NE(stance, nullptr);
  stance->ChangeState("nut");
  // The owner faces side 1; the member's model is still mirrored.
  m.SetMirrorMode(1);
  m.played.clear();
  stance->Ctrl();
  EXPECT_EQ(StateOf(*stance), "turn") << "in the same update";
  EXPECT_EQ(m.played, std::vector<int32_t>({57}));
  // The slide: back by 0.65 of the speed along the move direction, then
  // that far toward the spot of the other facing side.
  m.SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  m.SetDirection(zokxVector3(-1.0f, 0.0f, 0.0f), true);
  m.SetSubDirection(zokxVector3(-1.0f, 0.0f, 0.0f));
  m.GetMovement().forwardSpeed = 10.0f;
  zokxVector3 spot;
  m.GetFollowPositionForSide(&spot, stance->turnFacingSide == 0 ? 1 : 0);
  const zokxVector3 start(6.5f, 0.0f, 0.0f);
  zokxVector3 toward(spot.x - start.x, spot.y - start.y, spot.z - start.z);
  const float k = 6.5f / toward.Length();
  stance->Ctrl();
  EXPECT_NEAR(m.GetPositionRef().x, start.x + toward.x * k, 1e-3f);
  EXPECT_NEAR(m.GetPositionRef().y, start.y + toward.y * k, 1e-3f);
  // The turn's end flips the member's facing side.
  const int32_t side = m.GetFacing();
  m.anmEnded = true;
  stance->Ctrl();
  stance->Ctrl();
  EXPECT_EQ(StateOf(*stance), "nut");
  EXPECT_NE(m.GetFacing(), side);
  // While the member is not at rest (here walking back) the stance does
  // not step.
  m.ChangeStandState("MoveToOwner");
  m.SetMirrorMode(1);
  stance->Ctrl();
  EXPECT_EQ(StateOf(*stance), "nut");
}

TEST(MemberActions, AJustGuardLastsAsLongAsTheOwnersGuard) {
  struct Case {
    const char* name;
    int32_t ownerGuard;
  };
  const Case cases[] = {{"just guard", 136}, {"stylish guard", 138}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    ASSERT_TRUE(MemberFixture::Act(f.Owner(), c.ownerGuard));
    kxPlayerActionManager& actions = m.GetActionManager();
    actions.SetClockStep(3000 / 60);
    ASSERT_TRUE(actions.RequestActionNow(136, 0));
    actions.Update();
    ASSERT_EQ(actions.GetCurrentId(), 136);
    for (int32_t i = 0; i < 5; ++i) {
      actions.Update();
      EXPECT_FALSE(FallPending(m)) << "step " << i;
    }
    ASSERT_TRUE(MemberFixture::Act(f.Owner(), 1));
    actions.Update();
    EXPECT_TRUE(FallPending(m)) << "the first step after the owner's guard";
  }
}

TEST(MemberActions, AJustGuardNeverStartsFromADamageAction) {
  MemberFixture f;
  TestMember& m = f.Member();
  kxPlayerActionManager& actions = m.GetActionManager();
  actions.RegisterAction(39, kxNew<kxPlAct_Damage>(&m, &actions, "Dmg", 9));
  auto* guard = ActionOf<kxPlAct_Just_Guard_Member>(m, 136);
  ASSERT_NE(guard, nullptr);
  EXPECT_FALSE(guard->CanStart(39));
  EXPECT_TRUE(guard->CanStart(1));
  EXPECT_TRUE(guard->CanStart(250)) << "nothing registered";
}

TEST(MemberActions, TheRunChangesItsWalkOnlyAfterThreeAgreeingSamples) {
  MemberFixture f;
  TestMember& m = f.Member();
  f.Owner().standOut = 1;
  auto* run = ActionOf<kxPlAct_Run_Member>(m, 3);
  ASSERT_NE(run, nullptr);
  m.SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
  zokxVector3 spot;
  m.GetFollowPosition(&spot);
  auto place = [&](bool ahead) { m.SetPosition(zokxVector3(spot.x + (ahead ? -100.0f : 100.0f), spot.y, 0.0f)); };
  // A back walk toward a spot behind.
  m.anmId = 73;
  place(false);
  run->Begin(1, nullptr);
  ASSERT_EQ(m.anmId, 73);
  const bool aheads[] = {true, false, true, true};
  for (bool ahead : aheads) {
    place(ahead);
    run->UpdateRun(0);
    EXPECT_EQ(m.anmId, 73) << "samples [1, 2, 1] keep the back walk";
  }
  place(true);
  run->UpdateRun(0);
  EXPECT_EQ(m.anmId, 76) << "a third 1 in a row switches to the front walk";
}

TEST(MemberActions, TheDashLoopEndsOnDistanceOrAfterItsLongestTime) {
  struct Case {
    const char* name;
    bool zeroLimit;
    int32_t loopSteps;  // control steps in the loop with the spot far away
  };
  const Case cases[] = {
      {"default 150", false, 150},
      {"keepDashMaxTimeCount 0", true, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    f.Owner().standOut = 1;
    if (c.zeroLimit) {
      testsupport::ConstParamBuilder b("constParam");
      b.Add("keepDashMaxTimeCount", "0");
      const std::string text = b.Text();
      m.GetConstParam().MergeText(text.data(), text.size());
      float limit = -1.0f;
      ASSERT_TRUE(m.GetConstParam().Find("keepDashMaxTimeCount", limit));
      ASSERT_EQ(limit, 0.0f);
    }
    auto* dash = ActionOf<kxPlAct_FrontStepDash_Member>(m, 5);
    ASSERT_NE(dash, nullptr);
    zokxVector3 spot;
    m.GetFollowPosition(&spot);
    m.SetPosition(zokxVector3(spot.x - 5000.0f, spot.y, 0.0f));
    dash->Begin(1, nullptr);
    EXPECT_EQ(StateOf(*dash), "Start");
    m.anmEnded = true;
    dash->Ctrl();
    ASSERT_EQ(StateOf(*dash), "Loop");
    int32_t steps = 0;
    while (StateOf(*dash) == "Loop" && steps < 400) {
      dash->Ctrl();
      ++steps;
    }
    EXPECT_EQ(steps, c.zeroLimit ? 400 : c.loopSteps + 1);
    if (c.zeroLimit) {
      // Close to the spot the dash ends.
      m.SetPosition(spot);
      dash->Ctrl();
    }
    EXPECT_EQ(StateOf(*dash), "End");
  }
}

TEST(MemberActions, TheSideStepFollowsTheOwnersSide) {
  struct Case {
    const char* name;
    int32_t ownerAnm;
    int32_t axisBack;
    std::vector<int32_t> played;
  };
  const Case cases[] = {
      {"the owner steps back", 91, 1, {91}},
      {"the owner steps forward", 90, 0, {90}},
      {"neither: the backward step", 41, 1, {91, 91}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    f.Owner().anmId = c.ownerAnm;
    auto* step = ActionOf<kxPlAct_AxisMove_Member>(m, 7);
    ASSERT_NE(step, nullptr);
    m.played.clear();
    step->Begin(1, nullptr);
    EXPECT_EQ(step->axisBack, c.axisBack);
    EXPECT_EQ(m.played, c.played);
  }
}

}  // namespace
