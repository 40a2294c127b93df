#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxgameobjdraw.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "math/kxboundingvolume.h"
#include "standfixture.h"

namespace {

using testsupport::StandFixture;
using testsupport::TestStandOwner;

// Collision group bits of the fighters' attacks per side.
constexpr int32_t kAttackGroup[2] = {9, 10};

TEST(StandSteps, AStandReactsToTheOtherSidesAttacks) {
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    StandFixture f(side);
    kxCharacter_Stand& s = f.Stand();
    const Component* body = s.GetBodyShapes().Get(0);
    const Component* guard = s.GetGuardPointShapes().Get(0);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(body->GetMask().Has(kAttackGroup[1 - side])) << "the other side's attacks";
    EXPECT_FALSE(body->GetMask().Has(kAttackGroup[side])) << "not its own side's";
    EXPECT_TRUE(guard->GetMask().Has(kAttackGroup[1 - side]));
    EXPECT_TRUE(s.GetAttackShapes().Get(0)->GetGroup().Has(kAttackGroup[side]));
    EXPECT_EQ(s.GetBodyShapes().GetCount(), 5);
  }
}

TEST(StandSteps, PrioritiesOfAFightersAndASupportCharactersStand) {
  struct Case {
    const char* name;
    bool support;
    int32_t body, capsule, guardPoint, attack;
    bool extraAttackBit;
  };
  const Case cases[] = {
      {"a fighter's Stand", false, 7, 8, 5, 5, true},
      {"a support character's Stand", true, 2, 3, 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f(0, c.support);
    kxCharacter_Stand& s = f.Stand();
    EXPECT_EQ(s.GetBodyShapes().Get(0)->priority, c.body);
    EXPECT_EQ(s.GetBodyCapsule().Get(0)->priority, c.capsule);
    EXPECT_EQ(s.GetGuardPointShapes().Get(0)->priority, c.guardPoint);
    EXPECT_EQ(s.GetAttackShapes().Get(0)->priority, c.attack);
    EXPECT_EQ(s.GetAttackShapes().Get(0)->GetMask().Has(70), c.extraAttackBit);
  }
}

TEST(StandSteps, BodyAndGuardPointShapesReportTheOwner) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  const int32_t owner = static_cast<int32_t>(f.Owner().GetObjectId());
  const int32_t stand = static_cast<int32_t>(s.GetObjectId());
  ASSERT_NE(owner, stand);
  EXPECT_EQ(s.GetBodyShapes().Get(0)->GetOwnerId(), owner);
  EXPECT_EQ(s.GetGuardPointShapes().Get(0)->GetOwnerId(), owner);
  EXPECT_EQ(s.GetAttackShapes().Get(0)->GetOwnerId(), stand);
  EXPECT_EQ(s.GetBodyCapsule().Get(0)->GetOwnerId(), stand);
  EXPECT_EQ(s.GetGuardResponseShapes().Get(0)->GetOwnerId(), stand);
  EXPECT_EQ(f.Characters().Find(s.GetObjectId()), &s) << "the Stand is found by its id";
}

TEST(StandSteps, TheAuraHidesWithTheOwnersModel) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  f.StepToEvenFrame();
  f.Owner().StandOnAtOnce(0);
  s.CtrlAnmAndMove();
  EXPECT_TRUE(s.GetEffects()->IsGroupVisible("AURA"));
  f.Owner().GetModel()->Hide();
  s.CtrlAnmAndMove();
  EXPECT_FALSE(s.IsAuraVisible());
  EXPECT_FALSE(s.GetEffects()->IsGroupVisible("AURA")) << "whatever the Stand's own state";
  f.Owner().GetModel()->Show();
  s.CtrlAnmAndMove();
  EXPECT_TRUE(s.GetEffects()->IsGroupVisible("AURA"));
}

TEST(StandSteps, ASmallDropGroundsTheStandAndTellsItsAction) {
  struct Case {
    const char* name;
    float height;
    float verticalMove;
    bool lands;
  };
  // Without a stage the probe finds no ground: the height is that of the
  // probe's start, 50 above the Stand.
  const Case cases[] = {
      {"4 above", -46.0f, 0.0f, true},
      {"6 above", -44.0f, 0.0f, false},
      {"rising fast", -46.0f, 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxCharacter_Stand& s = f.Stand();
    auto* log = s.AddAction<testsupport::EventLogAction>(1, "log", 1);
    ASSERT_NE(log, nullptr);
    s.GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{1, 0, -1});
    s.SetPosition(zokxVector3(0.0f, 0.0f, c.height));
    s.SetGroundState(kxCharacterBase::kInAir);
    s.GetMovement().displacement = zokxVector3(0.0f, 0.0f, c.verticalMove);
    s.CtrlFall();
    EXPECT_EQ(s.GetGroundState() == kxCharacterBase::kStanding, c.lands);
    EXPECT_EQ(!log->kinds.empty() && log->kinds.back() == 9, c.lands);
  }
}

