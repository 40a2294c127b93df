#include "mixer/zoscrendervoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kRenderMaxSources = 16;
constexpr uint32_t kRenderMaxOutputs = 10;
constexpr uint32_t kRenderMaxRamp = kRenderMaxSources * kRenderMaxOutputs;
// Samples of room in front of each decode buffer for the carried history.
constexpr uint32_t kRenderHistoryRoom = 8;
// Frames the decode may need beyond N x step / rate (the phase, the rounding
// up and the interpolation partner), kept free in the decode area.
constexpr uint32_t kRenderDecodeMargin = 3;

// One ramping gain matrix: entry (c, o) at frame i is current + (i + 1) x
// delta, reaching the target on the last frame.
struct RenderMatrixRamp {
  float current[kRenderMaxRamp];
  float delta[kRenderMaxRamp];
};

void RenderMatrixSetUp(const zoscVoiceRamp& ramp, uint32_t sources, RenderMatrixRamp* out) {
  const float inverse = 1.0f / static_cast<float>(ramp.frames);
  for (uint32_t c = 0; c < sources; ++c) {
    for (uint32_t o = 0; o < ramp.columns; ++o) {
      const float current = ramp.matrixCurrent[c * ramp.matrixColumns + o];
      out->current[c * kRenderMaxOutputs + o] = current;
      out->delta[c * kRenderMaxOutputs + o] = (ramp.matrixTarget[c * ramp.matrixColumns + o] - current) * inverse;
    }
  }
}

// Linear interpolation of every source channel at sample k, phase p; the
// weights add up to D, so the 32-bit sum stays within 32768 x D.
template <uint32_t kSources>
inline void RenderInterpolate(const zoscResampleSource& source, uint32_t sources, uint32_t k, uint32_t p,
                              int32_t* out) {
  const uint32_t count = kSources != 0 ? kSources : sources;
  const auto wa = static_cast<int32_t>(source.denominator - p);
  const auto wb = static_cast<int32_t>(p);
  for (uint32_t c = 0; c < count; ++c) out[c] = source.channels[c][k] * wa + source.channels[c][k + 1] * wb;
}

template <uint32_t kSources, uint32_t kColumns>
uint32_t RenderDirectKernel(const zoscResampleSource& source, const zoscVoiceRamp& ramp, uint32_t frames, float* out,
                            uint32_t slots) {
  const uint32_t sources = kSources != 0 ? kSources : source.count;
  const uint32_t columns = kColumns != 0 ? kColumns : ramp.columns;
  RenderMatrixRamp matrix;
  RenderMatrixSetUp(ramp, sources, &matrix);
  const float scale = 32768.0f * static_cast<float>(source.denominator);
  const float volumeStart = ramp.startVolume / scale;
  const float volumeStep = (ramp.targetVolume - ramp.startVolume) / (static_cast<float>(ramp.frames) * scale);
  float state1[kRenderMaxOutputs];
  float state2[kRenderMaxOutputs];
  for (uint32_t o = 0; o < columns; ++o) {
    state1[o] = ramp.state1[o];
    state2[o] = ramp.state2[o];
  }
  uint32_t p = source.phase;
  uint32_t k = 0;
  int32_t mixed[kRenderMaxSources];
  float value[kRenderMaxSources];
  for (uint32_t i = 0; i < frames; ++i) {
    while (p >= source.denominator) {
      p -= source.denominator;
      ++k;
    }
    RenderInterpolate<kSources>(source, sources, k, p, mixed);
    const float step = static_cast<float>(i + 1);
    const float volume = volumeStart + step * volumeStep;
    for (uint32_t c = 0; c < sources; ++c) value[c] = volume * ramp.channelGains[c] * static_cast<float>(mixed[c]);
    float* frame = out + size_t{i} * slots;
    for (uint32_t o = 0; o < columns; ++o) {
      float sum = 0.0f;
      for (uint32_t c = 0; c < sources; ++c) {
        const uint32_t at = c * kRenderMaxOutputs + o;
        sum += value[c] * (matrix.current[at] + step * matrix.delta[at]);
      }
      const float y1 = ramp.b * sum - ramp.c * state1[o];
      const float y2 = ramp.d * y1 - ramp.e * state2[o];
      state1[o] = y1;
      state2[o] = y2;
      frame[o] = y1 - y2;
    }
    for (uint32_t o = columns; o < slots; ++o) frame[o] = 0.0f;
    p += source.step;
  }
  for (uint32_t o = 0; o < columns; ++o) {
    ramp.state1[o] = state1[o];
    ramp.state2[o] = state2[o];
  }
  return p;
}

