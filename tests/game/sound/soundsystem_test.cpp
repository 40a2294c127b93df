// The game's sound system over the engine front, started from the generated
// configuration on the fake audio sink: voice slots, instance limits,
// stops, bank binding and variations, bank load records, the name index,
// plays from two control threads, and the decide tone of the generated
// common bank on the signal.
#include "sound/kxsoundsystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <future>
#include <thread>
#include <tuple>
#include <vector>

#include "audio/audio.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "hitduel.h"
#include "battle/player/kxdamageattribute.h"
#include "messagefilebuilder.h"
#include "ui/kxmessagemanager.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndlipsync.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "sys/kxgameservicehooks.h"
#include "file/zokxfilemountmanager.h"
#include "gamesoundbuilder.h"
#include "wekfighterbuilder.h"
#include "wezfighterbuilder.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_14_word.h"
#include "sharedsoundfiles.h"
#include "kxrandom.h"
#include "object/zoscglobals.h"
#include "sound/kxsndcmnparam.h"
#include "middleware/sound.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndfileloader.h"
#include "sound/kxsndlipsync.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "zokxsystem.h"
#include "sound/kxsndstagesemanager.h"
#include "sys/kxgameservicehooks.h"
#include "boot/kxscenenetbattlemenu.h"
#include "cmn/kxgame.h"
#include "sound/zokxcriadx2manager.h"
#include "fightertablebuilder.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "kitsoundbuilder.h"
#include "sndeventbuilder.h"
#include "soundparambuilder.h"
#include "stagesoundbuilder.h"
#include "tgbinwriter.h"
#include "sound/zokxsoundsys.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxrandom.h"

namespace {

constexpr uint32_t kSndTestFrames = 480;  // one 10 ms period
constexpr const char* kSndTestCommonPath = "disc:data/sound/PC/common.tgbin";

// Sign changes between non-zero samples of one channel, its RMS and peak.
struct SndTestFigures {
  int crossings = 0;
  double rms = 0.0;
};
SndTestFigures SndTestMeasure(const std::vector<float>& played, size_t firstFrame, size_t frames, int channel) {
  SndTestFigures figures;
  int previous = 0;
  double energy = 0.0;
  const size_t end = std::min(played.size() / 2, firstFrame + frames);
  for (size_t f = firstFrame; f < end; ++f) {
    const float v = played[f * 2 + channel];
    if (v != 0.0f) {
      const int sign = v > 0.0f ? 1 : -1;
      if (previous != 0 && sign != previous) ++figures.crossings;
      previous = sign;
    }
    energy += double{v} * v;
  }
  if (end > firstFrame) figures.rms = std::sqrt(energy / static_cast<double>(end - firstFrame));
  return figures;
}

// The power spectrum of `n` samples of the left channel from `first`
// (Hann window), bins of 48000 / n Hz.
std::vector<double> SndTestSpectrum(const std::vector<float>& played, size_t first, size_t n) {
  std::vector<double> power(n / 2, 0.0);
  for (size_t k = 1; k < n / 2; ++k) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n && (first + i) * 2 < played.size(); ++i) {
      const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n));
      const double v = window * played[(first + i) * 2];
      const double a = 2.0 * M_PI * static_cast<double>(k * i) / static_cast<double>(n);
      re += v * std::cos(a);
      im -= v * std::sin(a);
    }
    power[k] = re * re + im * im;
  }
  return power;
}
// Geometric over arithmetic mean of the power spectrum: near 0 for a tone,
// about 0.5 for white noise.
double SndTestFlatness(const std::vector<double>& power) {
  double logs = 0.0, sum = 0.0;
  size_t n = 0;
  for (size_t k = 1; k < power.size(); ++k) {
    logs += std::log(power[k] + 1e-20);
    sum += power[k];
    ++n;
  }
  return n > 0 && sum > 0.0 ? std::exp(logs / static_cast<double>(n)) / (sum / static_cast<double>(n)) : 0.0;
}
// The pitch of `n` samples from `first` by autocorrelation over 70-400 Hz.
double SndTestPitch(const std::vector<float>& played, size_t first, size_t n) {
  double best = -1.0;
  int bestLag = 0;
  for (int lag = 48000 / 400; lag <= 48000 / 70; ++lag) {
    double c = 0.0;
    for (size_t i = 0; i + static_cast<size_t>(lag) < n; ++i)
      c += double{played[(first + i) * 2]} * played[(first + i + static_cast<size_t>(lag)) * 2];
    if (c > best) {
      best = c;
      bestLag = lag;
    }
  }
  return bestLag > 0 ? 48000.0 / bestLag : 0.0;
}

// The pitch of a voice (50-400 Hz) by the cumulative-mean-normalised
// difference of `n` samples from `first`: the first lag whose difference
// dips under 0.2, else the deepest; 0 for an unvoiced stretch.
double SndTestSpeechPitch(const std::vector<float>& played, size_t first, size_t n) {
  const int minLag = 48000 / 400, maxLag = 48000 / 50;
  std::vector<double> d(static_cast<size_t>(maxLag) + 1, 0.0);
  double running = 0.0;
  int chosen = 0;
  for (int lag = 1; lag <= maxLag; ++lag) {
    for (size_t i = 0; i + static_cast<size_t>(maxLag) < n; ++i) {
      const double diff = double{played[(first + i) * 2]} - played[(first + i + static_cast<size_t>(lag)) * 2];
      d[static_cast<size_t>(lag)] += diff * diff;
    }
    running += d[static_cast<size_t>(lag)];
    d[static_cast<size_t>(lag)] = running > 0.0 ? d[static_cast<size_t>(lag)] * lag / running : 1.0;
  }
  for (int lag = minLag; lag <= maxLag && chosen == 0; ++lag)
    if (d[static_cast<size_t>(lag)] < 0.2) {
      while (lag < maxLag && d[static_cast<size_t>(lag) + 1] < d[static_cast<size_t>(lag)]) ++lag;
      chosen = lag;
    }
  if (chosen == 0) {
    int deepest = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
      if (d[static_cast<size_t>(lag)] < d[static_cast<size_t>(deepest)]) deepest = lag;
    if (d[static_cast<size_t>(deepest)] < 0.5) chosen = deepest;
  }
  return chosen > 0 ? 48000.0 / chosen : 0.0;
}

class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(zokxFileMountManager::Mount("disc:", load_.Dir().path().c_str()), 0);
    for (const testsupport::GameDataFile& file : testsupport::SharedGameSoundFiles()) {
      ASSERT_TRUE(load_.Write(file.path, file.bytes));
    }
    sys_ = std::make_unique<kxSoundSystem>();
    ASSERT_TRUE(sys_->Initialize());
    kxSndSys::SetInstance(sys_.get());
    sink_.WaitIdle();
  }
  void TearDown() override {
    kxSndSys::SetInstance(nullptr);
    for (int32_t kind = 0; kind < 4; ++kind) sys_->UnloadBankGroup(kind);
    // Without a device the output keeps the period pace by itself, which
    // the shutdown's waits follow.
    sink_.SetLost(true);
    sink_.Step(kSndTestFrames);
    sys_.reset();
    zokxTgbinDocManager::Get().Release(kSndTestCommonPath);
  }
  void Periods(int periods) {
    for (int i = 0; i < periods; ++i) {
      sink_.Step(kSndTestFrames);
      sink_.WaitIdle();
    }
  }
  // The end of a frame: the frame's commands are committed and mixed.
  void Frame(int periods = 3) {
    zokxSoundSys::Update();
    Periods(periods);
  }
  // A bank of `count` tones of `hz` and `ms` attached to a slot.
  void Attach(int32_t kind, int32_t slot, const std::string& name, int count, double hz = 1000.0, uint32_t ms = 200) {
    std::vector<testsupport::GameSoundTone> tones(static_cast<size_t>(count), {hz, ms});
    banks_.push_back(testsupport::BuildGameSoundBank(name, 100 + static_cast<uint32_t>(banks_.size()), tones));
    const std::vector<uint8_t>& bank = banks_.back();
    sys_->AttachBank(bank.data(), kind, slot, name.c_str(), "test", static_cast<uint32_t>(bank.size()));
  }

  platform::audio::FakeSink sink_{
      platform::audio::Format{48000, 2, kSndTestFrames, platform::audio::SampleType::kFloat32}};
  testsupport::TgbinLoadSystem load_;
  std::unique_ptr<kxSoundSystem> sys_;
  std::vector<std::vector<uint8_t>> banks_;
};

TEST_F(SoundSystemTest, SixtyFourBusySlotsRefuseAndTheControlStepFreesFinishedVoices) {
  Attach(0, 0, "common_test", 8, 1000.0, 1000);
  for (int32_t i = 0; i < kxSoundSystem::kSlotCount; ++i) ASSERT_EQ(sys_->Play(1, -1), i);
  EXPECT_EQ(sys_->Play(1, -1), -1);
  EXPECT_EQ(sys_->PlayWithVolume(2, 1.0f, -1), -1);
  EXPECT_EQ(sys_->PlayPlayerSe(0, 0, 1), -1);
  EXPECT_EQ(sys_->GetPlayerSeSlot(0), -1);
  sys_->StopSlot(9);
  sys_->StopSlot(5);
  Frame();
  EXPECT_EQ(sys_->Play(1, -1), -1) << "a stopped voice keeps its slot until the control step";
  sys_->Ctrl();
  EXPECT_EQ(sys_->Play(1, -1), 5);
  EXPECT_EQ(sys_->Play(1, -1), 9);
  EXPECT_EQ(sys_->Play(1, -1), -1);
}

TEST_F(SoundSystemTest, InstanceLimitsRefuseWithinAFrameAndMarkTheLowestSlotLater) {
  Attach(0, 0, "common_test", 30);
  Attach(3, 0, "battle_test", 40);
  // Id 24 (at most one): refused twice in a frame, started a frame later it
  // plays and the first instance stops at the following control step.
  ASSERT_EQ(sys_->Play(24, -1), 0);
  EXPECT_EQ(sys_->Play(24, -1), -1);
  sys_->Ctrl();
  ASSERT_EQ(sys_->Play(24, -1), 1);
  EXPECT_EQ(sys_->GetSlot(0).stopRequested, 1);
  EXPECT_EQ(sys_->GetSlot(0).soundId, 24) << "the marked sound stops at the next step, not at once";
  sys_->Ctrl();
  EXPECT_EQ(sys_->GetSlot(0).soundId, -1);
  EXPECT_EQ(sys_->GetSlot(1).soundId, 24);

  // 4133 (at most two): the oldest instance sits above a newer one, and the
  // third start marks the lowest slot.
  sys_->StopById(24, 0);
  const int32_t other = sys_->Play(3, -1);
  ASSERT_EQ(other, 0);
  ASSERT_EQ(sys_->Play(4133, -1), 1);
  sys_->Ctrl();
  sys_->StopById(3, 0);
  ASSERT_EQ(sys_->Play(4133, -1), 0);
  sys_->Ctrl();
  ASSERT_EQ(sys_->Play(4133, -1), 2);
  EXPECT_EQ(sys_->GetSlot(0).stopRequested, 1) << "the lowest slot, not the oldest";
  EXPECT_EQ(sys_->GetSlot(1).stopRequested, 0);
}

TEST_F(SoundSystemTest, PlayFormsRecordTheirSlotsAndQueriesAnswerForBadSlots) {
  Attach(0, 0, "common_test", 8, 1000.0, 1000);
  // No camera: the positional play is the plain play, owner -1.
  const zokxVector3 where(5.0f, 0.0f, 0.0f);
  const int32_t at = sys_->PlayAt(1, &where, nullptr, 100, 7);
  ASSERT_EQ(at, 0);
  EXPECT_EQ(sys_->GetSlot(at).positional, 0);
  EXPECT_EQ(sys_->GetSlot(at).owner, -1);
  EXPECT_EQ(sys_->GetSlot(at).pitch, 0);
  EXPECT_EQ(sys_->Play(-1, -1), -1);
  ASSERT_EQ(sys_->PlayWithPitch(2, 300, 4), 1);
  EXPECT_EQ(sys_->GetSlot(1).pitch, 300);
  EXPECT_EQ(sys_->GetSlot(1).owner, 4);
  EXPECT_EQ(sys_->GetSlot(1).pauseGroup, 1u);
  EXPECT_EQ(sys_->GetSlot(1).isNew, 1);
  // The player's own sounds come from the top.
  EXPECT_EQ(sys_->PlayPlayerSe(0, 0, 1), 63);
  EXPECT_EQ(sys_->PlayPlayerSe(1, 0, 1), 62);
  EXPECT_EQ(sys_->GetPlayerSeSlot(0), 63);
  EXPECT_EQ(sys_->GetPlayerSeSlot(1), 62);
  EXPECT_EQ(sys_->GetSlot(63).soundId, 1);
  sys_->StopPlayerSe(-1);
  EXPECT_EQ(sys_->GetPlayerSeSlot(0), -1);
  EXPECT_EQ(sys_->GetPlayerSeSlot(1), -1);

  struct Done {
    const char* name;
    int32_t slot;
    int32_t id;
    int32_t done;
  };
  const Done cases[] = {{"slot 64", 64, -1, 1},  {"slot -1", -1, -1, 1}, {"a foreign id", 1, 1, 1},
                        {"its own id", 1, 2, 0}, {"any id", 1, -1, 0},   {"a free slot", 20, -1, 1}};
  for (const Done& c : cases) EXPECT_EQ(sys_->IsSlotDone(c.slot, c.id), c.done) << c.name;
  EXPECT_EQ(sys_->GetSlotTime(64), -1.0f);
  EXPECT_EQ(sys_->GetSlotTime(20), -1.0f);
  Frame(10);
  EXPECT_GE(sys_->GetSlotTime(1), 0.0f);
  EXPECT_EQ(sys_->IsIdActive(2), 1);
  sys_->StopById(2, 0);
  EXPECT_EQ(sys_->IsIdActive(2), 0);
  EXPECT_EQ(sys_->IsSlotDone(1, -1), 1) << "a stop by id frees the slot at once";
}

TEST_F(SoundSystemTest, VolumeZeroPlaysAtMinus45DecibelsAndFadesLastFramesTimesAThirtieth) {
  Attach(0, 0, "common_test", 2, 1000.0, 2000);
  // Whole and zero volume, each measured over 100 ms of the tone.
  double rms[2] = {};
  const float volumes[2] = {1.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    const size_t before = sink_.PlayedFloats().size() / 2;
    const int32_t slot = sys_->PlayWithVolume(1, volumes[i], -1);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(sys_->GetSlot(slot).volume, volumes[i]);
    Frame(20);
    rms[i] = SndTestMeasure(sink_.PlayedFloats(), before + 4800, 4800, 0).rms;
    sys_->StopSlot(slot);
    Frame();
    sys_->Ctrl();
    // The tones send to the effect bus's reverb: its tail dies away (80 dB
    // under the whole tone) before the next tone is measured.
    for (int wait = 0; wait < 2000; ++wait) {
      const size_t played = sink_.PlayedFloats().size() / 2;
      if (played >= 4800 && SndTestMeasure(sink_.PlayedFloats(), played - 4800, 4800, 0).rms < rms[0] * 1e-4) break;
      Frame();
    }
  }
  ASSERT_GT(rms[0], 0.0);
  ASSERT_GT(rms[1], 0.0) << "volume 0 is quiet, not silent";
  EXPECT_NEAR(20.0 * std::log10(rms[1] / rms[0]), -45.0, 0.5);

  struct Fade {
    int32_t frames;
    int milliseconds;
  };
  for (const Fade& fade : {Fade{30, 1000}, Fade{45, 1500}}) {
    const int32_t slot = sys_->Play(1, -1);
    ASSERT_GE(slot, 0);
    Frame(2);
    sys_->StopSlotFade(slot, fade.frames);
    zokxSoundSys::Update();
    int elapsed = 0;
    while (elapsed < 2500) {
      Periods(1);
      elapsed += 10;
      sys_->Ctrl();
      if (sys_->GetSlot(slot).soundId < 0) break;
    }
    EXPECT_NEAR(elapsed, fade.milliseconds, 40) << fade.frames;
  }
  sys_->StopSlotFade(0, -1);  // ignored
}

