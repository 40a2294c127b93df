#include "soundsynth.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small linear congruential generator: noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// A two-pole resonator of centre `hz` and bandwidth `bw` (unity gain at
// its centre frequency's low end).
class Resonator {
 public:
  void Set(double hz, double bw, uint32_t rate) {
    c_ = -std::exp(-2.0 * kPi * bw / rate);
    b_ = 2.0 * std::exp(-kPi * bw / rate) * std::cos(2.0 * kPi * hz / rate);
    a_ = 1.0 - b_ - c_;
  }
  double Step(double x) {
    const double y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a_ = 1.0, b_ = 0.0, c_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// A band pass of centre `hz` and bandwidth `bw`, about unity gain at its
// centre and none at 0 Hz: a formant of a voice.
class BandPass {
 public:
  void Set(double hz, double bw, uint32_t rate) {
    const double r = std::exp(-kPi * bw / rate);
    gain_ = 1.0 - r;
    b_ = 2.0 * r * std::cos(2.0 * kPi * hz / rate);
    c_ = -r * r;
  }
  double Step(double x) {
    const double y = gain_ * (x - x2_) + b_ * y1_ + c_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double gain_ = 0.0, b_ = 0.0, c_ = 0.0, x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Scales the samples so the largest magnitude is `peak`.
std::vector<int16_t> Normalised(const std::vector<double>& values, double peak) {
  double largest = 0.0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  std::vector<int16_t> samples(values.size());
  const double scale = largest > 0.0 ? peak / largest : 0.0;
  for (size_t i = 0; i < values.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(values[i] * scale, -32767.0, 32767.0)));
  }
  return samples;
}

const SynthVowel kVowels[kSynthVowelCount] = {
    {730.0, 1090.0, 2440.0},  // a
    {530.0, 1840.0, 2480.0},  // e
    {570.0, 840.0, 2410.0},   // o
    {400.0, 2000.0, 2550.0},  // i (open)
    {350.0, 900.0, 2300.0},   // u
};

// The formants' bandwidths and levels.
constexpr double kFormantWidths[3] = {90.0, 110.0, 170.0};
constexpr double kFormantLevels[3] = {1.0, 0.6, 0.3};

}  // namespace

std::vector<int16_t> SynthHit(uint32_t seed, int weight, uint32_t rate, uint32_t milliseconds, double peak) {
  const int w = std::clamp(weight, 1, 3);
  const size_t frames = size_t{rate} * milliseconds / 1000;
  Noise noise(seed);
  std::vector<double> values(frames);
  // The body: noise through a one-pole low pass, darker for heavier hits,
  // brought back to the level of the noise it passed.
  const double cutoff = 3200.0 / w;
  const double pole = std::exp(-2.0 * kPi * cutoff / rate);
  const double bodyGain = std::sqrt((1.0 + pole) / (1.0 - pole));
  double body = 0.0;
  const double thumpHz = 130.0 - 20.0 * w;
  const double attack = 0.0005 * rate;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double white = noise.Next();
    body = (1.0 - pole) * white + pole * body;
    // The crack and the body ring on together; the thump under them.
    const double crack = white * (std::exp(-t / 0.004) + 0.7 * std::exp(-t / 0.04));
    const double bodyPart = 0.35 * bodyGain * body * std::exp(-t / (0.02 * w));
    const double thump = 0.1 * w * std::sin(2.0 * kPi * thumpHz * t) * std::exp(-t / (0.03 + 0.01 * w));
    // The last 8 ms fade out: the tail ends without a click.
    const double fall = std::min(1.0, static_cast<double>(frames - i) / (0.008 * rate));
    const double rise = std::min(1.0, static_cast<double>(i) / attack);
    values[i] = rise * fall * (crack + bodyPart + thump);
  }
  // Driven into a soft clip from its first 10 ms on: the hit keeps its
  // loudness for its first tens of milliseconds instead of spending it on
  // one spike, so that it stands over the music.
  double energy = 0.0;
  const size_t head = std::min(frames, static_cast<size_t>(rate / 100));
  for (size_t i = 0; i < head; ++i) energy += values[i] * values[i];
  const double drive = head > 0 && energy > 0.0 ? 3.0 / std::sqrt(energy / static_cast<double>(head)) : 1.0;
  for (double& v : values) v = std::tanh(drive * v);
  return Normalised(values, peak);
}

