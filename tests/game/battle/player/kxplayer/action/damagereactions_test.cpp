// The hit reactions played through a duel: side 0 hits side 1 with a hit of
// a damage table row the test installs (resolved by side 1's damage steps,
// which leave it as the current hit), then side 1 is put into the reaction
// under test and the duel runs. The fighters play the standard motions and
// the reaction animations below.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_wallcrash.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "fightertablebuilder.h"
#include "network/kxnetmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kDmgNormal = 16, kDmgAir = 17, kDmgThrow = 18, kDownLand = 19, kDown = 20, kCollapse = 22;
constexpr int32_t kBlown = 27, kWallCrash = 32, kRush = 34, kBind = 35, kRcvAir = 44, kRcvDown = 45;
constexpr int32_t kBindDown = 43, kThrow = 127, kThrowCancel = 128, kThrowDefence = 129;
constexpr int32_t kDead = 152, kDeadDown = 154, kRevive = 156;

// 100 units are one duel frame.
DuelFighterData::Motion M(const char* id, uint32_t end) { return {id, end, false, {}}; }

const std::vector<DuelFighterData::Motion>& ReactionMotions() {
  static const std::vector<DuelFighterData::Motion> motions = {
      M("PL_ANM_DMG_NUT_JL", 2400),
      M("PL_ANM_DMG_NUT_JH", 2400),
      M("PL_ANM_DMG_NUT_CL", 2400),
      M("PL_ANM_DMG_NUT_CH", 2400),
      M("PL_ANM_DMG_NUT_GL", 2400),
      M("PL_ANM_DMG_NUT_GH", 2400),
      M("PL_ANM_DMG_CROUCH_JL", 2400),
      M("PL_ANM_DMG_CROUCH_JH", 2400),
      M("PL_ANM_DMG_CROUCH_GL", 2400),
      M("PL_ANM_DMG_CROUCH_GH", 2400),
      M("PL_ANM_GRD_CRASH", 1800),
      M("PL_ANM_DMG_AIR", 3000),
      M("PL_ANM_DMG_LAND", 3000),
      M("PL_ANM_BAS_DOWN", 3000),
      M("PL_ANM_BAS_DOWN_NUT", 1000),
      M("PL_ANM_DMG_BOUND", 1000),
      M("PL_ANM_DMG_BLOW_FRONT", 600),
      M("PL_ANM_DMG_BLOW_FRONT_LP", 3000),
      M("PL_ANM_DMG_WALL", 1000),
      M("PL_ANM_DMG_DOWN", 1000),
      M("PL_ANM_DMG_BIND", 3000),
      M("PL_ANM_DMG_BIND_DOWN", 3000),
      M("PL_ANM_DEM_DEAD_NORMAL", 1000),
      M("PL_ANM_DEM_REVIVE_NORMAL", 1000),
      M("PL_ANM_DEM_DEAD_DOWN", 3000),
      M("PL_ANM_DEM_REVIVE", 1000),
      // The throw and its two escapes.
      M("PL_ANM_ATK_6NAGE_STR", 3000),
      M("PL_ANM_ATK_6NAGE_HIT", 3000),
      M("PL_ANM_ATK_4NAGE_STR", 3000),
      M("PL_ANM_ATK_4NAGE_HIT", 3000),
      M("PL_ANM_ATK_NAGE_MISS", 3000),
      M("PL_ANM_BAS_NAGE_RECOVERY", 3000),
  };
  return motions;
}

