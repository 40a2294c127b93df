// The skill-holding fighter of id 77 (Stand XOJ of id 78) as the battle
// makes it: through its factory slot from its generated files, facing the
// stand-in on the duel harness. Its class, Stand, moves and gauge cancel;
// the hold entered with its command and kept by the button; the clashes of
// the held object; the gauge cancel and a hit during the hold; the skill
// speed factor; the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_jaq_gaugecancel.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_hha.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_nmm1.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_spm3.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_spm_hittingvariableloop.h"
#include "battle/player/kxpart5_player/jaq/kxplayer_5_jaq.h"
#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/roster/rosterduel.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "cmn/xml/cmnxml.h"
#include "duelharness.h"
#include "jaqfighterbuilder.h"
#include "kxkernelmemory.h"
#include "padscript.h"
#include "skilldefinitionbuilder.h"

namespace jaqfighter {

using namespace testsupport;
using rosterduel::StartFacingDuel;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67, kSpm2 = 68, kSpm3 = 69, kHha1 = 114, kGaugeCancel = 141;
constexpr int32_t kLightButton = 5;

DuelFighterData JaqData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJaqFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.collision = true;
  return data;
}

// The hold's command (down, down-forward, forward and light) from frame 2,
// the light button then held until `release` (-1: to the end).
std::vector<kxPadFrame> HoldPads(uint32_t light, int32_t release, int32_t frames) {
  std::vector<PadRow> rows = {
      {2, kPadDown, {}}, {3, kPadDown | kPadRight, {}}, {4, kPadRight, {}}, {5, kPadRight | light, {}}, {8, light, {}}};
  if (release >= 0) rows.push_back({release, 0, {}});
  return MakePadFrames(rows, frames);
}

