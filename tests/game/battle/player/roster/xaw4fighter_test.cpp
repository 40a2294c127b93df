// The later time-stopping Stand fighter XAW of id 75 as the battle makes
// it: through its factory slot from the generated "4xaw" files with its
// Stand XIQ of id 76, facing the stand-in on the duel harness's floor. Its
// time stop through its own move, the bearing shot limit, the bearings its
// Stand fires in the stop hanging until the first even frame after it and
// going on together in firing order, the cancel that schedules their
// release, the strength bit of its super out of a cancel, the Stand's
// moves, and a duel through a time stop replayed bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xaw_hha_owner_stand.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xaw_spmd_shootbearing.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_hha.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_spm01derived.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_spm1.h"
#include "battle/player/kxpart4_player/xaw/kxplayer_4_xaw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart4_player/xaw/kxstand_4_xiq.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "xaw4fighterbuilder.h"

namespace xaw4fighter {

using namespace testsupport;

constexpr int32_t kXaw = kXaw4FighterId;
constexpr int32_t kStandIn = 2;
constexpr int32_t kActShot = 66 + kXaw4ShotSpm;
constexpr int32_t kActTimeStop = 66 + kXaw4TimeStopSpm, kActTimeStopEnd = 66 + kXaw4TimeStopEndSpm;
constexpr int32_t kButtonLight = 5;
constexpr int32_t kCooldown = 300;

DuelFighterData XawData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kXaw};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kXaw, kStandIn, seed, threaded);
}

kxPlayerActionCommand* Innermost(kxPlayerActionCommand* action) {
  if (auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) return decorator->GetInnermost();
  return action;
}

// A bearing of the Stand's slot, placed as its motion rows place it.
int32_t SpawnBearing(kxPlayer& stand, const char* slot, const kxMotionEventRecord& place) {
  kxMotionEventRecord event{};
  std::strncpy(event.text, slot, sizeof event.text - 1);
  event.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY"));
  return stand.ExecPositionedMotionEvent(&event, &place) != 0 ? stand.GetLastSkillObjectId() : -1;
}

int32_t SpawnBearing(kxPlayer& stand, const char* slot) {
  kxMotionEventRecord place{};
  std::strncpy(place.text, "trall", sizeof place.text - 1);
  place.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D"));
  place.a2 = 40;
  return SpawnBearing(stand, slot, place);
}

