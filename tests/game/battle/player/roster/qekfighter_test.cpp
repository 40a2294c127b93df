// The ball-throwing rider of id 4 as the battle makes it: through its
// factory slot from its generated files (its horse 73 with it), facing the
// stand-in on the duel harness. Its class, horse and moves from its data;
// the ready balls; a ball thrown by the throw's own motion event and caught
// back through the skill's return command; catches on the ground and in the
// air; golden mode, its countdown and the corpse stock's freeze and release;
// the rolling value's drain; condition bits and computer keys; the roll and
// the held throw; the meter on the real class; and the duel replayed bit
// for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/roster/letteringscreen.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_ghha_l.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_ghha_s.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_goldenroll.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_hha.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_roll.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm1.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm3.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm6.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spmd_ctrlball.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spmd_requireball.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "letteringcatalogbuilder.h"
#include "padscript.h"
#include "qekfighterbuilder.h"
#include "fightertablebuilder.h"
#include "rosterfightermodule.h"

namespace qekfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kActNut = 0;

DuelFighterData QekFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQekFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  kxGameObjectRegistry::SetNextIdForTesting(0x100000u);
  h.SetSides(kQekFighterId, kStandIn);
  h.Start(seed, threaded);
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer& f = h.Fighter(side);
    f.SetAutoTurnEnabled(1);
    f.UpdateFacingSide(1);
    f.UpdateFacing(1);
    f.GetActionManager().RequestAction(kActNut, 0);
    f.GetActionManager().ApplyRequest();
  }
}

class QekFighter : public ::testing::Test {
 protected:
  QekFighter() : data_(QekFighterData()), h_(60, &data_) {}
  kxPlayer_7_QEK& Qek() { return static_cast<kxPlayer_7_QEK&>(h_.Fighter(0)); }
  void Start(uint32_t seed) { StartDuel(h_, seed, false); }
  void Play(int32_t action) {
    kxPlayerActionManager& m = Qek().GetActionManager();
    m.RequestAction(action, 0);
    m.ApplyRequest();
  }
  template <typename F>
  bool StepUntil(F done, int32_t frames = 400) {
    for (int32_t i = 0; i < frames; ++i) {
      if (done()) return true;
      h_.Step();
    }
    return done();
  }
  // `n` corpse parts in the stock (kind 0 taken into the duel's pools);
  // false when the duel holds fewer.
  bool SetParts(int32_t n) {
    kxPlayer_7_QEK& qek = Qek();
    qek.itemStock.Mark(kxPlayer_7_QEK::kCorpseKind);
    qek.itemStock.SetKindActive(kxPlayer_7_QEK::kCorpseKind);
    for (int32_t i = 0; i < n; ++i)
      if (qek.itemStock.Add(kxPlayer_7_QEK::kCorpseKind) == 0) return false;
    return qek.itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind) == n;
  }
  // Logic frames: every second drawn frame at 60 frames per second.
  void StepLogicFrames(int32_t n) {
    for (int32_t i = 0; i < 2 * n; ++i) h_.Step();
  }

  // Item effects for the cases that throw corpse parts (none elsewhere).
  std::optional<ScopedEffectManager> effects_;
  DuelFighterData data_;
  DuelHarness h_;
};

class QekFighterWithItems : public QekFighter {
 protected:
  QekFighterWithItems() { effects_.emplace(); }
};

