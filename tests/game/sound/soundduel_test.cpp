// The sound of a duel with the generated sound files: the battle start plays
// the synthetic fighter's theme on music player 0, the fighters' attack
// animations trigger their event records, whose calls play from the
// fighter's voice bank once the record's delay has run, and none of it moves
// the duel's generator: the duel replays bit for bit with sound and without.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <cmath>

#include "audio/audio.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "file/zokxfilemountmanager.h"
#include "gamesoundbuilder.h"
#include "sharedsoundfiles.h"
#include "middleware/sound.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndlipsync.h"
#include "sound/kxsndstagesemanager.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxcriadx2manager.h"
#include "sound/zokxsoundsys.h"
#include "soundparambuilder.h"
#include "stagesoundbuilder.h"
#include "syntheticfighterbuilder.h"
#include "sys/kxgameservicehooks.h"
#include "tgbinloadsystem.h"
#include "zokxrandom.h"

namespace {

using namespace testsupport;

constexpr uint32_t kSndDuelPeriod = 800;  // one 60-Hz frame at 48 kHz
// The generated arena's stage (STAGE_1_YEKCASTLE) and the frame side 0
// speaks its first spoken line on.
constexpr uint32_t kSndDuelStageKey = 0x23EF2730u;
constexpr int32_t kSndDuelLineFrame = 4;
constexpr int32_t kSndDuelLineVoice = 8280;

// What a run saw: the checksums, one draw of the duel's generator after the
// last frame, and for side 0's event records the frames at which a call was
// triggered and played.
struct SndDuelRun {
  std::vector<uint32_t> sums;
  uint64_t drawAfter = 0;
  int32_t theme = -1;
  int32_t calls = 0;
  int32_t wrongDelays = 0;
  // The stage's ambience: how often its instance started a sound, and the
  // instances left at the end.
  int32_t ambiencePlays = 0;
  int32_t stageInstancesLeft = -1;
  // Side 0's mouth: each change of its mouth animation id with the lip-sync
  // frame count it was applied at.
  std::vector<std::pair<int32_t, int32_t>> mouth;
};

// The summed magnitudes of the whole frequencies from..to of one second of
// the stereo samples from `at` (mixed to mono; Goertzel per frequency).
double SndDuelBandLevel(const std::vector<float>& stereo, size_t at, int from, int to) {
  std::vector<float> mono;
  for (size_t i = at; i + 1 < stereo.size() && mono.size() < 48000; i += 2) mono.push_back(stereo[i] + stereo[i + 1]);
  double sum = 0.0;
  for (int hz = from; hz <= to; ++hz) {
    const double w = 2.0 * M_PI * hz / 48000.0;
    double s1 = 0.0, s2 = 0.0;
    for (float x : mono) {
      const double s0 = x + 2.0 * std::cos(w) * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    sum += std::sqrt(s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2) / static_cast<double>(mono.size());
  }
  return sum;
}

int32_t SndDuelSideChara(int32_t index) { return index == 0 || index == 1 ? kSyntheticFighterId : -1; }
int32_t SndDuelMode() { return 1; }

SndDuelRun RunSndDuel(DuelHarness& h, kxSoundSystem* sys, platform::audio::FakeSink* sink, int32_t frames) {
  h.Start(41, true, 3u);
  h.Duel().SetupJudge();
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  // The engine's linear generator from a known state: whatever draws from
  // it in the duel draws alike in every run.
  zokxRandomLcgSetState(0x5EED);
  SndDuelRun run;
  if (sys != nullptr) {
    sys->PlaySceneBgm(14, -1);
    run.theme = sys->GetMusicRequest(0);
  }
  std::vector<int32_t> triggered;
  std::vector<int32_t> played;
  // The control steps side 0 spent in hit stop since a call's trigger: its
  // calls' delays count the fighter's own time, which stands still there.
  std::vector<int32_t> frozen;
  int32_t ambienceSlot = -1;
  int32_t mouth = 0;
  for (int32_t frame = 0; frame < frames; ++frame) {
    h.Step();
    run.sums.push_back(h.Checksum());
    if (sys == nullptr) continue;
    const bool stopped = h.Fighter(0).IsInHitStop() != 0;
    if (frame == kSndDuelLineFrame) {
      zokxVector3 at;
      h.Fighter(0).GetPosition(&at);
      sys->PlayVoice(kSndDuelLineVoice, 0, -1, &at);
    }
    // The sound control step after the duel's steps, then the end of frame.
    sys->Ctrl();
    if (const kxSndStageSeSet* stage = GetStageSeManager()->GetSet(0)) {
      for (int32_t i = 0; i < stage->GetInstanceCount(); ++i) {
        const kxSndStageSeInstance* instance = stage->GetInstance(i);
        if (instance->record != 0) continue;
        if (instance->slot >= 0 && instance->slot != ambienceSlot) ++run.ambiencePlays;
        ambienceSlot = instance->slot;
      }
      run.stageInstancesLeft = stage->GetInstanceCount();
    }
    if (const kxGameObjDraw* model = h.Fighter(0).GetModel(); model != nullptr && model->mouthAnmId != mouth) {
      mouth = model->mouthAnmId;
      const kxSndLipSyncPlayer* lip = GetLipSyncManager()->GetPlayer(0, 1);
      run.mouth.emplace_back(mouth, lip != nullptr ? lip->frameCounter - 1 : -1);
    }
    zokxSoundSys::Update();
    zokxCriAdx2Manager::UpdateInstance();
    sink->Step(kSndDuelPeriod);
    sink->WaitIdle();
    kxSndEventManager* events = GetSndEventManager();
    const void* owner = static_cast<const kxCharacterBase*>(&h.Fighter(0));
    for (int32_t i = 0; i < kxSndEventManager::kSetCount; ++i) {
      kxSndEventSet* set = events->GetSet(i);
      if (set == nullptr || set->owner != owner) continue;
      triggered.resize(static_cast<size_t>(set->GetCount()), -1);
      played.resize(static_cast<size_t>(set->GetCount()), -1);
      frozen.resize(static_cast<size_t>(set->GetCount()), 0);
      for (int32_t r = 0; r < set->GetCount(); ++r) {
        const kxSndEventRecord* record = set->GetRecord(r);
        if (std::string(record->soundName).rfind("V_QEL_ATK", 0) != 0) continue;
        const int16_t state = set->GetState(r);
        if (state == kxSndEventSet::kIdle) triggered[r] = -1;
        if (triggered[r] >= 0 && stopped) ++frozen[r];
        if (state == kxSndEventSet::kTriggered && triggered[r] < 0) triggered[r] = frame, frozen[r] = 0;
        if (state == kxSndEventSet::kDone && triggered[r] >= 0 && set->GetSoundSlot(r) >= 0) {
          // At 60 frames per second a delay of d 30-Hz frames runs at the
          // 2d-th control step after the one that found the trigger, not
          // counting the steps the fighter stood in hit stop.
          ++run.calls;
          if (frame - triggered[r] != 2 * record->delay + frozen[r]) ++run.wrongDelays;
          const kxSndSlot slot = sys->GetSlot(set->GetSoundSlot(r));
          if (slot.soundId != sys->FindSoundIdByName(record->soundName)) ++run.wrongDelays;
          triggered[r] = -2;
        }
      }
    }
  }
  run.drawAfter = zokxRandomLcg();
  return run;
}

TEST(SoundDuel, TheThemeAndTheAttackCallsPlayAndLeaveTheDuelsDrawsAlone) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previousTable = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    const DuelFighterData data = SyntheticDuelFighterData();
    DuelHarness h(60, &data);
    const SndDuelRun silent = RunSndDuel(h, nullptr, nullptr, 600);

    // The generated sound files, with the harness's fighter (its own
    // character id) given the synthetic fighter's sound row.
    ASSERT_EQ(zokxFileMountManager::Mount("disc:", h.Load().Dir().path().c_str()), 0);
    SoundParamSpec spec = GameSoundParamSpec();
    spec.pl.resize(static_cast<size_t>(DuelHarness::kCharaId) + 1);
    spec.pl[static_cast<size_t>(DuelHarness::kCharaId)] = spec.pl[static_cast<size_t>(kSyntheticFighterId)];
    for (const GameDataFile& file : SharedGameSoundFiles()) {
      ASSERT_TRUE(h.Load().Write(file.path, file.path == kSoundParamPath ? BuildSoundParamFile(spec) : file.bytes));
    }
    platform::audio::FakeSink sink{
        platform::audio::Format{48000, 2, kSndDuelPeriod, platform::audio::SampleType::kFloat32}};
    auto sys = std::make_unique<kxSoundSystem>();
    ASSERT_TRUE(sys->Initialize());
    kxSndSys::SetInstance(sys.get());
    sink.WaitIdle();
    kxSndDuelSource source;
    source.recordChara = &SndDuelSideChara;
    source.gameMode = &SndDuelMode;
    kxSoundSystem::SetDuelSource(source);
    kxInstallSoundEventReader();
    sys->RegisterSoundConfiguration();
    ASSERT_EQ(sys->LoadSoundSet(0, -1), 1);
    ASSERT_TRUE(TgbinLoadSystem::WaitIdle());
    sys->CreateSoundSet(0);
    ASSERT_EQ(sys->LoadSoundSet(1, static_cast<int32_t>(kSndDuelStageKey)), 1);
    ASSERT_TRUE(TgbinLoadSystem::WaitIdle());
    sys->CreateSoundSet(1);
    EXPECT_EQ(sys->IsBankPresent(2, 0), 1) << "side 0's voice bank";
    EXPECT_EQ(sys->GetPlayerVoiceBank(1), 0) << "side 1 of the same character shares it";
    EXPECT_EQ(sys->IsBankPresent(3, 0), 1) << "the battle bank";

    // The music is silent in this run so that the stage's tone stands alone
    // on its low frequencies.
    sys->SetMusicVolume(0.0f);
    const size_t silenceEnd = sink.Played().size();
    const SndDuelRun heard = RunSndDuel(h, sys.get(), &sink, 600);
    EXPECT_EQ(heard.theme, kGameMusicThemeCue);
    // The stage's set starts with the battle music: its one-shot played and
    // is gone, its ambience replays a frame after each end.
    ASSERT_NE(GetStageSeManager()->GetSet(0), nullptr);
    EXPECT_EQ(GetStageSeManager()->GetSet(0)->GetRecordCount(), 2);
    EXPECT_EQ(heard.stageInstancesLeft, 1) << "the one-shot's instance went when its sound ended";
    EXPECT_GE(heard.ambiencePlays, 600 / 90) << "a 1.5-second ambience re-armed through ten seconds";
    // The ambience's low tone (moved a little by the camera's Doppler) fills
    // the rendered samples from the battle start; a second after the stage
    // sounds stop, that band is far quieter.
    StopStageSe(-1, -1);
    const size_t stoppedAt = sink.Played().size();
    for (int32_t frame = 0; frame < 120; ++frame) {
      sys->Ctrl();
      zokxSoundSys::Update();
      sink.Step(kSndDuelPeriod);
      sink.WaitIdle();
    }
    const std::vector<float> all = sink.PlayedFloats();
    const double withAmbience = SndDuelBandLevel(all, silenceEnd / sizeof(float), 90, 112);
    const double without = SndDuelBandLevel(all, stoppedAt / sizeof(float) + 60 * 2 * kSndDuelPeriod, 90, 112);
    EXPECT_GT(withAmbience, 5.0 * without) << withAmbience << " " << without;
    // The spoken line's keys open and close the mouth at their times: key k
    // at k * 0.05 s applies at the first frame count whose 16-ms steps reach
    // it.
    const std::vector<std::pair<int32_t, int32_t>> mouthExpected = {{GetAnimationIdByName(kGameLipSyncOpen), 0},
                                                                    {GetAnimationIdByName(kGameLipSyncClosed), 4},
                                                                    {GetAnimationIdByName(kGameLipSyncOpen), 7},
                                                                    {GetAnimationIdByName(kGameLipSyncClosed), 10}};
    EXPECT_EQ(heard.mouth, mouthExpected);
    EXPECT_EQ(zokxCriAdx2Manager::Get()->bgmCueIds[0], kGameMusicThemeCue);
    EXPECT_GT(heard.calls, 0) << "side 0 attacked and its calls played";
    EXPECT_EQ(heard.wrongDelays, 0);
    ASSERT_EQ(heard.sums.size(), silent.sums.size());
    for (size_t i = 0; i < silent.sums.size(); ++i) ASSERT_EQ(heard.sums[i], silent.sums[i]) << "frame " << i;
    EXPECT_EQ(heard.drawAfter, silent.drawAfter) << "sound never draws from the duel's generator";

    kxSndEventManager::SetOwnerReader(kxSndEventOwnerReader());
    kxSndLipSync::SetModelOps(kxSndLipSyncModelOps());
    kxSoundSystem::SetDuelSource(kxSndDuelSource());
    kxSndSys::SetInstance(nullptr);
    sys->UnloadAllSoundSets();
    for (int i = 0; i < 50 && sys->IsReleaseIdle() == 0; ++i) {
      zokxSoundSys::Update();
      sink.Step(kSndDuelPeriod);
      sink.WaitIdle();
      sys->Ctrl();
    }
    sys->ResetKitSound();
    sink.SetLost(true);
    sink.Step(kSndDuelPeriod);
    sys.reset();
  }
  kxGame::Get().owned.damageParam = previousTable;
}

}  // namespace
