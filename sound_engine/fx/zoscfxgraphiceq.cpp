#include "fx/zoscfxgraphiceq.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "dsp/zosctenbandeq.h"

namespace {

constexpr zoscResult kGraphicEqBadArgument = 0x80000001;

zoscResult GraphicEqInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = kZoscGraphicEqInstanceSize;
  return 0;
}

zoscResult GraphicEqCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t, uint32_t* outParamSize,
                           uint32_t* outSecond) {
  if (instance == nullptr) return kGraphicEqBadArgument;
  auto* s = zoscFxStartInstance<zoscGraphicEqState, zoscGraphicEqParams>(instance, kZoscGraphicEqInstanceSize,
                                                                         outParamSize, outSecond);
  s->channels = channels;
  s->first = 1;
  return 0;
}

zoscResult GraphicEqDestroy(void*) { return 0; }

zoscResult GraphicEqSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscGraphicEqState, zoscGraphicEqParams>(instance, block, size, kGraphicEqBadArgument);
}

zoscResult GraphicEqGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscGraphicEqState, zoscGraphicEqParams>(instance, out, kGraphicEqBadArgument);
}

zoscResult GraphicEqBlend(void*, void* out, uint32_t count, const void* const* blocks, const float* weights) {
  if (out == nullptr || count == 0 || blocks == nullptr || blocks[0] == nullptr) return kGraphicEqBadArgument;
  zoscGraphicEqParams r{};
  for (uint32_t i = 0; i < count && blocks[i] != nullptr; ++i) {
    const auto* p = static_cast<const zoscGraphicEqParams*>(blocks[i]);
    const float w = weights == nullptr ? 0.0f : weights[i];
    for (uint32_t b = 0; b < kZoscGraphicEqBands; ++b) r.gains[b] += w * p->gains[b];
  }
  std::memcpy(out, &r, sizeof(r));
  return 0;
}

// The band coefficients of the gains, with the 48 kHz constants.
void GraphicEqDesign(const zoscGraphicEqParams& p, zoscGraphicEqFilters& f) {
  zoscTenBandEq design;
  design.Prepare(48000.0f);
  design.SetGains(p.gains);
  design.Update();
  for (uint32_t b = 0; b < kZoscGraphicEqBands; ++b) {
    // A gain of 0 dB (or one that is not a number) skips its band.
    f.k[b] = p.gains[b] == p.gains[b] ? design.bands[b].half : 0.0f;
    f.c[b] = design.bands[b].c;
    f.e[b] = design.bands[b].e;
  }
}

zoscResult GraphicEqProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void* scratch,
                            uint32_t scratchSize) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kGraphicEqBadArgument;
  auto* s = static_cast<zoscGraphicEqState*>(instance);
  zoscGraphicEqFilters* old = nullptr;
  if (zoscFxTryTakeOver(*s)) {
    // Without room for the old set the change comes in without a fade.
    if (s->first == 0 && scratch != nullptr && scratchSize >= sizeof(zoscGraphicEqFilters)) {
      old = static_cast<zoscGraphicEqFilters*>(scratch);
      std::memcpy(old, &s->filters, sizeof(zoscGraphicEqFilters));
    }
    s->first = 0;
    GraphicEqDesign(s->set, s->filters);
    zoscFxEndTakeOver(*s);
  }
  const uint32_t channels = s->channels;
  const uint32_t filtered = std::min(channels, kZoscGraphicEqChannels);
  const float step = frames > 1 ? 1.0f / static_cast<float>(frames - 1) : 0.0f;
  for (uint32_t f = 0; f < frames; ++f) {
    const float* x = in + size_t{f} * channels;
    float* y = out + size_t{f} * channels;
    const float u = 1.0f - step * static_cast<float>(f);
    for (uint32_t c = 0; c < filtered; ++c) {
      const float v = x[c];
      const float now = zoscGraphicEqFilterSample(s->filters, c, v);
      y[c] = old == nullptr ? now : zoscGraphicEqFilterSample(*old, c, v) * u + now * (1.0f - u);
    }
    for (uint32_t c = filtered; c < channels; ++c) y[c] = x[c];
  }
  return 0;
}

}  // namespace

float zoscGraphicEqFilterSample(zoscGraphicEqFilters& filters, uint32_t channel, float x) {
  for (uint32_t b = 0; b < kZoscGraphicEqBands; ++b) {
    const float k = filters.k[b];
    if (k == 0.0f) continue;
    float* st = filters.state[channel][b];
    const float c = filters.c[b];
    if (b == 0 || b == kZoscGraphicEqBands - 1) {
      const float h = x - c * st[0];
      const float a = c * h + st[0];
      st[0] = h;
      x = b == 0 ? x + k * (x + a) : x + k * (x - a);
    } else {
      const float e = filters.e[b];
      const float a = -c * x + e * st[0] + st[1] - e * st[2] + c * st[3];
      st[1] = st[0];
      st[0] = x;
      st[3] = st[2];
      st[2] = a;
      x = x + k * (x - a);
    }
  }
  return x;
}

extern const zoscEffectDescriptor zoscFxGraphicEq = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("GEQ "),
    0,
    {zoscFxNoWorkSize,
     zoscFxNoInit,
     zoscFxNoTerm,
     GraphicEqInstanceSize,
     GraphicEqCreate,
     {GraphicEqDestroy, GraphicEqProcess, GraphicEqSetParams, GraphicEqGetParams, GraphicEqBlend, zoscFxNoExtension}},
};
