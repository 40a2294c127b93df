// The satellite fighter WUJ of id 31 as the battle makes it: through the
// factory slot from its generated files, facing the stand-in on the duel
// harness's floor. Its launches by "COLLECT_L/M/H" (which satellites go,
// their flight, arrival, wait and strike), the use-up and restore order,
// its motion commands through the character string table, its decorators'
// gates (and their registry parent), the held skill's end, the computer's
// idle keys and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_spmd.h"
#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "rosterduel.h"
#include "wujfighterbuilder.h"

namespace wujfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
using Wuj = kxPlayer_4_WUJ;

DuelFighterData WujData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWujFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

kxMotionEventRecord CommandEvent(const char* text) {
  kxMotionEventRecord event{};
  std::snprintf(event.text, sizeof event.text, "%s", text);
  return event;
}

class WujFighter : public ::testing::Test {
 protected:
  WujFighter() : data_(WujData()), h_(60, &data_) {}

  void StartDuel(uint32_t seed, bool threaded = false) {
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
    rosterduel::StartDuelInRound(h_, kWujFighterId, kStandIn, seed, threaded);
    StepLogic();
  }
  Wuj& Fighter() { return static_cast<Wuj&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  // One logic frame (two steps at 60 frames a second).
  void StepLogic() {
    h_.Step();
    h_.Step();
  }
  void Command(const char* text) {
    const kxMotionEventRecord event = CommandEvent(text);
    Fighter().ExecMotionCommand(&event, nullptr);
  }
  // The satellites' states, index 0 to 2.
  std::vector<int32_t> States() {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i) out.push_back(Fighter().GetSatellite(i).state);
    return out;
  }
  void SetStates(const std::vector<int32_t>& states) {
    for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i) {
      Wuj::Satellite& s = Fighter().GetSatellite(i);
      s.state = states[static_cast<size_t>(i)];
      s.framesInState = 0.0f;
    }
  }
  // The ids of the skill objects alive now.
  std::vector<int32_t> ObjectIds() {
    zokxVector<kxGameObjectSkill*> objects;
    CollectSkillObjectsBySide(&objects, -1);
    std::vector<int32_t> ids;
    for (const kxGameObjectSkill* o : objects) ids.push_back(static_cast<int32_t>(o->objectId));
    return ids;
  }
  // Skill objects of slot `index` alive now and not among `known`.
  int32_t NewObjectsOf(int32_t index, const std::vector<int32_t>& known) {
    const int32_t skillId = kxPlayer::LookupNamedId(Fighter().GetSkillTable(), index);
    zokxVector<kxGameObjectSkill*> objects;
    CollectSkillObjectsBySide(&objects, -1);
    int32_t n = 0;
    for (const kxGameObjectSkill* o : objects) {
      bool old = false;
      for (int32_t id : known) old = old || id == static_cast<int32_t>(o->objectId);
      if (!old && o->skillIndex == skillId) ++n;
    }
    return n;
  }
  bool HasKey(const char* name) {
    zokxVector<uint32_t> keys;
    Fighter().EvalCpuCondition(&keys);
    const uint32_t hash = kxHashedName(name).hash;
    for (uint32_t k : keys)
      if (k == hash) return true;
    return false;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

constexpr int32_t I = Wuj::kIdle, U = Wuj::kUsedUp, L = Wuj::kLaunched, F = Wuj::kFollowing;

TEST_F(WujFighter, ItPlaysAsItsOwnClassWithThreeIdleSatellitesInTheAttackFormation) {
  StartDuel(1);
  EXPECT_STREQ(Fighter().GetTypeInfo()->name, "kxPlayer_4_WUJ");
  EXPECT_EQ(Fighter().formationMode, 1);
  EXPECT_EQ(States(), (std::vector<int32_t>{I, I, I}));
  StepLogic();
  int32_t orbs[Wuj::kSatelliteCount];
  for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i) orbs[i] = Fighter().GetSatellite(i).objectId;
  for (int32_t frame = 0; frame < 30; ++frame) StepLogic();
  for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i)
    EXPECT_EQ(Fighter().GetSatellite(i).objectId, orbs[i]) << "the orb is kept, not made again";
  for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i) {
    SCOPED_TRACE(i);
    const Wuj::Satellite& s = Fighter().GetSatellite(i);
    const kxGameObjectSkill* object = s.FindObject();
    ASSERT_NE(object, nullptr) << "its orb";
    const zokxVector3 point = Fighter().GetFormationPoint(i);
    EXPECT_NEAR(s.position.x, point.x, 1.0f);
    EXPECT_NEAR(s.position.y, point.y, 1.0f);
    EXPECT_NEAR(object->GetPositionRef().x, s.position.x, 0.01f) << "the orb follows the satellite";
    const zokxVector3& at = Fighter().GetPositionRef();
    EXPECT_NEAR(std::hypot(point.x - at.x, point.y - at.y), Wuj::kFormationRadius, 0.5f);
  }
  // Attack formation: index 0 ahead, index 2 behind; the satellites of the
  // defence formation stand elsewhere.
  const zokxVector3 ahead = Fighter().GetFormationPoint(0), behind = Fighter().GetFormationPoint(2);
  const zokxVector3 toEnemy(Enemy().GetPositionRef().x - Fighter().GetPositionRef().x, 0.0f, 0.0f);
  EXPECT_GT((ahead.x - Fighter().GetPositionRef().x) * toEnemy.x, 0.0f);
  EXPECT_LT((behind.x - Fighter().GetPositionRef().x) * toEnemy.x, 0.0f);
  Fighter().formationMode = 2;
  const zokxVector3 defence = Fighter().GetFormationPoint(0);
  EXPECT_GT(std::hypot(defence.x - ahead.x, defence.y - ahead.y), 20.0f);
}

