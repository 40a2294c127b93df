// The style fighter of id 96 as the battle makes it: through its factory
// slot from its generated files (its style body "5jiq01", id 98), facing
// the stand-in on the duel harness. Its class, bodies and moves from its
// data; the style's body swap, the combo step and the animation variants;
// the style kept once through the duel-down gimmick; the gauge guard
// against the stand-in's blows; the HHA move starting the ice mode, its
// time-out and the pieces following the hips; the capture effect at the
// mode's end; the freeze counter of a guarded blow; the HHA presentation,
// the super attack's start, the round-end and win poses with their bodies
// and letterings, the support entry and leave; against a second style
// fighter, its shards caught by the reflect spheres the HHA move arms and
// sent back; and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "actionduel.h"
#include "battleeffects.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayercombo.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_battleend.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_battlewin.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_ghha_s.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_guard.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hha.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_quick_stand_on.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hhgaugeguard.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_executability.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_hhastart.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_style.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_supportentry.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_supportleave.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "padscript.h"
#include "battle/player/roster/letteringscreen.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "kxframework.h"
#include "letteringcatalogbuilder.h"
#include "rosterduel.h"
#include "speakinglinebuilder.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "vozfighterbuilder.h"
#include "wojfighterbuilder.h"

namespace vozfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kAnmSpa01 = 303, kAnmSpa02 = 304, kAnmStyleIn = 535, kAnmStyleOut = 536;
constexpr int32_t kAnmCutin = 495, kAnmWin1 = 592, kAnmWin2 = 594;
constexpr int32_t kHhaDirection = 9;
constexpr int32_t kFreezeCondition = 4;

// The status conditions, registered as the battle's loading registers them
// (the duel harness loads no battle), for as long as a test needs them.
class ConditionFactoryScope {
 public:
  ConditionFactoryScope() {
    if (kxHealthFactory::Get() != nullptr) return;
    kxRegisterHealthConditions(*kxHealthFactory::Create());
    own_ = true;
  }
  ~ConditionFactoryScope() {
    if (own_) kxHealthFactory::Destroy();
  }
  ConditionFactoryScope(const ConditionFactoryScope&) = delete;
  ConditionFactoryScope& operator=(const ConditionFactoryScope&) = delete;

 private:
  bool own_ = false;
};

DuelFighterData VozFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVozFighterId};
  data.standInId = kStandIn;
  return data;
}

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kVozFighterId, kStandIn, seed, threaded);
}

// The auto-combo's current step, which only the auto-combo moves on.
struct EasyBeatIndex : kxPlayer {
  static int32_t kxPlayer::*Member() { return &EasyBeatIndex::m_easyBeatIndex; }
};

