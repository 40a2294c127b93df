// The fighter's motion-event handlers, one record per case, on the skill
// fixture's two stand-in fighters (a duel with both sides, its side slots
// and time stop, the skill tables and a recording sound system): the pad,
// model shake, invincibility, homing, life, time-skip filter and warp
// commands, the positioned skill start with its placement and cone aim,
// and the put-off work of a control step run at the duel's join.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "fw/zokxvibration.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillXml;

kxMotionEventRecord Record(const char* command) {
  kxMotionEventRecord r;
  std::memset(&r, 0, sizeof r);
  r.kind = static_cast<uint16_t>(kxFindMotionEventCommand(command));
  return r;
}

void SetText(char (&field)[32], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), text.size() < sizeof field ? text.size() : sizeof field);
}

// An action that keeps the motion-event notices it hears.
class NoticeAction : public kxPlayerActionCommand {
 public:
  using kxPlayerActionCommand::kxPlayerActionCommand;
  bool Ctrl() override { return true; }
  bool OnMotionEvent(int32_t kind, int32_t parameter) override {
    kinds.push_back(kind);
    parameters.push_back(parameter);
    return true;
  }
  std::vector<int32_t> kinds, parameters;
};

class PlayerMotionEvent : public ::testing::Test {
 protected:
  PlayerMotionEvent() {
    for (int32_t side = 0; side < 2; ++side) {
      f_.Fighter(side).SetActive(1);
      f_.Fighter(side).SetPosition(zokxVector3(side == 0 ? 0.0f : 200.0f, 0.0f, 0.0f));
      f_.Fighter(side).SetGroundPosition(zokxVector3(side == 0 ? 0.0f : 200.0f, 0.0f, 0.0f));
      f_.Fighter(side).SetDirection(zokxVector3(side == 0 ? 1.0f : -1.0f, 0.0f, 0.0f), true);
    }
  }
  kxPlayer& Me() { return f_.Fighter(0); }
  kxPlayer& Enemy() { return f_.Fighter(1); }
  int32_t Fire(const kxMotionEventRecord& r, const kxMotionEventRecord* next = nullptr) {
    return Me().CallEventHandler(&r, next);
  }

  SkillFixture f_;
};

TEST_F(PlayerMotionEvent, PadVibrationLevelsAboveThreeOrBelowZeroShakeAtThree) {
  zokxVibration::Create(
      2, [](int32_t, int32_t, float, void*) {}, nullptr);
  Me().GetInput().Reset(0, 0, 0, 0);
  struct Case {
    int32_t a0;
    int32_t duration;  // of the preset the pad plays
  } const cases[] = {{7, 1200}, {-1, 1200}, {3, 1200}, {1, 500}, {0, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a0);
    kxMotionEventRecord r = Record("ME_PAD_VIBRATION");
    r.a0 = c.a0;
    EXPECT_EQ(Fire(r), 1);
    EXPECT_EQ(zokxVibration::Get()->GetEntry(0).remaining, c.duration);
    StopPadVibration(0);
  }
  zokxVibration::Destroy();
}

