#include "dsp/zosctenbandeq.h"

#include <cmath>

void zoscTenBandEq::Prepare(float sampleRate) {
  const double pi = 3.14159265358979323846;
  for (int k = 0; k < 10; ++k) {
    zoscTenBandEqBand& b = bands[k];
    b = {};
    if (k == 0) {
      b.t = static_cast<float>(std::tan(pi * 37.5 / sampleRate));
    } else if (k == 9) {
      b.t = static_cast<float>(std::tan(pi * 19200.0 / sampleRate));
    } else {
      const double centre = 75.0 * std::ldexp(1.0, k - 1);
      const double width = 50.0 * std::ldexp(1.0, k - 1);
      b.t = static_cast<float>(std::tan(pi * width / sampleRate));
      b.d = static_cast<float>(-std::cos(2 * pi * centre / sampleRate));
    }
  }
}

bool zoscTenBandEq::SetGains(const float gains[10]) {
  bool any = false;
  for (int k = 0; k < 10; ++k) {
    if (std::isnan(gains[k]) || gains[k] == bands[k].gain) continue;
    bands[k].gain = gains[k];
    bands[k].changed = 1;
    any = true;
  }
  return any;
}

void zoscTenBandEq::Update() {
  for (int k = 0; k < 10; ++k) {
    zoscTenBandEqBand& b = bands[k];
    if (!b.changed) continue;
    b.changed = 0;
    const float v0 = std::exp(b.gain * 0.11512925f);
    b.half = (v0 - 1) * 0.5f;
    if (v0 > 1) {
      b.c = (b.t - 1) / (b.t + 1);
    } else if (k == 9) {
      b.c = (v0 * b.t - 1) / (v0 * b.t + 1);
    } else {
      b.c = (b.t - v0) / (b.t + v0);
    }
    if (k >= 1 && k <= 8) b.e = (1 - b.c) * b.d;
    if (b.half == 0) b.s = b.x1 = b.x2 = b.y1 = b.y2 = 0;
  }
}

namespace {

// The shelves add their allpass; the top band's cut coefficient therefore
// moves the level below its corner.
inline float TenBandShelf(zoscTenBandEqBand& b, float x) {
  const float s = x - b.c * b.s;
  const float a = b.c * s + b.s;
  b.s = s;
  return x + b.half * (x + a);
}

inline float TenBandPeak(zoscTenBandEqBand& b, float x) {
  // The new sample enters last so the past terms sum while it is coming.
  const float a = (b.e * b.x1 + b.x2 - b.e * b.y1 + b.c * b.y2) - b.c * x;
  b.x2 = b.x1;
  b.x1 = x;
  b.y2 = b.y1;
  b.y1 = a;
  return x + b.half * (x - a);
}

}  // namespace

float zoscTenBandEq::Process(float x) {
  if (bands[0].half != 0) x = TenBandShelf(bands[0], x);
  for (int k = 1; k <= 8; ++k) {
    if (bands[k].half != 0) x = TenBandPeak(bands[k], x);
  }
  if (bands[9].half != 0) x = TenBandShelf(bands[9], x);
  return x;
}