// The filter pair of one slot, identity or not (the identity passes the
// value through unchanged and keeps the states current).
inline float RenderFilterPair(const zoscVoiceRamp& ramp, float x, float* state1, float* state2) {
  const float y1 = ramp.b * x - ramp.c * *state1;
  const float y2 = ramp.d * y1 - ramp.e * *state2;
  *state1 = y1;
  *state2 = y2;
  return y1 - y2;
}

// Fade factor of this period; ends the fade (and a stopping fade-out's
// playback) when its counter runs out.
float RenderFadeFactor(zoscCoreVoice* voice) {
  if (voice->fadeState == 0) return 1.0f;
  if (voice->fadeCounter != 0) --voice->fadeCounter;
  float factor = 1.0f;
  if (voice->fadeState == 1) {
    // A fade-in of no length is already at full level.
    factor = voice->fadeInLength == 0 ? 1.0f
                                      : static_cast<float>(voice->fadeInLength - voice->fadeCounter) /
                                            static_cast<float>(voice->fadeInLength);
  } else {
    factor = voice->fadeOutLength == 0
                 ? 0.0f
                 : static_cast<float>(voice->fadeCounter) * voice->fadeLevel / static_cast<float>(voice->fadeOutLength);
  }
  if (voice->fadeCounter == 0) {
    if (voice->fadeState == 2) {
      voice->playing = 0;
      voice->active = 0;
      voice->positionSet = 0;
    }
    voice->fadeState = 0;
  }
  return factor;
}

bool RenderSendActive(const zoscCoreVoice* voice, uint32_t j) {
  return voice->buses[j] != nullptr &&
         (voice->sendLevels[j] != 0.0f || voice->callbacks[kZoscVoiceCallbackCapture].function != nullptr);
}

}  // namespace

uint32_t zoscResampleLinear(const zoscResampleSource& source, uint32_t frames, float* out, uint32_t slots) {
  const uint32_t sources = std::min(std::min(source.count, slots), kRenderMaxSources);
  const float scale = 1.0f / (32768.0f * static_cast<float>(source.denominator));
  int32_t mixed[kRenderMaxSources];
  uint32_t p = source.phase;
  uint32_t k = 0;
  for (uint32_t i = 0; i < frames; ++i) {
    while (p >= source.denominator) {
      p -= source.denominator;
      ++k;
    }
    RenderInterpolate<0>(source, sources, k, p, mixed);
    float* frame = out + size_t{i} * slots;
    for (uint32_t c = 0; c < sources; ++c) frame[c] = static_cast<float>(mixed[c]) * scale;
    for (uint32_t o = sources; o < slots; ++o) frame[o] = 0.0f;
    p += source.step;
  }
  return p;
}

