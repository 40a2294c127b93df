// The computer's decision per frame: the row each CPU level starts with,
// the weighted choice and its use counts, the wait and the link after a
// row, the side-step reaction, the opponent states and the threat tests,
// and a computer duel replayed from its seed.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/cpu/kxcpucommondata.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "cpudatabuilder.h"
#include "cpusidefighter.h"
#include "duelharness.h"
#include "duelsetup.h"
#include "fightertablebuilder.h"
#include "memory/zokxmemory.h"
#include "testfighter.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kAtkL = 49;

// The action name of a common id as the CPU files write it.
std::string ActionName(int32_t id) { return std::string(kxGetActionIdName(id) + 7); }

// The action each CPU level's pattern starts with (a "NUT" hold for 0).
constexpr int32_t kLevelAction[kxCpuDifficultyCount] = {1, 49, 50, 51, 67, 52, 53, 54, 55, 56};

class CpuDecision : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterSpec fighter;
    fighter.id = 7;
    fighter.code = "7str";
    fighter.row.modelCodes = {"7str00"};
    CharacterSpec support;
    support.id = 8;
    support.code = "8sup";
    support.row.modelCodes = {"8sup00"};
    ASSERT_TRUE(chars_.Add(fighter).Add(support).Install());
    Load(BuildCpuCommonFile());
    std::vector<CpuAttributes> actions = {{{"uid", "AtkL"}, {"id", "ATK_L"}},
                                          {{"uid", "AtkM"}, {"id", "ATK_M"}},
                                          {{"uid", "Nut"}, {"id", "NUT"}, {"keepTime", "30"}}};
    for (int32_t level = 0; level < kxCpuDifficultyCount; ++level)
      actions.push_back(
          {{"uid", "L" + std::to_string(level)}, {"id", ActionName(kLevelAction[level])}, {"keepTime", "30"}});
    const std::string xml = CpuActionDefineXml(actions);
    Load({CpuCharaCommonPath("7str"), xml, CpuDataContainer(xml)});
  }
  void TearDown() override {
    setup_.Duel().ReleaseCpu();
    setup_.Duel().Clear();
  }

  void Load(const CpuDataFile& file) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    zokxTgbinDocManager::Get().RequestLoad(file.path.c_str());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  // The pattern of a difficulty: its rows, bands at 100 and 400, no guard.
  void Pattern(const std::string& name, const std::vector<CpuAttributes>& rows) {
    const CpuPatternData pattern{name,
                                 rows,
                                 {{"NearInterval", "100"},
                                  {"FarInterval", "400"},
                                  {"GuardRate", "0"},
                                  {"JustGuardRate", "0"},
                                  {"ThrowCounter", "0"}}};
    const std::string xml = CpuPatternXml({pattern});
    Load({CpuPatternPath("7str", name), xml, CpuDataContainer(xml)});
  }
  // A versus duel: side 0 the computer at `level`, side 1 a human (with a
  // support character when asked), 300 apart along +x.
  kxPlayer* Start(int32_t level, int32_t support = 0) {
    setup_.Start(5, {7, 0, 0, true}, {7, support, 1, false});
    kxDuelParam& param = setup_.Duel().GetDuelParam();
    param.SetMode(1);
    param.GetPlayerParam(0)->SetCpuLevel(level);
    setup_.Duel().SetupCpu();
    me_ = setup_.Duel().GetPlayer(0);
    them_ = setup_.Duel().GetPlayer(1);
    me_->SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    them_->SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));
    return me_;
  }
  kxCpuPlayer& Cpu() { return *me_->GetCpuPlayer(); }
  kxCpuActionRow* Row(uint32_t rid) {
    kxCpuActionRow* row = nullptr;
    EXPECT_EQ(Cpu().GetActionTable()->GetRowById(rid, &row), 1) << rid;
    return row;
  }
  // One table choice in the situation of now, committed.
  bool ChooseAndCommit() {
    Cpu().EvaluateSituation(me_);
    if (!Cpu().ChooseRow(me_)) return false;
    Cpu().CommitRow();
    return true;
  }

  // The engine system at 60 frames per second (first made, last removed).
  DuelKernel kernel_{60};
  CpuSideFactory factory_;
  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  DuelSetup setup_;
  kxPlayer* me_ = nullptr;
  kxPlayer* them_ = nullptr;
};