std::vector<int16_t> SynthWhoosh(uint32_t seed, uint32_t rate, uint32_t milliseconds, double peak) {
  const size_t frames = size_t{rate} * milliseconds / 1000;
  Noise noise(seed);
  Resonator band;
  std::vector<double> values(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double u = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
    // The band rises to its top at 60 % of the sound and falls back.
    const double sweep = u < 0.6 ? u / 0.6 : (1.0 - u) / 0.4;
    if (i % 32 == 0) band.Set(350.0 + 1700.0 * sweep, 400.0 + 600.0 * sweep, rate);
    const double envelope = std::pow(std::sin(kPi * u), 2.0);
    values[i] = envelope * band.Step(noise.Next());
  }
  return Normalised(values, peak);
}

std::vector<int16_t> SynthNoiseBed(uint32_t seed, double hz, uint32_t rate, uint32_t milliseconds, double peak) {
  const size_t frames = size_t{rate} * milliseconds / 1000;
  Noise noise(seed);
  Resonator rumble;
  rumble.Set(hz, hz, rate);
  Resonator air;
  air.Set(4.0 * hz, 4.0 * hz, rate);
  std::vector<double> values(frames);
  const double seconds = static_cast<double>(milliseconds) / 1000.0;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double white = noise.Next();
    // Two gusts over the bed's length; the ends ramp over 150 ms.
    const double gust = 0.7 + 0.3 * std::sin(2.0 * kPi * 2.0 * t / seconds);
    const double ends = std::min({1.0, t / 0.15, (seconds - t) / 0.15});
    values[i] = std::max(0.0, ends) * gust * (rumble.Step(white) + 0.3 * air.Step(white));
  }
  return Normalised(values, peak);
}

const SynthVowel& SynthVowelOf(int index) {
  return kVowels[((index % kSynthVowelCount) + kSynthVowelCount) % kSynthVowelCount];
}

std::vector<int16_t> SynthVoice(const SynthVoiceSpec& spec, uint32_t rate, double peak) {
  const size_t frames = size_t{rate} * spec.milliseconds / 1000;
  const int syllables = std::max(1, spec.syllables);
  Noise noise(spec.seed);
  BandPass formants[3];
  int currentVowel = -1;
  double phase = 0.0;
  double previousFlow = 0.0;
  std::vector<double> values(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double u = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
    const int syllable = std::min(syllables - 1, static_cast<int>(u * syllables));
    const int vowel = spec.firstVowel + syllable;
    if (vowel != currentVowel) {
      const SynthVowel& v = SynthVowelOf(vowel);
      formants[0].Set(v.f1, kFormantWidths[0], rate);
      formants[1].Set(v.f2, kFormantWidths[1], rate);
      formants[2].Set(v.f3, kFormantWidths[2], rate);
      currentVowel = vowel;
    }
    const double t = static_cast<double>(i) / rate;
    const double vibrato = 1.0 + 0.02 * std::sin(2.0 * kPi * 5.5 * t);
    const double f0 = (spec.startHz + (spec.endHz - spec.startHz) * u) * vibrato;
    phase += f0 / rate;
    phase -= std::floor(phase);
    // The glottal flow of one period (opening, closing, closed) and its
    // derivative as the source, with a little breath.
    double flow = 0.0;
    if (phase < 0.4)
      flow = 0.5 * (1.0 - std::cos(kPi * phase / 0.4));
    else if (phase < 0.56)
      flow = std::cos(kPi * (phase - 0.4) / 0.32);
    const double source = (flow - previousFlow) * rate / f0 * 0.05 + 0.02 * noise.Next();
    previousFlow = flow;
    // The formants side by side, the higher ones softer.
    double y = 0.0;
    for (int k = 0; k < 3; ++k) y += kFormantLevels[k] * formants[k].Step(source);
    // Each syllable swells and fades; the first starts from silence.
    const double within = u * syllables - syllable;
    const double syllableEnvelope = std::min({1.0, within * 8.0, (1.0 - within) * 6.0});
    const double envelope = std::min({1.0, t / 0.015, (1.0 - u) * static_cast<double>(spec.milliseconds) / 40.0});
    values[i] = envelope * (syllables > 1 ? syllableEnvelope : 1.0) * y;
  }
  return Normalised(values, peak);
}

}  // namespace testsupport
