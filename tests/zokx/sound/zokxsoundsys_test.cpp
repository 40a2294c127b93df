// The engine sound front over the sound engine, started from the generated
// configuration on the fake audio sink: the output thread mixes a period
// whenever the test plays one from the sink.
#include "sound/zokxsoundsys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api/zoscapi.h"
#include "audio/audio.h"
#include "file/rxfilesystem.h"
#include "file/zokxcrifsmanager.h"
#include "file/zokxfilemountmanager.h"
#include "fx/zoscfxdynamics.h"
#include "gamesoundbuilder.h"
#include "math/zokxvector.h"
#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscplugin.h"
#include "object/zoscbus.h"
#include "object/zosceffectslot.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zoscgroup.h"
#include "object/zosclistener.h"
#include "os/os.h"
#include "testtempdir.h"

namespace {

constexpr uint32_t kSoundSysFrames = 480;

class ZokxSoundSysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxCreateFileSystem();
    zokxFileMountManager::Create();
    ASSERT_EQ(zokxFileMountManager::Mount("disc:", tmp_.path().c_str()), 0);
    zokxCriFsManager::Initialize();
  }
  void TearDown() override {
    if (zokxSoundSys::Get() != nullptr) {
      // Without a device the output keeps the period pace by itself, which
      // the shutdown's waits follow.
      LoseDevice();
      zokxSoundSys::UnloadBank(zokxSoundSys::GetBankHandle(0, 0));
      zokxSoundSys::Shutdown();
      zokxSoundSys::Destroy();
    }
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
  }
  // The device goes away; one more buffer wakes the output thread, which
  // then keeps the period pace by itself.
  void LoseDevice() {
    sink_.SetLost(true);
    sink_.Step(kSoundSysFrames);
  }
  void WriteConfig() {
    const std::vector<uint8_t> config = testsupport::BuildGameSoundConfig();
    ASSERT_TRUE(tmp_.WriteFile(testsupport::kGameSoundConfigPath, std::string(config.begin(), config.end())));
  }
  // Starts the front and loads the common bank into the kind-0 slot.
  void Start() {
    WriteConfig();
    ASSERT_EQ(zokxSoundSys::Initialize(), 1);
    ASSERT_EQ(zokxSoundSys::IsReady(), 1);
    bank_ = testsupport::BuildGameSoundCommonBank();
    ASSERT_EQ(
        zokxSoundSys::LoadBank(bank_.data(), static_cast<uint32_t>(bank_.size()), zokxSoundSys::GetBankHandle(0, 0)),
        kZoscOk);
    sink_.WaitIdle();  // the first periods are mixed
  }
  // Commits the frame, then plays `periods` periods from the sink, each
  // mixed by the output thread.
  void Periods(int periods) {
    for (int i = 0; i < periods; ++i) {
      sink_.Step(kSoundSysFrames);
      sink_.WaitIdle();
    }
  }
  void Frame(int periods = 3) {
    zokxSoundSys::Update();
    Periods(periods);
  }
  zokxSoundPlayRequest Request(int32_t cue, int32_t emitter = -1) {
    zokxSoundPlayRequest request;
    request.bank = zokxSoundSys::GetBankHandle(0, 0);
    request.cue = cue;
    request.emitter = emitter;
    return request;
  }

  platform::audio::FakeSink sink_{
      platform::audio::Format{48000, 2, kSoundSysFrames, platform::audio::SampleType::kFloat32}};
  testsupport::TestTempDir tmp_;
  std::vector<uint8_t> bank_;
};

TEST_F(ZokxSoundSysTest, WithoutItsConfigurationTheFrontExistsButPlaysNothing) {
  EXPECT_EQ(zokxSoundSys::Initialize(), 0);
  ASSERT_NE(zokxSoundSys::Get(), nullptr);
  EXPECT_EQ(zokxSoundSys::IsReady(), 0);
  EXPECT_EQ(zokxSoundSys::Initialize(), 0);  // made once
  zoscHandle voice;
  EXPECT_EQ(zokxSoundSys::Play(Request(1), &voice), -1);
  EXPECT_EQ(zokxSoundSys::Play3D(Request(1), zokxVector3(5, 0, 0), zokxVector3(), &voice), -1);
  EXPECT_EQ(zokxSoundSys::StopVoice(&voice, 15), static_cast<zoscResult>(-1));
  EXPECT_EQ(zokxSoundSys::Shutdown(), kZoscNotInitialized);
  zokxSoundSys::Destroy();
  EXPECT_EQ(zokxSoundSys::Get(), nullptr);
}