// Every CPU level byte plays the pattern of its difficulty name; the first
// decision requests that pattern's action. Level 0 holds still ("NUT"),
// and so does a level byte beyond the table.
TEST_F(CpuDecision, EachLevelStartsWithItsPatternsAction) {
  const std::vector<std::string>& names = CpuDifficultyNames();
  for (int32_t level = 0; level < kxCpuDifficultyCount; ++level)
    Pattern(names[static_cast<size_t>(level)], {{{"rid", "1"},
                                                 {"Position", "MIDDLE"},
                                                 {"OpStatus", "NEUTRAL"},
                                                 {"Rate", "1"},
                                                 {"Act1", "L" + std::to_string(level)}}});
  struct Case {
    int32_t level;
    int32_t requested;  // 0: a hold, nothing requested
  };
  const Case cases[] = {{0, 0},  {1, 49}, {2, 50}, {3, 51}, {4, 67}, {5, 52},
                        {6, 53}, {7, 54}, {8, 55}, {9, 56}, {12, 0}};
  for (const Case& c : cases) {
    auto* fighter = static_cast<CpuSideFighter*>(Start(c.level));
    ASSERT_STREQ(Cpu().GetPatternName().c_str(), kxCpuDifficultyName(c.level)) << c.level;
    // The fighter has no move of its own in the slots the levels use: a
    // plain action stands in for it.
    kxPlayerActionManager& actions = fighter->GetActionManager();
    if (c.requested != 0 && actions.GetAction(c.requested) == nullptr)
      actions.RegisterAction(c.requested, ZOKX_NEW kxPlAct_Nut(fighter, &actions, "Level", 2));
    actions.SetEnabled(c.requested, 1);
    const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0, 0};
    fighter->GetActionManager().AddInputCommand(&open);
    fighter->accepted.clear();
    fighter->DecideAction();
    ASSERT_EQ(fighter->decisions.size(), 1u) << c.level;
    EXPECT_EQ(Row(1)->useCount, 1u) << c.level;
    if (c.requested == 0) {
      EXPECT_EQ(fighter->decisions[0], 0) << c.level;
      EXPECT_TRUE(fighter->accepted.empty()) << c.level;
      EXPECT_EQ(Cpu().GetSequencer().IsHoldActive(), 1) << c.level;
      // The hold keeps its row: nothing else is chosen while it lasts.
      fighter->DecideAction();
      EXPECT_EQ(Row(1)->useCount, 1u) << c.level;
      EXPECT_EQ(Cpu().GetSequencer().IsHoldActive(), 1) << c.level;
    } else {
      EXPECT_EQ(fighter->decisions[0], 1) << c.level;
      EXPECT_EQ(fighter->accepted, std::vector<int32_t>{c.requested}) << c.level;
    }
    setup_.Duel().ReleaseCpu();
  }
}

// A row is chosen at most Rate times; once every row of the situation is
// used up, one decision chooses nothing and starts the band over. Rows of
// rate 0 or below, and "CONNECT" rows, are never drawn.
TEST_F(CpuDecision, RateIsWeightAndUseLimit) {
  Pattern("DEFAULT",
          {{{"rid", "1"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "30"}, {"Act1", "AtkL"}},
           {{"rid", "2"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "0"}, {"Act1", "AtkM"}},
           {{"rid", "3"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "-1"}, {"Act1", "AtkM"}},
           {{"rid", "4"}, {"Position", "MIDDLE"}, {"OpStatus", "CONNECT"}, {"Rate", "9"}, {"Act1", "AtkM"}}});
  Start(2);
  for (int32_t i = 0; i < 30; ++i) {
    ASSERT_TRUE(ChooseAndCommit()) << i;
    ASSERT_EQ(Cpu().GetSequencer().GetRow(), Row(1)) << i;
  }
  EXPECT_EQ(Row(1)->useCount, 30u);
  EXPECT_FALSE(ChooseAndCommit());
  EXPECT_EQ(Row(1)->useCount, 0u);
  EXPECT_TRUE(ChooseAndCommit());
  EXPECT_EQ(Row(1)->useCount, 1u);
  EXPECT_EQ(Row(2)->useCount + Row(3)->useCount + Row(4)->useCount, 0u);

  // A band without rows chooses nothing; leaving the band of the last
  // commit starts that band over.
  them_->SetPosition(zokxVector3(50.0f, 0.0f, 0.0f));
  EXPECT_FALSE(ChooseAndCommit());
  EXPECT_EQ(Cpu().GetSituation().band, kxCpuBandNear);
  EXPECT_EQ(Row(1)->useCount, 0u);
}

