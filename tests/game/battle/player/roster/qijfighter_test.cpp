// The bomb fighter QIJ (id 41) and its Stand WIJ02 (id 70) as the battle
// makes them: through the factory slot from their generated files, facing
// the stand-in with the game's skills. The classes on JOX's bases and the
// decorator keys, the shot the fighter's own motion command throws from
// the bomb and the bomb's phases a command and the guard pose send, the
// guard move's refusal while the guard is on, the rewind's life, time and places, and the duel replayed bit
// for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxpart4_player/jox/actioncommand/kxplact_4_wij_spmd_bomb.h"
#include "battle/player/kxpart4_player/qij/actioncommand/kxplact_4_qij_ghha.h"
#include "battle/player/kxpart4_player/qij/actioncommand/kxplact_4_wij02_spmd_guard.h"
#include "battle/player/kxpart4_player/qij/kxplayer_4_qij.h"
#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"
#include "battle/player/kxpart4_player/wuj/kxplact_4_qij_spmd_orbitchange.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxgameobject.h"
#include "model/zokxchunkcoord.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsndsys.h"
#include "sound/kxsoundsystem.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "qijfighterbuilder.h"

namespace qijfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67;
constexpr int32_t kSpm2 = 68;
constexpr int32_t kLight = 5;

DuelFighterData GuardBombFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kGuardBombFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kGuardBombFighterId, kStandIn, seed, threaded);
}

using rosterduel::HasKey;

bool Alive(int32_t id) {
  const kxGameObjectSkill* object = id >= 0 ? FindSkillObject(id) : nullptr;
  return object != nullptr && object->removalRequested == 0;
}

// The live objects of a skill id on side 0.
size_t CountLive(const std::string& idName) {
  size_t n = 0;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr) return 0;
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
    if (o->removalRequested == 0 && o->GetSkillRecord() != nullptr &&
        std::string(o->GetSkillRecord()->idName.text) == idName)
      ++n;
  return n;
}

kxMotionEventRecord Command(const char* text, int32_t kind, int32_t number) {
  kxMotionEventRecord record{};
  std::strncpy(record.text, text, sizeof record.text - 1);
  record.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_GENERIC_TIMING"));
  record.mode = kind;
  record.a0 = number;
  return record;
}