class JaqFighter : public ::testing::Test {
 protected:
  JaqFighter() : data_(JaqData()), h_(60, &data_) {}
  void Start(uint32_t seed) { StartFacingDuel(h_, kJaqFighterId, kStandIn, seed, false); }
  kxPlayer_5_JAQ& Jaq() { return static_cast<kxPlayer_5_JAQ&>(h_.Fighter(0)); }
  kxStand_5_XOJ& Xoj() { return *Jaq().GetXoj(); }
  uint32_t Light() { return Jaq().GetInput().GetButtonMask(kLightButton); }
  void Steps(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) h_.Step();
  }
  // Steps until the Stand holds an object (at most `limit` frames).
  bool StepUntilHeld(int32_t limit) {
    for (int32_t i = 0; i < limit && !Xoj().IsHolding(); ++i) h_.Step();
    return Xoj().IsHolding();
  }
  // The hold entered with its command, the button held until `release`.
  kxGameObjectSkill* EnterHold(int32_t release) {
    h_.Pads().SetFrames(0, HoldPads(Light(), release, 400));
    if (!StepUntilHeld(120)) return nullptr;
    return Xoj().GetHeldObject();
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(JaqFighter, TheSlotMakesTheFighterWithItsStandItsMovesAndItsGaugeCancel) {
  Start(11);
  kxPlayer_5_JAQ& jaq = Jaq();
  ASSERT_STREQ(jaq.GetTypeInfo()->name, "kxPlayer_5_JAQ");
  kxStand_5_XOJ* xoj = jaq.GetXoj();
  ASSERT_NE(xoj, nullptr);
  EXPECT_EQ(xoj->GetCharaId(), kJaqStandId);
  EXPECT_EQ(xoj->GetOwner(), &jaq);
  EXPECT_EQ(xoj->standOffset.current.x, 20.0f);
  EXPECT_EQ(xoj->standOffsetDefault.target.x, 20.0f);
  EXPECT_FLOAT_EQ(jaq.GetSkillSpeedFactor(), kJaqSkillSpeed) << "\"MULTIPLY_SKILL_SPEED\"";
  // Light, medium and the seventeenth special move stay open in stand rush.
  for (int32_t id : {49, 50, 83}) EXPECT_EQ(jaq.standRushBlockTable[id], 0) << id;
  EXPECT_EQ(jaq.standRushBlockTable[51], 1);
  EXPECT_NE(IsKindOf<kxPlAct_5_JAQ_GaugeCancel>(jaq.GetActionManager().GetAction(kGaugeCancel)), nullptr);
  // The Stand's four moves from its generated data, by their whole names.
  kxPlayerActionManager& moves = xoj->GetActionManager();
  EXPECT_NE(rosterduel::StandMoveOf<kxPlAct_5_XOJ_NMM1>(*xoj, kSpm1), nullptr);
  EXPECT_NE(rosterduel::StandMoveOf<kxPlAct_5_XOJ_SPM_HittingVariableLoop>(*xoj, kSpm2), nullptr);
  EXPECT_NE(rosterduel::StandMoveOf<kxPlAct_5_XOJ_SPM3>(*xoj, kSpm3), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_XOJ_HHA>(moves.GetAction(kHha1)), nullptr);
  struct Case {
    const char* kind;
    const char* type;
  } const cases[] = {{"5xoj_spm03", "kxPlAct_5_XOJ_SPM3"},
                     {"5xoj_spm0", nullptr},
                     {"5xoj_spm033", nullptr},
                     {"5xoj_hha", "kxPlAct_5_XOJ_HHA"},
                     {"5xoj_HHA", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kxPlAct_SpecialMove* made = xoj->CreateSpecialMove(c.kind, "x", 6);
    if (c.type == nullptr) {
      EXPECT_EQ(made, nullptr);
    } else {
      ASSERT_NE(made, nullptr);
      EXPECT_STREQ(made->GetTypeInfo()->name, c.type);
    }
    kxDelete(made);
  }
}

// Held, the object stays in the Stand's hand and outranks every skill; its
// hold time runs down one per logic frame while the button is down and ends
// into the ending after "SPA_03_HOLD_LIMIT" frames, which keeps it active
// for "SPA_03_ACTIVE" more; released early the hold stops counting and the
// move's end finishes the object.
TEST_F(JaqFighter, TheButtonKeepsTheHeldObjectForItsHoldTime) {
  struct Case {
    const char* what;
    int32_t release;  // pad frame (30 a second) the button goes up (-1: never)
  } const cases[] = {{"held through", -1}, {"released early", 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(21);
    kxStand_5_XOJ& xoj = Xoj();
    kxGameObjectSkill* held = EnterHold(c.release);
    ASSERT_NE(held, nullptr) << "the hold move caught its projectile";
    const int32_t id = held->objectId;
    EXPECT_EQ(held->GetSkillIdHash(), kxStand_5_XOJ::kHeldSkillKey);
    EXPECT_EQ(held->GetPriority(), kxStand_5_XOJ::kHeldLevel);
    EXPECT_EQ(xoj.holdState, kxStand_5_XOJ::kHolding);
    EXPECT_EQ(xoj.holdButton, kLightButton);
    EXPECT_FLOAT_EQ(xoj.holdTime, kJaqHoldLimit);
    // The opponent far off, out of the object's flight.
    kxPlayer& enemy = h_.Fighter(1);
    const zokxVector3& me = Jaq().GetPositionRef();
    const zokxVector3& them = enemy.GetPositionRef();
    enemy.SetPosition(zokxVector3(me.x + 8.0f * (them.x - me.x), me.y + 8.0f * (them.y - me.y), them.z));
    // While held it is put back in the Stand's hand every frame (never more
    // than a frame's flight away) and its hold time runs down by one per
    // logic frame.
    int32_t counted = 0;
    float last = xoj.holdTime;
    for (int32_t i = 0; i < 200 && xoj.holdState == kxStand_5_XOJ::kHolding; ++i) {
      h_.Step();
      if (held->requestedAnimation == 0) {
        const zokxVector3& stand = xoj.GetPositionRef();
        const zokxVector3& at = held->GetPositionRef();
        EXPECT_NEAR(at.x, stand.x + xoj.offset.x, kJaqHeldVelocity) << "in the Stand's hand, frame " << i;
        EXPECT_NEAR(at.y, stand.y + xoj.offset.y, kJaqHeldVelocity);
      }
      if (xoj.holdTime != last) {
        EXPECT_FLOAT_EQ(last - xoj.holdTime, 1.0f);
        ++counted;
        last = xoj.holdTime;
      }
    }
    if (c.release < 0) {
      EXPECT_EQ(counted, static_cast<int32_t>(kJaqHoldLimit));
      EXPECT_EQ(xoj.holdState, kxStand_5_XOJ::kEnding);
      EXPECT_EQ(xoj.ending, 1);
      // Active for its active time (whatever the move does), then finished.
      int32_t active = 0;
      while (xoj.IsHolding() && active < 400) {
        h_.Step();
        ++active;
      }
      EXPECT_NEAR(active / 2, static_cast<int32_t>(kJaqActive), 1);
    } else {
      EXPECT_EQ(xoj.holdState, kxStand_5_XOJ::kReleased);
      EXPECT_GT(counted, 0);
      EXPECT_LT(counted, static_cast<int32_t>(kJaqHoldLimit));
      const float kept = xoj.holdTime;
      Steps(10);
      ASSERT_TRUE(xoj.IsHolding());
      EXPECT_FLOAT_EQ(xoj.holdTime, kept) << "no longer counted down";
      Steps(200);
      EXPECT_FALSE(xoj.IsHolding()) << "the move's end finished it";
    }
    EXPECT_EQ(xoj.holdState, kxStand_5_XOJ::kIdle);
    kxGameObjectSkill* gone = FindSkillObject(id);
    EXPECT_TRUE(gone == nullptr || gone->removalRequested != 0);
  }
}

// Clashes of the held object: a weaker skill keeps it until the reflect
// wait settles the clash, an equal one finishes it at once; a second clash
// inside the wait counts for nothing; a reflection releases it.
TEST_F(JaqFighter, ClashesAreSettledByLevelAndCountedOncePerReflectWait) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t otherLevel;
    bool keptAtOnce;
    int32_t state;  // right after the clash
  } const cases[] = {{"a weaker skill", 2, 100, true, kxStand_5_XOJ::kHolding},
                     {"an equal skill", 2, kxStand_5_XOJ::kHeldLevel, false, kxStand_5_XOJ::kIdle},
                     {"a reflection", 1, 100, true, kxStand_5_XOJ::kReleasedByStand}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(31);
    kxStand_5_XOJ& xoj = Xoj();
    kxGameObjectSkill* held = EnterHold(-1);
    ASSERT_NE(held, nullptr);
    // The other skill: a second object of the Stand's, at the level given.
    ASSERT_EQ(
        xoj.LaunchSkill(held->skillIndex, held->GetPositionRef(), zokxVector3(1, 0, 0), zokxVector3(0, 0, 1), nullptr),
        0);
    kxGameObjectSkill* other = FindSkillObject(xoj.GetLastSkillObjectId());
    ASSERT_NE(other, nullptr);
    other->priorityOverride = c.otherLevel;
    xoj.OnSkillEvent(c.kind, other);
    const int32_t wait = static_cast<int32_t>(kJaqReflectActive * 2.0f);
    EXPECT_EQ(xoj.reflectWait, wait) << "\"SPA_03_REFLECT_ACTIVE\" at 60 frames a second";
    EXPECT_EQ(xoj.holdState, c.state);
    EXPECT_EQ(held->removalRequested == 0, c.keptAtOnce);
    if (c.kind == 1) {
      EXPECT_EQ(held->GetPriority(), kxStand_5_XOJ::kHeldLevel);
    }
    if (!c.keptAtOnce) continue;
    // A second clash within the wait changes nothing.
    const int32_t level = xoj.clashLevel;
    other->priorityOverride = kxStand_5_XOJ::kHeldLevel;
    xoj.OnSkillEvent(2, other);
    EXPECT_EQ(xoj.clashLevel, level);
    EXPECT_EQ(held->removalRequested, 0);
    if (c.kind == 2) {
      EXPECT_EQ(xoj.clashLevel, c.otherLevel);
      EXPECT_EQ(xoj.clashPending, 1);
      // The wait runs out: the pending clash finishes the object.
      const int32_t id = held->objectId;
      for (int32_t i = 0; i < 2 * wait + 2 && xoj.IsHolding(); ++i) h_.Step();
      EXPECT_FALSE(xoj.IsHolding());
      const kxGameObjectSkill* gone = FindSkillObject(id);
      EXPECT_TRUE(gone == nullptr || gone->removalRequested != 0);
    }
  }
}

// The gauge cancel sends a hold into its ending (the object stays); a hit
// out of the hold move removes it at once; the move's own start finishes a
// hold left from before.
TEST_F(JaqFighter, TheGaugeCancelEndsTheHoldAndAHitDropsIt) {
  Start(41);
  kxPlayer_5_JAQ& jaq = Jaq();
  kxStand_5_XOJ& xoj = Xoj();
  kxGameObjectSkill* held = EnterHold(-1);
  ASSERT_NE(held, nullptr);
  auto* cancel = IsKindOf<kxPlAct_5_JAQ_GaugeCancel>(jaq.GetActionManager().GetAction(kGaugeCancel));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->GetXoj(), &xoj);
  cancel->Begin(1, nullptr);
  EXPECT_EQ(xoj.holdState, kxStand_5_XOJ::kEnding);
  EXPECT_EQ(xoj.ending, 1);
  EXPECT_EQ(held->removalRequested, 0) << "it stays for its active time";

  Start(42);
  kxStand_5_XOJ& next = Xoj();
  held = EnterHold(-1);
  ASSERT_NE(held, nullptr);
  auto* hold = rosterduel::StandMoveOf<kxPlAct_5_XOJ_SPM3>(next, kSpm3);
  ASSERT_NE(hold, nullptr);
  kxPlayerActionCommand* damage = nullptr;
  kxPlayerActionManager& reactions = Jaq().GetActionManager();
  for (int32_t id = 1; id <= 160 && damage == nullptr; ++id)
    if (IsKindOf<kxPlAct_Damage>(reactions.GetAction(id)) != nullptr) damage = reactions.GetAction(id);
  ASSERT_NE(damage, nullptr);
  hold->End(16, damage);
  EXPECT_FALSE(next.IsHolding());
  EXPECT_NE(held->removalRequested, 0);
  EXPECT_FLOAT_EQ(held->removalDelay, 0.0f) << "removed at once";

  // A hold left from before ends as the move begins again.
  next.StartHold(held->objectId, kLightButton);
  hold->Begin(1, nullptr);
  EXPECT_FALSE(next.IsHolding());
}