TEST_F(WujFighter, TheLaunchCommandsPickTheirSatellites) {
  struct Case {
    const char* command;
    std::vector<int32_t> before, after;
    std::vector<int32_t> kinds;  // -1: unchanged
  };
  const Case cases[] = {
      {"COLLECT_L", {I, I, I}, {I, I, L}, {-1, -1, 0}},  {"COLLECT_L", {I, U, U}, {L, U, U}, {0, -1, -1}},
      {"COLLECT_L", {U, U, U}, {U, U, U}, {-1, -1, -1}}, {"COLLECT_M", {U, U, I}, {U, L, L}, {-1, 1, 1}},
      {"COLLECT_M", {U, I, U}, {L, L, U}, {1, 1, -1}},   {"COLLECT_M", {I, U, U}, {I, U, U}, {-1, -1, -1}},
      {"COLLECT_M", {I, I, I}, {I, L, L}, {-1, 1, 1}},   {"COLLECT_H", {U, I, U}, {L, L, L}, {2, 3, 3}},
      {"COLLECT_H", {I, I, I}, {L, L, L}, {2, 3, 3}},    {"COLLECT_X", {I, I, I}, {I, I, I}, {-1, -1, -1}},
  };
  StartDuel(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " from " << testing::PrintToString(c.before));
    SetStates(c.before);
    for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i) Fighter().GetSatellite(i).strikeKind = -1;
    Command(c.command);
    EXPECT_EQ(States(), c.after);
    for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i) EXPECT_EQ(Fighter().GetSatellite(i).strikeKind, c.kinds[i]);
  }
}

