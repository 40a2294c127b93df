// The synthesising codecs on their rendered samples: the tone generator's
// periods, amplitudes and tone-off bits, the pulse-cycle synthesiser's
// trigger angles, pulse slots, mix and loop speed, and the wavetable
// synthesiser's voices; and one tone-generator voice driven by register
// writes through the voice player.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "mixer/zoscplugin.h"
#include "object/zoscvoiceplayer.h"
#include "soundessbuilder.h"
#include "zosctestvoice.h"

namespace {

struct SynthTestStream {
  const zoscCodecDescriptor* codec;
  std::vector<uint8_t> data;
  alignas(16) unsigned char state[640] = {};
  zoscCodecStreamInfo info{};
  uint32_t stateSize = 0, writable = 0;

  SynthTestStream(const zoscCodecDescriptor& descriptor, std::vector<uint8_t> bytes, uint32_t rate = 48000)
      : codec(&descriptor), data(std::move(bytes)) {
    const uint32_t size = static_cast<uint32_t>(data.size());
    uint32_t streamSize = 0;
    EXPECT_EQ(codec->ops.getStreamSize(nullptr, data.data(), size, size, rate, nullptr, &streamSize), kZoscOk);
    EXPECT_LE(streamSize, sizeof(state));
    EXPECT_EQ(
        codec->ops.openStream(state, nullptr, data.data(), size, size, rate, nullptr, &info, &stateSize, &writable),
        kZoscOk);
    EXPECT_EQ(stateSize, streamSize);
    EXPECT_EQ(info.frames, 0xFFFFFFFFu);
    EXPECT_EQ(info.channels, 1u);
  }
  template <typename T>
  void Write(uint32_t offset, T value) {
    std::memcpy(state + offset, &value, sizeof(T));
  }
  template <typename T>
  T Read(uint32_t offset) const {
    T value;
    std::memcpy(&value, state + offset, sizeof(T));
    return value;
  }
  std::vector<int16_t> Decode(uint32_t frames) {
    std::vector<int16_t> out(frames, 0x5555);
    int16_t* channels[1] = {out.data()};
    uint32_t got = 0, position = 0, flags = 0;
    EXPECT_EQ(codec->ops.stream.decode(state, frames, channels, &got, &position, &flags, nullptr, 0), kZoscOk);
    EXPECT_EQ(got, frames);
    EXPECT_EQ(flags, 0u);
    return out;
  }
};

// Sign changes of a signal, counting a run of zeros with the side it left.
uint32_t SynthTestCrossings(const std::vector<int16_t>& s) {
  uint32_t crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] >= 0) != (s[i] >= 0);
  return crossings;
}

bool SynthTestAll(const std::vector<int16_t>& s, int16_t value) {
  for (int16_t v : s) {
    if (v != value) return false;
  }
  return true;
}

// --- The tone generator ---

TEST(ZoscCodecPsg, OpensSilentAndHoldsPeriodZeroAsTheNegatedQuarterAmplitude) {
  SynthTestStream psg(zoscCodecPsg, {});
  EXPECT_EQ(psg.writable, 44u) << "the whole state takes register writes";
  EXPECT_EQ(psg.info.sampleRate, 48000u);
  EXPECT_EQ(psg.Read<uint16_t>(0), 85u);
  EXPECT_EQ(psg.Read<uint8_t>(7), 0xB8u);
  EXPECT_TRUE(SynthTestAll(psg.Decode(960), 0)) << "all amplitudes are 0 after open";

  struct Case {
    const char* name;
    uint8_t amplitudes[3];
    uint8_t mixer;
    int16_t expected;
  };
  const Case cases[] = {
      {"A at 362", {2, 0, 0}, 0xB8, -91},
      {"A above 15 plays as 15", {40, 0, 0}, 0xB8, -8192},
      {"A, B and C add up", {2, 2, 4}, 0xB8, -91 - 91 - 181},
      {"A off leaves B and C", {15, 2, 4}, 0xB9, -91 - 181},
      {"A and B off leave C", {15, 2, 4}, 0xBB, -181},
      {"B off leaves A and C", {2, 15, 4}, 0xBA, -91 - 181},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SynthTestStream s(zoscCodecPsg, {});
    s.Write<uint16_t>(0, 0);
    s.Write<uint8_t>(7, c.mixer);
    for (int i = 0; i < 3; ++i) s.Write<uint8_t>(8 + i, c.amplitudes[i]);
    EXPECT_TRUE(SynthTestAll(s.Decode(1000), c.expected));
  }
}

