// The three-Stand fighter of id 43 (6_WEK: Stands QEZ 66 with its WUK look
// 67, and JEV 68) as the battle makes it: through its factory slot from its
// generated files, facing the stand-in on the duel harness's floor. Its
// modes and what each switches, the once-per-set-up super attack, the WUK
// look, the loading entries by stage, the discs, the computer's distance
// key, the word move driven by the pad, the mode and word-count gates, the
// JEV Stand's stage set, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_14_word.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_l.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_s.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_qj_ghha_l.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_spmd_14_word_executability.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_spmd_mode_executability.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_jev.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/roster/rosterduel.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "stagebuilder.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectmanager.h"
#include "wekfighterbuilder.h"

namespace wekfighter {

using namespace testsupport;
using rosterduel::HasKey;
using rosterduel::HealthConditions;

constexpr int32_t kOtherStandIn = 2;
constexpr int32_t kLight = 5;
constexpr int32_t kActWords = 67, kActFull = 68, kActModeBlow = 69;
constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125;

DuelFighterData FighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWekFighterId};
  data.standInId = kOtherStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kWekFighterId, kOtherStandIn, seed, threaded);
}

kxMotionEventRecord Command(const char* name) {
  kxMotionEventRecord record{};
  std::snprintf(record.text, sizeof record.text, "%s", name);
  return record;
}