TEST_F(QekFighter, TheSlotMakesTheRiderWithItsHorseAndMovesFromItsData) {
  Start(11);
  kxPlayer_7_QEK& qek = Qek();
  ASSERT_STREQ(qek.GetTypeInfo()->name, "kxPlayer_7_QEK");
  ASSERT_NE(qek.GetHorse(), nullptr);
  EXPECT_STREQ(qek.GetHorse()->GetTypeInfo()->name, "kxHorse_7_XEZ");
  EXPECT_EQ(static_cast<kxHorse_7_XEZ*>(qek.GetHorse())->rider, &qek);
  EXPECT_FLOAT_EQ(qek.rollingValueReduceRate, kQekReduceRate);
  EXPECT_FLOAT_EQ(qek.rollingValueReduceRateThrow, kQekReduceRateThrow);
  EXPECT_FLOAT_EQ(qek.rollingAtkDmgRevisionRateMax, kQekRateMax);
  EXPECT_EQ(qek.holsterPartNames[0], "7qek01t0 l holster01");
  EXPECT_EQ(qek.holsterPartNames[7], "7qek01t0 r holster02_f");
  kxPlayerActionManager& m = qek.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_7_QEK_SPM1>(m.GetAction(kQekThrowAction)), nullptr);
  EXPECT_NE(dynamic_cast<kxPlAct_7_QEK_SPMD_RequireBall*>(m.GetAction(70)), nullptr);
  EXPECT_NE(dynamic_cast<kxPlAct_7_QEK_SPMD_CtrlBall*>(m.GetAction(71)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_QEK_Roll>(m.GetAction(kQekRollAction)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_7_QEK_GoldenRoll>(m.GetAction(kQekRollAction + 1)), nullptr);
  EXPECT_NE(dynamic_cast<kxPlAct_7_QEK_HHA*>(m.GetAction(kxPlayer_7_QEK::kActHha1)), nullptr);
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(m.GetAction(kxPlayer_7_QEK::kActGhhaStart));
  ASSERT_NE(gauge, nullptr);
  EXPECT_FLOAT_EQ(gauge->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_7_QEK_GHHA_S>(gauge->GetInner()), nullptr);
  auto* leader = IsKindOf<kxPlAct_7_QEK_GHHA_L>(m.GetAction(kxPlayer_7_QEK::kActGhhaLeader));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->demoAnmId, 501) << "not against the fighter of id 34";
  // The factories match whole names only.
  struct Case {
    const char* key;
    bool decorator;
    bool made;
  } const cases[] = {{"7qek_galGalspm01", false, true},  {"7qek_mexicoSpm06", false, true},
                     {"7qek_hha", false, true},          {"7qek_hh", false, false},
                     {"7qek_ctrl_ball", true, true},     {"7qek_require_ball", true, true},
                     {"7qek_require_balls", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* made =
        c.decorator ? qek.CreateSpmDecorator(c.key, nullptr, "x", 6) : qek.CreateSpecialMove(c.key, "x", 6);
    EXPECT_EQ(made != nullptr, c.made);
    kxDelete(made);
  }
}

TEST_F(QekFighter, ReadyBallsCountUseAndFlightNeverBelowZero) {
  Start(12);
  kxPlayer_7_QEK& qek = Qek();
  struct Case {
    const char* what;
    int32_t inUse, flying, action, ready;
  } const cases[] = {
      {"both holstered", 0, 0, kActNut, 2},
      {"one in flight", 0, 1, kActNut, 1},
      {"two in use, one in flight", 2, 1, kActNut, 0},
      {"flights do not count in the first HHA", 0, 2, kxPlayer_7_QEK::kActHha1, 2},
      {"nor in the second", 1, 1, kxPlayer_7_QEK::kActHha2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.action);
    qek.flyingBalls.clear();
    for (int32_t i = 0; i < c.flying; ++i) qek.flyingBalls.push_back(0x7FFF0000 + i);
    qek.ballsInUse = c.inUse;
    EXPECT_EQ(qek.GetReadyBallCount(), c.ready);
  }
  qek.flyingBalls.clear();
  qek.ballsInUse = 0;
}

TEST_F(QekFighter, TheHolstersShowTheReadyBallsAndTheCaughtBallWaitsForItsCatch) {
  Start(22);
  ASSERT_NE(Qek().GetModel(), nullptr);
  const char* parts[4] = {"7qek01t0 l holster01", "7qek01t0 l holster02", "7qek01t0 r holster01",
                          "7qek01t0 r holster02"};
  struct Case {
    const char* what;
    int32_t inUse, action;
    bool shown[4];  // L01, L02, R01, R02
  } const cases[] = {
      {"none ready", 2, -1, {false, true, false, true}},
      {"one ready", 1, -1, {true, false, false, true}},
      {"two ready", 0, -1, {true, false, true, false}},
      {"two ready in the catch", 0, kxPlayer_7_QEK::kActCatch, {true, false, false, true}},
      {"two ready in the next catch", 0, kxPlayer_7_QEK::kActCatchNext, {false, true, false, true}},
      {"one ready in the catch", 1, kxPlayer_7_QEK::kActCatch, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.action >= 0) Start(22);  // each catch from neutral
    kxPlayer_7_QEK& qek = Qek();
    if (c.action >= 0) {
      qek.GetActionManager().RequestActionNow(c.action, 0);
      qek.GetActionManager().ApplyRequest();
      ASSERT_EQ(qek.GetActionManager().GetCurrentId(), c.action);
    }
    qek.SetBallsInUse(c.inUse);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(qek.IsModelPartVisible(parts[i], nullptr), c.shown[i]) << parts[i];
      EXPECT_FALSE(qek.IsModelPartVisible((std::string(parts[i]) + "_f").c_str(), nullptr)) << "not flipped";
    }
  }
}

TEST_F(QekFighter, TheThrowSendsABallThatComesBackToTheHand) {
  Start(13);
  kxPlayer_7_QEK& qek = Qek();
  const float before = qek.rollingValue;
  Play(kQekThrowAction);
  ASSERT_TRUE(StepUntil([&] { return !qek.flyingBalls.empty(); }, 60)) << "the throw's event made the ball";
  kxGameObjectSkill* ball =
      kxGame::Get().owned.skillObjectManager->FindSkill(static_cast<uint32_t>(qek.flyingBalls.front()));
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->GetSkillIdHash(), kQekBallHash);
  EXPECT_EQ(qek.GetReadyBallCount(), 1);
  EXPECT_NEAR(qek.rollingValue, before - kQekReduceRateThrow * qek.rollingValueMax, 2.0f)
      << "the throw costs its share (and a few frames of drain at most)";
  // The ball comes back: the catch plays and the ball is holstered again.
  ASSERT_TRUE(StepUntil([&] { return qek.GetActionManager().GetCurrentId() == kxPlayer_7_QEK::kActCatch; }, 200));
  StepUntil([&] { return qek.flyingBalls.empty(); }, 10);
  EXPECT_TRUE(qek.flyingBalls.empty());
  EXPECT_EQ(qek.GetReadyBallCount(), 2);
}