TEST(ZoscCodecPsg, PeriodSetsTheToneWhateverTheRate) {
  for (uint32_t rate : {48000u, 44100u}) {
    SCOPED_TRACE(rate);
    SynthTestStream s(zoscCodecPsg, {}, rate);
    EXPECT_EQ(s.info.sampleRate, rate);
    s.Write<uint8_t>(8, 2);                           // period 85 as opened
    const std::vector<int16_t> out = s.Decode(rate);  // one second
    for (int16_t v : out) ASSERT_TRUE(v == 90 || v == -91) << v;
    const double measured = SynthTestCrossings(out) / 2.0;
    EXPECT_NEAR(measured, 111860.0 / 85, 2.0);
  }
}

// --- The pulse-cycle synthesiser ---

// Without a loop sample and with a one-frame pulse every firing is one
// impulse of the pulse value times the mix.
SoundEssSpec SynthTestImpulseSpec(std::vector<uint32_t> angles, float mix = 1.0f) {
  SoundEssSpec spec;
  spec.angles = std::move(angles);
  spec.mix = mix;
  spec.pulse = {1000};
  return spec;
}

std::vector<size_t> SynthTestNonZero(const std::vector<int16_t>& s) {
  std::vector<size_t> at;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != 0) at.push_back(i);
  }
  return at;
}

TEST(ZoscCodecEss, EachAngleFiresOncePerLapAtTheFirstSampleReachingIt) {
  SynthTestStream s(zoscCodecEss, SoundEssData(SynthTestImpulseSpec({0, 90, 359, 719})));
  EXPECT_EQ(s.info.sampleRate, 48000u);
  EXPECT_EQ(s.Read<uint32_t>(0), 800u);
  EXPECT_EQ(s.stateSize, 472u);
  EXPECT_EQ(s.writable, 92u) << "the registers up to the apply flag";
  // At 800 rpm the phase moves (400 x 983) / 60 = 6553 units of 1/65536
  // degree a sample; a lap of 720 degrees wraps at 0x2D00000.
  const uint64_t step = 6553, lap = 0x2D00000;
  std::vector<size_t> expected;
  uint64_t phase = 0;
  size_t lapStart = 0;
  for (int l = 0; l < 3; ++l) {
    for (uint64_t angle : {0, 90, 359, 719}) {
      const uint64_t target = angle * 65536;
      expected.push_back(lapStart + (target > phase ? (target - phase + step - 1) / step : 0));
    }
    // The sample after which the phase passes the lap's end.
    const uint64_t samples = (lap - phase + step - 1) / step;
    lapStart += samples;
    phase = phase + samples * step - lap;
  }
  const std::vector<int16_t> out = s.Decode(static_cast<uint32_t>(lapStart));
  EXPECT_EQ(SynthTestNonZero(out), expected);
  for (size_t i : expected) EXPECT_EQ(out[i], 1000) << i;
}

TEST(ZoscCodecEss, MoreFiringsThanSlotsRestartTheOldest) {
  struct Case {
    uint32_t slots;
    int16_t sounding;
  };
  // Three angles close together with a long constant pulse: the count of
  // slots limits how many sound at once.
  const Case cases[] = {{1, 100}, {2, 200}, {3, 300}, {12, 300}, {0, 100}, {400, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    SoundEssSpec spec = SynthTestImpulseSpec({0, 1, 2});
    spec.pulse.assign(4000, 100);
    spec.pulseSlots = c.slots;
    SynthTestStream s(zoscCodecEss, SoundEssData(spec));
    const std::vector<int16_t> out = s.Decode(200);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[199], c.sounding);
  }
}