class GuardBombFighter : public ::testing::Test {
 protected:
  GuardBombFighter() : data_(GuardBombFighterData()), h_(60, &data_) {}
  kxPlayer_4_QIJ& Qij() { return static_cast<kxPlayer_4_QIJ&>(h_.Fighter(0)); }
  kxStand_4_WIJ02& Wij() { return *Qij().GetWij02(); }
  bool Request(kxPlayer& who, int32_t id) {
    kxPlayerActionManager& actions = who.GetActionManager();
    if (!actions.RequestActionEx(id, kLight, true, false, 0, -1)) return false;
    actions.ApplyRequest();
    return actions.GetCurrentId() == id;
  }
  // The fighter's order, until its Stand's bomb lies (it lies while the
  // order lasts).
  int32_t LayBomb() {
    EXPECT_TRUE(Request(Qij(), kSpm1));
    for (int32_t i = 0; i < 30 && !Wij().HasBomb(); ++i) h_.Step();
    return Wij().HasBomb() ? Wij().bombId : -1;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(GuardBombFighter, TheSlotMakesTheFighterOnTheBombBasesWithItsDecorators) {
  StartDuel(h_, 11, false);
  kxPlayer& p = h_.Fighter(0);
  ASSERT_STREQ(p.GetTypeInfo()->name, "kxPlayer_4_QIJ");
  EXPECT_NE(IsKindOf<kxPlayer_4_JOX_Base>(&p), nullptr);
  ASSERT_NE(Qij().GetWij02(), nullptr);
  EXPECT_EQ(Qij().GetBombStand(), Qij().GetWij02());
  EXPECT_EQ(Wij().GetCharaId(), kxStand_4_WIJ02::kCharaId);
  EXPECT_STREQ(Wij().GetCharaCode(), kGuardBombStandCode);
  EXPECT_EQ(Qij().standOnSpmEntries[3].actionId, 74);
  EXPECT_EQ(Qij().standOnSpmEntries[3].kind, 13);
  ASSERT_NE(p.GetActionManager().GetAction(kSpm2), nullptr);
  EXPECT_STREQ(p.GetActionManager().GetAction(kSpm2)->GetTypeInfo()->name, "kxPlAct_4_WIJ02_SPMD_Guard");
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(p.GetActionManager().GetAction(124));
  ASSERT_NE(gauge, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_4_QIJ_GHHA_S>(gauge->GetInnermost()), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_4_QIJ_GHHA_L>(p.GetActionManager().GetAction(125)), nullptr);
  // The base's key first, then its own two; every other key makes nothing.
  struct Case {
    const char* key;
    const char* made;  // class name, null for none
  } const cases[] = {{"4jox_bombDeco", "kxPlAct_4_WIJ_SPMD_Bomb"},
                     {"4wij02_guardDeco", "kxPlAct_4_WIJ02_SPMD_Guard"},
                     {"4qij_orbitChange", "kxPlAct_4_QIJ_SPMD_OrbitChange"},
                     {"4wij02_guardDec", nullptr},
                     {"4qij_orbitchange", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* inner = p.CreateSpecialMove("normal", "spm_1", 6);
    kxPlAct_SpecialMove* made = p.CreateSpmDecorator(c.key, inner, "spm_1", 6);
    if (c.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      kxDelete(inner);
    } else {
      ASSERT_NE(made, nullptr);
      EXPECT_STREQ(made->GetTypeInfo()->name, c.made);
      kxDelete(made);
    }
  }
}

TEST_F(GuardBombFighter, TheFightersOwnOrderThrowsTheShotTowardTheOpponent) {
  StartDuel(h_, 25, false);
  h_.Step();
  h_.Step();
  ASSERT_TRUE(Request(Qij(), kSpm1));
  size_t shots = 0;
  for (int32_t i = 0; i < 60 && shots == 0; ++i) {
    h_.Step();
    shots = CountLive(kGuardBombShotSkill);
  }
  ASSERT_TRUE(Wij().HasBomb());
  EXPECT_EQ(shots, 1u) << "the order pose's command";
}

// A request made during the fighter's own orders (67 to 70): another of its
// special moves keeps the Stand's bomb; a super attack, a normal attack or
// an empty request takes it away.
TEST_F(GuardBombFighter, ARequestDuringAnOrderKeepsTheBombOnlyForAnotherSpecialMove) {
  struct Case {
    const char* what;
    int32_t id;
    bool kept;
  } const cases[] = {
      {"its other special move 68", kSpm2, true},
      {"super attack 114", 114, false},
      {"light attack", 49, false},
      {"empty request", 0, false},
  };
  uint32_t seed = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(h_, seed++, false);
    h_.Step();
    h_.Step();
    // The fighter's order: its Stand sets the bomb down while it lasts.
    ASSERT_TRUE(Request(Qij(), kSpm1));
    for (int32_t i = 0; i < 30 && !Wij().HasBomb(); ++i) h_.Step();
    ASSERT_TRUE(Wij().HasBomb());
    const int32_t bomb = Wij().bombId;
    kxPlayerActionManager& actions = Qij().GetActionManager();
    const int32_t current = actions.GetCurrentId();
    ASSERT_TRUE(current >= 67 && current <= 70) << current;
    ASSERT_TRUE(Alive(bomb));
    if (c.id == 0) {
      // The manager hands the fighter an empty pending request as it is.
      Qij().OnActionRequested(kxPlayerActionRequest{0, 0, -1});
    } else {
      actions.RequestAction(c.id, kLight);
    }
    EXPECT_EQ(Alive(bomb), c.kept);
  }
}

// Any motion command of the fighter steps a lying bomb (phase 2) and, while
// the bomb is still before its last throw phase, throws the shot from it;
// from phase 4 on the command throws nothing.
TEST_F(GuardBombFighter, AnyMotionCommandStepsTheBombAndThrowsOnlyBeforeItsLastPhase) {
  struct Case {
    const char* what;
    int32_t phase;  // the bomb's current phase when the command comes
    size_t shots;
  } const cases[] = {
      {"a bomb just laid", 0, 1}, {"a bomb at phase 3", 3, 1}, {"at its last phase", 4, 0}, {"past it", 6, 0}};
  uint32_t seed = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(h_, seed++, false);
    h_.Step();
    h_.Step();
    kxGameObjectSkill* bomb = FindSkillObject(LayBomb());
    ASSERT_NE(bomb, nullptr);
    const size_t before = CountLive(kGuardBombShotSkill);
    bomb->actionControl.currentId = c.phase;
    // Any command: one the fighter's own motions never send.
    const kxMotionEventRecord command = Command("ANY_COMMAND", 0, 0);
    Qij().ExecMotionCommand(&command, nullptr);
    EXPECT_EQ(bomb->eventArgs.phase, 2) << "the bomb is stepped";
    EXPECT_EQ(CountLive(kGuardBombShotSkill) - before, c.shots);
  }
}

// The fighter's guard move while its bomb lies, which puts the Stand in its
// guard pose: the pose's positioned event with
// pending number 11 makes the guard object, which the Stand keeps, and
// sends phase 10 to the bomb; the fighter's guard move refuses exactly
// while the guard's shape is on.
TEST_F(GuardBombFighter, TheGuardPoseMakesItsObjectWithPendingElevenAndTheGuardMoveWaitsForItsShape) {
  StartDuel(h_, 70, false);
  h_.Step();
  h_.Step();
  const int32_t id = LayBomb();
  kxGameObjectSkill* bomb = FindSkillObject(id);
  ASSERT_NE(bomb, nullptr);
  kxStand_4_WIJ02& wij = Wij();
  auto* guardMove = IsKindOf<kxPlAct_4_WIJ02_SPMD_Guard>(Qij().GetActionManager().GetAction(kSpm2));
  ASSERT_NE(guardMove, nullptr);
  ASSERT_FALSE(wij.IsGuardOn());

  // The guard move during the order keeps the bomb; the Stand takes its
  // guard pose.
  Qij().GetActionManager().RequestAction(kSpm2, kLight);
  ASSERT_TRUE(Alive(id));
  int32_t guard = -1, phaseTen = 0, shapeOnFrames = 0;
  for (int32_t i = 0; i < 120; ++i) {
    h_.Step();
    if (guard == -1 && wij.guardObject != -1) {
      guard = wij.guardObject;
      phaseTen += bomb->eventArgs.phase == 10 ? 1 : 0;
    }
    shapeOnFrames += wij.IsGuardOn() ? 1 : 0;
    if (guard != -1 && Qij().GetActionManager().IsInFreeState()) break;
  }
  ASSERT_NE(guard, -1) << "the pose made the guard object and the Stand kept it";
  EXPECT_NE(guard, id);
  EXPECT_EQ(phaseTen, 1) << "the bomb got phase 10 as the guard object came";
  EXPECT_GT(shapeOnFrames, 0) << "the guard's shape was on";
  EXPECT_EQ(wij.guardObject, -1) << "the pose's end ends the guard";

  // Free again: the guard move is refused exactly while the shape is on.
  ASSERT_TRUE(Qij().GetActionManager().IsInFreeState());
  EXPECT_TRUE(guardMove->IsExecutable(kLight));
  kxMotionEventRecord on{};
  on.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_GUARDPOINTHIT_ON"));
  wij.OnME_GUARDPOINTHIT_ON(&on, nullptr);
  ASSERT_TRUE(wij.IsGuardOn());
  EXPECT_FALSE(guardMove->IsExecutable(kLight));
  wij.OnME_GUARDPOINTHIT_OFF(&on, nullptr);
  EXPECT_TRUE(guardMove->IsExecutable(kLight));
}

TEST_F(GuardBombFighter, TheRewindGivesLifeAndTimeBackAndPostsTheReset) {
  StartDuel(h_, 51, false);
  kxPlayer& p = Qij();
  kxPlayer& enemy = h_.Fighter(1);
  p.SubLife(300.0f);
  const float life = p.GetLife();
  auto* leader = IsKindOf<kxPlAct_4_QIJ_GHHA_L>(p.GetActionManager().GetAction(125));
  ASSERT_NE(leader, nullptr);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  ASSERT_NE(duel, nullptr);
  duel->motionWords.roundTimerStop = 1;
  enemy.SetPosition(zokxVector3(5.0f, 5.0f, 0.0f));
  leader->ReleaseOpponent();
  EXPECT_FLOAT_EQ(p.GetLife(), life + kRewindLife);
  EXPECT_EQ(duel->motionWords.roundTimerStop, 0);
  // Each fighter 500 behind its own side's start point.
  zokxVector3 start[2], toward[2];
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  for (int32_t side = 0; side < 2; ++side) {
    if (stage != nullptr) {
      stage->GetStartPosition(&start[side], side);
      stage->GetStartDirection(&toward[side], side);
    }
  }
  const kxPlayer* at[2] = {&p, &enemy};
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_NEAR(at[side]->GetPositionRef().x, start[side].x - 500.0f * toward[side].x, 0.5f);
    EXPECT_NEAR(at[side]->GetPositionRef().y, start[side].y - 500.0f * toward[side].y, 0.5f);
  }
  enemy.GetActionManager().ApplyRequest();
  EXPECT_EQ(enemy.GetActionManager().GetCurrentId(), 12) << "standing, it lands";
}