TEST_F(PlayerMotionEvent, ModelShakeTakesOnlyTheThreeSizeNames) {
  struct Case {
    const char* text;
    bool shakes;
    float range;
  } const cases[] = {{"SMALL", true, 5.0f}, {"MIDDLE", true, 8.0f}, {"LARGE", true, 12.0f},
                     {"HUGE", false, 0.0f}, {"", false, 0.0f},      {"small", false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Me().StopShake();
    kxMotionEventRecord r = Record("ME_MODELSHAKE");
    SetText(r.text, c.text);
    r.a0 = 10;
    r.value = 2.0f;
    EXPECT_EQ(Fire(r), 1);
    EXPECT_EQ(Me().GetShake().remainingFrames > 0, c.shakes);
    if (c.shakes) {
      EXPECT_EQ(Me().GetShake().highOffset.x, c.range);
    }
  }
}

TEST_F(PlayerMotionEvent, InvincibilityTouchesTheNamedFlagOnly) {
  struct Case {
    const char* text;
    bool support;
    // Which flag the text names: throw, blow, skill, the general one.
    int32_t flags[4];
  } const cases[] = {
      {"BLOW", false, {0, 1, 0, 0}},    {"THROW", false, {1, 0, 0, 0}}, {"SKILL", false, {0, 0, 1, 0}},
      {"UNKNOWN", false, {0, 0, 0, 1}}, {"", false, {0, 0, 0, 1}},      {"BLOW", true, {0, 0, 0, 0}},
  };
  kxPlayerMotionEventState& s = Me().GetMotionEventState();
  auto flags = [&] {
    return std::vector<int32_t>{s.throwInvincible, s.blowInvincible, s.skillInvincible, Me().IsInvincible() ? 1 : 0};
  };
  auto setAll = [&](const char* command) {
    Me().isSupport = 0;
    for (const char* text : {"THROW", "BLOW", "SKILL", ""}) {
      kxMotionEventRecord r = Record(command);
      SetText(r.text, text);
      Fire(r);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.support ? " support" : ""));
    const std::vector<int32_t> named(c.flags, c.flags + 4);
    setAll("ME_INVINCIBLE_OFF");
    Me().isSupport = c.support ? 1 : 0;
    kxMotionEventRecord on = Record("ME_INVINCIBLE_ON");
    SetText(on.text, c.text);
    EXPECT_EQ(Fire(on), 1);
    EXPECT_EQ(flags(), named) << "on";
    setAll("ME_INVINCIBLE_ON");
    Me().isSupport = c.support ? 1 : 0;
    kxMotionEventRecord off = Record("ME_INVINCIBLE_OFF");
    SetText(off.text, c.text);
    EXPECT_EQ(Fire(off), 1);
    std::vector<int32_t> cleared(4);
    for (int32_t i = 0; i < 4; ++i) cleared[i] = 1 - named[i];
    EXPECT_EQ(flags(), cleared) << "off";
  }
  Me().isSupport = 0;
}

TEST_F(PlayerMotionEvent, HomingRateOutsideZeroToOneTurnsFully) {
  struct Case {
    float value;
    float rate;
  } const cases[] = {{0.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 1.0f}, {NAN, 1.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    kxMotionEventRecord r = Record("ME_HOMING_SET");
    r.a0 = 10;
    r.a1 = 30;
    r.a2 = 0;
    r.value = c.value;
    EXPECT_EQ(Fire(r), 1);
    const kxMotionEntry& homing = Me().GetMoveData().m_homing;
    EXPECT_EQ(homing.p2, c.rate);
    EXPECT_EQ(homing.p3, 30.0f);
    EXPECT_EQ(homing.duration, 1.0f) << "at least one step";
    EXPECT_EQ(homing.remaining, 20.0f) << "ten duel frames at 60 frames a second";
  }
}

TEST_F(PlayerMotionEvent, AddLifeTakesPositiveValuesAndGivesNegativeOnes) {
  struct Case {
    const char* command;
    float value;
    float own, enemy;
  } const cases[] = {{"ME_ADD_LIFE", 100.0f, 400.0f, 500.0f},
                     {"ME_ADD_LIFE", -100.0f, 600.0f, 500.0f},
                     {"ME_ADD_LIFE", 0.0f, 500.0f, 500.0f},
                     {"ME_ADD_ENEMY_LIFE", 100.0f, 500.0f, 400.0f},
                     {"ME_ADD_ENEMY_LIFE", -100.0f, 500.0f, 600.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.value));
    Me().SetLife(500.0f, 0);
    Enemy().SetLife(500.0f, 0);
    kxMotionEventRecord r = Record(c.command);
    r.value = c.value;
    EXPECT_EQ(Fire(r), 1);
    EXPECT_EQ(Me().GetLife(), c.own);
    EXPECT_EQ(Enemy().GetLife(), c.enemy);
  }
}