TEST(ZoscCodecEss, WithoutALoopThePulseLayerIsScaledByTheMixAndClamped) {
  struct Case {
    float mix;
    float level;
    int16_t pulse;
    int16_t expected;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1000, 1000},   {0.25f, 1.0f, 1000, 250},     {0.0f, 1.0f, 1000, 0},
      {1.0f, 4.0f, 20000, 32767}, {1.0f, 4.0f, -20000, -32768}, {0.5f, 3.0f, 30000, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mix << " x " << c.level << " x " << c.pulse);
    SoundEssSpec spec = SynthTestImpulseSpec({0}, c.mix);
    spec.pulse = {c.pulse};
    spec.pulseLevel = c.level;
    SynthTestStream s(zoscCodecEss, SoundEssData(spec));
    EXPECT_EQ(s.Decode(4)[0], c.expected);
  }
}

TEST(ZoscCodecEss, WrittenAnglesTakeEffectOnlyThroughTheApplyFlag) {
  SynthTestStream s(zoscCodecEss, SoundEssData(SynthTestImpulseSpec({0})));
  EXPECT_EQ(SynthTestNonZero(s.Decode(100)), (std::vector<size_t>{0}));
  // Angle 360 written without the flag: the lap still has only angle 0.
  s.Write<uint32_t>(36, 2);
  s.Write<uint32_t>(40, 0);
  s.Write<uint32_t>(44, 360);
  EXPECT_TRUE(SynthTestNonZero(s.Decode(7000)).empty());
  s.Write<uint32_t>(88, 1);
  const std::vector<int16_t> out = s.Decode(7300);
  EXPECT_EQ(s.Read<uint32_t>(88), 0u) << "the decode clears the flag";
  const std::vector<size_t> fired = SynthTestNonZero(out);
  // 360 has not fired in this lap and lies behind the phase: at once; the
  // next lap starts at sample 7201 with 0, and 360 follows 3600 samples on.
  EXPECT_EQ(fired, (std::vector<size_t>{0, 7201 - 7100, 7201 + 3600 - 7100}));
}

TEST(ZoscCodecEss, TheLoopPlaysAtItsOwnSpeedAtTheReferenceRate) {
  struct Case {
    const char* name;
    uint32_t loopRate, numerator, denominator, rpm;
    double period;  // output samples per loop cycle of 48 frames
  };
  const Case cases[] = {
      {"48 kHz at 120", 48000, 1, 1, 120, 48}, {"24 kHz at 120", 24000, 1, 1, 120, 96},
      {"2/1 at 240", 48000, 2, 1, 240, 48},    {"48 kHz at 240", 48000, 1, 1, 240, 24},
      {"32 kHz at 120", 32000, 1, 1, 120, 48},  // the ratio 1.5 truncates to 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundEssSpec spec;
    spec.mix = 0.0f;
    spec.pulse = {0};
    spec.loop = SoundEssLoopTone(4, 48, 10000);
    spec.loopRate = c.loopRate;
    spec.loopNumerator = c.numerator;
    spec.loopDenominator = c.denominator;
    SynthTestStream s(zoscCodecEss, SoundEssData(spec));
    s.Write<uint32_t>(0, c.rpm);
    const std::vector<int16_t> out = s.Decode(9600);
    EXPECT_NEAR(9600.0 / (SynthTestCrossings(out) / 2.0), c.period, c.period * 0.02);
  }
}