TEST_F(SoundSystemTest, IdsBindTheirBankSlotsAndVariationsDrawFromTheSystemsOwnGenerator) {
  Attach(0, 0, "common_test", 8);
  Attach(3, 4, "sd05a_test", 8);
  Attach(3, 0, "battle", 200, 1000.0, 20);
  Attach(2, 0, "PL_6wek01", 1);
  Attach(2, 1, "PL_1jix01", 1);
  struct Bind {
    const char* name;
    int32_t id;
    int32_t slot;
    int32_t cue;
  };
  const Bind binds[] = {{"bank 9 in the crowd slot", 4096 * 9 + 7, 4, 7},
                        {"a fighter voice binds nothing", 8192, 0, 0},
                        {"the common bank", 5, 0, 5},
                        {"gimmick, not loaded", 12288 + 3, -1, 3},
                        {"bank 14 binds nothing", 14 << 12, 0, 0}};
  for (const Bind& b : binds) {
    zoscHandle bank;
    int32_t cue = -1;
    EXPECT_EQ(sys_->BindBank(b.id, &cue, &bank), b.slot) << b.name;
    EXPECT_EQ(cue, b.cue) << b.name;
    EXPECT_EQ(!bank.IsDead(), b.slot > 0 || (b.slot == 0 && b.id == 5)) << b.name;
  }

  const uint64_t state = sys_->Generator().GetState();
  EXPECT_EQ(sys_->ResolveSoundId(2, 0, 8192 + 150), 8192 + 150) << "chance 100";
  EXPECT_EQ(sys_->Generator().GetState(), state) << "chance 100 draws no number";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sys_->ResolveSoundId(2, 1, 8192 + 40), -1) << "chance 0, next -1";
  EXPECT_EQ(sys_->ResolveSoundId(2, 16, 8192), -1);
  EXPECT_EQ(sys_->ResolveSoundId(1, 0, 77), 77) << "a kind without maps";
  EXPECT_EQ(sys_->GetVoiceGroup(2, 16, 8192), 10);
  EXPECT_EQ(sys_->GetVoiceGroup(3, 0, 4096 + 197), 32);
  EXPECT_EQ(sys_->GetVoiceGroup(3, 0, 4096 + 1), 10);

  // Variations of "battle" played from the duel's control threads never
  // move the engine's generator, which the duel keeps in step.
  zokxRandomLcgSetState(77);
  std::vector<int32_t> cues;
  for (int i = 0; i < 100; ++i) {
    int32_t cue = -1;
    zoscHandle bank;
    sys_->BindBank(4096 + 197, &cue, &bank);
    cues.push_back(cue);
    const int32_t slot = sys_->Play(4096 + 197, -1);
    if (slot >= 0) sys_->StopById(4096 + 197, 0);
  }
  EXPECT_NE(sys_->Generator().GetState(), state);
  EXPECT_NE(std::count(cues.begin(), cues.end(), 197), 100) << "the variations were drawn";
  kxSndLcg fresh(77);
  EXPECT_EQ(kxRandomFloat(), fresh.NextFloat()) << "a sound moved the engine's generator";
  zokxRandomResetForTest();
}

TEST_F(SoundSystemTest, TheNameIndexKeepsTheLaterIdAndTheBankRecordsRunOut) {
  EXPECT_EQ(sys_->FindSoundIdByName("decide"), -1) << "before the common set";
  const char* const common[] = {"cursor", "decide", "", nullptr, "decide"};
  const char* const battle[] = {"hit", "cursor"};
  kxSndNameLists lists;
  lists.names[0] = common;
  lists.counts[0] = 5;
  lists.names[1] = battle;
  lists.counts[1] = 2;
  sys_->BuildSoundNameIndex(lists);
  struct Name {
    const char* name;
    int32_t id;
  };
  for (const Name& n : {Name{"decide", 4}, Name{"cursor", 4097}, Name{"hit", 4096}, Name{"", -1}, Name{"x", -1}}) {
    EXPECT_EQ(sys_->FindSoundIdByName(n.name), n.id) << n.name;
  }
  EXPECT_EQ(FindSoundIdByName("hit"), 4096) << "through the interface";
  sys_->ClearSoundNameIndex();
  EXPECT_EQ(sys_->FindSoundIdByName("hit"), -1);

  struct Present {
    int32_t kind;
    int32_t slot;
    int32_t present;
  };
  for (const Present& p : {Present{1, 7, 1}, Present{2, 16, 1}, Present{3, 12, 1}, Present{3, 2, 0}, Present{0, 0, 0},
                           Present{4, 0, 0}, Present{2, -1, 0}}) {
    EXPECT_EQ(sys_->IsBankPresent(p.kind, p.slot), p.present) << p.kind << " " << p.slot;
  }
  EXPECT_EQ(sys_->HasBankNamed(nullptr), 1);
  // 32 records: 16 voice banks, 12 effect banks, 4 extra banks; the 33rd
  // bank is not loaded at all.
  int n = 0;
  for (int32_t slot = 0; slot < 16; ++slot) Attach(2, slot, "v" + std::to_string(n++), 1, 1000.0, 5);
  for (int32_t slot = 0; slot < 12; ++slot) Attach(3, slot, "e" + std::to_string(n++), 1, 1000.0, 5);
  for (int32_t slot = 0; slot < 4; ++slot) Attach(1, slot, "x" + std::to_string(n++), 1, 1000.0, 5);
  EXPECT_EQ(sys_->IsBankPresent(1, 3), 1);
  EXPECT_EQ(sys_->HasBankNamed("x31"), 1);
  testing::internal::CaptureStderr();
  Attach(1, 4, "x32", 1, 1000.0, 5);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"x32\""), std::string::npos) << said;
  EXPECT_EQ(sys_->IsBankPresent(1, 4), 0);
  EXPECT_EQ(sys_->HasBankNamed("x32"), 0);
  // An unloaded bank frees its record once the engine let it go.
  sys_->UnloadBank(2, 3);
  EXPECT_EQ(sys_->IsReleaseIdle(), 0);
  for (int i = 0; i < 50 && sys_->IsReleaseIdle() == 0; ++i) {
    Frame(1);
    sys_->Ctrl();
  }
  EXPECT_EQ(sys_->IsReleaseIdle(), 1);
  Attach(1, 4, "x33", 1, 1000.0, 5);
  EXPECT_EQ(sys_->IsBankPresent(1, 4), 1);
}

TEST_F(SoundSystemTest, TwoControlThreadsPlayingWhileTheMainThreadStepsNeverShareASlot) {
  Attach(0, 0, "common_test", 8, 1000.0, 5);
  std::atomic<int32_t> holder[kxSoundSystem::kSlotCount];
  for (auto& h : holder) h.store(0);
  std::atomic<int> shared{0};
  std::atomic<int> played{0};
  // Ten duel steps of 100 plays per fighter thread; the main thread runs
  // the control step meanwhile and ends the frame after the step, as the
  // duel does between a step request and the wait for the fighters.
  for (int step = 0; step < 10; ++step) {
    std::atomic<int> running{2};
    auto fighter = [&](int32_t tag) {
      for (int i = 0; i < 100; ++i) {
        const int32_t slot = sys_->Play(1 + tag, tag);
        if (slot < 0) continue;
        ++played;
        int32_t expected = 0;
        if (!holder[slot].compare_exchange_strong(expected, tag)) ++shared;
        holder[slot].store(0);
        sys_->StopByIdOwner(1 + tag, tag);
      }
      --running;
    };
    std::thread a(fighter, 1);
    std::thread b(fighter, 2);
    while (running.load() > 0) sys_->Ctrl();
    a.join();
    b.join();
    Frame(1);
  }
  EXPECT_EQ(shared.load(), 0);
  EXPECT_EQ(played.load(), 2000);
}

TEST_F(SoundSystemTest, TheGeneratedCommonBankPlaysTheDecideTone) {
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kSndTestCommonPath, false), nullptr);
  sys_->LoadBankChunk(kSndTestCommonPath, testsupport::kGameSoundCommonBank, 0, 0);
  EXPECT_EQ(sys_->IsBankPresent(0, 0), 1);
  EXPECT_EQ(sys_->GetLoadRecord(0).kind, 0);
  EXPECT_STREQ(sys_->GetLoadRecord(0).name, testsupport::kGameSoundCommonBank);
  sys_->LoadBankChunk(kSndTestCommonPath, testsupport::kGameSoundCommonBank, 0, 0);
  EXPECT_EQ(sys_->GetLoadRecord(1).bank, nullptr) << "a bank already held is not attached twice";

  const size_t before = sink_.PlayedFloats().size() / 2;
  ASSERT_EQ(kxSndSys::GetInstance()->Play(1, -1), 0);
  Frame(18);
  const std::vector<float> played = sink_.PlayedFloats();
  size_t start = before;
  while (start < played.size() / 2 && played[start * 2] == 0.0f) ++start;
  ASSERT_LT(start + 4800, played.size() / 2);
  const SndTestFigures left = SndTestMeasure(played, start, 4800, 0);
  EXPECT_NEAR(left.crossings, 200, 4) << "1 kHz";
  sys_->Ctrl();
  EXPECT_EQ(sys_->IsSlotDone(0, 1), 1) << "the control step freed the finished tone";
}

TEST_F(SoundSystemTest, TheParameterFileLoadsOnlyWholeRowsAndEmptiesNullTexts) {
  testsupport::SoundParamSpec spec;
  spec.cri.resize(2);
  spec.cri[1].sheet = "qel_common.qkcs";
  spec.cri[1].config = "NULL";
  spec.pl.resize(120);
  spec.pl[110].soundName = "PL_last";
  spec.lists["commse0"] = {"abNULLcd", "decide"};
  spec.lists["battle"] = {"hit0", "hit1", "hit2"};
  spec.lists["gimmick"] = {"door"};
  spec.lists["sd01a_mob"] = {std::string(32, 'x')};  // no terminator
  spec.declaredCounts = {{"battle", 5}, {"gimmick", -1}, {"cridata", 4}};
  const std::string path = "data/sound/test_param.tgbin";
  ASSERT_TRUE(load_.Write(path, testsupport::BuildSoundParamFile(spec)));
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().LoadAndWait(("disc:" + path).c_str(), false);
  ASSERT_NE(document, nullptr);
  kxSndCmnParam* param = kxSndCmnParam::Get();
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->LoadCriData(document), 1);
  EXPECT_EQ(param->LoadPlData(document), 1);
  EXPECT_EQ(param->LoadNameLists(document), 1);
  EXPECT_EQ(param->GetCriCount(), 2) << "a count past the chunk loads the whole rows there";
  EXPECT_STREQ(param->GetCriRow(1)->sheet, "qel_common.qkcs");
  EXPECT_STREQ(param->GetCriRow(1)->config, "");
  EXPECT_EQ(param->GetCriRow(2), nullptr);
  EXPECT_EQ(param->GetPlCount(), 120);
  EXPECT_STREQ(param->GetPlRow(110)->soundName, "PL_last");
  EXPECT_EQ(param->GetPlRow(111), nullptr) << "ids above 110";
  struct Count {
    int32_t list;
    int32_t count;
  };
  for (const Count& c : {Count{0, 2}, Count{1, 3}, Count{3, 0}, Count{4, 1}, Count{2, 0}, Count{14, 0}}) {
    EXPECT_EQ(param->GetNameCount(c.list), c.count) << c.list;
  }
  EXPECT_STREQ(param->GetName(0, 0), "") << "a text holding NULL is empty";
  EXPECT_EQ(std::string(param->GetName(4, 0)), std::string(31, 'x')) << "read within its width";
  sys_->BuildSoundNameIndex(param->NameLists());
  EXPECT_EQ(sys_->FindSoundIdByName("abNULLcd"), -1);
  EXPECT_EQ(sys_->FindSoundIdByName("decide"), 1);
  EXPECT_EQ(sys_->FindSoundIdByName("hit2"), 4096 + 2);
  param->FreeCriData();
  param->FreePlData();
  param->FreeNameLists();
  zokxTgbinDocManager::Get().Release(("disc:" + path).c_str());
}

TEST_F(SoundSystemTest, SoundPathsFollowTheirKindsAndTheVoiceLanguage) {
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait("disc:data/sound/sndcmnparam.tgbin", false), nullptr);
  ASSERT_EQ(kxSndCmnParam::Get()->LoadPlData(), 1);
  struct Path {
    const char* name;
    int32_t kind;
    int32_t id;
    int32_t index;
    const char* path;
  };
  const Path paths[] = {
      {"the common bank", 0, 0, 0, "disc:data/sound/PC/commse0.nub"},
      {"the battle file", 1, 0, 0, "disc:data/sound/PC/battle"},
      {"voice banks", 3, 1, 0, "disc:data/sound/PC/JP/PL_1qel01_pl"},
      {"events", 4, 1, 0, "disc:data/sound/PL_1qel01_ev"},
      {"lip sync", 5, 1, 0, "disc:data/sound/LipSync/PL_1qel01_lip"},
      {"second special voices", 6, 1, 1, "disc:data/sound/PC/JP/PL_1qel01_spl2"},
      {"special voices, other index", 6, 1, 2, "disc:data/sound/PC/JP/PL_1qel01"},
      {"voice chunk 1 is NULL", 7, 1, 1, ""},
      {"a character without a row", 3, 58, 0, ""},
      {"a stage's crowd bank by key", 14, 0x433EAB01, -1, "disc:data/sound/PC/JP/sd05a_mob"},
      {"a stage's effect bank by row", 13, 12, 12, "disc:data/sound/PC/JP/sa03e_sf"},
      {"a row without crowd bank", 14, 2, 2, ""},
      {"an unknown stage key", 13, 0x12345678, -1, ""},
      {"no such kind", 2, 0, 0, ""},
  };
  char buffer[kxSoundSystem::kPathBytes];
  for (const Path& p : paths) {
    sys_->BuildSoundPath(p.kind, p.id, buffer, p.index);
    EXPECT_STREQ(buffer, p.path) << p.name;
  }
  sys_->BuildSoundFilePath(0, 0, buffer, 0);
  EXPECT_STREQ(buffer, "disc:data/sound/PC/commse0.nub.tgbin");
  sys_->BuildSoundFilePath(2, 0, buffer, 0);
  EXPECT_STREQ(buffer, "");
  sys_->SetVoiceLanguage(0);
  EXPECT_EQ(sys_->BuildSoundPath(3, 1, buffer, 0), 1);
  sys_->SetVoiceLanguage(1);
  EXPECT_EQ(sys_->BuildSoundPath(3, 1, buffer, 0), 0);
  EXPECT_EQ(sys_->GetRunningFlag(), 1);

  struct Variant {
    int32_t chara;
    int32_t opponent;
    uint32_t stage;
    int32_t flag;
    int32_t variant;
  };
  const Variant variants[] = {{43, 0, 0xA6AD7F47u, 0, 1},
                              {43, 0, 0x433EAB01u, 0, 0},
                              {36, 34, 0xA6AD7F47u, 0, 0},
                              {36, 0, 0, 1, 1},
                              {4, 34, 0, 0, 1},
                              {39, 34, 0, 0, 1},
                              {12, 1, 0, 0, 1},
                              {12, 2, 0, 0, 0}};
  for (const Variant& v : variants) {
    EXPECT_EQ(kxSoundSystem::SpecialVoiceVariant(v.chara, v.opponent, v.stage, v.flag), v.variant) << v.chara;
  }
  kxSndCmnParam::Get()->FreePlData();
  zokxTgbinDocManager::Get().Release("disc:data/sound/sndcmnparam.tgbin");
}

TEST_F(SoundSystemTest, TheCommonSetLoadsThroughItsFilesAndPlaysItsDecideToneByName) {
  EXPECT_EQ(kxIsSoundLoadIdle(), 1);
  EXPECT_EQ(sys_->LoadSoundSet(0, -1), 1);
  EXPECT_EQ(sys_->LoadSoundSet(0, -1), 1);
  uint32_t loaded = 0;
  uint32_t total = 0;
  sys_->GetFileLoadCounts(&loaded, &total);
  EXPECT_EQ(total, 2u) << "a path requested twice is listed once";
  EXPECT_EQ(sys_->LoadSoundSet(10, 40), -1) << "set 10 for a character without a row";
  ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
  EXPECT_TRUE(sys_->IsLoadIdle());
  sys_->LoadBanks(0);
  EXPECT_EQ(sys_->IsBankPresent(0, 0), 1);
  const int32_t decide = FindSoundIdByName("SE_SYS_DECIDE");
  ASSERT_EQ(decide, 1);

  const size_t before = sink_.PlayedFloats().size() / 2;
  ASSERT_EQ(sys_->Play(decide, -1), 0);
  Frame(18);
  const std::vector<float> played = sink_.PlayedFloats();
  size_t start = before;
  while (start < played.size() / 2 && played[start * 2] == 0.0f) ++start;
  ASSERT_LT(start + 4800, played.size() / 2);
  EXPECT_NEAR(SndTestMeasure(played, start, 4800, 0).crossings, 200, 4);

  // A battle set on a stage without a row loads no stage banks and sets the
  // curve's distance factor.
  EXPECT_EQ(sys_->LoadSoundSet(1, 0x12345678), 1);
  EXPECT_NEAR(zoscGetDistanceFactor(), 0.7333f, 1e-4f);
  EXPECT_NEAR(kxSoundSystem::StageDistanceFactor(), 0.73333f, 1e-4f);
  ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
  sys_->CreateSoundSet(1);
  EXPECT_EQ(sys_->IsBankPresent(1, 6), 0);
  EXPECT_EQ(sys_->IsBankPresent(3, 4), 0);

  sys_->UnloadAllSoundSets();
  EXPECT_EQ(sys_->FindSoundIdByName("SE_SYS_DECIDE"), -1);
  for (int i = 0; i < 50 && sys_->IsReleaseIdle() == 0; ++i) {
    Frame(1);
    sys_->Ctrl();
  }
  sys_->GetFileLoadCounts(&loaded, &total);
  EXPECT_EQ(total, 0u) << "the files go once their banks are released";
}

