// The held-projectile fighter of id 9 as the battle makes it: through its
// character-factory slot from its generated files (motion rows with their
// skill rows, the skill file, special moves), facing the stand-in on the
// duel harness's floor with the game's skill system. Its held move started
// and released by pad scripts, the projectile launched by the move's own
// motion, the lenses of its lens move and their clean-up, the staged-event
// notice, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxdueljudge.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxpart2_player/qok/actioncommand/kxplact_2_qok_spm3.h"
#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "rosterduel.h"
#include "zokxhash.h"

namespace {

using namespace testsupport;

constexpr int32_t kQokId = 9;
constexpr int32_t kQokStandIn = 2;
// Special moves 1, 3 and 4 are actions 67, 69 and 70.
constexpr int32_t kLensMove = 67, kHeldMove = 69, kCleanupMove = 70;

DuelFighterData QokData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQokId};
  data.standInId = kQokStandIn;
  data.skills = true;
  return data;
}

using rosterduel::HealthConditions;

void StartQokDuel(DuelHarness& h, uint32_t seed, bool threaded, uint32_t cpuSides = 0) {
  h.SetSides(kQokId, kQokStandIn);
  h.Start(seed, threaded, cpuSides);
  rosterduel::FaceEachOther(h);
}

kxSkillObjectManager& Skills() { return *kxGame::Get().owned.skillObjectManager; }

// The held move's command from logic frame `from`: forward, down,
// down-forward and light, light then held until `release` (a logic frame).
std::vector<PadRow> HeldMoveRows(const kxPlayer& p, int32_t from, int32_t release) {
  const uint32_t light = p.GetInput().GetButtonMask(5);
  return {{from, kPadRight, {}},
          {from + 1, kPadDown, {}},
          {from + 2, kPadDown | kPadRight, {}},
          {from + 3, kPadDown | kPadRight | light, {}},
          {from + 5, light, {}},
          {release, 0, {}}};
}