TEST(ZoscCodecEss, ASmplLoopNarrowsTheLoopSample) {
  SoundEssSpec spec;
  spec.mix = 0.0f;
  spec.pulse = {0};
  spec.loop = {500, 500, 7000, -7000, 500};  // frames 2-3 loop
  spec.loopRange = {{2, 3}};
  SynthTestStream s(zoscCodecEss, SoundEssData(spec));
  s.Write<uint32_t>(0, 120);
  const std::vector<int16_t> out = s.Decode(6);
  EXPECT_EQ(out, (std::vector<int16_t>{7000, -7000, 7000, -7000, 7000, -7000}));
}

// --- The wavetable synthesiser ---

void SynthTestVoice(SynthTestStream& s, int voice, uint8_t volume, uint8_t wave, uint32_t frequency,
                    uint8_t phaseByte0 = 0) {
  const uint32_t at = 512 + 8 * static_cast<uint32_t>(voice);
  s.Write<uint8_t>(at, volume);
  s.Write<uint8_t>(at + 1, static_cast<uint8_t>((wave << 4) | ((frequency >> 16) & 15)));
  s.Write<uint8_t>(at + 2, static_cast<uint8_t>(frequency >> 8));
  s.Write<uint8_t>(at + 3, static_cast<uint8_t>(frequency));
  s.Write<uint8_t>(at + 4, phaseByte0);
}

uint32_t SynthTestPhase(const SynthTestStream& s, int voice) {
  const uint32_t at = 512 + 8 * static_cast<uint32_t>(voice) + 4;
  return (uint32_t{s.Read<uint8_t>(at + 1)} << 16) | (uint32_t{s.Read<uint8_t>(at + 2)} << 8) | s.Read<uint8_t>(at + 3);
}

TEST(ZoscCodecWavetable, TheSquareWaveAlternatesAtTheFrequency) {
  SynthTestStream s(zoscCodecWavetable, {});
  EXPECT_EQ(s.stateSize, 620u);
  EXPECT_EQ(s.writable, 620u);
  EXPECT_TRUE(SynthTestAll(s.Decode(480), 0)) << "silent as opened";
  SynthTestVoice(s, 0, 15, 0, 48000);
  const std::vector<int16_t> out = s.Decode(48000);
  for (int16_t v : out) ASSERT_TRUE(v == 3360 || v == -3840) << v;
  EXPECT_EQ(out[0], 3360);
  EXPECT_EQ(out[21], 3360);
  EXPECT_EQ(out[22], -3840);
  EXPECT_NEAR(48000.0 / (SynthTestCrossings(out) / 2.0), 2097152.0 / 48000, 0.1);
}

TEST(ZoscCodecWavetable, AnEndOfListBitOnTheFirstRecordSilencesEveryVoice) {
  SynthTestStream s(zoscCodecWavetable, {});
  SynthTestVoice(s, 0, 15, 0, 1000, 0x80);
  SynthTestVoice(s, 1, 15, 3, 2000);
  EXPECT_TRUE(SynthTestAll(s.Decode(480), 0));
  s.Write<uint8_t>(512 + 4, 0);
  EXPECT_FALSE(SynthTestAll(s.Decode(480), 0));
}

TEST(ZoscCodecWavetable, KeyOffReportsFinishedAndStillRenders) {
  SynthTestStream s(zoscCodecWavetable, {});
  SynthTestVoice(s, 0, 8, 0, 3000);
  EXPECT_EQ(s.codec->ops.stream.isFinished(s.state), 0u);
  EXPECT_EQ(s.codec->ops.stream.keyOff(s.state), kZoscOk);
  EXPECT_EQ(s.codec->ops.stream.isFinished(s.state), 1u);
  EXPECT_FALSE(SynthTestAll(s.Decode(480), 0));
}