TEST_F(QekFighter, ASecondCatchInOneFrameIsTheNextCatchAndNoneInTheAir) {
  Start(14);
  kxPlayer_7_QEK& qek = Qek();
  kxPlayerActionManager& m = qek.GetActionManager();
  if (!kxGame::IsEvenDuelFrame()) h_.Step();
  qek.catchRequested = 0;
  qek.CatchBall();
  m.ApplyRequest();
  EXPECT_EQ(m.GetCurrentId(), kxPlayer_7_QEK::kActCatch);
  qek.CatchBall();
  m.ApplyRequest();
  EXPECT_EQ(m.GetCurrentId(), kxPlayer_7_QEK::kActCatchNext);
  // The next logic frame starts over.
  StepLogicFrames(1);
  EXPECT_EQ(qek.catchRequested, 0);
  // In the air nothing is asked.
  qek.SetGroundState(0);
  qek.CatchBall();
  EXPECT_EQ(qek.catchRequested, 0);
}

// With the game's lettering catalogue and the fighter's own one loaded: the
// catch's lettering at the left hand, full size on the ground and at scale
// 0 in the air; the roll's spin letterings while it spins.
class QekFighterLettering : public QekFighter {
 protected:
  void Install() {
    screen_.Install(h_);
    // The fighter's lettering files from its data module, as the data
    // folder holds them.
    const SyntheticFighterSpec* spec = FindSyntheticFighter(kQekFighterId);
    ASSERT_NE(spec, nullptr);
    for (const GameDataFile& file : QekFighterModule().ExtraFiles(*spec))
      if (file.path.find("/gion/") != std::string::npos) {
        ASSERT_TRUE(h_.Load().Write(file.path, file.bytes));
      }
    const std::string own = LetteringCataloguePath(kQekFighterCode);
    zokxTgbinDocManager::Get().RequestLoad(own.c_str());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(own.c_str()), zokxTgbinLoadRecord::kLoaded);
    kxFramework::Get().uiResources->RequestLoad(kQekLetteringLayoutPath, nullptr);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kQekLetteringLayoutPath), 2u);
    screen_.letterings.Reload();
  }
  void TearDown() override {
    screen_.Remove();
    TgbinLoadSystem::WaitIdle();
  }
  std::vector<std::string> Spawned() {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < screen_.letterings.GetInstanceCount(); ++i)
      if (const kxUiSoundEffect* l = screen_.letterings.GetInstance(i)) names.push_back(l->GetEntry().name);
    return names;
  }

  rosterduel::LetteringScreen screen_;
};

TEST_F(QekFighterLettering, TheCatchAndTheSpinsSpawnTheFightersOwnLetterings) {
  Start(24);
  ASSERT_NO_FATAL_FAILURE(Install());
  kxUiSoundEffectManager& letterings = screen_.letterings;
  const kxUiSoundEffectEntry* catchEntry = letterings.FindEntryById(kxPlayer_7_QEK::kCatchLettering);
  ASSERT_NE(catchEntry, nullptr) << "the catch's id is in the fighter's catalogue";
  EXPECT_STREQ(catchEntry->name, "7QEK_BALL_CATCH");
  kxPlayer_7_QEK& qek = Qek();
  zokxVector3 hand;
  ASSERT_TRUE(qek.GetCoordPosition(&hand, "l hand"));
  const struct Case {
    const char* name;
    int32_t ground;
    float scale;
  } cases[] = {{"on the ground", 2, 1.0f}, {"in the air", 0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    letterings.RemoveAllInstances();
    if (!kxGame::IsEvenDuelFrame()) h_.Step();
    qek.catchRequested = 0;
    qek.SetGroundState(c.ground);
    qek.CatchBall();
    ASSERT_EQ(letterings.GetInstanceCount(), 1u);
    const kxUiSoundEffect* lettering = letterings.GetInstance(0);
    ASSERT_NE(lettering, nullptr);
    EXPECT_EQ(lettering->GetEntry().id, kxPlayer_7_QEK::kCatchLettering);
    EXPECT_FLOAT_EQ(lettering->GetScale(), c.scale);
    EXPECT_NEAR(lettering->GetWorldPosition().x, hand.x, 1.0f);
  }
  qek.SetGroundState(2);
  qek.GetActionManager().CancelPending();
  Play(kActNut);
  // The roll held by the pad spins with both balls ready: the left hand's
  // and the right hand's letterings.
  letterings.RemoveAllInstances();
  h_.Pads().SetFrames(0,
                      MakePadFrames({{0, qek.GetInput().GetButtonMask(kxPlAct_SpecialMove::kButtonLight), {}}}, 200));
  h_.Step();
  Play(kQekRollAction);
  auto* roll = IsKindOf<kxPlAct_7_QEK_Roll>(qek.GetActionManager().GetCurrentAction());
  ASSERT_NE(roll, nullptr);
  ASSERT_TRUE(StepUntil([&] { return roll->GetCurrentStateName() == kxPlAct_7_QEK_Roll::kStateLoop; }, 120));
  std::vector<std::string> names;
  for (int32_t i = 0; i < 60 && roll->GetCurrentStateName() == kxPlAct_7_QEK_Roll::kStateLoop; ++i) {
    for (const std::string& n : Spawned()) names.push_back(n);
    letterings.RemoveAllInstances();
    h_.Step();
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "7QEK_BALL_SPIN_01"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "7QEK_BALL_SPIN_02"), names.end());
}