// The stage's two start points while it lives: side 0's at (-100, 0),
// side 1's at (100, 0), so each side's start direction runs along x toward
// the other.
class StartPoints {
 public:
  StartPoints() {
    kxStageObjectManager* stages = kxStageObjectManager::Get();
    list_ = stages != nullptr ? stages->GetObject(0) : nullptr;
    if (list_ == nullptr || !list_->starts.empty()) return;
    for (float x : {-100.0f, 100.0f}) {
      auto coord = std::make_unique<zokxChunkCoord>();
      coord->translation = zokxVector3(x, 0.0f, 0.0f);
      kxStageLocator* locator = ZOKX_NEW kxStageLocator();
      locator->coord.LoadChunk(coord.get());
      list_->starts.push_back(locator);
      coords_.push_back(std::move(coord));
    }
  }
  ~StartPoints() {
    if (list_ == nullptr || coords_.empty()) return;
    for (kxStageLocator* locator : list_->starts) zokxDestroy(locator);
    list_->starts.clear();
  }
  bool Installed() const { return !coords_.empty(); }

 private:
  kxStageObjectList* list_ = nullptr;
  std::vector<std::unique_ptr<zokxChunkCoord>> coords_;
};

// The rewind from either side, on a stage whose start points lie apart:
// each fighter 500 behind its own side's start point, the opponent landing
// (or, knocked out, to its down on the floor), the music the cinematic held
// down back; without an opponent nobody is moved. Either way the fighter's
// life and the round's time come back and the reset is posted.
TEST_F(GuardBombFighter, TheRewindFromEitherSidePutsEachBehindItsStartAndLandsOrDownsTheOpponent) {
  struct Case {
    const char* name;
    int32_t qijSide;
    bool opponent;
    bool opponentDown;
    int32_t opponentAction;
  } const cases[] = {{"on side 0, the opponent standing", 0, true, false, 12},
                     {"on side 1, the opponent knocked out", 1, true, true, 155},
                     {"without an opponent", 0, false, false, -1}};
  // The game's sound system with its shared words, for this test only.
  struct Sound {
    Sound() : installed(kxSndSys::GetInstance()), ownParams(kxSndCmnParam::Get() == nullptr) {
      kxSndSys::SetInstance(&system);
      params = kxSndCmnParam::Create();
    }
    ~Sound() {
      if (ownParams) kxSndCmnParam::Destroy();
      kxSndSys::SetInstance(installed);
    }
    kxSndSys* installed;
    bool ownParams;
    kxSoundSystem system;
    kxSndCmnParam* params = nullptr;
  } sound;
  kxSndCmnParam* music = sound.params;
  uint32_t seed = 81;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.qijSide == 0)
      rosterduel::StartFacingDuel(h_, kGuardBombFighterId, kStandIn, seed++, false);
    else
      rosterduel::StartFacingDuel(h_, kStandIn, kGuardBombFighterId, seed++, false);
    StartPoints starts;
    ASSERT_TRUE(starts.Installed());
    auto* qij = IsKindOf<kxPlayer_4_QIJ>(&h_.Fighter(c.qijSide));
    ASSERT_NE(qij, nullptr);
    kxPlayer& enemy = h_.Fighter(1 - c.qijSide);
    kxDuelManager& duel = h_.Duel();
    duel.SetupJudge();
    kxDuelJudge& judge = duel.GetJudge();
    judge.BeginRound();
    judge.SetRemainingSeconds(judge.GetLimitSeconds() - 30);
    const int32_t remaining = judge.GetRemainingSeconds();
    qij->SubLife(300.0f);
    const float life = qij->GetLife();
    enemy.koFlag = c.opponentDown ? 1 : 0;
    duel.motionWords.roundTimerStop = 1;
    music->musicDuck = 1;
    auto* leader = IsKindOf<kxPlAct_4_QIJ_GHHA_L>(qij->GetActionManager().GetAction(125));
    ASSERT_NE(leader, nullptr);
    kxEventManager* events = kxFramework::Get().eventManager;
    ASSERT_NE(events, nullptr);
    events->ClearPendingEvents();
    const zokxVector3 before[2] = {h_.Fighter(0).GetPositionRef(), h_.Fighter(1).GetPositionRef()};
    kxPlayer* const linked = qij->enemy;
    if (!c.opponent) qij->enemy = nullptr;
    leader->ReleaseOpponent();
    qij->enemy = linked;

    // Side 0 from (-100, 0) back to -600, side 1 from (100, 0) back to 600.
    const float wantedX[2] = {-600.0f, 600.0f};
    for (int32_t side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      const zokxVector3& at = h_.Fighter(side).GetPositionRef();
      EXPECT_NEAR(at.x, c.opponent ? wantedX[side] : before[side].x, 0.5f);
      EXPECT_NEAR(at.y, c.opponent ? 0.0f : before[side].y, 0.5f);
    }
    EXPECT_FLOAT_EQ(qij->GetLife(), life + kRewindLife);
    EXPECT_EQ(judge.GetRemainingSeconds(), remaining + kRewindTime);
    EXPECT_EQ(duel.motionWords.roundTimerStop, 0);
    EXPECT_EQ(music->musicDuck, 0) << "the held music comes back";
    bool posted = false;
    if (zokxVector<kxEventRecord>* pending = events->GetPendingEvents()) {
      for (const kxEventRecord& e : *pending) posted = posted || e.nameHash == kxEventNameHash("ResetPowerUp");
      kxDelete(pending);
    }
    EXPECT_TRUE(posted) << "\"ResetPowerUp\"";
    if (c.opponent) {
      // Side 0 faces the axis's positive way, side 1 back along it.
      EXPECT_EQ(h_.Fighter(0).GetFacing(), 1);
      EXPECT_EQ(h_.Fighter(1).GetFacing(), 0);
      enemy.GetActionManager().ApplyRequest();
      EXPECT_EQ(enemy.GetActionManager().GetCurrentId(), c.opponentAction);
    }
    enemy.koFlag = 0;
  }
}

std::vector<uint32_t> RunGuardBombDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* bombed) {
  StartDuel(h, seed, threaded);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {70, kPadDown, {}},
                                       {71, kPadDown | kPadLeft, {}},
                                       {72, kPadLeft, {}},
                                       {73, kPadLeft | light, {}},
                                       {80, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {100, heavy1, {}}, {102, 0, {}}}, 40));
  std::vector<uint32_t> sums;
  const auto* qij = IsKindOf<kxPlayer_4_QIJ>(&h.Fighter(0));
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (qij != nullptr && qij->GetWij02()->HasBomb()) *bombed = true;
  }
  return sums;
}

TEST(GuardBombFighterLockstep, ReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = GuardBombFighterData();
  DuelHarness h(60, &data);
  bool bombed = false, unused = false;
  const std::vector<uint32_t> inlined = RunGuardBombDuel(h, 91, false, &bombed);
  const std::vector<uint32_t> threaded = RunGuardBombDuel(h, 91, true, &unused);
  const std::vector<uint32_t> again = RunGuardBombDuel(h, 91, false, &unused);
  EXPECT_TRUE(bombed);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace qijfighter