class VozFighter : public ::testing::Test {
 protected:
  VozFighter() : data_(VozFighterData()), h_(60, &data_) {}
  kxPlayer_5_VOZ& Voz() { return static_cast<kxPlayer_5_VOZ&>(h_.Fighter(0)); }
  void Start(uint32_t seed) { StartDuel(h_, seed, false); }
  void Play(int32_t action) {
    kxPlayerActionManager& m = Voz().GetActionManager();
    m.RequestAction(action, 0);
    m.ApplyRequest();
  }
  // Steps until `done` holds (at most `frames` frames); true when it did.
  template <typename F>
  bool StepUntil(F done, int32_t frames = 400) {
    for (int32_t i = 0; i < frames; ++i) {
      if (done()) return true;
      h_.Step();
    }
    return done();
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(VozFighter, TheSlotMakesTheFighterWithItsStyleBodyAndMovesFromItsData) {
  Start(11);
  kxPlayer_5_VOZ& voz = Voz();
  ASSERT_STREQ(voz.GetTypeInfo()->name, "kxPlayer_5_VOZ");
  EXPECT_EQ(voz.GetCrisisKind(), 2);
  ASSERT_NE(voz.GetStyleModel(), nullptr) << "the style body is made at set-up";
  EXPECT_EQ(voz.GetStyleModel()->charaId, kVozStyleId);
  EXPECT_EQ(voz.GetOwnModel(), voz.GetModel());
  kxPlayerActionManager& m = voz.GetActionManager();
  auto* presentation = IsKindOf<kxPlAct_5_VOZ_SPMD_HHAStart>(m.GetAction(kVozHhaAction));
  ASSERT_NE(presentation, nullptr) << "the HHA move inside its presentation";
  EXPECT_NE(IsKindOf<kxPlAct_5_VOZ_HHA>(presentation->GetInnermost()), nullptr);
  for (int32_t id : {145, 147})
    EXPECT_STREQ(m.GetAction(id)->GetTypeInfo()->name, id == 145 ? "kxPlAct_BattleWin" : "kxPlAct_BattleEnd");
  EXPECT_NE(dynamic_cast<kxPlAct_5_VOZ_BattleWin*>(m.GetAction(145)), nullptr);
  EXPECT_NE(dynamic_cast<kxPlAct_5_VOZ_BattleEnd*>(m.GetAction(147)), nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_5_VOZ_SupportLeave>(m.GetAction(160)), nullptr) << "support actions only as support";
  EXPECT_NE(IsKindOf<kxPlAct_5_VOZ_HHGaugeGuard>(m.GetAction(kVozGaugeGuardAction)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_VOZ_SPMD_Executability>(m.GetAction(kVozStyleBlowAction)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_VOZ_Style>(m.GetAction(kxPlayer_5_VOZ::kActStyle)), nullptr);
  // The factories match whole names only.
  struct Case {
    const char* key;
    bool decorator;
    bool made;
  } const cases[] = {{"5vozHha", false, true},
                     {"5voz_hhGaugeGuard", false, true},
                     {"5vozHh", false, false},
                     {"5voz_executability", true, true},
                     {"5voz_hhaStart", true, true},
                     {"5voz_hhastart", true, false},
                     {"5voz_executabilityX", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* made =
        c.decorator ? voz.CreateSpmDecorator(c.key, nullptr, "x", 6) : voz.CreateSpecialMove(c.key, "x", 6);
    EXPECT_EQ(made != nullptr, c.made);
    kxDelete(made);
  }
}

TEST_F(VozFighter, TheStyleSwapsTheBodyKeepsTheIdAndPlaysTheVariantsTheBodyHolds) {
  Start(13);
  kxPlayer_5_VOZ& voz = Voz();
  kxGameObjDraw* own = voz.GetModel();
  voz.*EasyBeatIndex::Member() = 2;
  struct Step {
    int32_t action, kind, argument;
  };
  auto chain = [&voz] {
    Step s{};
    voz.GetEasyBeatStep(&s.action, &s.kind, &s.argument);
    return s;
  };
  EXPECT_EQ(chain().action, 67);
  EXPECT_EQ(chain().kind, 5);
  Play(kxPlayer_5_VOZ::kActStyle);
  ASSERT_TRUE(voz.IsStyleOn()) << "the style action puts the style on";
  EXPECT_EQ(voz.GetModel(), voz.GetStyleModel());
  EXPECT_EQ(voz.GetCurrentAnmId(), kAnmStyleIn);
  EXPECT_EQ(voz.GetCharaId(), kVozFighterId);
  EXPECT_STREQ(voz.GetCharaCodeAlias(), kVozFighterCode);
  uint32_t flags = 0;
  voz.GetConditionFlags(&flags);
  EXPECT_NE(flags & 0x800000u, 0u);
  const Step styled = chain();
  EXPECT_EQ(styled.action, 68);
  EXPECT_EQ(styled.kind, 6);
  EXPECT_EQ(styled.argument, 0);
  // The style body holds the first blow's variant, not the second's.
  struct Case {
    int32_t requested, mapped, started;
  } const cases[] = {{kAnmSpa01, 423, 423}, {kAnmSpa02, 424, kAnmSpa02}, {41, 41, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(voz.GetMappedAnmId(c.requested), c.mapped);
    voz.SetAnm(c.requested, 1.0f, 0, 0, 1, 0, 0);
    EXPECT_EQ(voz.GetCurrentAnmId(), c.started);
  }
  voz.StyleOff(false);
  EXPECT_EQ(voz.GetModel(), own);
  EXPECT_EQ(voz.GetMappedAnmId(kAnmSpa01), kAnmSpa01);
  EXPECT_EQ(chain().action, 67);
  // Worn at the end of the duel: the harness frees both bodies.
  voz.StyleOn(false);
}

TEST_F(VozFighter, TheDuelDownGimmickKeepsTheStyleThroughOneDeath) {
  Start(17);
  kxPlayer_5_VOZ& voz = Voz();
  voz.StyleOn(false);
  voz.StartDuelDown();
  voz.SetDead();
  EXPECT_TRUE(voz.IsStyleOn()) << "the first death after the gimmick keeps it";
  voz.SetDead();
  EXPECT_FALSE(voz.IsStyleOn()) << "a second one drops it";
  EXPECT_EQ(voz.GetModel(), voz.GetOwnModel());
}

TEST_F(VozFighter, TheGaugeGuardTakesBlowsOnTheGaugeUnlessEmptyOrUnblockable) {
  struct Case {
    const char* name;
    float gauge;
    std::vector<int32_t> attributes;
    const char* row;
    bool blocked;
  } const cases[] = {
      {"with gauge", 100.0f, {}, "DAMAGE_ID_SMALL_UC", true},
      {"an empty gauge", 0.0f, {}, "DAMAGE_ID_SMALL_UC", false},
      {"attribute 16", 100.0f, {16}, "DAMAGE_ID_SMALL_UC", false},
      {"attribute 17", 100.0f, {17}, "DAMAGE_ID_SMALL_UC", false},
  };
  uint32_t seed = 21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    Play(kVozGaugeGuardAction);
    ASSERT_TRUE(StepUntil([&voz] { return voz.m_gaugeGuardOn != 0; }, 30)) << "its motion turns the guard on";
    voz.SetGauge(c.gauge);
    const float life = voz.GetLife();
    DuelHarness::ScriptedAttack blow;
    blow.row = c.row;
    blow.attributes = c.attributes;
    h_.ScriptAttack(1, blow);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_EQ(voz.GetLife() == life, c.blocked);
    EXPECT_EQ(voz.GetActionManager().GetCountdown(2) > 0, c.blocked) << "the guard stiffness runs";
    if (c.blocked) {
      EXPECT_EQ(voz.m_gaugeGuardOn, 1);
      EXPECT_FLOAT_EQ(voz.GetGauge(), c.gauge + kVozGaugeGuardCost);
      EXPECT_EQ(voz.GetActionManager().GetCurrentId(), kVozGaugeGuardAction) << "no reaction";
    } else {
      EXPECT_EQ(voz.m_gaugeGuardOn, 0) << "a blow it lets through ends the guard";
    }
  }
}

// A constant merged into the fighter's table for one case.
void SetConstant(kxPlayer& p, const char* name, float value) {
  char text[160];
  std::snprintf(text, sizeof text, "<?xml version=\"1.0\"?>\n<root><data name=\"%s\" value=\"%g\"/></root>", name,
                static_cast<double>(value));
  p.GetConstParam().MergeText(text, std::strlen(text));
}

TEST_F(VozFighter, TheStylishGuardCostsItsShareOfLifeAndIsRefusedBelowIt) {
  struct Case {
    const char* name;
    float consumption;
    float lifeRatio;
    bool timeStopped;
    bool dead;
    bool allowed;
  } const cases[] = {
      {"no cost at a low life", 0.0f, 0.05f, false, false, true},
      {"no cost at full life", 0.0f, 1.0f, false, false, true},
      {"a cost below the life", 0.2f, 0.5f, false, false, true},
      {"a cost above the life", 0.2f, 0.1f, false, false, false},
      {"time-stopped", 0.2f, 0.5f, true, false, false},
      {"dead", 0.0f, 0.5f, false, true, false},
  };
  uint32_t seed = 81;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    if (c.consumption > 0.0f) SetConstant(voz, "stylishGrd_Consumption", c.consumption);
    auto* stylish =
        IsKindOf<kxPlAct_5_VOZ_Stylish_Guard>(voz.GetActionManager().GetAction(kxPlayer_5_VOZ::kActStylishGuard));
    ASSERT_NE(stylish, nullptr);
    ASSERT_NE(IsKindOf<kxPlAct_5_VOZ_Just_Guard>(stylish->GetJustGuard()), nullptr) << "its own just guard";
    voz.SetLife(c.lifeRatio * voz.GetMaxLife(), 1);
    if (c.dead) voz.koFlag = 1;
    if (c.timeStopped) {
      h_.Duel().GetTimeStopManager().BeginTimeStop(1);
      ASSERT_TRUE(voz.IsTimeStopped()) << "the other side stops its time";
    }
    EXPECT_EQ(stylish->CanCancelInto(kxPlayer_5_VOZ::kActStylishGuard), c.allowed);
    if (c.timeStopped) h_.Duel().GetTimeStopManager().EndTimeStop(1);
    if (!c.allowed) continue;
    const float life = voz.GetLife();
    const float guardPower = voz.GetGuardPower();
    Play(kxPlayer_5_VOZ::kActStylishGuard);
    EXPECT_FLOAT_EQ(life - voz.GetLife(), c.consumption * voz.GetMaxLife());
    EXPECT_FLOAT_EQ(voz.GetGuardPower(), guardPower) << "the guard gauge is not its price";
  }
}

TEST_F(VozFighter, TheJustGuardsPoseFollowsTheStyle) {
  struct Case {
    const char* name;
    bool style;
  } const cases[] = {{"out of the style", false}, {"in the style", true}};
  uint32_t seed = 85;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    if (c.style) voz.StyleOn(false);
    auto* just = IsKindOf<kxPlAct_5_VOZ_Just_Guard>(voz.GetActionManager().GetAction(kxPlayer_5_VOZ::kActJustGuard));
    ASSERT_NE(just, nullptr);
    std::vector<int32_t> poses;
    for (int32_t i = 0; i < 8; ++i) {
      Play(kxPlayer_5_VOZ::kActJustGuard);
      poses.push_back(just->lastPoseVariant / 3 + 1);
      Play(kPlActNut);
    }
    for (size_t i = 0; i < poses.size(); ++i) {
      SCOPED_TRACE(i);
      if (c.style) {
        EXPECT_GE(poses[i], 3) << "never poses 1 and 2";
      } else {
        EXPECT_LE(poses[i], 2);
      }
      if (i > 0) {
        EXPECT_NE(poses[i], poses[i - 1]) << "never the same twice in a row";
      }
    }
  }
}

std::vector<int32_t>& DashNotices() {
  static std::vector<int32_t> notices;
  return notices;
}
void RecordDashNotice(kxPlayer*, int32_t side, int32_t command) {
  if (side == 0) DashNotices().push_back(command);
}

TEST_F(VozFighter, TheDashesTellTheHudOnlyInTheStyle) {
  kxPlayerActionManager::SetHudNotify(&RecordDashNotice);
  struct Case {
    const char* name;
    int32_t action;
    bool style;
    bool told;
  } const cases[] = {{"front, out of the style", 5, false, false},
                     {"front, in the style", 5, true, true},
                     {"back, out of the style", 6, false, false},
                     {"back, in the style", 6, true, true}};
  uint32_t seed = 91;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    if (c.style) voz.StyleOn(false);
    DashNotices().clear();
    Play(c.action);
    for (int32_t i = 0; i < 30; ++i) h_.Step();
    EXPECT_EQ(!DashNotices().empty(), c.told);
  }
  kxPlayerActionManager::SetHudNotify(nullptr);
}

TEST_F(VozFighter, TheQuickStyleOnCostsAHundredFirstThenItsParameter) {
  Start(95);
  kxPlayer_5_VOZ& voz = Voz();
  SetConstant(voz, "quickStandOnCsmGauge", 30.0f);
  auto* quick = IsKindOf<kxPlAct_5_VOZ_Quick_Stand_On>(voz.GetActionManager().GetAction(140));
  ASSERT_NE(quick, nullptr);
  struct Case {
    const char* name;
    int32_t current;
    int32_t ground;
    bool style;
    float gauge;
    bool allowed;
  } const cases[] = {
      {"the first use with 99", kPlActAtkL, kxCharacterBase::kStanding, false, 99.0f, false},
      {"from a special move", kVozBlowAction, kxCharacterBase::kStanding, false, 300.0f, false},
      {"in the air", kPlActAtkL, kxCharacterBase::kInAir, false, 300.0f, false},
      {"in the style", kPlActAtkL, kxCharacterBase::kStanding, true, 300.0f, false},
      {"the first use with 100", kPlActAtkL, kxCharacterBase::kStanding, false, 100.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    voz.SetGroundState(c.ground);
    if (c.style) voz.StyleOn(false);
    voz.SetGauge(c.gauge);
    EXPECT_EQ(quick->CanStart(c.current), c.allowed);
    voz.StyleOff(false);
  }
  voz.SetGroundState(kxCharacterBase::kStanding);
  Play(kPlActAtkL);
  Play(140);
  ASSERT_EQ(voz.GetActionManager().GetCurrentId(), 140) << "it cancels the light attack";
  EXPECT_TRUE(voz.IsStyleOn());
  EXPECT_FLOAT_EQ(voz.GetGauge(), 70.0f) << "the parameter's cost";
  EXPECT_EQ(voz.GetCurrentAnmId(), kAnmStyleIn);
  voz.StyleOff(false);
  voz.SetGauge(30.0f);
  EXPECT_TRUE(quick->CanStart(kPlActAtkL)) << "later uses cost the parameter";
}

TEST_F(VozFighter, TheQuickStyleOnWaitsOutDirectionsAndCountsARunningComboOneStep) {
  struct Case {
    const char* name;
    bool direction;  // the other side's presentation runs
    bool combo;      // the stand-in's hits wait in the fighter's time stop
    bool allowed;
    int32_t breaks;
  } const cases[] = {{"during a direction", true, false, false, 0},
                     {"no combo runs", false, false, true, 0},
                     {"the enemy's combo runs", false, true, true, 1}};
  kxBattleDirectionManager::Create();
  uint32_t seed = 97;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    kxPlayer& standIn = h_.Fighter(1);
    if (c.direction) kxBattleDirectionManager::BeginDirection(1, kHhaDirection);
    if (c.combo) {
      h_.Duel().GetTimeStopManager().BeginTimeStop(0);
      h_.ScriptAttack(0, DuelHarness::ScriptedAttack{});
      h_.Step();
      ASSERT_GT(standIn.GetDamage()->GetDeferredCount(), 0);
    }
    voz.SetGauge(300.0f);
    Play(kPlActAtkL);
    auto* quick = IsKindOf<kxPlAct_5_VOZ_Quick_Stand_On>(voz.GetActionManager().GetAction(140));
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->CanStart(kPlActAtkL), c.allowed);
    if (c.allowed) {
      Play(140);
      ASSERT_EQ(voz.GetActionManager().GetCurrentId(), 140);
      EXPECT_EQ(voz.GetCombo()->GetBreakCount(), c.breaks);
      EXPECT_EQ(standIn.GetDamage()->GetComboBreakCount(), c.breaks);
    }
    if (c.direction) kxBattleDirectionManager::EndDirection(kHhaDirection);
    if (c.combo) h_.Duel().GetTimeStopManager().EndTimeStop(0);
  }
  kxBattleDirectionManager::Destroy();
}

TEST_F(VozFighter, TheExecutabilityDecoratorOffersItsMoveByTheStyle) {
  Start(43);
  kxPlayer_5_VOZ& voz = Voz();
  auto* decorator = IsKindOf<kxPlAct_5_VOZ_SPMD_Executability>(voz.GetActionManager().GetAction(kVozStyleBlowAction));
  ASSERT_NE(decorator, nullptr);
  EXPECT_EQ(decorator->execType, 1) << "read from its data";
  kxPlAct_SpecialMove* inner = decorator->GetInnermost();
  ASSERT_NE(inner, nullptr);
  ASSERT_TRUE(inner->IsExecutable(7)) << "the move itself is free to start";
  struct Case {
    int32_t execType;
    bool style;
    bool executable;
  } const cases[] = {{1, false, false}, {1, true, true}, {2, true, false},
                     {2, false, true},  {3, true, true}, {3, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "execType " << c.execType << (c.style ? " in the style" : " outside it"));
    decorator->execType = c.execType;
    if (c.style)
      voz.StyleOn(false);
    else
      voz.StyleOff(false);
    EXPECT_EQ(decorator->IsExecutable(7), c.executable);
  }
  voz.StyleOff(false);
}

TEST_F(VozFighter, TheHhaMoveStartsTheIceModeOnlyOnceItsOwnPartBegan) {
  Start(31);
  kxPlayer_5_VOZ& voz = Voz();
  Play(kVozHhaAction);
  auto* outer = IsKindOf<kxPlAct_SpecialMove_Decorator>(voz.GetActionManager().GetCurrentAction());
  ASSERT_NE(outer, nullptr);
  auto* move = IsKindOf<kxPlAct_5_VOZ_HHA>(outer->GetInnermost());
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(voz.IsStyleOn()) << "out of the style it puts the style on first";
  EXPECT_EQ(voz.GetCurrentAnmId(), kAnmStyleIn);
  EXPECT_EQ(move->hhaPartStarted, 0);
  ASSERT_TRUE(StepUntil([move] { return move->hhaPartStarted != 0; }));
  EXPECT_FALSE(voz.IsHhaMode()) << "not before the move ends";
  ASSERT_TRUE(StepUntil([&voz] { return voz.IsHhaMode(); }));
  EXPECT_TRUE(voz.IsInTimeMode());
  EXPECT_FALSE(move->IsExecutable(7)) << "refused while the mode runs";
  EXPECT_EQ(voz.GetActionManager().IsEnabled(kxPlayer_5_VOZ::kActStyle), 0);
}

TEST_F(VozFighter, TheSuperAttackStartIsRefusedInTheAirOrFromTheStyleOrItself) {
  Start(35);
  kxPlayer_5_VOZ& voz = Voz();
  auto* gauge = IsKindOf<kxPlAct_SpecialMove_Decorator>(voz.GetActionManager().GetAction(124));
  ASSERT_NE(gauge, nullptr) << "the start inside its gauge decorator";
  auto* start = IsKindOf<kxPlAct_5_VOZ_GHHA_S>(gauge->GetInnermost());
  ASSERT_NE(start, nullptr);
  struct Case {
    const char* name;
    int32_t ground;
    int32_t current;
    bool allowed;
  } const cases[] = {{"in the air", kxCharacterBase::kInAir, kPlActNut, false},
                     {"from the style action", kxCharacterBase::kStanding, kxPlayer_5_VOZ::kActStyle, false},
                     {"from itself", kxCharacterBase::kStanding, 124, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    voz.SetGroundState(c.ground);
    EXPECT_EQ(start->CanStart(c.current), c.allowed);
  }
  voz.SetGroundState(kxCharacterBase::kStanding);
}

TEST_F(VozFighter, ATimeOutEndsTheModeIdleAtOnceAndBusyOnTheGroundWithTheRoundOpen) {
  struct Case {
    const char* name;
    bool idle;
  } const cases[] = {{"idle", true}, {"attacking", false}};
  uint32_t seed = 41;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    voz.StyleOn(false);
    voz.BeginHhaMode();
    if (!c.idle) Play(kVozBlowAction);
    char name[] = "jiqNX";
    voz.OnTimeModeEnd(name);
    EXPECT_EQ(voz.IsHhaMode(), !c.idle);
    EXPECT_EQ(voz.m_hhaEndPending != 0, !c.idle);
    if (!c.idle) {
      voz.CtrlComboWeightStep();
      EXPECT_FALSE(voz.IsHhaMode()) << "on the ground with no round result it ends";
    }
    voz.GetActionManager().ApplyRequest();
    EXPECT_EQ(voz.GetActionManager().GetCurrentId(), kxPlayer_5_VOZ::kActHhaFollowUp);
    EXPECT_FALSE(voz.IsStyleOn());
    EXPECT_EQ(voz.GetActionManager().IsEnabled(kxPlayer_5_VOZ::kActStyle), 1);
  }
}

// The ice pieces follow the hips by the rows' offsets in duel space, on
// the ground and in the air, never below height 10.
TEST_F(VozFighter, TheIcePiecesFollowTheHipsAndNeverSinkBelowHeightTen) {
  struct Case {
    const char* name;
    float rise;  // how far the fighter is put above its place
  } const cases[] = {{"standing", 0.0f}, {"in the air", 150.0f}};
  uint32_t seed = 45;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleEffects effects(h_);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    voz.StyleOn(false);
    voz.BeginHhaMode();
    voz.PlayHhaIceEffects();
    const zokxVector3 at = voz.GetPositionRef();
    voz.SetPosition(zokxVector3(at.x, at.y, at.z + c.rise));
    h_.Step();
    // A jump places the pieces at once on an odd frame (an even one halves
    // the step at 60 frames per second).
    if (kxGame::IsEvenDuelFrame()) h_.Step();
    zokxVector3 hips;
    ASSERT_TRUE(voz.GetCoordPosition(&hips, "trall"));
    voz.UpdateHhaIcePieces(true);
    int32_t placed = 0;
    for (int32_t i = 0; i < kxPlayer_5_VOZ::kIceCount; ++i) {
      if (!voz.GetEffects()->IsPlaying(kxPlayer_5_VOZ::kIceRows[i].name)) continue;
      ++placed;
      const float z = voz.m_icePieces[i].position.z;
      EXPECT_GE(z, 10.0f) << kxPlayer_5_VOZ::kIceRows[i].name;
      EXPECT_FLOAT_EQ(z, hips.z + kxPlayer_5_VOZ::kIceRows[i].offset[2]) << kxPlayer_5_VOZ::kIceRows[i].name;
    }
    EXPECT_EQ(placed, kxPlayer_5_VOZ::kIceCount) << "every row's effect plays";
    voz.EndHhaMode(false);
  }
}