class DamageReactions : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<DamageRowSpec> rows;
    auto add = [&rows](const char* name, float xy, float z, int32_t frames) {
      DamageRowSpec r;
      r.name = name;
      r.reactionSpeedXY = xy;
      r.reactionSpeedZ = z;
      r.reactionFrames = frames;
      rows.push_back(r);
    };
    // Reaction kind 0: the hit application starts no reaction of its own.
    add("PUSH", 8.0f, 0.0f, 0);
    add("LAUNCH", 8.0f, 40.0f, 0);
    add("HOP", 8.0f, 6.0f, 0);
    add("BIND_7", 0.0f, 0.0f, 7);
    const Bytes payload = DamageParamPayload({DamageGroupSpec{rows, -1}});
    table_.BuildFromPayload(payload.data(), payload.size());
    previous_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
  }
  void TearDown() override { kxGame::Get().owned.damageParam = previous_; }

  // A hit of side 0 on side 1 of the row with the attribute bits, resolved
  // by side 1's damage steps: it becomes side 1's current hit.
  void Hit(ActionDuel& duel, const char* row, const std::vector<int32_t>& bits = {}, int32_t knockBack = 0) {
    kxPlayer& defender = duel.Fighter(1);
    kxDamageInfo h;
    h.damageId = table_.FindIndex(row);
    h.attackerObjectId = static_cast<int32_t>(duel.Fighter(0).GetId());
    h.attackerSide = 0;
    h.senderObjectId = h.attackerObjectId;
    h.knockBack = knockBack;
    h.reactionRateXY = h.reactionRateZ = 1.0f;
    h.damage = 1.0f;
    for (int32_t bit : bits) {
      h.attributes.Set(bit);
      h.spec.attributes.Set(bit);
    }
    defender.GetDamage()->QueueDamage(h);
    defender.StoreDamage();
    defender.ReferDamageHitResultPrepass();
    defender.ReferDamageHitResult();
  }

  // Side 1's action becomes `id` now.
  static void Become(ActionDuel& duel, int32_t id, int32_t side = 1) {
    kxPlayer& f = duel.Fighter(side);
    f.ChangeAction(id, 0);
    f.GetActionManager().ApplyRequest();
  }

  // Side 0 throws side 1 with an escape window of `window` frames, after
  // `lead` duel frames; side 1's input follows `layout` when one is given.
  void StartThrow(ActionDuel& duel, int32_t window, const kxKeyConfigProfile* layout, int32_t lead) {
    ActionFighter& thrower = duel.Fighter(0);
    ActionFighter& thrown = duel.Fighter(1);
    // The pads are played as an online match's, whose buttons follow the
    // pad script's layout (the offline key profile is not read then).
    if (layout != nullptr) {
      duel.Harness().Pads().SetButtonLayout(1, layout);
      thrown.GetInput().SetupButtons(1);
    }
    for (int32_t i = 0; i < lead; ++i) duel.StepDuelFrame();
    Become(duel, kThrow, 0);
    ASSERT_EQ(duel.CurrentAction(0), kThrow);
    Hit(duel, "PUSH");
    kxDamageParamRow row = thrown.GetDamage()->GetCurrentDamageRow();
    row.reactionFrames = window;
    thrown.GetDamage()->SetCurrentDamageRow(row);
    thrown.SetThrowEscapeAllowed(1);
    thrown.holder = &thrower;
    Become(duel, kDmgThrow);
    ASSERT_EQ(duel.CurrentAction(1), kDmgThrow);
    // The held fighter takes its escape input while the throw's duel freeze
    // holds both fighters.
    thrown.RequestDuelFreeze(8, true);
  }

  // Duel frames until side 1's current action is `id` (the limit when never).
  static int32_t FramesUntil(ActionDuel& duel, int32_t id, int32_t limit = 300) {
    return duel.StepUntil([&] { return duel.CurrentAction(1) == id; }, limit);
  }

  kxDamageParam table_;
  kxDamageParam* previous_ = nullptr;
};

// A duel whose fighters play the reaction motions, with tuning constants.
struct ReactionDuel : ActionDuel {
  explicit ReactionDuel(const std::vector<std::pair<std::string, std::string>>& constants = {})
      : ActionDuel(constants, ReactionMotions()) {}
};

