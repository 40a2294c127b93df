// The synthesising codecs: the pulse-cycle synthesiser "ESS " (pulses fired
// at trigger angles of a 720-degree cycle over a looping sample) and the
// three-channel square-wave tone generator "PSG ". Both ignore stored data
// beyond their open, play endlessly and are driven by register writes into
// their stream state, so the state layouts below are their interface.
#include <cstddef>
#include <cstring>

#include "codec/zosccodecshared.h"
#include "core/zoscfourcc.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kEssMaxAngles = 12;
constexpr uint32_t kEssMaxSlots = 48;
constexpr uint32_t kEssStateSize = 472;
constexpr uint32_t kEssOutputRate = 48000;
constexpr uint32_t kEssLapPhase = 0x2D00000;  // 720 degrees in 16.16

// The applied copies of registers 8-32.
struct EssApplied {
  float pulseGain;
  float mix;
  float pulseLevel;
  float loopLevel;
  uint32_t pulseSlots;
  uint32_t loopNumerator;
  uint32_t loopDenominator;
};

struct EssState {
  // Registers, written by the voice's register commands.
  uint32_t rate;                   // 0
  float unity;                     // 4
  EssApplied reg;                  // 8-35
  uint32_t angleCount;             // 36
  uint32_t angles[kEssMaxAngles];  // 40
  uint32_t apply;                  // 88
  // Internal.
  EssApplied applied;
  uint32_t activeCount;
  uint32_t activeAngles[kEssMaxAngles];  // 16.16 degrees
  uint32_t phase;
  uint32_t lap;
  uint32_t firedLap[kEssMaxAngles];
  const int16_t* pulse;
  uint32_t pulseFrames;
  uint32_t nextSlot;
  uint32_t remaining[kEssMaxSlots];
  const int16_t* loop;
  uint32_t loopFrames;
  uint32_t loopRate;
  uint32_t loopIndex;
  uint32_t loopFraction;  // 15 bits
  uint32_t played;
  uint8_t keyedOff;
};
static_assert(offsetof(EssState, reg) == 8);
static_assert(offsetof(EssState, angleCount) == 36);
static_assert(offsetof(EssState, angles) == 40);
static_assert(offsetof(EssState, apply) == 88);
static_assert(sizeof(EssState) <= kEssStateSize);
// Register commands reach the registers only: the internal part holds the
// sample pointers and counts, which a write must not be able to bend.
constexpr uint32_t kEssWritableSize = offsetof(EssState, applied);
static_assert(kEssWritableSize == 92);

struct EssSamples {
  const int16_t* samples = nullptr;
  uint32_t frames = 0;
  uint32_t rate = 0;
  uint32_t riffEnd = 0;  // offset of the byte behind the RIFF in the data
};

bool EssIdIs(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// Walks the RIFF/WAVE at `at`: the "data" samples, the "fmt " rate and a
// "smpl" loop narrowing the samples to its first loop.
EssSamples EssReadRiff(const uint8_t* data, uint32_t size, uint32_t at, bool withLoop) {
  EssSamples out;
  if (uint64_t{at} + 12 > size || !EssIdIs(data + at, "RIFF")) return out;
  const uint64_t end64 = uint64_t{at} + zoscReadLe32(data + at + 4) + 8;
  const uint32_t end = end64 < size ? static_cast<uint32_t>(end64) : size;
  out.riffEnd = end64 < 0xFFFFFFFFu ? static_cast<uint32_t>(end64) : 0xFFFFFFFFu;
  uint32_t loopCount = 0, loopStart = 0, loopEnd = 0;
  uint64_t chunk = uint64_t{at} + 12;
  while (chunk + 8 <= end) {
    const uint8_t* c = data + chunk;
    const uint32_t chunkSize = zoscReadLe32(c + 4);
    const uint64_t body = chunk + 8;
    const uint32_t avail = static_cast<uint32_t>(body + chunkSize <= end ? chunkSize : end - body);
    if (EssIdIs(c, "data") && out.samples == nullptr) {
      out.samples = reinterpret_cast<const int16_t*>(data + body);
      out.frames = avail / 2;
    } else if (EssIdIs(c, "fmt ") && avail >= 8) {
      out.rate = zoscReadLe32(data + body + 4);
    } else if (EssIdIs(c, "smpl") && avail >= 52) {
      loopCount = zoscReadLe32(data + body + 28);
      loopStart = zoscReadLe32(data + body + 44);
      loopEnd = zoscReadLe32(data + body + 48);
    }
    chunk = body + chunkSize + (chunkSize & 1);
  }
  if (withLoop && out.samples != nullptr && loopCount != 0 && loopStart < loopEnd && loopEnd < out.frames) {
    out.samples += loopStart;
    out.frames = loopEnd - loopStart + 1;
  }
  return out;
}

zoscResult EssStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*, uint32_t* out) {
  *out = kEssStateSize;
  return kZoscOk;
}

uint32_t EssClampSlots(uint32_t slots) { return slots < 1 ? 1 : slots > kEssMaxSlots ? kEssMaxSlots : slots; }
uint32_t EssClampAngles(uint32_t count) { return count > kEssMaxAngles ? kEssMaxAngles : count; }

