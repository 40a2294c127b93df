// The replay-Stand fighter JJJ of id 105 as the battle makes it: through the
// factory slot from its generated files, with its Stand KKK (id 106). Its
// moves save themselves with the Stand and make it replay the move saved
// before; the owner's guard and style while the Stand replays; the borrowed
// looks' colours and files; the Stand's form-qualified coordinates; a duel
// with replays replayed bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_nosync.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_k_kkk_replay.h"
#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "jjjfighterbuilder.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"
#include "rosterduel.h"

namespace jjjreplay {

using namespace testsupport;

constexpr int32_t kJjj = kJjjFighterId;
constexpr int32_t kNoSyncMove = 67, kPlainMove = 68;
constexpr int32_t kLight = 5;

DuelFighterData JjjData(std::vector<int32_t> roster = {kJjj}) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = std::move(roster);
  data.standInId = 2;
  return data;
}

void StartJjjDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kJjj, 2, seed, threaded);
}

kxMotionEventRecord Command(const char* text) {
  kxMotionEventRecord record{};
  std::strncpy(record.text, text, sizeof record.text - 1);
  return record;
}

class JjjReplay : public ::testing::Test {
 protected:
  JjjReplay() : data_(JjjData()), h_(60, &data_) { StartJjjDuel(h_, 3, false); }
  kxPlayer_J_JJJ& Jjj() { return static_cast<kxPlayer_J_JJJ&>(h_.Fighter(0)); }
  kxStand_K_KKK& Kkk() { return *kxReplayStandOf(&Jjj()); }
  // The fighter starts a special move; the frames until its Stand begins a
  // replay (the Stand's move id then), or -1 when none began.
  int32_t PerformAndWatchReplay(int32_t move) {
    Jjj().GetActionManager().RequestAction(move, kLight);
    for (int32_t i = 0; i < 120; ++i) {
      h_.Step();
      if (Kkk().replaying != 0) return Kkk().GetActionManager().GetCurrentId();
    }
    return -1;
  }
  // Until the replay and the fighter's move are over.
  void SettleBoth() {
    for (int32_t i = 0; i < 300 && (Kkk().replaying != 0 || Jjj().GetActionManager().GetCurrentId() != kPlActNut); ++i)
      h_.Step();
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(JjjReplay, TheFactoryMakesTheFighterItsStandAndTheirMoves) {
  ASSERT_NE(IsKindOf<kxPlayer_J_JJJ>(&h_.Fighter(0)), nullptr);
  ASSERT_NE(kxReplayStandOf(&Jjj()), nullptr);
  EXPECT_EQ(Kkk().GetCharaId(), kJjjStandId);
  EXPECT_EQ(Jjj().GetActionManager().GetAction(kNoSyncMove)->GetTypeInfo(), &kxPlAct_J_JJJ_NoSync::s_typeInfo);
  for (int32_t id : {kNoSyncMove, kPlainMove})
    EXPECT_EQ(Kkk().GetActionManager().GetAction(id)->GetTypeInfo(), &kxPlAct_K_KKK_Replay::s_typeInfo) << id;
  // Its super attack's decorator brought the leader in.
  EXPECT_NE(Jjj().GetActionManager().GetAction(125), nullptr);
}

TEST_F(JjjReplay, EachMoveMakesTheStandReplayTheMoveSavedBeforeIt) {
  // Saves A, B, C replay A, A, B.
  struct Case {
    int32_t move;
    int32_t replayed;
  };
  const Case cases[] = {{kNoSyncMove, kNoSyncMove}, {kPlainMove, kNoSyncMove}, {kNoSyncMove, kPlainMove}};
  const uint32_t on = kxHashedName("EC_REPLAY_ON").hash, off = kxHashedName("EC_REPLAY_OFF").hash;
  auto hasKey = [&](uint32_t key) {
    zokxVector<uint32_t> keys;
    Jjj().EvalCpuCondition(&keys);
    for (uint32_t k : keys)
      if (k == key) return true;
    return false;
  };
  int32_t step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(step++);
    EXPECT_TRUE(hasKey(off));
    ASSERT_EQ(PerformAndWatchReplay(c.move), c.replayed);
    EXPECT_EQ(Kkk().savedReplay.actionId, c.move);
    EXPECT_EQ(Kkk().replayTarget.actionId, c.replayed);
    EXPECT_EQ(Jjj().noSync, c.move == kNoSyncMove ? 1 : 0) << "the Stand does not copy \"Jjjj1\"";
    // While it replays the owner cannot guard, evade, switch the style,
    // stand-rush or quick-stand, and the computer hears it.
    for (int32_t id : kxStand_K_KKK::kBlockedOwnerActions)
      EXPECT_FALSE(Jjj().GetActionManager().IsEnabled(id)) << "action " << id;
    kxDamageInfo hit{};
    int32_t value = 0;
    EXPECT_FALSE(Jjj().TryStylishGuard(hit, &value));
    EXPECT_FALSE(Jjj().CanStartStylishGuard(hit));
    EXPECT_TRUE(hasKey(on));
    EXPECT_EQ(Jjj().standBusy, 1);
    EXPECT_TRUE(Kkk().IsStandState("SpecialMove") || Kkk().GetRequestedStandState() == zokxString("SpecialMove"));
    SettleBoth();
    EXPECT_EQ(Kkk().replaying, 0);
    EXPECT_EQ(Jjj().standBusy, 0);
    EXPECT_EQ(Jjj().noSync, 0);
    for (int32_t id : kxStand_K_KKK::kBlockedOwnerActions)
      EXPECT_TRUE(Jjj().GetActionManager().IsEnabled(id)) << "action " << id << " after the replay";
  }
}

// Into "NoDisp" (the super form's silent way too) the Stand's body is
// hidden, but the Stand of a support fighter stays drawn; shown again, the
// body is drawn.
TEST_F(JjjReplay, VanishingHidesTheStandsBodyUnlessItsOwnerIsASupportFighter) {
  struct Case {
    const char* name;
    int32_t support;
    int32_t form;
    int32_t drawnInNoDisp;
  };
  const Case cases[] = {
      {"the fighter's Stand", 0, 0, 0},
      {"the fighter's Stand in the super form", 0, 1, 0},
      {"a support fighter's Stand", 1, 0, 1},
      {"a support fighter's Stand in the super form", 1, 1, 1},
  };
  ASSERT_NE(Kkk().GetModel(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kkk().ChangeStandState("NoDisp");
    Kkk().ShowStand(0);
    ASSERT_TRUE(Kkk().IsStandState("Nut"));
    ASSERT_NE(Kkk().IsModelVisible(), 0);
    Jjj().isSupport = c.support;
    Kkk().ghhaForm = c.form;
    Kkk().ChangeStandState("NoDisp");
    EXPECT_EQ(Kkk().IsModelVisible() != 0 ? 1 : 0, c.drawnInNoDisp) << "in NoDisp";
    Kkk().ShowStand(0);
    EXPECT_NE(Kkk().IsModelVisible(), 0) << "out of NoDisp";
    Kkk().ghhaForm = 0;
    Jjj().isSupport = 0;
  }
}

TEST_F(JjjReplay, ARoundResetDuringAReplayGivesTheOwnerItsActionsBack) {
  ASSERT_EQ(PerformAndWatchReplay(kNoSyncMove), kNoSyncMove);
  ASSERT_FALSE(Jjj().GetActionManager().IsEnabled(133));
  Kkk().ResetStatusForRound();
  EXPECT_EQ(Kkk().replaying, 0);
  EXPECT_EQ(Kkk().savedReplay.actionId, 0);
  EXPECT_EQ(Kkk().replayTarget.actionId, 0);
  for (int32_t id : kxStand_K_KKK::kBlockedOwnerActions)
    EXPECT_TRUE(Jjj().GetActionManager().IsEnabled(id)) << "action " << id;
}

TEST_F(JjjReplay, CommandsOutsideASpecialMoveOrBeforeASaveDoNothing) {
  // In the neutral action a save records nothing; a start with nothing
  // saved asks for action 0, which the Stand's action manager refuses.
  const kxMotionEventRecord save = Command("REPLAY_SAVE"), start = Command("REPLAY_START");
  ASSERT_EQ(Jjj().GetActionManager().GetCurrentId(), kPlActNut);
  Jjj().ExecMotionCommand(&save, nullptr);
  EXPECT_EQ(Kkk().savedReplay.actionId, 0);
  EXPECT_EQ(Kkk().replayTarget.actionId, 0);
  const int32_t before = Kkk().GetActionManager().GetCurrentId();
  Jjj().ExecMotionCommand(&start, nullptr);
  h_.Step();
  EXPECT_EQ(Kkk().GetActionManager().GetCurrentId(), before);
  EXPECT_FALSE(Kkk().IsStandState("SpecialMove"));
  EXPECT_NE(Kkk().GetRequestedStandState(), zokxString("SpecialMove"));
  EXPECT_EQ(Kkk().replaying, 0);
}

TEST_F(JjjReplay, OnlyTheWholeNameMakesTheMoveTheStandDoesNotCopy) {
  struct Case {
    const char* key;
    const kxTypeInfo* type;
  };
  const Case cases[] = {
      {"Jjjj1", &kxPlAct_J_JJJ_NoSync::s_typeInfo}, {"Jjjj12", nullptr}, {"Jjjj", nullptr}, {"jjjj1", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* made = Jjj().CreateSpecialMove(zokxString(c.key), "T", 6);
    EXPECT_EQ(made != nullptr ? made->GetTypeInfo() : nullptr, c.type);
    if (made != nullptr) kxDelete(made);
  }
  kxPlAct_SpecialMove* replay = Kkk().CreateSpecialMove(zokxString("Kkkk1"), "T", 6);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->GetTypeInfo(), &kxPlAct_K_KKK_Replay::s_typeInfo);
  kxDelete(replay);
  EXPECT_EQ(Kkk().CreateSpecialMove(zokxString("Kkkk"), "T", 6), nullptr);
}

TEST_F(JjjReplay, TheStandsCoordinatesTakeThePrefixOfItsForm) {
  struct Case {
    const char* what;
    int32_t replaying;
    int32_t ghhaForm;
    const char* name;
    const char* qualified;
  };
  const Case cases[] = {
      {"replaying", 1, 0, "spine1", "5qex02t0 spine1"},
      {"replaying, the root", 1, 0, "t0", "5qex02t0"},
      {"replaying, already prefixed", 1, 0, "5qex02t0 trall", "5qex02t0 trall"},
      {"super form", 0, 1, "trall", "5yux01t0 trall"},
      {"super form, the root", 0, 1, "t0", "5yux01t0"},
      {"plain", 0, 0, "spine1", "spine1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kkk().replaying = c.replaying;
    Kkk().ghhaForm = c.ghhaForm;
    EXPECT_EQ(Kkk().QualifyCoordName(c.name), c.qualified);
  }
  // The replay body's coordinates are found by their short names.
  Kkk().replaying = 1;
  Kkk().ghhaForm = 0;
  EXPECT_NE(Kkk().FindCoord("spine1"), nullptr);
  zokxVector3 at;
  EXPECT_TRUE(Kkk().GetCoordPosition(&at, "trall"));
  Kkk().replaying = 0;
}

// A hit-immune fighter that runs along the duel axis while its Stand
// replays loses the immunity when the last contact met a side-1 Stand's
// body: a real hit then lands. Any one condition missing keeps it immune.
TEST_F(JjjReplay, TouchingAStandWhileRunningDuringAReplayTakesTheHitImmunityAway) {
  struct Case {
    const char* what;
    uint32_t touched;  // the other side's first group word; 0: no contact
    bool run;
    bool replay;
    bool immune;
    bool lands;
  };
  const uint32_t standBody = 0x100020u, fighterBody = 0x20u;
  const Case cases[] = {
      {"not immune", 0, false, false, false, true},
      {"immune", 0, false, false, true, false},
      {"immune, running, replaying, touched", standBody, true, true, true, true},
      {"immune, running, replaying, a fighter's body", fighterBody, true, true, true, false},
      {"immune, running, touched, no replay", standBody, true, false, true, false},
      {"immune, replaying, touched, standing", standBody, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartJjjDuel(h_, 3, false);
    kxPlayer_J_JJJ& j = Jjj();
    j.SetHitImmunity(c.immune ? 1 : 0);
    if (c.run) {
      j.GetActionManager().RequestAction(kPlActRunAxis, 0);
      h_.Step();
      ASSERT_EQ(j.GetActionManager().GetCurrentId(), kPlActRunAxis);
    }
    if (c.replay) Kkk().BeginReplayMode();
    kxCollisionContact contact;
    contact.otherGroups = kxGroupWords(c.touched, 0, 0, 0);
    if (c.touched != 0) j.OnCollision(&contact);
    EXPECT_EQ(j.contactFlag, c.touched == standBody ? 1 : 0);
    const float life = j.GetLife();
    DuelHarness::ScriptedAttack blow;
    h_.ScriptAttack(1, blow);
    for (int32_t i = 0; i < 3; ++i) h_.Step();
    EXPECT_EQ(j.GetLife() < life, c.lands) << j.GetLife() << " of " << life;
    if (c.replay) Kkk().EndReplayMode();
    j.SetHitImmunity(0);
    // A move-state reset forgets the contact.
    j.ResetMoveState();
    EXPECT_EQ(j.contactFlag, 0);
  }
}

// ---- The borrowed looks ----

struct SideLook {
  int32_t chara;
  int32_t colour;
  int32_t support;
  int32_t supportColour;
};

void SetSideLooks(DuelHarness& h, const SideLook& side0, const SideLook& side1) {
  const SideLook* looks[] = {&side0, &side1};
  for (int32_t side = 0; side < 2; ++side) {
    kxDuelInput* input = h.Duel().GetDuelParam().GetPlayerParam(side);
    ASSERT_NE(input, nullptr);
    input->SetCharaId(looks[side]->chara);
    input->SetColour(looks[side]->colour);
    input->SetSupport(looks[side]->support, 0, looks[side]->supportColour);
  }
}

TEST(JjjBorrowedLooks, TheColoursStandApartFromTheOtherSidesFighters) {
  const DuelFighterData data = JjjData();
  DuelHarness h(60, &data);
  StartJjjDuel(h, 3, false);
  struct Case {
    const char* what;
    int32_t side;
    SideLook own;
    SideLook other;
    int32_t yux;
    int32_t joq;
  };
  const Case cases[] = {
      {"side 1 against a JJJ", 1, {kJjj, 0, 0, 0}, {kJjj, 0, 0, 0}, 1, 1},
      {"side 0 against a JJJ", 0, {kJjj, 0, 0, 0}, {kJjj, 0, 0, 0}, 0, 0},
      {"against fighter 33 in colour 0", 0, {kJjj, 0, 0, 0}, {33, 0, 0, 0}, 1, 0},
      {"against fighter 33 in colour 2", 0, {kJjj, 0, 0, 0}, {33, 2, 0, 0}, 0, 0},
      {"against fighter 8 in colour 0, side 1", 1, {kJjj, 0, 0, 0}, {8, 0, 0, 0}, 0, 1},
      {"the other side's support 33 in colour 0 wins", 0, {kJjj, 0, 0, 0}, {33, 1, 33, 0}, 1, 0},
      {"its own support 33 gives its colour", 0, {kJjj, 0, 33, 3}, {33, 0, 0, 0}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.side == 0)
      SetSideLooks(h, c.own, c.other);
    else
      SetSideLooks(h, c.other, c.own);
    EXPECT_EQ(kxPlayer_J_JJJ::GetBorrowedColour(kxPlayer_J_JJJ::kYuxCharaId, c.side), c.yux);
    EXPECT_EQ(kxPlayer_J_JJJ::GetBorrowedColour(kxPlayer_J_JJJ::kJoqCharaId, c.side), c.joq);
  }
}

std::vector<std::string> Paths(const kxCharaFileSet& set, int32_t group) {
  std::vector<std::string> paths;
  for (int32_t i = 0; i < set.GetGroupCount(group); ++i) paths.push_back(set.GetPath(group, i));
  return paths;
}

TEST(JjjBorrowedLooks, TheHooksRequestTheBorrowedFilesThatExistInOrder) {
  // The harness writes the files of its roster's fighters only: without
  // fighter 8 the "5joq01" files are missing and skipped. The other side
  // shows both lenders in colour 0 (33 as its fighter, 8 as its support),
  // so the borrowed looks take colour 1.
  struct Case {
    const char* what;
    std::vector<int32_t> roster;
    std::vector<std::string> bodies;
    std::vector<std::string> accessories;
    std::vector<std::string> colours;
  };
  const Case cases[] = {
      {"with both lenders",
       {kJjj, 8, 33},
       {"data/spc/5joq01bod1.tgbin", "data/spc/5joq01bod1_f.tgbin", "data/spc/5yux01bod1.tgbin"},
       {"data/spc/5joq01acc1.tgbin", "data/spc/5yux01acc1.tgbin"},
       {"data/spc/5joq01col1.tgbin", "data/spc/5yux01col1.tgbin"}},
      {"without fighter 8",
       {kJjj, 33},
       {"data/spc/5yux01bod1.tgbin"},
       {"data/spc/5yux01acc1.tgbin"},
       {"data/spc/5yux01col1.tgbin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DuelFighterData data = JjjData(c.roster);
    DuelHarness h(60, &data);
    StartJjjDuel(h, 3, false);
    SetSideLooks(h, {kJjj, 0, 0, 0}, {33, 0, 8, 0});
    kxCharaFileSet models;
    kxPlayer_J_JJJ::RequestBorrowedModels(&models, 2, 0, 0, 0, 0);
    EXPECT_EQ(Paths(models, 9), c.bodies);
    EXPECT_EQ(Paths(models, 10), c.accessories);
    kxCharaFileSet colours;
    kxPlayer_J_JJJ::RequestBorrowedColours(&colours, 2, 0, 0, 0, 0, 0);
    EXPECT_EQ(Paths(colours, 15), c.colours);
    // A support character brings none of them.
    kxCharaFileSet support;
    kxPlayer_J_JJJ::RequestBorrowedModels(&support, 2, 0, 0, 0, 1);
    kxPlayer_J_JJJ::RequestBorrowedColours(&support, 2, 0, 0, 0, 0, 1);
    for (int32_t group : {9, 10, 15}) EXPECT_TRUE(Paths(support, group).empty()) << group;
  }
}

// ---- The duel ----

std::vector<uint32_t> RunReplayDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t* replays) {
  StartJjjDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  std::vector<uint32_t> sums;
  *replays = 0;
  int32_t wasReplaying = 0;
  for (int32_t i = 0; i < 360; ++i) {
    if (i == 10) p.GetActionManager().RequestAction(kNoSyncMove, kLight);
    if (i == 150) p.GetActionManager().RequestAction(kPlainMove, kLight);
    h.Step();
    const kxStand_K_KKK* s = kxReplayStandOf(&p);
    const int32_t now = s != nullptr ? s->replaying : 0;
    if (now != 0 && wasReplaying == 0) ++*replays;
    wasReplaying = now;
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(JjjLockstep, ADuelWithTwoReplaysReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = JjjData();
  DuelHarness h(60, &data);
  int32_t replays = 0, threadedReplays = 0, againReplays = 0;
  const std::vector<uint32_t> inlined = RunReplayDuel(h, 45, false, &replays);
  const std::vector<uint32_t> threaded = RunReplayDuel(h, 45, true, &threadedReplays);
  const std::vector<uint32_t> again = RunReplayDuel(h, 45, false, &againReplays);
  EXPECT_EQ(replays, 2);
  EXPECT_EQ(threadedReplays, replays);
  EXPECT_EQ(againReplays, replays);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace jjjreplay