TEST_F(SoundSystemTest, VolumesClampAndFeedTheKitFactors) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  ASSERT_NE(kit, nullptr);
  EXPECT_FLOAT_EQ(sys_->GetVolume(kxSoundSystem::kMaster), 0.3f);
  EXPECT_NEAR(kit->masterFactor, 0.18f, 1e-6f);
  EXPECT_NEAR(kit->musicVolumes[0], 0.126f, 1e-6f) << "0.7 x 0.18";
  struct Volume {
    const char* name;
    int32_t volume;
    float value;
    float stored;
  };
  const Volume volumes[] = {{"music above 1", kxSoundSystem::kMusic, 1.5f, 1.0f},
                            {"effects below 0", kxSoundSystem::kEffects, -1.0f, 0.0f},
                            {"voice", kxSoundSystem::kVoice, 0.5f, 0.5f},
                            {"master", kxSoundSystem::kMaster, 0.8f, 0.8f}};
  for (const Volume& v : volumes) {
    sys_->SetVolume(v.volume, v.value);
    EXPECT_FLOAT_EQ(sys_->GetVolume(v.volume), v.stored) << v.name;
  }
  EXPECT_NEAR(kit->voiceFactor, 0.4f, 1e-6f);
  EXPECT_NEAR(kit->masterFactor, 0.48f, 1e-6f);
  EXPECT_NEAR(kit->musicVolumes[0], 0.126f, 1e-6f) << "the master reaches the players at their next volume";
  sys_->SetBgmVolume(1.0f);
  EXPECT_NEAR(kit->musicVolumes[0], 0.7f * 0.48f, 1e-6f);
  EXPECT_FLOAT_EQ(sys_->GetVolumeFactor(), 1.0f);
}

TEST_F(SoundSystemTest, PausesActOnPausableSlotsOfTheCurrentGroup) {
  Attach(0, 0, "common_test", 4, 1000.0, 2000);
  const int32_t plain = sys_->Play(1, -1);
  sys_->SetPauseGroup(2);
  const int32_t timeStop = sys_->Play(1, -1);
  sys_->SetPauseGroup(1);
  sys_->SetPauseState(1);
  const int32_t unpausable = sys_->Play(1, -1);
  sys_->SetPauseState(0);
  ASSERT_GE(plain, 0);
  ASSERT_GE(timeStop, 0);
  ASSERT_GE(unpausable, 0);
  EXPECT_EQ(sys_->GetSlot(unpausable).pausable, 0);
  EXPECT_EQ(sys_->GetSlot(timeStop).pauseGroup, 2u);
  Frame();
  sys_->PauseGameSound();
  EXPECT_EQ(sys_->GetGamePauseFlag(), 1);
  Frame();
  EXPECT_TRUE(sys_->GetVoiceHandle(plain).IsPaused());
  EXPECT_FALSE(sys_->GetVoiceHandle(timeStop).IsPaused()) << "started under group 2";
  EXPECT_FALSE(sys_->GetVoiceHandle(unpausable).IsPaused()) << "started while paused";
  sys_->ResumeGameSound();
  Frame();
  EXPECT_FALSE(sys_->GetVoiceHandle(plain).IsPaused());

  // The engine's pause is counted; the kit's players are not.
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  sys_->PauseAllSound();
  sys_->PauseAllSound();
  sys_->ResumeAllSound();
  EXPECT_EQ(zokxSoundSys::Get()->pauseCount, 1) << "the engine stays paused";
  EXPECT_FALSE(mwsound::IsPlayerPaused(kit->MusicPlayer(0)));
  EXPECT_FALSE(mwsound::IsPlayerPaused(kit->voicePlayer));
  sys_->ResumeAllSound();
  EXPECT_EQ(zokxSoundSys::Get()->pauseCount, 0);

  // Stage sounds a battle direction paused stay paused through a battle
  // pause; those the battle pause paused resume with it.
  kxSndStageSeManager& stage = *GetStageSeManager();
  PauseStageSe(1);
  sys_->PauseGameSound();
  sys_->ResumeGameSound();
  EXPECT_TRUE(stage.IsPaused());
  PauseStageSe(0);
  sys_->PauseGameSound();
  EXPECT_TRUE(stage.IsPaused());
  sys_->ResumeGameSound();
  EXPECT_FALSE(stage.IsPaused());
}

TEST_F(SoundSystemTest, VoiceSheetsTakeTheirSlotsAndChannelsRecordTheirLines) {
  // A cue sheet row per voice sheet id (row id + 2), each in a slot of its
  // own for the standard sheets.
  testsupport::SoundParamSpec spec;
  spec.cri.resize(kxSoundSystem::kVoiceSheetIdMax + 3);
  const std::vector<std::pair<int32_t, int32_t>> slots = {{0, 0},   {1, 1},   {56, 2},  {57, 3},  {61, 4},
                                                          {63, 5},  {59, 4},  {65, 12}, {67, 13}, {69, 14},
                                                          {71, 15}, {73, 16}, {75, 17}};
  for (int32_t id = 0; id <= kxSoundSystem::kVoiceSheetIdMax; ++id) {
    testsupport::SoundParamCriRow& row = spec.cri[static_cast<size_t>(id) + 2];
    row.kind = 1;
    row.defaultSlot = 19;
    row.sheet = "voice_" + std::to_string(id) + ".qkcs";
  }
  for (const auto& [id, slot] : slots) spec.cri[static_cast<size_t>(id) + 2].defaultSlot = slot;
  const std::string path = "data/sound/test_voice_param.tgbin";
  ASSERT_TRUE(load_.Write(path, testsupport::BuildSoundParamFile(spec)));
  for (int32_t id : {59, 61}) {
    ASSERT_TRUE(load_.Write("data/sound/PC/JP/voice_" + std::to_string(id) + ".qkcs",
                            testsupport::BuildKitCueSheet({testsupport::KitToneCue("line_a", 700.0, 250),
                                                           testsupport::KitToneCue("line_b", 900.0, 400)})));
  }
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().LoadAndWait(("disc:" + path).c_str(), false);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(kxSndCmnParam::Get()->LoadCriData(document), 1);
  sys_->RegisterSoundConfiguration();
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  ASSERT_EQ(kit->voiceCueSheetCount, kxSoundSystem::kVoiceSheetSlots);
  EXPECT_EQ(kit->acfRegistered, 1) << "the generated qel.acf";

  sys_->LoadVoiceSheet(1, 59, -1);
  EXPECT_EQ(sys_->GetVoiceSheetSlot(59), 4);
  EXPECT_EQ(kit->voiceCueSheets[4].state, 2);
  const int32_t sheets = mwsound::CueSheetCount();
  sys_->LoadVoiceSheet(1, 59, 4);
  EXPECT_EQ(mwsound::CueSheetCount(), sheets) << "an id already in its slot loads nothing";
  sys_->LoadVoiceSheet(1, 61, -1);
  EXPECT_EQ(sys_->GetVoiceSheetSlot(59), -1) << "61 over 59 releases 59 first";
  EXPECT_EQ(sys_->GetVoiceSheetSlot(61), 4);
  EXPECT_EQ(mwsound::CueSheetCount(), sheets);
  for (int32_t slot : {-1, 20}) sys_->UnloadVoiceSheetSlot(1, slot);
  EXPECT_EQ(sys_->GetVoiceSheet(4), 61) << "slots outside the table do nothing";
  sys_->LoadVoiceSheet(1, 76, 5);
  sys_->LoadVoiceSheet(1, -3, 5);
  EXPECT_EQ(sys_->GetVoiceSheet(5), -1);

  const int32_t line = sys_->PlayVoiceCue(61, 1, 1, -1);
  ASSERT_GT(line, 0);
  EXPECT_EQ(sys_->GetVoiceChannelPlayback(1), static_cast<uint32_t>(line));
  EXPECT_EQ(mwsound::PlayerFadeTime(kit->voicePlayer), 500);
  EXPECT_TRUE(sys_->IsVoiceChannelPlaying(1));
  EXPECT_EQ(sys_->GetCueMilliseconds(1, 1, 61), 400);
  const int32_t unrecorded = sys_->PlayVoiceLine("line_a", 3, 0);
  EXPECT_GT(unrecorded, 0) << "channel 3 plays";
  EXPECT_EQ(sys_->GetVoiceChannelPlayback(3), 0u) << "but is not recorded";
  EXPECT_EQ(sys_->PlayVoiceCue(59, 0, 1, -1), -1) << "a sheet in no slot";
  EXPECT_EQ(sys_->PlayVoiceLine("missing", 1, 0), 0);
  sys_->StopVoiceChannel(1);
  EXPECT_FALSE(sys_->IsVoiceChannelPlaying(1));
  EXPECT_TRUE(sys_->IsVoiceChannelPlaying(0)) << "channel 0 asks the whole voice player";
  sys_->StopVoiceChannel(0);
  EXPECT_EQ(sys_->GetMessageVoiceLength(nullptr), 0);
  EXPECT_EQ(sys_->GetVoiceCueLength("TXT_NOT_THERE"), 0);

  // Version 230 loads every gated standard sheet.
  ASSERT_EQ(GetSaveDataVersion(), 230);
  sys_->LoadStandardVoiceSheets();
  for (const auto& [id, slot] : slots) {
    if (id == 59 || id == 61) continue;  // one default slot: the later of the two stays
    EXPECT_EQ(sys_->GetVoiceSheetSlot(id), slot) << id;
  }
  EXPECT_EQ(sys_->GetVoiceSheetSlot(59), 4);
  EXPECT_EQ(sys_->GetVoiceSheetSlot(61), -1) << "59 came after 61 into slot 4";
  sys_->UnloadStandardVoiceSheets();
  for (int32_t slot = 0; slot < kxSoundSystem::kVoiceSheetSlots; ++slot) EXPECT_EQ(sys_->GetVoiceSheet(slot), -1);
  sys_->ResetKitSound();
  EXPECT_EQ(kit->acfRegistered, 0);
  kxSndCmnParam::Get()->FreeCriData();
  zokxTgbinDocManager::Get().Release(("disc:" + path).c_str());
}

// ---- music, voices and sound events

// The duel the sound system reads: per record a character, a game mode, a
// human side and the save's music byte.
struct SndTestDuel {
  static inline int32_t charas[4] = {-1, -1, -1, -1};
  static inline int32_t mode = -1;
  static inline int32_t human = 0;
  static inline int32_t music = 0;
  static void Install(int32_t side0, int32_t side1, int32_t gameMode) {
    charas[0] = side0;
    charas[1] = side1;
    charas[2] = charas[3] = -1;
    mode = gameMode;
    human = 0;
    music = 0;
    kxSndDuelSource source;
    source.recordChara = [](int32_t index) { return index >= 0 && index < 4 ? charas[index] : -1; };
    source.gameMode = [] { return mode; };
    source.humanSide = [] { return human; };
    source.mainModeMusic = [] { return music; };
    kxSoundSystem::SetDuelSource(source);
  }
  static void Remove() { kxSoundSystem::SetDuelSource(kxSndDuelSource()); }
};

class SoundMusicTest : public SoundSystemTest {
 protected:
  void SetUp() override {
    SoundSystemTest::SetUp();
    SndTestDuel::Install(-1, -1, -1);
    ASSERT_EQ(sys_->LoadSoundSet(0, -1), 1);
    ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    sys_->RegisterSoundConfiguration();
    sys_->CreateSoundSet(0);
    kit_ = zokxCriAdx2Manager::Get();
    ASSERT_NE(kit_, nullptr);
    ASSERT_EQ(kit_->commonCueCount, testsupport::kGameMusicCueCount) << "the common cue sheet loads with the set";
  }
  void TearDown() override {
    SndTestDuel::Remove();
    sys_->UnloadAllSoundSets();
    for (int i = 0; i < 50 && sys_->IsReleaseIdle() == 0; ++i) {
      Frame(1);
      sys_->Ctrl();
    }
    sys_->ResetKitSound();
    SoundSystemTest::TearDown();
  }
  uint32_t Playback(int32_t player) const { return mwsound::PlayerPlayback(kit_->MusicPlayer(player)); }
  zokxCriAdx2Manager* kit_ = nullptr;
};

TEST_F(SoundMusicTest, SceneSituationsStartStopAndKeepTheirMusic) {
  sys_->PlaySceneBgm(3, -1);
  const uint32_t menu = Playback(0);
  EXPECT_EQ(sys_->GetMusicRequest(0), testsupport::kGameMusicMenuCue);
  sys_->PlaySceneBgm(3, -1);
  EXPECT_EQ(Playback(0), menu) << "situation 3 again leaves the menu music playing";
  EXPECT_TRUE(sys_->IsPlaybackPlaying(static_cast<int32_t>(menu)));

  sys_->PlaySceneBgm(42, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), 88);
  sys_->PlaySceneBgm(2, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), -1);
  sys_->PlaySceneBgm(42, -1);
  const uint32_t first = Playback(0);
  sys_->PlaySceneBgm(41, -1);
  EXPECT_NE(Playback(0), first) << "41 restarts 88 from its start";
  EXPECT_EQ(sys_->GetMusicRequest(0), 88);

  sys_->PlaySceneBgm(42, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), 88) << "42 leaves a requested 88 alone";
  sys_->PlaySceneBgm(0, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), testsupport::kGameMusicTitleCue);

  // A fade that forgets the request lets the same cue start again.
  EXPECT_EQ(sys_->PlayMusic(testsupport::kGameMusicTitleCue, 0), -1);
  sys_->FadeMusicPlayer(1, 0.5f, 10, 0);
  EXPECT_EQ(sys_->IsMusicRequested(testsupport::kGameMusicTitleCue), 0);
  EXPECT_GT(sys_->PlayMusic(testsupport::kGameMusicTitleCue, 0), 0);
  EXPECT_EQ(sys_->FindMusicCueByName("PL_1QEL01"), testsupport::kGameMusicThemeCue);
  EXPECT_EQ(sys_->FindMusicCueByName("NO_SUCH_MUSIC"), -1);
}