TEST(StaggerRate, TheAnimationIsStretchedOverTheStiffnessAndAStiffnessOfZeroOrLessCountsAsOne) {
  struct Case {
    const char* what;
    uint32_t endTime;
    float stiffness;
    float rate;
  };
  const Case cases[] = {
      {"24 frames over 12", 2400, 12.0f, 2.0f},
      {"24 frames over 48", 2400, 48.0f, 0.5f},
      {"no constant: stiffness 1", 2400, 1.0f, 24.0f},
      {"a stiffness of 0 counts as absent", 2400, 0.0f, 24.0f},
      {"a negative stiffness counts as absent", 2400, -6.0f, 24.0f},
      {"partial frames are dropped", 2450, 12.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(StaggerRate(c.endTime, c.stiffness), c.rate);
  }
}

TEST_F(DamageReactions, AStaggerPlaysAtTheStiffnessRateAndRaisesCountdownOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> constants;
    std::vector<int32_t> bits;
    float rate;
    int32_t countdown;
  };
  const Case cases[] = {
      {"light stiffness 12", {{"DmgStiff_L", "12"}}, {6}, 2.0f, 12},
      {"medium stiffness for attribute 7", {{"DmgStiff_L", "12"}, {"DmgStiff_M", "8"}}, {7}, 3.0f, 8},
      {"heavy stiffness for attribute 8", {{"DmgStiff_M", "8"}, {"DmgStiff_H", "6"}}, {7, 8}, 4.0f, 6},
      {"no constants", {}, {}, 24.0f, 1},
      {"a constant of 0 counts as absent", {{"DmgStiff_L", "0"}}, {}, 24.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel(c.constants);
    duel.Start();
    Hit(duel, "PUSH", c.bits);
    Become(duel, kDmgNormal);
    ActionFighter& f = duel.Fighter(1);
    ASSERT_EQ(duel.CurrentAction(1), kDmgNormal);
    EXPECT_FLOAT_EQ(f.GetAnmSpeedRate(), c.rate);
    EXPECT_EQ(f.GetActionManager().GetCountdown(1), c.countdown);
  }
}

TEST_F(DamageReactions, TheStaggerAnimationFollowsHeightWeightAndStance) {
  struct Case {
    const char* what;
    std::vector<int32_t> bits;
    bool crouching;
    int32_t anm;
  };
  const Case cases[] = {
      {"standing high light", {2, 6}, false, 196},          {"standing high heavy", {2}, false, 197},
      {"standing middle light", {3, 6}, false, 198},        {"standing low heavy", {4}, false, 201},
      {"high wins over low", {2, 4, 6}, false, 196},        {"standing without a height", {6}, false, 198},
      {"standing without a height, heavy", {}, false, 199}, {"crouching high light", {2, 6}, true, 202},
      {"crouching middle heavy", {3}, true, 203},           {"crouching low light", {4, 6}, true, 204},
      {"crouching without a height", {}, true, 205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    Hit(duel, "PUSH", c.bits);
    auto* stagger = IsKindOf<kxPlAct_Dmg_Basic>(duel.Fighter(1).GetActionManager().GetAction(kDmgNormal));
    ASSERT_NE(stagger, nullptr);
    EXPECT_EQ(stagger->SelectDamageAnm(c.crouching), c.anm);
  }
}

TEST_F(DamageReactions, GuardCrashAndStandingStaggers) {
  struct Case {
    const char* what;
    std::vector<int32_t> bits;
    bool crouched;
    int32_t anm;
    int32_t stance;
  };
  const Case cases[] = {
      {"attribute 48 plays the guard crash", {48}, false, 179, 0},
      {"a crouching fighter staggers crouching", {6}, true, 204, 1},
      {"attribute 63 stands a crouching fighter up", {6, 63}, true, 198, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    if (c.crouched) {
      duel.SetPad(1, {{0, kPadDown, {}}});
      duel.StepDuelFrame();
      duel.StepDuelFrame();
      ASSERT_EQ(duel.CurrentAction(1), 2);
    }
    Hit(duel, "PUSH", c.bits);
    Become(duel, kDmgNormal);
    auto* stagger = IsKindOf<kxPlAct_Dmg_Basic>(duel.Fighter(1).GetActionManager().GetCurrentAction());
    ASSERT_NE(stagger, nullptr);
    EXPECT_EQ(duel.Fighter(1).GetCurrentAnmId(), c.anm);
    EXPECT_EQ(stagger->work0, c.stance);
  }
}

TEST_F(DamageReactions, RushStaggersNeverRepeatAnAnimation) {
  ReactionDuel duel;
  duel.Start(7);
  Hit(duel, "PUSH", {6});
  Become(duel, kRush);
  auto* rush = IsKindOf<kxPlAct_Dmg_Basic>(duel.Fighter(1).GetActionManager().GetCurrentAction());
  ASSERT_NE(rush, nullptr);
  ActionFighter& f = duel.Fighter(1);
  // Hit after hit of the rush: each animation differs from the one before.
  for (int32_t i = 0; i < 40; ++i) {
    const int32_t before = f.GetCurrentAnmId();
    Become(duel, kRush);
    ASSERT_EQ(duel.CurrentAction(1), kRush);
    const int32_t after = f.GetCurrentAnmId();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after == 196 || after == 198 || after == 200) << after;
  }
  // Crouching, the one other candidate is always taken.
  for (int32_t playing : {202, 204}) {
    ASSERT_TRUE(rush->PlayAnm(playing));
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(rush->PickRandomDamageAnm(true, false), playing == 202 ? 204 : 202);
  }
  ASSERT_TRUE(rush->PlayAnm(203));
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(rush->PickRandomDamageAnm(true, true), 205);
}

TEST(KnockbackSign, OnlyASupportCharacterMoreThanARightAngleAwayReverses) {
  struct Case {
    const char* what;
    float degrees;
    bool reversed;
  };
  const Case cases[] = {
      {"same direction", 0.0f, false}, {"89 degrees", 89.0f, false}, {"exactly 90 degrees", 90.0f, false},
      {"91 degrees", 91.0f, true},     {"opposite", 180.0f, true},   {"-135 degrees", -135.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float r = c.degrees * 3.14159265f / 180.0f;
    EXPECT_EQ(IsAngleOverRight(3.0f, 0.0f, 5.0f * std::cos(r), 5.0f * std::sin(r)), c.reversed);
  }
  EXPECT_FALSE(IsAngleOverRight(0.0f, 0.0f, 1.0f, 0.0f)) << "a zero direction";
}

TEST_F(DamageReactions, TheAttackersReverseFlagTurnsOneKnockbackAndIsUsedUp) {
  ReactionDuel duel;
  duel.Start();
  duel.Fighter(0).reactionWords.reverseKnockback = 1;
  Hit(duel, "PUSH");
  Become(duel, kDmgAir);
  EXPECT_FLOAT_EQ(duel.Fighter(1).GetMovement().forwardSpeed, -8.0f);
  EXPECT_EQ(duel.Fighter(0).reactionWords.reverseKnockback, 0);
  Hit(duel, "PUSH");
  Become(duel, kDmgAir);
  EXPECT_FLOAT_EQ(duel.Fighter(1).GetMovement().forwardSpeed, 8.0f);
}

TEST_F(DamageReactions, AnAirHitIsRecoverableFromItsSixthFrameAndLandsOnTheBack) {
  {
    ReactionDuel duel;
    duel.Start();
    Hit(duel, "LAUNCH");
    Become(duel, kDmgAir);
    ActionFighter& f = duel.Fighter(1);
    f.accepted.clear();
    int32_t asked = 0;
    for (int32_t frame = 1; frame <= 10 && asked == 0; ++frame) {
      duel.StepDuelFrame();
      for (int32_t id : f.accepted)
        if (id == kRcvAir) asked = frame;
    }
    EXPECT_EQ(asked, 6) << "the sixth frame of the air hit asks for the recovery";
  }
  // Refused recovery: the fighter falls onto its back.
  ReactionDuel refused;
  refused.Start();
  Hit(refused, "HOP");
  Become(refused, kDmgAir);
  refused.Fighter(1).reactionWords.airRecoveryRefused = 1;
  ASSERT_LT(FramesUntil(refused, kDownLand), 300);
  EXPECT_EQ(refused.Fighter(1).GetDownKind(), 1);
}

TEST_F(DamageReactions, ABlownFighterTurnsAwayForAttribute44AndASupportFighterUsesItsConstants) {
  struct Case {
    const char* what;
    std::vector<int32_t> bits;
    bool support;
    bool facesOpponent;
    float vertical;
    float forward;
  };
  const Case cases[] = {
      {"plain blown faces the opponent", {}, false, true, 40.0f, 8.0f},
      {"attribute 44 turns away", {44}, false, false, 40.0f, 8.0f},
      {"a support fighter takes its constants", {}, true, true, 33.0f, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel({{"supportDmgBlowVelUp", "33"}, {"supportDmgBlowVelFwd", "7"}});
    duel.Start();
    ActionFighter& f = duel.Fighter(1);
    Hit(duel, "LAUNCH", c.bits);
    f.isSupport = c.support ? 1 : 0;
    Become(duel, kBlown);
    ASSERT_EQ(duel.CurrentAction(1), kBlown);
    const zokxVector3& me = f.GetPositionRef();
    const zokxVector3& them = duel.Fighter(0).GetPositionRef();
    const zokxVector3& dir = f.GetFacingTarget();
    const float toward = dir.x * (them.x - me.x) + dir.y * (them.y - me.y);
    EXPECT_EQ(toward > 0.0f, c.facesOpponent);
    EXPECT_FLOAT_EQ(f.GetMovement().verticalSpeed, c.vertical);
    EXPECT_FLOAT_EQ(f.GetMovement().forwardSpeed, c.forward);
  }
}

TEST_F(DamageReactions, OnlyTheFirstWallContactAtHeight50OrMoreCrashes) {
  struct Case {
    const char* what;
    std::vector<float> contacts;
    const char* state;
  };
  const Case cases[] = {
      {"49.9 stays blown", {49.9f}, "blown"},
      {"50 crashes", {50.0f}, "crash"},
      {"a later high contact does not crash", {10.0f, 80.0f}, "blown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    Hit(duel, "LAUNCH");
    Become(duel, kWallCrash);
    auto* crash = IsKindOf<kxPlAct_Dmg_WallCrash>(duel.Fighter(1).GetActionManager().GetCurrentAction());
    ASSERT_NE(crash, nullptr);
    duel.StepDuelFrame();
    ASSERT_EQ(std::string(crash->GetCurrentStateName().c_str()), "blown");
    for (float z : c.contacts) crash->OnWallTouch(zokxVector3(0.0f, 0.0f, z));
    duel.StepDuelFrame();
    EXPECT_EQ(std::string(crash->GetCurrentStateName().c_str()), c.state);
  }
}

TEST_F(DamageReactions, TheWakeUpButtonRecoversWithinFourLandingFrames) {
  struct Case {
    const char* what;
    int32_t pressFrame;  // duel frames after the landing began; -1 none
    bool sealed;
    int32_t action;
  };
  const Case cases[] = {
      {"press on the first frame", 0, false, kRcvDown},
      {"press on the fourth frame", 3, false, kRcvDown},
      {"press on the fifth frame is too late", 4, false, kDownLand},
      {"condition 31 refuses the wake-up", 1, true, kDownLand},
      {"no press", -1, false, kDownLand},
  };
  const uint32_t wakeUp = kxNetManager::GetButtonMask(1, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    ActionFighter& f = duel.Fighter(1);
    if (c.sealed) f.conditions[31] = 1;
    Hit(duel, "PUSH");
    f.SetDownKind(1);
    Become(duel, kDownLand);
    const int32_t start = duel.LogicFrame();
    if (c.pressFrame >= 0) duel.SetPad(1, {{start + c.pressFrame, wakeUp, {}}, {start + c.pressFrame + 1, 0, {}}});
    for (int32_t i = 0; i <= 4 && duel.CurrentAction(1) == kDownLand; ++i) {
      duel.StepDuelFrame();
      if (i < 4 && duel.CurrentAction(1) == kDownLand) {
        EXPECT_EQ(f.GetDownKind(), 1) << "frame " << i;
      }
    }
    EXPECT_EQ(duel.CurrentAction(1), c.action);
    if (c.action == kDownLand) {
      EXPECT_EQ(f.GetDownKind(), 2);
      EXPECT_EQ(f.landedOnBack, 1);
    }
  }
}

TEST_F(DamageReactions, LyingDownRisesOnTheSixteenthUpdateOrWhenTheDownKindChanges) {
  struct Case {
    const char* what;
    bool dead;
    int32_t changeAt;  // update after which the down kind becomes 2; -1 never
    int32_t riseAt;    // the update on which "rise" is asked; -1 never
  };
  const Case cases[] = {
      {"sixteenth update", false, -1, 16},
      {"the down kind changes", false, 3, 4},
      {"a dead fighter stays", true, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    ActionFighter& f = duel.Fighter(1);
    Hit(duel, "PUSH");
    Become(duel, kDown);
    auto* down = IsKindOf<kxPlAct_Dmg_Down>(f.GetActionManager().GetCurrentAction());
    ASSERT_NE(down, nullptr);
    ASSERT_EQ(std::string(down->GetCurrentStateName().c_str()), "loop");
    EXPECT_EQ(f.GetDownKind(), 3);
    f.koFlag = c.dead ? 1 : 0;
    int32_t asked = -1;
    for (int32_t update = 1; update <= 40 && asked < 0; ++update) {
      down->UpdateLoop(0);
      if (down->stateManager.ApplyRequestedState() != 0) asked = update;
      if (update == c.changeAt) f.SetDownKind(2);
    }
    EXPECT_EQ(asked, c.riseAt);
    if (asked > 0) {
      EXPECT_EQ(f.GetDownKind(), 4);
    }
  }
}

TEST_F(DamageReactions, ABindLastsItsRowsFramesAndFifteenWithoutThem) {
  struct Case {
    const char* what;
    const char* row;
    int32_t frames;
  };
  const Case cases[] = {{"a row of 0 frames", "PUSH", 15}, {"a row of 7 frames", "BIND_7", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    Hit(duel, c.row);
    Become(duel, kBind);
    ASSERT_EQ(duel.CurrentAction(1), kBind);
    // The bind's request is applied on the frame after it is made.
    EXPECT_EQ(FramesUntil(duel, kBlown), c.frames + 1);
  }
}

TEST_F(DamageReactions, MashingShortensTheBindDown) {
  const uint32_t light = kxNetManager::GetButtonMask(1, 1);
  const uint32_t medium = kxNetManager::GetButtonMask(1, 2);
  struct Case {
    const char* what;
    bool mash;
    int32_t least;
    int32_t most;
  };
  const Case cases[] = {{"a press every frame", true, 1, 149}, {"no press", false, 151, 151}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    Hit(duel, "PUSH");
    Become(duel, kBindDown);
    ASSERT_EQ(duel.CurrentAction(1), kBindDown);
    if (c.mash) {
      // Light and medium in turn: a fresh press on every frame.
      std::vector<PadRow> rows;
      for (int32_t i = 0; i < 200; ++i) rows.push_back({duel.LogicFrame() + i, i % 2 == 0 ? light : medium, {}});
      duel.SetPad(1, rows, 0);
    }
    const int32_t frames = FramesUntil(duel, kDown);
    EXPECT_GE(frames, c.least);
    EXPECT_LE(frames, c.most);
    EXPECT_EQ(duel.Fighter(1).reactionWords.bound, 0);
  }
}

// A key layout with a throw button (the default one has none): throw on the
// tenth pad button, which the menu button gives up.
kxKeyConfigProfile ThrowButtonLayout() {
  kxKeyConfigProfile profile;
  ResetKeyConfigProfile(&profile, 0, 0);
  profile.assignment[6] = 9;
  profile.assignment[11] = -1;
  return profile;
}

TEST_F(DamageReactions, TwoAttackButtonsEscapeWithinTheWindow) {
  const uint32_t light = kxNetManager::GetButtonMask(1, 1);
  const uint32_t medium = kxNetManager::GetButtonMask(1, 2);
  const uint32_t heavy = kxNetManager::GetButtonMask(1, 3);
  const kxKeyConfigProfile layout = ThrowButtonLayout();
  const uint32_t throwButton = KeyConfigButtonMask(9);
  struct Case {
    const char* what;
    int32_t window;
    uint32_t buttons;
    int32_t pressFrame;  // logic frames after the reaction began
    int32_t heldFor;     // logic frames the buttons stay down
    bool throwLayout;
    bool escapes;
  };
  const Case cases[] = {
      {"light and medium", 3, light | medium, 1, 1, false, true},
      {"medium and heavy on the last frame", 3, medium | heavy, 2, 1, false, true},
      {"one attack button", 3, heavy, 1, 1, false, false},
      {"after the window", 3, light | medium, 4, 1, false, false},
      {"a window of 0 never tests", 0, light | medium, 0, 1, false, false},
      {"the throw button alone", 3, throwButton, 1, 1, true, true},
      {"the throw button on the last frame", 3, throwButton, 2, 1, true, true},
      {"the throw button after the window", 3, throwButton, 4, 1, true, false},
      {"two buttons pressed before the window and held", 3, light | medium, -3, 10, false, false},
      {"two buttons held from inside the window count once", 3, light | medium, 1, 10, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    const int32_t lead = c.pressFrame < 0 ? -c.pressFrame : 0;
    duel.SetPad(1, {{lead + c.pressFrame, c.buttons, {}}, {lead + c.pressFrame + c.heldFor, 0, {}}});
    StartThrow(duel, c.window, c.throwLayout ? &layout : nullptr, lead);
    for (int32_t i = 0; i < 8; ++i) duel.StepDuelFrame();
    EXPECT_EQ(duel.CurrentAction(1) == kThrowDefence, c.escapes);
    EXPECT_EQ(duel.CurrentAction(0) == kThrowCancel, c.escapes);
  }
}

// A throw-button press that the history holds no entry for still escapes
// while it is the pad's press of this very frame.
TEST_F(DamageReactions, AnUnrecordedThrowPressOfThisFrameEscapes) {
  const kxKeyConfigProfile layout = ThrowButtonLayout();
  const uint32_t throwButton = KeyConfigButtonMask(9);
  const uint32_t attacks = kxNetManager::GetButtonMask(1, 1) | kxNetManager::GetButtonMask(1, 2);
  struct Case {
    const char* what;
    bool emptyHistory;
    uint32_t pressed, held;
    bool escapes;
  };
  const Case cases[] = {
      {"throw pressed this frame, no entry", true, throwButton, throwButton, true},
      {"throw held from before, no entry", true, 0, throwButton, false},
      {"two attack buttons pressed, no entry", true, attacks, attacks, false},
      {"throw pressed this frame beside a recorded entry", false, throwButton, throwButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    StartThrow(duel, 3, &layout, 1);
    auto* action = dynamic_cast<kxPlAct_Dmg_Throw*>(duel.Fighter(1).GetActionManager().GetCurrentAction());
    ASSERT_NE(action, nullptr);
    kxPlayerInput& input = duel.Fighter(1).GetInput();
    if (c.emptyHistory) input.ClearHistory();
    input.m_pressed = c.pressed;
    input.m_held = c.held;
    EXPECT_EQ(action->IsEscapeInput(false), c.escapes);
  }
}

// A computer fighter escapes a throw when its guard decision chose to counter
// throws, and wakes up early when its controller's recovery choice says so.
TEST_F(DamageReactions, AComputerEscapesAndWakesUpAsItsControllerDecides) {
  constexpr int32_t kPracticeMode = 3;
  struct Case {
    const char* what;
    int32_t throwCounter;
    int32_t recovery;  // the practice dummy's recovery: 1 always, 0 never
    bool escapes, wakes;
  };
  const Case cases[] = {
      {"counters throws, always recovers", 1, 1, true, true},
      {"no throw counter, never recovers", 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool throwPart : {true, false}) {
      ReactionDuel duel;
      duel.Start();
      kxDuelParam& param = duel.Harness().Duel().GetDuelParam();
      param.SetMode(kPracticeMode);
      param.GetRule().options.values[0] = kxCpuPlayer::kDummyStand;
      param.GetRule().options.values[7] = c.recovery;
      kxCpuPlayer cpu;
      cpu.ApplyModeSettings(&duel.Fighter(1));
      cpu.GetGuardDecision().SetThrowCounter(c.throwCounter);
      kxCpuSequencer plan;
      plan.SetOwner(&cpu);
      ActionFighter& f = duel.Fighter(1);
      if (throwPart) {
        StartThrow(duel, 3, nullptr, 0);
        f.cpuSequencer = &plan;
        for (int32_t i = 0; i < 8; ++i) duel.StepDuelFrame();
        EXPECT_EQ(duel.CurrentAction(1) == kThrowDefence, c.escapes);
      } else {
        f.cpuSequencer = &plan;
        Hit(duel, "PUSH");
        f.SetDownKind(1);
        Become(duel, kDownLand);
        for (int32_t i = 0; i < 5 && duel.CurrentAction(1) == kDownLand; ++i) duel.StepDuelFrame();
        EXPECT_EQ(duel.CurrentAction(1) == kRcvDown, c.wakes);
      }
      f.cpuSequencer = nullptr;
    }
  }
}

TEST(DeadBlownLaunch, TheLaunchIsRaisedToItsMinimum) {
  struct Case {
    const char* what;
    float vertical, horizontal;
    bool thrownBackward;
    float outVertical, outHorizontal;
  };
  const Case cases[] = {
      {"10 and -5", 10.0f, -5.0f, false, 15.0f, -20.0f},
      {"small forward", 20.0f, 5.0f, false, 20.0f, 20.0f},
      {"fast launches stay", 30.0f, -25.0f, false, 30.0f, -25.0f},
      {"no horizontal speed stays", 15.0f, 0.0f, false, 15.0f, 0.0f},
      {"thrown backwards turns a forward speed", 16.0f, 5.0f, true, 16.0f, -20.0f},
      {"thrown backwards keeps a backward speed", 16.0f, -30.0f, true, 16.0f, -30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float v = c.vertical, h = c.horizontal;
    kxPlAct_Dmg_Dead_Blown::ClampDeadLaunch(&v, &h, c.thrownBackward);
    EXPECT_FLOAT_EQ(v, c.outVertical);
    EXPECT_FLOAT_EQ(h, c.outHorizontal);
  }
}

TEST_F(DamageReactions, TheDeathReactionRevivesUnlessBlockedAndLiesDeadWhenNotRevivable) {
  struct Case {
    const char* what;
    bool revivable;
    bool blocked;
    int32_t action;
  };
  const Case cases[] = {
      {"revivable", true, false, kRevive},
      {"revivable but blocked", true, true, kDead},
      {"not revivable", false, false, kDeadDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionDuel duel;
    duel.Start();
    ActionFighter& f = duel.Fighter(1);
    f.AddAction<kxPlAct_Dmg_Revive>(kRevive, "Revive", 8);
    Hit(duel, "PUSH");
    f.koFlag = 1;
    f.dyingWord = c.revivable ? 1 : 0;
    duel.Harness().Duel().GetJudge().SetReviveBlocked(1, c.blocked ? 1 : 0);
    Become(duel, kDead);
    ASSERT_EQ(duel.CurrentAction(1), kDead);
    EXPECT_EQ(f.GetCurrentAnmId(), c.revivable ? 602 : 596);
    // A revival gets the fighter up again: it is no longer knocked out.
    bool reached = false;
    for (int32_t i = 0; i < 40; ++i) {
      duel.StepDuelFrame();
      reached = reached || duel.CurrentAction(1) == c.action;
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(f.IsDead(), c.action != kRevive);
  }
}

TEST_F(DamageReactions, OneScriptPlaysTheSameReactionsTwice) {
  auto run = [this](std::vector<uint32_t>* sums) {
    ReactionDuel duel;
    duel.Start(11);
    for (int32_t i = 0; i < 120; ++i) {
      if (i % 20 == 0) {
        Hit(duel, i % 40 == 0 ? "LAUNCH" : "PUSH", {6});
        Become(duel, i % 40 == 0 ? kBlown : kRush);
      }
      duel.StepDuelFrame();
      sums->push_back(duel.Harness().Checksum() ^ static_cast<uint32_t>(duel.Fighter(1).GetCurrentAnmId()));
    }
  };
  std::vector<uint32_t> first, second;
  run(&first);
  run(&second);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

// A throw broken by the throw button, and a computer's wake-up, replay
// alike from one seed.
TEST_F(DamageReactions, AThrowEscapeAndAComputerWakeUpReplayFromOneSeed) {
  const kxKeyConfigProfile layout = ThrowButtonLayout();
  auto run = [&](std::vector<uint32_t>* sums) {
    ReactionDuel duel;
    duel.Start(13);
    duel.SetPad(1, {{1, KeyConfigButtonMask(9), {}}, {2, 0, {}}});
    StartThrow(duel, 3, &layout, 0);
    for (int32_t i = 0; i < 30; ++i) {
      duel.StepDuelFrame();
      sums->push_back(duel.Harness().Checksum() ^ static_cast<uint32_t>(duel.CurrentAction(1)));
    }
    kxCpuPlayer cpu;
    kxCpuSequencer plan;
    plan.SetOwner(&cpu);
    duel.Fighter(1).cpuSequencer = &plan;
    Hit(duel, "LAUNCH");
    Become(duel, kBlown);
    for (int32_t i = 0; i < 90; ++i) {
      duel.StepDuelFrame();
      sums->push_back(duel.Harness().Checksum() ^ static_cast<uint32_t>(duel.CurrentAction(1)));
    }
    duel.Fighter(1).cpuSequencer = nullptr;
  };
  std::vector<uint32_t> first, second;
  run(&first);
  run(&second);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

}  // namespace
