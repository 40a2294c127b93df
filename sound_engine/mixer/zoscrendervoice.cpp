#include "mixer/zoscrendervoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kRenderMaxSource = 32;
constexpr uint32_t kRenderSlotPad = 16;  // bytes in front of each decode buffer

// Fade factor of this period; ends the fade (and a fade-out's voice) when
// its counter runs out.
float RenderFadeFactor(zoscCoreVoice* voice) {
  if (voice->fadeState == 0) return 1.0f;
  if (voice->fadeCounter != 0) --voice->fadeCounter;
  float factor = 1.0f;
  if (voice->fadeState == 1) {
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
      voice->positionSet = 0;
      voice->prepared = 0;
    }
    voice->fadeState = 0;
  }
  return factor;
}

// The volume ramp, channel gains, ramping pan matrix and filter pair, in
// place on frames of A slots whose first C hold the source channels. kC is
// the source channel count when it is known at compile time (mono and
// stereo voices), 0 for any other.
struct RenderPanArgs {
  float* work;
  uint32_t n;
  uint32_t c;
  uint32_t a;
  float startVolume;
  float volumeStep;
  float inverse;
  const float* gains;
  const float* panCurrent;
  const float* panTarget;
  float* lowState;
  float* highState;
  float lb, la, hb, ha;
  bool filtered;
  // Set when the frames go straight into the one bus of the voice (with
  // this send gain) instead of the work buffer.
  bool accumulate = false;
  float sendGain = 1.0f;
};

template <uint32_t kC>
void RenderPanStage(const RenderPanArgs& r) {
  const uint32_t c = kC != 0 ? kC : r.c;
  const uint32_t a = r.a;
  float source[kC != 0 ? kC : kRenderMaxSource];
  for (uint32_t i = 0; i < r.n; ++i) {
    float* frame = r.work + size_t{i} * a;
    const float volume = r.startVolume + static_cast<float>(i + 1) * r.volumeStep;
    for (uint32_t ch = 0; ch < c; ++ch) source[ch] = frame[ch] * volume * r.gains[ch];
    const float t = static_cast<float>(i + 1) * r.inverse;
    for (uint32_t o = 0; o < a; ++o) {
      float sum = 0.0f;
      for (uint32_t ch = 0; ch < c; ++ch) {
        const float current = r.panCurrent[ch * a + o];
        sum += source[ch] * (current + (r.panTarget[ch * a + o] - current) * t);
      }
      if (r.filtered) {
        const float y1 = r.lb * sum - r.la * r.lowState[o];
        const float y2 = r.hb * y1 - r.ha * r.highState[o];
        r.lowState[o] = y1;
        r.highState[o] = y2;
        sum = y1 - y2;
      }
      frame[o] = sum;
    }
  }
}

// Resampling and the pan stage in one pass, for voices without feed or
// process callbacks: linear interpolation between the decoded samples k
// and k + 1 at phase p (in 1/rate units), then as RenderPanStage.
template <uint32_t kC, uint32_t kA>
void RenderDirect(const RenderPanArgs& r, int16_t* const* buffers, uint64_t phase, uint64_t step, uint32_t rate,
                  float scale) {
  const uint32_t c = kC != 0 ? kC : r.c;
  const uint32_t a = kA != 0 ? kA : r.a;
  float source[kC != 0 ? kC : kRenderMaxSource];
  uint64_t p = phase;
  size_t k = 0;
  for (uint32_t i = 0; i < r.n; ++i) {
    while (p >= rate) {
      p -= rate;
      ++k;
    }
    // |s0 (rate - p) + s1 p| stays below 32768 x rate, inside 32 bits.
    const auto wa = static_cast<int32_t>(rate - p);
    const auto wb = static_cast<int32_t>(p);
    const float volume = (r.startVolume + static_cast<float>(i + 1) * r.volumeStep) * scale;
    for (uint32_t ch = 0; ch < c; ++ch) {
      const int32_t mixed = buffers[ch][k] * wa + buffers[ch][k + 1] * wb;
      source[ch] = static_cast<float>(mixed) * volume * r.gains[ch];
    }
    const float t = static_cast<float>(i + 1) * r.inverse;
    float* frame = r.work + size_t{i} * a;
    for (uint32_t o = 0; o < a; ++o) {
      float sum = 0.0f;
      for (uint32_t ch = 0; ch < c; ++ch) {
        const float current = r.panCurrent[ch * a + o];
        sum += source[ch] * (current + (r.panTarget[ch * a + o] - current) * t);
      }
      if (r.filtered) {
        const float y1 = r.lb * sum - r.la * r.lowState[o];
        const float y2 = r.hb * y1 - r.ha * r.highState[o];
        r.lowState[o] = y1;
        r.highState[o] = y2;
        sum = y1 - y2;
      }
      if (r.accumulate) {
        frame[o] += sum * r.sendGain;
      } else {
        frame[o] = sum;
      }
    }
    p += step;
  }
}

}  // namespace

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
  for (uint32_t c = 0; c < channels; ++c) rms[c] = frames == 0 ? 0.0f : std::sqrt(rms[c] / static_cast<float>(frames));
}