// The generated music as the kit plays it: the title's piece loops past
// its end, and the title, the menus, a fighter's theme, the gallery and the
// sound test's tracks each have notes starting at least twice a second and
// more than one pitch class a bar.
TEST_F(SoundMusicTest, GeneratedMusicHasMelodyAndRhythmAndLoopsPastItsEnd) {
  const auto mix = [&](int32_t cue, uint32_t ms) {
    const int32_t playback = sys_->PlayMusic(cue, 2);
    EXPECT_GT(playback, 0);
    const uint32_t frames = (48000 * ms / 1000 + 4799) / 4800 * 4800;
    std::vector<float> mixed(size_t{frames} * 2, 0.0f);
    for (uint32_t at = 0; at < frames; at += 4800) mwsound::Render(mixed.data() + size_t{at} * 2, 4800, 2, 48000);
    return std::make_pair(mixed, playback);
  };
  testsupport::MusicPiece title;
  ASSERT_TRUE(testsupport::GameMusicPieceOf(testsupport::kGameMusicTitleCue, &title));
  const uint32_t titleMs = testsupport::MusicPieceMilliseconds(title);
  EXPECT_EQ(kit_->GetCueLength(zokxCriAdx2Manager::kCommonSheet, testsupport::kGameMusicTitleCue, 0),
            static_cast<int32_t>(titleMs));
  {
    const auto [mixed, playback] = mix(testsupport::kGameMusicTitleCue, titleMs + 1000);
    EXPECT_TRUE(sys_->IsPlaybackPlaying(playback)) << "a second past its end";
    EXPECT_GT(SndTestMeasure(mixed, 48000 * titleMs / 1000 + 1200, 2400, 0).rms, 0.001);
    sys_->StopMusicPlayerNow(2);
  }
  const std::vector<testsupport::SyntheticFighterSpec>& roster = testsupport::SyntheticFighters();
  const int32_t theme = kxSoundSystem::BattleMusicOfChara(roster[1].id);
  for (int32_t cue : {testsupport::kGameMusicTitleCue, testsupport::kGameMusicMenuCue, theme,
                      testsupport::kGameMusicGalleryCue, testsupport::kGameMusicSoundTestCues[0],
                      testsupport::kGameMusicSoundTestCues[1], testsupport::kGameMusicSoundTestCues[2]}) {
    SCOPED_TRACE(testsupport::GameMusicCueName(cue));
    testsupport::MusicPiece piece;
    ASSERT_TRUE(testsupport::GameMusicPieceOf(cue, &piece));
    const double barMs = 4.0 * 60000.0 / piece.tempo;
    const uint32_t ms = static_cast<uint32_t>(2.0 * barMs);
    const auto [mixed, playback] = mix(cue, ms);
    sys_->StopMusicPlayerNow(2);
    // Onsets: 10 ms windows whose energy jumps to half again the window
    // before and above a tenth of the loudest.
    std::vector<double> energy;
    for (size_t f = 0; f + 480 <= mixed.size() / 2; f += 480) energy.push_back(SndTestMeasure(mixed, f, 480, 0).rms);
    const double top = *std::max_element(energy.begin(), energy.end());
    ASSERT_GT(top, 1e-3) << "heard";
    int onsets = 0;
    for (size_t w = 2; w < energy.size(); ++w)
      if (energy[w] > 1.5 * energy[w - 2] && energy[w] > 0.1 * top && energy[w - 1] <= 1.5 * energy[w - 2]) ++onsets;
    EXPECT_GE(onsets, static_cast<int>(2.0 * ms / 1000.0)) << onsets << " onsets in " << ms << " ms";
    // Each bar: the magnitude of the twelve pitch classes over 0.2 s of its
    // first beat (harmonics folded in, 65-2000 Hz, bins of 5 Hz); more than
    // one holds a quarter of the strongest.
    for (int bar = 0; bar < 2; ++bar) {
      const size_t first = static_cast<size_t>(48000.0 * barMs * bar / 1000.0);
      double chroma[12] = {};
      std::vector<double> windowed(9600);
      for (size_t i = 0; i < 9600; ++i)
        windowed[i] = (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / 9600.0)) * mixed[(first + i) * 2];
      for (size_t k = 13; k <= 400; ++k) {
        // The bin's magnitude by Goertzel's recurrence.
        const double coefficient = 2.0 * std::cos(2.0 * M_PI * static_cast<double>(k) / 9600.0);
        double s1 = 0.0, s2 = 0.0;
        for (const double v : windowed) {
          const double s0 = v + coefficient * s1 - s2;
          s2 = s1;
          s1 = s0;
        }
        const double hz = 5.0 * static_cast<double>(k);
        const int pc = static_cast<int>((std::lround(12.0 * std::log2(hz / 440.0)) % 12 + 12) % 12);
        chroma[pc] += std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
      }
      const double strongest = *std::max_element(chroma, chroma + 12);
      EXPECT_GE(std::count_if(chroma, chroma + 12, [&](double c) { return c > 0.25 * strongest; }), 2) << "bar " << bar;
    }
  }
  // Every fighter's theme plays 30 to 90 s before it comes round again.
  for (const testsupport::SyntheticFighterSpec& fighter : roster) {
    const int32_t cue = kxSoundSystem::BattleMusicOfChara(fighter.id);
    if (cue < 0) continue;
    const int32_t ms = kit_->GetCueLength(zokxCriAdx2Manager::kCommonSheet, cue, 0);
    EXPECT_GE(ms, 30000) << fighter.code;
    EXPECT_LE(ms, 90000) << fighter.code;
  }
  // The title, the menus, the gallery, the sound test's tracks and the
  // themes are pieces apart.
  std::set<std::tuple<int, int, int>> seen;
  for (int32_t cue : {testsupport::kGameMusicTitleCue, testsupport::kGameMusicMenuCue, theme,
                      kxSoundSystem::BattleMusicOfChara(roster[2].id), testsupport::kGameMusicGalleryCue,
                      testsupport::kGameMusicSoundTestCues[0], testsupport::kGameMusicSoundTestCues[1],
                      testsupport::kGameMusicSoundTestCues[2]}) {
    testsupport::MusicPiece piece;
    ASSERT_TRUE(testsupport::GameMusicPieceOf(cue, &piece));
    EXPECT_TRUE(seen.insert({piece.keyRoot, piece.tempo, piece.leadProgram}).second) << cue;
  }
}

TEST_F(SoundMusicTest, MenuVoiceLinesPlayByNameAndMessagesAnswerTheirLength) {
  // The character select's sound set loads its sheets 1 and 55 and the
  // standard ones: each takes a slot of its own, sheet 0 stays in its slot.
  ASSERT_EQ(sys_->LoadSoundSet(4, -1), 1);
  ASSERT_EQ(sys_->GetVoiceSheetSlot(0), 0) << "the generated menu voice sheet";
  EXPECT_EQ(sys_->GetVoiceSheetSlot(55), 2);
  // The character select's call of a picked fighter, stopped by an undo.
  const int32_t call = sys_->PlayCue("V_charasel_1qel_01", 0, -1);
  EXPECT_GT(call, 0);
  EXPECT_TRUE(sys_->IsBgmPlaying(0));
  sys_->StopBgm(0);
  EXPECT_EQ(sys_->PlayCue("V_charasel_none_01", 0, -1), 0);

  // A message record naming voice sheet 0 and its cue 5 (a number the
  // battle does not call: a tenth of a second of silence) answers that
  // cue's length; one naming a sheet in no slot answers 0.
  kxMessageManager messages;
  kxMessageManager* previous = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  testsupport::MessageRecordSpec line, elsewhere;
  line.id = "MSG_VOICE_LINE";
  line.text = "line";
  line.bgmId = 0;
  line.bgmCue = 5;
  elsewhere.id = "MSG_VOICE_ELSEWHERE";
  elsewhere.text = "else";
  elsewhere.bgmId = 40;
  elsewhere.bgmCue = 0;
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload({line, elsewhere});
  messages.AddTablePayload(1, "t", 0, payload.data(), static_cast<uint32_t>(payload.size()));
  EXPECT_EQ(sys_->GetMessageVoiceLength("MSG_VOICE_LINE"), 100);
  EXPECT_EQ(GetVoiceCueLength("MSG_VOICE_LINE"), 100) << "through the interface";
  EXPECT_EQ(sys_->GetMessageVoiceLength("MSG_VOICE_ELSEWHERE"), 0);
  // The talking fighter's talk lines, as the game's message file holds
  // them, answer the lengths of their voices.
  std::vector<testsupport::MessageRecordSpec> talk;
  testsupport::AppendTalkMessages(&talk, false, testsupport::GameSoundTalkVoiceCue(0));
  const std::vector<uint8_t> talkPayload = testsupport::BuildMessagePayload(talk);
  messages.AddTablePayload(2, "talk", 0, talkPayload.data(), static_cast<uint32_t>(talkPayload.size()));
  for (const testsupport::TalkLine& l : testsupport::TalkLines())
    EXPECT_EQ(GetVoiceCueLength(l.id), static_cast<int32_t>(l.milliseconds)) << l.id;
  kxFramework::Get().messages = previous;
  sys_->UnloadVoiceSheetSlot(1, 0);
}

// The announcer's calls as the battle plays them (voice sheet 0 by number)
// and the character select's name calls: spoken words, not tones.
TEST_F(SoundMusicTest, TheAnnouncerSpeaksTheBattlesCallsAndEachFighterItsName) {
  sys_->LoadVoiceSheet(1, 0, -1);
  ASSERT_EQ(sys_->GetVoiceSheetSlot(0), 0);
  kxSndSys* sound = kxSndSys::GetInstance();
  ASSERT_NE(sound, nullptr);
  struct Heard {
    double ms = 0.0;        // from the first to the last loud 10 ms
    double pitch = 0.0;     // of the loudest 50 ms
    double centroid = 0.0;  // of the loudest 50 ms, Hz
    int quietGaps = 0;      // quiet 10 ms stretches between loud ones
  };
  const auto hear = [&](const std::function<int32_t()>& start) {
    Heard heard;
    EXPECT_GT(start(), 0);
    const uint32_t frames = 48000 * 3;
    std::vector<float> mixed(size_t{frames} * 2, 0.0f);
    for (uint32_t at = 0; at < frames; at += 4800) mwsound::Render(mixed.data() + size_t{at} * 2, 4800, 2, 48000);
    sound->StopBgm(0);
    std::vector<double> rms;
    for (size_t f = 0; f + 480 <= frames; f += 480) rms.push_back(SndTestMeasure(mixed, f, 480, 0).rms);
    const double top = *std::max_element(rms.begin(), rms.end());
    if (top < 1e-3) return heard;
    size_t first = rms.size(), last = 0, loudest = 0;
    for (size_t w = 0; w < rms.size(); ++w) {
      if (rms[w] > 0.1 * top) first = std::min(first, w), last = w;
      double around = 0.0;
      for (size_t k = w; k < w + 5 && k < rms.size(); ++k) around += rms[k];
      double best = 0.0;
      for (size_t k = loudest; k < loudest + 5 && k < rms.size(); ++k) best += rms[k];
      if (around > best) loudest = w;
    }
    heard.ms = 10.0 * static_cast<double>(last - first + 1);
    for (size_t w = first; w <= last; ++w)
      if (rms[w] < 0.05 * top && rms[w - 1] >= 0.05 * top) ++heard.quietGaps;
    // The voice's pitch: the median over its loud stretches that are voiced.
    std::vector<double> voiced;
    for (size_t w = first; w + 5 <= last + 1; w += 2)
      if (rms[w] > 0.3 * top)
        if (const double hz = SndTestSpeechPitch(mixed, w * 480, 2400); hz > 0.0) voiced.push_back(hz);
    if (!voiced.empty()) {
      std::nth_element(voiced.begin(), voiced.begin() + static_cast<long>(voiced.size() / 2), voiced.end());
      heard.pitch = voiced[voiced.size() / 2];
    }
    const std::vector<double> power = SndTestSpectrum(mixed, loudest * 480, 2400);
    double sum = 0.0, weighted = 0.0;
    for (size_t k = 1; k < power.size(); ++k) sum += power[k], weighted += power[k] * 20.0 * static_cast<double>(k);
    heard.centroid = sum > 0.0 ? weighted / sum : 0.0;
    return heard;
  };
  const auto call = [&](int32_t cue) {
    SCOPED_TRACE(cue);
    return hear([&] { return sound->PlayBgm(0, cue, 0, -1.0f); });
  };
  // Each call: speech of a low voice, its energy in the band of speech.
  std::map<int32_t, Heard> calls;
  for (int32_t cue : {0, 1, 10, 14, 16, 18, 21, 34}) {
    SCOPED_TRACE(testsupport::GameAnnouncerCallText(cue));
    const Heard heard = call(cue);
    EXPECT_GT(heard.ms, 200.0);
    EXPECT_LT(heard.ms, 1600.0);
    EXPECT_GT(heard.pitch, 50.0) << "voiced";
    EXPECT_LT(heard.pitch, 250.0) << "a man's voice";
    EXPECT_GT(heard.centroid, 250.0);
    EXPECT_LT(heard.centroid, 3000.0);
    calls[cue] = heard;
  }
  EXPECT_GT(calls[34].ms, calls[14].ms + 200.0) << "\"Player one wins\" is longer than \"Fight\"";
  EXPECT_GE(calls[16].quietGaps + calls[34].quietGaps, 1) << "words apart";
  EXPECT_EQ(call(5).ms, 0.0) << "a number the battle does not call is silent";
  // The fighters say their names, each in a voice of its own.
  const std::vector<testsupport::SyntheticFighterSpec>& roster = testsupport::SyntheticFighters();
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(roster[k].code);
    const Heard name = hear([&] { return sound->PlayCue(("V_charasel_" + roster[k].code + "_01").c_str(), 0, -1); });
    EXPECT_GT(name.ms, 150.0);
    EXPECT_GT(name.pitch, 50.0) << "voiced";
    EXPECT_GT(name.centroid, 250.0);
  }
  // The talking fighter's talk lines are spoken, filling most of their
  // length.
  for (const testsupport::TalkLine& l : testsupport::TalkLines()) {
    if (std::count(l.english, l.english + std::strlen(l.english), ' ') < 3) continue;  // a sentence
    SCOPED_TRACE(l.english);
    const Heard line = hear([&] { return sound->PlayCue((std::string("V_") + l.id).c_str(), 0, -1); });
    EXPECT_GT(line.ms, 0.4 * l.milliseconds);
    EXPECT_LE(line.ms, l.milliseconds + 10.0);
    EXPECT_GT(line.pitch, 50.0) << "voiced";
    EXPECT_GE(line.quietGaps, 1) << "words apart";
  }
  std::set<std::tuple<std::string, int, int>> voices;
  for (const testsupport::SyntheticFighterSpec& f : roster) {
    const testsupport::SpeechVoice v = testsupport::GameSoundFighterSpeech(f.id);
    EXPECT_TRUE(voices.insert({v.name, v.pitch, v.wordsPerMinute}).second) << f.code;
  }
  sys_->UnloadVoiceSheetSlot(1, 0);
}

TEST_F(SoundMusicTest, EffectsVolumeZeroSilencesEffectsButNotMusic) {
  sys_->SetSeVolume(-1.0f);
  EXPECT_FLOAT_EQ(sys_->GetVolume(kxSoundSystem::kEffects), 0.0f);
  const auto heard = [this](bool effect, bool music) {
    if (effect) sys_->Play(FindSoundIdByName("SE_SYS_DECIDE"), -1);
    if (music) sys_->PlayMusic(testsupport::kGameMusicMenuCue, 1);
    const size_t before = sink_.PlayedFloats().size() / 2;
    Frame(60);
    const std::vector<float> played = sink_.PlayedFloats();
    const SndTestFigures figures = SndTestMeasure(played, before, played.size() / 2 - before, 0);
    sys_->StopMusicPlayerNow(1);
    sys_->StopAll();
    Frame(5);
    sys_->Ctrl();
    return figures.rms;
  };
  EXPECT_LT(heard(true, false), 1e-5) << "the decide tone at effects volume 0";
  EXPECT_GT(heard(false, true), 1e-3) << "the menu music plays on";
  sys_->SetSeVolume(1.0f);
  EXPECT_GT(heard(true, false), 1e-3) << "the decide tone at effects volume 1";
}

TEST_F(SoundMusicTest, BattleStartPicksTheThemeByModeAndTheMusicByte) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t human;
    int32_t music;
    int32_t request;  // after situation 14
    int32_t note;
  };
  // Side 0 is character 1 (cue 19), side 1 character 2 (cue 21); the menu
  // music (45) plays before.
  const Case cases[] = {{"versus mode 2: side 1", 2, 0, 0, 21, 0},
                        {"online, human side 1: side 0", 6, 1, 0, 19, 0},
                        {"online, human side 0: side 1", 7, 0, 0, 21, 0},
                        {"main mode, byte 0: side 0", 1, 0, 0, 19, 0},
                        {"main mode, byte 1: side 1", 1, 0, 1, 21, 0},
                        {"main mode, byte 2: keeps the music and notes it", 1, 0, 2, 45, 1},
                        {"main mode, byte 5: no theme", 1, 0, 5, 45, 0}};
  for (const Case& c : cases) {
    SndTestDuel::Install(1, 2, c.mode);
    SndTestDuel::human = c.human;
    SndTestDuel::music = c.music;
    kxSndCmnParam::Get()->mainModeMusicNote = 0;
    sys_->StopMusicPlayer(0);
    sys_->PlayMusic(45, 0);
    sys_->PlaySceneBgm(14, -1);
    EXPECT_EQ(sys_->GetMusicRequest(0), c.request) << c.name;
    EXPECT_EQ(kxSndCmnParam::Get()->mainModeMusicNote, c.note) << c.name;
  }
  // Byte 2's note keeps the music through the battle's end, once.
  sys_->PlaySceneBgm(15, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), 45) << "byte 5 (above 3) leaves the music at the battle's end";
  SndTestDuel::music = 2;
  sys_->PlayMusic(45, 0);
  sys_->PlaySceneBgm(14, -1);
  sys_->PlaySceneBgm(15, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), 45) << "the note kept the music";
  EXPECT_EQ(kxSndCmnParam::Get()->mainModeMusicNote, 0);
  sys_->PlaySceneBgm(15, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), -1);
  EXPECT_EQ(kxSoundSystem::BattleMusicOfChara(21), -1);
  EXPECT_EQ(kxSoundSystem::BattleMusicOfChara(109), 96);
  EXPECT_EQ(kxSoundSystem::BattleMusicOfChara(14), -1) << "absent from the table";
}