TEST_F(VozFighter, EndingTheModeWithAProjectileHeldStopsTheCaptureEffect) {
  Start(51);
  kxPlayer_5_VOZ& voz = Voz();
  voz.StyleOn(false);
  voz.BeginHhaMode();
  // A capture whose projectile is gone by the mode's end.
  voz.OnSkillEvent(3, nullptr);
  kxPlayer_5_VOZ::CapturedSkill held;
  voz.m_capturedSkills.push_back(held);
  std::snprintf(voz.m_hhaRecEffectName, sizeof voz.m_hhaRecEffectName, "HHA_REC_7");
  voz.GetEffects()->PlayOnCoord(kxPlayer_5_VOZ::kEffectCapture, voz.m_hhaRecEffectName, "trall", "trall", 1, 0, nullptr,
                                -1);
  voz.m_hhaRecEffectOn = 1;
  voz.EndHhaMode(false);
  EXPECT_TRUE(voz.m_capturedSkills.empty());
  EXPECT_EQ(voz.m_hhaRecEffectOn, 0) << "the next capture plays an effect of its own";
  EXPECT_EQ(voz.m_ricochetRunning, 0);
  EXPECT_FALSE(voz.GetEffects()->IsPlaying("HHA_REC_7"));
}

TEST_F(VozFighter, AGuardedBlowInTheIceModeFreezesTheAttackerOnTheNextEvenFrame) {
  struct Case {
    const char* name;
    bool hhaMode;
    bool eventDue;
    bool frozen;
  } const cases[] = {{"in the ice mode", true, false, true},
                     {"outside it", false, false, false},
                     {"in the ice mode with an event of its own due", true, true, false}};
  // The gauge guard's closing motion fires an event 100 units in.
  constexpr int32_t kAnmEventSoon = kAnmSpa01 + 7;
  ConditionFactoryScope conditions;
  uint32_t seed = 61;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    kxPlayer& standIn = h_.Fighter(1);
    if (c.hhaMode) {
      voz.StyleOn(false);
      voz.BeginHhaMode();
    }
    voz.forcedGuard = 1;
    // Past the frame the round's idle begins on (its frame-0 events are due
    // there).
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    const float life = standIn.GetLife();
    const float vozLife = voz.GetLife();
    h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
    bool frozen = false;
    bool sawEventDue = false;
    for (int32_t i = 0; i < 60 && !frozen; ++i) {
      if (c.eventDue && voz.GetActionManager().GetCurrentId() == kPlActNut) {
        voz.SetAnm(kAnmEventSoon, 1.0f, 0, 0, 1, 0, 0);
        sawEventDue = sawEventDue || voz.HasMotionEventDue();
      }
      h_.Step();
      frozen = standIn.GetLife() < life;
    }
    EXPECT_EQ(sawEventDue, c.eventDue);
    EXPECT_EQ(frozen, c.frozen);
    if (c.frozen) {
      EXPECT_FLOAT_EQ(life - standIn.GetLife(), kVozFreezeDamage);
    }
    // The blow's condition takes hold on the health manager's next update.
    h_.Step();
    EXPECT_EQ(standIn.GetHealthManager()->IsConditionActive(kFreezeCondition), c.frozen) << "the freeze";
    standIn.GetHealthManager()->ClearAll();
    EXPECT_LE(vozLife - voz.GetLife(), 5.0f) << "the blow was guarded";
    EXPECT_EQ(voz.m_freezeRequested, 0);
  }
}