// A launched satellite flies toward the camera at its own height and
// arrives only on a duel frame on which it starts closer than one step,
// then waits above the opponent and strikes; only kinds 0 to 2 make a
// strike, kind 3 flies and is used up.
TEST_F(WujFighter, ALaunchedSatelliteArrivesOnADuelFrameAboveTheOpponentAndStrikes) {
  StartDuel(3);
  Wuj& wuj = Fighter();
  const float step = 1800.0f / 60.0f;
  Wuj::Satellite& s = wuj.GetSatellite(2);
  Command("COLLECT_L");
  ASSERT_EQ(s.state, L);
  int32_t flightSteps = 0, closeInBetween = 0;
  while (s.state == L && flightSteps < 400) {
    const zokxVector3 before = s.position, target = s.LaunchTarget();
    const float distance = std::hypot(target.x - before.x, target.y - before.y);
    // The parity the frame about to run steps with.
    const bool duelFrame = kxGame::IsEvenDuelFrame();
    h_.Step();
    ++flightSteps;
    if (s.state == L) {
      EXPECT_NEAR(s.position.z, before.z, 0.01f) << "at its own height";
      if (distance < step) {
        ++closeInBetween;
        EXPECT_FALSE(duelFrame) << "close on a duel frame without arriving";
      }
    } else {
      EXPECT_TRUE(duelFrame) << "arrived on a duel frame";
      EXPECT_LT(distance, step) << "closer than a step when it arrived";
    }
  }
  ASSERT_EQ(s.state, Wuj::kAbove) << "arrived";
  EXPECT_GT(flightSteps, 2) << "it flew";
  EXPECT_LE(closeInBetween, 1);
  const zokxVector3& enemy = Enemy().GetPositionRef();
  EXPECT_NEAR(s.position.x, enemy.x, 0.5f);
  EXPECT_NEAR(s.position.y, enemy.y, 0.5f);
  EXPECT_NEAR(s.position.z, enemy.z + 400.0f, 0.5f);
  std::vector<int32_t> known = ObjectIds();
  for (int32_t frame = 0; frame < 40 && s.state != U; ++frame) StepLogic();
  EXPECT_EQ(s.state, U) << "struck and used up";
  EXPECT_EQ(NewObjectsOf(Wuj::kStrikeSkill, known), 1) << "the light strike";
  // All three, two of them used up before: only satellite 0 strikes (kind
  // 2), the others' kind 3 makes none.
  SetStates({U, I, U});
  Command("COLLECT_H");
  EXPECT_EQ(States(), (std::vector<int32_t>{L, L, L}));
  known = ObjectIds();
  for (int32_t frame = 0; frame < 400 && States() != std::vector<int32_t>{U, U, U}; ++frame) h_.Step();
  EXPECT_EQ(States(), (std::vector<int32_t>{U, U, U}));
  EXPECT_EQ(NewObjectsOf(Wuj::kStrikeSkill + 2, known), 1) << "satellite 0's heavy strike";
  EXPECT_EQ(NewObjectsOf(Wuj::kStrikeSkill, known) + NewObjectsOf(Wuj::kStrikeSkill + 1, known), 0);
}

// The arrival rule on its own: the satellite is put one frame short of its
// target, the frames stepped one by one.
TEST_F(WujFighter, TheWaitAboveTheOpponentEndsOnTheSixthDuelFrameAndTheStrikeOnTheNext) {
  StartDuel(4);
  Wuj::Satellite& s = Fighter().GetSatellite(0);
  SetStates({Wuj::kAbove, I, I});
  s.strikeKind = 1;
  std::vector<int32_t> seen;
  for (int32_t duelFrame = 1; duelFrame <= 8; ++duelFrame) {
    StepLogic();
    seen.push_back(s.state);
  }
  const int32_t A = Wuj::kAbove, S = Wuj::kStrike;
  EXPECT_EQ(seen, (std::vector<int32_t>{A, A, A, A, A, S, U, U}));
}