TEST(ZoscCodecWavetable, ThePhaseAdvancesByTheFrequencyPath) {
  struct Case {
    uint32_t frequency, rate, increment;
  };
  const Case cases[] = {
      {48000, 48000, 48000},
      {89478, 44100, 89478u * 48000 / 44100},
      {89479, 44100, 89479u * 480 / 44100 * 100},
      {0xFFFFF, 48000, 0xFFFFFu * 480 / 48000 * 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    SynthTestStream s(zoscCodecWavetable, {}, c.rate);
    SynthTestVoice(s, 0, 1, 0, c.frequency);
    s.Write<uint8_t>(512 + 5, 0xE0);  // the bits above the phase stay
    s.Decode(3);
    EXPECT_EQ(SynthTestPhase(s, 0) & 0x1FFFFF, (3 * c.increment) & 0x1FFFFF);
    EXPECT_EQ(s.Read<uint8_t>(512 + 5) & 0xE0, 0xE0);
  }
}

// --- A voice driven by register writes ---

TEST(ZoscCodecPsg, AToneVoiceSoundsOnceItsAmplitudeIsWritten) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = SoundMagicHeader("PLVJ", "PSG ", 64);
  zoscVoicePlayer player;
  player.Bind(data.data(), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), nullptr);
  ASSERT_EQ(player.Create(), kZoscOk);
  player.AddSend(rig.MasterBus());
  rig.Core().CommitAndStep();
  player.Play();
  for (int i = 0; i < 5; ++i) rig.Core().CommitAndStep();
  const std::vector<float> silent = rig.Played();
  for (float v : silent) ASSERT_EQ(v, 0.0f);

  const uint8_t amplitude = 15;
  player.WriteRegister(8, &amplitude, 1);
  for (int i = 0; i < 100; ++i) rig.Core().CommitAndStep();  // one second
  const std::vector<float> all = rig.Played();
  std::vector<int16_t> left;
  for (size_t i = silent.size(); i < all.size(); i += 2) left.push_back(all[i] > 0 ? 1 : -1);
  ASSERT_GE(left.size(), 48000u);
  left.resize(48000);
  EXPECT_NEAR(SynthTestCrossings(left) / 2.0, 111860.0 / 85, 3.0);

  player.KeyOff();
  rig.Core().CommitAndStep();
  player.Update();
  EXPECT_FALSE(player.IsPlaying());
  if (zoscCoreVoice* voice = player.GetVoiceRecord(); voice != nullptr) {
    zoscCoreListUnlink(&voice->link);
    zoscDestroyVoice(voice);
  }
}

TEST(ZoscCodecEss, APulseCycleVoiceFollowsItsRateRegister) {
  ZoscVoiceRig rig;
  SoundEssSpec spec;
  spec.angles = {0, 360};
  spec.pulse = SoundEssClick(240, 20000);
  spec.loop = SoundEssLoopTone(10, 48, 12000);  // 1 kHz at its own speed
  spec.mix = 0.0f;
  const std::vector<uint8_t> data = SoundEssData(spec);
  zoscVoicePlayer player;
  player.Bind(data.data(), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), nullptr);
  ASSERT_EQ(player.Create(), kZoscOk);
  player.AddSend(rig.MasterBus());
  rig.Core().CommitAndStep();
  player.Play();
  auto measure = [&rig](int periods) {
    const size_t from = rig.Played().size();
    for (int i = 0; i < periods; ++i) rig.Core().CommitAndStep();
    const std::vector<float> all = rig.Played();
    uint32_t crossings = 0;
    for (size_t i = from + 2; i < all.size(); i += 2) crossings += (all[i - 2] >= 0) != (all[i] >= 0);
    return crossings / 2.0 / (periods * 0.01);
  };
  measure(2);
  EXPECT_NEAR(measure(20), 1000.0 * 800 / 120, 150.0) << "800 rpm as opened";
  const uint32_t rpm = 120;
  player.WriteRegister(0, &rpm, 4);
  const uint64_t junk = 0x4141414141414141u;
  player.WriteRegister(232, &junk, 8);  // inside the internal part: ignored
  measure(1);
  EXPECT_NEAR(measure(20), 1000.0, 25.0);
  if (zoscCoreVoice* voice = player.GetVoiceRecord(); voice != nullptr) {
    zoscCoreListUnlink(&voice->link);
    zoscDestroyVoice(voice);
  }
}

}  // namespace