// The Stand's super attack: its end diverts into "Dv" only after two loops
// or more, and only once the Stand's motion opens the 0x1000 window; a
// diverting end arms the follow-up attack entries (0x100).
TEST_F(JaqFighter, TheSuperAttackDivertsOnlyAfterTwoLoopsInItsWindow) {
  struct Case {
    int32_t loops;
    bool window;
    bool diverts;
  } const cases[] = {{1, true, false}, {2, false, false}, {2, true, true}, {3, true, true}};
  Start(71);
  kxStand_5_XOJ& xoj = Xoj();
  kxPlayerActionManager& moves = xoj.GetActionManager();
  auto* super = IsKindOf<kxPlAct_5_XOJ_HHA>(moves.GetAction(kHha1));
  ASSERT_NE(super, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.loops << " loops, window " << c.window);
    ASSERT_TRUE(moves.RequestActionEx(kHha1, kLightButton, true, false, 0, -1));
    moves.ApplyRequest();
    ASSERT_EQ(moves.GetCurrentAction(), super);
    super->loopCount = c.loops;
    ASSERT_TRUE(super->ChangeState("Ed"));
    const bool armed = c.loops >= 2;
    EXPECT_EQ(super->divert, armed ? 1 : 0);
    EXPECT_EQ((xoj.GetEventCondition() & kxPlAct_5_XOJ_HHA::kEndCondition) != 0, armed);
    if (c.window) {
      const kxCancelMaskEvent open{-1, kxPlAct_5_XOJ_HHA::kDivertWindow, kxCancelMaskEvent::kSet, 0u, 0u};
      moves.AddInputCommand(&open);
    }
    super->UpdateEd(0);
    Steps(2);
    EXPECT_EQ(super->GetCurrentStateName() == kxPlAct_5_XOJ_HHA::kStateDivert, c.diverts);
    if (c.diverts) {
      EXPECT_EQ(xoj.GetCurrentAnmId(), kxPlAct_5_XOJ_HHA::kAnmDivert);
      EXPECT_EQ(Jaq().GetCurrentAnmId(), kxPlAct_5_XOJ_HHA::kAnmDivert) << "the fighter plays it too";
    }
    moves.RequestActionNow(1, 0);
    moves.ApplyRequest();
  }
}