// A blow of the team fighter's member guarded in the ice mode: on the next
// even frame the member itself is struck with the freeze, handed the place
// its blow landed at; outside the ice mode nothing is recorded.
TEST(VozFreezeMember, AGuardedMemberBlowFreezesTheMemberAtTheBlowsPlace) {
  struct Case {
    const char* name;
    bool iceMode;
  } const cases[] = {{"in the ice mode", true}, {"outside it", false}};
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVozFighterId, kWojFighterId};
  DuelHarness h(60, &data);
  ConditionFactoryScope conditions;
  uint32_t seed = 81;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rosterduel::StartFacingDuel(h, kVozFighterId, kWojFighterId, seed++, false);
    auto& voz = static_cast<kxPlayer_5_VOZ&>(h.Fighter(0));
    auto& woj = static_cast<kxPlayer_5_WOJ&>(h.Fighter(1));
    kxPlayer_5_ZEV* zev = woj.GetZev();
    ASSERT_NE(zev, nullptr);
    // The member called out in front of its fighter.
    woj.SwitchToMember(0, 0);
    ASSERT_EQ(woj.GetZevPartner(), zev);
    if (c.iceMode) {
      voz.StyleOn(false);
      voz.BeginHhaMode();
    }
    voz.forcedGuard = 1;
    for (int32_t i = 0; i < 4; ++i) h.Step();
    // The blow lands on an odd frame; the freeze follows on the even one.
    if (kxGame::IsEvenDuelFrame()) h.Step();
    kxDamageSpec blow;
    std::snprintf(blow.name, sizeof blow.name, "MEMBER_BLOW");
    blow.damageId = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
    blow.damage = 50.0f;
    blow.guardDamage = 10;
    blow.hitStopFrames = 6;
    blow.guardStopFrames = 4;
    blow.attributes.Set(3);
    blow.attributes.Set(7);
    const zokxVector3 place(voz.GetPositionRef().x + 40.0f, voz.GetPositionRef().y + 5.0f, 90.0f);
    zev->SetHitShapeGroup(0, &blow, "MEMBER_BLOW");
    zev->AttackWithGroup(&voz, place, 0);
    const float vozLife = voz.GetLife();
    const float wojLife = woj.GetLife();
    h.Step();
    EXPECT_EQ(voz.m_freezeRequested, c.iceMode ? 1 : 0) << "recorded as the guard's result";
    EXPECT_EQ(voz.m_freezeTarget, c.iceMode ? static_cast<kxPlayer*>(zev) : nullptr) << "the member, not its fighter";
    EXPECT_LE(vozLife - voz.GetLife(), 10.0f) << "the blow was guarded";
    h.Step();
    EXPECT_EQ(voz.m_freezeRequested, 0);
    EXPECT_EQ(voz.m_freezeTarget, nullptr);
    if (c.iceMode) {
      EXPECT_NEAR(zev->GetPositionRef().x, place.x, 1.0f) << "handed its stored place";
      EXPECT_NEAR(zev->GetPositionRef().y, place.y, 1.0f);
      EXPECT_FLOAT_EQ(voz.m_freezeTargetPos.x, 0.0f) << "the stored place is reset";
      EXPECT_GT(zev->GetColorFlashes().GetEntry(1).value, 0.8f) << "the member's body flashes at full strength";
    }
    // The strike is judged on the member's own damage step on the next
    // frame: the team's life falls by the freeze damage.
    for (int32_t i = 0; i < 4; ++i) h.Step();
    if (c.iceMode) {
      EXPECT_FLOAT_EQ(wojLife - woj.GetLife(), kVozFreezeDamage);
      // Ten frames at 60 frames per second fade the flash away.
      EXPECT_LT(zev->GetColorFlashes().GetEntry(1).value, 0.6f);
    } else {
      EXPECT_FLOAT_EQ(woj.GetLife(), wojLife);
    }
    for (int32_t i = 0; i < 8; ++i) h.Step();
    EXPECT_FALSE(zev->GetColorFlashes().IsActive(1));
    EXPECT_EQ(zev->GetHealthManager()->IsConditionActive(kFreezeCondition), c.iceMode) << "the freeze";
    zev->GetHealthManager()->ClearAll();
  }
}

