#include "dsp/zoscbiquad.h"

#include <cmath>
#include <cstring>

namespace {

// The shared bilinear step: H(s) = (B2 s^2 + B1 s + B0) / (s^2 + D s + w2)
// with s = (1 - 1/z) / (1 + 1/z).
zoscResult BiquadBilinear(float w2, float d, float numB2, float numB1, float numB0, zoscBiquadSection* out) {
  const float n = 1 + d + w2;
  zoscBiquadSection s;
  s.a0 = 1;
  s.a1 = (2 * w2 - 2) / n;
  s.a2 = (1 - d + w2) / n;
  s.b0 = (numB2 + numB1 + numB0) / n;
  s.b1 = (2 * numB0 - 2 * numB2) / n;
  s.b2 = (numB2 - numB1 + numB0) / n;
  const float all[6] = {s.a0, s.a1, s.a2, s.b0, s.b1, s.b2};
  for (float v : all) {
    if (!std::isfinite(v) || std::fabs(v) < 1e-7f) return kZoscDspDegenerate;
  }
  *out = s;
  return kZoscOk;
}

bool BiquadBandChecks(const zoscBiquadBand& band, int room) {
  if (band.type < 0 || band.type > 3 || band.order < 0) return false;
  if (!(band.frequency > 0) || !std::isfinite(band.frequency)) return false;
  if (!(band.quality > 0) || !std::isfinite(band.quality)) return false;
  return band.order / 2 <= room;
}

void BiquadFill(zoscBiquadSection* sections, int count, const zoscBiquadSection& s) {
  for (int i = 0; i < count; ++i) sections[i] = s;
}

template <typename Cascade, int kBands, int kRoom>
zoscResult BiquadDesignSet(const zoscBiquadBand* bands, float rate, Cascade* cascade,
                           zoscResult (*design)(const zoscBiquadBand&, float, zoscBiquadSection*, int)) {
  // Designed aside and committed whole, so a failure leaves the running
  // filter as it was.
  Cascade next;
  int used = 0;
  for (int i = 0; i < kBands; ++i) {
    if (!bands[i].enabled) continue;
    const zoscResult r = design(bands[i], rate, next.sections + used, kRoom - used);
    if (r != kZoscOk) return r;
    used += bands[i].order / 2;
  }
  std::memcpy(cascade->sections, next.sections, sizeof(zoscBiquadSection) * used);
  // Twice the sections written: equal to the sum of the orders for the
  // even orders, and never more sections than were designed for an odd one.
  cascade->count = used * 2;
  return kZoscOk;
}

inline void BiquadRunSection(const zoscBiquadSection& s, float& w1, float& w2, float* io, uint32_t frames,
                             uint32_t stride) {
  float s1 = w1, s2 = w2;
  for (uint32_t f = 0; f < frames; ++f) {
    float& x = io[f * stride];
    const float w = x - s.a1 * s1 - s.a2 * s2;
    x = s.b0 * w + s.b1 * s1 + s.b2 * s2;
    s2 = s1;
    s1 = w;
  }
  w1 = s1;
  w2 = s2;
}

}  // namespace

zoscResult zoscDesignBand(const zoscBiquadBand& band, float sampleRate, zoscBiquadSection* sections, int room) {
  if (band.order % 2 != 0 || !BiquadBandChecks(band, room) || !(sampleRate > 0)) return kZoscDspInvalidParameter;
  const int count = band.order / 2;
  if (count == 0) return kZoscOk;
  const float ratio = 2 * band.frequency / sampleRate;
  const float w = ratio * 3.14159265f;
  const float w2 = ratio * ratio * 9.869605f;
  const float q = band.quality / 1000.0f;
  const float g = std::pow(10.0f, band.gain / static_cast<float>(count) * 0.05f);
  const float d = w / q;
  zoscBiquadSection s;
  zoscResult r = kZoscOk;
  switch (band.type) {
    case 0: r = BiquadBilinear(w2, d, 0, 0, g * w2, &s); break;
    case 1: r = BiquadBilinear(w2, d, g, 0, 0, &s); break;
    case 2: r = BiquadBilinear(w2, d, 1, g * w / q, w2, &s); break;
    default: r = BiquadBilinear(w2, d, g, 0, g * w2, &s); break;
  }
  if (r != kZoscOk) return r;
  BiquadFill(sections, count, s);
  return kZoscOk;
}