// The generated super attack: its end opens the divert window, so after two
// loops the end turns into "Dv" by itself; after one it never does.
TEST_F(JaqFighter, TheGeneratedSuperAttackEndDivertsOnlyAfterTwoLoops) {
  Start(72);
  kxStand_5_XOJ& xoj = Xoj();
  kxPlayerActionManager& moves = xoj.GetActionManager();
  auto* super = IsKindOf<kxPlAct_5_XOJ_HHA>(moves.GetAction(kHha1));
  ASSERT_NE(super, nullptr);
  for (int32_t loops : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << loops << " loops");
    // The Stand out in its own move, as the fighter's order puts it.
    Jaq().StandOnAtOnce(0);
    xoj.EnterSpecialMove();
    Steps(2);
    ASSERT_TRUE(moves.RequestActionEx(kHha1, kLightButton, true, false, 0, -1));
    moves.ApplyRequest();
    ASSERT_EQ(moves.GetCurrentAction(), super);
    super->loopCount = loops;
    ASSERT_TRUE(super->ChangeState("Ed"));
    bool windowOpened = false, diverted = false;
    for (int32_t i = 0; i < 90 && moves.GetCurrentAction() == super && !diverted; ++i) {
      h_.Step();
      windowOpened = windowOpened || moves.HasCancelFlag(static_cast<uint32_t>(kJaqDivertWindow));
      diverted = super->GetCurrentStateName() == kxPlAct_5_XOJ_HHA::kStateDivert;
    }
    EXPECT_TRUE(windowOpened) << "the end motion opens the window";
    EXPECT_EQ(diverted, loops >= 2);
    moves.RequestActionNow(1, 0);
    moves.ApplyRequest();
  }
}