// Registered against the fighter of id 34 the leader plays that matchup's
// cinematic (505, 506, 507); against another opponent the common one.
TEST_F(QekFighter, TheLeaderPlaysTheMatchupCinematicAgainst34) {
  Start(12);
  kxPlayer_7_QEK& qek = Qek();
  kxPlayer& enemy = h_.Fighter(1);
  const int32_t own = enemy.GetCharaId();
  for (int32_t opponent : {34, own}) {
    SCOPED_TRACE(opponent);
    enemy.SetCharaId(opponent);
    qek.RegisterActions(&enemy);
    auto* leader = IsKindOf<kxPlAct_7_QEK_GHHA_L>(qek.GetActionManager().GetAction(kxPlayer_7_QEK::kActGhhaLeader));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->demoAnmId, opponent == 34 ? 505 : 501);
    EXPECT_EQ(leader->demoCamAnmId, opponent == 34 ? 506 : 502);
    EXPECT_EQ(leader->finishAnmId, opponent == 34 ? 507 : 503);
  }
  enemy.SetCharaId(own);
}

// The super attack's start, riding, cuts the camera to the strike: the
// fighter's camera transition is none once the start's strike state is
// entered, and untouched before.
TEST_F(QekFighter, TheSuperAttackCutsTheCameraAtItsStrike) {
  Start(21);
  kxPlayer_7_QEK& qek = Qek();
  qek.MountAtOnce();
  h_.Step();
  auto* gauge =
      IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(qek.GetActionManager().GetAction(kxPlayer_7_QEK::kActGhhaStart));
  ASSERT_NE(gauge, nullptr);
  auto* start = IsKindOf<kxPlAct_7_QEK_GHHA_S>(gauge->GetInner());
  ASSERT_NE(start, nullptr);
  qek.SetGauge(200.0f);
  qek.SetCameraTransitionOverride(12.0f);
  Play(kxPlayer_7_QEK::kActGhhaStart);
  ASSERT_EQ(qek.GetActionManager().GetCurrentId(), kxPlayer_7_QEK::kActGhhaStart);
  ASSERT_TRUE(StepUntil([&] { return start->GetCurrentStateName() == kxPlAct_GHHA_Start::kStateCutin; }, 300));
  EXPECT_EQ(qek.cinematicFlag, 1) << "the cut-in is the cinematic's";
  EXPECT_EQ(qek.IsRiding(), 0) << "the horse went for it";
  EXPECT_FLOAT_EQ(qek.GetCameraTransitionOverride(), 12.0f) << "no cut before the strike";
  ASSERT_TRUE(StepUntil([&] { return start->GetCurrentStateName() == kxActStateStart; }, 400));
  EXPECT_EQ(qek.cinematicFlag, 0) << "cleared with the cut-in until the strike connects";
  EXPECT_NE(qek.IsRiding(), 0);
  EXPECT_FLOAT_EQ(qek.GetCameraTransitionOverride(), -1.0f) << "the camera cuts to the strike";
}

TEST_F(QekFighter, GoldenModeLastsSixHundredLogicFramesUnlessTheStockIsFull) {
  Start(15);
  kxPlayer_7_QEK& qek = Qek();
  qek.BeginGolden();
  EXPECT_TRUE(qek.GetEffects()->IsPlaying("GOLD"));
  EXPECT_EQ(qek.goldenFramesLeft, 600);
  StepLogicFrames(599);
  EXPECT_EQ(qek.IsGolden(), 1) << "1198 drawn frames at 60 fps";
  StepLogicFrames(1);
  EXPECT_EQ(qek.IsGolden(), 0);
  EXPECT_FLOAT_EQ(qek.rollingValue, 0.0f) << "golden mode ends empty";
  EXPECT_FALSE(qek.GetEffects()->IsPlaying("GOLD"));
  // With a full stock the count stands.
  ASSERT_TRUE(SetParts(3));
  ASSERT_TRUE(qek.itemStock.IsFull(kxPlayer_7_QEK::kCorpseKind));
  qek.EnterGoldenFull();
  EXPECT_FLOAT_EQ(qek.rollingValue, qek.rollingValueMax);
  StepLogicFrames(700);
  EXPECT_EQ(qek.IsGolden(), 1);
  EXPECT_EQ(qek.goldenFramesLeft, 600);
}

TEST_F(QekFighter, AReleaseInTheHeldActionsOrThatThrowsNothingKeepsGoldenMode) {
  Start(16);
  kxPlayer_7_QEK& qek = Qek();
  ASSERT_TRUE(SetParts(3));
  ASSERT_TRUE(qek.itemStock.IsFull(kxPlayer_7_QEK::kCorpseKind));
  const int32_t full = qek.itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind);
  qek.EnterGoldenFull();
  for (int32_t held : {18, 38, 126}) {
    SCOPED_TRACE(held);
    Play(held);
    if (qek.GetActionManager().GetCurrentId() != held) continue;  // not registered for this fighter
    qek.OnME_RELEASE_CORPSE(nullptr, nullptr);
    EXPECT_EQ(qek.itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind), full);
    EXPECT_EQ(qek.IsGolden(), 1);
  }
  // The harness plays no item effects: the throw fails, the stock stays
  // full and golden mode with it.
  Play(kActNut);
  qek.OnME_RELEASE_CORPSE(nullptr, nullptr);
  ASSERT_EQ(qek.itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind), full);
  EXPECT_EQ(qek.IsGolden(), 1);
  EXPECT_FLOAT_EQ(qek.rollingValue, qek.rollingValueMax);
}