TEST_F(PlayerMotionEvent, TimeSkipFilterStyleFromTheText) {
  struct Case {
    const char* text;
    int32_t style;
  } const cases[] = {{"5ZAJ", 2}, {"7YEK", 1}, {"3YEK", 1}, {"", 0}, {"3XAW", 0}, {"4XAW", 0}};
  kxDuelTimeStopManager& stop = f_.Duel().GetTimeStopManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    stop.EndTimeSkip(0, 0, 0, 0);
    ASSERT_FALSE(stop.IsActive());
    kxMotionEventRecord r = Record("ME_TIMESTOP_FILTER_ON");
    SetText(r.text, c.text);
    r.a0 = 4;
    r.a1 = 6;
    EXPECT_EQ(Fire(r), 1);
    EXPECT_TRUE(stop.IsActive());
    EXPECT_EQ(stop.currentPlate, c.style);
    EXPECT_EQ(stop.holdFrames, 4);
  }
  // While the fighter itself stops time the off form stays pending.
  stop.stopping[0] = 1;
  kxMotionEventRecord off = Record("ME_TIMESTOP_FILTER_OFF");
  EXPECT_EQ(Fire(off), 0);
  EXPECT_TRUE(stop.IsActive());
  stop.stopping[0] = 0;
  EXPECT_EQ(Fire(off), 1);
  EXPECT_FALSE(stop.IsActive());
}