zoscResult zoscRenderVoice(zoscSystem* system, zoscCoreVoice* voice, void* scratch, uint32_t scratchSize) {
  const uint32_t n = system->periodFrames;
  const uint32_t rate = system->sampleRate;
  const uint32_t c = zoscCoreVoiceSourceChannels(voice);
  const uint32_t a = voice->outputChannels;
  auto* bytes = static_cast<uint8_t*>(scratch);
  const uint32_t decodeArea = 128 * n;
  if (n == 0 || rate == 0 || c == 0 || c > kRenderMaxSource || scratchSize <= decodeArea) return kZoscOk;
  float* work = reinterpret_cast<float*>(bytes + decodeArea);
  const uint32_t workBytes = scratchSize - decodeArea;

  // A released voice stops sounding: it renders nothing more and may be
  // unlinked at the end of this period.
  if (voice->released != 0) {
    voice->playing = 0;
    voice->prepared = 0;
  }
  voice->active = voice->playing.load(std::memory_order_relaxed);
  if (voice->active == 0) {
    if (voice->prepared != 0) {
      uint32_t frames = 0, position = 0, flags = 0;
      const zoscResult result =
          zoscCodecStreamDecode(voice->stream, 0, nullptr, &frames, &position, &flags, work, workBytes);
      if (result != kZoscOk) voice->lastError = result;
    }
    if (voice->released != 0) voice->finished = 1;
    return kZoscOk;
  }
  if (size_t{n} * a * sizeof(float) > workBytes) return kZoscOk;

  // Resampling step in 1/rate units of a source frame, limited to what the
  // decode area holds.
  const uint32_t maxFrames = decodeArea / (2 * c) - kRenderSlotPad / 2 - 2;
  uint64_t step = voice->playbackRate;
  if (uint64_t{n} * step / rate > maxFrames - 2) step = uint64_t{rate} * (maxFrames - 2) / n;
  uint64_t phase = voice->rendererState[0];
  const uint32_t carried = voice->rendererState[1];
  const uint64_t end = phase + uint64_t{n} * step;
  const uint64_t top = std::max((phase + uint64_t{n - 1} * step) / rate + 1, end / rate);
  const auto wanted = static_cast<uint32_t>(top + 1 - carried);

  // Decode buffers, one per source channel, each with the carried samples
  // in front.
  const uint32_t slot = static_cast<uint32_t>(top + 1) + kRenderSlotPad / 2;
  int16_t* buffers[kRenderMaxSource];
  for (uint32_t ch = 0; ch < c; ++ch) {
    buffers[ch] = reinterpret_cast<int16_t*>(bytes) + size_t{ch} * slot + kRenderSlotPad / 2;
  }
  int16_t* decodeTo[kRenderMaxSource];
  for (uint32_t ch = 0; ch < c; ++ch) decodeTo[ch] = buffers[ch] + carried;
  uint32_t frames = 0, position = 0, flags = 0;
  const zoscResult result =
      zoscCodecStreamDecode(voice->stream, wanted, decodeTo, &frames, &position, &flags, work, workBytes);
  if (result != kZoscOk) voice->lastError = result;
  if ((result & 0x80000000u) == 0) {
    voice->framesDecoded += frames;
    voice->playPosition = position;
    if (frames > 0) ++voice->rendersWithOutput;
  }
  frames = std::min(frames, wanted);
  if (frames < wanted) {
    if ((flags & kZoscDecodeEnded) == 0) ++voice->underruns;
    for (uint32_t ch = 0; ch < c; ++ch) std::fill(decodeTo[ch] + frames, decodeTo[ch] + wanted, int16_t{0});
  }
  if ((flags & kZoscDecodeLooped) != 0) ++voice->loopCount;
  const bool ended = (flags & kZoscDecodeEnded) != 0;
  // The samples carried from the period before: the first in the float
  // state row, the second in the 16-bit one.
  const float* history = zoscCoreVoiceRendererC(voice);
  const int16_t* historyNext = zoscCoreVoiceRendererShort(voice);
  for (uint32_t ch = 0; ch < c; ++ch) {
    if (carried >= 1) buffers[ch][0] = static_cast<int16_t>(history[ch]);
    if (carried >= 2) buffers[ch][1] = historyNext[ch];
  }

  const float fade = RenderFadeFactor(voice);
  const float targetVolume = fade * voice->targetVolume;
  const float startVolume = voice->currentVolume;

  // Volume ramp, channel gains, ramping pan matrix and the filter pair.
  const float* gains = zoscCoreVoiceChannelGains(voice);
  float* panTarget = zoscCoreVoicePanTarget(voice);
  float* panCurrent = zoscCoreVoicePanCurrent(voice);
  float* lowState = zoscCoreVoiceFilterStateA(voice);
  float* highState = zoscCoreVoiceFilterStateB(voice);
  const float lb = voice->lowPassB, la = voice->lowPassA, hb = voice->highPassB, ha = voice->highPassA;
  const bool filtered = !(lb == 1.0f && la == 0.0f && hb == 0.0f && ha == 0.0f);
  const float inverse = 1.0f / static_cast<float>(n);
  const float volumeStep = (targetVolume - startVolume) * inverse;
  const bool hooked = voice->callbacks[kZoscVoiceCallbackFeed].function != nullptr ||
                      voice->callbacks[kZoscVoiceCallbackProcess].function != nullptr;
  const float scale = 1.0f / (32768.0f * static_cast<float>(rate));
  const uint32_t mixChannels = system->channels;
  // A voice with one send, nothing between the pan stage and its bus and
  // a bus as wide as the voice's output is added into that bus at once.
  bool fused = false;
  if (!hooked && voice->callbacks[kZoscVoiceCallbackCapture].function == nullptr &&
      (targetVolume > 0.0f || startVolume > 0.0f) && voice->buses[0] != nullptr && voice->sendLevels[0] > 0.0f &&
      voice->buses[0]->channels == a) {
    fused = true;
    for (uint32_t j = 1; j < kZoscVoiceBusSlots; ++j) {
      if (voice->buses[j] != nullptr && voice->sendLevels[j] > 0.0f) fused = false;
    }
    for (zoscEffectInstance* instance : voice->effects) {
      if (instance != nullptr && instance->bypass == 0) fused = false;
    }
    const float* ob = zoscCoreVoiceOutputLowPassB(voice);
    const float* oa = zoscCoreVoiceOutputLowPassA(voice);
    const float* hb2 = zoscCoreVoiceOutputHighPassB(voice);
    const float* ha2 = zoscCoreVoiceOutputHighPassA(voice);
    for (uint32_t o = 0; o < a && fused; ++o) {
      fused = ob[o] == 1.0f && oa[o] == 0.0f && hb2[o] == 0.0f && ha2[o] == 0.0f;
    }
  }
  if (!hooked) {
    RenderPanArgs direct{work,      n,        c,         a,  startVolume, volumeStep, inverse, gains,   panCurrent,
                         panTarget, lowState, highState, lb, la,          hb,         ha,      filtered};
    if (fused) {
      direct.work = zoscCoreBusMix(voice->buses[0]);
      direct.accumulate = true;
      direct.sendGain = voice->sendLevels[0];
    }
    // Mono and stereo voices on a stereo mix get their own unrolled kernels.
    if (c == 1 && a == 2) {
      RenderDirect<1, 2>(direct, buffers, phase, step, rate, scale);
    } else if (c == 2 && a == 2) {
      RenderDirect<2, 2>(direct, buffers, phase, step, rate, scale);
    } else if (c == 1) {
      RenderDirect<1, 0>(direct, buffers, phase, step, rate, scale);
    } else {
      RenderDirect<0, 0>(direct, buffers, phase, step, rate, scale);
    }
  } else {
    // Resample into the work buffer: frames of A slots, source channel ch in
    // slot ch, on the float scale.
    {
      uint64_t p = phase;
      uint64_t k = 0;
      for (uint32_t i = 0; i < n; ++i) {
        while (p >= rate) {
          p -= rate;
          ++k;
        }
        float* frame = work + size_t{i} * a;
        for (uint32_t ch = 0; ch < c; ++ch) {
          const int64_t s0 = buffers[ch][k];
          const int64_t s1 = buffers[ch][k + 1];
          frame[ch] = static_cast<float>(s0 * static_cast<int64_t>(rate - p) + s1 * static_cast<int64_t>(p)) * scale;
        }
        for (uint32_t o = c; o < a; ++o) frame[o] = 0.0f;
        p += step;
      }
    }
    const uint32_t tapChannels = std::min(mixChannels, a);
    // Feed callback: 16-bit samples added to the resampled signal.
    if (const zoscVoiceCallback& feed = voice->callbacks[kZoscVoiceCallbackFeed]; feed.function != nullptr) {
      const int32_t answer = feed.function(feed.user, rate, mixChannels, n, feed.data);
      if (answer != 0 && feed.data != nullptr) {
        const auto* in = static_cast<const int16_t*>(feed.data);
        for (uint32_t i = 0; i < n; ++i) {
          for (uint32_t o = 0; o < tapChannels; ++o) {
            float& value = work[size_t{i} * a + o];
            value = std::clamp(value + static_cast<float>(in[size_t{i} * mixChannels + o]) / 32768.0f, -1.0f, 1.0f);
          }
        }
      }
    }
    // Process callback: the float signal handed out and replaced.
    if (const zoscVoiceCallback& process = voice->callbacks[kZoscVoiceCallbackProcess]; process.function != nullptr) {
      auto* buffer = static_cast<float*>(process.data);
      if (buffer != nullptr) {
        for (uint32_t i = 0; i < n; ++i) {
          for (uint32_t o = 0; o < mixChannels; ++o) {
            buffer[size_t{i} * mixChannels + o] = o < a ? work[size_t{i} * a + o] : 0.0f;
          }
        }
      }
      const int32_t answer = process.function(process.user, rate, mixChannels, n, buffer);
      if (answer != 0 && buffer != nullptr) {
        for (uint32_t i = 0; i < n; ++i) {
          for (uint32_t o = 0; o < tapChannels; ++o) {
            work[size_t{i} * a + o] = std::clamp(buffer[size_t{i} * mixChannels + o], -1.0f, 1.0f);
          }
        }
      }
    }

    const RenderPanArgs pan{work,      n,        c,         a,  startVolume, volumeStep, inverse, gains,   panCurrent,
                            panTarget, lowState, highState, lb, la,          hb,         ha,      filtered};
    if (c == 1) {
      RenderPanStage<1>(pan);
    } else if (c == 2) {
      RenderPanStage<2>(pan);
    } else {
      RenderPanStage<0>(pan);
    }
  }
  // Per-output filters that are not open.
  {
    const float* ob = zoscCoreVoiceOutputLowPassB(voice);
    const float* oa = zoscCoreVoiceOutputLowPassA(voice);
    const float* hb2 = zoscCoreVoiceOutputHighPassB(voice);
    const float* ha2 = zoscCoreVoiceOutputHighPassA(voice);
    float* first = zoscCoreVoiceRendererA(voice);
    float* second = zoscCoreVoiceRendererB(voice);
    for (uint32_t o = 0; o < a; ++o) {
      if (ob[o] == 1.0f && oa[o] == 0.0f && hb2[o] == 0.0f && ha2[o] == 0.0f) continue;
      for (uint32_t i = 0; i < n; ++i) {
        float& x = work[size_t{i} * a + o];
        const float y1 = ob[o] * x - oa[o] * first[o];
        const float y2 = hb2[o] * y1 - ha2[o] * second[o];
        first[o] = y1;
        second[o] = y2;
        x = y1 - y2;
      }
    }
  }

  // Bookkeeping for the next period.
  voice->currentVolume = targetVolume;
  std::memcpy(panCurrent, panTarget, size_t{c} * a * sizeof(float));
  const uint64_t base = end / rate;
  const auto nextCarried = static_cast<uint32_t>(top - base + 1);
  float* keepFirst = zoscCoreVoiceRendererC(voice);
  int16_t* keepSecond = zoscCoreVoiceRendererShort(voice);
  for (uint32_t ch = 0; ch < c; ++ch) {
    keepFirst[ch] = buffers[ch][base];
    keepSecond[ch] = nextCarried >= 2 ? buffers[ch][base + 1] : int16_t{0};
  }
  voice->rendererState[1] = nextCarried;
  voice->rendererState[0] = static_cast<uint32_t>(end - base * rate);
  if (ended) {
    voice->positionSet = 0;
    voice->prepared = 0;
    voice->playing = 0;
    voice->active = 0;
    voice->ended = 1;
    voice->rendererState[0] = 0;
    voice->rendererState[1] = 0;
  }

  // Inserts, in slot order, on the voice's block of the period.
  for (uint32_t e = 0; e < kZoscVoiceEffectSlots; ++e) {
    zoscEffectInstance* instance = voice->effects[e];
    if (instance == nullptr || instance->bypass != 0) continue;
    uint8_t aux[32] = {};
    zoscEffectInstanceProcess(instance, n, work, work, aux, bytes, decodeArea);
  }
  // Capture callback: a 16-bit view of the final signal.
  if (const zoscVoiceCallback& capture = voice->callbacks[kZoscVoiceCallbackCapture]; capture.function != nullptr) {
    if (auto* out = static_cast<int16_t*>(capture.data); out != nullptr) {
      for (uint32_t i = 0; i < n; ++i) {
        for (uint32_t o = 0; o < mixChannels; ++o) {
          const float value = o < a ? std::clamp(work[size_t{i} * a + o], -1.0f, 1.0f) : 0.0f;
          out[size_t{i} * mixChannels + o] = static_cast<int16_t>(value * 32767.0f);
        }
      }
    }
    capture.function(capture.user, rate, mixChannels, n, capture.data);
  }

  // Sends.
  if (!fused && (targetVolume > 0.0f || startVolume > 0.0f)) {
    for (uint32_t j = 0; j < kZoscVoiceBusSlots; ++j) {
      zoscCoreBus* bus = voice->buses[j];
      const float gain = voice->sendLevels[j];
      if (bus == nullptr || !(gain > 0.0f)) continue;
      const uint32_t busChannels = bus->channels;
      const uint32_t copied = std::min(a, busChannels);
      float* mix = zoscCoreBusMix(bus);
      for (uint32_t i = 0; i < n; ++i) {
        const float* from = work + size_t{i} * a;
        float* to = mix + size_t{i} * busChannels;
        for (uint32_t o = 0; o < copied; ++o) to[o] += gain * from[o];
      }
    }
  }
  // A voice that has stopped sounding may be unlinked at the period end.
  if (voice->playing == 0) voice->finished = 1;
  return kZoscOk;
}