// The wait after a row: StiffMin to StiffMax duel frames at 30 per second,
// counted in frames at 60; no row of the table is chosen meanwhile.
TEST_F(CpuDecision, StiffnessWaitsScaledFrames) {
  Pattern("DEFAULT", {{{"rid", "1"},
                       {"Position", "MIDDLE"},
                       {"OpStatus", "NEUTRAL"},
                       {"Rate", "100"},
                       {"Act1", "Nut"},
                       {"StiffCond", "0"},
                       {"StiffMin", "5"},
                       {"StiffMax", "5"}},
                      {{"rid", "2"},
                       {"Position", "FAR"},
                       {"OpStatus", "NEUTRAL"},
                       {"Rate", "1"},
                       {"Act1", "AtkL"},
                       {"StiffCond", "0"},
                       {"StiffMin", "5"},
                       {"StiffMax", "10"}},
                      {{"rid", "3"},
                       {"Position", "FAR"},
                       {"OpStatus", "NEUTRAL"},
                       {"Rate", "1"},
                       {"Act1", "AtkL"},
                       {"StiffCond", "FAILED"},
                       {"StiffMin", "5"},
                       {"StiffMax", "5"}}});
  Start(2);
  kxCpuSequencer& seq = Cpu().GetSequencer();
  seq.SetRow(Row(1));
  seq.FinishRow();
  EXPECT_EQ(Cpu().GetStiffnessWaitCounter().value, 10);
  // Ten updates choose nothing; the eleventh commits the row again.
  for (int32_t i = 0; i < 10; ++i) {
    int32_t requested = 0;
    Cpu().Update(me_, &requested);
    ASSERT_EQ(Row(1)->useCount, 0u) << i;
  }
  int32_t requested = 0;
  Cpu().Update(me_, &requested);
  EXPECT_EQ(Row(1)->useCount, 1u);

  std::set<int32_t> waits;
  for (int32_t i = 0; i < 400; ++i) {
    Cpu().GetStiffnessWait().Clear();
    seq.SetRow(Row(2));
    seq.FinishRow();
    waits.insert(Cpu().GetStiffnessWaitCounter().value);
  }
  EXPECT_EQ(*waits.begin(), 10);
  EXPECT_EQ(*waits.rbegin(), 19);
  EXPECT_EQ(waits.size(), 10u);

  // "FAILED" applies only to a row ended by a damage reaction.
  Cpu().GetStiffnessWait().Clear();
  seq.SetRow(Row(3));
  seq.FinishRow();
  EXPECT_EQ(Cpu().GetStiffnessWaitCounter().value, 0);
}