TEST_F(VozFighter, TheHhaPresentationPaysAtOnceAndStartsWithTheHhaPart) {
  struct Case {
    const char* name;
    bool style;
  } const cases[] = {{"in the style: the same frame", true}, {"out of the style: after the way in", false}};
  kxBattleDirectionManager::Create();
  uint32_t seed = 37;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    if (c.style) voz.StyleOn(false);
    uint16_t* counters = voz.GetSideRecord();
    ASSERT_NE(counters, nullptr);
    // Twice in a battle: the second presentation starts and ends as well.
    for (int32_t run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      if (c.style) voz.StyleOn(false);
      const uint16_t starts = counters[8];
      voz.SetGauge(150.0f);
      Play(kVozHhaAction);
      auto* presentation = IsKindOf<kxPlAct_5_VOZ_SPMD_HHAStart>(voz.GetActionManager().GetCurrentAction());
      ASSERT_NE(presentation, nullptr);
      auto* move = IsKindOf<kxPlAct_5_VOZ_HHA>(presentation->GetInnermost());
      ASSERT_NE(move, nullptr);
      EXPECT_FLOAT_EQ(voz.GetGauge(), 50.0f) << "100 gauge as the move begins";
      EXPECT_EQ(counters[8], starts + 1) << "the start is counted";
      EXPECT_EQ(voz.GetCurrentAnmId() == kAnmStyleIn, !c.style) << "535 only out of the style";
      EXPECT_EQ(presentation->presentationStarted, c.style ? 1 : 0);
      EXPECT_EQ(kxBattleDirectionManager::IsDirectionKind(kHhaDirection, 0), c.style);
      if (!c.style) {
        // The presentation waits for the frame the HHA part begins.
        ASSERT_TRUE(StepUntil([move] { return move->hhaPartStarted != 0; }));
        EXPECT_EQ(presentation->presentationStarted, 1);
        EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(kHhaDirection, 0));
        EXPECT_GT(presentation->framesBefore, 0);
      }
      EXPECT_FLOAT_EQ(voz.GetGauge(), 50.0f) << "the direction pays nothing more";
      ASSERT_TRUE(StepUntil([&voz] { return voz.IsHhaMode(); }));
      EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1)) << "the presentation ends with the move";
      voz.EndHhaMode(false);
      Play(kPlActNut);
    }
  }
  kxBattleDirectionManager::Destroy();
}

TEST_F(VozFighter, TheSuperAttackStartTakesTheStyleOffFirstAndCutsTheCameraAtTheStrike) {
  struct Case {
    const char* name;
    bool style, iceMode;
    const char* firstState;
    int32_t firstAnm;
  } const cases[] = {
      {"out of the style", false, false, kxPlAct_GHHA_Start::kStateCutin, kAnmCutin},
      {"in the style", true, false, kxPlAct_5_VOZ_GHHA_S::kStateStandOff, kAnmStyleOut},
      {"in the ice mode", true, true, kxPlAct_5_VOZ_GHHA_S::kStateStandOff, kAnmStyleOut},
  };
  uint32_t seed = 51;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_VOZ& voz = Voz();
    if (c.style) voz.StyleOn(false);
    if (c.iceMode) voz.BeginHhaMode();
    voz.SetGauge(300.0f);
    voz.SetCameraTransitionOverride(12.0f);
    auto* gauge = IsKindOf<kxPlAct_SpecialMove_Decorator>(voz.GetActionManager().GetAction(124));
    ASSERT_NE(gauge, nullptr);
    auto* start = IsKindOf<kxPlAct_5_VOZ_GHHA_S>(gauge->GetInnermost());
    ASSERT_NE(start, nullptr);
    const int32_t facing = voz.GetFacing();
    Play(124);
    h_.Step();
    EXPECT_EQ(start->GetCurrentStateName(), c.firstState);
    EXPECT_EQ(voz.GetCurrentAnmId(), c.firstAnm);
    EXPECT_FALSE(voz.IsStyleOn());
    EXPECT_EQ(voz.GetModel(), voz.GetOwnModel());
    EXPECT_FALSE(voz.IsHhaMode()) << "the ice mode ends with the style";
    ASSERT_TRUE(StepUntil([&] { return voz.GetCurrentAnmId() == kAnmCutin; }, 200)) << "then the cut-in";
    ASSERT_TRUE(StepUntil([&] { return start->GetCurrentStateName() == kxActStateStart; }, 400));
    EXPECT_FLOAT_EQ(voz.GetCameraTransitionOverride(), -1.0f) << "the strike cuts at once";
    EXPECT_EQ(voz.GetFacing(), facing);
  }
}

TEST_F(VozFighter, TheRoundEndPoseIsHeldInTheOwnBody) {
  Start(57);
  kxPlayer_5_VOZ& voz = Voz();
  voz.StyleOn(false);
  Play(147);
  EXPECT_FALSE(voz.IsStyleOn());
  EXPECT_EQ(voz.GetModel(), voz.GetOwnModel());
  EXPECT_EQ(voz.GetActionManager().GetCurrentId(), 147);
}

// The win poses with the game's lettering catalogue and layout loaded, and
// no speaking line playing.
class VozWin : public VozFighter {
 protected:
  void SetUp() override {
    previousHooks_ = kxGetPlayerCaptionHooks();
    kxPlayerCaptionHooks hooks;
    hooks.idle = [] { return int32_t{1}; };
    kxSetPlayerCaptionHooks(&hooks);
    screen_.Install(h_);
  }
  void TearDown() override {
    screen_.Remove();
    kxSetPlayerCaptionHooks(&previousHooks_);
    TgbinLoadSystem::WaitIdle();
  }

  rosterduel::LetteringScreen screen_;
  kxUiSoundEffectManager& letterings_ = screen_.letterings;
  kxPlayerCaptionHooks previousHooks_;
};

TEST_F(VozWin, EachPoseShowsItsBodyAndLetteringAndTheDuelRecordFlipsIt) {
  struct Case {
    const char* name;
    bool style;
    bool oddDraw;
    int32_t recorded;  // the pose animation the duel record names (0: none)
    bool emptyBody;    // the own body lacks every animation
    int32_t pose;
    bool styleBody;
    const char* lettering;
  } const cases[] = {
      {"pose 1 in the style", true, false, 0, false, kAnmWin1, false, "5VOZ_FRAME_BTL_WIN01_1P"},
      {"pose 2 out of the style", false, true, 0, false, kAnmWin2, true, "5VOZ_FRAME_BTL_WIN02_1P"},
      {"pose 1 recorded: pose 2", true, false, kAnmWin1, false, kAnmWin2, true, "5VOZ_FRAME_BTL_WIN02_1P"},
      {"pose 2 recorded: pose 1", false, true, kAnmWin2, false, kAnmWin1, false, "5VOZ_FRAME_BTL_WIN01_1P"},
      {"pose 1 missing from the body", false, false, 0, true, kAnmWin1, false, "5VOZ_FRAME_BTL_WIN01_1P"},
  };
  uint32_t seed = 61;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    letterings_.RemoveAllInstances();
    kxPlayer_5_VOZ& voz = Voz();
    std::vector<uint8_t> lines;
    if (c.recorded != 0) {
      SpeakingLineRecord r;
      r.kind = 2;
      r.variant = 1;
      r.codes[0] = voz.GetCharaCode();
      r.codes[1] = h_.Fighter(1).GetCharaCode();
      r.lines[0] = c.recorded == kAnmWin1 ? "PL_ANM_DEM_WIN_01_ST" : "PL_ANM_DEM_WIN_02_ST";
      lines = SpeakingLineBuilder().Add(r).Build();
      ASSERT_TRUE(h_.Duel().GetSpeakingLine().LoadFromPayload(lines.data(), lines.size()));
    }
    if (c.style) voz.StyleOn(false);
    if (c.emptyBody) voz.GetOwnModel()->AllocAnmTable(voz.GetOwnModel()->GetAnmTableCount());
    // A generator state whose next draw has the wanted parity.
    uint64_t state = 1;
    for (;; ++state) {
      voz.SetRandomState(state);
      if (((voz.Rand() & 1u) != 0) == c.oddDraw) break;
    }
    voz.SetRandomState(state);
    Play(145);
    auto* win = dynamic_cast<kxPlAct_5_VOZ_BattleWin*>(voz.GetActionManager().GetCurrentAction());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->winAnm, c.pose);
    EXPECT_EQ(voz.IsStyleOn(), c.styleBody);
    EXPECT_EQ(voz.GetModel(), c.styleBody ? voz.GetStyleModel() : voz.GetOwnModel());
    EXPECT_FALSE(voz.IsInTimeMode());
    ASSERT_NE(win->lettering, nullptr) << "the lettering comes before the animation check";
    EXPECT_STREQ(win->lettering->GetEntry().name, c.lettering);
    if (c.emptyBody) {
      EXPECT_EQ(win->phase, kxPlAct_BattleWin::kFailed);
    } else {
      EXPECT_EQ(voz.GetCurrentAnmId(), c.pose);
      EXPECT_EQ(win->phase, kxPlAct_BattleWin::kIntro);
      EXPECT_EQ(win->waitFrames, kxPlAct_5_VOZ_BattleWin::kWaitAfterSpeech);
      ASSERT_TRUE(StepUntil([win] { return win->phase == kxPlAct_BattleWin::kHeld; }, 200));
      Play(kPlActNut);
      EXPECT_FALSE(voz.IsStyleOn()) << "the pose's end takes the style off";
    }
    h_.Duel().GetSpeakingLine().Clear();
  }
}