zoscResult zoscDesignBandB(const zoscBiquadBand& band, float sampleRate, zoscBiquadSection* sections, int room) {
  // Odd orders are accepted and give order / 2 sections.
  if (!BiquadBandChecks(band, room) || !(sampleRate > 0)) return kZoscDspInvalidParameter;
  const int count = band.order / 2;
  if (count == 0) return kZoscOk;
  const float w = 2 * 3.14159265f * band.frequency / sampleRate;
  const float w2 = w * w;
  const float q = band.quality / 1000.0f;
  const float g = std::pow(10.0f, band.gain * 0.05f);
  zoscBiquadSection s;
  zoscResult r = kZoscOk;
  switch (band.type) {
    case 0: r = BiquadBilinear(w2, w * q, 0, 0, g * w2, &s); break;
    case 1: r = BiquadBilinear(w2, w * q, g, 0, 0, &s); break;
    case 2: r = BiquadBilinear(w2, w / q, 1, g * w / q, w2, &s); break;
    default: r = BiquadBilinear(w2, w * q, g, 0, g * w2, &s); break;
  }
  if (r != kZoscOk) return r;
  BiquadFill(sections, count, s);
  return kZoscOk;
}

zoscResult zoscDesignBands4(const zoscBiquadBand bands[4], const zoscDspFormat& format, zoscBiquadCascade4* cascade) {
  return BiquadDesignSet<zoscBiquadCascade4, 4, kZoscBiquadSections4>(bands, static_cast<float>(format.sampleRate),
                                                                      cascade, zoscDesignBand);
}

zoscResult zoscDesignBands8(const zoscBiquadBand bands[8], const zoscDspFormat& format, zoscBiquadCascade8* cascade) {
  return BiquadDesignSet<zoscBiquadCascade8, 8, kZoscBiquadSections8>(bands, static_cast<float>(format.sampleRate),
                                                                      cascade, zoscDesignBandB);
}

void zoscRunCascade(float* w1, float* w2, int32_t count, const zoscBiquadSection* sections, const float* in, float* out,
                    uint32_t frames, uint32_t stride) {
  if (out != in) {
    for (uint32_t f = 0; f < frames; ++f) out[f * stride] = in[f * stride];
  }
  for (int32_t k = 0; k < count / 2; ++k) BiquadRunSection(sections[k], w1[k], w2[k], out, frames, stride);
}

namespace {

void BiquadCopyChannel(const zoscDspFormat& format, const float* in, float* out, uint32_t channel) {
  for (uint32_t f = 0; f < format.frames; ++f) out[f * format.channels + channel] = in[f * format.channels + channel];
}

}  // namespace

void zoscRunChannelCascade(const zoscDspFormat& format, zoscBiquadChannelSet4* set, const float* in, float* out,
                           uint32_t channel) {
  if (channel >= static_cast<uint32_t>(kZoscBiquadChannels)) {
    BiquadCopyChannel(format, in, out, channel);
    return;
  }
  const zoscBiquadCascade4& c = set->cascades[channel];
  zoscRunCascade(set->w1[channel], set->w2[channel], c.count, c.sections, in + channel, out + channel, format.frames,
                 format.channels);
}

void zoscRunChannelCascade(const zoscDspFormat& format, zoscBiquadChannelSet8* set, const float* in, float* out,
                           uint32_t channel) {
  if (channel >= static_cast<uint32_t>(kZoscBiquadChannels)) {
    BiquadCopyChannel(format, in, out, channel);
    return;
  }
  zoscRunCascade(set->w1[channel], set->w2[channel], set->cascade.count, set->cascade.sections, in + channel,
                 out + channel, format.frames, format.channels);
}
