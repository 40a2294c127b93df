// The wavetable synthesiser "R27 ": sixteen 32-step waveforms of 4-bit
// steps and eight voice records (volume, waveform, 20-bit frequency, 21-bit
// phase) in the stream state, rendered into one endless 16-bit channel. The
// state is written by the voice's register commands, so its layout is the
// plugin's interface.
#include <cstddef>
#include <cstring>

#include "codec/zosccodecshared.h"
#include "core/zoscfourcc.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kWavetableStateSize = 620;
constexpr uint32_t kWavetableVoices = 8;
constexpr uint32_t kWavetableSteps = 32;
constexpr uint32_t kWavetableWaves = 16;
constexpr uint32_t kWavetablePhaseMask = (1u << 21) - 1;
constexpr uint32_t kWavetableBigFrequency = 89478;

struct WavetableState {
  uint8_t waves[kWavetableWaves][kWavetableSteps];
  uint8_t voices[kWavetableVoices][8];
  uint32_t sampleRate;
  uint32_t position;
  uint32_t keyedOff;
};
static_assert(offsetof(WavetableState, voices) == 512);
static_assert(offsetof(WavetableState, sampleRate) == 576);
static_assert(sizeof(WavetableState) <= kWavetableStateSize);

zoscResult WavetableStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*,
                               uint32_t* out) {
  *out = kWavetableStateSize;
  return kZoscOk;
}

zoscResult WavetableOpen(void* stream, void*, const void*, uint32_t, uint32_t, uint32_t sampleRate,
                         const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize,
                         uint32_t* writable) {
  auto* s = static_cast<WavetableState*>(stream);
  std::memset(static_cast<void*>(s), 0, kWavetableStateSize);
  for (auto& wave : s->waves) {
    for (uint32_t i = 0; i < kWavetableSteps; ++i) wave[i] = i < 16 ? 15 : 0;
  }
  s->sampleRate = sampleRate;
  *info = {0xFFFFFFFFu, 1, sampleRate, 0, 0xFFFFFFFFu};
  *stateSize = kWavetableStateSize;
  *writable = kWavetableStateSize;
  return kZoscOk;
}

uint32_t WavetableIncrement(uint32_t frequency, uint32_t rate) {
  if (rate == 0) return 0;
  if (frequency > kWavetableBigFrequency) return frequency * 480u / rate * 100u;
  return frequency * 48000u / rate;
}

zoscResult WavetableDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                           uint32_t*, void*, uint32_t) {
  auto* s = static_cast<WavetableState*>(stream);
  int16_t* dst = out[0];
  std::memset(dst, 0, size_t{n} * sizeof(int16_t));
  for (uint8_t* v : s->voices) {
    uint8_t* phaseBytes = v + 4;
    if (phaseBytes[0] & 0x80) break;
    const int32_t volume = v[0] & 0x0F;
    const uint8_t* wave = s->waves[v[1] >> 4];
    const uint32_t frequency = (uint32_t{v[1] & 0x0Fu} << 16) | (uint32_t{v[2]} << 8) | v[3];
    const uint32_t increment = WavetableIncrement(frequency, s->sampleRate);
    uint32_t phase = (uint32_t{phaseBytes[1] & 0x1Fu} << 16) | (uint32_t{phaseBytes[2]} << 8) | phaseBytes[3];
    for (uint32_t k = 0; k < n; ++k) {
      dst[k] = static_cast<int16_t>(dst[k] + volume * (int32_t{wave[phase >> 16]} - 8) * 32);
      phase = (phase + increment) & kWavetablePhaseMask;
    }
    phaseBytes[1] = static_cast<uint8_t>((phaseBytes[1] & 0xE0) | (phase >> 16));
    phaseBytes[2] = static_cast<uint8_t>(phase >> 8);
    phaseBytes[3] = static_cast<uint8_t>(phase);
  }
  s->position += n;
  *outFrames = n;
  *outPosition = s->position;
  return kZoscOk;
}

zoscResult WavetableKeyOff(void* stream) {
  static_cast<WavetableState*>(stream)->keyedOff = 1;
  return kZoscOk;
}
uint32_t WavetableIsFinished(void* stream) { return static_cast<WavetableState*>(stream)->keyedOff; }

}  // namespace

extern const zoscCodecDescriptor zoscCodecWavetable = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("R27 "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     WavetableStreamSize,
     WavetableOpen,
     {zoscCodecNoStreamStep, WavetableDecode, WavetableKeyOff, WavetableIsFinished, zoscCodecNoSeek,
      zoscCodecAlwaysReady, zoscCodecNoWriteRegion, zoscCodecNoCommit}},
};