class WekFighter : public ::testing::Test {
 protected:
  WekFighter() : data_(FighterData()), h_(60, &data_) {}
  void SetUp() override { StartDuel(h_, 7, false); }
  kxPlayer_6_WEK& Wek() { return static_cast<kxPlayer_6_WEK&>(h_.Fighter(0)); }
  void Exec(const char* name) {
    const kxMotionEventRecord record = Command(name);
    Wek().ExecMotionCommand(&record, nullptr);
  }
  uint32_t Flags() {
    uint32_t flags = 0;
    Wek().GetConditionFlags(&flags);
    return flags;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(WekFighter, TheSlotMakesTheFighterWithBothStandsInTheManager) {
  kxPlayer_6_WEK& wek = Wek();
  EXPECT_STREQ(wek.GetTypeInfo()->name, "kxPlayer_6_WEK");
  ASSERT_NE(wek.GetQezStand(), nullptr);
  ASSERT_NE(wek.GetJevStand(), nullptr);
  kxCharacterManager& manager = *kxGame::Get().owned.characterManager;
  EXPECT_EQ(manager.Find(wek.GetQezStand()->GetId()), wek.GetQezStand());
  EXPECT_EQ(manager.Find(wek.GetJevStand()->GetId()), wek.GetJevStand());
  EXPECT_TRUE(wek.GetJevStand()->IsSetUp());
  EXPECT_EQ(wek.GetJevStand()->GetCharaId(), kWekJevStandId);
  // Both QEZ classes register under the Stand base, not under their code
  // base; the WUK look has a name and no class.
  EXPECT_EQ(IsKindOf<kxStand_6_QEZ_Base>(static_cast<kxPlayer*>(wek.GetQezStand())), nullptr);
  const kxTypeInfo* wuk = nullptr;
  for (const kxTypeInfo* n = GetTypeInfoList(); n != nullptr; n = n->next)
    if (n->name != nullptr && std::strcmp(n->name, "kxStand_6_WUK") == 0) wuk = n;
  ASSERT_NE(wuk, nullptr);
  EXPECT_EQ(wuk->parent, &kxCharacter_Stand::s_typeInfo);
  // The Stands' places.
  const struct {
    const kxCharacter_Stand* stand;
    float x, y, z;
  } places[] = {{wek.GetQezStand(), 20, 50, 0}, {wek.GetJevStand(), 50, 40, 10}};
  for (const auto& p : places) {
    EXPECT_EQ(p.stand->standOffsetDefault.target.x, p.x);
    EXPECT_EQ(p.stand->standOffsetDefault.target.y, p.y);
    EXPECT_EQ(p.stand->standOffsetDefault.target.z, p.z);
    EXPECT_FLOAT_EQ(p.stand->standOffsetDefault.targetScale, 1.1f);
  }
  // The super attack's start for 200 gauge, and the leader.
  const auto* cost = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(wek.GetActionManager().GetAction(kActGhhaStart));
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_GHHA_S>(cost->GetInner()), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_GHHA_L>(wek.GetActionManager().GetAction(kActGhhaLeader)), nullptr);
}

// Each mode entry in turn, as the motion commands and the leader's end
// call them: the style's Stand and id, the flag, the super-attack start's
// enable flag, the computer's key, the Stand-out route, and the QEZ
// Stand's look. Back from JEV the QEZ Stand keeps the WUK look it wore.
TEST_F(WekFighter, EachModeSwitchesStandIdFlagRouteKeyAndLook) {
  kxPlayer_6_WEK& wek = Wek();
  kxStand_6_QEZ* qez = wek.GetQezStand();
  ASSERT_TRUE(qez->HasWukModel());
  kxGameObjDraw* qezModel = qez->GetModel();
  struct Case {
    const char* command;  // null: the leader's end (JEV)
    int32_t mode;
    kxCharacter_Stand* stand;
    int32_t charaId;
    uint32_t flag;
    int32_t superEnabled;
    const char* key;
    int32_t standOnThird;
    int32_t qezId;
    bool wukLook;
  } const cases[] = {
      {"SET_STAND_QEZ", 0, qez, 66, 0x100u, 0, "STAND_QEZ", 54, 66, false},
      {"SET_STAND_WUK", 1, qez, 67, 0x200u, 1, "STAND_WUK", 73, 67, true},
      {nullptr, 2, wek.GetJevStand(), 68, 0x400u, 0, "STAND_JEV", 75, 67, true},
      {"SET_STAND_WUK", 1, qez, 67, 0x200u, 1, "STAND_WUK", 73, 67, true},
      {"SET_STAND_QEZ", 0, qez, 66, 0x100u, 0, "STAND_QEZ", 54, 66, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command != nullptr ? c.command : "leader's end");
    if (c.command != nullptr)
      Exec(c.command);
    else
      wek.SetJevMode();
    EXPECT_EQ(wek.standMode, c.mode);
    EXPECT_EQ(wek.GetStandCharacter(), c.stand);
    EXPECT_EQ(wek.standCharaId, c.charaId);
    EXPECT_EQ(Flags() & 0x700u, c.flag);
    EXPECT_EQ(wek.GetActionManager().IsEnabled(kActGhhaStart), c.superEnabled);
    zokxVector<uint32_t> keys;
    wek.EvalCpuCondition(&keys);
    EXPECT_TRUE(HasKey(keys, c.key));
    EXPECT_EQ(wek.standOnSpmEntries[2].actionId, c.standOnThird);
    EXPECT_EQ(qez->GetCharaId(), c.qezId);
    EXPECT_EQ(qez->GetModel() != qezModel, c.wukLook);
  }
}

TEST_F(WekFighter, TheQezLookOnAStandInItsOwnModelRestartsNothing) {
  kxStand_6_QEZ* qez = Wek().GetQezStand();
  ASSERT_EQ(qez->wearingWuk, 0);
  qez->SetAnm(41, 1.0f, 0, 0, 1, 0, 0);
  for (int32_t i = 0; i < 5; ++i) h_.Step();
  const int32_t time = qez->GetModel()->GetTime();
  kxGameObjDraw* model = qez->GetModel();
  qez->ShowQezModel();
  EXPECT_EQ(qez->GetModel(), model);
  EXPECT_EQ(qez->GetModel()->GetTime(), time) << "no restart";
  EXPECT_EQ(qez->GetCharaId(), 66);
}

// Without its documents there is no WUK look: the WUK entry keeps the
// Stand's own model and id.
TEST(WekStandAlone, WithoutTheWukDocumentsTheStandKeepsItsModelAndId) {
  kxStand_6_QEZ qez;
  qez.SetCharaId(66);
  qez.LoadWukModel();
  EXPECT_FALSE(qez.HasWukModel());
  qez.ShowWukModel();
  EXPECT_EQ(qez.GetCharaId(), 66);
  EXPECT_EQ(qez.wearingWuk, 0);
  EXPECT_EQ(qez.GetModel(), nullptr);
}

// The start is refused while its enable flag is 0 (QEZ, JEV) and, once the
// leader began, even in WUK until the next set-up; a revive or round start
// recomputes the flag from the mode.
TEST_F(WekFighter, TheSuperAttackStartsOnlyInWukAndOncePerSetUp) {
  kxPlayer_6_WEK& wek = Wek();
  kxPlayerActionManager& m = wek.GetActionManager();
  wek.SetGauge(1000.0f);
  const struct {
    const char* what;
    void (kxPlayer_6_WEK::*enter)();
    int32_t leaderBegun;
    bool accepted;
  } cases[] = {
      {"QEZ", &kxPlayer_6_WEK::SetQezMode, 0, false},
      {"JEV", &kxPlayer_6_WEK::SetJevMode, 0, false},
      {"WUK", &kxPlayer_6_WEK::SetWukMode, 0, true},
      {"WUK after the leader", &kxPlayer_6_WEK::SetWukMode, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wek.SetQezMode();
    (wek.*c.enter)();
    wek.ghaLeaderBegun = c.leaderBegun;
    m.RequestAction(kPlActNut, 0);
    m.ApplyRequest();
    const kxPlayerActionRequest nut{kPlActNut, 0, -1};
    const kxPlayerActionRequest start{kActGhhaStart, 0, -1};
    const bool accepted = m.IsEnabled(kActGhhaStart) != 0 && wek.CanChangeAction(nut, start);
    EXPECT_EQ(accepted, c.accepted);
  }
  // The flag follows the mode again at a revive and at a round start.
  for (auto enter : {&kxPlayer_6_WEK::SetQezMode, &kxPlayer_6_WEK::SetWukMode}) {
    wek.SetQezMode();
    (wek.*enter)();
    const int32_t expected = wek.standMode == 1 ? 1 : 0;
    m.SetEnabled(kActGhhaStart, 1 - expected);
    wek.EnterReadyState();
    EXPECT_EQ(m.IsEnabled(kActGhhaStart), expected);
    m.SetEnabled(kActGhhaStart, 1 - expected);
    wek.Revive();
    EXPECT_EQ(m.IsEnabled(kActGhhaStart), expected);
  }
}

// The leader's begin marks the fighter; its release passes it into JEV.
TEST_F(WekFighter, TheLeaderMarksTheFighterAndItsReleasePassesToJev) {
  kxPlayer_6_WEK& wek = Wek();
  wek.SetWukMode();
  auto* leader = IsKindOf<kxPlAct_6_WEK_GHHA_L>(wek.GetActionManager().GetAction(kActGhhaLeader));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(wek.ghaLeaderBegun, 0);
  leader->ReleaseOpponent();
  EXPECT_EQ(wek.standMode, 2);
  EXPECT_EQ(wek.GetStandCharacter(), wek.GetJevStand());
}

// The loading entries: both Stands' files with costume 0, and the
// cinematic file of the stage.
TEST(WekLoading, TheEntriesRequestBothStandsAndTheCinematicFileByStage) {
  const struct {
    uint32_t stage;
    const char* file;
    const char* other;
  } cases[] = {{kxPlayer_6_WEK::kSecondGhaStageId, kWekSecondGhaFile, kWekGhaFile},
               {0x23EF2730u, kWekGhaFile, kWekSecondGhaFile}};
  for (const auto& c : cases) {
    kxCharaFileSet set;
    kxPlayer_6_WEK::RequestBattleFiles(&set, 1, 0, static_cast<int32_t>(c.stage), 0, 0);
    bool has = false, hasOther = false;
    const kxCharaFileTable& t = set.fileTable;
    for (int32_t g = 0; g < kxCharaFileTable::kGroups; ++g)
      for (int32_t i = 0; i < t.groupCount[g]; ++i) {
        has = has || t.paths[g][i] == c.file;
        hasOther = hasOther || t.paths[g][i] == c.other;
      }
    EXPECT_TRUE(has) << c.file;
    EXPECT_FALSE(hasOther) << c.other;
  }
}

using rosterduel::SetDiscs;

// Discs: two held ignore the command; otherwise one comes from the pool and
// the opponent's go over, and an opponent left without any gets condition
// 48 once.
TEST_F(WekFighter, DiscCommandsTakeFromPoolAndOpponentUntilTwoAreHeld) {
  kxPlayer_6_WEK& wek = Wek();
  kxPlayer& enemy = h_.Fighter(1);
  const struct {
    int32_t own, enemyHas;
    int32_t ownAfter, enemyAfter;
    bool enemyMarked;
  } cases[] = {
      {2, 1, 2, 1, false},
      {0, 1, 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    SetDiscs(&wek.itemStock, c.own);
    SetDiscs(&enemy.itemStock, c.enemyHas);
    const int32_t ownBefore = wek.itemStock.GetCount(1);
    ASSERT_EQ(ownBefore, c.own);
    Exec("DISC_GET_SPM");
    for (int32_t i = 0; i < 2; ++i) h_.Step();
    if (c.own >= 2) {
      EXPECT_EQ(wek.itemStock.GetCount(1), ownBefore);
      EXPECT_EQ(enemy.itemStock.GetCount(1), c.enemyHas);
    } else {
      EXPECT_GE(wek.itemStock.GetCount(1), c.ownAfter);
      EXPECT_EQ(enemy.itemStock.GetCount(1), c.enemyAfter);
      EXPECT_EQ(wek.GetItemFlag(), 1);
    }
    const kxHealthManager* health = enemy.GetHealthManager();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->IsConditionActive(kxPlayer_6_WEK::kNoDiscCondition), c.enemyMarked);
  }
}

TEST_F(WekFighter, TheJumpAttackKeyHoldsFrom180To300) {
  kxPlayer_6_WEK& wek = Wek();
  const zokxVector3 at = wek.GetPositionRef();
  const struct {
    float distance;
    bool holds;
  } cases[] = {{179.0f, false}, {180.0f, true}, {300.0f, true}, {301.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    zokxVector3 there = at;
    there.x += c.distance;
    h_.Fighter(1).SetPosition(there);
    ASSERT_FLOAT_EQ(wek.GetEnemyDistance(), c.distance);
    zokxVector<uint32_t> keys;
    wek.EvalCpuCondition(&keys);
    EXPECT_EQ(HasKey(keys, "EC_ACT_JUMP_ATK"), c.holds);
  }
}

// The word move from the pad: held, a word at loop frames 1, 41, 81 ...;
// the fourteenth word requests the blow the full count opens in the same
// frame; released in the loop the end plays, released during the start
// nothing happens until the loop.
TEST_F(WekFighter, TheWordMoveSpeaksEveryFortyFramesUpToFourteen) {
  kxPlayer_6_WEK& wek = Wek();
  kxPlayerActionManager& m = wek.GetActionManager();
  auto* words = IsKindOf<kxPlAct_6_WEK_14_Word>(m.GetAction(kActWords));
  ASSERT_NE(words, nullptr);
  ASSERT_EQ(words->successActId, kActFull);
  const uint32_t light = wek.GetInput().GetButtonMask(kLight);
  h_.Pads().SetFrames(0, MakePadFrames({{0, light, {}}}, 2000));
  ASSERT_TRUE(m.RequestActionEx(kActWords, kLight, true, false, 0, -1));
  m.ApplyRequest();
  std::vector<int32_t> wordFrames;
  int32_t successFrame = -1;
  for (int32_t i = 0; i < 1600 && successFrame < 0; ++i) {
    const int32_t before = wek.wordCount;
    h_.Step();
    if (wek.wordCount != before) wordFrames.push_back(words->phase == 2 ? -1 : words->phaseFrames);
    if (m.GetCurrentId() == kActFull || (m.IsPendingValid() && m.GetPending().id == kActFull)) successFrame = i;
  }
  ASSERT_EQ(wek.wordCount, 14);
  ASSERT_GE(wordFrames.size(), 13u);
  for (size_t k = 0; k + 1 < wordFrames.size(); ++k) EXPECT_EQ(wordFrames[k], 1 + 40 * static_cast<int32_t>(k)) << k;
  EXPECT_GE(successFrame, 0) << "the full count's blow followed";
  wek.AddWordCount(5);
  EXPECT_EQ(wek.wordCount, 14);
}

TEST_F(WekFighter, ReleasingTheButtonEndsTheLoopButNotTheStart) {
  kxPlayer_6_WEK& wek = Wek();
  kxPlayerActionManager& m = wek.GetActionManager();
  auto* words = IsKindOf<kxPlAct_6_WEK_14_Word>(m.GetAction(kActWords));
  ASSERT_NE(words, nullptr);
  h_.Pads().SetFrames(0, MakePadFrames({{0, 0, {}}}, 2000));
  ASSERT_TRUE(m.RequestActionEx(kActWords, kLight, true, false, 0, -1));
  m.ApplyRequest();
  // Released from the start: the start plays on.
  h_.Step();
  h_.Step();
  EXPECT_EQ(words->phase, 0);
  for (int32_t i = 0; i < 400 && words->phase == 0; ++i) h_.Step();
  ASSERT_EQ(m.GetCurrentId(), kActWords);
  // In the loop, still released: the end after two of the move's frames
  // (four steps of the harness at 60 per second).
  for (int32_t i = 0; i < 8 && words->phase == 1; ++i) h_.Step();
  EXPECT_GE(words->phaseFrames, 0);
  EXPECT_EQ(words->phase, 2);
  EXPECT_EQ(wek.GetModel()->anmId, words->endAnmId);
  // The end played out, the fighter stands again.
  for (int32_t i = 0; i < 400 && m.GetCurrentId() == kActWords; ++i) h_.Step();
  EXPECT_EQ(m.GetCurrentId(), kPlActNut) << "phase " << words->phase << " anm " << wek.GetModel()->anmId;
}

// The gates: the word move only in QEZ; "execMode" masks; the full-count
// decorator.
TEST_F(WekFighter, TheModeAndWordGatesAnswerByModeAndCount) {
  kxPlayer_6_WEK& wek = Wek();
  kxPlayerActionManager& m = wek.GetActionManager();
  auto* modeGate = IsKindOf<kxPlAct_6_WEK_SPMD_Mode_Executability>(m.GetAction(kActModeBlow));
  ASSERT_NE(modeGate, nullptr);
  ASSERT_EQ(modeGate->execModeMask, 5);
  const struct {
    int32_t mask;
    bool qez, wuk, jev;
  } masks[] = {{0, false, false, false}, {5, true, false, true}, {2, false, true, false}, {7, true, true, true}};
  for (const auto& c : masks) {
    SCOPED_TRACE(c.mask);
    modeGate->execModeMask = c.mask;
    const bool expected[3] = {c.qez, c.wuk, c.jev};
    for (int32_t mode = 0; mode < 3; ++mode) {
      wek.standMode = mode;
      if (expected[mode])
        EXPECT_EQ(modeGate->IsExecutable(kLight), modeGate->CallInnerIsExecutable(kLight)) << mode;
      else
        EXPECT_FALSE(modeGate->IsExecutable(kLight)) << mode;
    }
  }
  wek.standMode = 1;
  EXPECT_FALSE(m.GetAction(kActWords) != nullptr &&
               IsKindOf<kxPlAct_6_WEK_14_Word>(m.GetAction(kActWords))->IsExecutable(kLight))
      << "the word move is QEZ's";
  wek.standMode = 0;
  auto* fullGate = IsKindOf<kxPlAct_6_WEK_SPMD_14_Word_Executability>(m.GetAction(kActFull));
  ASSERT_NE(fullGate, nullptr);
  wek.wordCount = 13;
  EXPECT_FALSE(fullGate->IsExecutable(kLight));
  wek.wordCount = 14;
  EXPECT_EQ(fullGate->IsExecutable(kLight), fullGate->CallInnerIsExecutable(kLight));
}

// The JEV Stand's stage: added as a second stage set, shown on its
// command, and left at a round reset in JEV, which also empties the gauge.
TEST_F(WekFighter, TheJevStageIsShownOnItsCommandAndLeftAtARoundReset) {
  kxPlayer_6_WEK& wek = Wek();
  const std::vector<uint8_t> payload = BuildStageInfoPayload({WekJevStageRecord()});
  kxStageInfoManager infos;
  infos.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  kxStageInfoManager* saved = kxGame::Get().owned.stageInfoManager;
  kxGame::Get().owned.stageInfoManager = &infos;
  wek.OnStageSet(0);
  kxGame::Get().owned.stageInfoManager = saved;
  kxStageObjectManager* stages = kxStageObjectManager::Get();
  ASSERT_NE(stages, nullptr);
  ASSERT_GE(wek.GetJevStageSet(), 1);
  EXPECT_EQ(stages->GetCurrentSlot(), 0);
  Exec("CHANGE_STAGE_JEV");
  EXPECT_EQ(stages->GetCurrentSlot(), wek.GetJevStageSet());
  wek.SetJevMode();
  wek.SetGauge(300.0f);
  wek.ResetStatusForRound();
  EXPECT_EQ(stages->GetCurrentSlot(), 0);
  EXPECT_EQ(wek.GetGauge(), 0.0f);
  EXPECT_EQ(wek.standMode, 0);
  EXPECT_EQ(wek.wordCount, 0);
  // The battle scene's end releases the set: no slot keeps the list.
  const int32_t set = wek.GetJevStageSet();
  Exec("CHANGE_STAGE_JEV");
  wek.OnBattleEndScene();
  EXPECT_EQ(stages->GetObject(set), nullptr);
  EXPECT_EQ(stages->GetCurrentSlot(), 0);
  EXPECT_EQ(wek.GetJevStageSet(), -1);
}

// The QJ form's leader tells the opponent first.
struct ReleasedProbe : kxPlayer {
  void OnEnemyCinematicReleased() override { ++released; }
  int32_t released = 0;
};

TEST_F(WekFighter, TheSecondFormsLeaderTellsTheOpponentBeforeTheRelease) {
  kxPlayer_6_WEK& wek = Wek();
  ReleasedProbe probe;
  kxPlayer* enemy = wek.GetEnemy();
  wek.kxPlayer::SetEnemy(&probe);
  kxPlAct_6_WEK_QJ_GHHA_L leader(&wek, &wek.GetActionManager(), "GHA_Leader", 6);
  leader.ReleaseOpponent();
  EXPECT_EQ(probe.released, 1);
  wek.kxPlayer::SetEnemy(enemy);
}

// The duel of the three modes and a super attack, twice inline and once on
// the fighters' threads: the same checksum every frame.
std::vector<uint32_t> RunModesDuel(DuelHarness& h, bool threaded) {
  StartDuel(h, 95, threaded);
  auto& wek = static_cast<kxPlayer_6_WEK&>(h.Fighter(0));
  const uint32_t light = wek.GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {120, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {200, heavy1, {}}, {202, 0, {}}}, 40));
  std::vector<uint32_t> sums;
  const kxMotionEventRecord wuk = Command("SET_STAND_WUK");
  for (int32_t i = 0; i < 420; ++i) {
    if (i == 150) wek.ExecMotionCommand(&wuk, nullptr);
    if (i == 160) {
      wek.SetGauge(1000.0f);
      wek.GetActionManager().RequestAction(kActGhhaStart, 0);
    }
    if (i == 300) wek.SetJevMode();
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(WekLockstep, TheModesAndTheSuperAttackReplayBitForBit) {
  const HealthConditions conditions;
  const DuelFighterData data = FighterData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunModesDuel(h, false);
  const std::vector<uint32_t> threaded = RunModesDuel(h, true);
  const std::vector<uint32_t> again = RunModesDuel(h, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wekfighter

namespace wekfighter {

// Forward and the heavy attack from the pad: the fighter walks up to the
// stand-in and its blows land.
TEST_F(WekFighter, ThePadWalksTheFighterUpAndItsBlowsLand) {
  kxPlayer_6_WEK& wek = Wek();
  const uint32_t heavy = wek.GetInput().GetButtonMask(7);
  std::vector<PadRow> rows;
  for (int32_t f = 0; f < 600; f += 8) {
    rows.push_back({f, kPadRight | heavy, {}});
    rows.push_back({f + 4, kPadRight, {}});
  }
  h_.Pads().SetFrames(0, MakePadFrames(rows, 10));
  const float before = h_.Fighter(1).GetLife();
  const zokxVector3 start = wek.GetPositionRef();
  std::vector<int32_t> actions;
  for (int32_t i = 0; i < 600; ++i) {
    h_.Step();
    const int32_t id = wek.GetActionManager().GetCurrentId();
    if (actions.empty() || actions.back() != id) actions.push_back(id);
  }
  EXPECT_LT(h_.Fighter(1).GetLife(), before) << ::testing::PrintToString(actions);
  EXPECT_NE(wek.GetPositionRef().x, start.x);
}

}  // namespace wekfighter