// A second fighter of id 96 as side 0's support character.
TEST_F(VozFighter, AsASupportCharacterItEntersInTheStyleAndLeavesByItsJumpAwayFlag) {
  struct Case {
    const char* name;
    int32_t jumpAway;
    const char* state;
    int32_t anm;
  } const cases[] = {{"no jump-away flag: the walk-off", 0, kxPlAct_5_VOZ_SupportLeave::kLeave, 660},
                     {"the jump-away flag: the crouch first", 1, kxPlAct_SupportLeave::kPrepare, 105}};
  uint32_t seed = 67;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rosterduel::StartNumberedDuel(h_, kVozFighterId, kStandIn, seed++, false, 0, kVozFighterId);
    kxSupportChara* support = h_.Duel().GetSupport(0);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->GetJumpAwayFlag(), 0) << "off unless set";
    support->SetJumpAwayFlag(c.jumpAway);
    auto* body = IsKindOf<kxPlayer_5_VOZ>(support->GetFighter());
    ASSERT_NE(body, nullptr);
    kxPlayerActionManager& m = body->GetActionManager();
    auto* entry = IsKindOf<kxPlAct_5_VOZ_SupportEntry>(m.GetAction(157));
    auto* leave = IsKindOf<kxPlAct_5_VOZ_SupportLeave>(m.GetAction(160));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(leave, nullptr);
    body->Appear();
    body->ChangeAction(157, 0);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentAction(), entry);
    EXPECT_TRUE(body->IsStyleOn()) << "it enters in the style body";
    EXPECT_EQ(body->GetModel(), body->GetStyleModel());
    EXPECT_EQ(body->GetCurrentAnmId(), 654);
    body->ChangeAction(160, 0);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentAction(), leave);
    EXPECT_EQ(leave->GetCurrentStateName(), c.state);
    EXPECT_EQ(body->GetCurrentAnmId(), c.anm);
    // Off the field the harness does not run the body's animation steps:
    // the test plays them before each of the action's steps.
    int32_t frames = 0;
    bool jumped = false;
    while (leave->GetCurrentStateName() != kxActStateDefault && frames++ < 600) {
      body->ApplyPendingAnimation(0, 0, 0);
      body->GetModel()->Step(100);
      leave->Ctrl();
      if (leave->GetCurrentStateName() == kxPlAct_SupportLeave::kJump) {
        jumped = true;
        EXPECT_EQ(body->GetCurrentAnmId(), 661) << "the jump away";
        EXPECT_EQ(body->GetGroundState(), kxCharacterBase::kInAir);
      }
    }
    ASSERT_EQ(leave->GetCurrentStateName(), kxActStateDefault) << "the leave ends";
    EXPECT_EQ(jumped, c.jumpAway != 0);
    EXPECT_EQ(body->GetModel()->visible, 0) << "then hidden";
    if (c.jumpAway != 0) {
      EXPECT_EQ(body->GetGroundState(), 2) << "out of the way";
      continue;
    }
    EXPECT_FALSE(body->IsStyleOn()) << "the style is dropped";
    EXPECT_EQ(body->GetModel(), body->GetOwnModel());
  }
}

// The entry of a skill slot in the fighter's skill table.
int32_t SlotSkill(kxPlayer& p, const char* slot) {
  for (int32_t i = 0; i < kxPlayerSkillTable::kSlotCount; ++i)
    if (std::strcmp(kxPlayerSkillTable::GetSlotName(i), slot) == 0)
      return kxPlayer::LookupNamedId(p.GetSkillTable(), i);
  return -1;
}

// Two fighters of id 96: side 1's ice shards fly at side 0, which has
// played its HHA move into the ice mode (the move's motion arms the reflect
// spheres) and guards crouching (held down-back, so that it stays where it
// is).
class VozCapture : public ::testing::Test {
 protected:
  VozCapture() : data_(CaptureData()), h_(60, &data_) {}
  static DuelFighterData CaptureData() {
    DuelFighterData data = VozFighterData();
    data.skills = true;
    return data;
  }
  void Start(uint32_t seed, bool iceMode = true) {
    rosterduel::StartFacingDuel(h_, kVozFighterId, kVozFighterId, seed, false);
    h_.Pads().SetFrames(0, MakePadFrames({{0, kPadLeft | kPadDown, {}}}, 600));
    kxPlayer_5_VOZ& voz = Voz();
    voz.StyleOn(false);
    if (iceMode) {
      voz.SetGauge(150.0f);
      kxPlayerActionManager& m = voz.GetActionManager();
      m.RequestAction(kVozHhaAction, 0);
      m.ApplyRequest();
      for (int32_t i = 0; i < 300 && !voz.IsHhaMode(); ++i) h_.Step();
      ASSERT_TRUE(voz.IsHhaMode());
    }
    // Settled in its idle; the capture falls on an odd frame, so that the
    // send-back comes on the frame after it.
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    if (kxGame::IsEvenDuelFrame()) h_.Step();
    voz.forcedGuard = 1;
  }
  kxPlayer_5_VOZ& Voz() { return static_cast<kxPlayer_5_VOZ&>(h_.Fighter(0)); }
  // A shard of `slot` launched by side 1 `ahead` units in front of side
  // 0's body shape `sphere` (where its reflect sphere sits; `rise` above
  // it), flying at it; its object id.
  int32_t Shard(int32_t sphere, float ahead, const char* slot = kVozShardSlot, float rise = 0.0f) {
    kxPlayer& thrower = h_.Fighter(1);
    const int32_t skill = SlotSkill(thrower, slot);
    const zokxVector3* centre = Voz().GetBodyShapes().GetShapePosition(sphere);
    if (skill < 0 || centre == nullptr) return -1;
    const float toward = Voz().GetPositionRef().x < thrower.GetPositionRef().x ? -1.0f : 1.0f;
    const zokxVector3 at(centre->x - toward * ahead, centre->y, centre->z + rise);
    if (thrower.LaunchSkill(skill, at, zokxVector3(toward * 8.0f, 0, 0), zokxVector3(0, 0, 1)) != 0) return -1;
    return thrower.GetLastSkillObjectId();
  }
  bool Held(int32_t id) const {
    for (const kxPlayer_5_VOZ::CapturedSkill& c : const_cast<VozCapture*>(this)->Voz().m_capturedSkills)
      if (c.skillId == id) return true;
    return false;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(VozCapture, TheHhaMovesMotionArmsTheSpheresOnTheBodyShapesWithItsHit) {
  Start(75);
  kxPlayer_5_VOZ& voz = Voz();
  EXPECT_TRUE(voz.m_reflectAttack.attributes.Has(45)) << "the event's hit sends skill objects back";
  for (int32_t i = 0; i < kxPlayer_5_VOZ::kReflectSpheres; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(voz.m_reflectShapes[i].kind, 32 + 2 * i);
    EXPECT_NE(voz.m_reflectShapes[i].text[0], '\0') << "a body coordinate";
    EXPECT_EQ(voz.m_attackHitHHA.IsEnabled(i), voz.GetBodyShapes().IsEnabled(i));
    const zokxVector3* sphere = voz.m_attackHitHHA.GetShapePosition(i);
    const zokxVector3* body = voz.GetBodyShapes().GetShapePosition(i);
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(sphere->z, body->z, 1.0f) << "on the body shape's coordinate";
    float sx = 0.0f, sy = 0.0f, sz = 0.0f, bx = 0.0f, by = 0.0f, bz = 0.0f;
    voz.m_attackHitHHA.GetShapeSize(i, sx, sy, sz);
    voz.GetBodyShapes().GetShapeSize(i, bx, by, bz);
    EXPECT_FLOAT_EQ(sx, bx);
    EXPECT_FLOAT_EQ(sy, by);
    EXPECT_FLOAT_EQ(sz, bz);
  }
  EXPECT_FALSE(voz.m_attackHitHHA.IsEnabled(3)) << "three spheres of the five shapes";
  voz.EndHhaMode(false);
  for (int32_t i = 0; i < kxPlayer_5_VOZ::kReflectSpheres; ++i) EXPECT_FALSE(voz.m_attackHitHHA.IsEnabled(i)) << i;
  h_.Step();
  for (int32_t i = 0; i < kxPlayer_5_VOZ::kReflectSpheres; ++i)
    EXPECT_FALSE(voz.m_attackHitHHA.IsEnabled(i)) << "shut outside the mode " << i;
}

// A shard flying at the fighter from in front: the spheres catch it in the
// ice mode and the fighter takes nothing; one marked as an HHA's or a super
// attack's, one already sent back, one flying over the fighter's head and
// any shard outside the ice mode pass the spheres.
TEST_F(VozCapture, OnlyAPlainShardReachingTheSpheresInTheIceModeIsCaught) {
  struct Case {
    const char* name;
    const char* slot;
    int32_t sphere;
    float rise;
    bool iceMode;
    bool reflectedBefore;
    bool caught;
  } const cases[] = {
      {"a plain shard at the chest", kVozShardSlot, 0, 0.0f, true, false, true},
      {"a plain shard at the head", kVozShardSlot, 1, 0.0f, true, false, true},
      {"a plain shard at the hips", kVozShardSlot, 2, 0.0f, true, false, true},
      {"an HHA's shard (bit 16)", kVozHhaShardSlot, 0, 0.0f, true, false, false},
      {"a super attack's shard (bit 17)", kVozGhaShardSlot, 0, 0.0f, true, false, false},
      {"a shard sent back before", kVozShardSlot, 0, 0.0f, true, true, false},
      {"over the head", kVozShardSlot, 1, 150.0f, true, false, false},
      {"outside the ice mode", kVozShardSlot, 0, 0.0f, false, false, false},
  };
  uint32_t seed = 171;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++, c.iceMode);
    kxPlayer_5_VOZ& voz = Voz();
    const int32_t id = Shard(c.sphere, 80.0f, c.slot, c.rise);
    ASSERT_GE(id, 0);
    if (c.reflectedBefore) FindSkillObject(id)->reflected = 1;
    const float life = voz.GetLife();
    bool caught = false;
    for (int32_t i = 0; i < 60 && !caught; ++i) {
      h_.Step();
      caught = Held(id);
    }
    EXPECT_EQ(caught, c.caught);
    if (c.caught) {
      const kxGameObjectSkill* shard = FindSkillObject(id);
      ASSERT_NE(shard, nullptr);
      EXPECT_EQ(shard->side, voz.GetSide()) << "turned to the catcher's side";
      EXPECT_EQ(voz.GetLife(), life) << "caught, not struck";
      EXPECT_EQ(voz.m_captureSoundCount, 1);
    } else {
      EXPECT_EQ(voz.m_captureSoundCount, 0);
    }
  }
}

