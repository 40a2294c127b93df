// The CPU controller in a duel: its patterns by duel mode and CPU level, the
// practice dummy's settings, the guard strategies, the support-call rolls
// and the replay of a computer duel from its seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "cpudatabuilder.h"
#include "duelframe.h"
#include "duelsetup.h"
#include "supportcharaparambuilder.h"
#include "app/kxgamemain.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxrandom.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1;
constexpr int32_t kDmgBasic = 16;
constexpr int32_t kAtkL = 49;
constexpr int32_t kRushSpeedCompare = 130;

// A forced change of the fighter's action, applied at once.
void Become(kxPlayer* fighter, int32_t id) {
  fighter->GetActionManager().RequestAction(id, 0);
  fighter->GetActionManager().ApplyRequest();
}

class CpuDuel : public ::testing::Test {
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
    for (const CpuDataFile& file : BuildSyntheticCpuFiles("7str")) Load(file);
    // The test duel's extra patterns; "TEST" always guards.
    const CpuPatternData test{"TEST",
                              {{{"rid", "1"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Act1", "AtkL"}}},
                              {{"GuardRate", "100"}, {"JustGuardRate", "0"}, {"ThrowCounter", "0"}}};
    const CpuPatternData none{"NONE", {}, {}};
    for (const CpuPatternData& pattern : {test, none}) {
      const std::string xml = CpuPatternXml({pattern});
      Load({CpuPatternPath("7str", pattern.name), xml, CpuDataContainer(xml)});
    }
    previousSupportParam_ = kxGame::Get().owned.supportCharaParam;
    kxGame::Get().owned.supportCharaParam = &supportParam_;
  }
  void TearDown() override {
    setup_.Duel().ReleaseCpu();
    kxGame::Get().owned.supportCharaParam = previousSupportParam_;
  }

  void Load(const CpuDataFile& file) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    zokxTgbinDocManager::Get().RequestLoad(file.path.c_str());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }

  // A duel of the fighter 7 (side 0, computer) against a human fighter 7,
  // in `mode`, side 0 at CPU level `level`, its CPU set up.
  kxPlayer* Start(int32_t mode, int32_t level, int32_t support = 0, std::vector<int32_t> practice = {0, 0, 0}) {
    setup_.Start(5, {7, support, 0, true}, {7, 0, 1, false});
    kxDuelParam& param = setup_.Duel().GetDuelParam();
    param.SetMode(mode);
    param.GetPlayerParam(0)->SetCpuLevel(level);
    SetPractice(practice);
    setup_.Duel().SetupCpu();
    return setup_.Duel().GetPlayer(0);
  }
  // The practice settings: dummy action, guard setting, recovery setting.
  void SetPractice(const std::vector<int32_t>& practice) {
    kxDuelOptions& options = setup_.Duel().GetDuelParam().GetRule().options;
    options.values[0] = practice[0];
    options.values[3] = practice[1];
    options.values[7] = practice[2];
  }

  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  kxSupportCharaParam supportParam_;
  kxSupportCharaParam* previousSupportParam_ = nullptr;
  DuelSetup setup_;
};

TEST_F(CpuDuel, PatternsFollowTheDuelModeAndTheCpuLevel) {
  const std::vector<std::string> all = {"VERYEASY", "EASY",     "DEFAULT",  "HARD",     "VERYHARD",
                                        "SPECIAL1", "SPECIAL2", "SPECIAL3", "SPECIAL4", "SPECIAL5"};
  std::vector<std::string> allAndTest = all;
  allAndTest.insert(allAndTest.end(), {"TEST", "NONE"});
  struct Case {
    const char* name;
    int32_t mode;
    int32_t level;
    const char* current;
    std::vector<std::string> loaded;
  };
  const Case cases[] = {
      {"arcade at level 3", 1, 3, "HARD", {"HARD"}},
      {"a level byte of 12", 1, 12, "VERYEASY", {"VERYEASY"}},
      {"a negative level byte", 2, -1, "VERYEASY", {"VERYEASY"}},
      {"test duel", 10, 3, "DEFAULT", allAndTest},
      {"practice played by the CPU", 3, 4, "VERYHARD", all},
  };
  for (const Case& c : cases) {
    kxPlayer* fighter = Start(c.mode, c.level, 0, {3, 0, 0});
    ASSERT_NE(fighter, nullptr) << c.name;
    const kxCpuPlayer* cpu = fighter->GetCpuPlayer();
    ASSERT_NE(cpu, nullptr) << c.name;
    EXPECT_EQ(std::string(cpu->GetPatternName().c_str()), c.current) << c.name;
    std::vector<std::string> loaded;
    for (const std::string& name : allAndTest)
      if (cpu->HasPattern(name.c_str())) loaded.push_back(name);
    EXPECT_EQ(loaded, c.loaded) << c.name;
    EXPECT_NE(cpu->GetBaseParam(), nullptr) << c.name;
    EXPECT_EQ(fighter->IsCpuActive(), 1) << c.name;
    // The human side gets no controller.
    EXPECT_EQ(setup_.Duel().GetPlayer(1)->GetCpuPlayer(), nullptr) << c.name;
  }

  // A change to a pattern that was not loaded keeps the current one.
  kxPlayer* fighter = Start(1, 3);
  fighter->GetCpuPlayer()->ChangePattern("SPECIAL2", fighter);
  EXPECT_EQ(std::string(fighter->GetCpuPlayer()->GetPatternName().c_str()), "HARD");

  // Released with the duel's CPU.
  setup_.Duel().ReleaseCpu();
  EXPECT_EQ(fighter->GetCpuPlayer(), nullptr);
  EXPECT_EQ(fighter->GetCpu(), nullptr);
  EXPECT_EQ(fighter->DecideCpuAction(), 0);
}

// The practice dummy's settings, applied when the practice settings change.
TEST_F(CpuDuel, PracticeSettingsShapeTheDummy) {
  struct Case {
    const char* name;
    std::vector<int32_t> practice;  // dummy action, guard, recovery
    const char* strategy;
    bool crouch;
    bool jumpRow;
    int32_t recoverMode;
    int32_t choiceDisabled;
    int32_t active;
  };
  const Case cases[] = {
      {"standing dummy", {0, 0, 0}, "NONE", false, false, kxCpuPlayer::kRecoverNever, 1, 1},
      {"crouching dummy", {1, 1, 1}, "ALL", true, false, kxCpuPlayer::kRecoverAlways, 1, 1},
      {"jumping dummy", {2, 2, 0}, "SECOND", false, true, kxCpuPlayer::kRecoverNever, 0, 1},
      {"dummy played by the CPU", {3, 1, 1}, "DEFAULT", false, false, kxCpuPlayer::kRecoverRoll, 0, 1},
      {"controller off", {4, 7, 5}, "DEFAULT", false, false, kxCpuPlayer::kRecoverRoll, 0, 0},
  };
  kxPlayer* fighter = Start(3, 2, 0, {3, 0, 0});
  kxCpuPlayer* cpu = fighter->GetCpuPlayer();
  ASSERT_NE(cpu, nullptr);
  for (const Case& c : cases) {
    SetPractice(c.practice);
    fighter->ReapplyCpuSettings();
    EXPECT_EQ(std::string(cpu->GetStrategy()->name.c_str()), c.strategy) << c.name;
    EXPECT_EQ(cpu->IsCrouchSetting(), c.crouch) << c.name;
    EXPECT_EQ(cpu->GetForcedRow() != nullptr, c.jumpRow) << c.name;
    EXPECT_EQ(cpu->IsJumpMode(), c.jumpRow) << c.name;
    EXPECT_EQ(cpu->GetRecoverMode(), c.recoverMode) << c.name;
    EXPECT_EQ(cpu->IsChoiceDisabled(), c.choiceDisabled) << c.name;
    EXPECT_EQ(fighter->IsCpuActive(), c.active) << c.name;
    kxCpuSequencer* seq = fighter->GetCpu();
    EXPECT_EQ(seq != nullptr, c.active == 1) << c.name;
    if (seq == nullptr) continue;
    EXPECT_EQ(seq->IsCrouchSetting(), c.crouch ? 1 : 0) << c.name;
    EXPECT_EQ(seq->IsCrouchAttack(), 0) << c.name;  // idle: no data even when crouching
    EXPECT_EQ(seq->IsJumpMode(), c.jumpRow ? 1 : 0) << c.name;
    if (c.recoverMode != kxCpuPlayer::kRecoverRoll) {
      EXPECT_EQ(seq->ShouldRecoverDown(), c.recoverMode == kxCpuPlayer::kRecoverAlways ? 1 : 0) << c.name;
    }
  }

  // With the controller off the fighter's changes do not reach it.
  Become(fighter, kAtkL);
  EXPECT_EQ(fighter->GetCpuPlayer()->GetSequencer().GetLastOutcome(), 0);
}

// The guard strategies, driven as the controller drives them: one update per
// frame and the fighter's action changes as events.
TEST_F(CpuDuel, GuardStrategies) {
  struct Case {
    const char* name;
    const char* strategy;
    // 'u' one update (the guard flag it leaves is recorded), 'c' an action
    // change, 'r' a damage reaction and the recovery from it, 's' the wait
    // after a row starts (3 frames).
    const char* script;
    const char* guards;
    int32_t draws;  // random draws of the whole script
  };
  const Case cases[] = {
      {"NONE never guards", "NONE", "uuruu", "0000", 0},
      {"ALL always guards", "ALL", "uuruu", "1111", 0},
      {"DEFAULT rolls once per action", "DEFAULT", "uuucuu", "11111", 6},
      {"DEFAULT rolls nothing while waiting", "DEFAULT", "suuuuu", "00111", 3},
      // Guarding from the recovery on for 15 updates.
      {"SECOND guards after a recovery", "SECOND", "uruuuuuuuuuuuuuuuu", "01111111111111110", 0},
  };
  kxPlayer* fighter = Start(10, 2);
  kxCpuPlayer* cpu = fighter->GetCpuPlayer();
  ASSERT_NE(cpu, nullptr);
  cpu->ChangePattern("TEST", fighter);
  for (const Case& c : cases) {
    Become(fighter, kNut);
    cpu->SetGuardStrategy(c.strategy);
    cpu->SeedRandom(99);
    zokxMersenneTwister reference;
    reference.Seed(99);
    std::string guards;
    for (const char* op = c.script; *op != '\0'; ++op) {
      switch (*op) {
        case 'u':
          cpu->GetStiffnessWait().Tick();
          cpu->GetStrategy()->Update(&cpu->GetGuardDecision(), 1.0f);
          guards += cpu->GetGuardDecision().IsGuard() != 0 ? '1' : '0';
          break;
        case 'c': Become(fighter, fighter->GetActionManager().GetCurrentId() == kAtkL ? kNut : kAtkL); break;
        case 'r':
          Become(fighter, kDmgBasic);
          Become(fighter, kNut);
          break;
        case 's': cpu->GetStiffnessWait().value = 3; break;
      }
    }
    EXPECT_EQ(guards, c.guards) << c.name;
    for (int32_t i = 0; i < c.draws; ++i) reference.Next();
    EXPECT_EQ(cpu->Random(), reference.Next()) << c.name << ": draws other than " << c.draws;
    EXPECT_EQ(cpu->GetGuardDecision().IsJustGuard(), 0) << c.name;
    EXPECT_EQ(cpu->GetGuardDecision().GetThrowCounter(), 0) << c.name;
  }
  // What is left of SECOND's guard time.
  cpu->SetGuardStrategy("SECOND");
  Become(fighter, kDmgBasic);
  Become(fighter, kNut);
  cpu->GetStrategy()->Update(&cpu->GetGuardDecision(), 4.0f);
  float left = 0.0f;
  EXPECT_EQ(cpu->GetStrategy()->Query("LeftTime", &left), 1);
  EXPECT_EQ(left, 11.0f);
  EXPECT_EQ(cpu->GetStrategy()->Query("Other", &left), 0);
}

// The support character is called only in the distance band its range type
// allows; outside it nothing is drawn.
TEST_F(CpuDuel, SupportCallRollsFollowTheRangeType) {
  struct Case {
    const char* name;
    int32_t rangeType;
    bool near;
    bool rolls;
  };
  const Case cases[] = {
      {"range 1 far", 1, false, false}, {"range 1 near", 1, true, true}, {"range 2 far", 2, false, true},
      {"range 2 near", 2, true, false}, {"range 0 far", 0, false, true}, {"range 0 near", 0, true, true},
  };
  for (const Case& c : cases) {
    SupportCharaParamRecord record;
    record.name = "8sup";
    record.cpuRange = c.rangeType;
    record.chances[0] = {100, 100, 100};  // "DEFAULT"; the level's own name has no row
    const std::vector<uint8_t> payload = SupportCharaParamBuilder().Add(record).Build();
    supportParam_.ParsePayload(payload.data(), payload.size());
    kxPlayer* fighter = Start(1, 5, 8);  // "SPECIAL1"
    ASSERT_NE(setup_.Duel().GetSupport(0), nullptr) << c.name;
    setup_.Duel().GetJudge().SetActive();  // a round in play: calls are open
    kxCpuPlayer* cpu = fighter->GetCpuPlayer();
    EXPECT_EQ(cpu->GetSupportRate(0), 100.0f) << c.name;
    // 200 apart, or 100; NEAR is up to the pattern's NearInterval (the light blow's reach, some 130).
    setup_.Duel().GetPlayer(1)->SetPosition(zokxVector3(c.near ? 0.0f : 100.0f, 0.0f, 30.0f));
    cpu->SeedRandom(7);
    zokxMersenneTwister reference;
    reference.Seed(7);
    EXPECT_EQ(cpu->RollSupportOnNeutral(fighter), c.rolls) << c.name;
    EXPECT_EQ(cpu->RollSupportAfterAttack(fighter), c.rolls) << c.name;
    EXPECT_EQ(cpu->RollSupportOnGuard(fighter), c.rolls) << c.name;
    if (c.rolls) {
      for (int i = 0; i < 3; ++i) reference.Next();
    }
    EXPECT_EQ(cpu->Random(), reference.Next()) << c.name;
    setup_.Duel().ReleaseCpu();
  }
}

// A support call wanted on a return to neutral goes out at the next frame of
// a row whose action is an attack.
TEST_F(CpuDuel, AWantedSupportCallGoesOutWhileTheRowAttacks) {
  SupportCharaParamRecord record;
  record.name = "8sup";
  record.chances[0] = {100, 100, 100};
  const std::vector<uint8_t> payload = SupportCharaParamBuilder().Add(record).Build();
  supportParam_.ParsePayload(payload.data(), payload.size());
  kxPlayer* fighter = Start(1, 5, 8);
  setup_.Duel().GetJudge().SetActive();  // a round in play: calls are open
  kxCpuSequencer& seq = fighter->GetCpuPlayer()->GetSequencer();
  Become(fighter, kNut);
  EXPECT_EQ(seq.IsSupportPending(), 1);
  kxCpuActionRow* row = nullptr;
  ASSERT_EQ(fighter->GetCpuPlayer()->GetActionTable()->GetRowById(1, &row), 1);  // AtkL, then AtkM on a hit
  seq.SetRow(row);
  // The controller chooses no row of its own meanwhile.
  fighter->GetCpuPlayer()->GetStiffnessWait().value = 1000;
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0, 0};
  fighter->GetActionManager().AddInputCommand(&open);
  fighter->DecideCpuAction();
  fighter->GetActionManager().ApplyRequest();
  ASSERT_EQ(seq.GetCurrentActionId(), kAtkL);
  EXPECT_EQ(seq.IsSupportPending(), 1);
  fighter->DecideCpuAction();
  EXPECT_EQ(seq.IsSupportPending(), 0);

