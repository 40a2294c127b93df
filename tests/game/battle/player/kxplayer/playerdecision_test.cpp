// The fighter's action decision from its input history: the priority list,
// the easy beat, the practice recorder modes and a duel driven by pad
// scripts replaying bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "duelsetup.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "padscript.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

using namespace testsupport;

// Pad bits of the default key assignment.
constexpr uint32_t kUp = 16, kRight = 32, kDown = 64;
constexpr uint32_t kLight = 0x8000, kMedium = 0x1000, kHeavy = 0x2000;

// A fighter whose ground state, vetoes and status conditions the test sets.
class DecidingFighter : public kxPlayer {
 public:
  int32_t IsOnGround() const override { return ground; }
  bool CanThrow() const override { return allowThrow; }
  bool CanGaugeCancel() const override { return allowGaugeCancel; }
  int32_t GetHealthConditionCount(int32_t id) const override { return id == condition ? 1 : 0; }
  // Every animation the actions' start tests ask about (none plays).
  bool HasAnm(int32_t anmId) const override { return (void)anmId, true; }
  void SetBuffers(float attack, float special) {
    m_tuning.bufferFrameAtk = attack;
    m_tuning.bufferFrameSpm = special;
  }
  int32_t ground = 1;
  bool allowThrow = true;
  bool allowGaugeCancel = true;
  int32_t condition = 0;
};