TEST_F(ZokxSoundSysTest, StartsFromTheConfigurationAndShutsDownWhilePlaying) {
  Start();
  EXPECT_EQ(zokxSoundSys::Get()->stereo, 1);
  EXPECT_EQ(zoscGetSpeakerMode(), 1u);
  for (const char* name : {"BUS00", "BUS01", "BUS02", "BUS03", "BUS04", "BUS02_SE", "HUD_Mute"}) {
    EXPECT_EQ(zoscGetGroup(name, nullptr), kZoscOk) << name;
  }
  EXPECT_TRUE(zokxSoundSys::HasBank(testsupport::kGameSoundCommonBank));
  zoscHandle voice;
  ASSERT_EQ(zokxSoundSys::Play(Request(1), &voice), 1);
  Frame();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_GT(zoscEngine().stats.voices, 0u);
  // The shutdown waits for the output thread's periods: the device goes
  // away and the output keeps the period pace on its own.
  zokxSoundSys::UnloadBank(zokxSoundSys::GetBankHandle(0, 0));
  LoseDevice();
  EXPECT_EQ(zokxSoundSys::Shutdown(), kZoscOk);
  EXPECT_TRUE(voice.IsDead());
  EXPECT_FALSE(zoscEngine().coreRunning.load());
  EXPECT_EQ(zoscEngine().stats.voices, 0u);
  zokxSoundSys::Destroy();
  // A new run starts clean (on the lost device, which keeps the pace).
  std::vector<uint64_t> pool(zokxSoundSys::kEngineMemoryBytes / 8);
  zoscSettings settings;
  settings.memory = pool.data();
  settings.memorySize = zokxSoundSys::kEngineMemoryBytes;
  ASSERT_EQ(zoscInitialize(&settings, nullptr), kZoscOk);
  EXPECT_EQ(zoscShutdown(), kZoscOk);
  sink_.SetLost(false);
}

TEST_F(ZokxSoundSysTest, FadesPauseCountVolumesAndCoordinates) {
  Start();
  struct Fade {
    int32_t frames;
    uint32_t ms;
  };
  for (const Fade& f : {Fade{15, 500}, Fade{1, 33}, Fade{30, 1000}, Fade{0, 0}}) {
    EXPECT_EQ(zokxSoundSys::FramesToMs(f.frames), f.ms) << f.frames;
  }
  zokxSoundSys* sys = zokxSoundSys::Get();
  auto* pause = dynamic_cast<zoscGroup*>(zoscGetPauseGroup());
  ASSERT_NE(pause, nullptr);
  zokxSoundSys::PauseAll();
  zokxSoundSys::PauseAll();
  zokxSoundSys::ResumeAll();
  Frame();
  EXPECT_EQ(sys->pauseCount, 1);
  EXPECT_TRUE(pause->GetFlag(16));  // the group's pause flag
  zokxSoundSys::ResumeAll();
  Frame();
  EXPECT_EQ(sys->pauseCount, 0);
  EXPECT_FALSE(pause->GetFlag(16));
  zokxSoundSys::ResumeAll();
  EXPECT_EQ(sys->pauseCount, 0);

  auto* se = dynamic_cast<zoscGroup*>(zoscFindGroup("BUS02_SE"));
  auto* master = dynamic_cast<zoscBus*>(zoscFindBus("System_MasterBus"));
  ASSERT_NE(se, nullptr);
  ASSERT_NE(master, nullptr);
  zokxSoundSys::SetSeVolume(0.0f);
  Frame();
  EXPECT_FLOAT_EQ(se->GetParam(0), -90.0f);
  EXPECT_FLOAT_EQ(master->GetPostGainDb(), -90.0f);
  zokxSoundSys::SetSeVolume(1.5f);
  Frame();
  EXPECT_EQ(sys->seVolume, 1.0f);
  EXPECT_FLOAT_EQ(se->GetParam(0), 0.0f);
  EXPECT_FLOAT_EQ(master->GetPostGainDb(), 0.0f);

  zokxSoundSys::SetListener(zokxVector3(1, 2, 3), zokxVector3(), zokxVector3(1, 2, 10), zokxVector3(0, 0, 1));
  Frame();
  const auto* listener = dynamic_cast<zoscListener*>(zoscFindByName(kZoscListListener, "MasterListener"));
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->GetPosition()->x, 1.0f);
  EXPECT_EQ(listener->GetPosition()->y, 3.0f);
  EXPECT_EQ(listener->GetPosition()->z, -2.0f);
}