// The dump's own motion throws a part down: from a full stock that ends
// golden mode at once with an empty value; from a stock that was not full
// golden mode goes on.
TEST_F(QekFighterWithItems, ADumpThatThrowsAPartFromAFullStockEndsGoldenMode) {
  const struct Case {
    const char* name;
    int32_t parts;
    int32_t goldenAfter;
  } cases[] = {{"full stock", 3, 0}, {"two parts", 2, 1}};
  uint32_t seed = 23;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_7_QEK& qek = Qek();
    ASSERT_TRUE(SetParts(c.parts));
    if (c.parts == 3) {
      qek.EnterGoldenFull();
    } else {
      qek.BeginGolden();
    }
    ASSERT_EQ(qek.IsGolden(), 1);
    ASSERT_EQ(qek.GetReadyBallCount(), 2);
    const int32_t dump = kQekThrowAction + 3;
    Play(dump);
    ASSERT_EQ(qek.GetActionManager().GetCurrentId(), dump);
    ASSERT_TRUE(StepUntil([&] { return qek.itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind) < c.parts; }, 60))
        << "the motion threw a part";
    EXPECT_EQ(qek.IsGolden(), c.goldenAfter);
    if (c.goldenAfter == 0) {
      EXPECT_FLOAT_EQ(qek.rollingValue, 0.0f);
      EXPECT_FALSE(qek.GetEffects()->IsPlaying("GOLD"));
    }
  }
}

// The riding move's own motion picks a part up: the one that fills the
// stock starts golden mode with the value full; a later pickup with the
// stock full leaves the running count alone.
TEST_F(QekFighterWithItems, ThePickupThatFillsTheStockStartsGoldenModeOnce) {
  Start(25);
  // The round is in play: parts are picked up.
  h_.Duel().GetJudge().BeginRound();
  h_.Duel().GetJudge().SetActive();
  kxPlayer_7_QEK& qek = Qek();
  ASSERT_TRUE(SetParts(3));
  ASSERT_EQ(qek.itemStock.Drop(kxPlayer_7_QEK::kCorpseKind, qek.GetPositionRef()), 1) << "one part put down";
  ASSERT_EQ(qek.itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind), 2);
  ASSERT_EQ(qek.IsGolden(), 0);
  const int32_t habit = kQekThrowAction + 4;
  const auto pickUp = [&] {
    Play(kActNut);
    Play(habit);
    ASSERT_EQ(qek.GetActionManager().GetCurrentId(), habit);
    StepUntil([&] { return qek.GetActionManager().GetCurrentId() != habit; }, 120);
  };
  ASSERT_NO_FATAL_FAILURE(pickUp());
  ASSERT_EQ(qek.itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind), 3) << "the motion picked it up";
  EXPECT_EQ(qek.IsGolden(), 1);
  EXPECT_EQ(qek.goldenFramesLeft, 600) << "standing while the stock is full";
  EXPECT_TRUE(qek.GetEffects()->IsPlaying("GOLD"));
  qek.goldenFramesLeft = 7;
  ASSERT_NO_FATAL_FAILURE(pickUp());
  EXPECT_EQ(qek.IsGolden(), 1);
  EXPECT_EQ(qek.goldenFramesLeft, 7) << "not started again";
}

TEST_F(QekFighter, TheRollingValueDrainsOnlyOutsideTheStyleAndGoldenMode) {
  Start(17);
  kxPlayer_7_QEK& qek = Qek();
  qek.rollingDecayEnabled = 1;
  struct Case {
    const char* what;
    int32_t action;
    bool golden;
    bool drains;
  } const cases[] = {{"as it stands", -1, false, true},
                     {"in golden mode", -1, true, false},
                     {"in the style", kxPlayer_HorsebackStyle::kActStyle, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.action >= 0) {
      qek.GetActionManager().RequestActionEx(c.action, 0, true, false, 0, -1);
      qek.GetActionManager().ApplyRequest();
    }
    const int32_t action = qek.GetActionManager().GetCurrentId();
    ASSERT_TRUE(c.action < 0 ? action != kxPlayer_HorsebackStyle::kActStyle : action == c.action);
    qek.goldenMode = c.golden ? 1 : 0;
    qek.goldenFramesLeft = c.golden ? 600 : 0;
    qek.rollingValue = 500.0f;
    // The gauge step of ten logic frames, the action held where it is.
    if (!kxGame::IsEvenDuelFrame()) h_.Step();
    ASSERT_EQ(qek.GetActionManager().GetCurrentId(), action);
    for (int32_t i = 0; i < 10; ++i) qek.GaugeCall2();
    if (c.drains)
      EXPECT_LT(qek.rollingValue, 500.0f);
    else
      EXPECT_FLOAT_EQ(qek.rollingValue, 500.0f);
  }
}