class Decision : public ::testing::Test {
 protected:
  void SetUp() override {
    if (zokxSystem::Get() == nullptr) zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(30);
    CharacterSpec a;
    a.id = 1;
    a.code = "1aaa";
    ASSERT_TRUE(chars_.Add(a).Install());
    // A normal move on 6 + light, for the throw rule.
    const SpmDataBuilder moves =
        SpmDataBuilder("1aaa").Move({"nmm", "1", "normal"}).Command({"nmm", "1"}, {{6, 0}}, "512", "2", 4);
    ASSERT_TRUE(sys_.Write(moves.Path(), moves.Build()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(moves.Path().c_str(), false), nullptr);
    fighter_.SetupPlayer(1, 0, 0, 0, nullptr, false);
    fighter_.LoadSpecialMoves();
    fighter_.SetBuffers(6, 6);
    fighter_.EnableInput();
  }
  void TearDown() override { zokxSystem::Destroy(); }
  // Feeds the script's frames through the command input, then decides once.
  int32_t Play(const std::vector<PadRow>& rows) {
    const std::vector<kxPadFrame> frames = MakePadFrames(rows);
    script_.SetFrames(0, frames);
    fighter_.GetInput().ClearHistory();
    for (size_t f = 0; f < frames.size(); ++f) {
      script_.SetFrame(static_cast<int32_t>(f));
      fighter_.GetInput().BeginFrame();
      fighter_.GetInput().Update();
    }
    return fighter_.DecideAction();
  }
  // Back to the neutral stance with nothing pending, every cancel open (the
  // test fighter has no animation whose events would open them).
  void Stand() {
    kxPlayerActionManager& m = fighter_.GetActionManager();
    m.RequestAction(1, 0);
    m.ApplyRequest();
    OpenCancels();
  }
  void OpenCancels() {
    kxCancelMaskEvent event;
    event.bits = 0xFFFFFFFFu;
    event.op = kxCancelMaskEvent::kSet;
    fighter_.GetActionManager().AddInputCommand(&event);
  }
  int32_t Pending() const { return fighter_.GetActionManager().GetPending().id; }

  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  PadScript script_;
  DecidingFighter fighter_;
};

TEST_F(Decision, ThePriorityListPicksOneRequest) {
  struct Case {
    const char* what;
    int32_t ground;
    bool vetoes;  // the fighter refuses throws and gauge cancels
    int32_t condition;
    std::vector<PadRow> pad;
    int32_t id;  // pending request; 0 when nothing was requested
  };
  const Case cases[] = {
      {"heavy before medium before light",
       1,
       false,
       0,
       {{0, kLight, {}}, {2, kLight | kMedium, {}}, {4, kLight | kMedium | kHeavy, {}}},
       51},
      {"three attacks at once: the heavy one only", 1, true, 0, {{0, kLight | kMedium | kHeavy, {}}}, 51},
      // The gauge cancel asked first cannot start from neutral: the throw
      // of the same buttons comes next.
      {"three attacks at once in neutral: no gauge cancel, the throw",
       1,
       false,
       0,
       {{0, kLight | kMedium | kHeavy, {}}},
       127},
      {"a light attack with the stick down", 1, false, 0, {{0, kDown | kLight, {}}}, 49},
      {"a normal move with the throw input throws on the ground",
       1,
       false,
       0,
       {{0, kRight, {}}, {1, kRight | kLight | kMedium, {}}},
       127},
      {"the same in the air stays the normal move",
       0,
       false,
       0,
       {{0, kRight, {}}, {1, kRight | kLight | kMedium, {}}},
       52},
      {"double tap forward steps", 1, false, 0, {{0, kRight, {}}, {1, 0, {}}, {2, kRight, {}}}, 5},
      {"under snails the tap runs instead", 1, false, 52, {{0, kRight, {}}, {1, 0, {}}, {2, kRight, {}}}, 3},
      {"under heavy the tap runs instead", 1, false, 5, {{0, kRight, {}}, {1, 0, {}}, {2, kRight, {}}}, 3},
      {"up prepares a jump", 1, false, 0, {{0, kUp, {}}}, 10},
      {"no take-off under snails", 1, false, 52, {{0, kUp, {}}}, 0},
      {"nothing held asks for nothing", 1, false, 0, {{0, 0, {}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stand();
    fighter_.ground = c.ground;
    fighter_.allowThrow = fighter_.allowGaugeCancel = !c.vetoes;
    fighter_.condition = c.condition;
    EXPECT_EQ(Play(c.pad), c.id != 0 ? 1 : 0);
    EXPECT_EQ(c.id != 0 ? Pending() : 0, c.id);
  }
}

TEST_F(Decision, TheAcceptedInputIsConsumedAndTheAxisMoveTakesItsOwnFrame) {
  // A light attack is accepted; its entry is consumed, so the next decision
  // finds nothing new.
  Stand();
  EXPECT_EQ(Play({{0, kLight, {}}}), 1);
  EXPECT_NE(fighter_.GetInput().GetEntry(0).used, 0);
  fighter_.GetActionManager().ApplyRequest();
  Stand();
  EXPECT_EQ(fighter_.DecideAction(), 0);

  // The axis move is tried after an accepted attack; the attack's pending
  // request outranks it here, so only the attack's entry is consumed and
  // the axis press stays for later.
  const uint32_t axis = fighter_.GetInput().m_btnAxisMove;
  ASSERT_NE(axis, 0u);
  Stand();
  EXPECT_EQ(Play({{0, kLight, {}}, {1, 0, {}}, {3, axis, {}}}), 1);
  EXPECT_EQ(Pending(), 49);
  EXPECT_EQ(fighter_.GetInput().GetEntry(0).used, 0) << "the axis press";
  EXPECT_NE(fighter_.GetInput().GetEntry(2).used, 0) << "the light press";
  // On its own the axis move is accepted and consumes its entry. Without a
  // duel the side-step itself refuses to start: a plain action stands in.
  fighter_.GetActionManager().RegisterAction(
      7, ZOKX_NEW kxPlAct_Nut(&fighter_, &fighter_.GetActionManager(), "AxisMove", 3));
  Stand();
  EXPECT_EQ(Play({{0, axis, {}}}), 1);
  EXPECT_EQ(Pending(), 7);
  EXPECT_NE(fighter_.GetInput().GetEntry(0).used, 0);
}

TEST_F(Decision, TheEasyBeatWalksTenStepsAndRemembersAnEarlyPress) {
  for (int32_t i = 0; i < 10; ++i) fighter_.SetEasyBeatStep(i, i % 2 == 0 ? 50 : 51, 0, 1);
  fighter_.SetEasyBeatStep(10, 49, 0, 1);  // outside the chain: ignored
  kxPlayerActionManager& m = fighter_.GetActionManager();
  auto open = [&] { OpenCancels(); };
  Stand();
  fighter_.StartEasyBeat();

  // A press while the action allows no cancel is remembered, and the next
  // decision that allows it uses the press without a new input.
  m.ResetCancelWindows();
  EXPECT_EQ(fighter_.StepEasyBeat(), 0);
  EXPECT_EQ(fighter_.IsEasyBeatPressed(), 1);
  open();
  EXPECT_EQ(Play({{0, 0, {}}}), 1);
  EXPECT_EQ(Pending(), 50);
  EXPECT_EQ(fighter_.GetEasyBeatIndex(), 1);
  EXPECT_EQ(fighter_.IsEasyBeatPressed(), 0);
  EXPECT_TRUE(fighter_.IsEasyBeatActive()) << "an easy-beat step keeps the chain going";

  int32_t steps = 1;
  for (int32_t press = 0; press < 12; ++press) {
    fighter_.ClearEasyBeatBlockBits(3);
    Stand();
    open();
    if (fighter_.StepEasyBeat() != 0) ++steps;
  }
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(fighter_.GetEasyBeatIndex(), 10);
  int32_t id = -1, kind = -1, argument = -1;
  fighter_.GetEasyBeatStep(&id, &kind, &argument);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(argument, 0);

  // Any other accepted decision ends the chain.
  fighter_.ResetEasyBeat();
  fighter_.StartEasyBeat();
  Stand();
  fighter_.SetEasyBeatBlockBits(1);  // the chain is blocked: the light attack goes the normal way
  EXPECT_EQ(Play({{0, kLight, {}}}), 1);
  EXPECT_EQ(Pending(), 49);
  EXPECT_FALSE(fighter_.IsEasyBeatActive());
  fighter_.ClearEasyBeatBlockBits(3);
}

TEST_F(Decision, ConditionFlagsDescribeGroundEasyBeatAndExtraBits) {
  struct Case {
    const char* what;
    int32_t ground;
    bool easyBeat;
    uint32_t expected;
  };
  const Case cases[] = {
      {"on the ground", 1, false, 16},
      {"in the air", 0, false, 32},
      {"easy beat on the ground", 1, true, 16 | 0x40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fighter_.ground = c.ground;
    fighter_.ResetEasyBeat();
    if (c.easyBeat) fighter_.StartEasyBeat();
    uint32_t flags = 0x1;  // the caller's bits stay
    static_cast<const kxCharacterBase&>(fighter_).GetConditionFlags(&flags);
    EXPECT_EQ(flags, c.expected | 0x1u);
  }
}

// A practice duel of one generated fighter against itself, side 1 the
// dummy: both sides read their pads (side 0's from the script, walking
// right), and each frame updates both inputs.
struct PracticeDuel {
  PracticeDuel() {
    CharacterSpec a;
    a.id = 1;
    a.code = "1aaa";
    installed = chars.Add(a).Install();
    setup.Start(3, {1, 0, 0, false}, {1, 0, 1, false});
    param().SetMode(3);
    dummy = setup.Duel().GetPlayer(1);
    player = setup.Duel().GetPlayer(0);
    if (dummy != nullptr) dummy->EnableInput();
    if (player != nullptr) player->EnableInput();
    script.SetFrames(0, MakePadFrames({{0, kRight, {}}}, 400));
  }
  kxDuelParam& param() { return setup.Duel().GetDuelParam(); }
  void Frame() {
    script.SetFrame(f++);
    player->UpdateInput();
    dummy->UpdateInput();
  }
  TgbinLoadSystem sys;
  CharacterDataBuilder chars{sys};
  bool installed = false;
  ScopedSaveRecord save;
  PadScript script;
  DuelSetup setup;
  kxPlayer* dummy = nullptr;
  kxPlayer* player = nullptr;
  int32_t f = 0;
};

// The practice dummy records the player's pad while the recorder option
// says so, after the two-second countdown, and plays it back.
TEST(PracticeRecorder, TheDummyRecordsAfterTheCountdownAndPlaysBack) {
  if (zokxSystem::Get() == nullptr) zokxSystem::Create();
  zokxSystem::Get()->SetFrameRate(30);
  {
    PracticeDuel d;
    ASSERT_TRUE(d.installed);
    ASSERT_NE(d.dummy, nullptr);
    ASSERT_NE(d.player, nullptr);
    kxDuelParam& param = d.param();
    kxPlayer* dummy = d.dummy;
    kxPlayer* player = d.player;
    param.SetPracticeRecordOption(1);
    d.Frame();
    EXPECT_EQ(param.GetPracticeRecordStatus(), 2);
    EXPECT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kRecordCountdown);
    EXPECT_EQ(player->GetInput().m_recState, kxPlayerInput::kNeutral) << "the player's fighter stands still";
    // The countdown runs out instead of starting over every frame.
    for (int32_t f = 1; f <= 70; ++f) d.Frame();
    EXPECT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kRecording);
    EXPECT_EQ(dummy->GetInput().GetEntry(0).direction, kInputRight) << "the dummy reads the player's pad";

    // Playback of the recorded slot, looping.
    param.SetPracticeRecordOption(3);
    d.Frame();
    EXPECT_EQ(param.GetPracticeRecordStatus(), 4);
    for (int32_t f = 72; f <= 140; ++f) d.Frame();
    EXPECT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kPlaying);
    // Back to live input: the player's fighter takes its pad back.
    param.SetPracticeRecordOption(0);
    d.Frame();
    EXPECT_EQ(player->GetInput().m_recState, kxPlayerInput::kIdle);
  }
  zokxSystem::Destroy();
}

// The practice settings page's rows are saved settings the rules reload;
// only its record and playback requests start the recorder. A player who
// turns the dummy's switches on (the guard among them) and attacks keeps
// the fighter: the dummy records nothing and the pause stays the pause.
TEST(PracticeRecorder, OnlyTheSettingsPagesRequestStartsARecording) {
  if (zokxSystem::Get() == nullptr) zokxSystem::Create();
  zokxSystem::Get()->SetFrameRate(30);
  {
    PracticeDuel d;
    ASSERT_TRUE(d.installed);
    ASSERT_NE(d.dummy, nullptr);
    ASSERT_NE(d.player, nullptr);
    kxDuelParam& param = d.param();
    kxPlayer* dummy = d.dummy;
    kxPlayer* player = d.player;
    ScopedSaveRecord& save = d.save;
    auto frame = [&] { d.Frame(); };
    // Every row of the page's first sub-pages at 1 (the on/off switches on),
    // the recorder rows too: reloaded as the page's leaving reloads them.
    struct Row {
      const char* name;
      uint32_t* word;
    };
    kxSavePracticeBlock& block = save->options.practice;
    const Row rows[] = {
        {"dummy action", &block.words0[0]},  {"guard", &block.words0[1]},        {"recovery", &block.words0[2]},
        {"counter", &block.words0[3]},       {"throw escape", &block.words0[4]}, {"gauge refill", &block.words0[5]},
        {"input history", &block.words0[6]}, {"stun", &block.words0[7]},         {"record slot", &block.word84},
        {"playback slot", &block.word88},    {"playback loop", &block.word92},   {"recording display", &block.word96}};
    for (const Row& row : rows) {
      *row.word = 1;
      param.ReloadRule();
      for (int32_t n = 0; n < 10; ++n) frame();
      EXPECT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kIdle) << row.name << " on started the recorder";
      EXPECT_EQ(player->GetInput().m_recState, kxPlayerInput::kIdle)
          << row.name << ": the player's fighter stood still";
      const int32_t status = param.GetPracticeRecordStatus();
      EXPECT_TRUE(status == 0 || status == -1) << row.name << " on: status " << status << " (the pause opens the page)";
    }

    // The page's record request (left with "record"): the dummy records into
    // the slot of the page's record-slot row, and the rules' reload keeps it.
    param.SetPracticeRecordStatus(1);
    frame();
    EXPECT_EQ(param.GetPracticeRecordStatus(), 2);
    EXPECT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kRecordCountdown);
    EXPECT_EQ(dummy->GetInput().m_recSlot, 1) << "the record-slot row";
    param.ReloadRule();
    EXPECT_EQ(param.GetPracticeRecordStatus(), 2) << "the rules' reload leaves the recording running";
  }
  zokxSystem::Destroy();
}