TEST_F(WujFighter, UseUpTakesFromTheLastAndRestoreGivesBackFromTheFirst) {
  StartDuel(5);
  struct Case {
    const char* command;
    std::vector<int32_t> before, after;
    bool shown;  // the used-up orbs shown again
  };
  const Case cases[] = {
      {"SAT_DEL1", {I, I, I}, {I, I, U}, false}, {"SAT_DEL2", {I, I, I}, {I, U, U}, false},
      {"SAT_DEL3", {I, U, I}, {U, U, U}, false}, {"SAT_DEL1", {U, U, U}, {U, U, U}, false},
      {"SAT_ADD1", {U, U, U}, {I, U, U}, true},  {"SAT_ADD2", {I, U, U}, {I, I, I}, true},
      {"SAT_ADD3", {I, I, I}, {I, I, I}, true},  {"SAT_ADD1", {I, I, U}, {I, I, I}, true},
      {"SAT_RESET", {U, F, U}, {I, I, I}, true}, {"SAT_HMA", {U, I, U}, {U, I, U}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " from " << testing::PrintToString(c.before));
    SetStates(c.before);
    for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i)
      if (c.before[i] == U) Fighter().GetSatellite(i).Hide();
    Command(c.command);
    EXPECT_EQ(States(), c.after);
    for (int32_t i = 0; i < Wuj::kSatelliteCount; ++i) {
      if (c.before[i] != U || c.after[i] == U) continue;
      EXPECT_EQ(Fighter().GetSatellite(i).visible, c.shown ? 1 : 0) << i;
      const kxGameObjectSkill* orb = Fighter().GetSatellite(i).FindObject();
      if (orb != nullptr) {
        EXPECT_EQ(orb->visible, 1) << "its orb, " << i;
      }
    }
  }
}

TEST_F(WujFighter, TheFormationCommandsSwitchTheFormationAndTheDecoratorsGate) {
  StartDuel(6);
  Wuj& wuj = Fighter();
  Command("SAT_DEF");
  EXPECT_EQ(wuj.formationMode, 2);
  Command("SAT_ATK");
  EXPECT_EQ(wuj.formationMode, 1);
  Command("CDM");
  EXPECT_EQ(wuj.formationMode, 1) << "the kind's name is not its text";
  // "Aaaa02": the formations of the mask.
  kxPlayerActionManager* m = &wuj.GetActionManager();
  struct ModeCase {
    int32_t mask, formation;
    bool allowed;
  };
  const ModeCase modes[] = {{1, 1, true}, {1, 2, false}, {2, 1, false}, {2, 2, true},
                            {3, 1, true}, {3, 2, true},  {0, 1, false}, {0, 2, false}};
  for (const ModeCase& c : modes) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " formation " << c.formation);
    kxPlAct_4_WUJ_SPMD_02 gate(kxNew<kxPlAct_SpecialMove>(&wuj, m, "spm_5", 6), &wuj, m, "spm_5", 6);
    gate.modeMask = c.mask;
    wuj.formationMode = c.formation;
    EXPECT_EQ(gate.IsExecutable(5), c.allowed);
  }
  wuj.formationMode = 1;
  // "Aaaa01": enough idle satellites for the button.
  struct CountCase {
    std::vector<int32_t> states;
    int32_t button;
    bool allowed;
  };
  const CountCase counts[] = {
      {{I, I, I}, 7, true}, {{I, I, U}, 7, false}, {{I, I, U}, 6, true}, {{I, U, U}, 6, false},
      {{I, U, U}, 5, true}, {{U, U, U}, 5, false}, {{U, U, U}, 9, true}, {{F, I, I}, 7, false},
  };
  for (const CountCase& c : counts) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.states) << " button " << c.button);
    kxPlAct_4_WUJ_SPMD_01 gate(kxNew<kxPlAct_SpecialMove>(&wuj, m, "spm_1", 6), &wuj, m, "spm_1", 6);
    gate.light = 1;
    gate.medium = 2;
    gate.heavy = 3;
    SetStates(c.states);
    EXPECT_EQ(gate.IsExecutable(c.button), c.allowed);
  }
}