// The mode ended while a caught shard is held: the shard is taken away, the
// capture effect stops with it, and the next capture in a later ice mode
// plays an effect of its own.
TEST_F(VozCapture, AfterTheModeEndedWithAShardHeldTheNextCapturePlaysItsOwnEffect) {
  BattleEffects effects(h_);
  Start(77);
  kxPlayer_5_VOZ& voz = Voz();
  const int32_t first = Shard(0, 80.0f);
  ASSERT_GE(first, 0);
  for (int32_t i = 0; i < 40 && voz.m_capturedSkills.empty(); ++i) h_.Step();
  ASSERT_EQ(voz.m_capturedSkills.size(), 1u);
  char name[32];
  std::snprintf(name, sizeof name, "HHA_REC_%u", static_cast<unsigned>(first));
  EXPECT_STREQ(voz.m_hhaRecEffectName, name);
  EXPECT_TRUE(voz.GetEffects()->IsPlaying(name));
  voz.EndHhaMode(false);
  EXPECT_FALSE(voz.GetEffects()->IsPlaying(name)) << "stopped with the shard taken away";
  EXPECT_EQ(voz.m_hhaRecEffectOn, 0);
  h_.Step();
  EXPECT_EQ(FindSkillObject(first), nullptr) << "the held shard is gone";
  // Into the ice mode again; the next shard's capture.
  voz.SetGauge(150.0f);
  kxPlayerActionManager& m = voz.GetActionManager();
  for (int32_t i = 0; i < 60 && !m.IsInFreeState(); ++i) h_.Step();
  m.RequestAction(kVozHhaAction, 0);
  m.ApplyRequest();
  for (int32_t i = 0; i < 300 && !voz.IsHhaMode(); ++i) h_.Step();
  ASSERT_TRUE(voz.IsHhaMode());
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  const int32_t second = Shard(0, 80.0f);
  ASSERT_GE(second, 0);
  for (int32_t i = 0; i < 40 && voz.m_capturedSkills.empty(); ++i) h_.Step();
  ASSERT_EQ(voz.m_capturedSkills.size(), 1u);
  std::snprintf(name, sizeof name, "HHA_REC_%u", static_cast<unsigned>(second));
  EXPECT_STREQ(voz.m_hhaRecEffectName, name) << "an effect of its own";
  EXPECT_TRUE(voz.GetEffects()->IsPlaying(name));
}

TEST_F(VozCapture, TwoShardsCaughtInOneFrameShareOneSoundAndEffectAndGoBackInOrder) {
  Start(71);
  kxPlayer_5_VOZ& voz = Voz();
  // Side by side, in front of the spheres: they reach them on one frame.
  const int32_t first = Shard(0, 80.0f);
  const int32_t second = Shard(2, 80.0f);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  for (int32_t i = 0; i < 40 && voz.m_capturedSkills.empty(); ++i) h_.Step();
  ASSERT_EQ(voz.m_capturedSkills.size(), 2u) << "both caught in the frame";
  // The duel's frame parity is the coming frame's.
  const bool nextIsEven = kxGame::IsEvenDuelFrame();
  EXPECT_EQ(voz.m_capturedSkills[0].skillId, first);
  EXPECT_EQ(voz.m_capturedSkills[1].skillId, second);
  EXPECT_EQ(voz.m_captureSoundCount, 1) << "one capture sound";
  EXPECT_EQ(voz.m_hhaRecEffectOn, 1);
  char name[32];
  std::snprintf(name, sizeof name, "HHA_REC_%u", static_cast<unsigned>(first));
  EXPECT_STREQ(voz.m_hhaRecEffectName, name) << "one effect, named after the first";
  EXPECT_EQ(voz.GetActionManager().IsPendingValid() ? voz.GetActionManager().GetPending().id
                                                    : voz.GetActionManager().GetCurrentId(),
            kxPlayer_5_VOZ::kActGuard)
      << "a held guard";
  voz.GetActionManager().ApplyRequest();
  auto* guard = IsKindOf<kxPlAct_5_VOZ_Guard>(voz.GetActionManager().GetCurrentAction());
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(&guard->GetCurrentHit(), &voz.m_touchedSkillHit) << "no blow this frame: the shard's hit";
  const float life = voz.GetLife();
  if (!nextIsEven) {
    h_.Step();
    ASSERT_EQ(voz.m_capturedSkills.size(), 2u) << "held through the odd frame";
    for (int32_t id : {first, second}) {
      const kxGameObjectSkill* skill = FindSkillObject(id);
      ASSERT_NE(skill, nullptr);
      EXPECT_EQ(skill->velocity.LengthSquared(), 0.0f) << "held still";
    }
  }
  h_.Step();
  EXPECT_TRUE(voz.m_capturedSkills.empty()) << "sent back on the next even frame";
  EXPECT_EQ(voz.GetLife(), life) << "caught, not struck";
  EXPECT_EQ(voz.m_ricochetRunning, 1);
  for (int32_t id : {first, second}) {
    const kxGameObjectSkill* skill = FindSkillObject(id);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->side, 0) << "now the catcher's";
    EXPECT_GT(skill->velocity.x * voz.GetFacingShown().x, 0.0f) << "along the catcher's facing";
  }
}

// The guard sparks (normal, heavy, gauge guard) made while a test runs, as
// still effects: their place is read while they live.
constexpr int32_t kGuardSparks[] = {37, 38, 41};
std::vector<zokxEffect*> g_guardSparks;

template <int32_t Id>
zokxEffect* MakeGuardSpark() {
  zokxEffect* effect = StillEffectFactories()[Id]();
  g_guardSparks.push_back(effect);
  return effect;
}