class QokFighter : public ::testing::Test {
 protected:
  QokFighter() : data_(QokData()), h_(60, &data_) {}
  kxPlayer_2_QOK& Qok() { return static_cast<kxPlayer_2_QOK&>(h_.Fighter(0)); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  kxPlAct_2_QOK_SPM3* HeldMove() { return IsKindOf<kxPlAct_2_QOK_SPM3>(Qok().GetActionManager().GetCurrentAction()); }
  std::string HeldState() {
    kxPlAct_2_QOK_SPM3* move = HeldMove();
    return move != nullptr ? std::string(move->GetCurrentStateName().c_str()) : std::string("(not running)");
  }
  // Starts the held move with light held and steps until it is in `state`
  // with its projectile out; false when it never gets there.
  bool HoldUntil(const char* state) {
    h_.Pads().SetFrames(0, MakePadFrames(HeldMoveRows(Qok(), 0, 400), 20));
    return StepUntil(state);
  }
  bool StepUntil(const char* state) {
    for (int32_t i = 0; i < 300; ++i) {
      h_.Step();
      if (HeldState() == state && !Qok().projectiles.empty()) return true;
    }
    return false;
  }
  // Lets go of light from the next logic frame on.
  void Release() { h_.Pads().SetFrames(0, MakePadFrames(HeldMoveRows(Qok(), 0, LogicFrame() + 1), 20)); }
  std::vector<kxGameObjectSkill*> Listed() {
    std::vector<kxGameObjectSkill*> out;
    for (int32_t id : Qok().projectiles)
      if (kxGameObjectSkill* o = Skills().FindSkill(static_cast<uint32_t>(id))) out.push_back(o);
    return out;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(QokFighter, HeldMoveLaunchesItsProjectileAndReleasesItIntoTheSecondAction) {
  StartQokDuel(h_, 41, false);
  kxPlayer_2_QOK& q = Qok();
  EXPECT_STREQ(q.GetTypeInfo()->name, "kxPlayer_2_QOK");
  ASSERT_TRUE(HoldUntil(kxPlAct_SPM_SLE::kStateLoop)) << HeldState();
  kxPlAct_2_QOK_SPM3* move = HeldMove();
  EXPECT_EQ(q.GetActionManager().GetCurrentId(), kHeldMove);
  EXPECT_EQ(move->projectileAnm, 1);
  const std::vector<kxGameObjectSkill*> launched = Listed();
  ASSERT_EQ(launched.size(), 1u) << "the start's motion launched one projectile";
  EXPECT_STREQ(launched[0]->GetSkillName(), kHeldProjectileSkill);
  EXPECT_TRUE(q.IsOwnProjectile(static_cast<int32_t>(launched[0]->GetId())));
  EXPECT_EQ(q.GetCurrentAnmId(), kxGetAnimationIdOfName("PL_ANM_SPA_09")) << "the loop animation";
  // Held: the loop goes on.
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_EQ(HeldState(), kxPlAct_SPM_SLE::kStateLoop);
  Release();
  for (int32_t i = 0; i < 6 && HeldState() == kxPlAct_SPM_SLE::kStateLoop; ++i) h_.Step();
  ASSERT_EQ(HeldState(), kxPlAct_SPM_SLE::kStateEnd);
  EXPECT_EQ(q.GetCurrentAnmId(), kxGetAnimationIdOfName("PL_ANM_SPA_10")) << "the end animation";
  // The switch applies on the objects' next duel step.
  h_.Step();
  h_.Step();
  for (kxGameObjectSkill* o : Listed()) {
    EXPECT_EQ(o->GetCurrentActionId(), 1) << "switched to its second action";
    EXPECT_EQ(o->endRequested, 0);
  }
  for (int32_t i = 0; i < 200 && HeldMove() != nullptr; ++i) h_.Step();
  EXPECT_EQ(HeldMove(), nullptr) << "the move ends with its end animation";
  EXPECT_NE(Skills().FindSkill(launched[0]->GetId()), nullptr) << "the released projectile flies on";
}

TEST_F(QokFighter, HeldMoveEndsAtOnceOnceEveryProjectileIsGone) {
  StartQokDuel(h_, 42, false);
  ASSERT_TRUE(HoldUntil(kxPlAct_SPM_SLE::kStateLoop)) << HeldState();
  Skills().DeleteAllSkills();
  bool endAnm = false;
  for (int32_t i = 0; i < 6 && HeldMove() != nullptr; ++i) {
    h_.Step();
    endAnm = endAnm || Qok().GetCurrentAnmId() == kxGetAnimationIdOfName("PL_ANM_SPA_10");
  }
  EXPECT_EQ(HeldMove(), nullptr) << "light is still held, yet the move ends";
  EXPECT_FALSE(endAnm) << "without the end animation";
  EXPECT_TRUE(Qok().projectiles.empty());
}

// The move ended before its end phase takes its projectiles with it; ended
// in the end phase it leaves them to fly on. A hit ends the move in any
// phase (and the hit reaction's own rule ends every skill object of the
// side), so the end phase is left by a cancel into the stance.
TEST_F(QokFighter, EndingTheMoveBeforeItsEndPhaseEndsItsProjectiles) {
  struct Case {
    const char* what;
    const char* state;
    bool hit;
    bool ended;
  };
  const Case cases[] = {{"hit in the start", kxPlAct_SPM_SLE::kStateStart, true, true},
                        {"hit in the loop", kxPlAct_SPM_SLE::kStateLoop, true, true},
                        {"cancelled in the loop", kxPlAct_SPM_SLE::kStateLoop, false, true},
                        {"cancelled in the end", kxPlAct_SPM_SLE::kStateEnd, false, false}};
  uint32_t seed = 43;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQokDuel(h_, seed++, false);
    if (std::string(c.state) == kxPlAct_SPM_SLE::kStateEnd) {
      ASSERT_TRUE(HoldUntil(kxPlAct_SPM_SLE::kStateLoop));
      Release();
      ASSERT_TRUE(StepUntil(c.state)) << HeldState();
    } else {
      ASSERT_TRUE(HoldUntil(c.state)) << HeldState();
    }
    std::vector<uint32_t> launched;
    for (const kxGameObjectSkill* o : Listed()) launched.push_back(o->GetId());
    ASSERT_FALSE(launched.empty());
    if (c.hit) {
      h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
      for (int32_t i = 0; i < 10 && HeldMove() != nullptr; ++i) h_.Step();
    } else {
      Qok().ChangeAction(kPlActNut, 0);
      Qok().GetActionManager().ApplyRequest();
    }
    ASSERT_EQ(HeldMove(), nullptr) << "the move has ended";
    for (uint32_t id : launched) {
      const kxGameObjectSkill* still = Skills().FindSkill(id);
      const bool ended = still == nullptr || still->endRequested != 0 || still->removalRequested != 0;
      EXPECT_EQ(ended, c.ended);
    }
    if (c.ended) {
      EXPECT_TRUE(Qok().projectiles.empty());
    }
  }
}

TEST_F(QokFighter, AResetEmptiesTheListAndLeavesTheObjects) {
  StartQokDuel(h_, 46, false);
  ASSERT_TRUE(HoldUntil(kxPlAct_SPM_SLE::kStateLoop));
  const std::vector<kxGameObjectSkill*> launched = Listed();
  ASSERT_EQ(launched.size(), 1u);
  const uint32_t id = launched[0]->GetId();
  Qok().ResetMoveState();
  EXPECT_TRUE(Qok().projectiles.empty());
  EXPECT_FALSE(Qok().IsOwnProjectile(static_cast<int32_t>(id)));
  const kxGameObjectSkill* still = Skills().FindSkill(id);
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->endRequested, 0);
  EXPECT_EQ(still->removalRequested, 0);
}

// The lens move sets out the four lenses of the own side; the stand-in's
// side gets objects of the same four skills, and the own side keeps a
// projectile of another skill. The clean-up move reaches only the own
// side's lenses.
TEST_F(QokFighter, FieldCleanUpReachesOnlyItsOwnSidesLenses) {
  StartQokDuel(h_, 47, false);
  kxPlayer_2_QOK& q = Qok();
  const std::vector<std::string> lenses = HeldProjectileLensSkills();
  const uint32_t keys[4] = {0xA6F68508u, 0xA23798BFu, 0xB5F2F3D4u, 0x7FBA48C1u};
  for (size_t i = 0; i < lenses.size(); ++i) EXPECT_EQ(NameCrc32String(lenses[i].c_str()), keys[i]) << lenses[i];
  const uint32_t light = q.GetInput().GetButtonMask(5);
  const uint32_t medium = q.GetInput().GetButtonMask(6);
  // The lens move: down, down-forward, forward and light.
  h_.Pads().SetFrames(0, MakePadFrames({{0, kPadDown, {}},
                                        {1, kPadDown | kPadRight, {}},
                                        {2, kPadRight, {}},
                                        {3, kPadRight | light, {}},
                                        {5, 0, {}}},
                                       60));
  bool used = false;
  for (int32_t i = 0; i < 120; ++i) {
    h_.Step();
    used = used || q.GetActionManager().GetCurrentId() == kLensMove;
  }
  ASSERT_TRUE(used);
  kxSkillManager* manager = GetGameSkillManager();
  ASSERT_NE(manager, nullptr);
  std::vector<uint32_t> own, other;
  for (kxGameObjectSkill* o = Skills().First(); o != nullptr; o = Skills().Next())
    if (o->side == 0) own.push_back(o->GetId());
  ASSERT_EQ(own.size(), 4u) << "the four lenses";
  for (const std::string& lens : lenses) {
    const int32_t index = manager->FindByName(lens.c_str());
    ASSERT_GE(index, 0) << lens;
    const int32_t id = kxSkillSpawnRequest(index, 1, zokxVector3(80.0f, 0.0f, 60.0f), zokxVector3(-1.0f, 0.0f, 0.0f),
                                           zokxVector3(0.0f, 0.0f, 1.0f))
                           .Spawn();
    ASSERT_GE(id, 0);
    other.push_back(static_cast<uint32_t>(id));
  }
  const int32_t shot = kxSkillSpawnRequest(manager->FindByName(kHeldProjectileSkill), 0, zokxVector3(0.0f, 0.0f, 60.0f),
                                           zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f))
                           .Spawn();
  ASSERT_GE(shot, 0);
  // The clean-up move: back, down, down-back and medium.
  const int32_t from = LogicFrame() + 1;
  h_.Pads().SetFrames(0, MakePadFrames({{from, kPadLeft, {}},
                                        {from + 1, kPadDown, {}},
                                        {from + 2, kPadDown | kPadLeft, {}},
                                        {from + 3, kPadDown | kPadLeft | medium, {}},
                                        {from + 5, 0, {}}},
                                       60));
  used = false;
  for (int32_t i = 0; i < 120; ++i) {
    h_.Step();
    used = used || q.GetActionManager().GetCurrentId() == kCleanupMove;
  }
  ASSERT_TRUE(used);
  auto cleared = [](uint32_t id) {
    const kxGameObjectSkill* o = Skills().FindSkill(id);
    return o == nullptr || o->removalRequested != 0;
  };
  for (uint32_t id : own) EXPECT_TRUE(cleared(id)) << "own lens " << id;
  for (uint32_t id : other) EXPECT_FALSE(cleared(id)) << "the other side's lens " << id;
  EXPECT_FALSE(cleared(static_cast<uint32_t>(shot))) << "another skill of the own side";
}