// The hold move holds only the projectile of its own key.
TEST_F(JaqFighter, TheHoldMoveHoldsOnlyItsOwnProjectile) {
  Start(81);
  kxStand_5_XOJ& xoj = Xoj();
  auto* hold = rosterduel::StandMoveOf<kxPlAct_5_XOJ_SPM3>(xoj, kSpm3);
  ASSERT_NE(hold, nullptr);
  // The hold's own projectile, and a skill of another key beside it.
  kxGameObjectSkill* held = EnterHold(-1);
  ASSERT_NE(held, nullptr);
  const int32_t own = held->skillIndex;
  XmlElement skill = SkillXml("5XOJ_OTHER_SHOT");
  skill.Child("Actions").Set("num", "1").Add(SkillActionXml(0));
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, skill.Text().c_str());
  const int32_t other = GetGameSkillManager()->Register(root);
  cmnXml::Free(&root);
  ASSERT_GE(other, 0);
  const zokxVector3 at = xoj.GetPositionRef();
  struct Case {
    const char* what;
    int32_t skill;
    bool holds;
  } const cases[] = {{"its own projectile", own, true}, {"another skill", other, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xoj.ResetHold();
    ASSERT_EQ(xoj.LaunchSkill(c.skill, at, zokxVector3(1, 0, 0), zokxVector3(0, 0, 1), nullptr), 0);
    const kxGameObjectSkill* shot = FindSkillObject(xoj.GetLastSkillObjectId());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetSkillIdHash() == kxStand_5_XOJ::kHeldSkillKey, c.holds);
    hold->OnMotionEvent(kxPlAct_5_XOJ_SPM3::kSkillLaunchedEvent, xoj.GetLastSkillObjectId());
    EXPECT_EQ(xoj.IsHolding(), c.holds);
    EXPECT_EQ(xoj.holdState, c.holds ? kxStand_5_XOJ::kHolding : kxStand_5_XOJ::kIdle);
  }
}

