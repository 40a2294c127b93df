// Builds the open data of the pulse-cycle synthesiser: a "PLVJ" header
// naming the "ESS " codec, the trigger angles, the seven register values,
// then the pulse and the loop as two RIFF/WAVE files back to back; and the
// synthetic sounds it is made of (a decaying click, a looping tone).
#pragma once

#include <cstdint>
#include <vector>

#include "soundfilebuilder.h"

struct SoundEssSpec {
  std::vector<uint32_t> angles;  // degrees, 0-719
  float pulseGain = 1.0f;
  float mix = 0.5f;
  float pulseLevel = 1.0f;
  float loopLevel = 1.0f;
  uint32_t pulseSlots = 8;
  uint32_t loopNumerator = 1;
  uint32_t loopDenominator = 1;
  std::vector<int16_t> pulse;
  // No loop samples: the second file is left out.
  std::vector<int16_t> loop;
  uint32_t loopRate = 48000;
  // A "smpl" chunk narrowing the loop (inclusive frames) when given.
  std::vector<SoundLoop> loopRange;
};

std::vector<uint8_t> SoundEssData(const SoundEssSpec& spec);
// A click: `frames` samples of a 3 kHz burst at 48 kHz decaying from `peak`.
std::vector<int16_t> SoundEssClick(uint32_t frames, int16_t peak);
// Whole cycles of a sine of `periodFrames` frames, looping without a seam.
std::vector<int16_t> SoundEssLoopTone(uint32_t cycles, uint32_t periodFrames, double level);