// The link to a row's Next: NextRate 100 and 99 always link, 0 never, 50
// sometimes; the linked "CONNECT" row is taken once its conditions hold, a
// linked row of another state is dropped.
TEST_F(CpuDecision, NextRowsRunOnlyThroughTheirLink) {
  auto linked = [](const char* rid, const char* rate, const char* next) {
    return CpuAttributes{{"rid", rid},     {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "0"},
                         {"Act1", "AtkL"}, {"NextCond", "ALWAYS"}, {"NextRate", rate},      {"Next", next}};
  };
  Pattern("DEFAULT", {linked("1", "100", "20"),
                      linked("2", "99", "20"),
                      linked("3", "0", "20"),
                      linked("4", "50", "20"),
                      linked("5", "100", "6"),
                      {{"rid", "6"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}, {"Act1", "AtkL"}},
                      {{"rid", "20"},
                       {"Position", "NEAR"},
                       {"OpStatus", "CONNECT"},
                       {"Cond1", "HH_UNDER2"},
                       {"Rate", "1"},
                       {"Act1", "AtkM"}}});
  Start(2);
  kxCpuSequencer& seq = Cpu().GetSequencer();
  struct Case {
    uint32_t rid;
    int32_t links;  // of 200 ends
  };
  int32_t halfLinks = 0;
  for (const Case& c : {Case{1, 200}, Case{2, 200}, Case{3, 0}, Case{4, -1}}) {
    int32_t links = 0;
    for (int32_t i = 0; i < 200; ++i) {
      Cpu().GetPendingNext().Clear();
      seq.SetRow(Row(c.rid));
      seq.FinishRow();
      links += Cpu().GetPendingNext().value == 20 ? 1 : 0;
    }
    if (c.links >= 0)
      EXPECT_EQ(links, c.links) << c.rid;
    else
      halfLinks = links;
  }
  EXPECT_GT(halfLinks, 50);
  EXPECT_LT(halfLinks, 150);

  // The link is taken by the next decision (of another band, even), once.
  Cpu().GetPendingNext().Clear();
  seq.SetRow(Row(1));
  seq.FinishRow();
  EXPECT_EQ(Cpu().GetPendingNext().value, 20);
  EXPECT_EQ(Cpu().GetStiffnessWaitCounter().value, 0);
  ASSERT_TRUE(Cpu().Decide(me_));
  EXPECT_EQ(Cpu().GetCandidate(), Row(20));
  EXPECT_EQ(Cpu().GetPendingNext().value, 0);
  // Its conditions must hold: with a gauge of 200 the link is dropped.
  seq.SetRow(Row(1));
  seq.FinishRow();
  me_->SetGauge(200.0f);
  EXPECT_FALSE(Cpu().TakeNextRow(me_));
  EXPECT_EQ(Cpu().GetPendingNext().value, 0);
  // A linked row that is no "CONNECT" row is dropped; the table decides.
  seq.SetRow(Row(5));
  seq.FinishRow();
  ASSERT_EQ(Cpu().GetPendingNext().value, 6);
  EXPECT_FALSE(Cpu().TakeNextRow(me_));
  ASSERT_TRUE(Cpu().Decide(me_));
  EXPECT_EQ(Cpu().GetCandidate(), Row(6));
}

