// Sounds of the generated banks made by synthesis when the data folder is
// written: hits as noise bursts with a sharp attack, the swing as a
// sweeping whoosh of noise, and the fighters' wordless voices as a glottal
// pulse train through the formants of a vowel. Mono 16-bit samples; every
// random draw comes from the caller's seed, so a folder is written alike
// every time.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A hit of weight 1 (light) to 3 (heavy): a bright crack over a darker body
// and a low thump, the heavier the longer and darker, driven into a soft
// clip so that its first tens of milliseconds stay near the peak; the first
// 0.5 ms rises to it.
std::vector<int16_t> SynthHit(uint32_t seed, int weight, uint32_t rate, uint32_t milliseconds, double peak);

// Noise through a band that sweeps up and back, swelling and fading: an
// attack's swing through the air.
std::vector<int16_t> SynthWhoosh(uint32_t seed, uint32_t rate, uint32_t milliseconds, double peak);

// A bed of low noise around `hz` (a wind's rumble) that swells and ebbs in
// slow gusts, rising from and falling to silence at its ends so that it
// can be played again and again.
std::vector<int16_t> SynthNoiseBed(uint32_t seed, double hz, uint32_t rate, uint32_t milliseconds, double peak);

// The vowels a voice speaks: their first three formants in Hz.
struct SynthVowel {
  double f1, f2, f3;
};
inline constexpr int kSynthVowelCount = 5;
const SynthVowel& SynthVowelOf(int index);

// A wordless voice: `syllables` syllables, each a vowel of the voice's turn
// (from `firstVowel` on), its pitch gliding from `startHz` to `endHz` with
// a slight vibrato, a breath between syllables.
struct SynthVoiceSpec {
  double startHz = 180.0;
  double endHz = 150.0;
  int firstVowel = 0;
  int syllables = 1;
  uint32_t milliseconds = 200;
  uint32_t seed = 1;
};
std::vector<int16_t> SynthVoice(const SynthVoiceSpec& spec, uint32_t rate, double peak);

}  // namespace testsupport