uint32_t zoscResamplePan(const zoscResampleSource& source, const zoscVoiceRamp& ramp, uint32_t frames, float* out,
                         uint32_t slots) {
  const uint32_t sources = std::min(source.count, kRenderMaxSources);
  const uint32_t columns = std::min(ramp.columns, slots);
  RenderMatrixRamp matrix;
  RenderMatrixSetUp(ramp, sources, &matrix);
  const float scale = 1.0f / (32768.0f * static_cast<float>(source.denominator));
  int32_t mixed[kRenderMaxSources];
  uint32_t p = source.phase;
  uint32_t k = 0;
  for (uint32_t i = 0; i < frames; ++i) {
    while (p >= source.denominator) {
      p -= source.denominator;
      ++k;
    }
    RenderInterpolate<0>(source, sources, k, p, mixed);
    const float step = static_cast<float>(i + 1);
    float* frame = out + size_t{i} * slots;
    for (uint32_t o = 0; o < columns; ++o) {
      float sum = 0.0f;
      for (uint32_t c = 0; c < sources; ++c) {
        const uint32_t at = c * kRenderMaxOutputs + o;
        sum += static_cast<float>(mixed[c]) * scale * (matrix.current[at] + step * matrix.delta[at]);
      }
      frame[o] = sum;
    }
    for (uint32_t o = columns; o < slots; ++o) frame[o] = 0.0f;
    p += source.step;
  }
  return p;
}

uint32_t zoscRenderVoiceDirect(const zoscResampleSource& source, const zoscVoiceRamp& ramp, uint32_t frames, float* out,
                               uint32_t slots) {
  zoscVoiceRamp used = ramp;
  used.columns = std::min(ramp.columns, slots);
  // Mono and stereo sources on two outputs have their own unrolled loops.
  if (source.count == 1 && used.columns == 2) return RenderDirectKernel<1, 2>(source, used, frames, out, slots);
  if (source.count == 2 && used.columns == 2) return RenderDirectKernel<2, 2>(source, used, frames, out, slots);
  if (source.count == 1) return RenderDirectKernel<1, 0>(source, used, frames, out, slots);
  return RenderDirectKernel<0, 0>(source, used, frames, out, slots);
}

void zoscVoiceFinalStage(const zoscVoiceRamp& ramp, uint32_t frames, float* work, uint32_t slots,
                         uint32_t sourceSlots) {
  const uint32_t sources = std::min(sourceSlots, kRenderMaxSources);
  const uint32_t columns = std::min(ramp.columns, slots);
  RenderMatrixRamp matrix;
  RenderMatrixSetUp(ramp, sources, &matrix);
  const float volumeStep = (ramp.targetVolume - ramp.startVolume) / static_cast<float>(ramp.frames);
  float value[kRenderMaxSources];
  for (uint32_t i = 0; i < frames; ++i) {
    float* frame = work + size_t{i} * slots;
    const float step = static_cast<float>(i + 1);
    const float volume = ramp.startVolume + step * volumeStep;
    for (uint32_t c = 0; c < sources; ++c) value[c] = volume * ramp.channelGains[c] * frame[c];
    for (uint32_t o = 0; o < columns; ++o) {
      float sum = 0.0f;
      for (uint32_t c = 0; c < sources; ++c) {
        const uint32_t at = c * kRenderMaxOutputs + o;
        sum += value[c] * (matrix.current[at] + step * matrix.delta[at]);
      }
      frame[o] = RenderFilterPair(ramp, sum, &ramp.state1[o], &ramp.state2[o]);
    }
    for (uint32_t o = columns; o < slots; ++o) frame[o] = 0.0f;
  }
}

void zoscOutputChannelFilter(float* work, uint32_t frames, uint32_t slots, uint32_t channels, const float* a,
                             const float* b, const float* c, const float* d, float* state1, float* state2) {
  for (uint32_t o = 0; o < channels; ++o) {
    if (a[o] == 1.0f && b[o] == 0.0f && c[o] == 0.0f && d[o] == 0.0f) continue;
    float s1 = state1[o];
    float s2 = state2[o];
    for (uint32_t i = 0; i < frames; ++i) {
      float& x = work[size_t{i} * slots + o];
      const float y1 = a[o] * x - b[o] * s1;
      const float y2 = c[o] * y1 - d[o] * s2;
      s1 = y1;
      s2 = y2;
      x = y1 - y2;
    }
    state1[o] = s1;
    state2[o] = s2;
  }
}

