#include "fx/zoscfxbinaural.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "core/zoscmath3d.h"
#include "dsp/zoscspectral.h"
#include "effect/zoscfft.h"

namespace {

constexpr zoscResult kBinauralBadArgument = 0x80000001;
constexpr zoscResult kBinauralScratchShort = 0x80000004;
constexpr double kBinauralPi = 3.14159265358979323846;
constexpr uint32_t kBinauralLog2 = 9;

const zoscBinauralParams kBinauralDefaults = {0, 0.0f, 0.0f, 1.0f, 0, 0.0f};

// The ring of each lateral index 0-72.
constexpr uint8_t kBinauralRingOf[73] = {0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,
                                         4,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13,
                                         13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21, 21, 22,
                                         22, 22, 22, 23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 24};

// The process-wide spectra: for every pair the left taps as the real and
// the right taps as the imaginary part of one 512-point transform.
struct BinauralTable {
  std::once_flag made;
  std::vector<float> re;
  std::vector<float> im;
};
BinauralTable& BinauralSpectra() {
  static BinauralTable table;
  return table;
}

// The work: the aligned pointer to the 512-point twiddles, then the table.
uint32_t BinauralTwiddleFloats() { return zoscFftTwiddleCount(kZoscBinauralBins); }
uint32_t BinauralWorkBytes() { return 32 + BinauralTwiddleFloats() * 4; }
float* BinauralWorkTwiddles(void* work) {
  auto address = reinterpret_cast<uintptr_t>(static_cast<uint8_t*>(work) + sizeof(void*));
  address = (address + 15) & ~uintptr_t{15};
  return reinterpret_cast<float*>(address);
}

// The lateral sine and the polar angle (radians) a pair stands for: the
// middle of the lateral indices of its ring, and polar position p at
// (p - 16) x 5.625 degrees.
void BinauralPairDirection(uint32_t pair, double* lateralSine, double* polar) {
  const uint32_t ring = pair / kZoscBinauralPolar, position = pair % kZoscBinauralPolar;
  double sum = 0;
  int count = 0;
  for (int i = 0; i <= 72; ++i) {
    if (kBinauralRingOf[i] != ring) continue;
    // Index i holds the angles acos(x) in ((71 - i) / 0.4, (72 - i) / 0.4].
    sum += std::max(0.0, (71.5 - i) / 0.4);
    ++count;
  }
  const double angle = count > 0 ? sum / count : 90.0;
  *lateralSine = std::cos(angle * kBinauralPi / 180.0);
  *polar = (static_cast<double>(position) - 16.0) * 5.625 * kBinauralPi / 180.0;
}

// One ear's response: a windowed-sinc impulse at the ear's delay (the
// path around a sphere of radius 8.75 cm, Woodworth), then the sphere's
// shadow as a first-order shelf (Brown and Duda) and a gentle shelf that
// darkens sources behind the head.
void BinauralEar(double incidence, double polar, float* taps) {
  const double radius = 0.0875, sound = 343.0, rate = kZoscBinauralRate;
  const double tau = incidence <= kBinauralPi / 2 ? -(radius / sound) * std::cos(incidence)
                                                  : (radius / sound) * (incidence - kBinauralPi / 2);
  const double delay = 32.0 + tau * rate;
  double h[kZoscBinauralTaps];
  for (uint32_t n = 0; n < kZoscBinauralTaps; ++n) {
    const double t = n - delay;
    const double sinc = std::fabs(t) < 1e-9 ? 1.0 : std::sin(kBinauralPi * t) / (kBinauralPi * t);
    const double window = std::fabs(t) < 16 ? 0.5 + 0.5 * std::cos(kBinauralPi * t / 16) : 0.0;
    h[n] = sinc * window;
  }
  auto shelf = [&](double alpha, double corner) {
    // (1 + alpha s / w0) / (1 + s / w0) by the bilinear map.
    const double k = 2 * rate / corner;
    const double b0 = (1 + alpha * k), b1 = (1 - alpha * k), a0 = 1 + k, a1 = 1 - k;
    double x1 = 0, y1 = 0;
    for (double& v : h) {
      const double y = (b0 * v + b1 * x1 - a1 * y1) / a0;
      x1 = v;
      y1 = y;
      v = y;
    }
  };
  const double degrees = incidence * 180.0 / kBinauralPi;
  shelf(1.05 + 0.95 * std::cos(degrees / 150.0 * kBinauralPi), 2 * sound / radius);
  shelf(1.0 + 0.2 * std::cos(polar), 2 * kBinauralPi * 4000.0);
  for (uint32_t n = 0; n < kZoscBinauralTaps; ++n) taps[n] = static_cast<float>(h[n]);
}

void BinauralMakeTable(const float* twiddles) {
  BinauralTable& table = BinauralSpectra();
  table.re.assign(size_t{kZoscBinauralPairs} * kZoscBinauralBins, 0.0f);
  table.im.assign(size_t{kZoscBinauralPairs} * kZoscBinauralBins, 0.0f);
  for (uint32_t pair = 0; pair < kZoscBinauralPairs; ++pair) {
    float* re = table.re.data() + size_t{pair} * kZoscBinauralBins;
    float* im = table.im.data() + size_t{pair} * kZoscBinauralBins;
    zoscBinauralResponse(pair, re, im);
    zoscFftForward(re, im, twiddles, kBinauralLog2);
  }
}

zoscResult BinauralWorkSize(const void*, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = BinauralWorkBytes();
  return 0;
}

zoscResult BinauralInit(void* work, const void*, uint32_t) {
  if (work == nullptr) return kBinauralBadArgument;
  float* twiddles = BinauralWorkTwiddles(work);
  zoscFftBuildTwiddles(twiddles, kZoscBinauralBins);
  std::memcpy(work, &twiddles, sizeof(twiddles));
  std::call_once(BinauralSpectra().made, BinauralMakeTable, twiddles);
  return 0;
}

uint32_t BinauralBlocks(uint32_t frames) {
  return std::max(1u, (frames + kZoscBinauralPiece - 1) / kZoscBinauralPiece);
}

uint32_t BinauralInstanceBytes(uint32_t frames) {
  return static_cast<uint32_t>(sizeof(zoscBinauralState)) + 2 * (BinauralBlocks(frames) + 1) * kZoscBinauralPiece * 4;
}

zoscResult BinauralInstanceSize(void*, uint32_t, uint32_t frames, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = BinauralInstanceBytes(frames);
  return 0;
}

zoscResult BinauralCreate(void* instance, void* work, uint32_t channels, uint32_t frames, uint32_t,
                          uint32_t* outParamSize, uint32_t* outSecond) {
  if (instance == nullptr || work == nullptr) return kBinauralBadArgument;
  std::memset(instance, 0, BinauralInstanceBytes(frames));
  auto* s = static_cast<zoscBinauralState*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->set = s->used = kBinauralDefaults;
  std::memcpy(&s->twiddles, work, sizeof(s->twiddles));
  s->channels = channels;
  s->blocks = BinauralBlocks(frames);
  s->historyLength = (s->blocks + 1) * kZoscBinauralPiece;
  s->pair = -1;
  if (outParamSize != nullptr) *outParamSize = sizeof(zoscBinauralParams);
  if (outSecond != nullptr) *outSecond = 0;
  return 0;
}

zoscResult BinauralDestroy(void*) { return 0; }

zoscResult BinauralSetParams(void* instance, const void* block, uint32_t size) {
  return zoscFxSetWholeBlock<zoscBinauralState, zoscBinauralParams>(instance, block, size, kBinauralBadArgument);
}

zoscResult BinauralGetParams(void* instance, void* out) {
  return zoscFxGetWholeBlock<zoscBinauralState, zoscBinauralParams>(instance, out, kBinauralBadArgument);
}

zoscResult BinauralBlend(void*, void*, uint32_t, const void* const*, const float*) { return 0; }
zoscResult BinauralExtension(void*, uint32_t, void*, void*) { return 0; }

// The mono block convolved with a pair, added into the ear histories.
void BinauralConvolve(zoscBinauralState* s, const float* mono, uint32_t frames, uint32_t pair, float* re, float* im) {
  const BinauralTable& table = BinauralSpectra();
  const float* hRe = table.re.data() + size_t{pair} * kZoscBinauralBins;
  const float* hIm = table.im.data() + size_t{pair} * kZoscBinauralBins;
  float* left = s->History(0);
  float* right = s->History(1);
  for (uint32_t start = 0; start < frames; start += kZoscBinauralPiece) {
    const uint32_t length = std::min(kZoscBinauralPiece, frames - start);
    std::memset(re, 0, kZoscBinauralBins * sizeof(float));
    std::memset(im, 0, kZoscBinauralBins * sizeof(float));
    std::memcpy(re, mono + start, length * sizeof(float));
    zoscFftForward(re, im, s->twiddles, kBinauralLog2);
    zoscSpectrumMultiply512(re, im, re, im, hRe, hIm);
    zoscFftInverse(re, im, s->twiddles, kBinauralLog2);
    // The piece and its 199-sample tail.
    const uint32_t span = std::min(length + kZoscBinauralTaps, s->historyLength - start);
    for (uint32_t i = 0; i < span; ++i) {
      left[start + i] += re[i];
      right[start + i] += im[i];
    }
  }
}

// Drops the frames just played: the tail moves to the front.
void BinauralMoveOn(zoscBinauralState* s, uint32_t frames) {
  for (int ear = 0; ear < 2; ++ear) {
    float* h = s->History(ear);
    std::memmove(h, h + frames, kZoscBinauralTaps * sizeof(float));
    std::memset(h + kZoscBinauralTaps, 0, (s->historyLength - kZoscBinauralTaps) * sizeof(float));
  }
}

// y = (1 + b) x - b y1 at the cut-off (48 kHz terms).
inline float BinauralOnePole(float cutoff, float x, float& state) {
  if (cutoff >= 24000.0f) return x;
  float b = -0.999997f;
  if (cutoff > 0) {
    const float c = std::cos(cutoff * 0.0001308997f);
    b = std::sqrt((2 - c) * (2 - c) - 1) - (2 - c);
  }
  state = (1 + b) * x - b * state;
  return state;
}

void BinauralNearField(zoscBinauralState* s, float* out, uint32_t frames) {
  const zoscBinauralParams& p = s->used;
  const float degrees = 3.14159265f / 180.0f;
  const float a = p.azimuth * degrees, e = p.elevation * degrees;
  const float half = 3.14159265f / 2.0f;
  const zoscVec3 source = {std::sin(half - e) * std::sin(3.14159265f - a), std::cos(half - e),
                           std::sin(half - e) * std::cos(3.14159265f - a)};
  const zoscVec3 ears[2] = {{-0.9397f, 0.0f, -0.342f}, {0.9397f, 0.0f, -0.342f}};
  const float r = p.distance - 10.0f;
  const float alpha = std::atan(10.0f / (r > 0 ? r : 0.000003f));
  const uint32_t channels = s->channels;
  for (int ear = 0; ear < 2 && ear < static_cast<int>(channels); ++ear) {
    const float theta = zoscVec3Angle(source, ears[ear]);
    const float gain = std::clamp(std::sin(alpha) * std::cos(theta) * p.amount, 0.0f, 1.0f);
    const float h = std::clamp(1.0f - std::sin(alpha) * -std::cos(theta) * p.amount, 0.0f, 1.0f);
    const float cutoff = h >= 1 ? 24000.0f : (h > 0 ? std::pow(10.0f, 3 * h + 1.3f) : 0.0f);
    for (uint32_t f = 0; f < frames; ++f) {
      float& v = out[size_t{f} * channels + ear];
      const float x = v;
      const float low = BinauralOnePole(6000.0f, x, s->presence[ear]);
      v = BinauralOnePole(cutoff, x + gain * (x - low), s->shadow[ear]);
    }
  }
}

// At most a period of frames.
void BinauralRender(zoscBinauralState* s, uint32_t frames, const float* in, float* out, float* scratch) {
  const uint32_t channels = s->channels;
  float* mono = scratch;
  float* re = scratch + (frames + 3) / 4 * 4;
  float* im = re + kZoscBinauralBins;
  float* tail = im + kZoscBinauralBins;  // 2 x 200 samples
  for (uint32_t f = 0; f < frames; ++f) {
    const float* x = in + size_t{f} * channels;
    float sum = x[0];
    if (channels >= 6) {
      for (uint32_t c = 1; c < 6; ++c) sum += x[c];
    } else if (channels >= 2) {
      sum += x[1];
    }
    mono[f] = sum * 0.70710677f;
  }
  if (s->pair < 0) s->pair = static_cast<int32_t>(zoscBinauralSelect(s->used.azimuth, s->used.elevation));
  for (int ear = 0; ear < 2; ++ear) std::memcpy(tail + ear * kZoscBinauralTaps, s->History(ear), kZoscBinauralTaps * 4);
  BinauralConvolve(s, mono, frames, static_cast<uint32_t>(s->pair), re, im);
  const float* left = s->History(0);
  const float* right = s->History(1);
  for (uint32_t f = 0; f < frames; ++f) {
    float* y = out + size_t{f} * channels;
    y[0] = left[f];
    if (channels >= 2) y[1] = right[f];
    for (uint32_t c = 2; c < channels; ++c) y[c] = 0.0f;
  }
  const auto next = static_cast<int32_t>(zoscBinauralSelect(s->used.azimuth, s->used.elevation));
  if (next != s->pair) {
    // The same block from the same earlier tail with the new pair, faded in.
    for (int ear = 0; ear < 2; ++ear) {
      float* h = s->History(ear);
      std::memcpy(h, tail + ear * kZoscBinauralTaps, kZoscBinauralTaps * 4);
      std::memset(h + kZoscBinauralTaps, 0, (s->historyLength - kZoscBinauralTaps) * 4);
    }
    BinauralConvolve(s, mono, frames, static_cast<uint32_t>(next), re, im);
    const uint32_t start = frames <= kZoscBinauralTaps ? 0 : kZoscBinauralTaps;
    const float step = 1.0f / static_cast<float>(frames - start);
    for (uint32_t f = 0; f < frames; ++f) {
      const float w = f < start ? 0.0f : static_cast<float>(f - start) * step;
      float* y = out + size_t{f} * channels;
      y[0] = y[0] * (1 - w) + left[f] * w;
      if (channels >= 2) y[1] = y[1] * (1 - w) + right[f] * w;
    }
    s->pair = next;
  }
  BinauralMoveOn(s, frames);
  if (s->used.nearField != 0) BinauralNearField(s, out, frames);
}

zoscResult BinauralProcess(void* instance, uint32_t frames, const float* in, float* out, void*, void* scratch,
                           uint32_t scratchSize) {
  if (instance == nullptr || in == nullptr || out == nullptr) return kBinauralBadArgument;
  auto* s = static_cast<zoscBinauralState*>(instance);
  if (zoscFxTryTakeOver(*s)) {
    s->used = s->set;
    zoscFxEndTakeOver(*s);
  }
  if (s->used.enabled == 0) {
    zoscFxPassBus(in, out, frames, s->channels);
    return 0;
  }
  const uint32_t capacity = s->blocks * kZoscBinauralPiece;
  if (scratch == nullptr || scratchSize / 4 < zoscBinauralScratchFloats(std::min(frames, capacity))) {
    return kBinauralScratchShort;
  }
  // A call longer than the histories hold runs in parts of a period.
  for (uint32_t start = 0; start < frames; start += capacity) {
    const uint32_t n = std::min(capacity, frames - start);
    BinauralRender(s, n, in + size_t{start} * s->channels, out + size_t{start} * s->channels,
                   static_cast<float*>(scratch));
  }
  return 0;
}

}  // namespace