TEST_F(SoundMusicTest, AisacSituationsRampControlTwoOverThirtyFrames) {
  struct Case {
    int32_t situation;
    float from;
    float to;
  };
  // Without an active ramp 11 starts from 0 and 9 from 1.
  const Case cases[] = {{10, 0.0f, 0.0f}, {13, 1.0f, 1.0f}, {11, 0.0f, 1.0f}, {9, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    kit_->rampActive[0] = 0;
    sys_->PlaySceneBgm(c.situation, -1);
    EXPECT_EQ(kit_->rampActive[0], 1) << c.situation;
    EXPECT_EQ(kit_->rampControlId[0], 2) << c.situation;
    EXPECT_NEAR(kit_->rampValue[0], c.from, 1e-6f) << c.situation;
    EXPECT_NEAR(kit_->rampStep[0], (c.to - c.from) / 30.0f, 1e-6f) << c.situation;
    EXPECT_EQ(kit_->rampPlayer[0], kit_->MusicPlayer(0)) << c.situation;
  }
  EXPECT_EQ(sys_->GetMusicRequest(0), 1) << "10 and 13 play cue 1";
}

TEST_F(SoundMusicTest, AppealVoiceDucksTheMusicOnlyWithMusicVolume) {
  SndTestDuel::Install(8, 2, 2);
  Attach(2, 0, "appeal_voice", 150, 600.0, 200);
  sys_->SetVoiceRecordCharacter(0, 8);
  sys_->SetVoiceRecordBank(0, 0, 0);
  sys_->PlayMusic(45, 0);
  sys_->SetMusicVolume(0.0f);
  sys_->StartAppealVoice(0, 8, "pl_dem_appeal_03_st");
  EXPECT_EQ(sys_->GetMusicRequest(0), 45) << "music volume 0: the music is left alone";
  EXPECT_EQ(kit_->musicFades[0].direction, -1);
  EXPECT_EQ(sys_->IsAppealVoiceActive(), 1);
  sys_->StopAppealVoice(0);
  EXPECT_EQ(sys_->IsAppealVoiceActive(), 0);

  sys_->SetMusicVolume(1.0f);
  sys_->StartAppealVoice(0, 8, "pl_dem_appeal_02_st");
  EXPECT_EQ(sys_->IsAppealVoiceActive(), 0) << "another animation plays no appeal";
  sys_->StartAppealVoice(0, 8, "pl_dem_appeal_03_st");
  EXPECT_EQ(sys_->GetMusicRequest(0), -1) << "the duck forgets the request";
  EXPECT_EQ(kit_->musicFades[0].direction, 1);
  // The battle pause brings the music back while the appeal speaks.
  sys_->PauseGameSound();
  EXPECT_EQ(kit_->musicFades[0].direction, 0);
  sys_->ResumeGameSound();
  EXPECT_EQ(kit_->musicFades[0].direction, 1);
  sys_->StopAppealVoice(0);
  EXPECT_EQ(kit_->musicFades[0].direction, 0);
}

TEST_F(SoundMusicTest, FailPlayMusicUtilityStartsSideOnesTheme) {
  SndTestDuel::Install(1, 2, 1);
  kxEventManager events;
  kxEventManager* previous = kxFramework::Get().eventManager;
  kxFramework::Get().eventManager = &events;
  kxSndCmnParam::Get()->Listen();
  kxSndCmnParam::Get()->mainModeMusicNote = 1;
  events.Send(kxEventNameHash("SomethingElse"), -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), -1);
  events.Send(kxEventNameHash("FailPlayMusicUtility"), -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), 21);
  EXPECT_EQ(kxSndCmnParam::Get()->mainModeMusicNote, 0);
  kxSndCmnParam::Get()->Unlisten();
  kxFramework::Get().eventManager = previous;
}

TEST_F(SoundMusicTest, StopEverythingClearsRequestsAndEventSets) {
  sys_->PlayMusic(45, 0);
  sys_->PlayMusic(46, 1);
  kxSndEventManager* events = GetSndEventManager();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->GetOrCreateSet(3), nullptr);
  sys_->StopSoundForNetwork();
  EXPECT_EQ(events->GetSet(3), nullptr);
  EXPECT_EQ(sys_->GetMusicRequest(0), -1) << "the engine's stop clears every request";
  sys_->PlayMusic(45, 0);
  sys_->StopMusicAndVoices();
  EXPECT_EQ(sys_->GetMusicRequest(0), -1);
  events->GetOrCreateSet(5);
  sys_->StopAllSound();
  EXPECT_EQ(events->GetSet(5), nullptr);
  // The return to the boot stops every sound through the game's hook.
  const kxGameServiceHooks saved = kxGetGameServiceHooks();
  kxInstallSoundSystem();
  SndTestDuel::Install(-1, -1, -1);
  sys_->PlayMusic(45, 0);
  events->GetOrCreateSet(6);
  kxGame::PrepareReturnToBoot();
  EXPECT_EQ(sys_->GetMusicRequest(0), -1);
  EXPECT_EQ(events->GetSet(6), nullptr);
  kxSetGameServiceHooks(&saved);
  kxSndSys::SetFactory(nullptr);
  kxSoundSystem::SetFighterSource(nullptr);
  kxSoundSystem::SetStoryMusicSource(nullptr);
  // Story music needs a name.
  sys_->PlayStoryMusic(nullptr);
  EXPECT_EQ(sys_->GetMusicRequest(0), -1);
  sys_->PlayStoryMusic("BGM_TITLE");
  EXPECT_EQ(sys_->GetMusicRequest(0), testsupport::kGameMusicTitleCue);
}

TEST_F(SoundMusicTest, TheOnlineMenuMusicFollowsTheLoadedMusicAndDialogsStopEverySound) {
  sys_->LoadVoiceSheet(1, 0, -1);
  ASSERT_EQ(sys_->GetVoiceSheetSlot(0), 0);
  EXPECT_FALSE(sys_->IsBgmLoaded(45));
  // Coming from the main menus (music 45) the online menu stops their music
  // and the line on voice channel 0, then starts its own (74).
  sys_->PlaySceneBgm(3, -1);
  ASSERT_GT(sys_->PlayCue("V_charasel_1qel_01", 0, -1), 0);
  // The line's data has come and it plays before the menu stops it.
  ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
  Frame();
  ASSERT_TRUE(sys_->IsBgmPlaying(0)) << "the line plays";
  EXPECT_TRUE(sys_->IsBgmLoaded(45));
  kxSceneNetBattleMenu::StartMenuMusic();
  zokxCriAdx2Manager::UpdateInstance();
  // The line fades out over the voice player's half second.
  Frame(60);
  EXPECT_FALSE(sys_->IsBgmPlaying(0)) << "situation 4 stopped the line";
  EXPECT_EQ(sys_->GetMusicRequest(0), 74);
  EXPECT_FALSE(sys_->IsBgmLoaded(45));
  EXPECT_TRUE(sys_->IsBgmLoaded(74));
  // Back from a battle with 74 still in: nothing is stopped or restarted.
  const uint32_t online = Playback(0);
  ASSERT_GT(sys_->PlayCue("V_charasel_1qel_01", 0, -1), 0);
  kxSceneNetBattleMenu::StartMenuMusic();
  EXPECT_TRUE(sys_->IsBgmPlaying(0));
  EXPECT_EQ(Playback(0), online);
  EXPECT_FALSE(sys_->IsBgmLoaded(-1)) << "a free slot holds no music";

  // A system dialog: the effects and the main music stop.
  Attach(0, 0, "common_test", 4, 1000.0, 2000);
  const int32_t effect = sys_->Play(1, -1);
  ASSERT_GE(effect, 0);
  Frame();
  kxSndSys* sound = kxSndSys::GetInstance();
  sound->StopSoundsForDialog();
  zokxCriAdx2Manager::UpdateInstance();
  Frame();
  sys_->Ctrl();
  EXPECT_EQ(sys_->GetSlot(effect).soundId, -1);
  EXPECT_EQ(sys_->GetMusicRequest(0), -1);
  sys_->UnloadVoiceSheetSlot(1, 0);

  // The damage looks' hit sounds are the battle list's cues; outside it none.
  EXPECT_EQ(sound->GetHitSoundId(0), sys_->FindSoundIdByName("SE_BTL_SWING"));
  EXPECT_EQ(sound->GetHitSoundId(1), 4097);
  EXPECT_EQ(sound->GetHitSoundId(static_cast<int32_t>(testsupport::kGameSoundBattleCues)), -1);
  EXPECT_EQ(sound->GetHitSoundId(-1), -1);
}

// A hit's feedback plays the sound cue its damage look names from the
// battle list, through the running sound system.
TEST_F(SoundMusicTest, AHitsFeedbackPlaysItsLooksCueOfTheBattleList) {
  Attach(3, 0, "battle", 200, 1000.0, 20);
  {
    testsupport::HitDuel duel;  // its recorder stands aside for the system
    kxSndSys::SetInstance(sys_.get());
    kxDamageSpec spec;
    spec.damageId = testsupport::HitDuel::KindRow(1);
    spec.damageLookId = testsupport::HitDuel::kSoundLook;  // hit sound index 7
    duel.D().ShowHitEffect(&spec, zokxVector3(0, 0, 100), nullptr, kxFlagSet128{});
    std::vector<int32_t> playing;
    for (int32_t i = 0; i < kxSoundSystem::kSlotCount; ++i)
      if (sys_->GetSlot(i).soundId != -1) playing.push_back(sys_->GetSlot(i).soundId);
    EXPECT_EQ(playing, std::vector<int32_t>{4096 + 7});
    EXPECT_TRUE(duel.Sound().positional.empty());
  }
  kxSndSys::SetInstance(sys_.get());
}

// The battle's sounds as the game loads them (the battle set of the
// generated files for two fighters of the roster) and the engine mixes
// them: hits are sharp noise, voices have formants and a moving pitch.
TEST_F(SoundMusicTest, GeneratedHitsAreSharpNoiseAndVoicesHaveFormantsAndAPitchContour) {
  const std::vector<testsupport::SyntheticFighterSpec>& roster = testsupport::SyntheticFighters();
  SndTestDuel::Install(roster[0].id, roster[1].id, 2);
  ASSERT_EQ(sys_->LoadSoundSet(1, static_cast<int32_t>(0x23EF2730u)), 1);  // the generated arena
  ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
  sys_->CreateSoundSet(1);
  ASSERT_EQ(sys_->IsBankPresent(3, 0), 1) << "the battle bank";
  ASSERT_NE(sys_->GetPlayerVoiceBank(0), sys_->GetPlayerVoiceBank(1)) << "two fighters, two voice banks";
  const auto played = [this](auto start, int frames) {
    const size_t before = sink_.PlayedFloats().size() / 2;
    const int32_t slot = start();
    EXPECT_GE(slot, 0);
    Frame(frames);
    sys_->Ctrl();
    std::vector<float> out = sink_.PlayedFloats();
    // The onset: the first sample above a twentieth of the new sound's peak
    // (the sound before may still ring in the reverb).
    float peak = 0.0f;
    for (size_t f = before; f * 2 < out.size(); ++f) peak = std::max(peak, std::fabs(out[f * 2]));
    size_t onset = before;
    while (onset * 2 < out.size() && std::fabs(out[onset * 2]) < 0.05f * peak) ++onset;
    return std::make_pair(out, onset);
  };
  // The hit sounds the blows' damage looks name (the generated table the
  // battle reads), and hits of the bank across it: light, heavy, medium,
  // light and heavy.
  kxDamageEffect looks;
  const testsupport::Bytes lookPayload = testsupport::SyntheticDamageEffectPayload();
  looks.BuildFromPayload(lookPayload.data(), lookPayload.size());
  std::vector<int32_t> hitIds;
  for (int32_t look = 0; look < looks.GetCount(); ++look)
    if (looks.GetRow(look)->hitSoundIndex != -1)
      hitIds.push_back(sys_->GetHitSoundId(looks.GetRow(look)->hitSoundIndex));
  ASSERT_GE(hitIds.size(), 2u) << "the light and the heavy blow sound";
  for (int32_t cue = 1; cue < static_cast<int32_t>(testsupport::kGameSoundBattleCues); cue += 41)
    hitIds.push_back(4096 + cue);
  for (int32_t id : hitIds) {
    SCOPED_TRACE(id);
    const auto [out, onset] = played([&] { return sys_->Play(id, -1); }, 40);
    ASSERT_LT((onset + 4800) * 2, out.size()) << "the hit was heard";
    // Flat (noise-like) over its first 30 ms, at its peak within 5 ms.
    EXPECT_GE(SndTestFlatness(SndTestSpectrum(out, onset, 1440)), 0.3);
    size_t peakAt = onset;
    for (size_t f = onset; f < onset + 4800; ++f)
      if (std::fabs(out[f * 2]) > std::fabs(out[peakAt * 2])) peakAt = f;
    size_t rise = onset;
    while (std::fabs(out[rise * 2]) < 0.9f * std::fabs(out[peakAt * 2])) ++rise;
    EXPECT_LT(rise - onset, 240u) << "the attack takes under 5 ms";
  }
  // The swing swells: its middle is louder than its start.
  const auto [swing, swingOnset] = played([&] { return sys_->Play(4096, -1); }, 40);
  EXPECT_GT(SndTestMeasure(swing, swingOnset + 3840, 960, 0).rms, 2.0 * SndTestMeasure(swing, swingOnset, 960, 0).rms);

  // Voices of each side: an attack call falling, one rising, and the first
  // spoken line (three syllables, falling).
  struct VoiceCase {
    int32_t cue;
    uint32_t ms;
    uint32_t lastMs;  // where the last 50 ms whose pitch is read begin
    double moves;     // the last pitch over the first at least (above 1) or at most
  };
  const VoiceCase voiceCases[] = {
      {0, 160, 90, 0.97}, {1, 170, 100, 1.03}, {88, testsupport::kGameSoundLineMs, 350, 1.0 / 1.1}};
  double pitches[2] = {};
  for (int32_t side = 0; side < 2; ++side) {
    for (const VoiceCase& v : voiceCases) {
      SCOPED_TRACE(testing::Message() << "side " << side << " cue " << v.cue);
      const auto [out, onset] = played([&] { return sys_->PlayVoiceEx(8192 + v.cue, side, -1, 0.0f, 1.0f, 0); }, 70);
      ASSERT_LT((onset + 48000 * v.ms / 1000) * 2, out.size());
      // The first 100 ms past the attack, read at its harmonics (bins of
      // 10 Hz): two formant peaks between 300 and 3000 Hz, each above both
      // harmonics beside it.
      const std::vector<double> power = SndTestSpectrum(out, onset + 1200, 4800);
      const double f0 = SndTestPitch(out, onset + 1200, 2400);
      ASSERT_GT(f0, 70.0);
      std::vector<double> harmonics;
      for (double hz = f0; hz < 3300.0; hz += f0) {
        double top = 0.0;
        for (size_t b = static_cast<size_t>((hz - f0 / 3.0) / 10.0); b <= static_cast<size_t>((hz + f0 / 3.0) / 10.0);
             ++b)
          if (b < power.size()) top = std::max(top, power[b]);
        harmonics.push_back(top);
      }
      const double loudest = *std::max_element(harmonics.begin(), harmonics.end());
      int peaks = 0;
      for (size_t h = 1; h + 1 < harmonics.size(); ++h) {
        const double hz = f0 * static_cast<double>(h + 1);
        if (hz >= 300.0 && hz <= 3000.0 && harmonics[h] > harmonics[h - 1] && harmonics[h] > harmonics[h + 1] &&
            harmonics[h] > 1e-3 * loudest)
          ++peaks;
      }
      EXPECT_GE(peaks, 2) << "formant peaks";
      // The pitch glides from its start to its end.
      const double start = SndTestPitch(out, onset + 1200, 2400);
      const double end = SndTestPitch(out, onset + 48 * v.lastMs, 2400);
      if (v.moves < 1.0)
        EXPECT_LT(end, start * v.moves) << start << " Hz to " << end << " Hz";
      else
        EXPECT_GT(end, start * v.moves) << start << " Hz to " << end << " Hz";
      if (v.cue == 88) pitches[side] = start;
    }
  }
  EXPECT_GT(std::fabs(pitches[0] - pitches[1]), 5.0) << "two fighters, two voices";
  // Every fighter has its voice bank among the files, and no two fighters
  // of the roster speak with one voice: their banks, built as the folder's
  // writer builds them but under one name and id, differ in their sounds.
  std::set<std::string> banks;
  for (const testsupport::GameDataFile& file : testsupport::SharedGameSoundFiles())
    if (file.path.rfind("data/sound/PC/JP/PL_", 0) == 0) banks.insert(file.path);
  std::set<std::vector<uint8_t>> sounds;
  for (const testsupport::SyntheticFighterSpec& f : roster) {
    EXPECT_EQ(banks.count("data/sound/PC/JP/" + testsupport::GameSoundFighterName(f.code) + "_pl.tgbin"), 1u) << f.code;
    EXPECT_TRUE(sounds
                    .insert(testsupport::BuildGameSoundBank(
                        "voice", 1,
                        testsupport::GameSoundVoiceTones(testsupport::GameSoundFighterVoiceHz(f.id),
                                                         testsupport::GameSoundFighterVowel(f.id))))
                    .second)
        << f.code << " sounds like another";
  }
}