// Whatever the dummy's recorder does (recording, playing back once or in a
// loop), the pause's "PauseOn" stops it: the frame after, the recorder is
// idle and the status word idle, so the next start opens the pause menu
// (not the practice page again) and the player can leave. A looping
// playback never ends by itself: before the pause stopped it, every start
// opened the practice page for good.
TEST(PracticeRecorder, ThePauseEndsTheRecordingOrPlaybackWhateverItsState) {
  if (zokxSystem::Get() == nullptr) zokxSystem::Create();
  zokxSystem::Get()->SetFrameRate(30);
  struct Case {
    const char* name;
    int32_t option;  // the page's request: 1 record, 3 play back
    uint32_t loop;   // the playback loop row
    int32_t runningStatus;
  };
  const Case cases[] = {
      {"recording", 1, 0, 2},
      {"playback once", 3, 0, 4},
      {"looping playback", 3, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::InstallKernelManagers(false);
    {
      PracticeDuel d;
      ASSERT_TRUE(d.installed);
      ASSERT_NE(d.dummy, nullptr);
      ASSERT_NE(d.player, nullptr);
      d.save->options.practice.word92 = c.loop;
      kxDuelParam& param = d.param();
      param.ReloadRule();
      kxPlayer* dummy = d.dummy;
      kxPlayer* player = d.player;
      auto frame = [&] { d.Frame(); };
      // A recording in the playback slot first (the record and playback
      // slots are both the first).
      if (c.option == 3) {
        param.SetPracticeRecordStatus(1);
        for (int32_t n = 0; n < 140; ++n) frame();
        ASSERT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kRecording);
      }
      param.SetPracticeRecordStatus(c.option);
      for (int32_t n = 0; n < 80; ++n) frame();
      ASSERT_EQ(param.GetPracticeRecordStatus(), c.runningStatus);
      ASSERT_NE(dummy->GetInput().m_recState, kxPlayerInput::kIdle);

      // Start: the pause sends "PauseOn" as it opens (queued, delivered by
      // the event manager's update of the frame); the battle goes on once
      // the pause closes unchanged.
      kxFramework::Get().eventManager->Send(kxEventNameHash("PauseOn"), 0);
      kxFramework::Get().eventManager->Update();
      EXPECT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kIdle);
      frame();
      EXPECT_EQ(param.GetPracticeRecordStatus(), 0) << "the next start would open the practice page again";
      EXPECT_EQ(dummy->GetInput().m_recState, kxPlayerInput::kIdle);
      frame();
      EXPECT_EQ(player->GetInput().m_recState, kxPlayerInput::kIdle) << "the player's fighter has its pad back";
    }
    testsupport::RemoveKernelManagers();
  }
  zokxSystem::Destroy();
}

// Two fighters deciding from pad scripts replay bit for bit from one seed.
TEST(DecisionReplay, PadScriptedDuelsReplayFromTheirSeed) {
  if (zokxSystem::Get() == nullptr) zokxSystem::Create();
  zokxSystem::Get()->SetFrameRate(30);
  TgbinLoadSystem sys;
  CharacterDataBuilder chars(sys);
  CharacterSpec a;
  a.id = 1;
  a.code = "1aaa";
  ASSERT_TRUE(chars.Add(a).Install());
  PadScript script;
  script.SetFrames(0, MakePadFrames({{0, kRight, {}},
                                     {3, 0, {}},
                                     {4, kRight, {}},
                                     {9, kDown | kLight, {}},
                                     {12, kHeavy, {}},
                                     {20, kUp, {}},
                                     {26, kLight | kMedium | kHeavy, {}}},
                                    20));
  script.SetFrames(1, MakePadFrames({{0, kDown, {}}, {5, kMedium, {}}, {15, kUp | kRight, {}}, {30, kLight, {}}}, 20));
  DuelSetup setup;
  std::vector<uint32_t> runs[2];
  int32_t decided[2] = {};
  for (int32_t run = 0; run < 2; ++run) {
    std::vector<uint32_t>& sums = runs[run];
    setup.Start(21, {1, 0, 0, false}, {1, 0, 1, false});
    kxDuelManager& duel = setup.Duel();
    for (int32_t side = 0; side < 2; ++side) duel.GetPlayer(side)->EnableInput();
    sums.push_back(setup.Checksum());
    for (int32_t f = 0; f < 50; ++f) {
      script.SetFrame(f);
      for (int32_t side = 0; side < 2; ++side) {
        kxPlayer* p = duel.GetPlayer(side);
        // Every fifth frame the current action opens its cancels, as an
        // animation's events would.
        if (f % 5 == 0) {
          kxCancelMaskEvent open;
          open.bits = 0xFFFFFFFFu;
          open.op = kxCancelMaskEvent::kSet;
          p->GetActionManager().AddInputCommand(&open);
        }
        p->UpdateInput();
        decided[run] += p->DecideAction();
        p->GetActionManager().Update();
      }
      duel.GetTimerManager().allFrames++;
      sums.push_back(setup.Checksum());
    }
  }
  EXPECT_GT(decided[0], 2);
  EXPECT_EQ(decided[0], decided[1]);
  EXPECT_EQ(runs[0], runs[1]);
  zokxSystem::Destroy();
}

}  // namespace