// The generated moves: the launches wrapped by the count gate, the
// formation moves by the mode gate, both known to the class registry as
// special moves and not as decorators.
TEST_F(WujFighter, ItsDecoratorsWrapItsMovesAndAreNoDecoratorsToTheRegistry) {
  StartDuel(7);
  const kxPlayerActionManager& m = Fighter().GetActionManager();
  struct Case {
    int32_t action;
    bool count;
    int32_t l, md, h, mode;
  };
  const Case cases[] = {
      {kWujLaunchLight, true, 1, 2, 3, 0}, {kWujLaunchMedium, true, 1, 2, 3, 0}, {kWujLaunchHeavy, true, 1, 2, 3, 0},
      {kWujDefence, false, 0, 0, 0, 1},    {kWujAttack, false, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    kxPlayerActionCommand* action = m.GetAction(c.action);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(IsKindOf<kxPlAct_SpecialMove_Decorator>(action), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_SpecialMove>(action), nullptr);
    if (c.count) {
      auto* gate = IsKindOf<kxPlAct_4_WUJ_SPMD_01>(action);
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(gate->light, c.l);
      EXPECT_EQ(gate->medium, c.md);
      EXPECT_EQ(gate->heavy, c.h);
    } else {
      auto* gate = IsKindOf<kxPlAct_4_WUJ_SPMD_02>(action);
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(gate->modeMask, c.mode);
    }
  }
  kxPlAct_SpecialMove* inner = kxNew<kxPlAct_SpecialMove>(&Fighter(), &Fighter().GetActionManager(), "spm_1", 6);
  kxPlAct_SpecialMove* made = Fighter().CreateSpmDecorator("Aaaa03", inner, "spm_1", 6);
  EXPECT_EQ(made, nullptr) << "no key of its own";
  kxDelete(inner);
}

// The held skill: its move's animation makes the held orb and starts the
// hold on it; the hold ends after 60 duel frames (the move with it) or at
// once when the fighter leaves the ninth special move (75), and the orb is
// asked for its fading action.
TEST_F(WujFighter, TheHeldSkillEndsAfterSixtyDuelFramesOrOnAnotherAction) {
  struct Case {
    const char* name;
    int32_t leaveAfter;  // duel frames into the hold; -1 stays in 75
    int32_t endsMin, endsMax;
  };
  const Case cases[] = {{"held to the end", -1, 57, 61}, {"into another action", 10, 10, 10}};
  uint32_t seed = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(seed++);
    Wuj& wuj = Fighter();
    kxPlayerActionManager& m = wuj.GetActionManager();
    m.RequestAction(kWujHeldMove, 0);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), kWujHeldMove);
    for (int32_t frame = 0; frame < 20 && wuj.heldSkillActive == 0; ++frame) StepLogic();
    ASSERT_EQ(wuj.heldSkillActive, 1) << "the animation's command started the hold";
    EXPECT_EQ(wuj.heldSkillLevel, 0);
    kxGameObjectSkill* orb = FindSkillObject(wuj.heldSkillObjectId);
    ASSERT_NE(orb, nullptr) << "the orb the animation made";
    EXPECT_EQ(orb->skillIndex, kxPlayer::LookupNamedId(wuj.GetSkillTable(), kxPlayer::FindNameIndex(kWujHeldSlot)));
    int32_t frames = 0;
    while (wuj.heldSkillActive != 0 && frames < 80) {
      if (frames == c.leaveAfter) {
        m.RequestAction(kPlActNut, 0);
        m.ApplyRequest();
        break;
      }
      EXPECT_EQ(m.GetCurrentId(), kWujHeldMove) << "still holding at " << frames;
      StepLogic();
      ++frames;
    }
    EXPECT_EQ(wuj.heldSkillActive, 0);
    EXPECT_GE(frames, c.endsMin);
    EXPECT_LE(frames, c.endsMax);
    StepLogic();
    if (FindSkillObject(wuj.heldSkillObjectId) == orb) {
      EXPECT_EQ(orb->GetCurrentActionId(), 2) << "fading";
    }
    if (c.leaveAfter < 0) {
      EXPECT_NE(m.GetCurrentId(), kWujHeldMove) << "the hold's end ended the move";
    }
  }
}

// "BLOFF" ends a hold at once, whatever the timer says.
TEST_F(WujFighter, TheOffCommandEndsTheHold) {
  StartDuel(10);
  Command("BALL_M");
  EXPECT_EQ(Fighter().heldSkillActive, 1);
  EXPECT_EQ(Fighter().heldSkillLevel, 1);
  Command("BALL_OFF");
  EXPECT_EQ(Fighter().heldSkillActive, 0);
}