TEST_F(ZokxSoundSysTest, RotatingEmittersWrapAfterAHundredAndTwentyEight) {
  Start();
  zokxSoundSys* sys = zokxSoundSys::Get();
  for (int i = 0; i < zokxSoundSys::kRotatingEmitters; ++i) {
    zokxSoundSys::Play3D(Request(3), zokxVector3(1, 0, 0), zokxVector3(), nullptr);
  }
  EXPECT_EQ(sys->rotatingIndex, 0);  // the 129th play takes the first again
  zokxSoundSys::Play3D(Request(3), zokxVector3(1, 0, 0), zokxVector3(), nullptr);
  EXPECT_EQ(sys->rotatingIndex, 1);
  // A fixed emitter beyond the sixteen takes the next rotating one.
  zokxSoundSys::Play3D(Request(3, 16), zokxVector3(1, 0, 0), zokxVector3(), nullptr);
  EXPECT_EQ(sys->rotatingIndex, 2);
  zokxSoundSys::Play3D(Request(3, 4), zokxVector3(1, 0, 0), zokxVector3(), nullptr);
  EXPECT_EQ(sys->rotatingIndex, 2);
}

// Zero crossings of one channel and its peak. A crossing is a change of
// sign between two non-zero samples: a sample of exactly 0 (a sine at 48 kHz
// hits one every half cycle of 1 kHz) and silence belong to neither side.
struct SoundSysChannelFigures {
  int crossings = 0;
  float peak = 0.0f;
  double energy = 0.0;
};
SoundSysChannelFigures SoundSysFigures(const std::vector<float>& played, size_t firstFrame, int channel) {
  SoundSysChannelFigures figures;
  int previousSign = 0;
  for (size_t i = firstFrame * 2 + channel; i < played.size(); i += 2) {
    const float v = played[i];
    if (v != 0.0f) {
      const int sign = v > 0.0f ? 1 : -1;
      if (previousSign != 0 && sign != previousSign) ++figures.crossings;
      previousSign = sign;
    }
    figures.peak = std::max(figures.peak, std::fabs(v));
    figures.energy += double{v} * v;
  }
  return figures;
}

// The frequency of the left channel's largest DFT magnitude at 48 kHz,
// scanned in 10 Hz steps from 100 Hz to 3 kHz.
double SoundSysPeakHz(const std::vector<float>& played) {
  double best = 0.0, bestHz = 0.0;
  for (double hz = 100.0; hz <= 3000.0; hz += 10.0) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; 2 * i < played.size(); ++i) {
      const double a = 2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / 48000.0;
      re += played[2 * i] * std::cos(a);
      im += played[2 * i] * std::sin(a);
    }
    if (re * re + im * im > best) {
      best = re * re + im * im;
      bestHz = hz;
    }
  }
  return bestHz;
}

TEST_F(ZokxSoundSysTest, TheSystemCuesSoundAtTheirBankPitchesAndLevels) {
  Start();
  // Cursor 1,500 Hz, decide 1,000 Hz, cancel 500 Hz: two crossings a cycle.
  struct Cue {
    int32_t cue;
    double hz;
  };
  const Cue cues[] = {{0, 1500.0}, {1, 1000.0}, {2, 500.0}};
  const float bankPeak = static_cast<float>(testsupport::kGameSoundToneAmplitude / 32768.0);
  for (const Cue& c : cues) {
    const size_t before = sink_.PlayedFloats().size() / 2;
    zoscHandle voice;
    ASSERT_EQ(zokxSoundSys::Play(Request(c.cue), &voice), 1);
    Frame(18);  // the 150 ms tone and its end
    EXPECT_TRUE(voice.HasEnded()) << c.cue;
    const std::vector<float> played = sink_.PlayedFloats();
    // The tone starts where the signal rises above the previous tone's
    // faded reverb tail.
    size_t start = before;
    while (start < played.size() / 2 && std::fabs(played[start * 2]) < 1e-3f) ++start;
    ASSERT_LT(start + 4800, played.size() / 2) << c.cue;
    const std::vector<float> window(played.begin() + start * 2, played.begin() + (start + 4800) * 2);
    const SoundSysChannelFigures left = SoundSysFigures(window, 0, 0);
    const SoundSysChannelFigures right = SoundSysFigures(window, 0, 1);
    // 100 ms of the tone.
    EXPECT_NEAR(left.crossings, c.hz * 0.2, c.hz * 0.2 * 0.02) << c.cue;
    EXPECT_EQ(left.crossings, right.crossings) << c.cue;
    // A centred mono tone: both channels together carry the bank's level.
    const float peak = std::sqrt(left.peak * left.peak + right.peak * right.peak);
    EXPECT_NEAR(20.0f * std::log10(peak / bankPeak), 0.0f, 1.0f) << c.cue;
    // The spectrum peaks at the tone, also for the cancel tone, which the
    // bank holds transform-coded ("IS14" at 32 kHz).
    EXPECT_NEAR(SoundSysPeakHz(window), c.hz, 10.0) << c.cue;
    Frame(100);  // the effect bus's reverb tail fades
  }
}