// Moving and still enemy objects on the duel line, by the pattern's bands
// (100 and 400) or, without a computer, by 200 and 500.
TEST_F(CpuDecision, DangerScanPlacesEnemyObjectsOnTheDuelLine) {
  Pattern("DEFAULT", {});
  Start(2);
  kxSkillObjectManager objects(kxGameObjectRegistry::Get());
  kxGame::Get().owned.skillObjectManager = &objects;
  kxGameObjectSkill* object = static_cast<kxGameObjectSkill*>(objects.Get(objects.Create<kxGameObjectSkill>()));
  object->side = 1;
  struct Case {
    const char* name;
    zokxVector3 at;
    bool moving;
    bool cpu;
    int32_t expected[5];  // near, middle, far, trap near, trap within far
  };
  const Case cases[] = {
      {"moving 150 ahead", {150.0f, 0.0f, 0.0f}, true, true, {0, 1, 0, 0, 0}},
      {"moving 90 ahead", {90.0f, 0.0f, 0.0f}, true, true, {1, 0, 0, 0, 0}},
      {"moving 450 ahead", {450.0f, 0.0f, 0.0f}, true, true, {0, 0, 1, 0, 0}},
      {"still 300 ahead", {300.0f, 0.0f, 0.0f}, false, true, {0, 0, 0, 0, 1}},
      {"still 50 ahead", {50.0f, 0.0f, 0.0f}, false, true, {0, 0, 0, 1, 1}},
      {"still behind", {-50.0f, 0.0f, 0.0f}, false, true, {0, 0, 0, 0, 0}},
      {"moving 160 aside", {200.0f, 160.0f, 0.0f}, true, true, {0, 0, 0, 0, 0}},
      {"moving 150 ahead, no computer", {150.0f, 0.0f, 0.0f}, true, false, {1, 0, 0, 0, 0}},
      {"moving 450 ahead, no computer", {450.0f, 0.0f, 0.0f}, true, false, {0, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    if (!c.cpu) me_->ReleaseCpu();
    object->SetPosition(c.at);
    object->velocity = c.moving ? zokxVector3(-5.0f, 0.0f, 0.0f) : zokxVector3(0.05f, 0.0f, 0.0f);
    int32_t f[5] = {9, 9, 9, 9, 9};
    me_->ScanDanger(&f[0], &f[1], &f[2], &f[3], &f[4]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f[i], c.expected[i]) << c.name << " flag " << i;
  }
  // An object of the fighter's own side is no danger.
  object->side = 0;
  int32_t f[5];
  me_->ScanDanger(&f[0], &f[1], &f[2], &f[3], &f[4]);
  EXPECT_EQ(f[0] + f[1] + f[2] + f[3] + f[4], 0);
  objects.DeleteAllSkills();
  kxGame::Get().owned.skillObjectManager = nullptr;
}

// A still enemy object lying ahead makes the computer side-step, after which
// the step waits 30 updates of speed rate 1 before it may repeat.
TEST_F(CpuDecision, SideStepWaitsThirtyUpdates) {
  Pattern("DEFAULT", {});
  Start(2);
  kxSkillObjectManager objects(kxGameObjectRegistry::Get());
  kxGame::Get().owned.skillObjectManager = &objects;
  kxGameObjectSkill* trap = static_cast<kxGameObjectSkill*>(objects.Get(objects.Create<kxGameObjectSkill>()));
  trap->side = 1;
  trap->SetPosition(zokxVector3(250.0f, 0.0f, 0.0f));

  ASSERT_TRUE(Cpu().DecideReaction(me_));
  const kxCpuActionRow* axisNear = nullptr;
  ASSERT_EQ(kxCpuCommonData::Get().GetAxisNearRow(&axisNear), 1);
  // Without a stage both sides have the same room: facing 1 steps near.
  EXPECT_EQ(Cpu().GetCandidate(), axisNear);
  EXPECT_EQ(Cpu().GetAxisCooldown(), 30.0f);
  // Updates while the fighter lies down count the wait without deciding.
  me_->SetDownKind(1);
  for (int32_t i = 1; i <= 30; ++i) {
    int32_t requested = 0;
    Cpu().Update(me_, &requested);
    if (i < 30) {
      ASSERT_FALSE(Cpu().DecideReaction(me_)) << i;
    }
  }
  me_->SetDownKind(0);
  EXPECT_TRUE(Cpu().DecideReaction(me_));
  objects.DeleteAllSkills();
  kxGame::Get().owned.skillObjectManager = nullptr;
}

// The opponent's state: its counter stance, and the support character of
// its side acting, which turns any state into an attack.
TEST_F(CpuDecision, CounterStanceAndActingSupport) {
  Pattern("DEFAULT", {});
  Start(2, 8);
  ASSERT_NE(setup_.Duel().GetSupport(1), nullptr);
  them_->counterStance = 1;
  Cpu().EvaluateSituation(me_);
  EXPECT_EQ(Cpu().GetSituation().opponentState, kxCpuStateCounter);
  them_->counterStance = 0;
  Cpu().EvaluateSituation(me_);
  EXPECT_EQ(Cpu().GetSituation().opponentState, kxCpuStateNeutral);

  kxSupportChara* support = setup_.Duel().GetSupport(1);
  support->GetActionCtrl().SetStep(0);  // on the field
  them_->SetDownKind(1);
  Cpu().EvaluateSituation(me_);
  EXPECT_EQ(Cpu().GetSituation().opponentState, kxCpuStateAttack);
  // Leaving (160) is no acting.
  support->GetFighter()->GetActionManager().RequestAction(160, 0);
  support->GetFighter()->GetActionManager().ApplyRequest();
  Cpu().EvaluateSituation(me_);
  EXPECT_EQ(Cpu().GetSituation().opponentState, kxCpuStateDown);
  them_->SetDownKind(0);
  support->GetActionCtrl().SetStep(-1);
}

// The enemy's throw reaches the fighter when one of its throw hits starts
// within 5 duel ticks (or started) and the hit's reach covers the distance.
class ThrowingFighter : public TestFighter {
 public:
  bool GetCoordPosition(zokxVector3* out, const char* name) const override {
    if (std::strcmp(name, "hand") != 0) return false;
    *out = GetPositionRef();
    return true;
  }
};

TEST(CpuThreat, ThrowInReachWithinFiveTicks) {
  DamageRowSpec throwRow;
  throwRow.name = "THROW";
  throwRow.reactionKind = 7;
  DamageRowSpec hitRow;
  hitRow.name = "HIT";
  const Bytes payload = DamageParamPayload({DamageGroupSpec{{throwRow, hitRow}, -1}});
  kxDamageParam table;
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;

  TestFighter me;
  ThrowingFighter enemy;
  me.SetEnemy(&enemy);
  me.SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  enemy.SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
  enemy.Become(127);  // the throw
  enemy.anmFrame = 20;
  kxDamageSpec throwDamage;
  throwDamage.damageId = table.FindIndex("THROW");
  kxDamageSpec plainDamage;
  plainDamage.damageId = table.FindIndex("HIT");

  struct Case {
    const char* name;
    int32_t frame;  // the event's start tick (30 per second, no engine system)
    const kxDamageSpec* damage;
    const char* coord;
    int32_t offset, length;
    int32_t expected;
  };
  const Case cases[] = {
      {"4 ticks ahead", 24, &throwDamage, "hand", 50, 50, 1},
      {"6 ticks ahead", 26, &throwDamage, "hand", 50, 50, 0},
      {"started earlier", 10, &throwDamage, "hand", 50, 50, 1},
      {"short of the distance", 24, &throwDamage, "hand", 40, 50, 0},
      {"not a throw", 24, &plainDamage, "hand", 50, 50, 0},
      {"unknown coordinate", 24, &throwDamage, "foot", 50, 50, 0},
  };
  for (const Case& c : cases) {
    kxMotionEventRecord event{};
    event.kind = 32;
    event.frame = c.frame;
    event.damage = const_cast<kxDamageSpec*>(c.damage);
    std::snprintf(event.text, sizeof event.text, "%s", c.coord);
    event.a3 = c.offset;
    event.a0 = c.length;
    enemy.motionEvents = {event};
    EXPECT_EQ(me.IsEnemyThrowInReach(), c.expected) << c.name;
  }
  // Outside a throw action nothing reaches.
  enemy.Become(1);
  EXPECT_EQ(me.IsEnemyThrowInReach(), 0);
  kxGame::Get().owned.damageParam = previous;
}

// The Stand style's keys: whether the Stand is out, and the enemy distance
// measured from the Stands that are out, never beyond the bodies' distance.
TEST(CpuStandStyle, StandKeysAndDistanceFromTheStands) {
  // A Stand counts once its set-up has run.
  struct SetUpStand : kxPlayer {
    SetUpStand() { m_isSetUp = 2; }
  };
  kxPlayer_StandStyle me;
  kxPlayer_StandStyle them;
  SetUpStand myStand;
  SetUpStand theirStand;
  me.SetEnemy(&them);
  them.SetEnemy(&me);
  me.stand = &myStand;
  them.stand = &theirStand;
  me.SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  them.SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));
  theirStand.SetPosition(zokxVector3(260.0f, 0.0f, 30.0f));
  const kxHashedName on("STND_ON"), off("STND_OFF");
  struct Case {
    const char* name;
    float myStandX;
    int32_t mine, theirs;
    float distance;
  };
  const Case cases[] = {
      {"both in", 120.0f, 0, 0, 300.0f},          {"mine out", 120.0f, 1, 0, 180.0f},
      {"both out", 120.0f, 1, 1, 140.0f},         {"theirs out", 120.0f, 0, 1, 260.0f},
      {"mine out behind", -100.0f, 1, 0, 300.0f},
  };
  for (const Case& c : cases) {
    myStand.SetPosition(zokxVector3(c.myStandX, 0.0f, 0.0f));
    me.standOut = c.mine;
    them.standOut = c.theirs;
    EXPECT_FLOAT_EQ(me.GetEnemyDistance(), c.distance) << c.name;
    zokxVector<uint32_t> keys;
    me.EvalCpuCondition(&keys);
    EXPECT_EQ(keys, zokxVector<uint32_t>{c.mine != 0 ? on.hash : off.hash}) << c.name;
  }
  // The distance keys with both Stands out (140): below 150, 200 and 250,
  // over 50 and 100.
  myStand.SetPosition(zokxVector3(120.0f, 0.0f, 0.0f));
  me.standOut = them.standOut = 1;
  zokxVector<uint32_t> keys;
  me.EvalCpuDistance(&keys);
  const zokxVector<uint32_t> expected = {kxHashedName("EN_DIST_OVER_050").hash, kxHashedName("EN_DIST_OVER_100").hash,
                                         kxHashedName("EN_DIST_BELOW_150").hash, kxHashedName("EN_DIST_BELOW_200").hash,
                                         kxHashedName("EN_DIST_BELOW_250").hash};
  EXPECT_EQ(keys, expected);
  // A Stand out without a Stand is no Stand.
  me.stand = nullptr;
  EXPECT_FALSE(me.IsStandOut());
  EXPECT_EQ(me.GetStand(), nullptr);
}