TEST_F(WujFighter, TheComputerKeysCountTheIdleSatellitesAndNameTheFormation) {
  StartDuel(9);
  struct Case {
    std::vector<int32_t> states;
    int32_t formation;
    std::vector<const char*> on, off;
  };
  const Case cases[] = {
      {{I, I, I},
       1,
       {"EC_AL_OVER_1", "EC_AL_OVER_2", "EC_AL_OVER_3", "EC_AL_MODE_ATK"},
       {"EC_AL_BELOW_0", "EC_AL_BELOW_1", "EC_AL_BELOW_2", "EC_AL_MODE_DEF"}},
      {{I, F, U},
       2,
       {"EC_AL_BELOW_1", "EC_AL_BELOW_2", "EC_AL_OVER_1", "EC_AL_MODE_DEF"},
       {"EC_AL_BELOW_0", "EC_AL_OVER_2", "EC_AL_OVER_3", "EC_AL_MODE_ATK"}},
      {{U, L, U}, 1, {"EC_AL_BELOW_0", "EC_AL_BELOW_1", "EC_AL_BELOW_2"}, {"EC_AL_OVER_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.states));
    SetStates(c.states);
    Fighter().formationMode = c.formation;
    for (const char* key : c.on) EXPECT_TRUE(HasKey(key)) << key;
    for (const char* key : c.off) EXPECT_FALSE(HasKey(key)) << key;
  }
}

// A duel of the fighter from the generated data: a launch of one satellite
// (down, down-forward, forward and light), all three (the same with heavy
// after the restore), the restore (down, down-back, back and light) and the
// defence formation (the same with medium), twice inline and once threaded
// from one seed.
std::vector<uint32_t> RunWujDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t* launched) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartNumberedDuel(h, kWujFighterId, kStandIn, seed, threaded);
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer& f = h.Fighter(side);
    rosterduel::FaceInNeutral(f);
    f.OnRoundBegin();
  }
  kxPlayer& wuj = h.Fighter(0);
  const uint32_t light = wuj.GetInput().GetButtonMask(5), medium = wuj.GetInput().GetButtonMask(6),
                 heavy = wuj.GetInput().GetButtonMask(7);
  std::vector<PadRow> rows;
  auto motion = [&rows](int32_t at, std::vector<uint32_t> dirs, uint32_t button) {
    for (size_t i = 0; i < dirs.size(); ++i) rows.push_back({at + static_cast<int32_t>(i), dirs[i], {}});
    rows.push_back({at + static_cast<int32_t>(dirs.size()), dirs.back() | button, {}});
    rows.push_back({at + static_cast<int32_t>(dirs.size()) + 4, 0, {}});
  };
  motion(2, {kPadDown, kPadDown | kPadRight, kPadRight}, light);
  motion(60, {kPadDown, kPadDown | kPadLeft, kPadLeft}, light);
  motion(100, {kPadDown, kPadDown | kPadRight, kPadRight}, heavy);
  motion(200, {kPadDown, kPadDown | kPadLeft, kPadLeft}, light);
  motion(240, {kPadDown, kPadDown | kPadLeft, kPadLeft}, medium);
  h.Pads().SetFrames(0, MakePadFrames(rows, 40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 600; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    const int32_t current = wuj.GetActionManager().GetCurrentId();
    if (current == kWujLaunchLight) launched[0] = 1;
    if (current == kWujLaunchHeavy) launched[1] = 1;
    if (current == kWujDefence) launched[2] = 1;
  }
  return sums;
}

TEST(WujLockstep, TheLaunchesRestoreAndFormationReplayBitForBitInlineAndThreaded) {
  DuelFighterData data = WujData();
  data.stageWorld = true;
  DuelHarness h(60, &data);
  int32_t moves[3] = {0, 0, 0}, unused[3] = {0, 0, 0};
  const std::vector<uint32_t> inlined = RunWujDuel(h, 31, false, moves);
  const std::vector<uint32_t> threaded = RunWujDuel(h, 31, true, unused);
  const std::vector<uint32_t> again = RunWujDuel(h, 31, false, unused);
  EXPECT_EQ(moves[0], 1) << "the light launch started";
  EXPECT_EQ(moves[1], 1) << "the heavy launch started";
  EXPECT_EQ(moves[2], 1) << "the defence formation started";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wujfighter