TEST_F(PlayerMotionEvent, WarpExecMovesOntoAFarPointAndStopsShortOfANearOne) {
  struct Case {
    const char* name;
    zokxVector3 reserved;
    zokxVector3 expected;
  } const cases[] = {
      // 120 from the opponent's last post-step position (200, 0, 0).
      {"far", zokxVector3(200.0f, 120.0f, 0.0f), zokxVector3(200.0f, 120.0f, 0.0f)},
      // 30 from it: along the line from the fighter (at 0) to the point,
      // 50 short of it.
      {"near", zokxVector3(170.0f, 0.0f, 0.0f), zokxVector3(120.0f, 0.0f, 0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Me().Warp(zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(1.0f, 0.0f, 0.0f));
    // The opponent has moved on since its post step: the point is measured
    // from where it was then.
    Enemy().GetMotionEventState().postCtrlPosition.Set(200.0f, 0.0f, 0.0f);
    Enemy().SetPosition(zokxVector3(260.0f, 0.0f, 0.0f));
    Me().GetMoveData().m_warpTarget = c.reserved;
    kxMotionEventRecord r = Record("ME_WARP_AROUND_ENEMY_EXEC");
    EXPECT_EQ(Fire(r), 1);
    EXPECT_NEAR(Me().GetPositionRef().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(Me().GetPositionRef().y, c.expected.y, 1e-3f);
    EXPECT_EQ(Me().GetMoveData().m_warpTarget.Length(), 0.0f) << "the reserved point is cleared";
  }
}

TEST_F(PlayerMotionEvent, TheRoundResetClearsTheEventWordsAndWhatWaitsForTheJoin) {
  for (const char* command : {"ME_FLOATING_ON", "ME_SMASHCAMERA_ON", "ME_MIRROR_ON"}) Fire(Record(command));
  kxMotionEventRecord blow = Record("ME_INVINCIBLE_ON");
  SetText(blow.text, "BLOW");
  Fire(blow);
  Enemy().SetLife(500.0f, 0);
  kxMotionEventRecord hurt = Record("ME_ADD_ENEMY_LIFE");
  hurt.value = 50.0f;
  f_.Fighter(0).onControlStep = [&] { Fire(hurt); };
  f_.Fighter(0).RunControlStep(1);
  ASSERT_EQ(Me().GetDeferredMotionEventCount(), 1);

  Me().ResetForRound();
  const kxPlayerMotionEventState& s = Me().GetMotionEventState();
  EXPECT_EQ(s.floating, 0);
  EXPECT_EQ(s.smashCamera, 0);
  EXPECT_EQ(s.mirror, 0);
  EXPECT_EQ(s.blowInvincible, 0);
  EXPECT_EQ(Me().GetDeferredMotionEventCount(), 0);
  f_.Duel().WaitPlayerTask();
  EXPECT_EQ(Enemy().GetLife(), 500.0f) << "the last round's event does not reach the new one";
}

// What the caption hooks were asked to show.
struct ShownLine {
  std::string text;
  int32_t side;
  float frames;
};
std::vector<ShownLine> g_shown;

TEST_F(PlayerMotionEvent, ACaptionShowsItsLineForItsSideThroughTheInstalledDisplay) {
  kxPlayerCaptionHooks hooks;
  hooks.playAuto = [](const char* text, int32_t side, float frames) {
    g_shown.push_back({text, side, frames});
    return 1;
  };
  kxSetPlayerCaptionHooks(&hooks);
  g_shown.clear();
  kxMotionEventRecord r = Record("ME_SET_CAPTION");
  SetText(r.text, "1qel_line_01");
  r.a0 = 45;
  EXPECT_EQ(Fire(r), 1);
  EXPECT_EQ(Enemy().CallEventHandler(&r, nullptr), 1);
  kxSetPlayerCaptionHooks(nullptr);
  EXPECT_EQ(Fire(r), 1) << "without a display the caption shows nothing";
  ASSERT_EQ(g_shown.size(), 2u);
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(g_shown[side].text, "1qel_line_01");
    EXPECT_EQ(g_shown[side].side, side);
    EXPECT_EQ(g_shown[side].frames, 90.0f) << "45 duel frames at 60 frames a second";
  }
}

// ---- The positioned skill start ----

class SkillStart : public PlayerMotionEvent {
 protected:
  SkillStart() {
    testsupport::XmlElement skill = SkillXml("SHOT");
    skill.Child("Actions").Set("num", "1").Add(SkillActionXml(0));
    skillIndex_ = f_.Register(skill);
    Me().GetSkillTable().GetMap().emplace(kxPlayerSkillTable::GetSlotHash(kSlot),
                                          kxPlayerSkillTable::Named{skillIndex_, kSlot});
    Me().GetActionManager().SetOwner(&Me());
    notices_ = Me().AddAction<NoticeAction>(5, "Notice", 0);
    Me().GetActionManager().MakeRequestCurrent({5, 0, -1});
  }
  kxMotionEventRecord Entry() {
    kxMotionEventRecord r = Record("ME_ENTRY_SKILL_ANY");
    SetText(r.text, kxPlayerSkillTable::GetSlotName(kSlot));
    return r;
  }
  // A placement at the opponent with a cone of `cone` degrees toward the
  // skill object named "TGT".
  static kxMotionEventRecord AtEnemy(float cone) {
    kxMotionEventRecord p = Record("ME_ENTRY_SKILL_ANY_ENEMY_TO_ENEMY3D");
    SetText(p.text3, "TGT");
    p.value = cone;
    return p;
  }
  void PlaceTarget(float degrees, float distance) {
    const float r = degrees * 3.14159265f / 180.0f;
    const zokxVector3& base = Enemy().GetPositionRef();
    kxGameObjectSkill* target =
        f_.Spawn(skillIndex_, 1, zokxVector3(base.x + std::cos(r) * distance, base.y + std::sin(r) * distance, 0.0f));
    ASSERT_NE(target, nullptr);
    target->SetName("TGT");
  }

  static constexpr int32_t kSlot = 3;
  int32_t skillIndex_ = -1;
  NoticeAction* notices_ = nullptr;
};

TEST_F(SkillStart, APlacementOfAnotherKindOrAnUnknownSkillStaysPending) {
  kxMotionEventRecord entry = Entry();
  EXPECT_EQ(Fire(entry), 0) << "no placement record";
  kxMotionEventRecord plain = Record("ME_ENTRY_SKILL_ANY");
  EXPECT_EQ(Fire(entry, &plain), 0) << "placement of kind 54";
  kxMotionEventRecord unknown = Record("ME_ENTRY_SKILL_ANY");
  SetText(unknown.text, "NO_SUCH_SLOT");
  kxMotionEventRecord place = AtEnemy(30.0f);
  EXPECT_EQ(Fire(unknown, &place), 0);
  EXPECT_EQ(Me().GetLastSkillObjectId(), -1);
  EXPECT_TRUE(notices_->kinds.empty());
}

TEST_F(SkillStart, AtTheOpponentSetFloorPutsTheBaseAtHeightZero) {
  Enemy().SetPosition(zokxVector3(200.0f, 10.0f, 40.0f));
  struct Case {
    const char* text;
    float height;
  } const cases[] = {{"SET_FLOOR", 0.0f}, {"", 40.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kxMotionEventRecord entry = Entry();
    kxMotionEventRecord place = Record("ME_ENTRY_SKILL_ANY_ENEMY_TO_ENEMY3D");
    SetText(place.text, c.text);
    ASSERT_EQ(Fire(entry, &place), 1);
    const kxGameObjectSkill* o = f_.Find(Me().GetLastSkillObjectId());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetPositionRef().x, 200.0f);
    EXPECT_EQ(o->GetPositionRef().y, 10.0f);
    EXPECT_EQ(o->GetPositionRef().z, c.height);
  }
}

TEST_F(SkillStart, TheConeAimsStraightTurnsToItsEdgeOrKeepsTheFacing) {
  struct Case {
    const char* name;
    float targetDegrees;
    float aimDegrees;
  } const cases[] = {{"20 degrees off, inside", 20.0f, 20.0f},
                     {"45 degrees off, to the edge", 45.0f, 30.0f},
                     {"-45 degrees off, to the other edge", -45.0f, -30.0f},
                     {"behind", 180.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
    PlaceTarget(c.targetDegrees, 100.0f);
    kxMotionEventRecord entry = Entry();
    kxMotionEventRecord place = AtEnemy(30.0f);
    ASSERT_EQ(Fire(entry, &place), 1);
    const kxGameObjectSkill* o = f_.Find(Me().GetLastSkillObjectId());
    ASSERT_NE(o, nullptr);
    // The direction the object was placed with (its first action may
    // still hold it still).
    const zokxVector3& d = o->saved.velocity;
    const float r = c.aimDegrees * 3.14159265f / 180.0f;
    EXPECT_NEAR(d.x, std::cos(r), 2e-3f);
    EXPECT_NEAR(d.y, std::sin(r), 2e-3f);
  }
}

TEST_F(SkillStart, ASuccessfulStartKeepsTheHandleAndTellsTheAction) {
  kxMotionEventRecord entry = Entry();
  kxMotionEventRecord place = AtEnemy(30.0f);
  ASSERT_EQ(Fire(entry, &place), 1);
  const int32_t handle = Me().GetLastSkillObjectId();
  ASSERT_GE(handle, 0);
  ASSERT_EQ(notices_->kinds.size(), 1u);
  EXPECT_EQ(notices_->kinds[0], 18);
  EXPECT_EQ(notices_->parameters[0], handle);
}

TEST_F(SkillStart, ProcActionTellsTheCurrentActionNoticeTwenty) {
  kxMotionEventRecord r = Record("ME_PROC_ACTION");
  EXPECT_EQ(Fire(r), 1);
  ASSERT_EQ(notices_->kinds.size(), 1u);
  EXPECT_EQ(notices_->kinds[0], 20);
  EXPECT_EQ(notices_->parameters[0], 0);
}

TEST_F(SkillStart, InAControlStepTheStartWaitsForTheJoin) {
  kxMotionEventRecord entry = Entry();
  kxMotionEventRecord place = AtEnemy(30.0f);
  int32_t answer = -1;
  f_.Fighter(0).onControlStep = [&] { answer = Fire(entry, &place); };
  f_.Fighter(0).RunControlStep(1);
  EXPECT_EQ(answer, 1) << "recorded: done for now";
  EXPECT_EQ(Me().GetLastSkillObjectId(), -1) << "no object before the join";
  EXPECT_EQ(Me().GetDeferredMotionEventCount(), 1);
  f_.Duel().WaitPlayerTask();
  EXPECT_GE(Me().GetLastSkillObjectId(), 0);
  EXPECT_EQ(Me().GetDeferredMotionEventCount(), 0);
  ASSERT_EQ(notices_->kinds.size(), 1u);
}

}  // namespace