// The word fighter's word move speaks words: every sound id of the move's
// voice table, played on the fighter's side as the move plays it, is a
// voiced word longer than the call another fighter makes on that cue, and
// short enough to end before the move's next word; the ids are as many
// words as they are ids.
TEST_F(SoundMusicTest, TheWordMovesVoicesAreSpokenWordsOfTheWordFighter) {
  const std::vector<testsupport::SyntheticFighterSpec>& roster = testsupport::SyntheticFighters();
  ASSERT_NE(roster[0].id, testsupport::kWekFighterId);
  SndTestDuel::Install(testsupport::kWekFighterId, roster[0].id, 2);
  ASSERT_EQ(sys_->LoadSoundSet(1, static_cast<int32_t>(0x23EF2730u)), 1);  // the generated arena
  ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
  sys_->CreateSoundSet(1);
  struct Heard {
    double ms = 0.0;            // from the first to the last loud 10 ms
    int voiced = 0;             // loud 50 ms stretches with a voice's pitch
    std::vector<double> shape;  // the level of each 10 ms, to the loudest
  };
  const auto hear = [&](int32_t id, int32_t side) {
    Heard heard;
    const size_t before = sink_.PlayedFloats().size() / 2;
    EXPECT_GE(sys_->PlayVoice(id, side, -1, nullptr), 0);
    Frame(100);
    sys_->Ctrl();
    const std::vector<float> out = sink_.PlayedFloats();
    std::vector<double> rms;
    for (size_t f = before; (f + 480) * 2 <= out.size(); f += 480) rms.push_back(SndTestMeasure(out, f, 480, 0).rms);
    if (rms.empty()) return heard;
    const double top = *std::max_element(rms.begin(), rms.end());
    if (top < 1e-3) return heard;
    size_t first = rms.size(), last = 0;
    for (size_t w = 0; w < rms.size(); ++w)
      if (rms[w] > 0.1 * top) first = std::min(first, w), last = w;
    heard.ms = 10.0 * static_cast<double>(last - first + 1);
    for (size_t w = first; w + 5 <= last + 1; w += 5)
      if (rms[w] > 0.3 * top && SndTestSpeechPitch(out, before + w * 480, 2400) > 50.0) ++heard.voiced;
    for (size_t w = first; w <= last; ++w) heard.shape.push_back(rms[w] / top);
    return heard;
  };
  std::set<int32_t> ids;
  for (int32_t id : kxPlAct_6_WEK_14_Word::kWordVoices)
    if (id >= 0) ids.insert(id);
  ASSERT_EQ(ids.size(), testsupport::WekWordVoices().size()) << "a word for every id";
  std::set<std::vector<double>> words;
  for (int32_t id : ids) {
    SCOPED_TRACE(id);
    const Heard word = hear(id, 0);
    const Heard call = hear(id, 1);
    EXPECT_GT(word.ms, call.ms + 60.0) << "a word, not the other fighter's call";
    EXPECT_LE(word.ms, testsupport::kGameSoundWordMs + 40.0) << "said before the next word";
    EXPECT_GE(word.voiced, 2) << "voiced";
    EXPECT_TRUE(words.insert(word.shape).second) << "a word of its own";
  }
  SndTestDuel::Remove();
}

TEST_F(SoundSystemTest, ASidesVoicesPauseMuteAndItsSideSoundsStopAlone) {
  SndTestDuel::Install(1, 2, 2);
  Attach(2, 0, "voice_side0", 160, 500.0, 2000);
  Attach(2, 3, "voice_side1", 160, 520.0, 2000);
  sys_->SetVoiceRecordCharacter(0, 1);
  sys_->SetVoiceRecordCharacter(1, 2);
  sys_->SetVoiceRecordBank(0, 0, 0);
  sys_->SetVoiceRecordBank(1, 0, 3);
  kxSndSys* sound = kxSndSys::GetInstance();
  // The rush contest's loop (8340) on both sides, panned apart.
  const int32_t loop0 = sound->PlaySideSound(8340, 0, 0, -30.0f, 1.0f, 0);
  const int32_t loop1 = sound->PlaySideSound(8340, 1, 0, 30.0f, 1.0f, 0);
  ASSERT_GE(loop0, 0);
  ASSERT_GE(loop1, 0);
  EXPECT_EQ(sys_->GetSlot(loop0).owner, 0);
  EXPECT_EQ(sys_->GetSlot(loop1).owner, 1);
  EXPECT_EQ(sound->PlaySideSound(8340, 2, 0, 0.0f, 1.0f, 0), -1) << "no third side";
  Frame();

  // A just guard (or a round end) pauses the guarded side's voices only.
  sound->SetSideVoicePaused(1, true);
  Frame();
  EXPECT_TRUE(sys_->GetVoiceHandle(loop1).IsPaused());
  EXPECT_FALSE(sys_->GetVoiceHandle(loop0).IsPaused());
  sound->SetSideVoicePaused(1, false);
  Frame();
  EXPECT_FALSE(sys_->GetVoiceHandle(loop1).IsPaused());

  // A super attack's direction mutes the linked side: its sounding voice and
  // the voices it starts meanwhile; the other side is heard.
  sound->SetSideVoiceMute(0, 1);
  EXPECT_TRUE(sys_->IsSideVoiceMuted(0));
  EXPECT_FALSE(sys_->IsSideVoiceMuted(1));
  const int32_t during = sys_->PlayVoice(8193, 0, -1, nullptr);
  ASSERT_GE(during, 0);
  Frame();
  sound->SetSideVoiceMute(0, 0);
  EXPECT_FALSE(sys_->IsSideVoiceMuted(0));
  sound->SetSideVoiceMute(5, 1);
  EXPECT_FALSE(sys_->IsSideVoiceMuted(5));

  // The contest's end stops the loop of each side; other voices go on.
  sound->StopSideSound(8340, 0);
  EXPECT_EQ(sys_->GetSlot(loop0).soundId, -1);
  EXPECT_EQ(sys_->GetSlot(loop1).soundId, 8340);
  EXPECT_EQ(sys_->GetSlot(during).soundId, 8193);
  sound->StopSideSound(8340, 1);
  EXPECT_EQ(sys_->GetSlot(loop1).soundId, -1);
  SndTestDuel::Remove();
  sys_->ResetVoiceRecords();
}

TEST_F(SoundSystemTest, VoicesTakeTheirPlayersBanksGroupsAndGains) {
  // Side 0 is character 1, side 1 character 92 with support character 5.
  SndTestDuel::Install(1, 92, 2);
  SndTestDuel::charas[3] = 5;
  Attach(2, 0, "voice_side0", 110, 500.0, 100);
  Attach(2, 3, "voice_side1", 110, 520.0, 100);
  Attach(2, 9, "voice_support1", 110, 540.0, 100);
  kxSoundTable::Table groups;
  groups[8193] = {100.0f, -1, 1};
  groups[8194] = {100.0f, -1, 2};
  groups[8197] = {100.0f, -1, 5};
  for (int32_t slot : {0, 3, 9}) sys_->BindSlotTable(2, slot, &groups);
  for (int32_t record = 0; record < 4; ++record) sys_->SetVoiceRecordCharacter(record, SndTestDuel::charas[record]);
  sys_->SetVoiceRecordBank(0, 0, 0);
  sys_->SetVoiceRecordBank(1, 0, 3);
  sys_->SetVoiceRecordBank(3, 0, 9);
  EXPECT_EQ(sys_->GetPlayerVoiceBank(1), 3);
  EXPECT_EQ(sys_->GetPlayerVoiceBank(4), -1);
  EXPECT_EQ(sys_->GetSupportVoiceBank(1), 9);
  EXPECT_EQ(sys_->GetSupportVoiceBank(2), -1);
  EXPECT_EQ(sys_->FindVoiceRecord(92), &sys_->PlayerVoice(1));

  // Group 5 is exclusive per player: the first stops at the next step.
  const int32_t first = sys_->PlayVoice(8197, 0, -1, nullptr);
  const int32_t other = sys_->PlayVoice(8197, 1, -1, nullptr);
  const int32_t second = sys_->PlayVoice(8197, 0, -1, nullptr);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(sys_->GetSlot(first).stopRequested, 1);
  EXPECT_EQ(sys_->GetSlot(other).stopRequested, 0) << "another player's voice of the group";
  sys_->Ctrl();
  EXPECT_EQ(sys_->GetSlot(first).soundId, -1);
  EXPECT_EQ(sys_->GetSlot(second).soundId, 8197);
  // Groups 0-2 overlap; a voice without an entry is group 10 and exclusive.
  const int32_t low0 = sys_->PlayVoice(8193, 0, -1, nullptr);
  const int32_t low1 = sys_->PlayVoice(8193, 0, -1, nullptr);
  EXPECT_EQ(sys_->GetSlot(low0).stopRequested + sys_->GetSlot(low1).stopRequested, 0);
  EXPECT_EQ(sys_->GetSlot(low0).group, 1);
  const int32_t plain0 = sys_->PlayVoice(8200, 0, -1, nullptr);
  EXPECT_EQ(sys_->GetSlot(plain0).group, 10);
  sys_->PlayVoice(8201, 0, -1, nullptr);
  EXPECT_EQ(sys_->GetSlot(plain0).stopRequested, 1);
  sys_->Ctrl();

  // Character 92's gains; the emitters of a player's and its support's voices.
  EXPECT_FLOAT_EQ(sys_->GetSlot(sys_->PlayVoice(8290, 1, -1, nullptr)).volume, 0.85f);
  EXPECT_FLOAT_EQ(sys_->GetSlot(sys_->PlayVoice(8300, 1, -1, nullptr)).volume, 0.6f);
  // The super-attack cue: cue kind + 26 of the side's own bank, at 0.65 for
  // character 92 (not its voices' 0.85 or 0.6); no cue for a third side.
  const int32_t cue0 = sys_->PlayGhaCue(0, 1, 2);
  const int32_t cue1 = sys_->PlayGhaCue(1, 92, 1);
  ASSERT_GE(cue0, 0);
  ASSERT_GE(cue1, 0);
  EXPECT_EQ(sys_->GetSlot(cue0).soundId, 8192 + 28);
  EXPECT_FLOAT_EQ(sys_->GetSlot(cue0).volume, 1.0f);
  EXPECT_EQ(sys_->GetSlot(cue1).soundId, 8192 + 27);
  EXPECT_FLOAT_EQ(sys_->GetSlot(cue1).volume, 0.65f);
  EXPECT_EQ(sys_->PlayGhaCue(2, 1, 1), -1);
  sys_->Ctrl();
  const zokxVector3 at(1.0f, 0.0f, 2.0f);
  EXPECT_EQ(sys_->GetSlot(sys_->PlayVoice(8194, 1, -1, &at)).emitter, 5);
  EXPECT_EQ(sys_->GetSlot(sys_->PlaySupportVoice(8194, 1, -1, &at)).emitter, 11);
  EXPECT_GE(sys_->PlaySupportVoice(8378, 1, -1, nullptr), 0);
  EXPECT_EQ(sys_->PlaySupportVoice(8378, 1, -1, nullptr), -1) << "a support call of a busy group";
  EXPECT_EQ(sys_->PlayVoiceEx(8193, 2, 16, 0.0f, 1.0f, 0), -1) << "a parametrised voice from bank slot 16";
  EXPECT_EQ(sys_->PlayVoice(8193, 2, 15, nullptr), -1) << "no bank in the default slot";

  // The time-stop flag keeps a player's voices running through the pause.
  const int32_t spoken = sys_->PlayVoice(8193, 0, -1, nullptr);
  Frame();
  kxSndCmnParam::Get()->timeStop = 1;
  sys_->SetPlayerVoicesPaused(0, 1);
  Frame();
  EXPECT_FALSE(sys_->GetVoiceHandle(spoken).IsPaused());
  kxSndCmnParam::Get()->timeStop = 0;
  sys_->SetPlayerVoicesPaused(0, 1);
  Frame();
  EXPECT_TRUE(sys_->GetVoiceHandle(spoken).IsPaused());
  sys_->SetPlayerVoicesPaused(0, 0);
  Frame();
  EXPECT_FALSE(sys_->GetVoiceHandle(spoken).IsPaused());
  SndTestDuel::Remove();
  sys_->ResetVoiceRecords();
}