// The Stand's motion events reach the owner's action through the owner's
// partner hook, which by default passes them on and may hold them back; the
// owner's own events reach its action either way.
TEST(StandSteps, TheStandsEventsReachTheOwnersActionThroughItsPartnerHook) {
  struct Case {
    const char* name;
    bool silenced;
    bool heard;
  };
  for (const Case& c : {Case{"passed on by default", false, true}, Case{"held back by the owner", true, false}}) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    TestStandOwner& owner = f.Owner();
    auto* log = owner.AddAction<testsupport::EventLogAction>(1, "log", 1);
    ASSERT_NE(log, nullptr);
    owner.GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{1, 0, -1});
    owner.silencePartner = c.silenced;
    f.Stand().SendActionEvent(5, 0);
    EXPECT_EQ(owner.partnerEvents, 1);
    EXPECT_EQ(log->kinds == std::vector<int32_t>{5}, c.heard);
    log->kinds.clear();
    owner.SendActionEvent(6, 0);
    EXPECT_EQ(log->kinds, std::vector<int32_t>{6}) << "the owner's own event";
    EXPECT_EQ(owner.partnerEvents, 1);
  }
}

TEST(StandSteps, TheOwnersTurnMirrorsTheStandWithAFiveFrameGlide) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  kxGameObjDraw* model = kxNew<kxGameObjDraw>();
  s.SetModel(model);
  f.Owner().SetAutoTurnEnabled(1);
  f.Owner().SetFacingSide(0);
  s.SetGroundState(kxCharacterBase::kStanding);
  ASSERT_EQ(s.GetModelFlip(), 0);
  s.UpdateFacing(0);
  EXPECT_EQ(s.GetModelFlip(), 1) << "opposite to the owner's facing word";
  EXPECT_EQ(s.returnTotal, 10);
  s.SetReturnFrames(0);
  f.Owner().SetFacingSide(1);
  s.UpdateFacing(0);
  EXPECT_EQ(s.GetModelFlip(), 0);
  EXPECT_EQ(s.returnTotal, 10) << "five duel frames at 60";
  // Turning is the owner's to allow.
  f.Owner().SetAutoTurnEnabled(0);
  f.Owner().SetFacingSide(0);
  s.UpdateFacing(1);
  EXPECT_EQ(s.GetModelFlip(), 0);
}

TEST(StandSteps, TheCapsuleFollowsTheOwnerToOpponentLine) {
  struct Case {
    const char* name;
    zokxVector3 enemy;
    int32_t freeBody;
    float x, y;
  };
  // Owner at (100, 0), Stand at (130, 40).
  const Case cases[] = {
      {"onto the line to the opponent", {300, 0, 0}, 0, 130.0f, 0.0f},
      {"opponent on the owner's spot", {100, 0, 0}, 0, 100.0f, 0.0f},
      {"a free body keeps its offset", {300, 0, 0}, 1, 130.0f, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxCharacter_Stand& s = f.Stand();
    f.Owner().standOut = 1;
    f.Owner().freeBodyHit = c.freeBody;
    f.Owner().SetPosition(zokxVector3(100, 0, 0));
    f.Owner().SetGroundPosition(zokxVector3(100, 0, 0));
    f.Owner().enemy = &f.Frame().Fighter(1);
    f.Frame().Fighter(1).SetPosition(c.enemy);
    s.SetPosition(zokxVector3(130, 40, 20));
    s.bodyHitOn = 1;
    s.UpdateBodyCapsule();
    ASSERT_TRUE(s.IsBodyCapsuleOn());
    zokxVector3 bottom, top;
    s.GetBodyCapsuleEnds(&bottom, &top);
    EXPECT_FLOAT_EQ(bottom.x, c.x);
    EXPECT_FLOAT_EQ(bottom.y, c.y);
    EXPECT_GE(top.z - bottom.z, 30.0f);
  }
}

TEST(StandSteps, TheBodyCapsuleIsWantedOnlyWhileTheStandIsOutOrSeparate) {
  struct Case {
    const char* name;
    int32_t standOut, separate, block;
    bool on;
  };
  const Case cases[] = {
      {"in", 0, 0, 0, false},
      {"out", 1, 0, 0, true},
      {"in but separate", 0, 1, 0, true},
      {"out but blocked", 1, 0, 1, false},
      {"blocked and separate", 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxCharacter_Stand& s = f.Stand();
    f.Owner().standOut = c.standOut;
    f.Owner().bodyHitSeparate = c.separate;
    f.Owner().standBodyHitBlock = c.block;
    s.bodyHitOn = 1;
    s.UpdateBodyCapsule();
    EXPECT_EQ(s.IsBodyCapsuleOn(), c.on);
  }
}

}  // namespace