  // Without a support character nothing is wanted.
  kxPlayer* alone = Start(1, 5, 0);
  Become(alone, kNut);
  EXPECT_EQ(alone->GetCpuPlayer()->GetSequencer().IsSupportPending(), 0);
}

// Two runs of one computer duel from one seed agree frame by frame (state
// and draws), even when other code draws from the engine's generator
// differently in the second run.
// A run given QEL_SEED draws the same first numbers from every generator the
// game seeds from the clock: the engine's, each fighter's and the computer
// controller's (drawn from its fighter's); another seed draws others.
TEST_F(CpuDuel, QelSeedFixesTheFirstDrawsOfTheEngineTheFightersAndTheCpu) {
  struct Draws {
    int engine;
    uint64_t humanState;
    int cpu[3];
    bool operator==(const Draws& o) const {
      return engine == o.engine && humanState == o.humanState && cpu[0] == o.cpu[0] && cpu[1] == o.cpu[1] &&
             cpu[2] == o.cpu[2];
    }
  };
  setup_.SetSeedsCharacters(false);
  auto run = [&](const char* seed) {
    setenv("QEL_SEED", seed, 1);
    kxApplyRunSeed(ReadRunControls());
    Draws d{};
    d.engine = zokxRandomSeedTime();
    kxPlayer* fighter = Start(1, 3);
    d.humanState = setup_.Duel().GetPlayer(1)->GetRandomState();
    for (int& draw : d.cpu) draw = fighter->GetCpuPlayer()->Random();
    setup_.Duel().ReleaseCpu();
    return d;
  };
  const Draws first = run("1234");
  const Draws again = run("1234");
  const Draws other = run("99");
  unsetenv("QEL_SEED");
  kxApplyRunSeed(ReadRunControls());
  EXPECT_TRUE(first == again);
  zokxMersenneTwister engine;
  engine.Seed(1234);
  EXPECT_EQ(first.engine, engine.Next());
  EXPECT_EQ(first.humanState, 1234u);
  EXPECT_NE(first.engine, other.engine);
  EXPECT_NE(first.humanState, other.humanState);
  EXPECT_NE(first.cpu[0], other.cpu[0]);
}