void EssTakeAngles(EssState* s) {
  s->activeCount = EssClampAngles(s->angleCount);
  for (uint32_t i = 0; i < s->activeCount; ++i) s->activeAngles[i] = (s->angles[i] % 720) * 65536u;
}

zoscResult EssOpen(void* stream, void*, const void* data, uint32_t dataSize, uint32_t, uint32_t,
                   const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize, uint32_t* writable) {
  auto* s = static_cast<EssState*>(stream);
  std::memset(static_cast<void*>(s), 0, kEssStateSize);
  const auto* bytes = static_cast<const uint8_t*>(data);
  const uint32_t size = bytes != nullptr ? dataSize : 0;
  s->rate = 800;
  s->unity = 1.0f;
  if (size >= 24) s->angleCount = EssClampAngles(zoscReadLe32(bytes + 20));
  for (uint32_t i = 0; i < s->angleCount; ++i) {
    s->angles[i] = uint64_t{24} + 4 * i + 4 <= size ? zoscReadLe32(bytes + 24 + 4 * i) : 0;
  }
  if (size >= 100) {
    uint32_t words[7];
    for (uint32_t i = 0; i < 7; ++i) words[i] = zoscReadLe32(bytes + 72 + 4 * i);
    static_assert(sizeof(words) == sizeof(EssApplied));
    std::memcpy(&s->reg, words, sizeof(words));
  }
  s->applied = s->reg;
  EssTakeAngles(s);
  for (uint32_t& lap : s->firedLap) lap = 0xFFFFFFFFu;
  const EssSamples pulse = EssReadRiff(bytes, size, 100, false);
  s->pulse = pulse.samples;
  s->pulseFrames = pulse.samples != nullptr ? pulse.frames : 0;
  if (pulse.riffEnd != 0) {
    const EssSamples loop = EssReadRiff(bytes, size, pulse.riffEnd, true);
    if (loop.samples != nullptr && loop.frames != 0) {
      s->loop = loop.samples;
      s->loopFrames = loop.frames;
      s->loopRate = loop.rate;
    }
  }
  *info = {0xFFFFFFFFu, 1, kEssOutputRate, 0, 0xFFFFFFFFu};
  *stateSize = kEssStateSize;
  *writable = kEssWritableSize;
  return kZoscOk;
}

int32_t EssClamp16(float v) { return v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : static_cast<int32_t>(v); }

zoscResult EssDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition, uint32_t*,
                     void*, uint32_t) {
  auto* s = static_cast<EssState*>(stream);
  s->applied = s->reg;
  if (s->apply != 0) {
    EssTakeAngles(s);
    s->apply = 0;
  }
  const uint32_t slots = EssClampSlots(s->applied.pulseSlots);
  if (s->nextSlot >= slots) s->nextSlot = 0;
  uint32_t loopStep = ((s->rate / 2) * 32768u) / 60u;
  const uint64_t loopSide = uint64_t{s->loopRate} * s->applied.loopDenominator;
  const uint64_t outSide = uint64_t{s->applied.loopNumerator} * kEssOutputRate;
  if (loopSide != 0 && loopSide <= outSide) loopStep = static_cast<uint32_t>(loopStep / (outSide / loopSide));
  const uint32_t phaseStep = ((s->rate / 2) * 983u) / 60u;
  const bool hasLoop = s->loop != nullptr && s->loopFrames != 0;
  if (hasLoop && s->loopIndex >= s->loopFrames) s->loopIndex %= s->loopFrames;
  const float mix = s->applied.mix;
  int16_t* dst = out[0];
  for (uint32_t k = 0; k < n; ++k) {
    for (uint32_t a = 0; a < s->activeCount && a < kEssMaxAngles; ++a) {
      if (s->firedLap[a] != s->lap && s->activeAngles[a] <= s->phase) {
        s->remaining[s->nextSlot] = s->pulseFrames;
        s->nextSlot = s->nextSlot + 1 >= slots ? 0 : s->nextSlot + 1;
        s->firedLap[a] = s->lap;
      }
    }
    s->phase += phaseStep;
    if (s->phase > kEssLapPhase - 1) {
      ++s->lap;
      s->phase %= kEssLapPhase;
    }
    int32_t pulseSum = 0;
    for (uint32_t& left : s->remaining) {
      if (left == 0) continue;
      if (left > s->pulseFrames) left = s->pulseFrames;
      if (left == 0 || s->pulse == nullptr) continue;
      --left;
      pulseSum += s->pulse[s->pulseFrames - left - 1];
    }
    float pulses = static_cast<float>(pulseSum) * s->applied.pulseGain;
    pulses = pulses > 32767.0f ? 32767.0f : pulses < -32768.0f ? -32768.0f : pulses;
    float loopValue = 0.0f;
    if (hasLoop) {
      const int32_t f = static_cast<int32_t>(s->loopFraction);
      const int32_t a = s->loop[s->loopIndex];
      const int32_t b = s->loop[(s->loopIndex + 1) % s->loopFrames];
      loopValue = static_cast<float>((a * (32768 - f) + b * f) / 32768);
      s->loopFraction += loopStep;
      s->loopIndex = static_cast<uint32_t>((uint64_t{s->loopIndex} + (s->loopFraction >> 15)) % s->loopFrames);
      s->loopFraction &= 0x7FFF;
    }
    const float value = loopValue * s->applied.loopLevel * (1.0f - mix) + pulses * s->applied.pulseLevel * mix;
    dst[k] = static_cast<int16_t>(EssClamp16(value));
  }
  s->played += n;
  *outFrames = n;
  *outPosition = s->played;
  return kZoscOk;
}