TEST_F(ZokxSoundSysTest, APlayAtTheRightIsLouderOnTheRight) {
  Start();  // the listener at the origin, as the engine starts it
  const size_t before = sink_.PlayedFloats().size() / 2;
  zoscHandle voice;
  ASSERT_EQ(zokxSoundSys::Play3D(Request(1), zokxVector3(5, 0, 0), zokxVector3(), &voice), 1);
  Frame(10);
  const std::vector<float> played = sink_.PlayedFloats();
  const SoundSysChannelFigures left = SoundSysFigures(played, before, 0);
  const SoundSysChannelFigures right = SoundSysFigures(played, before, 1);
  EXPECT_GT(right.energy, 0.0);
  EXPECT_GT(right.energy, 2.0 * left.energy);
}

// The decide sound through the generated configuration: its send to the
// effect bus leaves a reverb tail after the tone, gone with the effect slot
// bypassed.
TEST_F(ZokxSoundSysTest, TheDecideSoundCarriesTheEffectBusReverbTail) {
  Start();
  Frame(2);  // the bus makes its effect slot at its first update
  auto* bus = dynamic_cast<zoscBus*>(zoscFindBus("FX_Reverb"));
  ASSERT_NE(bus, nullptr);
  ASSERT_NE(bus->GetEffect(), nullptr);
  ASSERT_STREQ(bus->GetEffect()->GetEffectType(), "LightReverb");
  constexpr size_t kToneFrames = 48000 * 150 / 1000;
  constexpr size_t kTailFrames = 48000 * 200 / 1000;
  // The RMS of both channels over the 200 ms after the tone ends.
  auto tailRms = [&](uint8_t bypass) {
    EXPECT_EQ(bus->GetEffect()->SetBypass(bypass), kZoscOk);
    const size_t before = sink_.PlayedFloats().size() / 2;
    zoscHandle voice;
    EXPECT_EQ(zokxSoundSys::Play(Request(1), &voice), 1);
    Frame(45);
    const std::vector<float> played = sink_.PlayedFloats();
    size_t start = before;
    while (start < played.size() / 2 && played[start * 2] == 0.0f) ++start;
    const size_t end = start + kToneFrames;
    EXPECT_LE(end + kTailFrames, played.size() / 2);
    if (end + kTailFrames > played.size() / 2) return -1.0;
    double energy = 0.0;
    for (size_t i = end * 2; i < (end + kTailFrames) * 2; ++i) energy += double(played[i]) * played[i];
    return std::sqrt(energy / (kTailFrames * 2));
  };
  // Silence is the 16-bit step; the tail is at least 40 dB above it.
  // The bypassed run goes first: the reverb's tail lasts longer than a
  // run and would hide the next tone's start.
  const double silence = 1.0 / 32768.0;
  const double dry = tailRms(1);
  EXPECT_LT(dry, silence) << dry;
  const double wet = tailRms(0);
  EXPECT_GT(20.0 * std::log10(wet / silence), 40.0) << wet;
  EXPECT_EQ(bus->GetEffect()->SetBypass(0), kZoscOk);
}

