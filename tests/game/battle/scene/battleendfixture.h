// The end of the battle chain headless at 60 frames per second: the chain
// fixture with two stand-in fighters on the duel's sides, the fade plate and
// the duel timers stepped by their frame tasks, a sound system that records
// the sounds and jingle cues played, a pad that the test presses, a save
// record that keeps the gold and the counters, and a stop of the speaking
// lines that counts.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "battle/scene/kxscenebattle.h"
#include "battle/ui/kxuibattleresult.h"
#include "battleoverlaybuilder.h"
#include "battlescenefixture.h"
#include "kxpadinput.h"
#include "kxtask.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "network/kxnetmanager.h"
#include "roundscript.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndstagesemanager.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace battletest {

// Sounds and the announcer's jingle cues, in order; music player 0 plays
// while `musicPlaying` is set.
class RecordingSound : public BattleSound {
 public:
  bool IsBgmPlaying(int32_t player) const override { return player == 0 && musicPlaying; }
  int32_t Play(int32_t id, int32_t) override {
    played.push_back(id);
    return 0;
  }
  int32_t PlayBgm(int32_t, int32_t cue, int32_t, float) override {
    cues.push_back(cue);
    return 1;
  }
  int32_t Count(int32_t id) const { return static_cast<int32_t>(std::count(played.begin(), played.end(), id)); }
  bool Played(int32_t id) const { return Count(id) > 0; }
  bool Cued(int32_t cue) const { return std::find(cues.begin(), cues.end(), cue) != cues.end(); }
  std::vector<int32_t> played, cues;
  bool musicPlaying = false;
};

// The pad frames of slots 0 and 1 (through the network manager) and the UI
// pad's pressed buttons.
class TestPads : public kxNetManager {
 public:
  bool IsOnlinePlay() const override { return true; }
  const kxPadFrame* GetOnlinePadFrame(int32_t slot) override { return slot < 2 ? &frame : nullptr; }
  kxPadFrame frame;
};
class TestUiPad : public kxPadInput {
 public:
  uint32_t GetTriggered() const override { return triggered; }
  uint32_t GetRepeat() const override { return repeat; }
  uint32_t triggered = 0;
  uint32_t repeat = 0;
};

// The game's frame tasks the chain needs: the fade plate (42) and, while no
// battle scene steps them itself, the duel timers (51). Stepping them beside
// the battle scene's own task, or during the loading screens (whose length
// depends on the background loads), would make a replay's duel clock
// depend on how long the loads took.
class ChainSteps : public kxTaskBase {
 public:
  ChainSteps(kxUiFade& fade, kxDuelManager& duel) : fade_(fade), duel_(duel) {
    AddTask("FadeMng Ctrl", 42, 0, this, &ChainSteps::Fade);
    AddTask("kxDuelTimerManager::Update", 51, kxSceneBattle::kTaskMask, this, &ChainSteps::Timers);
  }

 private:
  void Fade() { fade_.Update(); }
  void Timers() {
    const kxSceneManager& scenes = *kxFramework::Get().sceneManager;
    if (scenes.IsSceneInStack(8) || scenes.IsSceneInStack(13)) return;
    duel_.GetTimerManager().Update();
  }
  kxUiFade& fade_;
  kxDuelManager& duel_;
};

inline int g_stoppedLines = 0;
inline void CountStoppedLines() { ++g_stoppedLines; }

class BattleEndChainTest : public BattleChainTest {
 protected:
  static constexpr uint32_t kDecide = 1u << 5;
  static constexpr uint32_t kCancel = 1u << 6;

  void SetUp() override {
    zokxSystem* system = zokxSystem::Create();
    system->SetFrameRate(60);
    system->confirmMask = kDecide;
    system->cancelMask = kCancel;
    BattleChainTest::SetUp();
    kxSndSys::SetInstance(&sound_);
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      Duel().GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
    Duel().LinkEnemies();
    Duel().GetDuelParam().SetMode(1);
    Duel().GetDuelParam().GetRule().SetRoundCount(3);
    Duel().SetupJudge();
    g_stoppedLines = 0;
    kxBattleSceneHooks hooks;
    hooks.stopSpeakingLines = &CountStoppedLines;
    kxSceneBattle::SetHooks(hooks);
    fade_.Init();
    kxFramework::Get().fade = &fade_;
    ui_.padInput = &uiPad_;
    kxFramework::Get().uiManager = &ui_;
    steps_ = std::make_unique<ChainSteps>(fade_, Duel());
    // The result window's layouts, loaded as the battle end's loading would.
    kxGame::Get().owned.uiObjectList = &elements_;
    for (const testsupport::GameDataFile& f : testsupport::BuildBattleResultFiles())
      ASSERT_TRUE(load_.Write(f.path, f.bytes));
    for (const char* path : {kxUiBattleResult::kFile, kxUiBattleResult::kTextFile}) {
      kxFramework::Get().uiResources->RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  void TearDown() override {
    ResetChain();
    steps_.reset();
    elements_.Clear();
    kxGame::Get().owned.uiObjectList = nullptr;
    ui_.padInput = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().fade = nullptr;
    kxSceneBattle::SetHooks(kxBattleSceneHooks{});
    kxVersusModeManager::Destroy();
    // The round end pauses the stage sound effects at the match's end.
    if (kxSndStageSeManager* stage = GetStageSeManager()) stage->SetPaused(false);
    kxDuelSpeedRate = 1.0f;
    for (int32_t side = 0; side < 2; ++side) Duel().GetSideSlot(side).RemovePlayer(&fighters_[side]);
    BattleChainTest::TearDown();
    zokxSystem::Destroy();
  }
  void PlayRound(const testsupport::RoundSpec& spec) {
    testsupport::TestFighter* f[2] = {&fighters_[0], &fighters_[1]};
    testsupport::PlayRound(Duel(), f, spec);
  }
  // Frames until `done` holds (at most `limit`); the frames it took.
  template <class Done>
  int RunUntil(Done done, int limit = 600) {
    int frames = 0;
    while (frames < limit && !done()) {
      RunFrame();
      ++frames;
    }
    return frames;
  }

  testsupport::TgbinLoadSystem load_;
  kxUiObjectList elements_;
  RecordingSound sound_;
  testsupport::TestFighter fighters_[2];
  kxUiFade fade_;
  TestUiPad uiPad_;
  kxUiManager ui_;
  ScopedSaveRecord save_;
  std::unique_ptr<ChainSteps> steps_;
};

}  // namespace battletest