zoscResult EssKeyOff(void* stream) {
  static_cast<EssState*>(stream)->keyedOff = 1;
  return kZoscOk;
}
uint32_t EssIsFinished(void* stream) { return static_cast<EssState*>(stream)->keyedOff; }

// The tone generator.
constexpr uint32_t kPsgStateSize = 44;
constexpr uint32_t kPsgClock = 0xDA7A0000u;
constexpr int32_t kPsgAmplitudes[16] = {0,    256,  362,  512,  724,   1024,  1448,  2048,
                                        2896, 4096, 5793, 8192, 11585, 16384, 23170, 32767};

struct PsgState {
  uint16_t period[3];    // 0
  uint8_t noise;         // 6
  uint8_t mixer;         // 7
  uint8_t amplitude[3];  // 8
  uint8_t envelope[3];   // 11
  uint8_t unused[6];
  uint32_t sampleRate;  // 20
  uint32_t phase[3];    // 24
  uint32_t played;      // 36
  uint8_t keyedOff;     // 40
};
static_assert(offsetof(PsgState, mixer) == 7);
static_assert(offsetof(PsgState, amplitude) == 8);
static_assert(offsetof(PsgState, sampleRate) == 20);
static_assert(offsetof(PsgState, phase) == 24);
static_assert(offsetof(PsgState, played) == 36);
static_assert(offsetof(PsgState, keyedOff) == 40);
static_assert(sizeof(PsgState) == kPsgStateSize);

zoscResult PsgStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*, uint32_t* out) {
  *out = kPsgStateSize;
  return kZoscOk;
}

zoscResult PsgOpen(void* stream, void*, const void*, uint32_t, uint32_t, uint32_t sampleRate,
                   const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize, uint32_t* writable) {
  auto* s = static_cast<PsgState*>(stream);
  std::memset(static_cast<void*>(s), 0, kPsgStateSize);
  s->period[0] = 85;
  s->mixer = 0xB8;
  s->envelope[0] = 0x0B;
  s->sampleRate = sampleRate;
  *info = {0xFFFFFFFFu, 1, sampleRate, 0, 0xFFFFFFFFu};
  *stateSize = kPsgStateSize;
  *writable = kPsgStateSize;
  return kZoscOk;
}

zoscResult PsgDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition, uint32_t*,
                     void*, uint32_t) {
  auto* s = static_cast<PsgState*>(stream);
  int16_t* dst = out[0];
  std::memset(dst, 0, size_t{n} * sizeof(int16_t));
  const uint32_t step = s->sampleRate != 0 ? kPsgClock / s->sampleRate : 0;
  for (uint32_t c = 0; c < 3; ++c) {
    // Each tone-off bit silences its own channel only.
    if ((s->mixer >> c) & 1) continue;
    const uint32_t wave = uint32_t{s->period[c]} * 32768u;
    const uint32_t half = uint32_t{s->period[c]} * 16384u;
    const int32_t amplitude = kPsgAmplitudes[s->amplitude[c] > 15 ? 15 : s->amplitude[c]];
    const int32_t high = amplitude >> 2;
    const int32_t low = (-amplitude) >> 2;
    uint32_t phase = s->phase[c];
    for (uint32_t k = 0; k < n; ++k) {
      if (phase >= wave) phase -= wave;
      dst[k] = static_cast<int16_t>(dst[k] + (phase < half ? high : low));
      phase += step;
    }
    s->phase[c] = phase;
  }
  s->played += n;
  *outFrames = n;
  *outPosition = s->played;
  return kZoscOk;
}

zoscResult PsgKeyOff(void* stream) {
  static_cast<PsgState*>(stream)->keyedOff = 1;
  return kZoscOk;
}
uint32_t PsgIsFinished(void* stream) { return static_cast<PsgState*>(stream)->keyedOff; }

}  // namespace

extern const zoscCodecDescriptor zoscCodecEss = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("ESS "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     EssStreamSize,
     EssOpen,
     {zoscCodecNoStreamStep, EssDecode, EssKeyOff, EssIsFinished, zoscCodecNoSeek, zoscCodecAlwaysReady,
      zoscCodecNoWriteRegion, zoscCodecNoCommit}},
};

extern const zoscCodecDescriptor zoscCodecPsg = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("PSG "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     PsgStreamSize,
     PsgOpen,
     {zoscCodecNoStreamStep, PsgDecode, PsgKeyOff, PsgIsFinished, zoscCodecNoSeek, zoscCodecAlwaysReady,
      zoscCodecNoWriteRegion, zoscCodecNoCommit}},
};