// A duel with both sides computer-controlled, 1200 frames, replays from its
// seed: the same requests and the same checksum on every frame, with the
// fighters' steps on their control threads or inline.
TEST(CpuReplay, AComputerDuelReplaysFrameByFrame) {
  DuelHarness h(60);
  constexpr int32_t kFrames = 1200;
  struct Run {
    std::vector<uint32_t> sums;
    std::vector<int32_t> accepted[2];
    std::vector<int32_t> decisions[2];
  };
  auto run = [&](bool threaded) {
    Run r;
    h.Start(23, threaded, 3u);
    for (int32_t i = 0; i < kFrames; ++i) {
      // The script stands in for the actions that end by themselves: every
      // so often a side is put back to neutral or hit, which ends its row.
      for (int32_t side = 0; side < 2; ++side) {
        kxPlayerActionManager& actions = h.Fighter(side).GetActionManager();
        if (i % 40 == 20 + side * 7) actions.RequestAction(1, 0);
        if (i % 150 == 75 + side * 30) actions.RequestAction(16, 0);
      }
      h.Step();
      r.sums.push_back(h.Checksum());
    }
    for (int32_t side = 0; side < 2; ++side) {
      auto& fighter = static_cast<CpuSideFighter&>(h.Fighter(side));
      r.accepted[side] = fighter.accepted;
      r.decisions[side] = fighter.decisions;
    }
    return r;
  };
  const Run first = run(true);
  const Run again = run(true);
  const Run inlined = run(false);
  for (const Run* other : {&again, &inlined}) {
    ASSERT_EQ(first.sums.size(), other->sums.size());
    for (size_t i = 0; i < first.sums.size(); ++i) ASSERT_EQ(first.sums[i], other->sums[i]) << "frame " << i;
    for (int32_t side = 0; side < 2; ++side) {
      EXPECT_EQ(first.accepted[side], other->accepted[side]) << side;
      EXPECT_EQ(first.decisions[side], other->decisions[side]) << side;
    }
  }
  // The computers fought: they decided on many frames and their requests
  // were accepted again and again.
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_GT(first.decisions[side].size(), static_cast<size_t>(kFrames / 4)) << side;
    int32_t requests = 0;
    for (int32_t d : first.decisions[side]) requests += d;
    EXPECT_GE(requests, 5) << side;
  }
}

}  // namespace