class Xaw4Fighter : public ::testing::Test {
 protected:
  Xaw4Fighter() : data_(XawData()), h_(60, &data_) {}
  kxDuelTimeStopManager& Stops() { return h_.Duel().GetTimeStopManager(); }
  kxPlayer_4_XAW& Xaw() { return static_cast<kxPlayer_4_XAW&>(h_.Fighter(0)); }
  kxStand_4_XIQ& Xiq() { return *static_cast<kxStand_4_XIQ*>(Xaw().GetStandCharacter()); }
  bool StopTime() {
    Xaw().SetGauge(Xaw().GetGaugeMax());
    Xaw().GetActionManager().RequestAction(kActTimeStop, 0);
    for (int32_t i = 0; i < 240 && !Stops().IsStopping(0); ++i) h_.Step();
    return Stops().IsStopping(0) && h_.Fighter(1).IsTimeStopped();
  }
  bool UntilIdle() {
    for (int32_t i = 0; i < 300 && Xaw().GetActionManager().GetCurrentId() != kPlActNut; ++i) h_.Step();
    return Xaw().GetActionManager().GetCurrentId() == kPlActNut;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(Xaw4Fighter, IdSeventyFiveIsXawWithItsStandItsMovesAndTheStandsMoves) {
  StartDuel(h_, 11, false);
  ASSERT_STREQ(Xaw().GetTypeInfo()->name, "kxPlayer_4_XAW");
  ASSERT_NE(Xaw().GetStandCharacter(), nullptr);
  EXPECT_STREQ(Xiq().GetTypeInfo()->name, "kxStand_4_XIQ");
  EXPECT_EQ(Xiq().GetCharaId(), kXaw4StandId);
  EXPECT_STREQ(Xiq().GetCharaCode(), kXaw4StandCode);
  kxPlayerActionManager& m = Xaw().GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_4_XAW_SPMD_ShootBearing>(m.GetAction(kActShot)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_TimeStop>(Innermost(m.GetAction(kActTimeStop))), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_TimeStopEnd>(m.GetAction(kActTimeStopEnd)), nullptr);
  EXPECT_EQ(kxStandTimeStop::CooldownFrames(Xaw(), kxPlayer_4_XAW::Rules()), kCooldown);
  EXPECT_EQ(Xaw().standOnSpmEntries[2].actionId, 70);
  int32_t id = 0, kind = 0, argument = 0;
  Xaw().GetEasyBeatStepAt(2, &id, &kind, &argument);
  EXPECT_EQ(id, 73);
  struct Key {
    const char* key;
    const char* made;
  } const keys[] = {{"4xiq_spm01Derived", "kxPlAct_4_XIQ_SPM01Derived"},
                    {"4xiq_spm01", "kxPlAct_4_XIQ_SPM1"},
                    {"4xiq_hha", "kxPlAct_4_XIQ_HHA"},
                    {"4xiq_unknown", nullptr}};
  for (const Key& k : keys) {
    SCOPED_TRACE(k.key);
    kxPlAct_SpecialMove* move = Xiq().CreateSpecialMove(k.key, "spm_1", 6);
    if (k.made == nullptr) {
      EXPECT_EQ(move, nullptr);
      continue;
    }
    ASSERT_NE(move, nullptr);
    EXPECT_STREQ(move->GetTypeInfo()->name, k.made);
    kxDelete(move);
  }
  const float max = Xaw().GetGaugeMax();
  for (float gauge : {0.0f, max - 0.01f, max}) {
    uint32_t flags = 0;
    Xaw().SetGauge(gauge);
    Xaw().GetConditionFlags(&flags);
    EXPECT_EQ((flags & kxPlayer_4_XAW::kFullGaugeFlag) != 0, gauge >= max) << gauge;
  }
}

TEST_F(Xaw4Fighter, TheShotLimitHoldsOnlyInTheFightersOwnStop) {
  struct Case {
    const char* name;
    bool inStop;
    int32_t present;
    bool allowed;
  } const cases[] = {
      {"outside, nine bearings out", false, 9, true},
      {"in the stop, eight bearings hang", true, 8, true},
      {"in the stop, a tenth bearing", true, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, 12, false);
    if (c.inStop) {
      ASSERT_TRUE(StopTime());
      ASSERT_TRUE(UntilIdle());
    }
    // Both kinds count together.
    for (int32_t i = 0; i < c.present; ++i)
      ASSERT_GE(SpawnBearing(Xiq(), i % 2 == 0 ? "4XAW_SLOT_02" : "4XAW_SLOT_05"), 0);
    EXPECT_EQ(Xaw().CanShootBearing(), c.allowed);
    auto* shot = IsKindOf<kxPlAct_4_XAW_SPMD_ShootBearing>(Xaw().GetActionManager().GetAction(kActShot));
    ASSERT_NE(shot, nullptr);
    if (!c.allowed) {
      EXPECT_FALSE(shot->IsExecutable(kButtonLight));
    }
  }
}

TEST_F(Xaw4Fighter, BearingsFiredInTheStopHangAndGoOnTogetherOnTheFirstEvenFrameAfterIt) {
  StartDuel(h_, 13, false);
  // The opponent stands beyond the bearings' first frames of flight, so
  // that what is seen after the release is their going on, not their hit.
  zokxVector3 far = Xaw().GetPositionRef();
  far.x += h_.Fighter(1).GetPositionRef().x > far.x ? 600.0f : -600.0f;
  h_.Fighter(1).SetPosition(far);
  ASSERT_TRUE(StopTime());
  ASSERT_TRUE(UntilIdle());
  // Two shots through the fighter's own move.
  for (int32_t shot = 0; shot < 2; ++shot) {
    const size_t before = Xaw().frozenBearings.size();
    Xaw().GetActionManager().RequestAction(kActShot, 0);
    for (int32_t i = 0; i < 120 && Xaw().frozenBearings.size() == before; ++i) h_.Step();
    ASSERT_EQ(Xaw().frozenBearings.size(), before + 1) << "shot " << shot;
    ASSERT_TRUE(UntilIdle());
  }
  const std::vector<int32_t> fired(Xaw().frozenBearings.begin(), Xaw().frozenBearings.end());
  ASSERT_LT(fired[0], fired[1]) << "listed in firing order";
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  for (int32_t id : fired) {
    const kxGameObjectSkill* bearing = FindSkillObject(id);
    ASSERT_NE(bearing, nullptr);
    EXPECT_EQ(bearing->GetCurrentActionId(), kXaw4HangingState) << "hangs while time stands";
  }
  // The stop ends: its end event schedules the release, which lets every
  // listed bearing go on in one frame.
  Xaw().EndTimeStop();
  bool released = false;
  bool scheduled = false;
  for (int32_t i = 0; i < 60 && !released; ++i) {
    h_.Step();
    scheduled = scheduled || Xaw().bearingReleasePending == 1;
    released = Xaw().frozenBearings.empty();
    if (!released) {
      for (int32_t id : fired) EXPECT_EQ(FindSkillObject(id)->GetCurrentActionId(), kXaw4HangingState) << i;
    }
  }
  ASSERT_TRUE(released);
  EXPECT_TRUE(scheduled);
  EXPECT_EQ(Xaw().bearingReleasePending, 0);
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  for (int32_t id : fired) {
    const kxGameObjectSkill* bearing = FindSkillObject(id);
    ASSERT_NE(bearing, nullptr);
    EXPECT_EQ(bearing->GetCurrentActionId(), 1) << "phase 0 sent it on";
  }
}

TEST_F(Xaw4Fighter, ACancelSchedulesTheReleaseButThePassedOnOneDoesNot) {
  for (int32_t kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    StartDuel(h_, 14, false);
    ASSERT_TRUE(StopTime());
    const float gauge = Xaw().GetGauge();
    Xaw().CancelTimeStop(kind);
    EXPECT_FALSE(Stops().IsStopping(0));
    EXPECT_EQ(Xaw().bearingReleasePending, kind == 2 ? 0 : 1);
    EXPECT_EQ(Xaw().GetGauge(), kind == 2 ? gauge : 0.0f);
    EXPECT_EQ(Xaw().GetGaugeTimer().duration, kCooldown);
  }
}

TEST_F(Xaw4Fighter, TheSuperOutOfACancelReportsStrengthBit0x100OnFighterAndStand) {
  StartDuel(h_, 15, false);
  auto* owner = IsKindOf<kxPlAct_4_XAW_HHA_Owner_Stand>(Xaw().CreateSpecialMove("4xaw_standHha", "hha_1", 8));
  auto* super = IsKindOf<kxPlAct_4_XIQ_HHA>(Xiq().CreateSpecialMove("4xiq_hha", "hha_1", 8));
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(super, nullptr);
  struct Case {
    const char* name;
    int32_t previous;
    bool fromCancel;
  } const cases[] = {
      {"out of a light attack", 49, true}, {"out of a special move", kActShot, true}, {"idle", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->Begin(c.previous, Xaw().GetActionManager().GetAction(c.previous));
    EXPECT_EQ(Xaw().superFromCancel, c.fromCancel ? 1 : 0);
    EXPECT_EQ((owner->GetButtonStrength() & 0x100u) != 0, c.fromCancel);
    EXPECT_EQ((super->GetButtonStrength() & 0x100u) != 0, c.fromCancel);
    owner->End(1, nullptr);
  }
  kxDelete(owner);
  kxDelete(super);
}

// The attachment of a model's main player by name, null when it has none.
const kxAnmMirror::AttachmentRecord* FindAttachment(kxPlayer& p, const char* name) {
  kxAnmMirror& mirror = p.GetModel()->GetMainPlayer();
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
    if (record->name == name) return record;
  }
  return nullptr;
}

TEST_F(Xaw4Fighter, TheSecondBodyJoinsTheStandsModelAndTheFightersMirrorList) {
  StartDuel(h_, 16, false);
  const kxAnmMirror::AttachmentRecord* worn = FindAttachment(Xiq(), "3xiq02bod1");
  ASSERT_NE(worn, nullptr) << "the Stand wears it from its own set-up";
  EXPECT_EQ(worn->replaceFrom, "3xiq01");
  EXPECT_EQ(worn->replaceTo, "3xiq02");
  EXPECT_NE(worn->clump, nullptr);
  EXPECT_EQ(Xiq().GetModel()->motionFileA, "3xiq01");
  EXPECT_EQ(Xiq().GetModel()->motionFileB, "3xiq02");
  const kxAnmMirror::AttachmentRecord* carried = FindAttachment(Xaw(), "3xiq01bod1");
  ASSERT_NE(carried, nullptr) << "the fighter's model carries it too";
  EXPECT_EQ(carried->replaceFrom, "3xiq01");
  EXPECT_EQ(carried->replaceTo, "3xiq02");
  EXPECT_NE(carried->clump, nullptr);
  EXPECT_NE(carried->clump, worn->clump) << "a model object of its own";
  EXPECT_EQ(FindAttachment(Xaw(), "3xiq02bod1"), nullptr);
}

// "SHOT_BULLET" reads the Stand's own words: the model's int parameter as
// the shot value, bits 0x1 and 0x2 of its down word as the posture, its
// direct-move word as the external control.
TEST_F(Xaw4Fighter, TheShotSlotAndPlacementFollowTheStandsModelPostureAndControlWords) {
  struct Case {
    const char* name;
    bool inStop;
    int32_t shotValue;
    int32_t posture;
    bool driven;
    const char* slot;
    int32_t stepsBack;
  } const cases[] = {
      {"outside, switched off", false, 0, 0, false, "4XAW_SLOT_02", 0},
      {"outside, on", false, 1, 2, false, "4XAW_SLOT_01", 1},
      {"driven, switched off", false, 0, 0, true, "4XAW_SLOT_06", 0},
      {"driven, on", true, 1, 0, true, "4XAW_SLOT_01", -1},
      {"in the stop, switched off, standing", true, 0, 0, false, "4XAW_SLOT_05", 0},
      {"in the stop, on, standing", true, 1, 0, false, "4XAW_SLOT_04", -1},
      {"in the stop, switched off, posture bit 0x1", true, 0, 1, false, "4XAW_SLOT_05", 1},
      {"in the stop, switched off, posture bit 0x2", true, 0, 2, false, "4XAW_SLOT_05", 2},
      {"in the stop, on, both bits: 0x1 first", true, 1, 3, false, "4XAW_SLOT_04", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, 17, false);
    if (c.inStop) {
      ASSERT_TRUE(StopTime());
    }
    Xiq().GetModel()->modelInt = c.shotValue;
    Xiq().SetDownKind(c.posture);
    if (c.driven) Xiq().SetDirectMove();
    EXPECT_EQ(Xiq().ShotValue(), c.shotValue);
    EXPECT_EQ(Xiq().PostureSteps() - Xiq().ShotValue(), c.stepsBack);
    EXPECT_STREQ(Xiq().ShotSlot(), c.slot);
    // The command itself: a bearing of that slot, its placement moved back
    // by 20 for each step while time stands.
    kxMotionEventRecord command{};
    std::strncpy(command.text, "SHOT_BULLET", sizeof command.text - 1);
    kxMotionEventRecord place{};
    std::strncpy(place.text, "trall", sizeof place.text - 1);
    place.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D"));
    place.a2 = 40;
    const int32_t before = Xiq().GetLastSkillObjectId();
    Xiq().ExecMotionCommand(&command, &place);
    const int32_t fired = Xiq().GetLastSkillObjectId();
    ASSERT_NE(fired, before) << "a bearing was fired";
    ASSERT_NE(FindSkillObject(fired), nullptr);
    // The same placement by hand from the expected slot and offset.
    kxMotionEventRecord expected = place;
    expected.a2 = 40 - (c.inStop ? 20 * c.stepsBack : 0);
    const int32_t reference = SpawnBearing(Xiq(), c.slot, expected);
    ASSERT_GE(reference, 0);
    zokxVector3 a, b;
    FindSkillObject(fired)->GetPosition(&a);
    FindSkillObject(reference)->GetPosition(&b);
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
    EXPECT_EQ(FindSkillObject(fired)->GetSkillIdHash(), FindSkillObject(reference)->GetSkillIdHash());
    Xiq().SetDownKind(0);
    Xiq().ClearDirectMove();
  }
}

std::vector<uint32_t> RunTimeStopDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  p.SetGauge(p.GetGaugeMax());
  h.Pads().SetFrames(1, MakePadFrames({{40, kPadLight, {}}, {42, 0, {}}, {160, kPadLight, {}}, {162, 0, {}}}, 30));
  std::vector<uint32_t> sums;
  bool frozen = false;
  for (int32_t i = 0; i < 400; ++i) {
    if (i == 20) p.GetActionManager().RequestAction(kActTimeStop, 0);
    if (i == 120) p.GetActionManager().RequestAction(kActShot, 0);
    h.Step();
    frozen = frozen || !static_cast<kxPlayer_4_XAW&>(p).frozenBearings.empty();
    sums.push_back(h.Checksum());
  }
  EXPECT_TRUE(frozen) << "a bearing hung";
  return sums;
}

TEST(Xaw4FighterLockstep, ADuelThroughATimeStopReplaysBitForBit) {
  const HealthConditions conditions;
  const DuelFighterData data = XawData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunTimeStopDuel(h, 73, false);
  const std::vector<uint32_t> threaded = RunTimeStopDuel(h, 73, true);
  const std::vector<uint32_t> again = RunTimeStopDuel(h, 73, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace xaw4fighter