// The held object's hit is turned when the object strikes from behind the
// opponent (seen from the fighter), unless the opponent walks on the way it
// faces; another object's hit is left as it is.
TEST_F(JaqFighter, TheHeldObjectsHitIsTurnedFromBehindTheOpponent) {
  Start(91);
  kxPlayer_5_JAQ& jaq = Jaq();
  kxStand_5_XOJ& xoj = Xoj();
  kxGameObjectSkill* held = EnterHold(-1);
  ASSERT_NE(held, nullptr);
  kxPlayer& enemy = h_.Fighter(1);
  const float z = jaq.GetPositionRef().z;
  jaq.SetPosition(zokxVector3(0.0f, 0.0f, z));
  enemy.SetPosition(zokxVector3(200.0f, 0.0f, z));
  enemy.SetDirection(zokxVector3(-1.0f, 0.0f, 0.0f), true);
  struct Case {
    const char* what;
    float objectX;
    zokxVector3 walk;
    bool heldObject;
    bool turned;
  } const cases[] = {
      {"in front of the opponent", 100.0f, zokxVector3(0, 1, 0), true, false},
      {"behind the opponent", 300.0f, zokxVector3(0, 1, 0), true, true},
      {"behind, the opponent walking on", 300.0f, zokxVector3(-1, 0, 0), true, false},
      {"behind, the opponent backing off", 300.0f, zokxVector3(1, 0, 0), true, true},
      {"another object behind", 300.0f, zokxVector3(0, 1, 0), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxGameObjectSkill* skill = held;
    if (!c.heldObject) {
      ASSERT_EQ(xoj.LaunchSkill(held->skillIndex, held->GetPositionRef(), zokxVector3(1, 0, 0), zokxVector3(0, 0, 1),
                                nullptr),
                0);
      skill = FindSkillObject(xoj.GetLastSkillObjectId());
      ASSERT_NE(skill, nullptr);
    }
    skill->SetPosition(zokxVector3(c.objectX, 0.0f, z));
    enemy.SetSubDirection(c.walk);
    kxDamageInfo hit;
    hit.attackDirection = zokxVector3(1.0f, 0.0f, 0.0f);
    xoj.ModifySkillDamage(&hit, skill);
    EXPECT_FLOAT_EQ(hit.attackDirection.x, c.turned ? -1.0f : 1.0f);
  }
}

// The fighter's throw reaches as far from its Stand as from itself; its
// other hits are measured from the fighter.
TEST_F(JaqFighter, ItsThrowIsMeasuredFromTheStand) {
  Start(101);
  kxPlayer_5_JAQ& jaq = Jaq();
  kxStand_5_XOJ& xoj = Xoj();
  kxPlayer& enemy = h_.Fighter(1);
  ASSERT_NE(jaq.GetDamage(), nullptr);
  const float range = jaq.GetDamage()->GetParams().throwRange;
  const float z = jaq.GetPositionRef().z;
  jaq.SetPosition(zokxVector3(0.0f, 0.0f, z));
  enemy.SetPosition(zokxVector3(range * 1.5f, 0.0f, z));
  xoj.SetPosition(zokxVector3(range, 0.0f, z));
  struct Case {
    const char* what;
    int32_t action;
    bool reaches;
  } const cases[] = {{"the throw", 127, true}, {"standing", 1, false}, {"a blow", 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    jaq.GetActionManager().MakeRequestCurrent({c.action, 0, -1});
    kxDamageInfo hit;
    EXPECT_EQ(jaq.GetAttackOrigin(hit), c.reaches ? static_cast<const kxPlayer*>(&xoj) : &jaq);
    EXPECT_EQ(enemy.GetDamage()->IsThrowReachable(&jaq, false, &hit), c.reaches);
  }
  jaq.GetActionManager().MakeRequestCurrent({1, 0, -1});
}

// The held object's hit releases the hold; when the object had finished,
// both fighters' movement is locked for 15 frames of 30 a second.
TEST_F(JaqFighter, AFinishedHeldObjectsHitLocksBothSidesMovement) {
  struct Case {
    const char* what;
    bool finished;
    int32_t lock;  // frames at 60 a second
  } const cases[] = {{"still flying", false, 0}, {"finished", true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(111);
    kxPlayer_5_JAQ& jaq = Jaq();
    kxStand_5_XOJ& xoj = Xoj();
    kxPlayer& enemy = h_.Fighter(1);
    kxGameObjectSkill* held = EnterHold(-1);
    ASSERT_NE(held, nullptr);
    if (c.finished) held->RequestRemoval(0.0f);
    ASSERT_EQ(kxStand_5_XOJ::HeldPhase(*held), c.finished ? 2 : 0);
    kxDamageInfo hit;
    hit.senderObjectId = static_cast<int32_t>(held->objectId);
    xoj.OnSkillHit(hit, &enemy);
    EXPECT_EQ(xoj.holdState, kxStand_5_XOJ::kReleasedByStand);
    EXPECT_EQ(xoj.released, 1);
    EXPECT_EQ(jaq.GetMoveLockFrames(), c.lock);
    EXPECT_EQ(enemy.GetMoveLockFrames(), c.lock);
    if (c.lock == 0) continue;
    Steps(10);
    EXPECT_EQ(jaq.GetMoveLockFrames(), c.lock - 10) << "one a frame";
    EXPECT_EQ(enemy.GetMoveLockFrames(), c.lock - 10);
    Steps(c.lock);
    EXPECT_EQ(jaq.GetMoveLockFrames(), 0);
    EXPECT_EQ(enemy.GetMoveLockFrames(), 0);
  }
}

// The reflect wait runs down by whole frames at the Stand's speed rate, a
// slowed rate carrying its part frames: it runs out at every rate.
TEST_F(JaqFighter, TheReflectWaitRunsOutAtEverySpeedRate) {
  struct Case {
    float rate;
    int32_t updates;  // for a wait of 6
  } const cases[] = {{1.0f, 6}, {0.5f, 12}, {0.25f, 24}, {2.0f, 3}, {4.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Start(121);
    kxStand_5_XOJ& xoj = Xoj();
    ASSERT_NE(EnterHold(-1), nullptr);
    Jaq().SetSpeedRate(c.rate);
    xoj.SetSpeedRate(c.rate);
    ASSERT_FLOAT_EQ(xoj.GetSpeedRate(), c.rate);
    xoj.reflectWait = 6;
    xoj.reflectCarry = 0.0f;
    int32_t updates = 0;
    while (xoj.reflectWait > 0 && updates < 100) {
      xoj.UpdateHold();
      ++updates;
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(xoj.reflectWait, 0);
    Jaq().SetSpeedRate(1.0f);
    xoj.SetSpeedRate(1.0f);
  }
}

// The fighter's skills fly at their speed times its factor; without the
// constant the factor is 0.
TEST_F(JaqFighter, TheSkillSpeedFactorScalesTheLaunchVelocity) {
  Start(51);
  kxPlayer_5_JAQ& jaq = Jaq();
  kxGameObjectSkill* held = EnterHold(-1);
  ASSERT_NE(held, nullptr);
  struct Case {
    float factor;
  } const cases[] = {{kJaqSkillSpeed}, {1.0f}, {0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    jaq.skillSpeedFactor = c.factor;
    ASSERT_EQ(
        jaq.LaunchSkill(held->skillIndex, jaq.GetPositionRef(), zokxVector3(1, 0, 0), zokxVector3(0, 0, 1), nullptr),
        0);
    const kxGameObjectSkill* shot = FindSkillObject(jaq.GetLastSkillObjectId());
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->velocity.Length(), kJaqHeldVelocity * c.factor, 1e-3f);
  }
  // The Stand's own launch keeps the data's speed.
  const kxGameObjectSkill* own = Xoj().GetHeldObject();
  ASSERT_NE(own, nullptr);
  EXPECT_NEAR(own->velocity.Length(), kJaqHeldVelocity, 1e-3f);
}

// One scripted duel: the hold entered with its command and kept, blows of
// the Stand ordered after it; the checksum after every frame.
std::vector<uint32_t> RunJaqDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* held) {
  StartFacingDuel(h, kJaqFighterId, kStandIn, seed, threaded);
  auto& jaq = static_cast<kxPlayer_5_JAQ&>(h.Fighter(0));
  const uint32_t light = jaq.GetInput().GetButtonMask(kLightButton);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {8, light, {}},
                                       {50, 0, {}},
                                       {200, kPadDown, {}},
                                       {201, kPadDown | kPadLeft, {}},
                                       {202, kPadLeft, {}},
                                       {203, kPadLeft | light, {}},
                                       {206, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 360; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (jaq.GetXoj() != nullptr && jaq.GetXoj()->IsHolding()) *held = true;
  }
  return sums;
}

TEST(JaqFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = JaqData();
  DuelHarness h(60, &data);
  bool held = false;
  const std::vector<uint32_t> inlined = RunJaqDuel(h, 93, false, &held);
  EXPECT_TRUE(held) << "the command started the hold";
  const std::vector<uint32_t> threaded = RunJaqDuel(h, 93, true, &held);
  const std::vector<uint32_t> again = RunJaqDuel(h, 93, false, &held);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace jaqfighter