const zoscBinauralParams& zoscBinauralDefaults() { return kBinauralDefaults; }

uint32_t zoscBinauralScratchFloats(uint32_t frames) { return (frames + 3) / 4 * 4 + 2048; }

uint32_t zoscBinauralSelect(float azimuth, float elevation) {
  double a = azimuth;
  if (!std::isfinite(a) || !std::isfinite(elevation)) return 0;
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  const double e = elevation;
  const double p = (a < -90 || a > 90) ? 180 - e : e;
  const double r = kBinauralPi / 180.0;
  const double x = a > 0 ? std::cos((90 - a) * r) * std::cos(e * r) : -std::cos((a + 90) * r) * std::cos(e * r);
  const double lateral = 72 - 0.4 * std::acos(std::clamp(x, -1.0, 1.0)) / r;
  const int index = std::clamp(static_cast<int>(lateral), 0, 72);
  const double polar = std::trunc(p / 5.625 + 16.5);
  const uint32_t position = (polar < 0 || polar > 63) ? 0 : static_cast<uint32_t>(polar);
  return uint32_t{kBinauralRingOf[index]} * kZoscBinauralPolar + position;
}

void zoscBinauralResponse(uint32_t pair, float* left, float* right) {
  double lateralSine = 0, polar = 0;
  BinauralPairDirection(pair % kZoscBinauralPairs, &lateralSine, &polar);
  // The angle between the source and each ear's axis (left -x, right +x).
  const double toRight = std::acos(std::clamp(lateralSine, -1.0, 1.0));
  BinauralEar(kBinauralPi - toRight, polar, left);
  BinauralEar(toRight, polar, right);
}

extern const zoscEffectDescriptor zoscFxBinaural = {
    kZoscEffectDescriptorMagic,
    96,
    zoscFourCC("BNRL"),
    0,
    {BinauralWorkSize,
     BinauralInit,
     zoscFxNoTerm,
     BinauralInstanceSize,
     BinauralCreate,
     {BinauralDestroy, BinauralProcess, BinauralSetParams, BinauralGetParams, BinauralBlend, BinauralExtension}},
};