class GuardSparks {
 public:
  GuardSparks() : table_(MakeTable()), effects_(table_.data(), kStillEffectIds) { g_guardSparks.clear(); }
  ~GuardSparks() { g_guardSparks.clear(); }
  GuardSparks(const GuardSparks&) = delete;
  GuardSparks& operator=(const GuardSparks&) = delete;
  const std::vector<zokxEffect*>& Made() const { return g_guardSparks; }

 private:
  static std::vector<zokxEffectManager::Factory> MakeTable() {
    std::vector<zokxEffectManager::Factory> table(StillEffectFactories(), StillEffectFactories() + kStillEffectIds);
    table[kGuardSparks[0]] = &MakeGuardSpark<kGuardSparks[0]>;
    table[kGuardSparks[1]] = &MakeGuardSpark<kGuardSparks[1]>;
    table[kGuardSparks[2]] = &MakeGuardSpark<kGuardSparks[2]>;
    return table;
  }
  std::vector<zokxEffectManager::Factory> table_;
  ScopedEffectManager effects_;
};

// A caught shard takes no blow, yet the catch shows a guard spark: one per
// caught shard, on the frame of the catch, where the shard met the spheres;
// holding it and sending it back show none there.
TEST_F(VozCapture, EachCatchShowsOneGuardSparkWhereTheShardMetTheSpheres) {
  GuardSparks sparks;
  Start(73);
  kxPlayer_5_VOZ& voz = Voz();
  // The sparks within a sphere's reach of `point`.
  const auto sparksBy = [&sparks](const zokxVector3& point) {
    int32_t n = 0;
    for (const zokxEffect* e : sparks.Made()) {
      zokxVector3 at;
      e->GetPosition(&at);
      const zokxVector3 d(at.x - point.x, at.y - point.y, at.z - point.z);
      if (d.LengthSquared() < 10.0f * 10.0f) ++n;
    }
    return n;
  };
  const int32_t first = Shard(0, 80.0f);
  ASSERT_GE(first, 0);
  for (int32_t i = 0; i < 40 && !Held(first); ++i) {
    h_.Step();
    if (!Held(first)) {
      EXPECT_TRUE(sparks.Made().empty()) << "no spark before the catch, frame " << i;
    }
  }
  ASSERT_TRUE(Held(first));
  ASSERT_EQ(sparks.Made().size(), 1u) << "one spark with the catch";
  const zokxEffect* spark = sparks.Made()[0];
  EXPECT_EQ(spark->effectId, 37) << "a plain shard's spark";
  zokxVector3 at;
  spark->GetPosition(&at);
  const zokxVector3 touched = voz.m_touchedSkillHit.hitPosition;
  const zokxVector3* chest = voz.GetBodyShapes().GetShapePosition(0);
  ASSERT_NE(chest, nullptr);
  EXPECT_NEAR(at.z, touched.z, 1.0f) << "at the contact's height";
  EXPECT_NEAR(at.z, chest->z, 40.0f) << "by the chest's sphere";
  const float ahead = (at.x - voz.GetPositionRef().x) * voz.GetFacingShown().x;
  EXPECT_GT(ahead, 0.0f) << "in front of the catcher";
  EXPECT_EQ(voz.m_reflectSparkPending, 0) << "nothing left for a later blow";
  for (int32_t i = 0; i < 6; ++i) h_.Step();
  EXPECT_FALSE(Held(first)) << "sent back";
  EXPECT_EQ(sparksBy(at), 1) << "held and sent back without a spark of their own";
  EXPECT_EQ(sparks.Made().size(), 1u) << "the guard the catch began shows none elsewhere";
  // A second catch, a spark of its own on its frame.
  const int32_t second = Shard(2, 80.0f);
  ASSERT_GE(second, 0);
  size_t before = sparks.Made().size();
  for (int32_t i = 0; i < 40 && !Held(second); ++i) {
    before = sparks.Made().size();
    h_.Step();
  }
  ASSERT_TRUE(Held(second));
  EXPECT_EQ(sparks.Made().size(), before + 1);
}

// One scripted duel against a second style fighter: the style, the gauge
// guard taking a blow, the HHA move with its presentation, an ice shard of
// the opponent caught by the spheres (guarding crouched) and sent back, a
// blow guarded in the ice mode and the win pose; the checksum after every
// frame.
struct VozDuelSeen {
  bool played = false, won = false, presented = false, captured = false, sentBack = false;
};

std::vector<uint32_t> RunVozDuel(DuelHarness& h, uint32_t seed, bool threaded, VozDuelSeen* seen) {
  rosterduel::StartFacingDuel(h, kVozFighterId, kVozFighterId, seed, threaded);
  // The ice mode runs from about frame 180 to 230; the shard flies in on
  // frame 190, while side 0 guards crouched (the pad's rows count logic
  // frames, two duel frames each).
  constexpr int32_t kShardFrame = 190;
  h.Pads().SetFrames(
      0, MakePadFrames({{0, 0, {}}, {(kShardFrame - 6) / 2, kPadLeft | kPadDown, {}}, {(kShardFrame + 36) / 2, 0, {}}},
                       200));
  auto& voz = static_cast<kxPlayer_5_VOZ&>(h.Fighter(0));
  kxPlayer& thrower = h.Fighter(1);
  std::vector<uint32_t> sums;
  DuelHarness::ScriptedAttack blow;
  int32_t shard = -1;
  for (int32_t i = 0; i < 420; ++i) {
    kxPlayerActionManager& m = voz.GetActionManager();
    if (i == 5) m.RequestAction(kxPlayer_5_VOZ::kActStyle, 0);
    if (i == 60) m.RequestAction(kVozGaugeGuardAction, 0);
    if (i == 70) h.ScriptAttack(1, blow);
    if (i == 148) voz.SetGauge(150.0f);
    if (i == 150) m.RequestAction(kVozHhaAction, 0);
    // It guards the shard as the capture fixture's fighter does.
    if (i == kShardFrame - 6) voz.forcedGuard = 1;
    if (i == kShardFrame + 36) voz.forcedGuard = 0;
    if (i == kShardFrame) {
      const zokxVector3* chest = voz.GetBodyShapes().GetShapePosition(0);
      const float toward = voz.GetPositionRef().x < thrower.GetPositionRef().x ? -1.0f : 1.0f;
      const int32_t skill = SlotSkill(thrower, kVozShardSlot);
      if (chest != nullptr && skill >= 0 &&
          thrower.LaunchSkill(skill, zokxVector3(chest->x - toward * 80.0f, chest->y, chest->z),
                              zokxVector3(toward * 8.0f, 0, 0), zokxVector3(0, 0, 1)) == 0)
        shard = thrower.GetLastSkillObjectId();
    }
    if (i == 300) h.ScriptAttack(1, blow);
    if (i == 360) m.RequestAction(145, 0);
    const bool held = !voz.m_capturedSkills.empty();
    h.Step();
    sums.push_back(h.Checksum());
    if (voz.IsHhaMode()) seen->played = true;
    if (m.GetCurrentId() == 145 && voz.GetCurrentAnmId() >= kAnmWin1) seen->won = true;
    if (kxBattleDirectionManager::IsDirectionKind(kHhaDirection, 0)) seen->presented = true;
    if (shard >= 0 && !voz.m_capturedSkills.empty() && voz.m_capturedSkills[0].skillId == shard) seen->captured = true;
    const kxGameObjectSkill* flying = shard >= 0 ? FindSkillObject(shard) : nullptr;
    if (held && voz.m_capturedSkills.empty() && flying != nullptr && flying->side == 0) seen->sentBack = true;
  }
  return sums;
}

TEST(VozFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  DuelFighterData data = VozFighterData();
  data.skills = true;
  DuelHarness h(60, &data);
  VozDuelSeen inlineSeen, threadedSeen;
  // The HHA presentation runs as a battle direction.
  kxBattleDirectionManager::Create();
  const std::vector<uint32_t> inlined = RunVozDuel(h, 91, false, &inlineSeen);
  const std::vector<uint32_t> threaded = RunVozDuel(h, 91, true, &threadedSeen);
  kxBattleDirectionManager::Destroy();
  for (const VozDuelSeen* seen : {&inlineSeen, &threadedSeen}) {
    EXPECT_TRUE(seen->played) << "the ice mode ran";
    EXPECT_TRUE(seen->won) << "the win pose played";
    EXPECT_TRUE(seen->presented) << "the HHA presentation ran";
    EXPECT_TRUE(seen->captured) << "the shard was caught";
    EXPECT_TRUE(seen->sentBack) << "and sent back";
  }
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) ASSERT_EQ(inlined[i], threaded[i]) << "frame " << i;
}

}  // namespace vozfighter