TEST_F(CpuDuel, AComputerDuelReplaysFromItsSeed) {
  constexpr int32_t kFrames = 240;
  std::vector<uint32_t> runs[2];
  std::vector<int32_t> rolls[2];
  std::vector<int32_t> rushTables[2][2];
  for (int32_t run = 0; run < 2; ++run) {
    setup_.Start(17, {7, 0, 0, true}, {7, 0, 1, true});
    setup_.Duel().GetDuelParam().SetMode(1);
    // "SPECIAL1": a down is recovered from half of the time.
    for (int32_t side = 0; side < 2; ++side) setup_.Duel().GetDuelParam().GetPlayerParam(side)->SetCpuLevel(5);
    setup_.Duel().SetupCpu();
    kxPlayer* p[2] = {setup_.Duel().GetPlayer(0), setup_.Duel().GetPlayer(1)};
    ASSERT_NE(p[0]->GetCpuPlayer(), nullptr);
    ASSERT_NE(p[1]->GetCpuPlayer(), nullptr);
    for (int32_t f = 0; f < kFrames; ++f) {
      // Camera and effect code draw from the engine's generator as they like.
      for (int32_t i = 0; i < run * (f % 3); ++i) zokxRandom();
      for (int32_t side = 0; side < 2; ++side) {
        kxCpuPlayer* cpu = p[side]->GetCpuPlayer();
        kxCpuSequencer& seq = cpu->GetSequencer();
        // The script: a new round, rows of the pattern handed over while
        // idle, a rush contest, guard rolls after action changes and down
        // recoveries asked by the fighter's code.
        if (f == 100) seq.ResetRound();
        if (f % 40 == 30) Become(p[side], kRushSpeedCompare);
        if (f % 40 == 39) Become(p[side], kNut);
        if (seq.GetRow() == nullptr && f % 5 == side) {
          kxCpuActionRow* row = nullptr;
          if (cpu->GetActionTable()->GetRowById(static_cast<uint32_t>(1 + (f / 5) % 10), &row)) seq.SetRow(row);
        }
        rolls[run].push_back(seq.ShouldRecoverDown());
        cpu->GetStrategy()->Update(&cpu->GetGuardDecision(), 1.0f);
        p[side]->DecideCpuAction();
        p[side]->GetActionManager().ApplyRequest();
      }
      runs[run].push_back(setup_.Checksum());
    }
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t* table = p[side]->GetCpuPlayer()->GetSequencer().GetRushTable();
      rushTables[run][side].assign(table, table + kxCpuSequencer::kRushTableSize);
    }
    setup_.Duel().ReleaseCpu();
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "after frame " << i;
  EXPECT_EQ(rolls[0], rolls[1]);
  for (int32_t side = 0; side < 2; ++side) EXPECT_EQ(rushTables[0][side], rushTables[1][side]) << "side " << side;
  // The two sides draw apart.
  EXPECT_NE(rushTables[0][0], rushTables[0][1]);
  // The duel moved: the checksum changed over the run, and the rolls went
  // both ways.
  int32_t moved = 0;
  for (size_t i = 1; i < runs[0].size(); ++i) moved += runs[0][i] != runs[0][i - 1] ? 1 : 0;
  EXPECT_GE(moved, 20);
  int32_t recovered = 0;
  for (int32_t r : rolls[0]) recovered += r;
  EXPECT_GT(recovered, 0);
  EXPECT_LT(recovered, static_cast<int32_t>(rolls[0].size()));
}

}  // namespace

namespace {

// The controller listens to the event manager for "Provoke" while it lives:
// its own side's provoke blocks the next one, and once the duel took it back
// a provoke reaches nobody.
TEST(CpuEvents, ProvokeEventsReachTheControllerWhileItLives) {
  testsupport::DuelFrame frame;
  kxPlayer& fighter = frame.Fighter(0);
  fighter.SetupCpu();
  ASSERT_NE(fighter.GetCpu(), nullptr);
  kxPostEventTo("Provoke", -1, 1);  // the other side's: dropped
  fighter.DecideCpuAction();
  EXPECT_EQ(fighter.GetCpu()->IsProvokeReady(), 1);
  kxPostEventTo("Provoke", -1, 0);
  fighter.DecideCpuAction();
  EXPECT_EQ(fighter.GetCpu()->IsProvokeReady(), 0);
  fighter.ReleaseCpu();
  kxPostEventTo("Provoke", -1, 0);
  EXPECT_EQ(fighter.GetCpu(), nullptr);
}

}  // namespace