void zoscAccumulateSend(const float* source, uint32_t frames, uint32_t sourceSlots, float gain, float* bus,
                        uint32_t busSlots) {
  const uint32_t copied = std::min(sourceSlots, busSlots);
  for (uint32_t i = 0; i < frames; ++i) {
    const float* from = source + size_t{i} * sourceSlots;
    float* to = bus + size_t{i} * busSlots;
    for (uint32_t o = 0; o < copied; ++o) to[o] += gain * from[o];
  }
}

void zoscMixDownAndClear(float* source, uint32_t frames, uint32_t sourceSlots, const float* gains, float* target,
                         uint32_t targetSlots) {
  const uint32_t copied = std::min(sourceSlots, targetSlots);
  for (uint32_t i = 0; i < frames; ++i) {
    float* from = source + size_t{i} * sourceSlots;
    float* to = target + size_t{i} * targetSlots;
    for (uint32_t o = 0; o < copied; ++o) to[o] += gains[o] * from[o];
    for (uint32_t o = 0; o < sourceSlots; ++o) from[o] = 0.0f;
  }
}

void zoscMeasureLevels(const float* samples, uint32_t frames, uint32_t channels, float* peak, float* rms) {
  if (channels == 0) return;
  for (uint32_t c = 0; c < channels; ++c) {
    peak[c] = 0.0f;
    rms[c] = 0.0f;
  }
  for (uint32_t i = 0; i < frames; ++i) {
    const float* frame = samples + size_t{i} * channels;
    for (uint32_t c = 0; c < channels; ++c) {
      peak[c] = std::max(peak[c], std::fabs(frame[c]));
      rms[c] += frame[c] * frame[c];
    }
  }
  // No frames measure as silence rather than dividing by zero.
  for (uint32_t c = 0; c < channels; ++c) {
    rms[c] = frames == 0 ? 0.0f : std::sqrt(rms[c] * (1.0f / static_cast<float>(frames)));
  }
}

void zoscClampCopy(const float* in, float* out, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) out[i] = std::clamp(in[i], -1.0f, 1.0f);
}

void zoscTestSignal(zoscTestSignalState* state, uint32_t frames, uint32_t channels, uint32_t periodMicroseconds,
                    float* out) {
  if (channels == 0) return;
  const uint32_t channel = state->channel % channels;
  for (uint32_t i = 0; i < frames; ++i) out[size_t{i} * channels + channel] = i < frames / 2 ? -1.0f : 1.0f;
  const uint32_t perSecond = periodMicroseconds == 0 ? 1 : 1000000u / periodMicroseconds;
  if (++state->periods >= perSecond) {
    state->periods = 0;
    state->channel = (channel + 1) % channels;
  }
}