TEST_F(SoundSystemTest, SupportCallsRemapAndCostumeSoundsComeFromTheirTables) {
  struct Case {
    const char* name;
    int32_t support;
    int32_t player;
    int32_t id;
  };
  const Case cases[] = {{"17 with 84", 17, 84, 8381},
                        {"17 with 7", 17, 7, 8380},
                        {"17 with another", 17, 1, 8378},
                        {"5 has no list", 5, 84, 8378},
                        {"a support without a row", 111, 84, 8378}};
  for (const Case& c : cases) {
    SndTestDuel::Install(-1, c.player, 2);
    SndTestDuel::charas[3] = c.support;
    EXPECT_EQ(sys_->RemapSupportCall(8378, 1), c.id) << c.name;
    EXPECT_EQ(sys_->RemapSupportCall(8377, 1), 8377) << c.name;
  }
  SndTestDuel::Remove();

  Attach(3, 0, "battle_test", 210, 800.0, 100);
  sys_->PlayCostumeSound(42, 2, 0x3060u, zokxVector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(sys_->IsIdActive(4250), 1);
  sys_->PlayCostumeSound(7, 0, 0xE000E0u, zokxVector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(sys_->IsIdActive(4123), 1) << "character 7, costume 0: column 3";
  sys_->PlayFloorSound(98, 0, 0x0F3D6Au, zokxVector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(sys_->IsIdActive(4301), 1) << "the floor key is masked with 0xF0F0F0; character 98 column 10";
  const auto busy = [this] {
    int32_t n = 0;
    for (int32_t slot = 0; slot < kxSoundSystem::kSlotCount; ++slot) n += sys_->GetSlot(slot).soundId >= 0 ? 1 : 0;
    return n;
  };
  const int32_t before = busy();
  for (const auto& [chara, costume, key] : std::vector<std::tuple<int32_t, int32_t, uint32_t>>{
           {0, 0, 0x3060u}, {42, 8, 0x3060u}, {14, 0, 0x3060u}, {42, 0, 0x1234u}}) {
    sys_->PlayCostumeSound(chara, costume, key, zokxVector3(0.0f, 0.0f, 0.0f));
  }
  EXPECT_EQ(busy(), before) << "arguments out of range or not in the tables play nothing";
}

// A character the sound events read: what the reader answers of it.
struct SndTestOwner {
  kxSndEventOwnerView view;
};

class SoundEventTest : public SoundSystemTest {
 protected:
  static constexpr const char* kParamPath = "data/sound/test_event_param.tgbin";
  static constexpr const char* kEventPath = "data/sound/PL_evtest_ev.tgbin";
  void SetUp() override {
    SoundSystemTest::SetUp();
    testsupport::SoundParamSpec spec;
    spec.pl.resize(2);
    spec.pl[1].soundName = "PL_evtest";
    spec.pl[1].events = "PL_evtest_ev";
    spec.lists["commse0"] = {"SE_EVT_A", "SE_EVT_B", "SE_EVT_C"};
    ASSERT_TRUE(load_.Write(kParamPath, testsupport::BuildSoundParamFile(spec)));
    param_ = zokxTgbinDocManager::Get().LoadAndWait((std::string("disc:") + kParamPath).c_str(), false);
    ASSERT_NE(param_, nullptr);
    ASSERT_EQ(kxSndCmnParam::Get()->LoadPlData(param_), 1);
    ASSERT_EQ(kxSndCmnParam::Get()->LoadNameLists(param_), 1);
    sys_->BuildSoundNameIndex(kxSndCmnParam::Get()->NameLists());
    Attach(0, 0, "common_test", 3, 1000.0, 3000);
    kxSndEventOwnerReader reader;
    reader.view = [](const void* owner, kxSndEventOwnerView* out) {
      *out = static_cast<const SndTestOwner*>(owner)->view;
      return true;
    };
    reader.anmIdName = [](int32_t id) -> const char* { return id == 41 ? "PL_ANM_BAS_NUT" : "PL_ANM_NONE"; };
    kxSndEventManager::SetOwnerReader(reader);
    owner_.view.charaId = 1;
    owner_.view.player = 0;
    owner_.view.anmName = "anm_a";
    owner_.view.anmFrames = 5.0f;
  }
  void TearDown() override {
    if (kxSndEventManager* events = GetSndEventManager()) events->DeleteAll();
    kxSndEventManager::SetOwnerReader(kxSndEventOwnerReader());
    sys_->ClearSoundNameIndex();
    kxSndCmnParam::Get()->FreePlData();
    kxSndCmnParam::Get()->FreeNameLists();
    zokxTgbinDocManager::Get().Release((std::string("disc:") + kParamPath).c_str());
    if (events_ != nullptr) zokxTgbinDocManager::Get().Release((std::string("disc:") + kEventPath).c_str());
    SoundSystemTest::TearDown();
  }
  void WriteEvents(const std::vector<uint8_t>& chunk) {
    testsupport::TgbinWriter writer;
    writer.AddBinaryChunk("PL_evtest_ev", chunk);
    ASSERT_TRUE(load_.Write(kEventPath, writer.Write()));
    events_ = zokxTgbinDocManager::Get().LoadAndWait((std::string("disc:") + kEventPath).c_str(), false);
    ASSERT_NE(events_, nullptr);
  }
  kxSndEventSet* Attached() {
    AttachCharacterEvents(&owner_);
    kxSndEventManager* manager = GetSndEventManager();
    for (int32_t i = 0; i < kxSndEventManager::kSetCount; ++i) {
      if (manager->GetSetOwner(i) == &owner_) return manager->GetSet(i);
    }
    return nullptr;
  }
  static testsupport::SndEventSpec Record(const char* sound, int16_t delay, const char* anm) {
    testsupport::SndEventSpec r;
    r.soundName = sound;
    r.delay = delay;
    r.anmName = anm;
    return r;
  }
  const zokxTgbinDocument* param_ = nullptr;
  const zokxTgbinDocument* events_ = nullptr;
  SndTestOwner owner_;
};

TEST_F(SoundEventTest, TextsRoundTripTheScramblingAndOnlyWholeRecordsLoad) {
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32 bytes, no terminator
  for (const std::string& text : {std::string("SE_EVT_A"), full, std::string("xxNULLxx"), std::string()}) {
    const std::vector<uint8_t> stored = testsupport::ScrambleSndEventText(text, 32);
    char out[33];
    kxSndEventUnscramble(stored.data(), 32, out);
    EXPECT_EQ(std::string(out), text.find("NULL") != std::string::npos ? "" : text) << text;
  }
  testsupport::SndEventSpec full_record = Record("SE_EVT_B", 7, "anm_long_name");
  full_record.locator = "trall";
  full_record.anmIdName = "PL_ANM_BAS_NUT";
  full_record.keep = 0;
  full_record.repeat = 1;
  full_record.offset[2] = 1.5f;
  std::vector<uint8_t> chunk = testsupport::BuildSndEventChunk({full_record, Record("a", 1, "b"), Record("c", 2, "d")});
  chunk.resize(chunk.size() - 100);  // the third record cut
  WriteEvents(chunk);
  kxSndEventSet set;
  ASSERT_EQ(set.Load(("disc:" + std::string(kEventPath)).c_str(), "PL_evtest_ev", 4), 1);
  ASSERT_EQ(set.GetCount(), 2) << "only the whole records before the cut";
  const kxSndEventRecord* r = set.GetRecord(0);
  EXPECT_STREQ(r->soundName, "SE_EVT_B");
  EXPECT_STREQ(r->anmName, "anm_long_name");
  EXPECT_STREQ(r->locator, "trall");
  EXPECT_STREQ(r->anmIdName, "PL_ANM_BAS_NUT");
  EXPECT_EQ(r->delay, 7);
  EXPECT_EQ(r->keep, 0);
  EXPECT_EQ(r->repeat, 1);
  EXPECT_FLOAT_EQ(r->offset[2], 1.5f);
  EXPECT_FLOAT_EQ(set.GetTimer(0), 7.0f);
  EXPECT_EQ(set.Load(("disc:" + std::string(kEventPath)).c_str(), "missing_chunk", 4), 0);

  for (int16_t declared : {int16_t{-1}, int16_t{1}}) {
    kxSndEventSet other;
    zokxTgbinDocManager::Get().Release(("disc:" + std::string(kEventPath)).c_str());
    WriteEvents(testsupport::BuildSndEventChunk({Record("a", 1, "b"), Record("c", 2, "d")}, declared));
    ASSERT_EQ(other.Load(("disc:" + std::string(kEventPath)).c_str(), "PL_evtest_ev", 4), 1);
    EXPECT_EQ(other.GetCount(), declared < 0 ? 0 : 1) << declared;
  }
}

// The action word is a float truncated to an integer; one beyond what an
// int holds keeps its sign at the int's end (outside the six actions
// either way), and not a number reads as -1.
TEST_F(SoundEventTest, ActionWordsBeyondAnIntNameNoAction) {
  const struct {
    float word;
    int32_t action;
  } cases[] = {{2.9f, 2},
               {-0.5f, 0},
               {-2.79e16f, std::numeric_limits<int32_t>::min()},
               {3e9f, std::numeric_limits<int32_t>::max()},
               {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
               {std::numeric_limits<float>::quiet_NaN(), -1}};
  std::vector<testsupport::SndEventSpec> records;
  for (const auto& c : cases) {
    records.push_back(Record("SE_EVT_A", 1, "anm_a"));
    records.back().action = c.word;
  }
  WriteEvents(testsupport::BuildSndEventChunk(records));
  kxSndEventSet set;
  ASSERT_EQ(set.Load(("disc:" + std::string(kEventPath)).c_str(), "PL_evtest_ev", 4), 1);
  ASSERT_EQ(set.GetCount(), static_cast<int32_t>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(set.GetRecord(static_cast<int32_t>(i))->action, cases[i].action) << i;
}

TEST_F(SoundEventTest, TriggersCountDownAtThirtyHertzAndKeepOrRearm) {
  testsupport::SndEventSpec kept = Record("SE_EVT_B", 100, "anm_a");
  kept.keep = 0;
  testsupport::SndEventSpec repeat = Record("SE_EVT_C", 0, "anm_c");
  repeat.repeat = 1;
  testsupport::SndEventSpec byId = Record("SE_EVT_A", 0, "anm_other");
  byId.anmIdName = "PL_ANM_BAS_NUT";
  WriteEvents(testsupport::BuildSndEventChunk({Record("SE_EVT_A", 10, "anm_a"), kept, repeat, byId}));
  kxSndEventSet* set = Attached();
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->GetCount(), 4);
  EXPECT_EQ(set->index, 2);
  EXPECT_EQ(set->GetState(0), kxSndEventSet::kTriggered);
  EXPECT_EQ(set->GetState(1), kxSndEventSet::kKept);
  EXPECT_EQ(set->GetState(2), kxSndEventSet::kIdle);
  EXPECT_EQ(set->GetState(3), kxSndEventSet::kIdle) << "its animation id is not the model's";

  // Delay 10 at 60 frames per second: 0.5 a step, run at the 21st update.
  kxSndEventManager* manager = GetSndEventManager();
  for (int update = 1; update <= 20; ++update) manager->UpdateAll(60.0f);
  EXPECT_EQ(set->GetSoundSlot(0), -1);
  EXPECT_FLOAT_EQ(set->GetTimer(0), 0.0f);
  // Hit stops and time stops (an inactive owner) move no timer.
  owner_.view.active = 0;
  manager->UpdateAll(60.0f);
  EXPECT_EQ(set->GetSoundSlot(0), -1);
  EXPECT_FLOAT_EQ(set->GetTimer(1), 90.0f);
  owner_.view.active = 1;
  manager->UpdateAll(60.0f);
  const int32_t slot = set->GetSoundSlot(0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(sys_->GetSlot(slot).soundId, 0) << "SE_EVT_A";
  EXPECT_EQ(set->GetState(0), kxSndEventSet::kDone);

  // The next animation: the kept record runs on, the other one rearms.
  owner_.view.anmName = "anm_c";
  owner_.view.anmId = 41;
  ASSERT_EQ(Attached(), set);
  EXPECT_EQ(set->GetState(1), kxSndEventSet::kKept);
  EXPECT_FLOAT_EQ(set->GetTimer(1), 89.5f);
  EXPECT_EQ(set->GetState(0), kxSndEventSet::kIdle);
  EXPECT_FLOAT_EQ(set->GetTimer(0), 10.0f);
  EXPECT_EQ(set->GetState(2), kxSndEventSet::kTriggered);
  EXPECT_EQ(set->GetState(3), kxSndEventSet::kTriggered) << "by its animation id name";

  // A repeating record plays again one animation length (5 frames) later.
  manager->UpdateAll(60.0f);
  const int32_t firstRepeat = set->GetSoundSlot(2);
  ASSERT_GE(firstRepeat, 0);
  EXPECT_FLOAT_EQ(set->GetTimer(2), 4.0f);
  EXPECT_EQ(set->GetState(2), kxSndEventSet::kTriggered);
  for (int update = 0; update < 8; ++update) manager->UpdateAll(60.0f);
  EXPECT_EQ(set->GetSoundSlot(2), firstRepeat);
  manager->UpdateAll(60.0f);
  EXPECT_NE(set->GetSoundSlot(2), firstRepeat) << "played again";
  EXPECT_FLOAT_EQ(set->GetTimer(2), 4.0f);
}

// A team member knocked out leaves the battle while its animation's sounds
// still run; the next member takes its place. With the game's own reader,
// no step reads the member that went away (a use after free under the
// address sanitizer), its set ends its records, and the next member's
// animation fills the set afresh.
TEST_F(SoundEventTest, AnOwnerThatGoesAwayEndsItsEventsWithoutBeingReadAgain) {
  testsupport::SndEventSpec looping = Record("SE_EVT_A", 0, "????");  // the animation of a model-less character
  looping.keep = 0;
  looping.repeat = 1;
  WriteEvents(testsupport::BuildSndEventChunk({looping, Record("SE_EVT_B", 40, "????")}));
  kxInstallSoundEventReader();
  kxCharacterManager characters(kxGameObjectRegistry::Get());
  auto member = std::make_unique<kxCharacterBase>(characters);
  member->SetCharaId(1);
  AttachCharacterEvents(static_cast<const kxCharacterBase*>(member.get()));
  kxSndEventManager* manager = GetSndEventManager();
  kxSndEventSet* set = manager->GetSet(kxSndEventManager::kFirstCharaSet);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->owner, member.get());
  ASSERT_EQ(set->GetCount(), 2);
  manager->UpdateAll(60.0f);
  EXPECT_GE(set->GetSoundSlot(0), 0) << "the looping record plays while its owner stands";
  EXPECT_EQ(set->GetState(0), kxSndEventSet::kKept);
  EXPECT_EQ(set->GetState(1), kxSndEventSet::kTriggered);

  const void* gone = member.get();
  member.reset();
  EXPECT_EQ(manager->GetSetOwner(kxSndEventManager::kFirstCharaSet), nullptr);
  for (int update = 0; update < 120; ++update) manager->UpdateAll(60.0f);
  for (int32_t r = 0; r < set->GetCount(); ++r) {
    EXPECT_EQ(set->GetState(r), kxSndEventSet::kIdle) << "record " << r << " ended with its owner";
    EXPECT_EQ(set->GetSoundSlot(r), -1) << "record " << r;
  }
  for (int32_t i = 0; i < kxSndEventManager::kSetCount; ++i) EXPECT_NE(manager->GetSetOwner(i), gone) << "set " << i;

  // The next member takes the free set and only its own animation triggers.
  auto next = std::make_unique<kxCharacterBase>(characters);
  next->SetCharaId(1);
  AttachCharacterEvents(static_cast<const kxCharacterBase*>(next.get()));
  EXPECT_EQ(manager->GetSetOwner(kxSndEventManager::kFirstCharaSet), next.get());
  EXPECT_EQ(set->GetState(1), kxSndEventSet::kTriggered);
  EXPECT_FLOAT_EQ(set->GetTimer(1), 40.0f) << "its delay counts from the new member's animation";
  next.reset();
  kxSndLipSync::SetModelOps(kxSndLipSyncModelOps());
}

TEST_F(SoundEventTest, PositionedSoundsAndTheSeventeenthCharacter) {
  testsupport::SndEventSpec trall = Record("SE_EVT_A", 0, "anm_a");
  trall.locator = "trall";
  trall.offset[0] = 1.0f;
  trall.offset[2] = 2.0f;
  WriteEvents(testsupport::BuildSndEventChunk({trall}));
  // The owner faces along its x axis turned a quarter about y.
  owner_.view.position = zokxVector3(10.0f, 0.0f, 5.0f);
  owner_.view.axes[0] = zokxVector3(0.0f, 0.0f, -1.0f);
  owner_.view.axes[2] = zokxVector3(1.0f, 0.0f, 0.0f);
  kxSndEventSet* set = Attached();
  ASSERT_NE(set, nullptr);
  GetSndEventManager()->UpdateAll(30.0f);
  const zokxVector3 at = set->GetSoundPosition(0);
  EXPECT_FLOAT_EQ(at.x, 12.0f);
  EXPECT_FLOAT_EQ(at.y, 0.0f);
  EXPECT_FLOAT_EQ(at.z, 4.0f);
  EXPECT_GE(set->GetSoundSlot(0), 0);

  std::vector<SndTestOwner> others(16, owner_);
  for (SndTestOwner& other : others) AttachCharacterEvents(&other);
  kxSndEventManager* manager = GetSndEventManager();
  int32_t owned = 0;
  for (int32_t i = 0; i < kxSndEventManager::kSetCount; ++i) {
    for (const SndTestOwner& other : others) owned += manager->GetSetOwner(i) == &other ? 1 : 0;
  }
  EXPECT_EQ(owned, 15) << "sets 2-17 hold sixteen characters; the seventeenth gets none";
  EXPECT_EQ(manager->GetSetOwner(0), nullptr);
  EXPECT_EQ(manager->GetSetOwner(1), nullptr);
}

TEST_F(SoundEventTest, ControlThreadsAttachWhileTheMainThreadDeletesSets) {
  WriteEvents(testsupport::BuildSndEventChunk({Record("SE_EVT_A", 50, "anm_a"), Record("SE_EVT_B", 50, "anm_b")}));
  SndTestOwner owners[2] = {owner_, owner_};
  owners[1].view.player = 1;
  kxSndEventManager* manager = GetSndEventManager();
  constexpr int kRounds = 200;
  // Each round: the main thread requests both sides' steps, deletes sets
  // while they run, then waits for both (as the duel's step request and
  // wait do).
  std::promise<void> go[kRounds];
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  std::vector<std::shared_future<void>> starts;
  for (std::promise<void>& p : go) starts.push_back(p.get_future().share());
  for (SndTestOwner& owner : owners) {
    threads.emplace_back([&owner, &starts, &done] {
      for (int round = 0; round < kRounds; ++round) {
        starts[static_cast<size_t>(round)].wait();
        owner.view.anmName = round % 2 == 0 ? "anm_a" : "anm_b";
        AttachCharacterEvents(&owner);
        done.fetch_add(1);
      }
    });
  }
  for (int round = 0; round < kRounds; ++round) {
    go[round].set_value();
    manager->DeleteSet(2 + round % 3);
    if (round % 7 == 0) manager->DeleteAll();
    while (done.load() < 2 * (round + 1)) std::this_thread::yield();
  }
  for (std::thread& t : threads) t.join();
  manager->UpdateAll(60.0f);
  int32_t owned = 0;
  for (int32_t i = 0; i < kxSndEventManager::kSetCount; ++i) {
    owned += manager->GetSetOwner(i) == &owners[0] || manager->GetSetOwner(i) == &owners[1] ? 1 : 0;
  }
  EXPECT_LE(owned, 2);
}

// ---- the stage's sound effects

// The duel's characters the stage records test (records 0-1 the fighters,
// 2-3 their support characters).
int32_t g_stageSeCharas[4] = {-1, -1, -1, -1};
int32_t StageSeTestChara(int32_t index) { return index >= 0 && index < 4 ? g_stageSeCharas[index] : -1; }
int32_t g_stageSeState = -1;
int32_t StageSeTestState(int32_t side) { return side == 0 ? g_stageSeState : -1; }

class StageSeTest : public SoundSystemTest {
 protected:
  static constexpr uint32_t kKey = 0x23EF2730u;  // the first stage row
  static constexpr int32_t kTone = 4096 + 1;     // 30 ms, in the battle bank
  void SetUp() override {
    SoundSystemTest::SetUp();
    Attach(3, 0, "battle_test", 8, 800.0, 30);
    kxSndDuelSource source;
    source.recordChara = &StageSeTestChara;
    source.stageSeState = &StageSeTestState;
    kxSoundSystem::SetDuelSource(source);
  }
  void TearDown() override {
    for (int32_t& chara : g_stageSeCharas) chara = -1;
    g_stageSeState = -1;
    kxSoundSystem::SetDuelSource(kxSndDuelSource());
    StopAndDeleteStageSe();
    zokxTgbinDocManager::Get().Release(kxSndStageSeManager::kPath);
    SoundSystemTest::TearDown();
  }
  // The stage file with the records under the first stage's sound name,
  // loaded; the new set's index.
  int32_t LoadStage(const std::vector<testsupport::StageSeRecordSpec>& records) {
    EXPECT_TRUE(load_.Write(kxSndStageSeManager::kPath,
                            testsupport::BuildStageSeFile({{kxSoundSystem::StageSoundName(0), records}})));
    kxSndFileLoader::Get()->Request(kxSndStageSeManager::kPath, 9);
    EXPECT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    return GetStageSeManager()->CreateSet(kKey);
  }
  static testsupport::StageSeRecordSpec Record(int32_t interval, int32_t range) {
    testsupport::StageSeRecordSpec record;
    record.soundId = kTone;
    record.interval = interval;
    record.randomRange = range;
    return record;
  }
  // One frame: the control step, then the end of frame's mix.
  void Tick() {
    sys_->Ctrl();
    Frame(1);
  }
  const kxSndStageSeInstance* Instance(int32_t index = 0) const {
    return GetStageSeManager()->GetSet(0)->GetInstance(index);
  }
};

TEST_F(StageSeTest, AOneShotPlaysOnceAndARepeatReplaysAfterItsDrawnInterval) {
  ASSERT_EQ(LoadStage({Record(0, 0), Record(120, 60)}), 0);
  RestartStageSe(-1, 0);
  ASSERT_NE(Instance(), nullptr);
  EXPECT_GE(Instance()->slot, 0) << "a one-shot plays at its start";
  for (int i = 0; i < 20 && GetStageSeManager()->GetSet(0)->GetInstanceCount() > 0; ++i) Tick();
  EXPECT_EQ(GetStageSeManager()->GetSet(0)->GetInstanceCount(), 0) << "its instance went when the sound ended";

  // Interval 120, range 60: each replay comes 120-179 frames after the end,
  // drawn from the sound system's generator; the duel's stays where it is.
  for (const uint64_t seed : {uint64_t{1}, uint64_t{0x5EED}, uint64_t{123456789}}) {
    StopAndDeleteStageSe();
    ASSERT_EQ(GetStageSeManager()->CreateSet(kKey), 0);
    zokxRandomLcgSetState(77);
    sys_->Generator().SetState(seed);
    kxSndLcg expected(seed);
    GetStageSeManager()->Start(-1, 1);
    ASSERT_EQ(GetStageSeManager()->GetSet(0)->GetInstanceCount(), 1);
    EXPECT_EQ(Instance()->countdown, 120 + static_cast<int32_t>(expected.NextRaw() % 60)) << seed;
    int32_t ended = -1;
    int32_t replays = 0;
    for (int32_t frame = 0; frame < 700 && replays < 2; ++frame) {
      const int32_t before = Instance()->slot;
      Tick();
      if (before >= 0 && Instance()->slot < 0) {
        ended = frame;
        const int32_t countdown = Instance()->countdown;
        EXPECT_EQ(countdown, 120 + static_cast<int32_t>(expected.NextRaw() % 60)) << seed;
        EXPECT_GE(countdown, 120);
        EXPECT_LE(countdown, 179);
      } else if (before < 0 && Instance()->slot >= 0 && ended >= 0) {
        const int32_t countdown = frame - ended;
        EXPECT_GE(countdown, 120) << seed;
        EXPECT_LE(countdown, 179) << seed;
        ++replays;
      }
    }
    EXPECT_EQ(replays, 2) << seed;
    const uint64_t after = zokxRandomLcg();
    zokxRandomLcgSetState(77);
    EXPECT_EQ(after, zokxRandomLcg()) << "the duel's generator did not move";
  }
}

TEST_F(StageSeTest, RecordsFollowTheirCharacterConditionsAndAliases) {
  struct Case {
    const char* name;
    int32_t conditional, excluded, required;
    int32_t charas[4];
    bool enabled;
  };
  const Case cases[] = {
      {"Unconditional", 0, 12, 0, {12, -1, -1, -1}, true},
      {"Excluded", 1, 12, 0, {12, -1, -1, -1}, false},
      {"TwelveAlsoExcludesFive", 1, 12, 0, {-1, 5, -1, -1}, false},
      {"ThirteenAlsoExcludesFourteen", 1, 13, 0, {14, -1, -1, -1}, false},
      {"FortyThreeAlsoExcludesEightyTwo", 1, 43, 0, {-1, -1, 82, -1}, false},
      {"FiveDoesNotExcludeTwelve", 1, 5, 0, {12, -1, -1, -1}, true},
      {"ExcludedSupport", 1, 7, 0, {1, 2, -1, 7}, false},
      {"RequiredPresent", 1, 0, 9, {3, 9, -1, -1}, true},
      {"RequiredOnlyAsSupport", 1, 0, 9, {3, 4, 9, -1}, false},
  };
  for (const Case& c : cases) {
    std::copy(std::begin(c.charas), std::end(c.charas), std::begin(g_stageSeCharas));
    kxSndStageSeRecord record;
    record.conditional = c.conditional;
    record.excludedChara = c.excluded;
    record.requiredChara = c.required;
    EXPECT_EQ(kxSndStageSeManager::IsRecordEnabled(record), c.enabled) << c.name;
  }
}

TEST_F(StageSeTest, SetsAreBoundedAndTruncatedFilesLoadWholeRecordsOnly) {
  ASSERT_EQ(LoadStage({Record(5, 0), Record(6, 0)}), 0);
  EXPECT_EQ(GetStageSeManager()->CreateSet(kKey), 0) << "the stage's set is not made twice";
  EXPECT_EQ(GetStageSeManager()->CreateSet(0x12345678u), -1) << "a stage without a row";
  EXPECT_EQ(GetStageSeManager()->CreateSet(0x8B605475u), -1) << "a row whose chunk is missing";
  StopAndDeleteStageSe();
  struct Case {
    const char* name;
    int32_t declared;
    size_t cut;  // bytes taken off the payload
    int32_t records;
  };
  const Case cases[] = {
      {"Whole", 2, 0, 2}, {"CountAboveTheRecords", 50, 0, 2}, {"LastRecordCut", 2, 1, 1}, {"NegativeCount", -1, 0, 0}};
  for (const Case& c : cases) {
    std::vector<uint8_t> payload = testsupport::BuildStageSeChunk({Record(5, 0), Record(6, 0)}, c.declared);
    payload.resize(payload.size() - c.cut);
    zokxVector<kxSndStageSeRecord*> records;
    EXPECT_EQ(kxSndStageSeSet::ParseRecords(payload.data(), static_cast<uint32_t>(payload.size()), &records), c.records)
        << c.name;
    ASSERT_EQ(static_cast<int32_t>(records.size()), c.records) << c.name;
    if (c.records > 0) {
      EXPECT_EQ(records[0]->interval, 5) << c.name;
    }
    for (kxSndStageSeRecord* record : records) zokxDestroy(record);
  }
  // A third set is refused.
  testsupport::TgbinWriter two;
  two.AddBinaryChunk(kxSoundSystem::StageSoundName(0), testsupport::BuildStageSeChunk({Record(5, 0)}));
  two.AddBinaryChunk(kxSoundSystem::StageSoundName(1), testsupport::BuildStageSeChunk({Record(5, 0)}));
  two.AddBinaryChunk(kxSoundSystem::StageSoundName(3), testsupport::BuildStageSeChunk({Record(5, 0)}));
  zokxTgbinDocManager::Get().Release(kxSndStageSeManager::kPath);
  kxSndFileLoader::Get()->Release(kxSndStageSeManager::kPath);
  ASSERT_TRUE(load_.Write(kxSndStageSeManager::kPath, two.Write()));
  kxSndFileLoader::Get()->Request(kxSndStageSeManager::kPath, 9);
  ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
  EXPECT_EQ(GetStageSeManager()->CreateSet(kKey), 0);
  EXPECT_EQ(GetStageSeManager()->CreateSet(0x9EB710D5u), 1);
  EXPECT_EQ(GetStageSeManager()->CreateSet(0xD477355Bu), -1);
}

TEST_F(StageSeTest, TimeStopsTheFortyThreeStateAndPausesHoldTheCountdowns) {
  ASSERT_EQ(LoadStage({Record(10, 0)}), 0);
  RestartStageSe(-1, -1);
  kxSndCmnParam* param = kxSndCmnParam::Get();
  struct Case {
    const char* name;
    int32_t timeStop, state;
    bool counts;
  };
  const Case cases[] = {{"Running", 0, -1, true},
                        {"TimeStop", 1, -1, false},
                        {"FortyThreeInStateTwo", 0, 2, false},
                        {"FortyThreeInStateOne", 0, 1, true}};
  for (const Case& c : cases) {
    param->timeStop = c.timeStop;
    g_stageSeState = c.state;
    const int32_t before = Instance()->countdown;
    sys_->Ctrl();
    EXPECT_EQ(Instance()->countdown, c.counts ? before - 1 : before) << c.name;
  }
  g_stageSeState = -1;
  param->timeStop = 0;

  // Screen 0's cinematic cameras 2-6 hold the countdowns.
  zokxSystem* system = zokxSystem::Create();
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  kxCmnScreenManager screens;
  screens.Create(1);
  SetGameScreenManager(&screens);
  for (const auto& [camera, counts] :
       {std::pair<uint32_t, bool>{1, true}, {2, false}, {3, false}, {6, false}, {7, true}}) {
    screens.GetCameraTable(0)->current = camera;
    const int32_t before = Instance()->countdown;
    sys_->Ctrl();
    EXPECT_EQ(Instance()->countdown, counts ? before - 1 : before) << "camera " << camera;
  }
  SetGameScreenManager(nullptr);
  screens.Destroy();
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
  (void)system;
  zokxSystem::Destroy();

  // During a time stop the pause is refused; the stop clears the flag.
  param->timeStop = 1;
  PauseStageSe(1);
  EXPECT_FALSE(GetStageSeManager()->IsPaused());
  StopStageSe(-1, -1);
  EXPECT_EQ(param->timeStop, 0);
  EXPECT_EQ(GetStageSeManager()->GetSet(0)->GetInstanceCount(), 0);

  // A battle pause during a direction's pause leaves the effects paused
  // until the direction ends; nothing counts down while paused.
  GetStageSeManager()->Start(-1, -1);
  PauseStageSe(1);  // the direction
  const int32_t held = Instance()->countdown;
  sys_->PauseGameSound();
  sys_->Ctrl();
  sys_->ResumeGameSound();
  EXPECT_TRUE(GetStageSeManager()->IsPaused());
  sys_->Ctrl();
  EXPECT_EQ(Instance()->countdown, held);
  PauseStageSe(0);  // the direction's end
  sys_->Ctrl();
  EXPECT_EQ(Instance()->countdown, held - 1);
}

// ---- lip sync

// A speaker's model as lip sync sees it: the mouth animations it has, the
// ones played in turn, whether one runs and how often it was stopped.
struct LipSyncTestModel {
  std::vector<std::string> has = {"PL_ANM_LIP_NO_A", "PL_ANM_LIP_NO_N", "PL_ANM_LIP_UP_A"};
  std::vector<std::string> played;
  bool running = false;
  int stops = 0;
};
LipSyncTestModel* g_lipModel = nullptr;

class LipSyncTest : public SoundSystemTest {
 protected:
  static constexpr const char* kPath = "disc:data/sound/LipSync/test_lip.tgbin";
  void SetUp() override {
    SoundSystemTest::SetUp();
    g_lipModel = &model_;
    kxSndLipSyncModelOps ops;
    ops.fighterModel = [](int32_t player, int32_t*) -> void* { return player == 0 ? g_lipModel : nullptr; };
    ops.playMouth = [](void* model, const char* name, int32_t) {
      auto* m = static_cast<LipSyncTestModel*>(model);
      if (std::find(m->has.begin(), m->has.end(), name) == m->has.end()) return false;
      m->played.push_back(name);
      m->running = true;
      return true;
    };
    ops.isMouthRunning = [](void* model) { return static_cast<LipSyncTestModel*>(model)->running; };
    ops.stopMouth = [](void* model) {
      ++static_cast<LipSyncTestModel*>(model)->stops;
      static_cast<LipSyncTestModel*>(model)->running = false;
    };
    kxSndLipSync::SetModelOps(ops);
    using Key = testsupport::LipSyncKeySpec;
    ASSERT_TRUE(load_.Write("data/sound/LipSync/test_lip.tgbin",
                            testsupport::BuildLipSyncFile({{"line_a",
                                                            {{0.0f, "PL_ANM_LIP_NO_A"},
                                                             {0.017f, "PL_ANM_LIP_NO_N"},
                                                             {0.05f, "PL_ANM_LIP_NO_X"},
                                                             {0.06f, "PL_ANM_LIP_UP_A"}}},
                                                           {"line_b", {Key{0.0f, "PL_ANM_LIP_UP_A"}}}})));
    kxSndFileLoader::Get()->Request(kPath, 9);
    ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    Attach(3, 0, "battle_test", 4, 500.0, 1000);
  }
  void TearDown() override {
    GetLipSyncManager()->DeleteAll();
    kxSndLipSync::SetModelOps(kxSndLipSyncModelOps());
    g_lipModel = nullptr;
    zokxTgbinDocManager::Get().Release(kPath);
    SoundSystemTest::TearDown();
  }
  // A line of the file on player 0 of a kind, following `reference`.
  kxSndLipSyncPlayer* Line(int32_t kind, const char* chunk, int32_t reference) {
    kxSndLipSync* lips = GetLipSyncManager();
    lips->CreatePlayer(0, kind);
    lips->LoadPlayer(0, kind, kPath, chunk);
    kxSndLipSyncPlayer* lip = lips->GetPlayer(0, kind);
    lip->Rearm();
    lip->reference = reference;
    return lip;
  }
  LipSyncTestModel model_;
};

TEST_F(LipSyncTest, AnEngineVoicesKeysApplyAtTheirSixteenMillisecondFrames) {
  const int32_t slot = sys_->Play(4096 + 1, -1);
  ASSERT_GE(slot, 0);
  kxSndLipSyncPlayer* lip = Line(1, "line_a", slot);
  ASSERT_EQ(lip->GetCount(), 4);
  // Update n sees the line at (n - 1) x 16 ms: 0.017 s first at the third.
  const std::vector<std::vector<std::string>> expected = {{"PL_ANM_LIP_NO_A"},
                                                          {"PL_ANM_LIP_NO_A"},
                                                          {"PL_ANM_LIP_NO_A", "PL_ANM_LIP_NO_N"},
                                                          {"PL_ANM_LIP_NO_A", "PL_ANM_LIP_NO_N"},
                                                          {"PL_ANM_LIP_NO_A", "PL_ANM_LIP_NO_N", "PL_ANM_LIP_UP_A"}};
  for (size_t update = 0; update < expected.size(); ++update) {
    GetLipSyncManager()->Update();
    EXPECT_EQ(model_.played, expected[update]) << "update " << update + 1;
  }
  EXPECT_FALSE(lip->IsPending(2)) << "the model lacks the key's animation: skipped, not retried";

  // A second line on the same player and kind replaces the keys.
  Line(1, "line_b", slot);
  EXPECT_EQ(lip->GetCount(), 1);
  model_.played.clear();
  GetLipSyncManager()->Update();
  EXPECT_EQ(model_.played, std::vector<std::string>{"PL_ANM_LIP_UP_A"});

  // The voice's end clears the keys and stops the mouth.
  sys_->StopSlot(slot);
  for (int i = 0; i < 10 && lip->finished == 0; ++i) {
    Frame();
    sys_->Ctrl();
  }
  EXPECT_EQ(lip->finished, 1);
  EXPECT_EQ(lip->GetCount(), 0);
  EXPECT_EQ(model_.stops, 1);
}

TEST_F(LipSyncTest, AKitLineStoppedEarlyAppliesItsLastKeyOnceAndAMissingFileMovesNothing) {
  // No kit line plays on the voice channel: the first update finds it
  // stopped and applies the last key while the mouth runs.
  model_.running = true;
  kxSndLipSyncPlayer* lip = Line(0, "line_a", 1);
  GetLipSyncManager()->Update();
  GetLipSyncManager()->Update();
  EXPECT_EQ(model_.played, std::vector<std::string>{"PL_ANM_LIP_UP_A"});
  EXPECT_EQ(lip->finished, 1);

  // A missing file or chunk: the player is finished and unloaded.
  model_.played.clear();
  const int32_t slot = sys_->Play(4096 + 1, -1);
  EXPECT_EQ(GetLipSyncManager()->LoadPlayer(0, 1, kPath, "no_such_line"), 0);
  EXPECT_EQ(StartVoiceLipSync(0, 2, 0, 5, slot), 1) << "the voice plays without lip sync";
  kxSndLipSyncPlayer* voice = GetLipSyncManager()->GetPlayer(0, 1);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->loaded, 0);
  EXPECT_EQ(voice->finished, 1);
  GetLipSyncManager()->Update();
  EXPECT_TRUE(model_.played.empty());

  // Only whole keys inside a chunk load; a negative count loads none.
  struct Case {
    const char* name;
    int16_t declared;
    size_t cut;
    int32_t keys;
  };
  const Case cases[] = {{"CountAboveTheKeys", 9, 0, 2}, {"LastKeyCut", 2, 1, 1}, {"NegativeCount", -3, 0, 0}};
  for (const Case& c : cases) {
    std::vector<uint8_t> chunk =
        testsupport::BuildLipSyncChunk({{0.0f, "PL_ANM_LIP_NO_A"}, {0.1f, "PL_ANM_LIP_NO_N"}}, c.declared);
    chunk.resize(chunk.size() - c.cut);
    testsupport::TgbinWriter writer;
    writer.AddBinaryChunk("cut", chunk);
    const std::string path = std::string("data/sound/LipSync/cut_") + c.name + ".tgbin";
    ASSERT_TRUE(load_.Write(path, writer.Write()));
    const std::string disc = "disc:" + path;
    kxSndFileLoader::Get()->Request(disc.c_str(), 9);
    ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    kxSndLipSyncPlayer player;
    EXPECT_EQ(player.Load(disc.c_str(), "cut"), 1) << c.name;
    EXPECT_EQ(player.GetCount(), c.keys) << c.name;
    zokxTgbinDocManager::Get().Release(disc.c_str());
  }
}

}  // namespace