// The countered hit of kind 9 in the staged special animation notifies the
// duel judge for side 0 only.
TEST_F(QokFighter, OnlySideZeroSendsTheStagedEventNotice) {
  struct Case {
    int32_t side;
    bool staged;
    bool sent;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side << (c.staged ? " staged" : " plain"));
    h_.SetSides(c.side == 0 ? kQokId : kQokStandIn, c.side == 0 ? kQokStandIn : kQokId);
    h_.Start(48, false);
    auto& q = static_cast<kxPlayer_2_QOK&>(h_.Fighter(c.side));
    kxDuelJudge& judge = h_.Duel().GetJudge();
    judge.Reset();
    judge.SetActive();
    kxDuelJudge::ScmWait goal;
    goal.name = kxPlayer_2_QOK::kNoticeName;
    judge.AddGoal(goal);
    ASSERT_TRUE(q.StartAnm(kxGetAnimationIdOfName(c.staged ? "PL_ANM_SPA_12" : "PL_ANM_BAS_NUT")));
    kxDamageInfo hit;
    q.ApplyCounteredResult(hit);
    EXPECT_EQ(judge.IsGoalPending(0), !c.sent);
    judge.Reset();
  }
}

// A computer-controlled fighter holds the projectile move for its
// pattern's keep time (40 logic frames) and then lets it go.
TEST_F(QokFighter, ComputerHoldsTheProjectileForItsKeepTime) {
  StartQokDuel(h_, 49, false, 1u);
  kxPlayer_2_QOK& q = Qok();
  ASSERT_NE(q.GetCpu(), nullptr);
  const kxPlayerActionManager& m = q.GetActionManager();
  bool looping = false;
  for (int32_t i = 0; i < 1200 && !looping; ++i) {
    h_.Step();
    looping = HeldState() == kxPlAct_SPM_SLE::kStateLoop;
  }
  ASSERT_TRUE(looping) << "the computer picked its held move";
  int32_t releasedAt = -1;
  for (int32_t i = 0; i < 200 && releasedAt < 0; ++i) {
    h_.Step();
    if (HeldState() != kxPlAct_SPM_SLE::kStateLoop) releasedAt = m.GetFrameCounter().wholeFrames;
  }
  EXPECT_EQ(HeldState(), kxPlAct_SPM_SLE::kStateEnd) << "released, not ended";
  EXPECT_GE(releasedAt, 40);
  EXPECT_LE(releasedAt, 42) << "just after the keep time";
}

// A duel against the stand-in: the held move, its release, the lens move
// and the clean-up.
std::vector<uint32_t> RunQokDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  kxGameObjectRegistry::SetNextIdForTesting(0x100000u);
  StartQokDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(5);
  const uint32_t medium = p.GetInput().GetButtonMask(6);
  std::vector<PadRow> rows = HeldMoveRows(p, 0, 60);
  const std::vector<PadRow> more = {{90, kPadDown, {}},
                                    {91, kPadDown | kPadRight, {}},
                                    {92, kPadRight, {}},
                                    {93, kPadRight | light, {}},
                                    {95, 0, {}},
                                    {150, kPadLeft, {}},
                                    {151, kPadDown, {}},
                                    {152, kPadDown | kPadLeft, {}},
                                    {153, kPadDown | kPadLeft | medium, {}},
                                    {155, 0, {}}};
  rows.insert(rows.end(), more.begin(), more.end());
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 440; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  Skills().DeleteAllSkills();
  return sums;
}

TEST(QokLockstep, HeldProjectileAndLensesReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = QokData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunQokDuel(h, 92, false);
  const std::vector<uint32_t> threaded = RunQokDuel(h, 92, true);
  const std::vector<uint32_t> again = RunQokDuel(h, 92, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace
