// The cutscene's character track over fighters of the game's character
// manager: its moves, turns, motion queue, finishing times and binding, and
// the keys and row requests the script host hands it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "advscriptbuilder.h"
#include "characterfixture.h"
#include "cmn/kxgame.h"
#include "demo/chara/kxdemocharastate.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxdemoscripthost.h"
#include "demo/system/kxlodemodemostate.h"
#include "kxkernelmemory.h"
#include "kxscript.h"
#include "kxscriptmanager.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "testfighter.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbinloadsystem.h"

namespace {

// A fighter that records its control steps (with the position and facing
// it had then) and the motions it is asked to play; its animation ends when
// the test says so, and a new motion starts a new animation.
class DemoCharaFighter : public testsupport::TestFighter {
 public:
  void Ctrl() override {
    ctrlPositions.push_back(GetPositionRef());
    ctrlFacings.push_back(GetFacingTarget());
  }
  void PlayMotion(const char* file, const char* chunk, int32_t parameter, int32_t) override {
    played.push_back(std::string(file) + "/" + chunk + "/" + std::to_string(parameter));
    anmEnd = false;
  }
  bool IsAnmEnd() const override { return anmEnd; }
  void Draw() override { ++draws; }

  std::vector<zokxVector3> ctrlPositions;
  std::vector<zokxVector3> ctrlFacings;
  std::vector<std::string> played;
  bool anmEnd = false;
  int32_t draws = 0;
};

// The voice player 0 of the cutscene's motion state: playing until the
// test says otherwise.
class DemoCharaVoice : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t player) const override { return player == 0 && playing; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  bool playing = true;
};

void ExpectDemoCharaVec(const zokxVector3& v, float x, float y, float z, float tolerance = 1e-4f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

class DemoCharaTest : public ::testing::Test {
 protected:
  static constexpr const char* kScripts = "data/test/demo_chara_scripts.tgbin";

  void SetUp() override {
    ownsScripts_ = kxScriptManager::Get() == nullptr;
    if (ownsScripts_)
      kxScriptManager::Initialize(&kxDemoScriptHostRegister);
    else
      kxDemoScriptHostRegister(kxScriptManager::Get()->GetMainState());
    kxDemoRegisterTrackKind(&kxDemoCharaState::GetKind());
    savedInfo_ = kxGame::Get().owned.demoInfo;
    kxGame::Get().owned.demoInfo = &info_;
    ctrl_ = ZOKX_NEW kxDemoCtrl();
    demo_ = ZOKX_NEW kxLoDemoDemoState();
    ctrl_->demoState = demo_;
    track_ = ZOKX_NEW kxDemoCharaState();
  }
  void TearDown() override {
    zokxDestroy(track_);
    ctrl_->demoState = nullptr;
    zokxDestroy(demo_);
    zokxDestroy(ctrl_);
    kxGame::Get().owned.demoInfo = savedInfo_;
    files_.Clear();
    kxDemoUnregisterTrackKind(&kxDemoCharaState::GetKind());
    if (ownsScripts_) kxScriptManager::Terminate();
  }

  // A fighter of character id `charaId` in the game's character manager,
  // active (so that it turns), at `position`, facing `facing`.
  DemoCharaFighter* MakeFighter(int32_t charaId, zokxVector3 position = {0, 0, 0}, zokxVector3 facing = {0, -1, 0}) {
    auto* fighter = kxNew<DemoCharaFighter>();
    characters_.Manager().AddCharacter(fighter);
    fighter->SetCharaId(charaId);
    fighter->SetActive(1);
    fighter->kxGameActor::SetPosition(position);
    fighter->SetDirection(facing, true);
    return fighter;
  }
  // The track bound to `fighter`, in row `row` with the key's start frame.
  void Enter(kxDemoCharaState::Row row, int32_t startFrame, kxPlayer* fighter) {
    track_->character = fighter;
    track_->startFrame = startFrame;
    track_->keyDone = 0;
    track_->RequestState(row);
  }
  void Run(int32_t frame) {
    track_->currentFrame = frame;
    track_->RunStates();
  }
  void LoadScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
    ASSERT_TRUE(load_.Write(kScripts, testsupport::BuildPartScriptFile(scripts)));
    files_.Clear();
    files_.AddWithHeap(kScripts, 0);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kScripts), 2u);
  }
  // A demo state of its own started on the script chunk, made current.
  kxLoDemoDemoState* StartDemo(const char* chunk) {
    zokxDestroy(demo_);
    demo_ = ZOKX_NEW kxLoDemoDemoState();
    ctrl_->demoState = demo_;
    demo_->Start(kScripts, chunk, 0);
    return demo_;
  }

  testsupport::CharacterFixture characters_;
  testsupport::TgbinLoadSystem load_{1};
  zokxFileLoadList files_;
  bool ownsScripts_ = false;
  kxDemoInfo info_;
  kxDemoInfo* savedInfo_ = nullptr;
  kxDemoCtrl* ctrl_ = nullptr;
  kxLoDemoDemoState* demo_ = nullptr;
  kxDemoCharaState* track_ = nullptr;
};

TEST_F(DemoCharaTest, MovesEndAtTheirTargetsOnTime) {
  DemoCharaFighter* fighter = MakeFighter(1);
  // MOVE: 30 state frames from the position it had at its entry; the run
  // that counts 30 (the 31st) stands on the target and goes back to INIT.
  track_->moveTo = zokxVector3(30, 0, 6);
  track_->moveFrames = 30;
  track_->moveDelay = 5;  // MOVE starts at once all the same
  Enter(kxDemoCharaState::kMove, 0, fighter);
  for (int32_t run = 1; run <= 31; ++run) {
    Run(run);
    SCOPED_TRACE(run);
    ExpectDemoCharaVec(fighter->GetPositionRef(), static_cast<float>(run - 1), 0, (run - 1) * 0.2f);
    EXPECT_EQ(track_->GetRequestedState() == kxDemoCharaState::kInit && track_->IsChangeRequested(), run == 31);
  }
  Run(32);
  EXPECT_EQ(track_->GetState(), kxDemoCharaState::kInit);

  // MOVE2 entered before its start: it enters again until frame 10, takes
  // the position it has then, and ends at 10 + 20 on the key's vector.
  track_->vector = zokxVector3(20, 0, 0);
  track_->duration = 20;
  track_->curve = 0;
  Enter(kxDemoCharaState::kMove2, 10, fighter);
  for (int32_t frame = 5; frame <= 9; ++frame) {
    Run(frame);
    EXPECT_EQ(track_->GetFramesInState(), 1) << "entered again at " << frame;
  }
  fighter->kxGameActor::SetPosition(zokxVector3(4, 0, 0));
  for (int32_t frame = 10; frame <= 30; ++frame) {
    Run(frame);
    SCOPED_TRACE(frame);
    EXPECT_NEAR(fighter->GetPositionRef().x, 4.0f + 16.0f * (frame - 10) / 20.0f, 1e-4f);
    EXPECT_EQ(track_->keyDone, frame == 30 ? 1 : 0);
  }
}

TEST_F(DemoCharaTest, CommandRowsFinishTheirKeysByTheirOwnTimes) {
  struct Case {
    const char* name;
    kxDemoCharaState::Row row;
    int32_t duration;
    int32_t moveFrames;
    int32_t doneAt;  // -1: never
  } cases[] = {
      {"MOVE_FACE_DIRC 100 + 10 strictly after 110", kxDemoCharaState::kMoveFaceDirc, 10, 0, 111},
      {"MOVE_EYE_DIRC likewise", kxDemoCharaState::kMoveEyeDirc, 10, 0, 111},
      {"MOVE_EYE_SCALE counts moveFrames, at 110", kxDemoCharaState::kMoveEyeScale, 99, 10, 110},
      {"SET_FACE_DIRC at its start", kxDemoCharaState::kSetFaceDirc, 0, 0, 100},
      {"SET_EYE_TEX at its start", kxDemoCharaState::kSetEyeTex, 0, 0, 100},
      {"SET_DRAW never", kxDemoCharaState::kSetDraw, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With and without a fighter: none of them touches it.
    for (DemoCharaFighter* fighter : {static_cast<DemoCharaFighter*>(nullptr), MakeFighter(2)}) {
      zokxDestroy(track_);
      track_ = ZOKX_NEW kxDemoCharaState();
      track_->duration = c.duration;
      track_->moveFrames = c.moveFrames;
      Enter(c.row, 100, fighter);
      int32_t doneAt = -1;
      for (int32_t frame = 95; frame <= 130 && doneAt < 0; ++frame) {
        Run(frame);
        if (track_->keyDone != 0) doneAt = frame;
      }
      EXPECT_EQ(doneAt, c.doneAt);
      if (fighter != nullptr) {
        EXPECT_TRUE(fighter->ctrlPositions.empty());
      }
    }
  }
}

TEST_F(DemoCharaTest, MoveDircTurnsAboutZAlongTheCurveOrNotAtAll) {
  struct Case {
    const char* name;
    zokxVector3 from, to;
    zokxVector3 halfway;  // at state frame 5 of 10
  } cases[] = {
      {"a quarter turn from down to +x", {0, -1, 0}, {1, 0, 0}, {0.70710677f, -0.70710677f, 0}},
      {"a quarter turn from +x to +y", {1, 0, 0}, {0, 1, 0}, {0.70710677f, 0.70710677f, 0}},
      {"a quarter turn back from +x to down", {1, 0, 0}, {0, -1, 0}, {0.70710677f, -0.70710677f, 0}},
      {"equal directions never turn", {0.6f, 0.8f, 0}, {0.605f, 0.795f, 0}, {0.6f, 0.8f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoCharaFighter* fighter = MakeFighter(3, {0, 0, 0}, c.from);
    zokxDestroy(track_);
    track_ = ZOKX_NEW kxDemoCharaState();
    track_->dirTo = c.to;
    track_->moveFrames = 10;
    Enter(kxDemoCharaState::kMoveDirc, 0, fighter);
    const bool turns = c.halfway.x != c.from.x || c.halfway.y != c.from.y;
    for (int32_t run = 1; run <= 11; ++run) {
      Run(run);
      if (run == 6) {
        ExpectDemoCharaVec(fighter->GetFacingTarget(), c.halfway.x, c.halfway.y, c.halfway.z);
      }
      EXPECT_EQ(track_->GetRequestedState() == kxDemoCharaState::kInit && track_->IsChangeRequested(), run == 11)
          << run;
    }
    const zokxVector3 end = turns ? c.to : c.from;
    ExpectDemoCharaVec(fighter->GetFacingTarget(), end.x, end.y, end.z);
    Run(12);
    EXPECT_EQ(track_->GetState(), kxDemoCharaState::kInit);
  }
}

TEST_F(DemoCharaTest, QueuedMotionsChainOnTheRunsAfterEachEndAndAFullQueuePlaysAllEight) {
  for (int32_t count : {3, 8}) {
    SCOPED_TRACE(count);
    DemoCharaFighter* fighter = MakeFighter(4);
    zokxDestroy(track_);
    track_ = ZOKX_NEW kxDemoCharaState();
    track_->motionCount = count;
    std::vector<std::string> expected;
    for (int32_t i = 0; i < count; ++i) {
      track_->motions[i].file.assign("data/spc/m.tgbin");
      track_->motions[i].chunk.assign(("m" + std::to_string(i)).c_str());
      track_->motions[i].parameter = i;
      expected.push_back("data/spc/m.tgbin/m" + std::to_string(i) + "/" + std::to_string(i));
    }
    // The second motion resets the talk state.
    track_->talks[1].path.assign("data/talk");
    track_->talks[1].name.assign("line");
    fighter->talkState.counters[0] = 5;
    fighter->talkState.names[1].assign("old");
    Enter(kxDemoCharaState::kMotion, 0, fighter);
    std::vector<int32_t> playedAt;
    for (int32_t run = 1; run <= 4 * count + 4; ++run) {
      const size_t before = fighter->played.size();
      Run(run);
      if (fighter->played.size() != before) playedAt.push_back(run);
      if (fighter->played.size() == 1) {
        EXPECT_EQ(fighter->talkState.counters[0], 5) << "not yet";
      }
      // Each animation ends two runs after its motion started.
      if (!playedAt.empty() && run == playedAt.back() + 2) fighter->anmEnd = true;
    }
    EXPECT_EQ(fighter->played, expected);
    // The end is seen in the run it is set after; the next motion starts on
    // the run after that.
    for (size_t i = 1; i < playedAt.size(); ++i) EXPECT_EQ(playedAt[i], playedAt[i - 1] + 4) << i;
    EXPECT_EQ(track_->GetState(), kxDemoCharaState::kMotion) << "stays after the last";
    EXPECT_EQ(track_->keyDone, 0);
    EXPECT_EQ(fighter->talkState.counters[0], 0);
    EXPECT_TRUE(fighter->talkState.names[1].empty());
  }
  // A count past the eight slots plays nothing.
  DemoCharaFighter* fighter = MakeFighter(5);
  track_->motionCount = 9;
  track_->motionIndex = 0;
  track_->character = fighter;
  EXPECT_EQ(track_->PlayNextMotion(), 0);
  EXPECT_TRUE(fighter->played.empty());
}

TEST_F(DemoCharaTest, SetPosAndSetDircHandTheFighterItsNewPlaceBeforeItsControlStep) {
  DemoCharaFighter* fighter = MakeFighter(6, {1, 1, 1}, {1, 0, 0});
  track_->vector = zokxVector3(10, 20, 0);
  Enter(kxDemoCharaState::kSetPos, 3, fighter);
  Run(2);
  EXPECT_TRUE(fighter->ctrlPositions.empty());
  Run(3);
  ASSERT_EQ(fighter->ctrlPositions.size(), 1u);
  ExpectDemoCharaVec(fighter->ctrlPositions[0], 10, 20, 0);
  EXPECT_EQ(track_->keyDone, 1);
  track_->direction = zokxVector3(0, 2, 0);
  Enter(kxDemoCharaState::kSetDirc, 3, fighter);
  Run(3);
  ASSERT_EQ(fighter->ctrlFacings.size(), 2u);
  ExpectDemoCharaVec(fighter->ctrlFacings[1], 0, 1, 0);
  ExpectDemoCharaVec(fighter->GetFacingShown(), 0, 1, 0);
  // SET_MOTION_SPEED copies the speed; SET_DELETE only records the request
  // (and the fighter is no longer drawn by the track).
  track_->charaSpeed = 0.5f;
  Enter(kxDemoCharaState::kSetMotionSpeed, 3, fighter);
  Run(3);
  EXPECT_EQ(fighter->motionSpeed, 0.5f);
  Enter(kxDemoCharaState::kSetDelete, 4, fighter);
  Run(3);
  EXPECT_EQ(track_->deleteRequested, 0);
  Run(4);
  EXPECT_EQ(track_->deleteRequested, 1);
  EXPECT_EQ(track_->character, fighter) << "the fighter stays with its owner";
}

TEST_F(DemoCharaTest, TheTrackDrawsItsFighterUntilItsDeletionIsAskedFor) {
  DemoCharaFighter* fighter = MakeFighter(8);
  track_->RunDraw();
  EXPECT_EQ(fighter->draws, 0) << "no row before the first run";
  // Every row draws (SET_DRAW too); the demo state's "DEMO_CHARA" draws
  // its character tracks so.
  demo_->AddListTrack(kDemoListChara, track_);
  kxDemoCharaState* listed = track_;
  track_ = ZOKX_NEW kxDemoCharaState();
  for (kxDemoCharaState::Row row : {kxDemoCharaState::kInit, kxDemoCharaState::kSetDraw, kxDemoCharaState::kMotion}) {
    Enter(row, 0, nullptr);
    listed->character = fighter;
    listed->RequestState(row);
    listed->currentFrame = 0;
    listed->RunStates();
    const int32_t before = fighter->draws;
    for (kxDemoTrackBase* track : demo_->GetList(kDemoListChara)) track->RunDraw();
    EXPECT_EQ(fighter->draws, before + 1) << listed->GetStateName();
  }
  listed->deleteRequested = 1;
  const int32_t before = fighter->draws;
  listed->RunDraw();
  EXPECT_EQ(fighter->draws, before) << "asked to be deleted: not drawn";
}

TEST_F(DemoCharaTest, TheMotionStateStopsTheTalkingWhenTheSpokenLineEnds) {
  DemoCharaVoice voice;
  kxSndSys* previous = kxSndSys::GetInstance();
  kxSndSys::SetInstance(&voice);
  DemoCharaFighter* fighter = MakeFighter(1);
  kxDemoCharaMotionState state;
  state.character = fighter;
  fighter->talking = 1;
  state.RunStates();  // INIT
  state.RequestState(kxDemoCharaMotionState::kMotion);
  state.RunStates();
  EXPECT_EQ(state.voicePlaying, 1);
  state.RunStates();
  EXPECT_EQ(fighter->talking, 1) << "the line still plays";
  voice.playing = false;
  state.RunStates();
  EXPECT_EQ(fighter->talking, 0);
  state.RunStates();
  EXPECT_EQ(state.GetState(), kxDemoCharaMotionState::kInit);
  // Entered while nothing plays it waits for nothing.
  fighter->talking = 1;
  state.RequestState(kxDemoCharaMotionState::kMotion);
  state.RunStates();
  state.RunStates();
  EXPECT_EQ(state.voicePlaying, 0);
  EXPECT_EQ(fighter->talking, 1);
  EXPECT_EQ(state.GetState(), kxDemoCharaMotionState::kMotion);
  kxSndSys::SetInstance(previous);
}

TEST_F(DemoCharaTest, CreateBindsTheFighterOfItsCharacterIndexOrNoneAndLaterRowsRunByTime) {
  DemoCharaFighter* other = MakeFighter(7);
  DemoCharaFighter* wanted = MakeFighter(1);
  struct Case {
    const char* name;
    int32_t charaIndex;
    DemoCharaFighter* bound;
  } cases[] = {{"the fighter of index 1", 1, wanted},
               {"index 7", 7, other},
               {"index 200, outside the character table", 200, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxDestroy(track_);
    track_ = ZOKX_NEW kxDemoCharaState();
    track_->charaIndex = c.charaIndex;
    Enter(kxDemoCharaState::kCreate, 2, nullptr);
    Run(1);
    EXPECT_EQ(track_->keyDone, 0);
    EXPECT_EQ(track_->motionState, nullptr);
    Run(2);
    EXPECT_EQ(track_->keyDone, 1);
    EXPECT_EQ(track_->character, c.bound);
    ASSERT_NE(track_->motionState, nullptr);
    EXPECT_EQ(track_->motionState->character, c.bound);
    // The rows after it finish by time with or without a fighter.
    track_->vector = zokxVector3(3, 3, 3);
    Enter(kxDemoCharaState::kSetPos, 4, c.bound);
    Run(4);
    EXPECT_EQ(track_->keyDone, 1);
    track_->moveFrames = 5;
    Enter(kxDemoCharaState::kMoveEyeScale, 5, c.bound);
    for (int32_t frame = 5; frame < 10; ++frame) Run(frame);
    EXPECT_EQ(track_->keyDone, 0);
    Run(10);
    EXPECT_EQ(track_->keyDone, 1);
    // A CREATE with its fighter already set never finishes.
    if (c.bound == nullptr) continue;
    Enter(kxDemoCharaState::kCreate, 0, c.bound);
    Run(20);
    Run(21);
    EXPECT_EQ(track_->keyDone, 0);
  }
  // A cast aims at the fighter's "t0"; a fighter without it at the origin.
  zokxVector3 point(9, 9, 9);
  kxDemoCharaState unbound;
  EXPECT_FALSE(unbound.GetCastPoint(&point));
  track_->character = wanted;
  EXPECT_TRUE(track_->GetCastPoint(&point));
  ExpectDemoCharaVec(point, 0, 0, 0);
}

// Outside a battle CREATE makes the fighter of its index itself, through
// the character factory, set up on no side; the track's rows drive it and
// the track's end deletes it, while a battle's fighter outlives the track.
// Index 17 is a fighter without a Stand (a Stand fighter registers its
// Stand beside itself).
TEST_F(DemoCharaTest, CreateMakesItsOwnFighterWhenNoBattleHoldsOneAndTheTrackDeletesIt) {
  DemoCharaFighter* battle = MakeFighter(4);
  struct Case {
    const char* name;
    int32_t charaIndex;
    bool own;
  } const cases[] = {{"no fighter of index 17: its own", 17, true}, {"the battle's fighter of index 4", 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = characters_.Manager().GetObjects().size();
    zokxDestroy(track_);
    track_ = ZOKX_NEW kxDemoCharaState();
    track_->charaIndex = c.charaIndex;
    Enter(kxDemoCharaState::kCreate, 0, nullptr);
    Run(0);
    EXPECT_EQ(track_->keyDone, 1);
    kxPlayer* fighter = track_->character;
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->GetCharaId(), c.charaIndex);
    EXPECT_EQ(fighter == battle, !c.own);
    EXPECT_EQ(track_->ownFighter != nullptr, c.own);
    EXPECT_EQ(characters_.Manager().GetObjects().size(), before + (c.own ? 1u : 0u)) << "registered as the game's";
    // A second CREATE key of the same track makes no second one.
    Enter(kxDemoCharaState::kCreate, 1, fighter);
    Run(1);
    EXPECT_EQ(characters_.Manager().GetObjects().size(), before + (c.own ? 1u : 0u));
    track_->vector = zokxVector3(-100, 0, 0);
    Enter(kxDemoCharaState::kSetPos, 2, fighter);
    Run(2);
    ExpectDemoCharaVec(fighter->GetPositionRef(), -100, 0, 0);
    track_->vector = zokxVector3(100, 0, 0);
    track_->duration = 4;
    Enter(kxDemoCharaState::kMove2, 2, fighter);
    for (int32_t frame = 2; frame <= 4; ++frame) Run(frame);
    ExpectDemoCharaVec(fighter->GetPositionRef(), 0, 0, 0);
    zokxDestroy(track_);
    track_ = ZOKX_NEW kxDemoCharaState();
    EXPECT_EQ(characters_.Manager().GetObjects().size(), before) << "the track's own fighter goes with it";
  }
  EXPECT_EQ(characters_.Manager().Find(battle->GetId()), battle);
}

TEST_F(DemoCharaTest, TheHostHandsKeysAndRequestFieldsToTheTrackAndRefusesANinthMotion) {
  LoadScripts({{"demo_chara",
                "local c = 'kxDemoCharaState'\n"
                "kxDemoAddTrack(c, 'fighter')\n"
                "kxDemoAddKey(c, 'fighter', {frame = 0, row = 'CREATE', charaIndex = 1})\n"
                "kxDemoAddKey(c, 'fighter', {frame = 2, row = 'SET_POS', vector = {5, 6, 0}})\n"
                "kxDemoAddKey(c, 'fighter', {frame = 4, row = 'MOVE2', vector = {15, 6, 0}, duration = 10})\n"
                "kxDemoAddKey(c, 'fighter', {frame = 14, row = 'SET_DIRC', direction = {-1, 0, 0}})\n"
                "local m = {}\n"
                "for i = 1, 8 do m[i] = {'data/spc/m.tgbin', 'm' .. i, i} end\n"
                "kxDemoRequestRow(c, 'fighter', 'INIT', {motions = m, talks = {{'p', 'n'}}, "
                "commandTalk = {'cp', 'cn'}, moveTo = {1, 2, 3}, dirTo = {0, 1, 0}, moveCurve = 2, "
                "moveFrames = 12, moveDelay = 3, charaSpeed = 1.5})\n"
                "kxDemoSetClock{endFrame = 30}\n"},
               {"demo_chara_nine",
                "kxDemoAddTrack('kxDemoCharaState', 'f')\n"
                "local m = {}\n"
                "for i = 1, 9 do m[i] = {'a', 'b'} end\n"
                "kxDemoRequestRow('kxDemoCharaState', 'f', 'MOTION', {motions = m})\n"},
               {"demo_chara_badrecord",
                "kxDemoAddTrack('kxDemoCharaState', 'f')\n"
                "kxDemoRequestRow('kxDemoCharaState', 'f', 'MOTION', {motions = {{'a', 3}}})\n"}});
  DemoCharaFighter* fighter = MakeFighter(1, {0, 0, 0}, {1, 0, 0});
  kxLoDemoDemoState* demo = StartDemo("demo_chara");
  ASSERT_EQ(demo->GetScript()->GetState(), kxScript::kFinished) << demo->GetScript()->GetLastError().c_str();
  auto* track = static_cast<kxDemoCharaState*>(demo->FindCharaTrack("fighter"));
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->motionCount, 8);
  EXPECT_STREQ(track->motions[7].chunk.c_str(), "m8");
  EXPECT_EQ(track->motions[7].parameter, 8);
  EXPECT_STREQ(track->talks[0].name.c_str(), "n");
  EXPECT_TRUE(track->talks[1].path.empty());
  EXPECT_STREQ(track->commandTalk.path.c_str(), "cp");
  ExpectDemoCharaVec(track->moveTo, 1, 2, 3);
  ExpectDemoCharaVec(track->dirTo, 0, 1, 0);
  EXPECT_EQ(track->moveCurve, 2);
  EXPECT_EQ(track->moveFrames, 12);
  EXPECT_EQ(track->moveDelay, 3);
  EXPECT_EQ(track->charaSpeed, 1.5f);
  // The keys act in turn on the demo clock (one demo frame every second
  // game frame at 60 frames a second).
  std::vector<zokxVector3> positions;
  for (int32_t f = 0; f < 64; ++f) {
    demo->RunStates();
    if (f % 2 == 1) positions.push_back(fighter->GetPositionRef());
  }
  EXPECT_EQ(track->character, fighter);
  ASSERT_GE(positions.size(), 20u);
  ExpectDemoCharaVec(positions[3], 5, 6, 0);
  ExpectDemoCharaVec(positions[9], 11, 6, 0);
  ExpectDemoCharaVec(positions[19], 15, 6, 0);
  ExpectDemoCharaVec(fighter->GetFacingTarget(), -1, 0, 0);
  EXPECT_EQ(track->GetKeyIndex(), 4);

  for (const char* bad : {"demo_chara_nine", "demo_chara_badrecord"}) {
    SCOPED_TRACE(bad);
    demo = StartDemo(bad);
    EXPECT_EQ(demo->GetScript()->GetState(), kxScript::kFailed);
    auto* f = static_cast<kxDemoCharaState*>(demo->FindCharaTrack("f"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->motionCount, 0) << "nothing of the refused request is taken";
  }
}

}  // namespace