// The generated configuration puts a peak compressor on the master bus from
// -3 dBFS: one start-up tone passes it untouched, the three tones played at
// once overload it and are compressed.
TEST_F(ZokxSoundSysTest, TheMasterBusCompressesOnlyAnOverload) {
  Start();
  Frame(2);
  // The configuration's bus 1 binds the output's master record.
  auto* master = dynamic_cast<zoscBus*>(zoscFindById(kZoscListBuses, 1));
  ASSERT_NE(master, nullptr);
  ASSERT_STREQ(master->Name(), "System_MasterBus");
  ASSERT_NE(master->GetEffect(), nullptr);
  ASSERT_STREQ(master->GetEffect()->GetEffectType(), "ZOCompressor");
  zoscEffectInstance* instance = master->GetEffect()->GetHolder()->GetInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(zoscCoreMasterBus()->effect, instance);
  const auto* compressor = static_cast<const zoscPeakCompressorState*>(instance->State());
  const float threshold = std::pow(10.0f, testsupport::kGameSoundMasterThresholdDb / 20.0f);
  // The peak of the played output while the cues sound, with the divisor's
  // largest value seen between periods (it is back at 1 with the first
  // frame below the threshold).
  auto play = [&](std::initializer_list<int32_t> cues, uint8_t bypass, float* largestDivisor) {
    EXPECT_EQ(master->GetEffect()->SetBypass(bypass), kZoscOk);
    Frame(1);
    const size_t before = sink_.PlayedFloats().size();
    for (int32_t cue : cues) {
      zoscHandle voice;
      EXPECT_EQ(zokxSoundSys::Play(Request(cue), &voice), 1);
    }
    *largestDivisor = compressor->divisor;
    for (int i = 0; i < 16; ++i) {
      Frame(1);
      *largestDivisor = std::max(*largestDivisor, compressor->divisor);
    }
    const std::vector<float> played = sink_.PlayedFloats();
    float peak = 0;
    for (size_t i = before; i < played.size(); ++i) peak = std::max(peak, std::fabs(played[i]));
    Frame(100);  // the reverb tail fades
    return peak;
  };
  float divisor = 0;
  const float alone = play({1}, 0, &divisor);
  EXPECT_GT(alone, 0.3f);
  EXPECT_LT(alone, threshold);
  EXPECT_EQ(divisor, 1.0f);
  EXPECT_EQ(compressor->over, 0u);
  const float loud = play({0, 1, 2}, 1, &divisor);
  EXPECT_GT(loud, threshold);
  const float compressed = play({0, 1, 2}, 0, &divisor);
  // With attack and release 0 the loudest frame comes out at
  // (peak - T) / ratio + T.
  EXPECT_NEAR(compressed, (loud - threshold) / 2 + threshold, 0.03f);
  EXPECT_EQ(master->GetEffect()->SetBypass(0), kZoscOk);
}

// Every effect plugin the engine has is registered by the running start-up.
TEST_F(ZokxSoundSysTest, TheStartUpRegistersEveryEffectPlugin) {
  Start();
  const char ids[][5] = {"IMRV", "FRVB", "SCRV", "ZDLY", "PTSH", "EREF", "ZPEQ", "EBEQ", "MPEQ", "GEQ ",
                         "BCOM", "DC1 ", "FCOM", "GATE", "DIST", "DDRC", "BNRL", "SPEM", "AMBS", "RDIO"};
  for (const auto& id : ids) {
    EXPECT_NE(zoscFindEffectRegistration(zoscFourCC(id)), nullptr) << id;
  }
}

}  // namespace

namespace {

TEST_F(ZokxSoundSysTest, AFramesCommandsRunAfterTheEndOfFrameUpdateAndAPeriod) {
  Start();
  zoscHandle voice;
  ASSERT_EQ(zokxSoundSys::Play(Request(1), &voice), 1);
  Periods(3);
  EXPECT_FALSE(voice.IsPlaying()) << "not committed yet";
  zokxSoundSys::Update();
  EXPECT_FALSE(voice.IsPlaying()) << "committed, but no period ran";
  Periods(2);
  EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(ZokxSoundSysTest, AShutdownWithTheOutputStoppedEnds) {
  Start();
  zoscHandle voice;
  ASSERT_EQ(zokxSoundSys::Play(Request(1), &voice), 1);
  Frame();
  ASSERT_TRUE(voice.IsPlaying());
  // No period comes any more: the waits stop waiting for the output (at
  // once here instead of after two seconds) and end the run themselves.
  const uint32_t stall = zoscEngine().shutdownStallMs;
  zoscEngine().shutdownStallMs = 0;
  zokxSoundSys::UnloadBank(zokxSoundSys::GetBankHandle(0, 0));
  EXPECT_EQ(zokxSoundSys::Shutdown(), kZoscOk);
  zoscEngine().shutdownStallMs = stall;
  EXPECT_FALSE(zoscEngine().coreRunning.load());
  zokxSoundSys::Destroy();
}

}  // namespace