TEST_F(QekFighter, ConditionBitsAndComputerKeysFollowPartsValueAndBalls) {
  Start(18);
  kxPlayer_7_QEK& qek = Qek();
  const uint32_t parts = 0x200u | 0x400u | 0x800u | 0x10000u;
  struct Case {
    int32_t count;
    uint32_t bits;
  } const cases[] = {{0, 0x10000u}, {1, 0x200u}, {2, 0x200u | 0x400u}, {3, 0x200u | 0x400u | 0x800u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ASSERT_TRUE(SetParts(c.count));
    uint32_t flags = 0;
    qek.AddConditionBits(&flags);
    EXPECT_EQ(flags & parts, c.bits);
    EXPECT_EQ(flags & 0x8000u, 0x8000u) << "not golden";
    EXPECT_EQ(flags & 0x20000u, 0u);
  }
  qek.opponentIsJoz = 1;
  uint32_t flags = 0;
  qek.AddConditionBits(&flags);
  EXPECT_EQ(flags & 0x20000u, 0x20000u);
  // The horse carries them.
  uint32_t horseFlags = 0;
  qek.GetHorse()->GetConditionFlags(&horseFlags);
  EXPECT_EQ(horseFlags & 0x20000u, 0x20000u);
  // Exactly half the value is over.
  const uint32_t over = kxHashedName("QEK_ROLL_OVER").hash;
  const uint32_t under = kxHashedName("QEK_ROLL_UNDER").hash;
  for (float value : {500.0f, 499.0f}) {
    qek.rollingValue = value;
    zokxVector<uint32_t> keys;
    qek.EvalCpuCondition(&keys);
    bool hasOver = false, hasUnder = false;
    for (uint32_t k : keys) {
      hasOver = hasOver || k == over;
      hasUnder = hasUnder || k == under;
    }
    EXPECT_EQ(hasOver, value >= 500.0f) << value;
    EXPECT_EQ(hasUnder, value < 500.0f) << value;
  }
}

TEST_F(QekFighter, TheRollRefusesWithoutABallOrInGoldenModeAndEndsWhenLetGo) {
  Start(19);
  kxPlayer_7_QEK& qek = Qek();
  auto* roll = IsKindOf<kxPlAct_7_QEK_Roll>(qek.GetActionManager().GetAction(kQekRollAction));
  ASSERT_NE(roll, nullptr);
  qek.ballsInUse = 2;
  EXPECT_FALSE(roll->IsExecutable(5)) << "no ready ball";
  qek.ballsInUse = 0;
  qek.goldenMode = 1;
  EXPECT_FALSE(roll->IsExecutable(5)) << "golden mode";
  qek.goldenMode = 0;
  // Not held, the spin goes on to the end at once and the hold ends.
  Play(kQekRollAction);
  ASSERT_TRUE(StepUntil([&] { return roll->GetCurrentStateName() == kxPlAct_7_QEK_Roll::kStateLoop; }, 120));
  EXPECT_EQ(qek.ballInHand, 1);
  ASSERT_TRUE(StepUntil([&] { return roll->GetCurrentStateName() == kxPlAct_7_QEK_Roll::kStateEnd; }, 4));
  EXPECT_EQ(qek.ballInHand, 0);
  EXPECT_EQ(qek.rollEffectsShown, 0);
}

// Held by the pad, the roll charges the value; once it is full every held
// frame asks for the success action, and the golden roll takes over in
// golden mode.
TEST_F(QekFighter, AHeldRollAtFullValueGoesOnIntoTheGoldenRoll) {
  Start(26);
  kxPlayer_7_QEK& qek = Qek();
  h_.Pads().SetFrames(0,
                      MakePadFrames({{0, qek.GetInput().GetButtonMask(kxPlAct_SpecialMove::kButtonLight), {}}}, 400));
  h_.Step();
  Play(kQekRollAction);
  auto* roll = IsKindOf<kxPlAct_7_QEK_Roll>(qek.GetActionManager().GetCurrentAction());
  ASSERT_NE(roll, nullptr);
  ASSERT_TRUE(StepUntil([&] { return roll->GetCurrentStateName() == kxPlAct_7_QEK_Roll::kStateLoop; }, 120));
  const float before = qek.rollingValue;
  h_.Step();
  h_.Step();
  ASSERT_EQ(qek.GetActionManager().GetCurrentAction(), roll) << "held, it spins on";
  EXPECT_GT(qek.rollingValue, before) << "and charges";
  EXPECT_EQ(qek.IsGolden(), 0);
  qek.rollingValue = qek.rollingValueMax;
  ASSERT_TRUE(StepUntil([&] { return qek.GetActionManager().GetCurrentId() == kQekRollAction + 1; }, 6))
      << "the success action";
  EXPECT_EQ(qek.IsGolden(), 1) << "the golden roll";
}

TEST_F(QekFighter, TheHeldThrowLetGoEarlyWaitsForItsCancelFrame) {
  Start(20);
  kxPlayer_7_QEK& qek = Qek();
  Play(kQekThrowAction + 2);
  auto* held = IsKindOf<kxPlAct_7_QEK_SPM3>(qek.GetActionManager().GetCurrentAction());
  ASSERT_NE(held, nullptr);
  kxPlayerActionManager& m = qek.GetActionManager();
  ASSERT_TRUE(StepUntil([&] { return held->thrownSkillId != -1; }, 30));
  while (m.GetFrameCounter().wholeFrames < held->cancelFrame - 1 && m.GetCurrentAction() == held) {
    EXPECT_EQ(held->released, 0) << m.GetFrameCounter().wholeFrames;
    h_.Step();
  }
  ASSERT_TRUE(StepUntil([&] { return held->released != 0; }, 6));
  EXPECT_GE(m.GetFrameCounter().wholeFrames, held->cancelFrame);
}

TEST_F(QekFighter, TheHeldThrowKeptHeldTwistsUpAtItsLastFrameAndFalls) {
  Start(22);
  kxPlayer_7_QEK& qek = Qek();
  const int32_t heavy = kxPlAct_SpecialMove::kButtonHeavy;
  h_.Pads().SetFrames(0, MakePadFrames({{0, qek.GetInput().GetButtonMask(heavy), {}}}, 400));
  h_.Step();
  Play(kQekThrowAction + 2);
  kxPlayerActionManager& m = qek.GetActionManager();
  auto* held = IsKindOf<kxPlAct_7_QEK_SPM3>(m.GetCurrentAction());
  ASSERT_NE(held, nullptr);
  held->button = heavy;
  ASSERT_TRUE(StepUntil([&] { return held->thrownSkillId != -1; }, 30));
  int32_t lastFrame = -1;
  for (int32_t i = 0; i < 200 && m.GetCurrentAction() == held; ++i) {
    lastFrame = m.GetFrameCounter().wholeFrames;
    EXPECT_EQ(held->released, 0) << "still held at " << lastFrame;
    h_.Step();
  }
  EXPECT_NE(m.GetCurrentAction(), held) << "the held throw falls at its last frame";
  EXPECT_GE(lastFrame, held->maxFrame);
  EXPECT_LE(lastFrame, held->maxFrame + 1);
  // Told to twist with no thrown object, nothing happens.
  qek.SendTwistUp(-1);
}

TEST_F(QekFighter, TheSecondThrowStartsOnceAndNotBeforeItsTiming) {
  struct Case {
    const char* name;
    bool pressed;
  } const cases[] = {
      {"light tapped all through the throw", true},
      {"no button after the first throw", false},
  };
  for (const Case& c : cases) {
    Start(23);
    kxPlayer_7_QEK& qek = Qek();
    const uint32_t light = qek.GetInput().GetButtonMask(kxPlAct_SpecialMove::kButtonLight);
    std::vector<PadRow> rows;
    for (int32_t f = 0; c.pressed && f < 80; f += 4) {
      rows.push_back({f, light, {}});
      rows.push_back({f + 2, 0, {}});
    }
    h_.Pads().SetFrames(0, MakePadFrames(rows, 200));
    Play(kQekThrowAction);
    kxPlayerActionManager& m = qek.GetActionManager();
    auto* thrown = IsKindOf<kxPlAct_7_QEK_SPM1>(m.GetCurrentAction());
    ASSERT_NE(thrown, nullptr) << c.name;
    int32_t secondAt = -1;
    std::vector<int32_t> balls;
    for (int32_t i = 0; i < 200 && m.GetCurrentAction() == thrown; ++i) {
      if (secondAt < 0 && thrown->secondThrowStarted != 0) secondAt = m.GetFrameCounter().wholeFrames;
      for (int32_t id : qek.flyingBalls)
        if (std::find(balls.begin(), balls.end(), id) == balls.end()) balls.push_back(id);
      h_.Step();
    }
    EXPECT_EQ(secondAt >= 0, c.pressed) << c.name;
    if (secondAt >= 0) {
      EXPECT_GE(secondAt, thrown->cancelSecondTiming) << c.name;
    }
    EXPECT_LE(balls.size(), c.pressed ? 2u : 1u) << c.name;
    EXPECT_GE(balls.size(), 1u) << c.name;
  }
}

TEST_F(QekFighter, TheBarrageFreesItsBallsAsSoonAsAHandBallIsHidden) {
  struct Case {
    const char* name;
    int32_t hiddenHand;  // -1: both stay shown
  } const cases[] = {
      {"both hand balls shown: kept to the end", -1},
      {"left hand ball hidden", 0},
      {"right hand ball hidden", 1},
  };
  for (const Case& c : cases) {
    Start(24);
    kxPlayer_7_QEK& qek = Qek();
    qek.MountAtOnce();
    Play(kQekThrowAction + 5);
    kxPlayerActionManager& m = qek.GetActionManager();
    auto* barrage = IsKindOf<kxPlAct_7_QEK_SPM6>(m.GetCurrentAction());
    ASSERT_NE(barrage, nullptr) << c.name;
    EXPECT_EQ(qek.ballsInUse, 2) << c.name;
    // Both hand balls out (as the barrage's motion shows them) until its
    // end part begins.
    ASSERT_TRUE(StepUntil(
        [&] {
          for (int32_t hand = 0; hand < 2; ++hand) qek.ShowModelPart(qek.ballPartNames[hand].c_str(), nullptr);
          return barrage->GetCurrentStateName() == kxPlAct_7_QEK_SPM6::kStateEnd;
        },
        200))
        << c.name;
    ASSERT_NE(qek.IsLeftHandBallShown() & qek.IsRightHandBallShown(), 0) << c.name;
    h_.Step();
    EXPECT_EQ(qek.ballsInUse, 2) << c.name;
    if (c.hiddenHand < 0) {
      ASSERT_TRUE(StepUntil([&] { return m.GetCurrentAction() != barrage; }, 200)) << c.name;
      EXPECT_EQ(qek.ballsInUse, 0) << c.name << ": the move's end frees them";
      continue;
    }
    qek.HideModelPart(qek.ballPartNames[c.hiddenHand].c_str(), nullptr);
    h_.Step();
    h_.Step();
    EXPECT_EQ(m.GetCurrentAction(), barrage) << c.name;
    EXPECT_EQ(qek.ballsInUse, 0) << c.name;
    EXPECT_EQ(barrage->ballsFreed, 1) << c.name;
  }
}

TEST_F(QekFighter, RidingRefusesTheGaugeGuard) {
  Start(21);
  kxPlayer_7_QEK& qek = Qek();
  qek.MountAtOnce();
  EXPECT_NE(qek.IsRiding(), 0);
  EXPECT_FALSE(qek.CanGaugeGuard());
  qek.PutAwayHorse();
  EXPECT_EQ(qek.IsRiding(), 0);
  EXPECT_TRUE(qek.CanGaugeGuard());
}

// A skill hit of the throw kinds: in the first HHA the horse deals it while
// riding (the record names it as the attacking body) and it stays as it is
// on foot; in any other action it becomes the small reaction. Other kinds
// keep their reaction everywhere.
TEST_F(QekFighter, ThrowKindSkillHitsAreTheHorsesInTheHHAAndSmallElsewhere) {
  Start(22);
  kxPlayer_7_QEK& qek = Qek();
  const int16_t thrown = GetDamageParamIndex("DAMAGE_ID_THROW");
  const int16_t plain = GetDamageParamIndex("DAMAGE_ID_SMASH_ROLL");
  const int16_t small = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
  ASSERT_GE(thrown, 0);
  ASSERT_GE(plain, 0);
  ASSERT_GE(small, 0);
  ASSERT_EQ(GetDamageParam(thrown)->reactionKind, 7);
  const struct Case {
    const char* name;
    int32_t action;  // the HHA, or the neutral it stands in
    bool riding;
    int16_t damageId;
    int16_t expectedId;
    int32_t body;
  } cases[] = {{"neutral riding", kActNut, true, thrown, small, 0},
               {"neutral on foot, a plain kind", kActNut, false, plain, plain, 0},
               {"HHA riding", kxPlayer_7_QEK::kActHha1, true, thrown, thrown, 1},
               {"HHA on foot", kxPlayer_7_QEK::kActHha1, false, thrown, thrown, 0},
               {"HHA riding, a plain kind", kxPlayer_7_QEK::kActHha1, true, plain, plain, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.riding) {
      qek.MountAtOnce();
    } else if (qek.IsRiding() != 0) {
      qek.PutAwayHorse();
    }
    ASSERT_EQ(qek.IsRiding() != 0, c.riding);
    kxPlayerActionManager& m = qek.GetActionManager();
    if (c.action == kxPlayer_7_QEK::kActHha1) {
      m.RequestActionEx(c.action, 0, true, false, 0, -1);
      m.ApplyRequest();
      ASSERT_EQ(m.GetCurrentId(), c.action);
    } else {
      ASSERT_NE(m.GetCurrentId(), kxPlayer_7_QEK::kActHha1);
    }
    kxDamageInfo hit;
    hit.damageId = c.damageId;
    hit.damage = 10.0f;
    qek.ModifySkillDamage(&hit, nullptr);
    EXPECT_EQ(hit.damageId, c.expectedId);
    EXPECT_EQ(hit.attackBodyA, c.body);
    EXPECT_EQ(hit.attackBodyB, c.body);
    EXPECT_EQ(hit.attackerActionSlot, c.body) << "the horse's hits repeat apart from the rider's";
  }
}

// One scripted duel: a throw caught back, a roll and golden mode; the
// checksum after every frame.
std::vector<uint32_t> RunQekDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* played) {
  StartDuel(h, seed, threaded);
  auto& qek = static_cast<kxPlayer_7_QEK&>(h.Fighter(0));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 360; ++i) {
    kxPlayerActionManager& m = qek.GetActionManager();
    if (i == 5) m.RequestAction(kQekThrowAction, 0);
    if (i == 150) m.RequestAction(kQekRollAction, 0);
    if (i == 240) m.RequestAction(kQekRollAction + 1, 0);
    h.Step();
    sums.push_back(h.Checksum());
    if (!qek.flyingBalls.empty()) played[0] = true;
    if (qek.IsGolden() != 0) played[1] = true;
  }
  return sums;
}

TEST(QekFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = QekFighterData();
  DuelHarness h(60, &data);
  bool played[2] = {false, false};
  const std::vector<uint32_t> inlined = RunQekDuel(h, 91, false, played);
  const std::vector<uint32_t> threaded = RunQekDuel(h, 91, true, played);
  EXPECT_TRUE(played[0]) << "a ball flew";
  EXPECT_TRUE(played[1]) << "golden mode ran";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) ASSERT_EQ(inlined[i], threaded[i]) << "frame " << i;
}

}  // namespace qekfighter