zoscResult zoscRenderVoice(zoscSystem* system, zoscCoreVoice* voice, void* scratch, uint32_t scratchSize) {
  const uint32_t n = system->periodFrames;
  const uint32_t rate = system->sampleRate;  // R, also the interpolation denominator D
  const uint32_t mixChannels = system->channels;
  const uint32_t sources = zoscCoreVoiceSourceChannels(voice);
  const uint32_t outputs = voice->outputChannels;
  auto* bytes = static_cast<uint8_t*>(scratch);
  if (n == 0 || rate == 0 || bytes == nullptr) return kZoscOk;

  // The decode area ends at W = 128 N plus half of what the block holds
  // beyond the engine's own size, kept on a 16-byte boundary for the floats.
  const uint64_t ownSize = std::max<uint64_t>(32768, uint64_t{4} * mixChannels * n) + uint64_t{128} * n;
  uint64_t split = uint64_t{128} * n;
  if (scratchSize > ownSize) split += (scratchSize - ownSize) / 2;
  split &= ~uint64_t{15};
  if (split >= scratchSize) return kZoscOk;
  const auto decodeBytes = static_cast<uint32_t>(split);
  float* work = reinterpret_cast<float*>(bytes + decodeBytes);
  const uint32_t workBytes = scratchSize - decodeBytes;

  // Stop and play requests.
  if (voice->released != 0) {
    voice->playing = 0;
    voice->prepared = 0;
  }
  const uint8_t requested = voice->playing.load(std::memory_order_relaxed);
  if (requested != voice->active.load(std::memory_order_relaxed)) voice->active = requested;
  if (voice->active == 0) {
    if (voice->prepared != 0) {
      uint32_t frames = 0, position = 0, status = 0;
      const zoscResult result =
          zoscCodecStreamDecode(voice->stream, 0, nullptr, &frames, &position, &status, work, workBytes);
      if (result != kZoscOk) voice->lastError = result;
    }
    if (voice->released != 0) voice->finished = 1;
    return kZoscOk;
  }
  if (sources == 0 || sources > kRenderMaxSources || outputs == 0 || outputs > kRenderMaxOutputs) {
    if (voice->released != 0) voice->finished = 1;
    return kZoscOk;
  }

  // Step clamp: what the decode area holds bounds the frames of one period.
  const int64_t maxFrames =
      static_cast<int64_t>(decodeBytes / (2 * sources)) - kRenderHistoryRoom - kRenderDecodeMargin;
  if (maxFrames <= 0) return kZoscOk;
  uint64_t step = voice->playbackRate;
  if (uint64_t{n} * step / rate > static_cast<uint64_t>(maxFrames)) {
    step = uint64_t{rate} * static_cast<uint64_t>(maxFrames) / n;
  }
  const uint32_t phase = voice->rendererState[0];
  const uint32_t carried = std::min(voice->rendererState[1], 2u);
  // Frames needed: the last output frame reads source sample X / R and the
  // one after it; the carried history stands for the first ones.
  const uint64_t reach = uint64_t{n - 1} * step + phase;
  const uint64_t remainder = reach % rate;
  const int64_t needed = static_cast<int64_t>(reach / rate) + (remainder != 0 ? 1 : 0) - carried + 1;
  const auto wanted = static_cast<uint32_t>(std::max<int64_t>(needed, 0));

  // One decode buffer per channel, 8 samples of room in front of each.
  int16_t* buffers[kRenderMaxSources];
  int16_t* starts[kRenderMaxSources];
  for (uint32_t c = 0; c < sources; ++c) {
    buffers[c] = reinterpret_cast<int16_t*>(bytes) + kRenderHistoryRoom + size_t{c} * (wanted + kRenderHistoryRoom);
  }
  uint32_t produced = 0, position = 0, status = 0;
  const zoscResult result =
      zoscCodecStreamDecode(voice->stream, wanted, buffers, &produced, &position, &status, work, workBytes);
  if (result != kZoscOk) voice->lastError = result;
  if ((result & 0x80000000u) == 0) {
    voice->framesDecoded += produced;
    voice->playPosition = position;
    if (produced > 0) ++voice->rendersWithOutput;
  }
  produced = std::min(produced, wanted);
  if (produced < wanted) {
    if ((status & kZoscDecodeEnded) == 0) ++voice->underruns;
    for (uint32_t c = 0; c < sources; ++c) std::fill(buffers[c] + produced, buffers[c] + wanted, int16_t{0});
  }
  if ((status & kZoscDecodeLooped) != 0) ++voice->loopCount;
  if ((status & kZoscDecodeEnded) != 0) {
    voice->playing = 0;
    voice->active = 0;
    voice->positionSet = 0;
    voice->prepared = 0;
    voice->ended = 1;
  }

  // History: the older carried sample in the float row, the later one in
  // the 16-bit row; index 0 becomes the oldest carried sample.
  float* historyOlder = zoscCoreVoiceRendererC(voice);
  int16_t* historyLater = zoscCoreVoiceRendererShort(voice);
  for (uint32_t c = 0; c < sources; ++c) {
    starts[c] = buffers[c] - carried;
    if (carried == 2) starts[c][0] = static_cast<int16_t>(historyOlder[c]);
    if (carried >= 1) starts[c][carried - 1] = historyLater[c];
  }

  const float fade = RenderFadeFactor(voice);
  const float targetVolume = fade * voice->targetVolume;
  const float startVolume = voice->currentVolume;
  float* matrixTarget = zoscCoreVoicePanTarget(voice);
  float* matrixCurrent = zoscCoreVoicePanCurrent(voice);

  // Frames of C0 slots, C0 the main bus's channel count; the gain matrix
  // reaches the columns below min(K, C0) and nothing is written beyond
  // N x C0 floats of the work buffer.
  zoscCoreBus* main = voice->buses[0];
  const uint32_t slots = main != nullptr ? main->channels : 0;
  const bool render = RenderSendActive(voice, 0) && slots != 0 && slots <= kRenderMaxOutputs &&
                      uint64_t{n} * slots * sizeof(float) <= workBytes;
  const uint64_t expectedPhase = remainder + step;
  uint64_t returnedPhase = expectedPhase;
  if (render) {
    const zoscResampleSource source{starts, sources, phase, static_cast<uint32_t>(step), rate};
    zoscVoiceRamp ramp{n,
                       startVolume,
                       targetVolume,
                       zoscCoreVoiceChannelGains(voice),
                       matrixCurrent,
                       matrixTarget,
                       outputs,
                       std::min(outputs, slots),
                       voice->lowPassB,
                       voice->lowPassA,
                       voice->highPassB,
                       voice->highPassA,
                       zoscCoreVoiceFilterStateA(voice),
                       zoscCoreVoiceFilterStateB(voice)};
    const zoscVoiceCallback& feed = voice->callbacks[kZoscVoiceCallbackFeed];
    const zoscVoiceCallback& process = voice->callbacks[kZoscVoiceCallbackProcess];
    // The hooks exchange C channels per frame, of which the first
    // min(C, C0) meet the work buffer; the rest of their buffer is 0.
    const uint32_t exchanged = std::min(mixChannels, slots);
    if (feed.function == nullptr && process.function == nullptr) {
      returnedPhase = zoscRenderVoiceDirect(source, ramp, n, work, slots);
    } else {
      returnedPhase = zoscResampleLinear(source, n, work, slots);
      if (feed.function != nullptr) {
        const int32_t answer = feed.function(feed.user, rate, mixChannels, n, feed.data);
        if (answer != 0 && feed.data != nullptr) {
          const auto* in = static_cast<const int16_t*>(feed.data);
          for (uint32_t i = 0; i < n; ++i) {
            for (uint32_t o = 0; o < exchanged; ++o) {
              float& value = work[size_t{i} * slots + o];
              value = std::clamp(value + static_cast<float>(in[size_t{i} * mixChannels + o]) / 32768.0f, -1.0f, 1.0f);
            }
          }
        }
      }
      // The process hook sees the resampled source channels before the gain
      // matrix, so the matrix is applied once, by the final stage.
      if (process.function != nullptr) {
        auto* buffer = static_cast<float*>(process.data);
        if (buffer != nullptr) {
          for (uint32_t i = 0; i < n; ++i) {
            for (uint32_t o = 0; o < mixChannels; ++o) {
              buffer[size_t{i} * mixChannels + o] = o < exchanged ? work[size_t{i} * slots + o] : 0.0f;
            }
          }
        }
        const int32_t answer = process.function(process.user, rate, mixChannels, n, buffer);
        if (answer != 0 && buffer != nullptr) {
          for (uint32_t i = 0; i < n; ++i) {
            for (uint32_t o = 0; o < exchanged; ++o) {
              work[size_t{i} * slots + o] = std::clamp(buffer[size_t{i} * mixChannels + o], -1.0f, 1.0f);
            }
          }
        }
      }
      zoscVoiceFinalStage(ramp, n, work, slots, std::min(sources, slots));
    }
    zoscOutputChannelFilter(work, n, slots, std::min(slots, outputs), zoscCoreVoiceOutputLowPassB(voice),
                            zoscCoreVoiceOutputLowPassA(voice), zoscCoreVoiceOutputHighPassB(voice),
                            zoscCoreVoiceOutputHighPassA(voice), zoscCoreVoiceRendererA(voice),
                            zoscCoreVoiceRendererB(voice));
  }

  // Bookkeeping; the stream has moved on whether or not the voice sounded.
  voice->currentVolume = targetVolume;
  std::memcpy(matrixCurrent, matrixTarget, size_t{sources} * outputs * sizeof(float));
  const int64_t last = static_cast<int64_t>(wanted) + carried;
  for (uint32_t c = 0; c < sources; ++c) {
    historyOlder[c] = static_cast<float>(starts[c][last - 2]);
    historyLater[c] = starts[c][last - 1];
  }
  uint32_t nextCarried = 0;
  if (remainder != 0) {
    nextCarried = step + remainder < rate ? 2 : 1;
  } else {
    nextCarried = step + remainder == rate ? 0 : 1;
  }
  voice->rendererState[1] = nextCarried;
  // The next period's index 0 is the first carried sample. It is the last
  // frame's sample itself when the period ended on a whole sample and one
  // sample is carried (a step above the rate), so the phase then keeps its
  // full value; otherwise it is the sample after it.
  const bool fromLastSample = remainder == 0 && nextCarried == 1;
  voice->rendererState[0] =
      static_cast<uint32_t>(returnedPhase >= rate && !fromLastSample ? returnedPhase - rate : returnedPhase);

  if (render) {
    // Inserts, in slot order; the decode area is free by now.
    for (uint32_t e = 0; e < kZoscVoiceEffectSlots; ++e) {
      zoscEffectInstance* instance = voice->effects[e];
      if (instance == nullptr || instance->bypass != 0) continue;
      uint32_t word = 0;
      zoscEffectInstanceProcess(instance, n, work, work, &word, bytes, decodeBytes);
    }
    // Output tap: a 16-bit view of the final signal (clamped first so the
    // conversion stays inside 16 bits).
    if (const zoscVoiceCallback& tap = voice->callbacks[kZoscVoiceCallbackCapture]; tap.function != nullptr) {
      if (auto* out = static_cast<int16_t*>(tap.data); out != nullptr) {
        const uint32_t exchanged = std::min(mixChannels, slots);
        for (uint32_t i = 0; i < n; ++i) {
          for (uint32_t o = 0; o < mixChannels; ++o) {
            const float value = o < exchanged ? std::clamp(work[size_t{i} * slots + o], -1.0f, 1.0f) : 0.0f;
            out[size_t{i} * mixChannels + o] = static_cast<int16_t>(value * 32767.0f);
          }
        }
      }
      tap.function(tap.user, rate, mixChannels, n, tap.data);
    }
    // Sends.
    if (targetVolume > 0.0f || startVolume > 0.0f) {
      for (uint32_t j = 0; j < kZoscVoiceBusSlots; ++j) {
        if (!RenderSendActive(voice, j)) continue;
        zoscCoreBus* bus = voice->buses[j];
        const float gain = bus->inputVolume * voice->sendLevels[j];
        if (!(gain > 0.0f)) continue;
        zoscAccumulateSend(work, n, slots, gain, zoscCoreBusMix(bus), bus->channels);
      }
    }
  }
  // A released voice, and one that stopped sounding this period, may be
  // unlinked at the period end.
  if (voice->released != 0 || voice->playing == 0) voice->finished = 1;
  return kZoscOk;
}
